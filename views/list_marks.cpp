/*
 * Walks the listing's nodes and changes marks while keeping the window's markCount and markedSize
 * in step. Single changes go through SetMark, which adjusts both counters; clearing everything
 * bypasses it and resets them at the end. The operations differ mainly in which unmarked entries
 * they accept.
 */
#include "views/list_marks.h"

#include "base/attributes.h"
#include "base/wildcard.h"
#include "listing/file_entry.h"
#include "views/file_list_win.h"
#include "win16/text.h"

namespace {

void SetMark(FileListWin& w, FileEntry& entry, bool marked) {
  // An entry already in the wanted state is left alone, otherwise its size and count would be
  // added or taken off twice.
  if ((entry.marked != 0) == marked) return;
  entry.marked = marked ? 1 : 0;
  const double size = static_cast<double>(entry.size);
  if (marked) {
    ++w.markCount;
    w.markedSize += size;
  } else {
    --w.markCount;
    w.markedSize -= size;
  }
}

// Whether the mark-all and invert operations may mark `entry`.
bool MassMarkable(const FileListWin& w, const FileEntry& entry) {
  if (entry.attributes & CLASS_PARENT) return false;
  return !(entry.attributes & ATTR_DIRECTORY) || w.settings().MarkDirec != 0;
}

// The part of an archive member's name after its last "/".
const char* MemberLeaf(const char* name) {
  // For "docs/readme.txt" this gives "readme.txt"; a name with no slash is returned whole.
  const char* slash = Cp932FindLastByte(name, '/');
  return slash ? slash + 1 : name;
}

}  // namespace

void ToggleRange(FileListWin& w, int32_t from, int32_t to) {
  // GoTo moves the listing's own current entry to `from`, and it is left there afterwards.
  if (from > to || !w.listing.GoTo(from)) return;
  EntryNode* node = w.listing.currentNode();
  // The node test ends the walk when `to` lies past the last entry.
  for (int32_t i = from; node && i <= to; ++i, node = node->next) {
    FileEntry& entry = node->entry;
    if (entry.marked) {
      SetMark(w, entry, false);
    } else if (!(entry.attributes & CLASS_PARENT)) {
      SetMark(w, entry, true);
    }
  }
}

void MarkAllOrNone(FileListWin& w) {
  // Decided once before the loop: markCount rises as entries are marked, so testing it inside
  // would switch to clearing after the first mark.
  const bool clear = w.markCount > 0;
  for (EntryNode* node = w.listing.head(); node; node = node->next) {
    FileEntry& entry = node->entry;
    if (clear) {
      entry.marked = 0;
    } else if (MassMarkable(w, entry)) {
      SetMark(w, entry, true);
    }
  }
  if (clear) {
    // Setting the totals outright leaves exactly 0, with no rounding left over from subtracting
    // sizes.
    w.markCount = 0;
    w.markedSize = 0;
  }
}

void InvertMarks(FileListWin& w) {
  for (EntryNode* node = w.listing.head(); node; node = node->next) {
    FileEntry& entry = node->entry;
    // Unmarking does not ask MassMarkable, so a marked directory is cleared even when MarkDirec is
    // off.
    if (entry.marked) {
      SetMark(w, entry, false);
    } else if (MassMarkable(w, entry)) {
      SetMark(w, entry, true);
    }
  }
}

int32_t MarkMatching(FileListWin& w, const char* pattern) {
  const bool archive = w.listing.mode == LISTING_ARCHIVE;
  const Wildcard wildcard(pattern);
  int32_t added = 0;
  for (EntryNode* node = w.listing.head(); node; node = node->next) {
    FileEntry& entry = node->entry;
    if (entry.marked || (entry.attributes & (CLASS_PARENT | ATTR_DIRECTORY))) continue;
    if (!wildcard.Matches(archive ? MemberLeaf(entry.name) : entry.name)) continue;
    SetMark(w, entry, true);
    ++added;
  }
  return added;
}
