// The tool bar under the information pane: a row of 26x26 picture buttons
// with gaps between the groups. A button pressed and released over itself
// posts its command to the main window; dragged off, it comes up and the
// press is over. The pointer resting half a second over a button shows its
// name in a tip, while the tip flag is on and the main window is active.
#pragma once

#include "framework/w_win.h"

#include <cstdint>
#include <vector>

class W_TipHelp;

// One entry of the bar: a button with its tip text and command, or a
// separator (command 0, no text). The rectangle is filled in when painting.
struct ToolBarButton {
  char tip[256];
  uint16_t command;
  int16_t left, top, right, bottom;
};

class ToolBarWin : public W_Win {
 public:
  ToolBarWin(W_Win* parent, UINT id, const char* bitmapName, const char* maskName);
  ~ToolBarWin() override;

  BOOL Create() override;
  void ClearButtons();
  void AddButton(const char* tipText, uint16_t command);
  // The program's buttons in their order, with the tip flag.
  void FillStandard(bool tipHelp);
  // The pictures again on the button face (also on a system colour change).
  void RebuildBitmap();
  bool tipHelp = false;

  int Count() const { return static_cast<int>(buttons_.size()); }
  const ToolBarButton& Button(int index) const { return buttons_[static_cast<size_t>(index)]; }
  // The pressed entry (1-based), 0 when none.
  int Pressed() const { return pressed_; }
  // Where entry `index`'s (0-based) picture starts in the strip: pictures
  // advance with real buttons only; -1 for a separator.
  int PictureX(int index) const;
  // Places every entry for a bar of client height `height`.
  void PlaceButtons(int height);
  // Paints the bar, `width` by `height`, into `dc`.
  void Draw(HDC dc, int width, int height);
  // The entry (1-based) whose rectangle holds `point`, 0 when none.
  int EntryAt(POINT point) const;

  BOOL OnMouse(UINT message, POINT point, UINT keys) override;
  BOOL OnPaint() override;
  BOOL OnOtherMessage(MessageRecord& record) override;
  BOOL OnKillFocus(W_Win* next) override;
  BOOL OnTimer(UINT id) override;

  // The tip shown now, null when none.
  const W_TipHelp* Tip() const;
  // How long the pointer rests before the tip shows, in milliseconds.
  static constexpr unsigned kTipDelay = 500;

 private:
  void RemoveTip();
  void InvalidateEntry(int entry);
  void Release();

  const char* bitmapName_;
  const char* maskName_;
  std::vector<ToolBarButton> buttons_;
  HBITMAP pictures_ = nullptr;
  int pressed_ = 0;
  POINT last_{-1, -1};
  W_TipHelp* tip_ = nullptr;
};
