/*
 * Paints a column of drives and turns clicks into a posted command. The drive table stays with the
 * caller and is read again at each paint and click. Painting, hit tests and invalidation share one
 * numbering that skips absent drives, so Step, RowAt, DriveOfRow, RowOfDrive and OnPaint must
 * change together. A click leaves current_ alone: it only posts to the parent, and the frame moves
 * when SetCurrentDrive is called.
 */
#include "app/drive_bar.h"

#include "app/startup/instance_data.h"
#include "base/command_codes.h"
#include "base/face_bitmap.h"
#include "win16/gdi.h"
#include "win16/messages.h"
#include "win16/user.h"
#include "win16/window.h"

#include <algorithm>
#include <cstdio>

namespace {

const char kClassName[] = "DriveBarWin";
constexpr int kTopMargin = 10, kLeftMargin = 6, kPicture = 20;

// Where a drive kind's picture starts in the strip, -1 for a kind without one.
int PictureX(int16_t kind) {
  // The offsets are multiples of kPicture, the width that OnPaint copies from the strip.
  switch (kind) {
    case DRIVE_KIND_FIXED: return 0;
    case DRIVE_KIND_REMOVABLE: return 20;
    case DRIVE_KIND_REMOTE: return 40;
    case DRIVE_KIND_CDROM: return 60;
    case DRIVE_KIND_RAMDISK: return 80;
    default: return -1;
  }
}

void Line(HDC dc, COLORREF colour, int x1, int y1, int x2, int y2) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveTo(dc, x1, y1);
  LineTo(dc, x2, y2);
  // The pen must be out of the context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

// The copied source still points at the caller's drive table, so the table must outlive this
// window. The character sizes are fixed from here on.
DriveBarWin::DriveBarWin(W_Win* parent, UINT id, const DriveBarSource& source)
    : W_Win(kClassName, parent, id), source_(source) {
  // No class brush is needed because OnPaint fills the whole client area itself.
  create_.classBackground = nullptr;
  create_.style = WS_CHILD | WS_VISIBLE;
  create_.x = 0;
  create_.y = 0;
  create_.right = 1;
  create_.bottom = 1;
}

DriveBarWin::~DriveBarWin() {
  if (pictures_) DeleteObject(pictures_);
}

BOOL DriveBarWin::Create() {
  if (!W_Win::Create()) return FALSE;
  // Only after the window exists, since RebuildBitmap also invalidates it.
  RebuildBitmap();
  return TRUE;
}

void DriveBarWin::RebuildBitmap() {
  if (pictures_) DeleteObject(pictures_);
  pictures_ = ComposeOnFace("DriveBarBmp", "DriveBarMask", nullptr, nullptr);
  InvalidateRect(Handle(), nullptr, FALSE);
}

void DriveBarWin::DrivesChanged() {
  if (Handle()) InvalidateRect(Handle(), nullptr, FALSE);
}

// Row height is one and a half times the taller of text and picture: a character height of 12
// gives 20 * 3 / 2 = 30, one of 24 gives 36.
int DriveBarWin::Step() const { return std::max(source_.charHeight, 20) * 3 / 2; }

int DriveBarWin::RowAt(int y) const {
  // Truncated toward zero, so the top margin belongs to the first row.
  return (y - kTopMargin) / Step() + 1;
}

// Counts present drives until the wanted row. With only A, C and D present, row 2 gives 3, which
// is C; row 4 gives 0.
int DriveBarWin::DriveOfRow(int row) const {
  const int last = std::min<int>(*source_.lastDrive, 26);
  int seen = 0;
  for (int d = 0; d < last; ++d) {
    if (source_.kinds[d] != DRIVE_KIND_NONE && ++seen == row) return d + 1;
  }
  return 0;
}

// Inverse of DriveOfRow: with A, C and D present, drive 3 gives row 2, and the absent drive 2
// gives 0.
int DriveBarWin::RowOfDrive(int number) const {
  if (number < 1 || number > std::min<int>(*source_.lastDrive, 26) || source_.kinds[number - 1] == DRIVE_KIND_NONE) {
    return 0;
  }
  int row = 0;
  for (int d = 0; d < number; ++d) row += source_.kinds[d] != DRIVE_KIND_NONE;
  return row;
}

void DriveBarWin::InvalidateRow(int row) {
  if (row < 1 || !Handle()) return;
  RECT client{};
  GetClientRect(Handle(), &client);
  // Covers the frame with its two-pixel pen: at a step of 30, row 1 has its frame from 6 to 36 and
  // this strip runs from 5 to 38.
  const RECT r{0, kTopMargin + Step() * (row - 1) - 5, client.right, kTopMargin + Step() * row - 2};
  InvalidateRect(Handle(), &r, FALSE);
}

void DriveBarWin::SetCurrentDrive(int number) {
  if (number < 1 || number > *source_.lastDrive || number == current_) return;
  // Only the row that loses the frame and the one that gains it.
  InvalidateRow(RowOfDrive(current_));
  // The old row is looked up before this assignment and the new one after it. An absent drive
  // within the range also becomes current, but has row 0, so nothing is framed or invalidated for
  // it.
  current_ = number;
  InvalidateRow(RowOfDrive(current_));
}

BOOL DriveBarWin::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  if (!dc) return 1;
  RECT client{};
  GetClientRect(Handle(), &client);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &client, face);
  DeleteObject(face);
  Line(dc, GetSysColor(COLOR_BTNHIGHLIGHT), 0, 0, client.right, 0);
  Line(dc, GetSysColor(COLOR_BTNSHADOW), client.right - 1, 0, client.right - 1, client.bottom);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(OEM_FIXED_FONT));
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  // Without pictures the bar still shows letters and the frame.
  HDC memory = pictures_ ? CreateCompatibleDC(dc) : nullptr;
  HGDIOBJ oldPicture = memory ? SelectObject(memory, pictures_) : nullptr;
  const int step = Step(), cw = source_.charWidth;
  const int last = std::min<int>(*source_.lastDrive, 26);
  int row = 0;
  for (int d = 0; d < last; ++d) {
    if (source_.kinds[d] == DRIVE_KIND_NONE) continue;
    const int y = kTopMargin + step * row;
    // Drawn before picture and letter; the null brush keeps the rectangle hollow.
    if (d + 1 == current_) {
      Rectangle(dc, kLeftMargin - 3, y - 4, kLeftMargin + 2 * cw + 24, kTopMargin + step * (row + 1) - 4);
    }
    const int px = PictureX(source_.kinds[d]);
    if (memory && px >= 0) BitBlt(dc, kLeftMargin + 2 * cw, y, kPicture, kPicture, memory, px, 0, SRCCOPY);
    char letter[3] = {static_cast<char>('A' + d), ':', '\0'};
    TextOut(dc, kLeftMargin, y, letter, 2);
    ++row;
  }
  if (memory) {
    // A bitmap can be selected into only one context at a time, so it is released here for the
    // next paint or for deletion in RebuildBitmap.
    SelectObject(memory, oldPicture);
    DeleteDC(memory);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SelectObject(dc, oldFont);
  EndPaint(Handle(), &ps);
  return 1;
}

