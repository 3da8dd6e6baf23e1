/*
 * Runs a row of picture buttons inside one window: it lays out, paints and hit-tests the entries
 * itself and posts a clicked entry's command to the parent window. The mouse code numbers entries
 * from 1, with 0 for none, so `buttons_` is indexed one lower. Painting works from `pressed_`, so
 * a press or release changes that field and invalidates the entry instead of drawing. A pointer
 * move stops the tip timer; a move to a new place inside the bar with nothing pressed starts it
 * again, and OnTimer uses the position kept in `last_`.
 */
#include "app/tool_bar.h"

#include "base/face_bitmap.h"
#include "framework/w_tip_help.h"
#include "win16/gdi.h"
#include "win16/messages.h"
#include "win16/user.h"
#include "win16/window.h"

#include <cstring>

namespace {

const char kClassName[] = "Button Bar";
// A 20-pixel picture in a 26-pixel button leaves 3 pixels on each side, which is the shift Draw
// gives a raised button.
constexpr int kButton = 26, kPicture = 20, kGap = 8, kFirstX = 26;
constexpr UINT kTipTimer = 1;
// The tip shows this far below the pointer.
constexpr int kTipBelow = 24;

// The program's buttons in display order; command 0 is a separator.
const struct {
  const char* tip;
  uint16_t command;
} kStandard[] = {
    {"\xD7\xDD\xC1\xAC\xB0", 47872},  // ﾗﾝﾁｬｰ
    {"Kovra\x8BN\x93\xAE", 47106},  // Kovra起動
    {"Kovra\x8FI\x97\xB9", 47365},  // Kovra終了
    {"", 0},  // separator
    {"", 0},  // separator
    {"\xCC\xA7\xB2\xD9 \xBA\xCB\xDF\xB0", 46080},  // ﾌｧｲﾙ ｺﾋﾟｰ
    {"\xCC\xA7\xB2\xD9 \x88\xDA\x93\xAE", 46085},  // ﾌｧｲﾙ 移動
    {"\xCC\xA7\xB2\xD9 \x8D\xED\x8F\x9C", 46086},  // ﾌｧｲﾙ 削除
    {"", 0},  // separator
    {"\xCC\xA7\xB2\xD9 \x88\xB3\x8Fk", 46112},  // ﾌｧｲﾙ 圧縮
    {"\xCC\xA7\xB2\xD9 \x95\x9C\x8C\xB3", 46128},  // ﾌｧｲﾙ 復元
    {"", 0},  // separator
    {"\xCC\xA7\xB2\xD9 \x95\xAA\x8A\x84", 46144},  // ﾌｧｲﾙ 分割
    {"\xCC\xA7\xB2\xD9 \x8C\x8B\x8D\x87", 46145},  // ﾌｧｲﾙ 結合
    {"\xCC\xA7\xB2\xD9 ISH\x95\xCF\x8A\xB7", 46149},  // ﾌｧｲﾙ ISH変換
    {"ISH\xCC\xA7\xB2\xD9 \x95\x9C\x8C\xB3", 46150},  // ISHﾌｧｲﾙ 復元
    {"", 0},  // separator
    {"\xCC\xA7\xB2\xD9 \x89\x7B\x97\x97", 46162},  // ﾌｧｲﾙ 閲覧
    {"\xCC\xA7\xB2\xD9 \x95\xD2\x8FW", 46160},  // ﾌｧｲﾙ 編集
    {"", 0},  // separator
    {"\xC2\xD8\xB0", 46624},  // ﾂﾘｰ
    {"\xC3\xDE\xA8\xDA\xB8\xC4\xD8 \xBC\xDE\xAC\xDD\xCC\xDF", 46625},  // ﾃﾞｨﾚｸﾄﾘ ｼﾞｬﾝﾌﾟ
    {"\xCC\xA7\xB2\xD9 \x8C\x9F\x8D\xF5", 46627},  // ﾌｧｲﾙ 検索
    {"\xC3\xDE\xA8\xDA\xB8\xC4\xD8\x8D\xEC\x90\xAC", 46598},  // ﾃﾞｨﾚｸﾄﾘ作成
    {"", 0},  // separator
    {"\xCC\xA7\xB2\xD9 \x95\xC0\x82\xD7\x91\xD6\x82\xA6", 46336},  // ﾌｧｲﾙ 並べ替え
    {"", 0},  // separator
    {"\xCD\xD9\xCC\xDF", 48384},  // ﾍﾙﾌﾟ
};

// LineTo leaves out the end point, so callers pass one pixel beyond the last one wanted. The old
// pen goes back first because a pen still selected into a device context must not be deleted.
void Line(HDC dc, COLORREF colour, int x1, int y1, int x2, int y2) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveTo(dc, x1, y1);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Left and top belong to the button, right and bottom do not: a button placed at x 26 covers 26 to
// 51.
bool Holds(const ToolBarButton& b, POINT p) {
  return p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom;
}

}  // namespace

