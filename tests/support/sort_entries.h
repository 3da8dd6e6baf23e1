// Test support: file entries built in code, as the readers would make them.
#pragma once

#include "listing/file_entry.h"
#include "listing/listing.h"
#include "win16/text.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// An entry named `name` (cp932) with `attributes`; the stem is the last
// component after "/" or "\" and the extension what follows its last ".".
inline FileEntry MakeEntry(const std::string& name, uint32_t attributes = CLASS_NORMAL) {
  FileEntry e;
  std::memset(&e, 0, sizeof e);
  Cp932CopyCut(e.name, name.c_str(), sizeof e.name);
  const char* start = e.name;
  if (std::strcmp(e.name, "..") != 0) {
    if (const char* slash = Cp932FindLastByte(e.name, '/'))
      start = slash + 1;
    else if (const char* backslash = Cp932FindLastByte(e.name, '\\'))
      start = backslash + 1;
    std::strcpy(e.stem, start);
    char* dot = Cp932FindLastByte(e.stem, '.');
    if (dot) *dot = '\0';
    e.extOffset = static_cast<int16_t>(dot ? dot + 1 - e.stem : std::strlen(e.stem));
  }
  e.attributes = attributes;
  return e;
}

// A listing of `entries` in this order, in `mode`.
inline void FillListing(Listing& listing, const std::vector<FileEntry>& entries,
                        int16_t mode = LISTING_DIRECTORY) {
  listing.Clear();
  listing.mode = mode;
  for (const FileEntry& e : entries) listing.Append(e);
}

// The names of `list` from head to tail.
inline std::vector<std::string> NamesOf(const EntryList& list) {
  std::vector<std::string> names;
  for (const EntryNode* node = list.head(); node; node = node->next) names.push_back(node->entry.name);
  return names;
}
