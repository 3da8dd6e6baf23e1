// The archive branch of ReadListing: the members of an archive as the
// entries of a listing, with the archive's totals on its ".." entry.
#pragma once

#include "listing/listing.h"

// Reads the archive `path` into `listing`: every member that is not a
// directory and passes the wildcard list `filter` ("*.*" or null: all), in
// archive order, after a ".." entry made from the archive file's own entry
// with the sizes of all members and the classes CLASS_PACKED | CLASS_PARENT.
// After 3 seconds, while less than 0.6 of the archive is read and
// `showProgress` allows it, a status dialog counts the members. Returns
// false, with the listing unchanged, when no available archiver takes the
// file, its library is busy, or the archive cannot be opened.
bool ReadArchiveListing(Listing& listing, const char* path, const char* filter, bool showProgress);

// Makes ReadArchiveListing the archive branch of ReadListing.
void InstallArchiveListingReader();
