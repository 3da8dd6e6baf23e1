// What drawing an item needs besides its text: the category colour, the text
// and background colours, the indicators, the incremental-search highlight
// and the range of items a repaint covers. The drawing itself is a thin layer
// over these in the file list window.
#pragma once

#include "config/settings_record.h"

#include <cstddef>
#include <cstdint>

// The colour (0x00BBGGRR) of an entry's kind: ColorNormal for an attribute
// word of exactly CLASS_NORMAL, else the first of system, hidden, read-only,
// directory, packed, executable and the user classes that it has, else
// ColorNormal.
uint32_t CategoryColour(uint32_t attributes, const SettingsRecord& settings);

// The background of a listing: ColorPkBack for an archive, ColorBack otherwise.
uint32_t ListingBackground(bool archiveMode, const SettingsRecord& settings);

// How one item's text is drawn.
struct ItemColours {
  uint32_t text;        // text colour
  uint32_t background;  // background colour, painted only when opaque
  bool opaque;          // true: the text cell is filled with `background`
};

// The colours of an item: transparently in its category colour, or with
// `inverse` opaquely in the listing background on the category colour.
ItemColours ItemColoursFor(uint32_t attributes, bool inverse, bool archiveMode, const SettingsRecord& settings);

// The two cells in front of an item, drawn transparently in ColorMark: "@>"
// for a marked cursor item while incremental search is on, the full-width
// "＞" for another marked item, "@ " for an unmarked cursor item while
// searching, two blanks otherwise. Returns a cp932 string of 2 bytes.
const char* IndicatorText(bool isMarked, bool isSearchCursor);

// How many character cells the item text starts after the cell's origin: 2
// in the multi-column layout, 3 in the row layouts.
int TextIndentCells(bool rowLayout);

// The text shown for an empty listing, "ファイルがありません" (cp932), drawn
// in the listing background colour on ColorMark.
const char* EmptyListingText();

// The incremental-search highlight of the cursor item.
struct SearchHighlight {
  size_t textLength;  // bytes of the item text to draw
  size_t length;      // bytes from its start to draw in inverse colours
};

// The highlight of `typed` over `itemText` (the text FormatItem made): the
// typed length when the text starts with `typed` (ASCII and full-width
// letters folded); otherwise the text is cut after its name field and, when
// both hold a ".", the highlight reaches from the start to the name field's
// last "." plus what was typed from its own last ".", else the typed length.
// Never longer than the text, never half a character; 0 when nothing is typed.
SearchHighlight SearchHighlightFor(const char* itemText, const char* typed);

// The items a repaint draws, 1-based and inclusive.
struct PaintRange {
  int32_t first;
  int32_t last;  // below `first` when there is nothing to draw
};

// The range for the window's visible items `firstVisible` ... `lastVisible`
// of `count`: in the multi-column layout one more column (`rowsPerColumn`
// items) after the last visible one, in the row layouts one row more on
// either side; never outside 1 ... count.
PaintRange PaintRangeFor(bool rowLayout, int32_t firstVisible, int32_t lastVisible, int32_t rowsPerColumn,
                         int32_t count);