// The two bitmap names are kept as pointers and read again by each RebuildBitmap, so the strings
// must outlive the bar.
ToolBarWin::ToolBarWin(W_Win* parent, UINT id, const char* bitmapName, const char* maskName)
    : W_Win(kClassName, parent, id), bitmapName_(bitmapName), maskName_(maskName) {
  create_.classBackground = nullptr;
  create_.style = WS_CHILD | WS_VISIBLE;
  create_.x = 0;
  create_.y = 0;
  create_.right = 1;
  create_.bottom = 1;
}

ToolBarWin::~ToolBarWin() {
  RemoveTip();
  if (Handle()) KillTimer(Handle(), kTipTimer);
  if (pictures_) DeleteObject(pictures_);
}

// The tip object can outlast its window, so the handle decides whether a tip counts as shown.
const W_TipHelp* ToolBarWin::Tip() const { return tip_ && tip_->Handle() ? tip_ : nullptr; }

void ToolBarWin::RemoveTip() {
  if (!tip_) return;
  // A tip whose life ended has already closed its window.
  if (tip_->Handle()) tip_->Destroy();
  delete tip_;
  tip_ = nullptr;
}

BOOL ToolBarWin::Create() {
  if (!W_Win::Create()) return FALSE;
  RebuildBitmap();
  return TRUE;
}

void ToolBarWin::ClearButtons() {
  buttons_.clear();
  // The pressed number refers to an entry just removed; left set, the next mouse move would index
  // the emptied vector.
  pressed_ = 0;
}

void ToolBarWin::AddButton(const char* tipText, uint16_t command) {
  ToolBarButton b{};
  // The entry starts zeroed and at most 255 bytes are copied, so the text stays terminated. A null
  // text becomes an empty one, which shows no tip.
  std::strncpy(b.tip, tipText ? tipText : "", sizeof b.tip - 1);
  b.command = command;
  buttons_.push_back(b);
}

void ToolBarWin::FillStandard(bool tip) {
  ClearButtons();
  tipHelp = tip;
  for (const auto& e : kStandard) AddButton(e.tip, e.command);
  // Without a window there is no height to place by; Draw places the entries again in any case.
  if (Handle()) {
    RECT client{};
    GetClientRect(Handle(), &client);
    PlaceButtons(client.bottom);
    InvalidateRect(Handle(), nullptr, FALSE);
  }
}

