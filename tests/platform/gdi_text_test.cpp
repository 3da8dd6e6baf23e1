// Text on contexts: extents agree with what is drawn, alignment, the
// current position, ExtTextOut's rectangle and advances, tabbed output,
// DrawText, metrics and face names.
#include "gdi_canvas.h"

#include "win16/text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using gdi_test::MemoryCanvas;

// Blends of yellow and navy have at most 128 in blue, so no text pixel, antialiased or not, can be
// mistaken for the white paper.
constexpr COLORREF kPaper = RGB(255, 255, 255), kBox = RGB(0, 0, 128), kInk = RGB(255, 255, 0);

// Right and bottom are exclusive, and all zeros stands for nothing marked.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Box& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// Lets a failed comparison print the edges of both boxes.
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.left << "," << b.top << " - " << b.right << "," << b.bottom << ")";
}

// The box of pixels that are not paper.
Box Marked(const MemoryCanvas& c) {
  std::vector<COLORREF> px = c.Pixels();
  // Starts inside out, so the first marked pixel sets all four edges. If there is none, right
  // stays 0 and the empty box is returned.
  Box b{c.width, c.height, 0, 0};
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (px[static_cast<size_t>(y) * c.width + x] != kPaper) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x + 1);
        b.bottom = std::max(b.bottom, y + 1);
      }
  return b.right > b.left ? b : Box{};
}

HFONT Gothic(int height) {
  // The API takes the face name as code page 932 bytes, so the UTF-8 literal is converted first.
  std::string face = Utf8ToCp932(u8"ＭＳ ゴシック");
  // A negative height asks for the height of the characters, a positive one for the whole cell.
  // The caller owns the font and has to delete it.
  return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, face.c_str());
}

// A canvas with the Gothic font selected and opaque text in yellow on navy.
struct TextCanvas : MemoryCanvas {
  HFONT font;
  HGDIOBJ oldFont;
  // The base class is built first, so the context exists by the time the font is selected into it.
  TextCanvas(int w, int h, int fontHeight = -16) : MemoryCanvas(w, h), font(Gothic(fontHeight)) {
    oldFont = SelectObject(dc, font);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kBox);
    SetTextColor(dc, kInk);
  }
  // Runs before the base destructor, while the context is still there, and takes the font out
  // before deleting it.
  ~TextCanvas() {
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  TEXTMETRIC Metrics() const {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    return tm;
  }
};

// Mixes ASCII, double-byte characters and half-width kana: 8 characters in 10 bytes. Lengths
// passed to the text calls count bytes, so size() is the right measure.
const std::string kMixed = Utf8ToCp932(u8"Abc 表示ｶﾅ");

TEST(TextExtents, EqualTheBoxTextOutDraws) {
  for (int height : {-13, -16, 20}) {
    TextCanvas c(200, 40, height);
    // Width in the low word, height in the high word.
    DWORD extent = GetTextExtent(c.dc, kMixed.c_str(), static_cast<int>(kMixed.size()));
    int width = LOWORD(extent), tall = HIWORD(extent);
    EXPECT_EQ(tall, c.Metrics().tmHeight) << height;
    ASSERT_TRUE(TextOut(c.dc, 5, 3, kMixed.c_str(), static_cast<int>(kMixed.size())));
    // In opaque mode the whole text cell is painted, so the marked box can be compared directly
    // with the extent.
    EXPECT_EQ(Marked(c), (Box{5, 3, 5 + width, 3 + tall})) << height;
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint(c.dc, kMixed.c_str(), static_cast<int>(kMixed.size()), &size));
    EXPECT_EQ(size.cx, width);
    EXPECT_EQ(size.cy, tall);
  }
}

TEST(TextExtents, AHalfWidthCharacterIsHalfAFullWidthOneInTheFixedFont) {
  TextCanvas c(10, 10, -16);
  std::string full = Utf8ToCp932(u8"表"), kana = Utf8ToCp932(u8"ｶ");
  int a = LOWORD(GetTextExtent(c.dc, "A", 1));
  // The length of 2 is one double-byte character, not two characters.
  EXPECT_EQ(2 * a, LOWORD(GetTextExtent(c.dc, full.c_str(), 2)));
  EXPECT_EQ(a, LOWORD(GetTextExtent(c.dc, kana.c_str(), 1)));
  EXPECT_EQ(a, c.Metrics().tmAveCharWidth);
}

