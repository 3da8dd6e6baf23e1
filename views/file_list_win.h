// The file list window: one listing of a folder (or the inside of an
// archive) with a cursor, marks, a column layout and scroll bars. It reads
// and re-reads its folder, follows the cursor, turns keys and the mouse into
// command codes for its dispatcher, and tells the main window whenever its
// folder, cursor or marks change.
#pragma once

#include "base/command_codes.h"
#include "listing/listing.h"
#include "listing/sort.h"
#include "views/list_environment.h"
#include "views/folder_watch.h"
#include "views/list_geometry.h"
#include "framework/w_win.h"

#include <cstdint>
#include <string>
#include <vector>

// The notifications a list window posts to its parent.
constexpr UINT LIST_NOTIFY_DIR_CHANGED = 45344;     // folder or marks changed: fetch a DirStatus
constexpr UINT LIST_NOTIFY_CURSOR_CHANGED = 45346;  // the cursor entry changed
constexpr UINT LIST_NOTIFY_FILTER_CHANGED = 45347;  // the wildcard filter

// The high word of a refresh (45312) that nobody asked for here: another
// instance changed files. Such a re-read keeps the marks of the entries that
// are still there.
constexpr WORD REFRESH_FROM_OTHER_INSTANCE = 0x8000;

class FileListWin : public W_Win {
 public:
  // A list window inside `parent`, child identifier `id`. Create() makes it.
  FileListWin(W_Win* parent, UINT id, const ListEnvironment& environment);
  ~FileListWin() override;

  // Makes the window and opens `initialPath` (a drive without a disk asks
  // Retry/Cancel; a path that cannot be listed gives the root of the
  // Windows directory's drive). The first real read comes through the
  // change check it posts to itself. With `control` (a dialog's control of
  // a class registered with DefWindowProc) the object takes that window in
  // place of making one. Returns TRUE when the window exists.
  BOOL CreateAt(const char* initialPath, HWND control = nullptr);

  // Reads `path` again. With `reportNotReady` a drive that is not ready is
  // reported. On failure the listing and the path stay as they were.
  // Returns whether the folder was read.
  bool Refresh(bool allowProgress, bool resetCursor, bool reportNotReady);
  // As Refresh, keeping the marks of the entries still there (by name): for
  // re-reads the user did not ask for.
  bool RefreshKeepingMarks();
  // Sorts, measures, lays out and puts the cursor back after a read.
  void AfterRead(bool repaint, bool resetCursor);
  // Re-reads only when the folder changed since the last read.
  void CheckForChanges();
  // Fits the items into the client area and sets the scroll bars.
  void Layout(bool resetScroll);
  // Scrolls so that the cursor is visible; `updateNow` repaints at once.
  void ScrollToCursor(bool updateNow);
  // After the view moved by a page within the same layout: the scroll bars
  // follow and the items are painted again, the margins left alone.
  void ShowMovedView();
  // After the view was scrolled without the cursor: moves the cursor into it.
  void ClampCursorToView();
  // The item at client point (x, y), or 0.
  int32_t HitTest(int x, int y) const;
  // The figures of the listed folder; the drive's own only when its folder
  // answers within a short bound (figuresPending otherwise).
  void GetDirStatus(DirStatus* out) const;

  // True for a path without "*" on a ready drive (retry box) that is a
  // drive root or an existing directory.
  bool IsDirectoryPath(const char* path);
  // The same, or an existing file that an archiver recognises.
  bool IsListablePath(const char* path);
  // Creates every missing directory of `path`, outermost first; a failure
  // shows "ﾃﾞｨﾚｸﾄﾘ が作成できません\n\n%s". Returns whether `path` exists now.
  bool MakeDirectories(const char* path);
  // Enters `target` (null: the parent, or out of an archive, with the cursor
  // then on where it came from). The new path is taken only after the folder
  // was read; a failure shows "ﾃﾞｨﾚｸﾄﾘ変更に失敗しました\n\n  %s". Returns
  // whether the window now shows `target`.
  bool ChangeWindowPath(const char* target, bool reread);

  // Re-measures the list font from the settings.
  void MeasureFont();
  // Takes the sort state and the display items from the settings.
  void InitSortFromSettings();