void ToolBarWin::RebuildBitmap() {
  if (pictures_) DeleteObject(pictures_);
  // The bar owns this strip, hence the delete before it is replaced. If none can be made, Draw
  // still paints the buttons, without pictures.
  pictures_ = ComposeOnFace(bitmapName_, maskName_, nullptr, nullptr);
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

int ToolBarWin::PictureX(int index) const {
  if (index < 0 || index >= Count() || buttons_[static_cast<size_t>(index)].command == 0) return -1;
  int real = 0;
  // In the standard bar, index 5 follows three buttons and two separators, so its picture starts
  // at 3 * 20 = 60.
  for (int i = 0; i < index; ++i) real += buttons_[static_cast<size_t>(i)].command != 0;
  return real * kPicture;
}

void ToolBarWin::PlaceButtons(int height) {
  // With height 32 the top is 3. The first three buttons start at x 26, 53 and 80, the two
  // separators at 107 and 116, and the next button at 125: each entry takes its width plus one
  // pixel.
  const int top = (height - kButton) / 2;
  int x = kFirstX;
  for (ToolBarButton& b : buttons_) {
    const int w = b.command ? kButton : kGap;
    b.left = static_cast<int16_t>(x);
    b.top = static_cast<int16_t>(top);
    b.right = static_cast<int16_t>(x + w);
    b.bottom = static_cast<int16_t>(top + kButton);
    x += w + 1;
  }
}

// Separators have rectangles too and are found like buttons, so callers must check for command 0.
// The single pixel between entries belongs to none.
int ToolBarWin::EntryAt(POINT p) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (Holds(buttons_[i], p)) return static_cast<int>(i) + 1;
  }
  return 0;
}

void ToolBarWin::InvalidateEntry(int entry) {
  if (entry < 1 || entry > Count() || !Handle()) return;
  const ToolBarButton& b = buttons_[static_cast<size_t>(entry - 1)];
  // The area reaches one pixel beyond the button on each side. No background erase is asked for,
  // since Draw fills the whole bar itself.
  const RECT r{b.left - 1, b.top - 1, b.right + 1, b.bottom + 1};
  InvalidateRect(Handle(), &r, FALSE);
}

void ToolBarWin::Release() {
  // The number is kept before it is cleared, so the right entry is repainted, and raised. With
  // nothing pressed, InvalidateEntry ignores the 0.
  const int was = pressed_;
  pressed_ = 0;
  InvalidateEntry(was);
}

BOOL ToolBarWin::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  if (!dc) return 1;
  RECT client{};
  GetClientRect(Handle(), &client);
  Draw(dc, client.right, client.bottom);
  EndPaint(Handle(), &ps);
  return 1;
}

void ToolBarWin::Draw(HDC dc, int width, int height) {
  const RECT client{0, 0, width, height};
  // Placing at every paint keeps the rectangles used for hit-testing in step with the bar's
  // current height.
  PlaceButtons(client.bottom);
  const COLORREF faceColour = GetSysColor(COLOR_BTNFACE);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  HBRUSH face = CreateSolidBrush(faceColour);
  FillRect(dc, &client, face);
  Line(dc, light, 0, 0, client.right, 0);
  Line(dc, shadow, 0, client.bottom - 1, client.right, client.bottom - 1);
  HDC memory = pictures_ ? CreateCompatibleDC(dc) : nullptr;
  HGDIOBJ oldPicture = memory ? SelectObject(memory, pictures_) : nullptr;
  int picture = 0;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const ToolBarButton& b = buttons_[i];
    if (b.command == 0) continue;
    const bool down = pressed_ == static_cast<int>(i) + 1;
    const RECT r{b.left, b.top, b.right, b.bottom};
    FillRect(dc, &r, face);
    // A pressed button's picture moves one pixel right and down.
    const int shift = down ? 4 : 3;
    if (memory) BitBlt(dc, b.left + shift, b.top + shift, kPicture, kPicture, memory, picture * kPicture, 0, SRCCOPY);
    // Counts buttons only, because the strip has no picture for a separator; this must agree with
    // PictureX.
    ++picture;
    // These are the last pixels inside the button. Raised, it has a light top and left, a shadow
    // one pixel inside the right and bottom, and a black outer edge there; pressed, the top and
    // left turn to shadow and the rest to light.
    const int l = b.left, t = b.top, rr = b.right - 1, bb = b.bottom - 1;
    Line(dc, down ? shadow : light, l, t, rr, t);
    Line(dc, down ? shadow : light, l, t, l, bb);
    Line(dc, down ? light : shadow, rr - 1, t + 1, rr - 1, bb);
    Line(dc, down ? light : shadow, l + 1, bb - 1, rr, bb - 1);
    Line(dc, down ? light : RGB(0, 0, 0), rr, t, rr, bb + 1);
    Line(dc, down ? light : RGB(0, 0, 0), l, bb, rr + 1, bb);
  }
  if (memory) {
    // Taking the strip out of the memory context leaves it free for RebuildBitmap to delete.
    SelectObject(memory, oldPicture);
    DeleteDC(memory);
  }
  DeleteObject(face);
}

