/*
 * Empties a listing: the read statistics first, then its entries.
 */
#include "listing/listing.h"

void Listing::Clear() {
  entryCount = 0;
  totalSize = 0;
  newest = 0;
  maxDirLength = 0;
  maxStemLength = 0;
  maxExtLength = 0;
  reserved = 0;
  EntryList::Clear();
}
