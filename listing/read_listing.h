// Filling a listing from a directory on disk.
#pragma once

#include "listing/listing.h"

// Replaces the content of `listing` with the entries of the absolute
// directory `path` ("C:\WORK", "C:\"), files filtered by the wildcard list
// `filter` ("*.*" or null: no filtering), hidden and system entries as the
// bound settings say (BindListingSettings). Every directory but a root starts
// with exactly one ".." entry. The directory becomes the current one.
// Returns false, with the listing unchanged, when a read is already running,
// the drive is not ready (after a message box), the directory cannot be read
// (after a message box), or `path` is not a directory (archives are read by
// the archive view). `showProgress` allows a progress dialog for archives.
bool ReadListing(Listing& listing, const char* path, const char* filter, bool showProgress);
