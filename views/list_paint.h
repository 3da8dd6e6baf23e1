// Drawing a file list window's items: the colours of one item, the two
// indicator cells, one item in its cell, and the whole visible listing or the
// empty-list text. The window fills a ListPaintView with its state and calls
// these from its paint handler and wherever one item changes.
#pragma once

#include "config/settings_record.h"
#include "listing/listing.h"
#include "win16/types.h"

#include <cstdint>

// The state of a file list window that drawing reads.
struct ListPaintView {
  HWND window = nullptr;                     // the file list window; a full repaint fills its client area
  HDC paintDC = nullptr;                     // the context of the paint in progress, or null to draw through GetDC
  Listing* listing = nullptr;                // the entries shown (drawing moves its built-in cursor)
  const SettingsRecord* settings = nullptr;  // the colours and the name-field settings
  HFONT font = nullptr;                      // the list font, created and owned by the window
  int16_t displayItems = 0;                  // the window's display items (ITEM_* bits)
  int16_t lineHeight = 1;                    // height of one line: the list font's text height
  int16_t charWidth = 1;                     // the list font's average character width
  int16_t itemWidth = 15;                    // width of one multi-column item, in characters
  int16_t leftMargin = 0;                    // where the items start from the left edge (charWidth)
  int16_t topMargin = 0;                     // where the items start from the top edge (lineHeight / 3)
  int16_t rowsPerColumn = 1;                 // lines that fit in the client area
  int32_t hScroll = 0;                       // first visible column of the multi-column layout
  int32_t vScroll = 0;                       // first visible row (0-based) of the row layouts
  int32_t firstVisible = 0;                  // index of the first visible item
  int32_t lastVisible = 0;                   // index of the last visible item
  int32_t cursor = 0;                        // 1-based index of the cursor item
  int16_t searchMode = 0;                    // non-zero while incremental search is on
  const char* searchText = "";               // what was typed in incremental search (cp932)
};

// Sets the text colour, background colour and background mode of `dc` for an
// item with `attributes`: transparently in its category colour, or with
// `inverse` opaquely in the listing background (ColorPkBack for an archive,
// ColorBack otherwise) on the category colour.
void ApplyItemColours(HDC dc, uint32_t attributes, bool inverse, bool archiveMode, const SettingsRecord& settings);

// Draws the two indicator cells at (x, y) transparently in ColorMark: "@>" or
// "@ " for the cursor item while incremental search is on (marked or not),
// the full-width "＞" for another marked item, two blanks otherwise.
void DrawIndicators(HDC dc, int x, int y, bool isCursor, bool isMarked, bool searchMode,
                    const SettingsRecord& settings);

// The top-left of item `index`'s cell relative to the items' origin (the
// margins): by column and row in the multi-column layout, by row in the row
// layouts. The cell may lie outside the client area.
POINT ItemCellOrigin(const ListPaintView& view, int32_t index);

// Draws item `index` in its cell: fills the cell (the whole row in the row
// layouts) with the listing background, draws the indicators, the item text
// (inverse for the cursor item, underlined instead while searching) and the
// incremental-search highlight. Does nothing when there is no such item.
void DrawItem(const ListPaintView& view, int32_t index, bool isCursor);

// Draws every visible item, or "ファイルがありません" when the listing holds
// no entry; with `erase` the client area is first filled with the listing
// background.
void PaintListing(const ListPaintView& view, bool erase);
