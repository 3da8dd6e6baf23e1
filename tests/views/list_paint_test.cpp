// Painting a file list window's items on the headless display: backgrounds,
// the cursor item, the indicators, every column layout, the empty listing,
// the range a repaint covers and the incremental-search cursor.
#include "views/list_paint.h"

#include "config/settings_record.h"
#include "listing/classify.h"
#include "listing/format.h"
#include "listing/read_listing.h"
#include "support/sandbox.h"
#include "support/sort_entries.h"
#include "win16/gdi.h"
#include "win16/host.h"
#include "win16/text.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kBack = 0x401000, kPkBack = 0x002040, kMark = 0x00FFFF, kNormal = 0xC0C0C0,
                   kDirec = 0xFFFF00, kExec = 0x00FF00, kPack = 0xFF00FF, kUser1 = 0x808080, kRed = 0x0000FF;

constexpr int kClientWidth = 640, kClientHeight = 200;

// One text output seen on a window context.
struct Drawn {
  HDC hdc;
  std::string bytes;
  int x, y;
  COLORREF text, background;
  bool opaque;
};
std::vector<Drawn> drawn;

void Remember(const HostTextRecord& r) {
  drawn.push_back(Drawn{r.hdc, std::string(r.bytes), r.x, r.y, r.text, r.background, r.opaque});
}

// The item text of `entry` as the window would show it.
std::string ItemText(const Listing& listing, int16_t items, const SettingsRecord& settings, const FileEntry& entry) {
  char out[FORMAT_ITEM_SIZE];
  const size_t length = FormatItem(MakeItemFormat(listing, items, settings), entry, out);
  return std::string(out, length);
}

// Entries F01.TXT, F02.TXT, ... in order.
std::vector<FileEntry> Numbered(int count) {
  std::vector<FileEntry> entries;
  for (int k = 1; k <= count; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.TXT", k);
    entries.push_back(MakeEntry(name));
  }
  return entries;
}

// Each listing mode with the background it paints.
struct ModeBackground {
  int16_t mode;
  COLORREF background;
};
const ModeBackground kModeBackgrounds[] = {{LISTING_DIRECTORY, kBack}, {LISTING_ARCHIVE, kPkBack}};

class ListPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ListPaintTest";
    ASSERT_NE(RegisterClass(&wc), 0);
    window_ = CreateWindow("ListPaintTest", "list", WS_POPUP | WS_VISIBLE, 0, 0, kClientWidth, kClientHeight,
                           nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    MSG msg;
    for (int i = 0; i < 100 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);

    std::memset(&settings_, 0, sizeof settings_);
    settings_.ColorBack = kBack;
    settings_.ColorPkBack = kPkBack;
    settings_.ColorMark = kMark;
    settings_.ColorNormal = kNormal;
    settings_.ColorDirec = kDirec;
    settings_.ColorExec = kExec;
    settings_.ColorPack = kPack;
    settings_.ColorUser1 = kUser1;
    std::strcpy(settings_.SortUserS1, "*.hlp");
    settings_.ExtSeparate = 1;
    settings_.FileHidden = 1;
    settings_.FileSystem = 1;
    BindListingSettings(&settings_);

    const std::string gothic = Utf8ToCp932(u8"ＭＳ ゴシック");
    font_ = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH, gothic.c_str());
    ASSERT_NE(font_, nullptr);
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    lineHeight_ = static_cast<int16_t>(tm.tmHeight);
    charWidth_ = static_cast<int16_t>(tm.tmAveCharWidth);
    ASSERT_GT(lineHeight_, 3);
    ASSERT_GT(charWidth_, 0);

    drawn.clear();
    previous_ = HostSetTextObserver(Remember);
  }

  void TearDown() override {
    HostSetTextObserver(previous_);
    BindListingSettings(nullptr);
    HostResetWindowSystem();
    DeleteObject(font_);
  }

  // The window's view of `listing` shown with `items`, scrolled to the first
  // visible column `hScroll` or row `vScroll`, laid out on the client area.
  ListPaintView View(Listing& listing, int16_t items, int32_t hScroll = 0, int32_t vScroll = 0) {
    ListPaintView v;
    v.window = window_;
    v.listing = &listing;
    v.settings = &settings_;
    v.font = font_;
    v.displayItems = items;
    v.lineHeight = lineHeight_;
    v.charWidth = charWidth_;
    v.itemWidth = static_cast<int16_t>(ItemWidthCells(items));
    v.leftMargin = charWidth_;
    v.topMargin = static_cast<int16_t>(lineHeight_ / 3);
    v.rowsPerColumn = static_cast<int16_t>(std::max((kClientHeight - v.topMargin) / lineHeight_, 1));
    v.hScroll = hScroll;
    v.vScroll = vScroll;
    const int32_t count = listing.count();
    if (IsRowLayout(listing.mode, items)) {
      v.firstVisible = vScroll + 1;
      v.lastVisible = std::min(vScroll + v.rowsPerColumn, count);
    } else {
      const int columns = ((kClientWidth - v.leftMargin) / charWidth_) / v.itemWidth;
      v.firstVisible = hScroll * v.rowsPerColumn + 1;
      v.lastVisible = std::min((hScroll + columns) * v.rowsPerColumn, count);
    }
    v.cursor = 1;
    return v;
  }

  COLORREF Pixel(int x, int y) const {
    HDC dc = GetDC(window_);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window_, dc);
    return c;
  }

  // How many pixels of the client rectangle [left, right) x [top, bottom) are `colour`.
  int Count(COLORREF colour, int left, int top, int right, int bottom) const {
    HDC dc = GetDC(window_);
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += GetPixel(dc, x, y) == colour;
    ReleaseDC(window_, dc);
    return n;
  }

  void FillClient(COLORREF colour) {
    HDC dc = GetDC(window_);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, kClientWidth, kClientHeight};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(window_, dc);
  }

  // The item texts drawn (indicators left out), in order.
  std::vector<const Drawn*> Texts() const {
    std::vector<const Drawn*> out;
    for (const Drawn& d : drawn)
      if (d.bytes.size() > 2) out.push_back(&d);
    return out;
  }

  // The last output of exactly `bytes`, or null.
  static const Drawn* Find(const std::string& bytes) {
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
      if (it->bytes == bytes) return &*it;
    return nullptr;
  }

  // Reads the sandbox folder WORK holding a directory and three files.
  void ReadWork(SandboxDrive& drive, Listing& listing) {
    drive.makeDir("WORK");
    drive.makeDir("WORK/SUB");
    drive.writeFile("WORK/README.TXT", "hello");
    drive.writeFile("WORK/PROG.EXE", "MZ");
    drive.writeFile("WORK/HELP.HLP", "x");
    ASSERT_TRUE(ReadListing(listing, drive.dos("WORK").c_str(), "*.*", false));
    ASSERT_EQ(listing.count(), 5);  // "..", SUB and the files
  }

  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  SettingsRecord settings_;
  int16_t lineHeight_ = 0, charWidth_ = 0;
  HostTextObserver previous_ = nullptr;
};

TEST_F(ListPaintTest, AFullRepaintFillsTheClientWithTheListingsBackground) {
  for (const ModeBackground& c : kModeBackgrounds) {
    SCOPED_TRACE(c.mode);
    Listing listing;
    FillListing(listing, {MakeEntry("..", ATTR_DIRECTORY | CLASS_PARENT), MakeEntry("A.TXT")}, c.mode);
    FillClient(kRed);
    ListPaintView view = View(listing, ITEM_NAME);
    PaintListing(view, true);
    // The margins and the corners far from any item.
    EXPECT_EQ(Pixel(0, 0), c.background);
    EXPECT_EQ(Pixel(kClientWidth - 1, kClientHeight - 1), c.background);
    EXPECT_EQ(Count(kRed, 0, 0, kClientWidth, kClientHeight), 0);
    // Without erasing only the items' cells are painted.
    FillClient(kRed);
    PaintListing(view, false);
    EXPECT_EQ(Pixel(kClientWidth - 1, kClientHeight - 1), kRed);
    EXPECT_EQ(Pixel(view.leftMargin + 1, view.topMargin + 1), c.background);
  }
}

