/*
 * Builds the text of one list item from left to right in a fixed buffer. FormatItem first has
 * FormatName fill the 12-byte name field, then appends columns behind it, with a running length
 * that each helper advances through Append. An archive listing gets a fixed set of columns, while
 * a directory listing takes those chosen by its display items. Names are cut by bytes but never
 * inside a double-byte character, since the columns line up by byte count.
 */
#include "listing/format.h"

#include "win16/text.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Twelve bytes without the NUL: 8 for the stem, 1 for the dot and 3 for the extension.
constexpr size_t kNameField = NAME_FIELD_SIZE - 1;
constexpr size_t kSizeWidth = 10;

// Appends printf-formatted text to `out` at `*length`, never past
// FORMAT_ITEM_SIZE.
void Append(char* out, size_t* length, const char* format, ...) {
  // Only the NUL still fits, so later columns are dropped.
  if (*length + 1 >= FORMAT_ITEM_SIZE) return;
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(out + *length, FORMAT_ITEM_SIZE - *length, format, args);
  va_end(args);
  if (written < 0) return;
  *length += static_cast<size_t>(written);
  // vsnprintf returns the length the full text would have had. After a cut, the length is set back
  // to the position of the NUL, 511.
  if (*length >= FORMAT_ITEM_SIZE) *length = FORMAT_ITEM_SIZE - 1;
}

// Copies `text` cut to at most `width` bytes (never half a character) to `out`.
void PutCut(char* out, const char* text, size_t width) {
  // Writes no NUL and no padding; the rest of the field keeps the blanks that FormatName put
  // there.
  std::memcpy(out, text, Cp932CutLength(text, std::strlen(text), width));
}

bool SizeShown(const ItemFormat& format) {
  return format.mode == LISTING_ARCHIVE || (format.displayItems & ITEM_SIZE);
}

void FormatDirectoryName(const ItemFormat& format, const FileEntry& entry, char* out) {
  PutCut(out, entry.name, kNameField);
  // The mark is left out when a size column is shown.
  if (SizeShown(format) || !format.dirEndMark) return;
  // The mark takes byte 12; a character in bytes 11 and 12 would lose its
  // trail byte, so its lead byte becomes a blank.
  if (IsDBCSTrailByte(out, kNameField - 1)) out[kNameField - 2] = ' ';
  out[kNameField - 1] = format.dirEndMark;
}

void FormatJoinedName(const FileEntry& entry, char* out) {
  const char* stem = entry.stem;
  const char* ext = entry.ext();
  const size_t stemLength = std::strlen(stem);
  const size_t extLength = std::strlen(ext);
  char text[2 * DOS_NAME_SIZE];
  std::memcpy(text, stem, stemLength);
  text[stemLength] = '.';
  std::memcpy(text + stemLength + 1, ext, extLength + 1);
  // The dot takes one byte, so stem and extension may have 11 together. "README" and "TXT" give
  // "README.TXT" and two blanks; without an extension the dot still follows the stem.
  if (stemLength + extLength <= kNameField - 1) {
    std::memcpy(out, text, stemLength + 1 + extLength);
    return;
  }
  // Too long: keep whole characters up to byte 11 and end with ".".
  size_t pos = 0;
  while (pos < kNameField - 2) pos += IsDBCSLeadByte(static_cast<BYTE>(text[pos])) ? 2 : 1;
  // The loop stops at index 10 or 11. At 11 a whole character ends just before the final dot; at
  // 10 a lead byte would lose its second half, so it becomes a dot too. "LONGFILENAME.TXT" becomes
  // "LONGFILENAM.".
  if (pos == kNameField - 2 && IsDBCSLeadByte(static_cast<BYTE>(text[pos]))) text[pos] = '.';
  text[kNameField - 1] = '.';
  std::memcpy(out, text, kNameField);
}

// " YY-MM-DD" of an MS-DOS date: the four-digit year loses its first two digits.
void AppendDate(char* out, size_t* length, uint16_t date) {
  char full[16];
  // The year takes the top 7 bits, the month 4 and the day 5: 0x1F2F gives 1995-09-15, shown as "
  // 95-09-15". Years run from 1980 to 2107, so there are always four digits to shorten.
  std::snprintf(full, sizeof full, "%4d-%02d-%02d", 1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F);
  Append(out, length, " %s", full + 2);
}

void AppendTime(char* out, size_t* length, uint16_t time) {
  // Seconds are stored in steps of two: 0x6B25 gives " 13:25:10".
  Append(out, length, " %02d:%02d:%02d", time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2);
}

void AppendAttributes(char* out, size_t* length, uint32_t attributes) {
  // Each flag has its fixed place, so read-only plus archive gives " R--A- --"; the last two
  // dashes never change.
  char text[] = " ----- --";
  if (attributes & ATTR_READONLY) text[1] = 'R';
  if (attributes & ATTR_HIDDEN) text[2] = 'H';
  if (attributes & ATTR_SYSTEM) text[3] = 'S';
  if (attributes & ATTR_ARCHIVE) text[4] = 'A';
  if (attributes & ATTR_DIRECTORY) text[5] = 'D';
  Append(out, length, "%s", text);
}

// A size right-aligned in its 10 columns; one with more digits is printed
// whole after a blank, so that it never runs into the column before it.
void AppendSizeColumn(char* out, size_t* length, const char* digits) {
  if (std::strlen(digits) <= kSizeWidth)
    Append(out, length, "%10s", digits);
  else
    Append(out, length, " %s", digits);
}

