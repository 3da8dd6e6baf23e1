// Making file entries: classification of an entry into its colour and sort
// group, entries from find results and from archive member records, and
// single-path lookups.
#pragma once

#include "archiver/archiver_api.h"
#include "config/settings_record.h"
#include "listing/file_entry.h"
#include "win16/dos.h"

#include <cstddef>
#include <cstdint>

// Tells classification which archive formats the program can open now (their
// archiver library is loaded and available); initially none. Entries already
// made keep their class.
void SetOpenableArchiveFormats(bool lzh, bool zip, bool arj);

// Binds the settings that listings follow: the user extensions SortUserS1-8
// for classification and FileSystem / FileHidden for what ReadListing reads.
// The record must outlive the binding; null unbinds (then no user classes, and
// system and hidden entries are read).
void BindListingSettings(const SettingsRecord* settings);

// The bound settings, or null.
const SettingsRecord* ListingSettings();

// Stores the classification of `entry` (stem and extOffset already set) into
// entry.attributes: `attributeWord` (CLASS_NORMAL when 0) plus at most one of
// CLASS_PACKED, CLASS_EXEC and CLASS_USER1-8, the first rule that applies.
// Always returns true.
bool ClassifyEntry(FileEntry& entry, uint32_t attributeWord);

// Zeroes `entry` and fills it from one find result: order, name, stem,
// extension, classification, date, time and size. Returns true.
bool EntryFromFind(FileEntry& entry, const find_t& found, int32_t order);

// One archive member as the archive view reads it, from a library's member
// record or from a listing text. Sizes are 64-bit (a ZIP member may pass
// 4 GiB) and the path may be as long as a name.
struct ArchiveMember {
  char path[DOS_NAME_SIZE];  // the stored path ("/" or "\" separators), at most 261 bytes
  uint64_t unpackedSize;
  uint64_t packedSize;
  uint16_t ratio;            // per mille, packed / unpacked * 1000
  uint16_t dosDate;
  uint16_t dosTime;
  char attributes[9];        // the archiver's attribute text, at most 8 bytes
  char method[9];            // the archiver's method text, at most 8 bytes
};

// Zeroes `member` and fills it from a library's member record, each text
// read to its NUL or the end of its own field (the path at most 130 bytes,
// the attributes 4, the method 8), never into the next one.
void MemberFromRecord(ArchiveMember& member, const ArchiverMember& record);

// Zeroes `entry` and fills it from `member`: the whole member path as name
// (cut between characters), its last component as stem, a directory for a
// path ending in "/" or "\", attribute bits from the attribute text, sizes,
// ratio, date, time and both texts. Returns true.
bool EntryFromMember(FileEntry& entry, const ArchiveMember& member, int32_t order);

// EntryFromMember of the record `member`.
bool EntryFromArchiveMember(FileEntry& entry, const ArchiverMember& member, int32_t order);

// Looks up one path that is not a drive root: true when find-first with the
// low word of `mask` finds it and its classified attribute word shares a bit
// with `mask`; then fills `entry` (when not null) with order 0.
bool FindEntry(FileEntry* entry, const char* path, uint32_t mask);

// The same test as FindEntry, roots allowed; on success copies the found name
// (without directory) to the 262-byte `nameOut` when not null. With mask
// ATTR_VOLUME and "*.*" it yields the volume label of the current drive.
bool PathExists(char* nameOut, const char* path, uint32_t mask);
