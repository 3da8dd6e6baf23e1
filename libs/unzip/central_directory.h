// The members of a ZIP read straight from its central directory, for the
// listing: one read of the directory, DOS times as stored, no library
// handle. Only a plain single-disk archive whose directory is whole and
// consistent is read this way; anything else (several disks, a directory
// that does not add up, strong or AES encryption) is left to the full
// reader, which also gives the precise error.
#pragma once

#include "unzip/zip_archive.h"

#include <string>
#include <vector>

// Reads the members of the ZIP at `hostPath` into `members` in directory
// order. The directory must account for every byte between its start and
// the end record, each member's local header must lie before it, and the
// first member's local header must be where the directory says. False, with
// `members` empty, when the archive is not of the plain kind above.
bool ReadCentralDirectory(const std::string& hostPath, std::vector<ZipMember>& members);
