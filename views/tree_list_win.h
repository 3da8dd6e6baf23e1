// The directory tree window: every directory of one drive as an indented
// tree with connector lines, moved through with the keyboard and the mouse,
// searched by typed prefix, sorted, grown by a new directory, switched to
// another drive, scanned again and kept in its tree file. It lives in the
// tree dialog and tells it of each cursor move (CMD_TREE_CURSOR_CHANGED).
#pragma once

#include "base/command_codes.h"
#include "framework/w_win.h"
#include "views/tree_list.h"

#include <cstdint>

// The window class.
constexpr char kTreeListWinClass[] = "TreeListWin";
// The tree's own commands: scan the drive again, write the tree file.
constexpr CommandCode CMD_TREE_RESCAN = 0xBE00;
constexpr CommandCode CMD_TREE_SAVE = 0xBE01;

class TreeListWin : public W_Win {
 public:
  // A tree inside `parent`, child identifier `id`.
  TreeListWin(W_Win* parent, UINT id);
  ~TreeListWin() override;

  // Registers the window class (double clicks, no background) once.
  static void RegisterWindowClass();

  // Registers the class when needed and makes the window.
  BOOL Create() override;
  // Makes the window (or takes the existing child `control`, such as the
  // tree dialog's) and builds the tree of `drive` (A = 1) from its tree file
  // or by scanning. Returns whether the window exists.
  bool CreateFor(int drive, HWND control = nullptr);

  // Checks `drive` (retry box; "ドライブ %c: の準備が出来ていません" when it
  // fails, and the tree stays as it was), then loads its tree file unless
  // `rescan` or scans it. The cursor goes to the drive's last directory shown
  // (else the root), centred, and the parent hears of it. Returns whether the
  // tree was built.
  bool Build(int drive, bool rescan);
  // The tree file for the drive: the program's directory's, or (removable
  // drive) where the tree-save question says.
  void SaveTreeFile();
  // Sorts the nodes and shows them with the cursor on the same path.
  void Sort();
  // Creates a directory under the cursor node, asking its name.
  void MakeDirectory();
  // The cursor node's path into the 304-byte `out` (empty when none).
  void SelectedPath(char* out) const;

  // Moves the cursor to `index` (clamped to 1 ... count), keeps it visible,
  // redraws and tells the parent.
  void SetCursor(int32_t index);
  // Lays the rows out for the client height.
  void Layout();
  // Paints the visible rows into `dc` (client coordinates).
  void PaintRows(HDC dc, const RECT& client);

  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override;
  BOOL OnSetFocus(W_Win* previous) override;
  BOOL OnKey(MessageRecord& record) override;
  BOOL OnMouse(UINT message, POINT point, UINT keys) override;
  BOOL OnPaint() override;
  BOOL OnScroll(UINT code, int controlId, int position) override;
  BOOL OnSize(const RECT& rect, UINT sizeType) override;
  BOOL OnOtherMessage(MessageRecord& record) override;

  TreeList tree;
  int16_t rows = 1;       // lines that fit, at least 1
  int32_t top = 0;        // 0-based index of the first visible line
  int32_t bottom = 0;     // 0-based index of the last visible line
  int32_t scrollMax = 0;  // vertical scroll range
  int16_t drive = 0;      // A = 1
  int16_t lineHeight = 16, charWidth = 8;
  int16_t leftMargin = 8, topMargin = 5;
  COLORREF textColour = 0, backColour = 0xFFFFFF;
  int16_t searchMode = 0;
  char searchText[263] = {};

  // The cursor node, 1-based (0 when empty).
  int32_t cursor() const { return tree.cursor; }

 private:
  // Measures the tree font and takes the colours.
  void MeasureFont();
  // Keeps the cursor visible, scrolling the contents.
  void KeepCursorVisible();
  // Redraws row `index` (1-based) at once.
  void RedrawRow(int32_t index);
  void UpdateScrollBar();
  void NotifyParent() const;
  // Changes to `drive` (0: asks with the drive dialog).
  void ChangeDrive(int newDrive);
  // One character of the incremental search.
  void SearchChar(unsigned character);
  // The first node from `from` (1-based) on, forwards or backwards and
  // wrapping, whose label starts with the search text; 0 when none.
  int32_t FindPrefix(int32_t from, bool forwards) const;
  // The drive of numbered directory `number` (1-9), or 0.
  int NumberedDrive(int number) const;

  HFONT font_ = nullptr;
};
