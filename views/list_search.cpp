#include "views/list_search.h"

#include "listing/file_entry.h"
#include "views/file_list_win.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstring>

namespace {

constexpr size_t kSearchLimit = 263;  // the text takes bytes while shorter than this

// A cp932 lead byte; tested here for every name the search passes.
inline bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A character's two bytes folded: ASCII a-z and the full-width small
// letters (0x82 0x81-0x9A) become capitals.
unsigned FoldChar(const unsigned char* p, size_t* length) {
  if (IsLead(p[0]) && p[1]) {
    *length = 2;
    unsigned trail = p[1];
    if (p[0] == 0x82 && trail >= 0x81 && trail <= 0x9A) trail -= 33;
    return (static_cast<unsigned>(p[0]) << 8) | trail;
  }
  *length = 1;
  unsigned c = p[0];
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  return c;
}

// A single byte folded as FoldChar folds ASCII letters.
inline unsigned char FoldByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

const char* ComparedName(const Listing& listing, const char* name) {
  if (listing.mode != LISTING_ARCHIVE) return name;
  const char* slash = Cp932FindLastByte(name, '/');
  return slash ? slash + 1 : name;
}

// Whether a lead byte that waits for its trail ends `text`.
bool EndsInLoneLead(const char* text) {
  const size_t length = std::strlen(text);
  size_t i = 0;
  bool lone = false;
  while (i < length) {
    if (IsDBCSLeadByte(static_cast<unsigned char>(text[i]))) {
      lone = i + 1 >= length;
      i += 2;
    } else {
      lone = false;
      ++i;
    }
  }
  return lone;
}

void Beep() { MessageBeep(0); }

}  // namespace

bool NameStartsWith(const char* name, const char* text) {
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* n = reinterpret_cast<const unsigned char*>(name);
  while (*t) {
    if (!*n) return false;
    if (IsLead(t[0]) && !t[1]) return n[0] == t[0];
    size_t tl = 0, nl = 0;
    if (FoldChar(t, &tl) != FoldChar(n, &nl) || tl != nl) return false;
    t += tl;
    n += nl;
  }
  return true;
}

int32_t FindPrefix(Listing& listing, const char* text, int32_t start, bool backwards) {
  const int32_t count = listing.count();
  if (count == 0 || start < 1 || start > count || !listing.GoTo(start)) return 0;
  EntryNode* node = listing.currentNode();
  int32_t index = start;
  const bool archive = listing.mode == LISTING_ARCHIVE;
  // A name whose first byte does not fold to the text's first byte cannot
  // start with it: lead bytes never fold, nor equal a folded single byte.
  const unsigned char first = FoldByte(static_cast<unsigned char>(text[0]));
  for (int32_t step = 0; step < count; ++step) {
    const char* name = archive ? ComparedName(listing, node->entry.name) : node->entry.name;
    if ((first == 0 || FoldByte(static_cast<unsigned char>(name[0])) == first) && NameStartsWith(name, text)) {
      return index;
    }
    if (backwards) {
      node = node->prev;
      --index;
      if (!node) {
        node = listing.tail();
        index = count;
      }
    } else {
      node = node->next;
      ++index;
      if (!node) {
        node = listing.head();
        index = 1;
      }
    }
  }
  return 0;
}

void SearchOn(FileListWin& w) {
  w.searchMode = 1;
  w.searchText[0] = '\0';
  w.RedrawItem(w.cursor);
}

void SearchOff(FileListWin& w) {
  w.searchMode = 0;
  w.RedrawItem(w.cursor);
}

void SearchChar(FileListWin& w, unsigned char ch, bool shift) {
  const size_t length = std::strlen(w.searchText);
  const int32_t count = w.listing.count();
  if (!w.searchMode || length >= kSearchLimit || count < 2) return;
  if (ch == 8) {
    if (length == 0) {
      Beep();
    } else {
      w.searchText[length - 1] = '\0';
    }
    w.RedrawItem(w.cursor);
    return;
  }
  if (ch == 9) {
    if (EndsInLoneLead(w.searchText)) return;
    const int32_t start = shift ? (w.cursor > 1 ? w.cursor - 1 : count) : (w.cursor < count ? w.cursor + 1 : 1);
    const int32_t found = FindPrefix(w.listing, w.searchText, start, shift);
    if (found && found != w.cursor) {
      w.SetCursor(found);
    } else {
      Beep();
    }
    return;
  }
  if (ch == 0) return;
  // A lead byte is kept until its trail byte comes: the pair is one step.
  const bool completing = EndsInLoneLead(w.searchText);
  const bool lead = !completing && IsDBCSLeadByte(ch);
  w.searchText[length] = static_cast<char>(ch);
  w.searchText[length + 1] = '\0';
  if (lead) return;
  const int32_t found = FindPrefix(w.listing, w.searchText, w.cursor, false);
  if (found) {
    if (!w.SetCursor(found)) w.RedrawItem(w.cursor);
    return;
  }
  // The whole character goes again: both bytes of a double-byte one.
  w.searchText[completing ? length - 1 : length] = '\0';
  Beep();
}
