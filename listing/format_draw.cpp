/*
 * Decides, without drawing, how a listing item looks and which items a repaint covers.
 * ItemColoursFor builds on CategoryColour and ListingBackground, while SearchHighlightFor measures
 * the typed text against the finished item text in cp932 bytes. The functions keep no state:
 * results depend on the arguments and the settings record alone.
 */
#include "listing/format_draw.h"

#include "listing/file_entry.h"
#include "listing/format.h"
#include "win16/text.h"

#include <algorithm>
#include <cstring>

namespace {

// The character at `text + *pos` as a single byte or lead << 8 | trail,
// folded; moves `*pos` past it.
unsigned NextFolded(const char* text, size_t* pos) {
  const unsigned char c = static_cast<unsigned char>(text[*pos]);
  unsigned code = c;
  // A lead byte right before the terminator is taken as a single byte, so the position stops on
  // the NUL and does not skip past it.
  if (IsDBCSLeadByte(c) && text[*pos + 1]) {
    code = (c << 8) | static_cast<unsigned char>(text[*pos + 1]);
    *pos += 2;
  } else {
    *pos += 1;
  }
  return Cp932FoldChar(code, TRUE);
}

// True when `text` starts with `prefix`, character by character, letters folded.
bool StartsWithFolded(const char* text, const char* prefix) {
  size_t t = 0, p = 0;
  while (prefix[p]) {
    // Text that ends before the prefix does is no match; this also keeps NextFolded from stepping
    // over the terminator.
    if (!text[t]) return false;
    if (NextFolded(text, &t) != NextFolded(prefix, &p)) return false;
  }
  return true;
}

}  // namespace

uint32_t CategoryColour(uint32_t attributes, const SettingsRecord& s) {
  if (attributes == CLASS_NORMAL) return s.ColorNormal;
  // The order of these tests is the priority: a hidden system directory gets ColorSystem, not
  // ColorHidden or ColorDirec.
  if (attributes & ATTR_SYSTEM) return s.ColorSystem;
  if (attributes & ATTR_HIDDEN) return s.ColorHidden;
  if (attributes & ATTR_READONLY) return s.ColorRDOnly;
  if (attributes & ATTR_DIRECTORY) return s.ColorDirec;
  if (attributes & CLASS_PACKED) return s.ColorPack;
  if (attributes & CLASS_EXEC) return s.ColorExec;
  const uint32_t user[8] = {s.ColorUser1, s.ColorUser2, s.ColorUser3, s.ColorUser4,
                            s.ColorUser5, s.ColorUser6, s.ColorUser7, s.ColorUser8};
  // The user class bits run downwards from CLASS_USER1, so k = 2 tests CLASS_USER1 >> 2 and picks
  // ColorUser3; the lowest number wins.
  for (int k = 0; k < 8; ++k)
    if (attributes & (CLASS_USER1 >> k)) return user[k];
  return s.ColorNormal;
}

uint32_t ListingBackground(bool archiveMode, const SettingsRecord& s) {
  return archiveMode ? s.ColorPkBack : s.ColorBack;
}

ItemColours ItemColoursFor(uint32_t attributes, bool inverse, bool archiveMode, const SettingsRecord& s) {
  const uint32_t category = CategoryColour(attributes, s);
  const uint32_t background = ListingBackground(archiveMode, s);
  if (inverse) return ItemColours{background, category, true};
  return ItemColours{category, background, false};
}

const char* IndicatorText(bool isMarked, bool isSearchCursor) {
  // Each result must stay exactly two bytes, because DrawIndicators passes a fixed length of 2.
  if (isMarked) return isSearchCursor ? "@>" : "\x81\x84";  // ＞
  return isSearchCursor ? "@ " : "  ";
}

int TextIndentCells(bool rowLayout) { return rowLayout ? 3 : 2; }

const char* EmptyListingText() {
  return "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";  // ファイルがありません
}

SearchHighlight SearchHighlightFor(const char* itemText, const char* typed) {
  size_t textLength = std::strlen(itemText);
  const size_t typedLength = std::strlen(typed);
  if (typedLength == 0) return SearchHighlight{textLength, 0};
  size_t length = typedLength;
  if (!StartsWithFolded(itemText, typed)) {
    // Working on a copy of the name field alone keeps a dot in the later columns from being taken
    // for the extension's dot.
    textLength = std::min(textLength, NAME_FIELD_SIZE - 1);
    char field[NAME_FIELD_SIZE];
    std::memcpy(field, itemText, textLength);
    field[textLength] = '\0';
    const char* fieldDot = Cp932FindLastByte(field, '.');
    // With the field's last dot at byte 8 and "re.t" typed, the length becomes 8 + 2 = 10,
    // covering the padded stem and ".t".
    const char* typedDot = Cp932FindLastByte(typed, '.');
    if (fieldDot && typedDot)
      length = static_cast<size_t>(fieldDot - field) + std::strlen(typedDot);
  }
  length = std::min(length, textLength);
  return SearchHighlight{textLength, Cp932CutLength(itemText, textLength, length)};
}

PaintRange PaintRangeFor(bool rowLayout, int32_t firstVisible, int32_t lastVisible, int32_t rowsPerColumn,
                         int32_t count) {
  PaintRange range;
  if (rowLayout) {
    // With firstVisible 1 the extra row above would be item 0, so the range starts at 1.
    range.first = std::max(firstVisible - 1, 1);
    range.last = lastVisible + 1;
  } else {
    range.first = std::max(firstVisible, 1);
    range.last = lastVisible + std::max(rowsPerColumn, 0);
  }
  // With lastVisible 40, 20 rows and 45 items, 60 is cut to 45. A count of 0 leaves last below
  // first, so a loop over the range does nothing.
  range.last = std::min(range.last, count);
  return range;
}
