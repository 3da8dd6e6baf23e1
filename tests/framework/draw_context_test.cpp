// Drawing contexts on the headless framebuffer: what a context owns and
// puts back, the paint cycle, font creation and its metrics, formatted text
// with tab stops, frames and bitmap copies.
#include "probe.h"

#include "framework/w_gdi.h"

#include <cstring>

namespace {

using probe::Boxes;
using probe::Probe;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

class DrawContexts : public probe::Fixture {
 protected:
  // The base fixture must be up before the window is made. Pumping then handles what showing the
  // window queued, so no late first paint can fall into a test's own drawing.
  void SetUp() override {
    probe::Fixture::SetUp();
    ASSERT_TRUE(win.Create());
    ShowWindow(win.Handle(), SW_SHOW);
    probe::Pump();
  }
  uint32_t Pixel(int x, int y) {
    HostFramebuffer fb;
    // Recorded with EXPECT because the ASSERT macros return without a value and so do not compile
    // in a function that returns one.
    EXPECT_TRUE(HostHeadlessSurface(win.Handle(), &fb));
    // The mask drops the top byte and leaves 0xRRGGBB. A COLORREF has red in the low byte instead,
    // so the two orders agree only for colours such as black and white, whose red and blue are
    // equal.
    return fb.At(x, y) & 0xFFFFFF;
  }
  // Columns of row band [top, bottom) that hold anything but white.
  bool InkBetween(int left, int right, int top, int bottom) {
    // Both ranges are half open, so neighbouring bands can share a boundary without testing a
    // column twice.
    HostFramebuffer fb;
    EXPECT_TRUE(HostHeadlessSurface(win.Handle(), &fb));
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if ((fb.At(x, y) & 0xFFFFFF) != kWhite) return true;
    return false;
  }
  void Clear() {
    // The context lives only as long as this call, so a test can open its own afterwards with its
    // original objects still selected.
    WindowContext dc(&win);
    RECT all{0, 0, 400, 300};
    FillRect(dc.Handle(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  Probe win{"W"};
};

TEST_F(DrawContexts, TwoOwnedBrushesInARowDeleteTheFirstAndRestoreTheOriginal) {
  HBRUSH first = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH second = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ original;
  {
    WindowContext dc(&win);
    original = GetCurrentObject(dc.Handle(), OBJ_BRUSH);
    // The third argument hands the brush over to the context. Select answers with the object it
    // displaced, here the brush the context started with.
    EXPECT_EQ(dc.Select(GDI_BRUSH, first, true), original);
    // The returned handle is good for comparison only, since the owned first brush is already
    // deleted when Select returns.
    EXPECT_EQ(dc.Select(GDI_BRUSH, second, true), first);
    EXPECT_EQ(GetObjectType(first), 0);  // deleted as soon as it was replaced
    EXPECT_EQ(GetObjectType(second), OBJ_BRUSH);
    EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_BRUSH), second);
    // Restoring by hand comes before the destructor at the closing brace, and the empty box list
    // below shows that the destructor accepts slots already put back.
    dc.RestoreSelections();
    EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_BRUSH), original);
    EXPECT_EQ(GetObjectType(second), 0);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DrawContexts, StockNumbersSelectStockObjectsThatAreNeverOwned) {
  HFONT created = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Gothic");
  {
    WindowContext dc(&win);
    // A small number cast to a handle stands for a stock object, and Select looks up the real
    // handle. The ownership request is ignored for it, as the slot check below shows.
    dc.Select(GDI_FONT, reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(OEM_FIXED_FONT)), true);
    EXPECT_EQ(GetCurrentObject(dc.Handle(), OBJ_FONT), GetStockObject(OEM_FIXED_FONT));
    EXPECT_FALSE(dc.SlotOwned(GDI_FONT));
    dc.Select(GDI_FONT, created, false);  // replacing the stock font deletes nothing
    // This pen is left in its slot so that the destructor also has a stock object to put back.
    dc.Select(GDI_PEN, reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(BLACK_PEN)), true);
  }
  EXPECT_EQ(GetObjectType(GetStockObject(OEM_FIXED_FONT)), OBJ_FONT);
  EXPECT_EQ(GetObjectType(created), OBJ_FONT);  // not owned: still there
  DeleteObject(created);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DrawContexts, SelectionFaultsAreAssertionsOfTheGdiHeader) {
  {
    WindowContext dc(&win);
    // A null object is refused with the first box, and nothing is reported as displaced.
    EXPECT_EQ(dc.Select(GDI_BRUSH, nullptr, false), nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    dc.Select(GDI_BRUSH, brush, true);
    // Selected behind the context's back: the slot no longer holds what was replaced.
    SelectObject(dc.Handle(), GetStockObject(GRAY_BRUSH));
    // The slot still records the owned brush, but the device context gives back the gray one as
    // displaced. That mismatch raises the second box.
    dc.Select(GDI_BRUSH, reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(BLACK_BRUSH)), false);
  }
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_NE(Boxes()[0].text.find("in file W_GDI.H: \"hobj\""), std::string::npos);
  EXPECT_NE(Boxes()[1].text.find("\"obj.hobj==NULL || obj.hobj==old\""), std::string::npos);
}

