/*
 * Shows an entry, a folder's figures and a filter from copies kept in the pane, and turns double
 * clicks on the fields into commands posted to the parent. The setters store their copy and
 * invalidate the rectangles that show it, so the drawing waits for OnPaint and PaintAll. The time
 * text is the exception: Tick, driven by the timer, draws it at once on a window DC. LayOut
 * derives the field rectangles from the measured line height and character width, so the font is
 * measured first, and painting and hit testing then share those rectangles.
 */
#include "views/file_info_win.h"

#include "base/attributes.h"
#include "base/face_bitmap.h"
#include "views/info_format.h"
#include "win16/gdi.h"
#include "win16/messages.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const char kClassName[] = "FileInfoWin";
const char kWindowText[] = "Kovra:FileInfo";
constexpr UINT kClockTimer = 1;

void RealClock(std::tm* out) {
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, out);
}
InfoClockSource clockSource = RealClock;

RECT Rect(int l, int t, int r, int b) { return RECT{l, t, r, b}; }
// The right and bottom edges are outside, as in GDI, so two rectangles that share an edge cannot
// both claim a point.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void Line(HDC dc, COLORREF colour, int x1, int y1, int x2, int y2) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveTo(dc, x1, y1);
  LineTo(dc, x2, y2);
  // The old pen goes back before the new one is deleted, because GDI does not free a pen that is
  // still selected into a DC.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// A frame `inset` pixels outside `r`: `topLeft` along the top and left,
// `bottomRight` along the bottom and right.
void Frame(HDC dc, const RECT& r, int inset, COLORREF topLeft, COLORREF bottomRight) {
  // RECT edges are exclusive on the right and bottom, hence the -1. For {10, 5, 20, 15} and inset
  // 1 the frame runs through x = 9 and 20 and y = 4 and 15, the first pixels outside the area.
  const int l = r.left - inset, t = r.top - inset, rr = r.right + inset - 1, b = r.bottom + inset - 1;
  // LineTo leaves out its end point, so each line ends one pixel past or starts one pixel in, and
  // the four together draw every frame pixel once. The top right and bottom left corners take the
  // `topLeft` colour.
  Line(dc, topLeft, l, b, l, t);
  Line(dc, topLeft, l, t, rr + 1, t);
  Line(dc, bottomRight, rr, t + 1, rr, b);
  Line(dc, bottomRight, l + 1, b, rr + 1, b);
}
void Sunken(HDC dc, const RECT& r) { Frame(dc, r, 1, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)); }
void RaisedSunken(HDC dc, const RECT& r) {
  Frame(dc, r, 2, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  Frame(dc, r, 1, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

// sin and cos of whole degrees times 1000, from a polynomial on a quarter
// turn.
int Sin1000(int degrees) {
  // The remainder keeps the sign of a negative angle, so -30 needs the extra turn to become 330.
  degrees %= 360;
  if (degrees < 0) degrees += 360;
  int sign = 1;
  if (degrees >= 180) {
    degrees -= 180;
    sign = -1;
  }
  // Mirrors the second quarter onto the first, the only range the polynomial is used for. For 210
  // the half turn above leaves 30 with sign -1, and the result is -500.
  if (degrees > 90) degrees = 180 - degrees;
  const double x = degrees * 3.14159265358979 / 180, x2 = x * x;
  // The sine series up to the ninth power in nested form, close enough that 90 degrees gives
  // exactly 1000 after rounding.
  const double s = x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72))));
  return sign * static_cast<int>(s * 1000 + 0.5);
}
int Cos1000(int degrees) { return Sin1000(degrees + 90); }

// A filled dot of radius `r` at (x, y).
void Dot(HDC dc, int x, int y, int r) { Ellipse(dc, x - r, y - r, x + r + 1, y + r + 1); }

}  // namespace

// The source is shared by all panes in the process, and a change takes effect at the next Tick.
void SetInfoClockSource(InfoClockSource source) { clockSource = source ? source : RealClock; }

FileInfoWin::FileInfoWin(W_Win* parent, UINT id, const SettingsRecord* settings)
    : W_Win(kClassName, parent, id), settings_(settings) {
  // Without this class style Windows sends no WM_LBUTTONDBLCLK, the one message OnMouse acts on.
  create_.classStyle |= CS_DBLCLKS;
  // No background brush: PaintAll fills the client area itself.
  create_.classBackground = nullptr;
  create_.style = WS_CHILD | WS_VISIBLE;
  create_.title = kWindowText;
  create_.x = 0;
  create_.y = 0;
  create_.right = 1;
  create_.bottom = 1;
}