TEST_F(ListPaintTest, EachItemOfAFolderIsDrawnInItsCategoryColourAtItsRow) {
  SandboxDrive drive('T');
  Listing listing;
  ReadWork(drive, listing);
  ListPaintView view = View(listing, ITEM_NAME | ITEM_SIZE);
  view.cursor = 0;  // no cursor item: every item plain
  PaintListing(view, true);
  int index = 1;
  for (EntryNode* node = listing.head(); node; node = node->next, ++index) {
    const FileEntry& entry = node->entry;
    SCOPED_TRACE(entry.name);
    const Drawn* d = Find(ItemText(listing, view.displayItems, settings_, entry));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->x, view.leftMargin + 2 * charWidth_);
    EXPECT_EQ(d->y, view.topMargin + (index - 1) * lineHeight_);
    EXPECT_FALSE(d->opaque);
    COLORREF expected = kNormal;
    if (entry.attributes & ATTR_DIRECTORY) expected = kDirec;
    else if (std::strcmp(entry.name, "PROG.EXE") == 0) expected = kExec;
    else if (std::strcmp(entry.name, "HELP.HLP") == 0) expected = kUser1;
    EXPECT_EQ(d->text, expected);
    // The glyphs of the name are inked in that colour inside the cell.
    EXPECT_GT(Count(expected, d->x, d->y, d->x + 4 * charWidth_, d->y + lineHeight_), 0);
  }
}

TEST_F(ListPaintTest, TheCursorItemIsInverseWithItsCategoryColourAsBackground) {
  for (const ModeBackground& c : kModeBackgrounds) {
    SCOPED_TRACE(c.mode);
    Listing listing;
    FillListing(listing, {MakeEntry("SUB", ATTR_DIRECTORY), MakeEntry("PROG.EXE", CLASS_EXEC)}, c.mode);
    ListPaintView view = View(listing, ITEM_NAME);
    view.cursor = 2;
    drawn.clear();
    PaintListing(view, true);
    const Drawn* cursor = Find(ItemText(listing, ITEM_NAME, settings_, listing.tail()->entry));
    const Drawn* other = Find(ItemText(listing, ITEM_NAME, settings_, listing.head()->entry));
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(cursor->opaque);
    EXPECT_EQ(cursor->background, kExec);
    EXPECT_EQ(cursor->text, c.background);
    EXPECT_FALSE(other->opaque);
    EXPECT_EQ(other->text, kDirec);
    // A blank cell of the name field (after PROG) shows the background behind the text.
    const int blank = 5 * charWidth_ + charWidth_ / 2, middle = lineHeight_ / 2;
    EXPECT_EQ(Pixel(cursor->x + blank, cursor->y + middle), kExec);
    EXPECT_EQ(Pixel(other->x + blank, other->y + middle), c.background);
    // Drawn again as a plain item, the old cursor loses its inverse.
    const POINT at{cursor->x + blank, cursor->y + middle};
    DrawItem(view, 2, false);
    EXPECT_EQ(Pixel(at.x, at.y), c.background);
  }
}