BOOL DriveBarWin::OnMouse(UINT message, POINT p, UINT) {
  switch (message) {
    case WM_LBUTTONDOWN:
      pressed_ = RowAt(p.y);
      SetCapture(Handle());
      return 1;
    case WM_MOUSEMOVE:
      if (pressed_ == 0) return 1;
      if (RowAt(p.y) != pressed_) pressed_ = 0;
      ReleaseCapture();
      return 1;
    case WM_LBUTTONUP: {
      const int row = pressed_;
      // The press ends here: a later button-up over the same row, with
      // nobody pressing it, must not change the drive.
      pressed_ = 0;
      ReleaseCapture();
      // RowAt has no upper limit, so a click below the last drive gets this far, where DriveOfRow
      // returns 0 and nothing is posted.
      if (row != 0 && RowAt(p.y) == row) {
        if (const int drive = DriveOfRow(row)) {
          HWND main = GetParent(Handle());
          // The low word carries the window's handle value, the high word the drive number with A
          // = 1.
          PostMessage(main, WM_COMMAND, CMD_DRIVE_BAR, MAKELONG(HANDLE_VALUE(main), drive));
        }
      }
      return 1;
    }
    default: return 0;
  }
}

BOOL DriveBarWin::OnOtherMessage(MessageRecord& record) {
  // The pictures were composed on the old face colour and would stand out against the new
  // background.
  if (record.message == WM_SYSCOLORCHANGE) {
    RebuildBitmap();
    return 1;
  }
  return 0;
}