TEST(TextAlignment, PlacesTheReferencePointOnTheChosenEdge) {
  struct Case {
    const char* name;
    UINT align;
  };
  const Case cases[] = {{"left top", TA_LEFT | TA_TOP},       {"right", TA_RIGHT | TA_TOP},
                        {"centre", TA_CENTER | TA_TOP},      {"baseline", TA_LEFT | TA_BASELINE},
                        {"bottom", TA_LEFT | TA_BOTTOM},     {"right baseline", TA_RIGHT | TA_BASELINE}};
  for (const Case& k : cases) {
    TextCanvas c(200, 60);
    TEXTMETRIC tm = c.Metrics();
    int w = LOWORD(GetTextExtent(c.dc, "Hello", 5));
    SetTextAlign(c.dc, k.align);
    TextOut(c.dc, 100, 30, "Hello", 5);
    int left = 100;
    // The flags share bits: TA_CENTER contains TA_RIGHT, so the full value has to be compared
    // first, or centred text would be taken for right-aligned.
    if ((k.align & TA_CENTER) == TA_CENTER) left = 100 - w / 2;
    else if (k.align & TA_RIGHT) left = 100 - w;
    int top = 30;
    // TA_BASELINE likewise contains TA_BOTTOM. The baseline lies tmAscent below the top of the
    // cell.
    if ((k.align & TA_BASELINE) == TA_BASELINE) top = 30 - tm.tmAscent;
    else if (k.align & TA_BOTTOM) top = 30 - tm.tmHeight;
    EXPECT_EQ(Marked(c), (Box{left, top, left + w, top + tm.tmHeight})) << k.name;
  }
}

TEST(TextAlignment, UpdateCpDrawsAtTheCurrentPositionAndMovesIt) {
  TextCanvas c(200, 30);
  int w = LOWORD(GetTextExtent(c.dc, "ab", 2));
  SetTextAlign(c.dc, TA_UPDATECP);
  MoveTo(c.dc, 10, 4);
  TextOut(c.dc, 150, 0, "ab", 2);  // x and y are ignored
  TextOut(c.dc, 150, 0, "ab", 2);
  // Each call moves the position on by w, so the second text starts at 10 + w and ends at 10 + 2 *
  // w. The y of 4 stays.
  EXPECT_EQ(GetCurrentPosition(c.dc), static_cast<DWORD>(MAKELONG(10 + 2 * w, 4)));
  EXPECT_EQ(Marked(c), (Box{10, 4, 10 + 2 * w, 4 + c.Metrics().tmHeight}));
}