  // Moves the cursor to `index` (clamped), redrawing the old and the new
  // cursor item and following it; posts 45346. Returns whether it moved.
  bool SetCursor(int32_t index);
  // Puts the cursor on the first entry named `name` (ASCII case ignored).
  bool CursorToName(const char* name);
  // Redraws item `index` at once.
  void RedrawItem(int32_t index);
  // Posts `code` to the parent (the main window).
  void NotifyParent(UINT code) const;

  // The state the dispatcher and the command groups work on.
  int16_t browseMode = 0;
  Listing listing;
  std::vector<std::string> tempList;
  int16_t busy = 0;
  int16_t displayItems = 1;
  SortState sortState{};
  ListGeometry geometry;
  ListMetrics metrics;
  char volumeLabel[262] = {};
  char path[304] = {};
  char filter[262] = "*.*";
  char pendingName[262] = {};
  char scratch[1024] = {};
  int32_t cursor = 1;
  double totalSize = 0;
  double markedSize = 0;
  int32_t entryCount = 0;
  int32_t markCount = 0;
  int16_t searchMode = 0;
  char searchText[266] = {};

  const ListEnvironment& environment() const { return environment_; }
  const SettingsRecord& settings() const { return environment_.settings->record; }
  HFONT font() const { return font_; }

  // Carries out command `code` (the dispatcher). Returns whether the code is
  // one of the window's commands, also when it refused to act.
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override;
  BOOL OnSetFocus(W_Win* previous) override;
  BOOL OnKey(MessageRecord& record) override;
  BOOL OnSysKey(MessageRecord& record) override;
  BOOL OnMouse(UINT message, POINT point, UINT keys) override;
  BOOL OnPaint() override;
  BOOL OnScroll(UINT code, int controlId, int position) override;
  BOOL OnSize(const RECT& rect, UINT sizeType) override;
  BOOL OnOtherMessage(MessageRecord& record) override;

 protected:
  // What a left or right button press does on item `index`.
  void PressOnItem(int32_t index, UINT keys, bool right, POINT point);
  // A drag of the marked entries or the cursor entry starts here, at the
  // point where the button went down.
  virtual void StartDrag(POINT point);
  // The file popup menu at client point `point` (right button).
  virtual void OpenFilePopup(POINT point);
  // A double click on item `index` with the mouse keys `keys`.
  virtual void OnDoubleClick(int32_t index, UINT keys);

 private:
  // The view the painting routines read.
  struct ListPaintView PaintView(HDC dc) const;
  // The folder read fresh into `fresh` without progress; false when the
  // drive is not ready or the read failed.
  bool ReadFresh(Listing& fresh);
  // Reads `target`; only a successful read makes it the window's path.
  // With `keepMarks` the entries still there keep their marks.
  bool ReadPath(const char* target, bool allowProgress, bool resetCursor, bool reportNotReady, bool keepMarks);
  // The drive's slot of lastDirByDrive takes `path`; the watch follows it.
  void RememberFolder();
  // The change check of an archive listing.
  void CheckArchiveForChanges();
  // Fills the background of the client area that no item cell covers.
  void EraseAroundItems(HDC dc, const struct ListPaintView& view) const;
  // Marks again every entry whose name is in `names`; recounts the marks.
  void RestoreMarks(const std::vector<std::string>& names);
  // The names of the marked entries.
  std::vector<std::string> MarkedNames() const;
  // Sets the scroll bars from the geometry.
  void UpdateScrollBars();
  // Takes a new read: the drive's label, the counters.
  void TakeFolderFigures();

  friend class ListDispatcher;

  ListEnvironment environment_;
  HFONT font_ = nullptr;
  bool dragArmed_ = false;     // the left button went down on an item
  POINT dragStart_{0, 0};      // where it went down
  int32_t pressCursor_ = 0;    // the cursor before the press (for Shift+click)
  UINT pendingRefresh_ = 0;    // a refresh that came while busy
  WORD pendingExtra_ = 0;      // and its high word
  bool everRead_ = false;      // the folder was read at least once
  bool marksCarried_ = false;  // the entries just read took marks by name
  FolderWatch watch_ = 0;      // the change watch on `path`, 0 for none
  int barRangeH_ = -1, barRangeV_ = -1;  // what the scroll bars show now
  int barPosH_ = -1, barPosV_ = -1;
};