FileInfoWin::~FileInfoWin() {
  if (Handle()) KillTimer(Handle(), kClockTimer);
  if (font_) DeleteObject(font_);
  if (symbol_) DeleteObject(symbol_);
}

BOOL FileInfoWin::Create() {
  if (!W_Win::Create()) return FALSE;
  // The window must exist by now: the measuring takes a DC from it, and LayOut returns early
  // without a handle.
  MeasureFont();
  // The clock shows from the first paint.
  Tick();
  SetTimer(Handle(), kClockTimer, 200, nullptr);
  return TRUE;
}

void FileInfoWin::MeasureFont() {
  LOGFONT lf{};
  lf.lfHeight = settings_->InfoFontSize;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  Cp932CopyCut(lf.lfFaceName, settings_->InfoFontName, sizeof lf.lfFaceName);
  // The old font is deleted only once its replacement exists, so a failed creation leaves the pane
  // with the font it had.
  if (HFONT created = CreateFontIndirect(&lf)) {
    if (font_) DeleteObject(font_);
    font_ = created;
  }
  TEXTMETRIC tm{};
  if (HDC dc = GetDC(Handle())) {
    HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
    GetTextMetrics(dc, &tm);
    if (old) SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
  }
  // If no DC was available the metrics are still zero. The minimum of 1 keeps PaintAll from
  // dividing by a zero character width.
  lineHeight_ = std::max<int>(1, tm.tmHeight);
  charWidth_ = std::max<int>(1, tm.tmAveCharWidth);
  // Both calls depend on the sizes just stored: the symbol is chosen by line height, and the
  // rectangles are multiples of both values.
  LoadSymbol();
  LayOut();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void FileInfoWin::LoadSymbol() {
  // A line height of 17 still takes the small symbol; 18 takes the large one.
  const bool large = lineHeight_ > 17;
  symbolName_ = large ? "KovraSymbolM" : "KovraSymbolS";
  if (symbol_) DeleteObject(symbol_);
  symbol_ = nullptr;
  symbol_ = ComposeOnFace(symbolName_, large ? "KovraSymbolM_Rev" : "KovraSymbolS_Rev", &symbolWidth_, &symbolHeight_);
}

// Follows the rectangles of LayOut. With a line height of 16, type 0 gives 99, four pixels below
// the entry and totals boxes that end at 95, and type 1 gives 42, four below the folder line that
// ends at 38. Those pixels hold the frames and the bottom edge.
int FileInfoWin::PreferredHeight() const {
  switch (Type()) {
    case 0: return 5 * lineHeight_ + 19;
    case 1: return 2 * lineHeight_ + 10;
    case 2: return 0;
    default: return 5 * lineHeight_ + 15;
  }
}

void FileInfoWin::LayOut() {
  if (!Handle()) return;
  RECT client{};
  GetClientRect(Handle(), &client);
  const int L = lineHeight_, C = charWidth_, W = client.right;
  // With the clock on, the file and folder lines give up eleven columns on the right. At 8 pixels
  // a column and a width of 800 they span 56 to 704 and the date and time 712 to 792, one column
  // apart.
  if (settings_->InfoWatch) {
    fileRect_ = Rect(7 * C, 3, W - 12 * C, L + 3);
    dirRect_ = Rect(7 * C, L + 6, W - 12 * C, 2 * L + 6);
    dateRect_ = Rect(W - 11 * C, 3, W - C, L + 3);
    timeRect_ = Rect(W - 11 * C, L + 6, W - C, 2 * L + 6);
  } else {
    fileRect_ = Rect(7 * C, 3, W - C, L + 3);
    dirRect_ = Rect(7 * C, L + 6, W - C, 2 * L + 6);
    dateRect_ = Rect(0, 0, 1, 1);
    timeRect_ = Rect(0, 0, 1, 1);
  }
  wildRect_ = Rect(10 * C, 2 * L + 12, 24 * C, 3 * L + 12);
  labelRect_ = Rect(34 * C, 2 * L + 12, 80 * C, 3 * L + 12);
  entryRect_ = Rect(C, 3 * L + 15, 24 * C, 5 * L + 15);
  totalsRect_ = Rect(26 * C, 3 * L + 15, 80 * C, 5 * L + 15);
  // Anchored to the right edge while the boxes beside it are anchored to the left, so in a narrow
  // pane they overlap. PaintAll and OnMouse each test for that.
  symbolRect_ = Rect(W - 11 * C, 2 * L + 12, W - C, 5 * L + 15);
}

void FileInfoWin::SetEntry(const FileEntry& entry) {
  entry_ = entry;
  InvalidateRect(Handle(), &fileRect_, FALSE);
  InvalidateRect(Handle(), &entryRect_, FALSE);
}

void FileInfoWin::SetStatus(const DirStatus& status) {
  status_ = status;
  InvalidateRect(Handle(), &dirRect_, FALSE);
  // Grown by two pixels because RaisedSunken draws its frame that far outside the rectangle.
  const RECT totals{totalsRect_.left - 2, totalsRect_.top - 2, totalsRect_.right + 2, totalsRect_.bottom + 2};
  InvalidateRect(Handle(), &totals, FALSE);
  InvalidateRect(Handle(), &labelRect_, FALSE);
}

void FileInfoWin::SetFilter(const char* filter) {
  Cp932CopyCut(filter_, filter ? filter : "", sizeof filter_);
  InvalidateRect(Handle(), &wildRect_, FALSE);
}

// The opaque fill covers the whole line in the face colour, so a shorter text wipes out a longer
// one without erasing first. DrawTime relies on this when Tick calls it outside a paint.
void FileInfoWin::Field(HDC dc, const RECT& rect, int line, const std::string& text, COLORREF colour) {
  RECT r = rect;
  r.top = rect.top + line * lineHeight_;
  r.bottom = std::min<int>(rect.bottom, r.top + lineHeight_);
  SetTextColor(dc, colour);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  ExtTextOut(dc, r.left, r.top, ETO_OPAQUE | ETO_CLIPPED, &r, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

BOOL FileInfoWin::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  // BeginPaint and EndPaint run for the hidden type 2 as well; without them the update region
  // would stay and WM_PAINT would keep coming.
  if (dc && Type() != 2) PaintAll(dc);
  EndPaint(Handle(), &ps);
  return 1;
}

void FileInfoWin::PaintAll(HDC dc) {
  const SettingsRecord& s = *settings_;
  const int L = lineHeight_, C = charWidth_;
  RECT client{};
  GetClientRect(Handle(), &client);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &client, face);
  DeleteObject(face);
  Line(dc, GetSysColor(COLOR_BTNHIGHLIGHT), 0, 0, client.right, 0);
  Line(dc, GetSysColor(COLOR_BTNSHADOW), 0, client.bottom - 1, client.right, client.bottom - 1);
  HGDIOBJ oldFont = font_ ? SelectObject(dc, font_) : nullptr;
  const bool full = Type() == 0;

  // Draws the symbol box only where it clears the totals and their frame. At 8 pixels a column the
  // totals end at 640, so the pane must be wider than 730 pixels.
  if (full && totalsRect_.right + 2 < symbolRect_.left) {
    Sunken(dc, symbolRect_);
    if (s.InfoAWatch) {
      DrawClock(dc);
    } else {
      DrawSymbol(dc);
    }
  }
  Sunken(dc, fileRect_);
  Sunken(dc, dirRect_);
  if (full) {
    Sunken(dc, entryRect_);
    RaisedSunken(dc, totalsRect_);
    RaisedSunken(dc, wildRect_);
    RaisedSunken(dc, labelRect_);
  }
  if (s.InfoWatch) {
    RaisedSunken(dc, dateRect_);
    RaisedSunken(dc, timeRect_);
  }

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, s.ColorInfoTitle);
  auto title = [&](int x, int y, const char* text) { TextOut(dc, x, y, text, static_cast<int>(std::strlen(text))); };
  title(fileRect_.left - 6 * C, fileRect_.top, "File:");
  title(dirRect_.left - 6 * C, dirRect_.top, "Dir :");
  if (full) {
    title(entryRect_.left, entryRect_.top - L - 2, "FileInfo");
    title(totalsRect_.left, totalsRect_.top - L - 2, "DirInfo");
  }
  SetBkMode(dc, OPAQUE);

  // The number of characters that fit the file line, used to shorten both lines: (704 - 56) / 8
  // gives 81. It is at least 1 even when a narrow pane makes the width negative.
  const int columns = std::max(1, static_cast<int>((fileRect_.right - fileRect_.left) / C));
  std::string fileLine;
  if (Type() == 1) {
    fileLine = CompactFileLine(entry_, columns);
  } else {
    fileLine = PlainFileLine(entry_, columns);
  }
  Field(dc, fileRect_, 0, " " + fileLine, s.ColorInfoNormal);
  const std::string dirLine = Type() == 1 ? CompactDirLine(status_, columns) : FitDirectoryPath(status_.path, columns);
  Field(dc, dirRect_, 0, " " + dirLine, s.ColorInfoNormal);

  if (full) {
    char text[96];
    std::snprintf(text, sizeof text, " %-12.12s", filter_);
    Field(dc, wildRect_, 0, text, s.ColorInfoWild);
    std::snprintf(text, sizeof text, " <%-12.12s>", status_.volumeLabel);
    Field(dc, labelRect_, 0, text, s.ColorInfoLabel);
    // An empty name means that there is no entry; both lines are then drawn empty.
    Field(dc, entryRect_, 0, entry_.name[0] ? EntrySizeLine(entry_) : std::string(), s.ColorInfoNormal);
    Field(dc, entryRect_, 1, entry_.name[0] ? EntryDateLine(entry_) : std::string(), s.ColorInfoNormal);

    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &totalsRect_, brush);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    const int x0 = totalsRect_.left, y0 = totalsRect_.top;
    // Places text by character cell inside the totals box. The last column starts at cell 29 and
    // its text is normally 24 characters, so it ends at 53 of the 54 cells; longer figures are
    // clipped at the box.
    auto at = [&](int cx, int row, const std::string& t, COLORREF colour) {
      SetTextColor(dc, colour);
      ExtTextOut(dc, x0 + cx * C, y0 + row * L, ETO_CLIPPED, &totalsRect_, t.c_str(), static_cast<UINT>(t.size()), nullptr);
    };
    at(1, 0, "Total:", s.ColorInfoDirec);
    at(1, 1, "Free :", s.ColorInfoDirec);
    at(22, 0, "Files :", s.ColorInfoDirec);
    at(22, 1, "Marked:", s.ColorInfoDirec);
    std::snprintf(text, sizeof text, "%10skB", DriveKiloBytes(status_, status_.driveTotal).c_str());
    at(7, 0, text, s.ColorInfoNormal);
    std::snprintf(text, sizeof text, "%10skB", DriveKiloBytes(status_, status_.driveFree).c_str());
    at(7, 1, text, s.ColorInfoNormal);
    std::snprintf(text, sizeof text, "%13s /%4uFiles", FormatWithDigitGroups(status_.totalSize).c_str(),
                  static_cast<unsigned>(status_.entryCount));
    at(29, 0, text, s.ColorInfoNormal);
    std::snprintf(text, sizeof text, "%13s /%4uFiles", FormatWithDigitGroups(status_.markedSize).c_str(),
                  static_cast<unsigned>(status_.markCount));
    at(29, 1, text, s.ColorInfoNormal);
    SetBkMode(dc, OPAQUE);
  }
  if (s.InfoWatch) {
    Field(dc, dateRect_, 0, dateText_, s.ColorInfoWatch);
    DrawTime(dc);
  }
  if (oldFont) SelectObject(dc, oldFont);
}