TEST(ExtTextOut, OpaqueFillsTheRectangleAndClippedKeepsInkInside) {
  TextCanvas c(100, 40);
  // With transparent text, the navy in the rectangle must come from ETO_OPAQUE and not from the
  // text background.
  SetBkMode(c.dc, TRANSPARENT);
  RECT r{10, 5, 30, 25};
  ASSERT_TRUE(ExtTextOut(c.dc, 12, 7, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWW", 8, nullptr));
  EXPECT_EQ(Marked(c), (Box{10, 5, 30, 25}));
  int ink = 0;
  // Counts blends at the edges of letters as ink too, since they are neither box nor paper.
  for (COLORREF p : c.Pixels()) ink += p != kBox && p != kPaper;
  EXPECT_GT(ink, 0);
  c.Fill(kPaper);
  SetBkMode(c.dc, OPAQUE);
  ExtTextOut(c.dc, 0, 0, ETO_CLIPPED, &r, "WWWWWWWW", 8, nullptr);
  // The text cell starts at (0, 0) and is cut to the rectangle on the left, top and right. Its
  // bottom edge lies above 25, so there the text height sets the limit.
  EXPECT_EQ(Marked(c), (Box{10, 5, 30, c.Metrics().tmHeight})) << "the opaque text box is clipped too";
}

TEST(ExtTextOut, AdvancesSpaceTheCharactersAndSetTheWidth) {
  TextCanvas c(200, 30);
  const int dx[] = {20, 20, 20};
  ExtTextOut(c.dc, 0, 0, 0, nullptr, "abc", 3, dx);
  // The last advance counts as well, so the painted cell is 3 * 20 = 60 wide whatever the letters
  // measure.
  EXPECT_EQ(Marked(c), (Box{0, 0, 60, c.Metrics().tmHeight}));
}

TEST(TabbedTextOut, AnswersWidthAndHeightAndAgreesWithTheExtent) {
  TextCanvas c(300, 30);
  const int stops[] = {40, 100};
  // Tab stops are measured from the last argument, the origin 5, so "c" starts at pixel 5 + 100.
  LONG drawn = TabbedTextOut(c.dc, 5, 0, "a\tb\tc", 5, 2, stops, 5);
  DWORD measured = GetTabbedTextExtent(c.dc, "a\tb\tc", 5, 2, stops);
  // Despite its name this is the width of "c", the one letter after the last stop. The total is
  // the stop at 100 plus that width.
  int a = LOWORD(GetTextExtent(c.dc, "c", 1));
  EXPECT_EQ(LOWORD(drawn), 100 + a);
  EXPECT_EQ(HIWORD(drawn), c.Metrics().tmHeight);
  EXPECT_EQ(static_cast<DWORD>(drawn), measured);
  EXPECT_EQ(Marked(c), (Box{5, 0, 5 + 100 + a, c.Metrics().tmHeight}));
}

TEST(DrawText, CentresASingleLineAndMeasuresWithCalcRect) {
  TextCanvas c(120, 40);
  SetBkMode(c.dc, TRANSPARENT);
  RECT calc{0, 0, 0, 0};
  // A length of -1 means the string ends at its zero byte. DT_CALCRECT writes the size into the
  // rectangle and draws nothing.
  int h = DrawText(c.dc, "Tip", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(h, c.Metrics().tmHeight);
  EXPECT_EQ(calc.right, LOWORD(GetTextExtent(c.dc, "Tip", 3)));
  EXPECT_EQ(calc.bottom, h);
  EXPECT_EQ(Marked(c), Box{}) << "measuring draws nothing";
  // Opaque again, so that the marked box is the full text cell rather than just the ink.
  SetBkMode(c.dc, OPAQUE);
  RECT r{10, 0, 110, 40};
  DrawText(c.dc, "Tip", 3, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  int w = calc.right;
  // Half of the space left over goes before the text: the rectangle is 100 wide from x = 10 and 40
  // high.
  int left = 10 + (100 - w) / 2, top = (40 - h) / 2;
  EXPECT_EQ(Marked(c), (Box{left, top, left + w, top + h}));
}

TEST(TextOnMonochrome, LeavesOnlyBlackAndWhite) {
  MemoryCanvas c(80, 20, 1);
  HFONT font = Gothic(-16);  // large enough to be antialiased
  HGDIOBJ old = SelectObject(c.dc, font);
  SetBkMode(c.dc, TRANSPARENT);
  TextOut(c.dc, 2, 2, "Wo", 2);
  int black = 0;
  for (COLORREF p : c.Pixels()) {
    // Smoothed edges have to be decided one way or the other, as one bit holds no grey.
    EXPECT_TRUE(p == RGB(0, 0, 0) || p == RGB(255, 255, 255));
    black += p == RGB(0, 0, 0);
  }
  EXPECT_GT(black, 0);
  SelectObject(c.dc, old);
  DeleteObject(font);
}

TEST(TextMetrics, ComeFromTheSelectedFontAndTheFaceNameFromItsLogicalFont) {
  MemoryCanvas c(4, 4);
  TEXTMETRIC system{}, oem{};
  ASSERT_TRUE(GetTextMetrics(c.dc, &system));
  EXPECT_EQ(system.tmHeight, 16) << "the system font is selected by default";
  SelectObject(c.dc, GetStockObject(OEM_FIXED_FONT));
  ASSERT_TRUE(GetTextMetrics(c.dc, &oem));
  EXPECT_GT(oem.tmAveCharWidth, 0);
  HFONT font = Gothic(-13);
  HGDIOBJ old = SelectObject(c.dc, font);
  char face[LF_FACESIZE] = {};
  std::string want = Utf8ToCp932(u8"ＭＳ ゴシック");
  // The answer is the number of bytes without the terminating zero.
  EXPECT_EQ(GetTextFace(c.dc, sizeof face, face), static_cast<int>(want.size()));
  EXPECT_EQ(std::string(face), want);
  char shortFace[4] = {};
  // Four bytes leave three for text beside the zero. The third would be half of a character, so
  // the copy stops after two.
  EXPECT_EQ(GetTextFace(c.dc, sizeof shortFace, shortFace), 2) << "whole double-byte characters only";
  EXPECT_EQ(std::string(shortFace), want.substr(0, 2));
  SelectObject(c.dc, old);
  DeleteObject(font);
}

TEST(TextMetrics, CreateFontCutsALongFaceNameBeforeASplitCharacter) {
  // 30 ASCII bytes and a double-byte character: only 31 bytes fit.
  std::string face(30, 'A');
  face += Utf8ToCp932(u8"表");
  HFONT font = CreateFont(-13, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
  ASSERT_NE(font, nullptr);
  LOGFONT lf{};
  // Reads the name back from the font itself. Byte 31 would have been a lone lead byte, so the cut
  // falls after the 30 letters.
  GetObject(font, sizeof lf, &lf);
  EXPECT_EQ(std::string(lf.lfFaceName), std::string(30, 'A'));
  DeleteObject(font);
}

TEST(TextOnWindows, FollowsTheOriginAndTheClip) {
  gdi_test::Framebuffer fb(100, 40);
  HDC dc = HostCreateWindowDC(&fb, 20, 10, {RECT{20, 10, 60, 40}});
  // Text is black by default, so with a black background every pixel of the cell is black and the
  // count below is a plain area.
  SetBkColor(dc, RGB(0, 0, 0));
  int w = LOWORD(GetTextExtent(dc, "xy", 2));
  TextOut(dc, -3, 0, "xy", 2);
  // The text starts three pixels left of the window, where the clip removes them. The rest is w -
  // 3 wide and 16 high, the height of the default system font.
  EXPECT_EQ(fb.CountNot(0xFFFFFF, 0, 0, 100, 40), (w - 3) * 16);
  EXPECT_EQ(fb.At(20, 10), 0u);
  HostReleaseWindowDC(dc);
}

// Remember is a free function with nothing of its own to write to, so it gathers its records here.
std::vector<std::string> seen;
std::vector<POINT> seenAt;

void Remember(const HostTextRecord& r) {
  seen.emplace_back(r.bytes);
  seenAt.push_back(POINT{r.x, r.y});
}

TEST(TextOnWindows, EveryOutputIsToldToTheObserverInWindowPixels) {
  // The lists outlive the test, so a repeated run would otherwise find the old entries.
  seen.clear();
  seenAt.clear();
  HostTextObserver before = HostSetTextObserver(Remember);
  gdi_test::Framebuffer fb(200, 60);
  HDC dc = HostCreateWindowDC(&fb, 30, 10);
  // Logical x = 5 now falls on the left edge of the window, so the text at 5 is reported at 0. The
  // position of the window in the framebuffer, 30 and 10, does not enter into it.
  SetWindowOrg(dc, 5, 0);
  TextOut(dc, 5, 1, "one", 3);
  TabbedTextOut(dc, 5, 20, "two\tthree", 9, 0, nullptr, 0);
  RECT r{5, 40, 105, 60};
  DrawText(dc, "four", 4, &r, DT_SINGLELINE);
  HostReleaseWindowDC(dc);
  MemoryCanvas off(10, 10);
  TextOut(off.dc, 0, 0, "memory", 6);
  // Puts the former observer back and checks that Remember was still the one installed.
  EXPECT_EQ(HostSetTextObserver(before), &Remember);
  // The tabbed text arrives as one record with its tab, not as separate pieces.
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two\tthree", "four"})) << "memory contexts are not windows";
  // Stops the test here if the count is wrong, because the lines below index into the list.
  ASSERT_EQ(seenAt.size(), 3u);
  EXPECT_EQ(seenAt[0].x, 0);
  EXPECT_EQ(seenAt[0].y, 1);
  EXPECT_EQ(seenAt[2].y, 40);
}

}  // namespace
