/*
 * Paints list items from a ListPaintView snapshot. The two entry points, for one item and for the
 * whole listing, set up a ListDC that shifts the origin to the margins, then hand each item to
 * DrawItemOn. That fills the cell, draws the indicators, then the text and any search highlight,
 * in that order because each layer lies over the one before. Drawing moves the listing's current
 * entry, so the cursor item is told apart by the index in the view and not by the listing.
 */
#include "views/list_paint.h"

#include "listing/format.h"
#include "listing/format_draw.h"
#include "win16/gdi.h"
#include "win16/window.h"

#include <cstring>

namespace {

// The context drawing goes to, with the list font selected and the origin
// moved to the margins; everything it changed is put back at the end.
class ListDC {
 public:
  explicit ListDC(const ListPaintView& view) : view_(view) {
    // A context from GetDC belongs to this object and is released in the destructor; a paintDC
    // stays the caller's.
    dc_ = view.paintDC ? view.paintDC : GetDC(view.window);
    if (!dc_) return;
    saved_ = SaveDC(dc_);
    if (view.font) SelectObject(dc_, view.font);
    // The margins are added to the origin already set. The short casts keep a negative origin
    // negative, since it comes packed as two 16-bit halves.
    const DWORD origin = GetViewportOrg(dc_);
    SetViewportOrg(dc_, static_cast<short>(LOWORD(origin)) + view.leftMargin,
                   static_cast<short>(HIWORD(origin)) + view.topMargin);
  }
  ~ListDC() {
    if (!dc_) return;
    // Restoring also deselects the list font and resets origin and colours; it must come before
    // the context is released.
    if (saved_) RestoreDC(dc_, saved_);
    if (!view_.paintDC) ReleaseDC(view_.window, dc_);
  }
  ListDC(const ListDC&) = delete;
  ListDC& operator=(const ListDC&) = delete;

  HDC get() const { return dc_; }

 private:
  // Held by reference, so the view must live as long as this object.
  const ListPaintView& view_;
  HDC dc_ = nullptr;
  int saved_ = 0;
};

bool IsArchive(const ListPaintView& view) { return view.listing->mode == LISTING_ARCHIVE; }

bool RowLayout(const ListPaintView& view) { return IsRowLayout(view.listing->mode, view.displayItems); }

// Fills `rect` with a solid colour.
void Fill(HDC dc, const RECT& rect, uint32_t colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  if (!brush) return;
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// The list font with underline, for the cursor item while searching; null
// when it cannot be made (the item is then drawn in the plain font).
HFONT UnderlinedFont(HFONT font) {
  LOGFONT lf;
  // GetObject returns the number of bytes it stored; anything but a full LOGFONT means the handle
  // was no usable font.
  if (!font || GetObject(font, sizeof lf, &lf) != static_cast<int>(sizeof lf)) return nullptr;
  lf.lfUnderline = 1;
  // The caller owns the new font and must delete it.
  return CreateFontIndirect(&lf);
}

// Draws item `index` on `dc`, which already has the list font and the
// margins as its origin.
void DrawItemOn(HDC dc, const ListPaintView& view, int32_t index, bool isCursor) {
  Listing& listing = *view.listing;
  if (!listing.GoTo(index)) return;
  const FileEntry& entry = *listing.current();
  const SettingsRecord& settings = *view.settings;
  const bool archive = IsArchive(view);
  const bool rows = RowLayout(view);
  const bool searching = view.searchMode != 0;
  const POINT cell = ItemCellOrigin(view, index);

  RECT fill{cell.x, cell.y, cell.x + view.itemWidth * view.charWidth, cell.y + view.lineHeight};
  if (rows) {
    RECT client{0, 0, 0, 0};
    GetClientRect(view.window, &client);
    // The origin sits at the margins, so the window's left edge is at -leftMargin. With a margin
    // of 8 and a client width of 640 the row fills from -8 to 632.
    fill.left = -view.leftMargin;
    fill.right = client.right - view.leftMargin;
  }
  Fill(dc, fill, ListingBackground(archive, settings));

  DrawIndicators(dc, cell.x, cell.y, isCursor, entry.marked != 0, searching, settings);

  char text[FORMAT_ITEM_SIZE];
  const ItemFormat format = MakeItemFormat(listing, view.displayItems, settings);
  const size_t length = FormatItem(format, entry, text);

  // The cursor stands out inverse, except while searching, where the
  // highlight of the typed text does that and the item is underlined.
  ApplyItemColours(dc, entry.attributes, isCursor && !searching, archive, settings);
  HFONT underlined = isCursor && searching ? UnderlinedFont(view.font) : nullptr;
  // If the font could not be made, the list font chosen by ListDC stays selected.
  if (underlined) SelectObject(dc, underlined);
  const int textX = cell.x + TextIndentCells(rows) * view.charWidth;
  // The last argument makes tab stops count from the start of the text, so columns line up
  // whatever the cell's position.
  TabbedTextOut(dc, textX, cell.y, text, static_cast<int>(length), 0, nullptr, textX);
  if (underlined) {
    // The list font goes back in first, because a font must not be deleted while it is selected in
    // a context.
    SelectObject(dc, view.font);
    DeleteObject(underlined);
  }

  if (isCursor && searching && view.searchText && view.searchText[0]) {
    const SearchHighlight highlight = SearchHighlightFor(text, view.searchText);
    if (highlight.length > 0) {
      ApplyItemColours(dc, entry.attributes, true, archive, settings);
      // Draws the matched beginning again from the same point, now inverse and opaque in the plain
      // font, so it covers the first drawing.
      TabbedTextOut(dc, textX, cell.y, text, static_cast<int>(highlight.length), 0, nullptr, textX);
    }
  }
}

}  // namespace

void ApplyItemColours(HDC dc, uint32_t attributes, bool inverse, bool archiveMode, const SettingsRecord& settings) {
  const ItemColours colours = ItemColoursFor(attributes, inverse, archiveMode, settings);
  SetTextColor(dc, colours.text);
  SetBkColor(dc, colours.background);
  SetBkMode(dc, colours.opaque ? OPAQUE : TRANSPARENT);
}

void DrawIndicators(HDC dc, int x, int y, bool isCursor, bool isMarked, bool searchMode,
                    const SettingsRecord& settings) {
  SetTextColor(dc, settings.ColorMark);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, x, y, IndicatorText(isMarked, isCursor && searchMode), 2);
}