// Shared by PaintAll and Tick. The caller must have selected the pane's font into `dc`.
void FileInfoWin::DrawTime(HDC dc) {
  ++timeDrawn_;
  Field(dc, timeRect_, 0, timeText_, settings_->ColorInfoWatch);
}

void FileInfoWin::DrawSymbol(HDC dc) {
  if (!symbol_) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, symbol_);
  // Centres the symbol, and if it is larger than the box shows its middle part. A symbol 100 wide
  // in a box from 712 to 792 gives x = 702, so 80 pixels are copied to 712, starting at source
  // column 10.
  const int x = (symbolRect_.left + symbolRect_.right - symbolWidth_) / 2;
  const int y = (symbolRect_.top + symbolRect_.bottom - symbolHeight_) / 2;
  const int w = std::min<int>(symbolWidth_, symbolRect_.right - std::max<int>(x, symbolRect_.left));
  const int h = std::min<int>(symbolHeight_, symbolRect_.bottom - std::max<int>(y, symbolRect_.top));
  BitBlt(dc, std::max<int>(x, symbolRect_.left), std::max<int>(y, symbolRect_.top), w, h, memory,
         std::max<int>(0, symbolRect_.left - x), std::max<int>(0, symbolRect_.top - y), SRCCOPY);
  // The bitmap leaves the memory DC before that DC goes, since a bitmap can be selected into only
  // one DC at a time.
  SelectObject(memory, old);
  DeleteDC(memory);
}

