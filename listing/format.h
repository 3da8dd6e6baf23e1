// The text of one item of a file list window: the 12-byte name field and the
// chosen columns of a directory listing, or the full row of an archive member.
#pragma once

#include "config/settings_record.h"
#include "listing/file_entry.h"
#include "listing/listing.h"

#include <cstddef>
#include <cstdint>

// Display items, a bit set per window.
constexpr int16_t ITEM_NAME = 0x01;  // always set
constexpr int16_t ITEM_SIZE = 0x02;
constexpr int16_t ITEM_DATE = 0x04;
constexpr int16_t ITEM_TIME = 0x08;
constexpr int16_t ITEM_ATTRIBUTES = 0x10;
constexpr int16_t ITEM_ONE_PER_LINE = 0x20;  // one full row per entry
constexpr int16_t ITEM_ALL = 0x3F;

// The name field: 12 bytes and the NUL.
constexpr size_t NAME_FIELD_SIZE = 13;
// Room for any item: the widest archive row with 20-digit sizes and a member
// folder of 261 bytes, or a parent row with the largest total a double holds.
constexpr size_t FORMAT_ITEM_SIZE = 512;

// The display items the settings ask for: the name, plus size, date, time and
// attributes by FileSize, FileDate, FileTime and FileAttr; all of them with
// one entry per line when FilePrec is set.
int16_t DisplayItemsFromSettings(const SettingsRecord& settings);

// The width in character cells of one item of the multi-column layout: 15
// (two indicator cells, the name field, a gap), 25 with the size, and 9 more
// for each of date, time and attributes.
int ItemWidthCells(int16_t displayItems);

// True when `displayItems` in listing `mode` shows one full row per entry
// (an archive listing always does).
bool IsRowLayout(int16_t mode, int16_t displayItems);

// What formatting needs of the window and the settings.
struct ItemFormat {
  int16_t mode;          // LISTING_DIRECTORY or LISTING_ARCHIVE
  int16_t displayItems;  // the window's display items
  double totalSize;      // the listing's total, shown in the parent's size column
  bool extSeparate;      // ExtSeparate: stem and extension in fixed places
  char dirEndMark;       // DirEndMark: 0 for none
};

// The format of the items of `listing` shown with `displayItems`.
ItemFormat MakeItemFormat(const Listing& listing, int16_t displayItems, const SettingsRecord& settings);

// Writes the name field of `entry` into `out` (NAME_FIELD_SIZE bytes): always
// exactly 12 bytes and the NUL, never ending in half a double-byte character.
void FormatName(const ItemFormat& format, const FileEntry& entry, char* out);

// Writes the text of one item (after the indicators) into `out`
// (FORMAT_ITEM_SIZE bytes) and returns its length. Each column keeps its
// width; a size with more digits than its 10 columns is printed whole after a
// blank and pushes the columns after it to the right.
size_t FormatItem(const ItemFormat& format, const FileEntry& entry, char* out);