BOOL ToolBarWin::OnMouse(UINT message, POINT p, UINT) {
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) KillTimer(Handle(), kTipTimer);
  switch (message) {
    case WM_MOUSEMOVE:
      if (pressed_) {
        // Dragged off, the button comes up and the press is over: coming
        // back onto it does not press it again.
        const ToolBarButton& b = buttons_[static_cast<size_t>(pressed_ - 1)];
        if (!Holds(b, p)) {
          Release();
          ReleaseCapture();
        }
      } else if (p.x != last_.x || p.y != last_.y) {
        last_ = p;
        RemoveTip();
        RECT client{};
        GetClientRect(Handle(), &client);
        const bool inside = p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom;
        if (inside) {
          // Capture keeps the moves coming once the pointer has left the bar, which is how the
          // else branch gets to run and give the capture up.
          SetCapture(Handle());
          SetTimer(Handle(), kTipTimer, kTipDelay, nullptr);
        } else {
          ReleaseCapture();
        }
      }
      return 1;
    case WM_LBUTTONDOWN: {
      ReleaseCapture();
      RemoveTip();
      HWND main = GetParent(Handle());
      SetActiveWindow(main);
      const int entry = EntryAt(p);
      if (entry == 0) return 1;
      pressed_ = entry;
      // Capture lets the bar see the pointer being dragged off the button. A click on no entry has
      // returned by now with the capture released.
      SetCapture(Handle());
      InvalidateEntry(entry);
      return 1;
    }
    case WM_LBUTTONUP: {
      ReleaseCapture();
      RemoveTip();
      const int entry = EntryAt(p);
      // Read before Release sets it to 0; the test below needs it.
      const int was = pressed_;
      Release();
      if (was != 0 && entry == was) {
        const uint16_t command = buttons_[static_cast<size_t>(was - 1)].command;
        // A separator can be pressed like a button, but posts nothing.
        if (command) {
          HWND main = GetParent(Handle());
          // Posting lets this handler finish before the command runs. The parent's handle goes in
          // the low word of the last argument and 0 in the high word.
          PostMessage(main, WM_COMMAND, command, MAKELONG(HANDLE_VALUE(main), 0));
        }
      }
      return 1;
    }
    default: return 0;
  }
}

BOOL ToolBarWin::OnOtherMessage(MessageRecord& record) {
  if (record.message == WM_SYSCOLORCHANGE) {
    RebuildBitmap();
    return 1;
  }
  return 0;
}

BOOL ToolBarWin::OnKillFocus(W_Win*) {
  // Losing the focus drops everything pending: the waiting tip, the press without its command, the
  // capture and the shown tip.
  KillTimer(Handle(), kTipTimer);
  Release();
  ReleaseCapture();
  RemoveTip();
  return 0;
}

BOOL ToolBarWin::OnTimer(UINT id) {
  if (id != kTipTimer) return 0;
  // A Windows timer repeats until killed, so this makes it fire once per rest.
  KillTimer(Handle(), kTipTimer);
  RemoveTip();
  HWND main = GetParent(Handle());
  const int entry = EntryAt(last_);
  // The flag and the active window are checked when the time is up, so a change during the wait
  // still counts.
  if (entry == 0 || !tipHelp || GetActiveWindow() != main) return 1;
  const ToolBarButton& b = buttons_[static_cast<size_t>(entry - 1)];
  if (!b.tip[0]) return 1;
  POINT at = last_;
  ClientToScreen(Handle(), &at);
  tip_ = new W_TipHelp(create_.parent ? create_.parent : this, b.tip, at.x, at.y + kTipBelow);
  if (!tip_->Create()) {
    delete tip_;
    tip_ = nullptr;
  }
  // The tip takes neither the focus nor the activation from the main window.
  SetFocus(main);
  SetActiveWindow(main);
  return 1;
}