void FileInfoWin::DrawClock(HDC dc) {
  ++handsDrawn_;
  const int cx = (symbolRect_.left + symbolRect_.right) / 2, cy = (symbolRect_.top + symbolRect_.bottom) / 2;
  // Half the box height less room for the dots. A line height of 16 makes the box 51 high and the
  // radius 22; a box too low for any radius gets no clock.
  const int r = (symbolRect_.bottom - symbolRect_.top) / 2 - 3;
  if (r <= 0) return;
  HPEN pen = CreatePen(PS_SOLID, 1, settings_->ColorInfoWatch);
  HBRUSH brush = CreateSolidBrush(settings_->ColorInfoWatch);
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  for (int a = 0; a < 360; a += 30) {
    // Zero degrees is at the top and angles run clockwise, so x takes the sine and y subtracts the
    // cosine, as y grows downwards. The quarter marks get the larger dot.
    Dot(dc, cx + r * Sin1000(a) / 1000, cy - r * Cos1000(a) / 1000, a % 90 == 0 ? 2 : 1);
  }
  Dot(dc, cx, cy, 3);
  auto hand = [&](int degrees, int length) {
    const int tx = cx + length * Sin1000(degrees) / 1000, ty = cy - length * Cos1000(degrees) / 1000;
    // Two lines from 3 pixels either side of the centre, across the hand.
    const int px = 3 * Cos1000(degrees) / 1000, py = 3 * Sin1000(degrees) / 1000;
    MoveTo(dc, cx + px, cy + py);
    LineTo(dc, tx, ty);
    MoveTo(dc, cx - px, cy - py);
    LineTo(dc, tx, ty);
  };
  // The fields are -1 until the first Tick that reads the time, so both hands then point to
  // twelve.
  const int hour = std::max(0, hour_), minute = std::max(0, minute_);
  // The hour hand moves half a degree a minute: 15:30 gives 3 * 30 + 15 = 105 degrees, while the
  // minute hand stands at 180.
  hand((hour % 12) * 30 + minute / 2, 2 * r / 3);
  hand(minute * 6, r);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void FileInfoWin::Tick() {
  const SettingsRecord& s = *settings_;
  // With both clocks off the stored time is left alone, so the first tick after one is switched on
  // sees a difference and refreshes.
  if (!s.InfoWatch && !s.InfoAWatch) return;
  std::tm now{};
  clockSource(&now);
  // The date is only invalidated and appears with the next paint. The fields start at -1, so the
  // first reading counts as a change here and in the test below.
  if (now.tm_mday != day_ || now.tm_mon + 1 != month_ || now.tm_year + 1900 != year_) {
    dateText_ = ClockDateText(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    InvalidateRect(Handle(), &dateRect_, FALSE);
  }
  if (now.tm_sec != second_ || now.tm_min != minute_ || now.tm_hour != hour_) {
    timeText_ = ClockTimeText(now.tm_wday, now.tm_hour, now.tm_min, now.tm_sec);
    if (s.InfoWatch && Type() != 2) {
      if (HDC dc = GetDC(Handle())) {
        HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
        DrawTime(dc);
        if (old) SelectObject(dc, old);
        ReleaseDC(Handle(), dc);
      }
    }
    // The repaint comes as a later message, after the new hour and minute are stored below, so
    // DrawClock sees the new time.
    if (now.tm_min != minute_ || now.tm_hour != hour_) InvalidateRect(Handle(), &symbolRect_, FALSE);
  }
  year_ = now.tm_year + 1900;
  month_ = now.tm_mon + 1;
  day_ = now.tm_mday;
  hour_ = now.tm_hour;
  minute_ = now.tm_min;
  second_ = now.tm_sec;
}

BOOL FileInfoWin::OnTimer(UINT id) {
  if (id == kClockTimer) Tick();
  return 1;
}

BOOL FileInfoWin::OnSize(const RECT&, UINT) {
  LayOut();
  InvalidateRect(Handle(), nullptr, FALSE);
  return 1;
}

BOOL FileInfoWin::OnMouse(UINT message, POINT p, UINT) {
  if (message != WM_LBUTTONDBLCLK) return 0;
  UINT code = 0;
  if (Inside(fileRect_, p)) {
    code = 46208;
  } else if (Inside(dirRect_, p)) {
    code = 46593;
  } else if (Inside(entryRect_, p)) {
    // The upper line of the entry box, with the size, and the lower one, with the date, post
    // different commands.
    code = p.y < entryRect_.top + lineHeight_ ? 46337 : 46209;
  } else if (Inside(wildRect_, p)) {
    code = 46338;
  } else if (Inside(labelRect_, p)) {
    code = 46600;
  } else if (Inside(symbolRect_, p) && symbolRect_.left >= labelRect_.right) {
    code = 48386;
  }
  if (code) PostMessage(GetParent(Handle()), WM_COMMAND, code, 0);
  return 1;
}

BOOL FileInfoWin::OnOtherMessage(MessageRecord& record) {
  if (record.message == WM_SYSCOLORCHANGE) {
    // The symbol was composed on the old button face colour, so it has to be built again before
    // the repaint.
    LoadSymbol();
    InvalidateRect(Handle(), nullptr, FALSE);
    return 1;
  }
  return 0;
}