TEST_F(DrawContexts, AWindowContextNeedsAWindow) {
  // Create is never called, so there is no window to get a device context from. The inner braces
  // run the destructor before the count, which shows that it adds no box of its own.
  Probe unmade("U");
  { WindowContext dc(&unmade); }
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("in file W_GDI.CPP: \"hdc\""), std::string::npos);
}

// A window whose paint handler only makes and drops a paint context.
class QuietPainter : public Probe {
 public:
  QuietPainter() : Probe("Q") {}
  BOOL OnPaint() override {
    ++paints;
    // Construction and destruction are the whole paint cycle. Returning 1 keeps the message from
    // the default procedure, which would run a cycle itself and hide a missing EndPaint.
    PaintContext pc(this);
    return 1;
  }
  int paints = 0;
};

TEST_F(DrawContexts, APaintContextWithoutDrawingStillEndsThePaintCycle) {
  QuietPainter q;
  ASSERT_TRUE(q.Create());
  ShowWindow(q.Handle(), SW_SHOW);
  probe::Pump();
  // Showing the window may already have painted it, so the count starts again here.
  q.paints = 0;
  InvalidateRect(q.Handle(), nullptr, TRUE);
  probe::Pump();
  EXPECT_EQ(q.paints, 1);
  RECT r;
  EXPECT_FALSE(GetUpdateRect(q.Handle(), &r, FALSE));
  MSG msg;
  // WM_PAINT is made up on demand while an update region remains, so finding none confirms that
  // the region was validated.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  // A caret hidden by BeginPaint shows again only after EndPaint.
  EXPECT_TRUE(CreateCaret(q.Handle(), nullptr, 2, 10));
  EXPECT_TRUE(ShowCaret(q.Handle()));
  InvalidateRect(q.Handle(), nullptr, FALSE);
  probe::Pump();
  EXPECT_TRUE(HideCaret(q.Handle()));  // the caret was showing again
  DestroyCaret();
}