TEST_F(ListPaintTest, IndicatorsAreDrawnTransparentlyInTheMarkColourAtTheCellOrigin) {
  const struct {
    bool marked, cursor, search;
    std::string bytes;
  } cases[] = {
      {true, true, true, "@>"},
      {true, true, false, Utf8ToCp932(u8"＞")},
      {true, false, true, Utf8ToCp932(u8"＞")},
      {false, true, true, "@ "},
      {false, true, false, "  "},
      {false, false, true, "  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    drawn.clear();
    HDC dc = GetDC(window_);
    SelectObject(dc, font_);
    DrawIndicators(dc, 30, 20, c.cursor, c.marked, c.search, settings_);
    ReleaseDC(window_, dc);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].bytes, c.bytes);
    EXPECT_EQ(drawn[0].x, 30);
    EXPECT_EQ(drawn[0].y, 20);
    EXPECT_EQ(drawn[0].text, kMark);
    EXPECT_FALSE(drawn[0].opaque);
  }

  // A marked item of a painted listing: the full-width mark in the first two
  // cells of its own cell, and nowhere else.
  Listing listing;
  std::vector<FileEntry> entries = Numbered(3);
  entries[1].marked = 1;
  FillListing(listing, entries);
  ListPaintView view = View(listing, ITEM_NAME);
  drawn.clear();
  PaintListing(view, true);
  const std::string mark = Utf8ToCp932(u8"＞");
  int marks = 0;
  for (const Drawn& d : drawn) {
    if (d.bytes != mark) continue;
    ++marks;
    EXPECT_EQ(d.x, view.leftMargin);
    EXPECT_EQ(d.y, view.topMargin + lineHeight_);
  }
  EXPECT_EQ(marks, 1);
  const int top = view.topMargin + lineHeight_;
  EXPECT_GT(Count(kMark, view.leftMargin, top, view.leftMargin + 2 * charWidth_, top + lineHeight_), 0);
  EXPECT_EQ(Count(kMark, view.leftMargin, view.topMargin, view.leftMargin + 2 * charWidth_, top), 0);
}

TEST_F(ListPaintTest, EveryLayoutDrawsEachVisibleItemAtItsRowAndColumn) {
  const struct {
    int16_t mode, items;
    int width;  // item width in cells, 0 for the row layouts
  } cases[] = {
      {LISTING_DIRECTORY, 0x01, 15}, {LISTING_DIRECTORY, 0x03, 25}, {LISTING_DIRECTORY, 0x05, 24},
      {LISTING_DIRECTORY, 0x07, 34}, {LISTING_DIRECTORY, 0x0F, 43}, {LISTING_DIRECTORY, 0x1F, 52},
      {LISTING_DIRECTORY, 0x3F, 0},  {LISTING_ARCHIVE, 0x01, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.items);
    Listing listing;
    FillListing(listing, Numbered(40), c.mode);
    ListPaintView view = View(listing, c.items);
    ASSERT_GE(view.rowsPerColumn, 3);
    drawn.clear();
    PaintListing(view, true);
    std::vector<const Drawn*> texts = Texts();
    ASSERT_FALSE(texts.empty());
    size_t next = 0;
    for (int32_t index = std::max(view.firstVisible, 1); index <= view.lastVisible; ++index) {
      listing.GoTo(index);
      const std::string text = ItemText(listing, c.items, settings_, *listing.current());
      int x, y;
      if (c.width) {
        const int column = (index - 1) / view.rowsPerColumn, row = (index - 1) % view.rowsPerColumn;
        x = view.leftMargin + column * c.width * charWidth_ + 2 * charWidth_;
        y = view.topMargin + row * lineHeight_;
      } else {
        x = view.leftMargin + 3 * charWidth_;
        y = view.topMargin + (index - 1) * lineHeight_;
      }
      SCOPED_TRACE(index);
      ASSERT_LT(next, texts.size());
      EXPECT_EQ(texts[next]->bytes, text);
      EXPECT_EQ(texts[next]->x, x);
      EXPECT_EQ(texts[next]->y, y);
      ++next;
    }
  }
}