void AppendNumber(char* out, size_t* length, uint64_t value) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%" PRIu64, value);
  AppendSizeColumn(out, length, digits);
}

void AppendSize(char* out, size_t* length, const ItemFormat& format, const FileEntry& entry) {
  // Tested before the directory bit, so that a parent entry shows the listing's total rather than
  // "<DIR>".
  if (entry.attributes & CLASS_PARENT) {
    // A double's integer part has at most 309 digits.
    char digits[320];
    std::snprintf(digits, sizeof digits, "%.0f", format.totalSize);
    AppendSizeColumn(out, length, digits);
  } else if (format.mode != LISTING_ARCHIVE && (entry.attributes & ATTR_DIRECTORY)) {
    Append(out, length, "%10s", "<DIR>");
  } else {
    AppendNumber(out, length, entry.size);
  }
}

void AppendArchiveColumns(char* out, size_t* length, const FileEntry& entry) {
  if (entry.packedSize == 0)
    Append(out, length, "%10s", "???");
  else
    AppendNumber(out, length, entry.packedSize);
  if (entry.ratio <= 0 || entry.ratio > 9998)
    Append(out, length, "%4.4s%%", "??");
  else
    Append(out, length, "%4d%%", entry.ratio / 10);
  AppendDate(out, length, entry.date);
  AppendTime(out, length, entry.time);
  if (entry.attributes & CLASS_PARENT) {
    // Blanks of the same width as the two text columns keep the parent row aligned; it has no
    // member folder to add.
    Append(out, length, " %5s %8s", "", "");
    return;
  }
  char attrText[sizeof entry.attrText];
  char methodText[sizeof entry.methodText];
  Cp932CopyCut(attrText, entry.attrText, sizeof attrText);
  Cp932CopyCut(methodText, entry.methodText, sizeof methodText);
  Append(out, length, " %5s %8s", attrText, methodText);
  // A slash takes precedence over a backslash. The separator is kept, so "a/b/c.txt" adds "
  // a/b/", and a member without a folder adds nothing.
  const char* split = Cp932FindLastByte(entry.name, '/');
  if (!split) split = Cp932FindLastByte(entry.name, '\\');
  if (split) Append(out, length, "  %.*s", static_cast<int>(split + 1 - entry.name), entry.name);
}

}  // namespace

int16_t DisplayItemsFromSettings(const SettingsRecord& s) {
  // Includes the one-per-line bit, which no other setting here turns on.
  if (s.FilePrec) return ITEM_ALL;
  int16_t items = ITEM_NAME;
  if (s.FileSize) items |= ITEM_SIZE;
  if (s.FileDate) items |= ITEM_DATE;
  if (s.FileTime) items |= ITEM_TIME;
  if (s.FileAttr) items |= ITEM_ATTRIBUTES;
  return items;
}

int ItemWidthCells(int16_t displayItems) {
  // The size adds its 10 columns; date, time and attributes are each a blank and 8 characters.
  // With all of them the width is 25 + 27 = 52.
  int width = (displayItems & ITEM_SIZE) ? 25 : 15;
  if (displayItems & ITEM_DATE) width += 9;
  if (displayItems & ITEM_TIME) width += 9;
  if (displayItems & ITEM_ATTRIBUTES) width += 9;
  return width;
}

bool IsRowLayout(int16_t mode, int16_t displayItems) {
  return mode == LISTING_ARCHIVE || (displayItems & ITEM_ONE_PER_LINE);
}

ItemFormat MakeItemFormat(const Listing& listing, int16_t displayItems, const SettingsRecord& settings) {
  // The values follow the field order of ItemFormat. The mode and the display items share a type,
  // so swapping them would still compile.
  return ItemFormat{listing.mode, displayItems, listing.totalSize, settings.ExtSeparate != 0, settings.DirEndMark};
}

void FormatName(const ItemFormat& format, const FileEntry& entry, char* out) {
  // Must come first: the branches below write only the bytes they need and rely on the blanks and
  // the NUL.
  std::memset(out, ' ', kNameField);
  out[kNameField] = '\0';
  if (entry.attributes & CLASS_PARENT) {
    std::memcpy(out, " <..>", 5);
  } else if (entry.attributes & ATTR_DIRECTORY) {
    FormatDirectoryName(format, entry, out);
  } else if (format.extSeparate) {
    PutCut(out, entry.stem, 8);
    // The dot stays at index 8 whatever the stem's length: "README" and "TXT" give "README  .TXT".
    out[8] = '.';
    PutCut(out + 9, entry.ext(), 3);
  } else {
    FormatJoinedName(entry, out);
  }
}

size_t FormatItem(const ItemFormat& format, const FileEntry& entry, char* out) {
  FormatName(format, entry, out);
  // The columns start right after the name field and overwrite its NUL.
  size_t length = kNameField;
  // The display items are not consulted here, so an archive row has all its columns whatever the
  // window has chosen.
  if (format.mode == LISTING_ARCHIVE) {
    AppendSize(out, &length, format, entry);
    AppendArchiveColumns(out, &length, entry);
    return length;
  }
  if (format.displayItems & ITEM_SIZE) AppendSize(out, &length, format, entry);
  if (format.displayItems & ITEM_DATE) AppendDate(out, &length, entry.date);
  if (format.displayItems & ITEM_TIME) AppendTime(out, &length, entry.time);
  if (format.displayItems & ITEM_ATTRIBUTES) AppendAttributes(out, &length, entry.attributes);
  return length;
}