TEST_F(DrawContexts, CreateFontIntoSelectsAnOwnedFontAndMeasuresIt) {
  // The style is a set of bits: 1 italic, 2 underline, 4 strike-out. Style 7 in the last row
  // therefore expects all three.
  struct Row {
    int height;
    int style;
    BYTE italic, underline, strikeOut;
  } rows[] = {{-16, 0, 0, 0, 0}, {-12, 1, 1, 0, 0}, {-20, 2, 0, 1, 0}, {-14, 4, 0, 0, 1}, {18, 7, 1, 1, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.height);
    // A fresh context for each row starts from the original font, and its destructor deletes the
    // row's font.
    WindowContext dc(&win);
    HGDIOBJ before = GetCurrentObject(dc.Handle(), OBJ_FONT);
    EXPECT_EQ(CreateFontInto(dc, "MS Gothic", r.height, r.style), before);
    HGDIOBJ font = dc.SlotHandle(GDI_FONT);
    EXPECT_TRUE(dc.SlotOwned(GDI_FONT));
    LOGFONT lf;
    ASSERT_EQ(GetObject(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(lf.lfWeight, 0);
    EXPECT_STREQ(lf.lfFaceName, "MS Gothic");
    const TEXTMETRIC& tm = dc.Metrics();
    if (r.height < 0) {
      // A negative height asks for the character height without internal leading, so -16 must
      // measure 16. A positive one asks for the whole cell, so 18 must equal tmHeight itself.
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -r.height);
    } else {
      EXPECT_EQ(tm.tmHeight, r.height);
    }
    EXPECT_EQ(tm.tmItalic, r.italic);
    EXPECT_EQ(tm.tmUnderlined, r.underline);
    EXPECT_EQ(tm.tmStruckOut, r.strikeOut);
    TEXTMETRIC direct;
    GetTextMetrics(dc.Handle(), &direct);
    EXPECT_EQ(std::memcmp(&direct, &tm, sizeof tm), 0);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DrawContexts, CreateFontIntoCutsALongFaceAtACharacterBoundary) {
  // 30 ASCII bytes, then a double-byte character that would end at byte 32.
  std::string face(30, 'F');
  // The face field holds 32 bytes with its terminator, so 31 are usable. A plain cut would keep
  // the lead byte at position 31 without its trail byte; the cut has to fall back to 30.
  face += "\x82\xa0";
  WindowContext dc(&win);
  CreateFontInto(dc, face.c_str(), -12, 0);
  LOGFONT lf;
  GetObject(dc.SlotHandle(GDI_FONT), sizeof lf, &lf);
  EXPECT_EQ(std::string(lf.lfFaceName), std::string(30, 'F'));
}

TEST_F(DrawContexts, TextOutFormattedFormatsAndExpandsTabsToTheStops) {
  Clear();
  WindowContext dc(&win);
  CreateFontInto(dc, "MS Gothic", -16, 0);
  int stops[] = {120};
  // The origin 10 matches the x position of the text below, so the stop at 120 lies at window
  // column 130.
  dc.SetTabStops(1, stops, 10);
  LONG size = TextOutFormatted(dc, 10, 20, "%s\t%03d", "ab", 7);
  // The tab reaches the stop relative to the origin: the digits start at 130.
  int abWidth = LOWORD(GetTextExtent(dc.Handle(), "ab", 2));
  int digits = LOWORD(GetTextExtent(dc.Handle(), "007", 3));
  // The extent is measured from the text's start and not from the window edge: the digits begin at
  // 130 - 10 = 120.
  EXPECT_EQ(LOWORD(size), 120 + digits);
  EXPECT_TRUE(InkBetween(10, 10 + abWidth, 20, 36));
  // One column after the measured width is left out of the check; from there to the stop the tab
  // must leave the background white.
  EXPECT_FALSE(InkBetween(10 + abWidth + 1, 130, 20, 36));
  EXPECT_TRUE(InkBetween(130, 130 + digits, 20, 36));
}

TEST_F(DrawContexts, DrawFrameOutlinesTheRectangleCornersIncluded) {
  Clear();
  {
    WindowContext dc(&win);
    dc.Select(GDI_PEN, reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(BLACK_PEN)), false);
    DrawFrame(dc, RECT{10, 10, 20, 15});
  }
  for (int y = 8; y <= 17; ++y) {
    for (int x = 8; x <= 22; ++x) {
      // Column 20 and row 15 belong to the outline, although GDI rectangles normally exclude right
      // and bottom. The loops reach two or more pixels beyond each side and also cover the inside,
      // which must stay white.
      bool edge = (x >= 10 && x <= 20 && (y == 10 || y == 15)) || (y >= 10 && y <= 15 && (x == 10 || x == 20));
      EXPECT_EQ(Pixel(x, y), edge ? kBlack : kWhite) << x << "," << y;
    }
  }
}

TEST_F(DrawContexts, BitBltBitmapCopiesTheWholeBitmapWithTheRasterOperation) {
  Clear();
  const uint32_t bits[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0x808080};
  HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, bits);
  ASSERT_NE(bitmap, nullptr);
  {
    WindowContext dc(&win);
    EXPECT_TRUE(BitBltBitmap(dc, 5, 6, bitmap, SRCCOPY));
    // SRCINVERT combines source and destination by exclusive or. Over white each pixel becomes its
    // complement, for example 0xFF0000 gives 0x00FFFF.
    EXPECT_TRUE(BitBltBitmap(dc, 20, 6, bitmap, SRCINVERT));
  }
  for (int i = 0; i < 6; ++i) {
    // The bits run row by row in rows of three, so index 4 is column 1 of row 1.
    int x = i % 3, y = i / 3;
    EXPECT_EQ(Pixel(5 + x, 6 + y), bits[i]) << i;
    EXPECT_EQ(Pixel(20 + x, 6 + y), bits[i] ^ kWhite) << i;
  }
  // The first column right of the copy is 5 + 3 = 8 and the first row below it 6 + 2 = 8; both
  // must be untouched.
  EXPECT_EQ(Pixel(8, 6), kWhite);
  EXPECT_EQ(Pixel(5, 8), kWhite);
  EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);  // not owned by the copy
  DeleteObject(bitmap);
}

TEST_F(DrawContexts, AnOffscreenContextDrawsInTheRectanglesCoordinates) {
  Clear();
  WindowContext screen(&win);
  RECT area{40, 30, 50, 36};
  {
    OffscreenContext off(&screen, area);
    // Filling the whole area first gives every copied pixel a known colour, whatever the new
    // bitmap held.
    FillRect(off.Handle(), &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT r{40, 30, 42, 31};
    FillRect(off.Handle(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(off.Handle(), 40, 30), RGB(0, 0, 0));
    // The source position is 40,30 and not 0,0, because the offscreen context keeps the
    // coordinates of the area it was made for.
    EXPECT_TRUE(BitBlt(screen.Handle(), area.left, area.top, 10, 6, off.Handle(), 40, 30, SRCCOPY));
    EXPECT_TRUE(off.SlotOwned(GDI_BITMAP));
  }
  EXPECT_EQ(Pixel(40, 30), kBlack);
  EXPECT_EQ(Pixel(41, 30), kBlack);
  EXPECT_EQ(Pixel(42, 30), kWhite);
  EXPECT_EQ(Pixel(40, 31), kWhite);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
