// One row of a listing: a file, a directory, the parent entry ".." or a
// member of an archive.
#pragma once

#include "base/attributes.h"
#include "win16/types.h"

#include <cstdint>

// Classes of the attribute-and-class word, above the MS-DOS bits.
constexpr uint32_t CLASS_PARENT = 0x200;
constexpr uint32_t CLASS_PACKED = 0x400;
constexpr uint32_t CLASS_EXEC = 0x800;
constexpr uint32_t CLASS_USER1 = 0x08000000;
constexpr uint32_t CLASS_USER2 = 0x04000000;
constexpr uint32_t CLASS_USER3 = 0x02000000;
constexpr uint32_t CLASS_USER4 = 0x01000000;
constexpr uint32_t CLASS_USER5 = 0x00800000;
constexpr uint32_t CLASS_USER6 = 0x00400000;
constexpr uint32_t CLASS_USER7 = 0x00200000;
constexpr uint32_t CLASS_USER8 = 0x00100000;

// What a listing reads (system and hidden entries are taken out by settings).
constexpr uint32_t MASK_LIST = 0x00FF0F37;

// A fixed-size record, copied by value. The fields every pass over a whole
// listing reads (marking counts the sizes) come first, so that with the name's
// start they share the node's first cache line.
struct FileEntry {
  uint64_t size;             // bytes (unpacked size for a member); 64-bit so nothing wraps
  uint32_t attributes;       // attribute-and-class word
  int16_t marked;            // 1 marked, 0 not
  char name[DOS_NAME_SIZE];  // the full name (for a member, its path in the archive)
  int16_t extOffset;         // index into stem of the extension (its length when none)
  char stem[DOS_NAME_SIZE];  // the last path component with its last "." replaced by NUL
  uint16_t date;             // MS-DOS date
  uint16_t time;             // MS-DOS time
  uint64_t packedSize;       // members only: compressed size
  int16_t ratio;             // members only: per mille
  char attrText[9];          // members only: the archiver's attribute text
  char methodText[9];        // members only: the archiver's method text
  int32_t order;             // position in which it was read (0 first); 32-bit: folders pass 32767 entries

  // The extension (empty when there is none).
  const char* ext() const { return stem + extOffset; }
};
