// Filling a listing from a directory on disk or from the inside of an archive.
#pragma once

#include "listing/listing.h"

// Replaces the content of `listing` with the entries of the absolute
// directory `path` ("C:\WORK", "C:\"), files filtered by the wildcard list
// `filter` ("*.*" or null: no filtering), hidden and system entries as the
// bound settings say (BindListingSettings). Every directory but a root starts
// with exactly one ".." entry. The directory becomes the current one.
// A `path` that is not a directory is read as an archive by the archive
// reader (SetArchiveListingReader). Returns false, with the listing
// unchanged, when a read is already running, the drive is not ready (after a
// message box), the directory cannot be read (after a message box), or the
// archive cannot be read (no reader, no archiver for it, or it fails).
// `showProgress` allows a progress dialog for archives.
bool ReadListing(Listing& listing, const char* path, const char* filter, bool showProgress);

// Reads the archive `path` into `listing` (its busy state already set): the
// archive branch of ReadListing, which the archive view provides. Returns
// false, with the listing unchanged, when the archive cannot be read.
using ArchiveListingReader = bool (*)(Listing& listing, const char* path, const char* filter, bool showProgress);

// Makes `reader` the archive branch of ReadListing (null: archives are not read).
void SetArchiveListingReader(ArchiveListingReader reader);