TEST_F(ListPaintTest, AnEmptyListingShowsItsTextOnTheMarkColour) {
  SandboxDrive drive('T');
  Listing listing;
  ASSERT_TRUE(ReadListing(listing, drive.dos().c_str(), "*.*", false));  // an empty root
  ASSERT_EQ(listing.count(), 0);
  ListPaintView view = View(listing, ITEM_NAME);
  PaintListing(view, true);
  const Drawn* d = Find(sj(u8"ファイルがありません"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(drawn.size(), 1u);
  EXPECT_EQ(d->x, view.leftMargin);
  EXPECT_EQ(d->y, view.topMargin);
  EXPECT_TRUE(d->opaque);
  EXPECT_EQ(d->background, kMark);
  EXPECT_EQ(d->text, kBack);
  // Ten full-width characters on the mark colour, and the back colour around them.
  const int right = view.leftMargin + 20 * charWidth_, bottom = view.topMargin + lineHeight_;
  EXPECT_GT(Count(kMark, view.leftMargin, view.topMargin, right, bottom), 20 * charWidth_ * lineHeight_ / 3);
  EXPECT_EQ(Pixel(right + 2, view.topMargin + 1), kBack);
  EXPECT_EQ(Pixel(view.leftMargin - 1, view.topMargin + 1), kBack);

  // A folder holding nothing but its parent entry is not empty.
  drive.makeDir("EMPTY");
  ASSERT_TRUE(ReadListing(listing, drive.dos("EMPTY").c_str(), "*.*", false));
  ASSERT_EQ(listing.count(), 1);
  drawn.clear();
  view = View(listing, ITEM_NAME);
  PaintListing(view, true);
  EXPECT_EQ(Find(sj(u8"ファイルがありません")), nullptr);
  EXPECT_NE(Find(ItemText(listing, ITEM_NAME, settings_, listing.head()->entry)), nullptr);
}

TEST_F(ListPaintTest, ARepaintCoversTheVisibleItemsAndTheirNeighbours) {
  // Which items a repaint draws, by the first three digits of their names.
  auto painted = [&](ListPaintView view) {
    drawn.clear();
    PaintListing(view, false);
    std::vector<int> indices;
    for (const Drawn* d : Texts()) indices.push_back(std::stoi(d->bytes.substr(1, 2)));
    return indices;
  };
  auto span = [](int first, int last) {
    std::vector<int> out;
    for (int k = first; k <= last; ++k) out.push_back(k);
    return out;
  };
  const struct {
    int16_t items;
    int count, scroll;
    int first, last;  // what must be drawn
  } cases[] = {
      // Multi-column, 4 rows and 2 columns visible: one column more after the last.
      {ITEM_NAME, 40, 0, 1, 12},
      {ITEM_NAME, 40, 2, 9, 20},
      {ITEM_NAME, 18, 3, 13, 18},  // never past the count
      // Rows, 4 visible: one more before and after.
      {ITEM_ALL, 40, 0, 1, 5},  // never before the first
      {ITEM_ALL, 40, 5, 5, 10},
      {ITEM_ALL, 10, 7, 7, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " " << c.count << " " << c.scroll);
    Listing listing;
    FillListing(listing, Numbered(c.count));
    ListPaintView view = View(listing, c.items);
    view.rowsPerColumn = 4;
    const bool rows = c.items & ITEM_ONE_PER_LINE;
    view.hScroll = rows ? 0 : c.scroll;
    view.vScroll = rows ? c.scroll : 0;
    view.firstVisible = rows ? c.scroll + 1 : c.scroll * 4 + 1;
    view.lastVisible = std::min(rows ? c.scroll + 4 : (c.scroll + 2) * 4, c.count);
    EXPECT_EQ(painted(view), span(c.first, c.last));
    // The first visible item sits at the origin, the one before it a row above.
    const std::vector<const Drawn*> texts = Texts();
    ASSERT_FALSE(texts.empty());
    const int indent = (rows ? 3 : 2) * charWidth_;
    const Drawn* first = texts[static_cast<size_t>(view.firstVisible - c.first)];
    EXPECT_EQ(first->x, view.leftMargin + indent);
    EXPECT_EQ(first->y, view.topMargin);
    if (c.first < view.firstVisible) {
      EXPECT_EQ(texts[0]->y, view.topMargin - lineHeight_);
    }
  }
}

TEST_F(ListPaintTest, DrawingOneItemFillsItsCellOrItsWholeRow) {
  Listing listing;
  FillListing(listing, Numbered(20));
  for (int16_t items : {ITEM_NAME, ITEM_ALL}) {
    SCOPED_TRACE(items);
    ListPaintView view = View(listing, items);
    FillClient(kRed);
    DrawItem(view, 2, false);
    const int y = view.topMargin + lineHeight_ + lineHeight_ / 2;
    if (items == ITEM_ALL) {
      EXPECT_EQ(Pixel(0, y), kBack);
      EXPECT_EQ(Pixel(kClientWidth - 1, y), kBack);
    } else {
      const int cell = 15 * charWidth_;
      EXPECT_EQ(Pixel(view.leftMargin, y), kBack);
      EXPECT_EQ(Pixel(view.leftMargin + cell - 1, y), kBack);
      EXPECT_EQ(Pixel(view.leftMargin + cell, y), kRed);
      EXPECT_EQ(Pixel(view.leftMargin - 1, y), kRed);
    }
    // One line high: the rows above and below keep what was there.
    EXPECT_EQ(Pixel(view.leftMargin + 1, view.topMargin + lineHeight_ - 1), kRed);
    EXPECT_EQ(Pixel(view.leftMargin + 1, view.topMargin + 2 * lineHeight_), kRed);
    // An index outside the listing draws nothing.
    drawn.clear();
    DrawItem(view, 21, false);
    DrawItem(view, 0, false);
    EXPECT_TRUE(drawn.empty());
  }
}

TEST_F(ListPaintTest, APaintDrawsIntoTheGivenContextAndLeavesItAsItWas) {
  Listing listing;
  FillListing(listing, Numbered(3));
  HDC dc = GetDC(window_);
  HGDIOBJ font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SetTextColor(dc, kRed);
  SetBkColor(dc, kMark);
  SetBkMode(dc, OPAQUE);
  SetViewportOrg(dc, 5, 7);
  ListPaintView view = View(listing, ITEM_NAME);
  view.paintDC = dc;
  view.cursor = 2;
  PaintListing(view, true);
  DrawItem(view, 3, false);
  ASSERT_FALSE(drawn.empty());
  for (const Drawn& d : drawn) EXPECT_EQ(d.hdc, dc);
  // The caller's origin is where the margins start from.
  const Drawn* first = Find(ItemText(listing, ITEM_NAME, settings_, listing.head()->entry));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x, 5 + view.leftMargin + 2 * charWidth_);
  EXPECT_EQ(first->y, 7 + view.topMargin);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetTextColor(dc), kRed);
  EXPECT_EQ(GetBkColor(dc), kMark);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetViewportOrg(dc), MAKELONG(5, 7));
  SelectObject(dc, font);
  ReleaseDC(window_, dc);
}