POINT ItemCellOrigin(const ListPaintView& view, int32_t index) {
  const int32_t n = index - 1;
  // Items above the scroll position get a negative y.
  if (RowLayout(view)) return POINT{0, static_cast<int>((n - view.vScroll) * view.lineHeight)};
  const int32_t rows = view.rowsPerColumn > 0 ? view.rowsPerColumn : 1;
  // Index 45 with 20 rows and hScroll 1 has n = 44, which gives column 2 - 1 = 1 and row 4.
  const int32_t column = n / rows - view.hScroll;
  const int32_t row = n % rows;
  return POINT{static_cast<int>(column * view.itemWidth * view.charWidth), static_cast<int>(row * view.lineHeight)};
}

void DrawItem(const ListPaintView& view, int32_t index, bool isCursor) {
  if (!view.listing || !view.settings) return;
  // With no paintDC in the view this draws at once through GetDC, so one item can be updated
  // outside a paint.
  ListDC dc(view);
  if (dc.get()) DrawItemOn(dc.get(), view, index, isCursor);
}

void PaintListing(const ListPaintView& view, bool erase) {
  if (!view.listing || !view.settings) return;
  ListDC dc(view);
  if (!dc.get()) return;
  const SettingsRecord& settings = *view.settings;
  const uint32_t background = ListingBackground(IsArchive(view), settings);
  if (erase) {
    RECT client{0, 0, 0, 0};
    GetClientRect(view.window, &client);
    // Client coordinates moved back by the margins, so that the fill also covers the margin
    // strips.
    RECT all{client.left - view.leftMargin, client.top - view.topMargin, client.right - view.leftMargin,
             client.bottom - view.topMargin};
    client = all;
    Fill(dc.get(), client, background);
  }
  const int32_t count = view.listing->count();
  if (count == 0) {
    const char* text = EmptyListingText();
    SetBkMode(dc.get(), OPAQUE);
    // The colours are swapped here: the text takes the listing background and stands on a
    // ColorMark bar.
    SetBkColor(dc.get(), settings.ColorMark);
    SetTextColor(dc.get(), background);
    TextOut(dc.get(), 0, 0, text, static_cast<int>(std::strlen(text)));
    return;
  }
  const PaintRange range =
      PaintRangeFor(RowLayout(view), view.firstVisible, view.lastVisible, view.rowsPerColumn, count);
  // Each pass looks the item up again by its index.
  for (int32_t index = range.first; index <= range.last; ++index)
    DrawItemOn(dc.get(), view, index, index == view.cursor);
}
