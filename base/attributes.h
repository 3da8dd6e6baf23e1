// The attribute-and-class word of a file entry: the MS-DOS attribute bits in
// the low byte, the program's own classes above them. The same bits serve as
// search masks; the low byte of a mask is what the find-first call receives.
#pragma once

#include <cstdint>

constexpr uint32_t ATTR_READONLY = 0x01;
constexpr uint32_t ATTR_HIDDEN = 0x02;
constexpr uint32_t ATTR_SYSTEM = 0x04;
constexpr uint32_t ATTR_VOLUME = 0x08;
constexpr uint32_t ATTR_DIRECTORY = 0x10;
constexpr uint32_t ATTR_ARCHIVE = 0x20;
// The layer's _A_LINK: a symbolic link that is not its target's file (a link
// to a folder, with ATTR_DIRECTORY, or a dangling link). Walks never descend
// it; deleting or copying acts on the link.
constexpr uint32_t ATTR_LINK = 0x40;

// Set instead of the MS-DOS bits when an entry has none of them (ATTR_LINK is
// not one of them).
constexpr uint32_t CLASS_NORMAL = 0x100;

// Every kind of entry.
constexpr uint32_t MASK_ALL = 0x00FF0F3F;