TEST_F(ListPaintTest, WhileSearchingTheCursorIsUnderlinedAndTheTypedTextHighlighted) {
  Listing listing;
  FillListing(listing, {MakeEntry("README.TXT"), MakeEntry("RECIPE.TXT")});
  ListPaintView view = View(listing, ITEM_NAME);
  view.searchMode = 1;
  view.searchText = "re";
  view.cursor = 1;
  PaintListing(view, true);
  const std::string text = ItemText(listing, ITEM_NAME, settings_, listing.head()->entry);
  ASSERT_EQ(text.substr(0, 8), "README  ");
  const Drawn* item = Find(text);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->opaque);
  EXPECT_EQ(item->text, kNormal);
  EXPECT_NE(Find("@ "), nullptr);
  // The typed text, matched without case, drawn again inverse over the start.
  const Drawn* highlight = Find("RE");
  ASSERT_NE(highlight, nullptr);
  EXPECT_EQ(highlight->x, item->x);
  EXPECT_EQ(highlight->y, item->y);
  EXPECT_TRUE(highlight->opaque);
  EXPECT_EQ(highlight->background, kNormal);
  EXPECT_EQ(highlight->text, kBack);
  // The underline runs under the blanks after README; the other item has none.
  const int blanks = item->x + 6 * charWidth_, end = item->x + 8 * charWidth_;
  EXPECT_GT(Count(kNormal, blanks, item->y, end, item->y + lineHeight_), 0);
  EXPECT_EQ(Count(kNormal, blanks, item->y + lineHeight_, end, item->y + 2 * lineHeight_), 0);

  // With the start unmatched, "RE.T" highlights up to the typed "T" after the dot.
  view.searchText = "RX.T";
  drawn.clear();
  DrawItem(view, 1, true);
  EXPECT_NE(Find("README  .T"), nullptr);
}

}  // namespace
