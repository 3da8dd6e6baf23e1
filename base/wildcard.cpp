#include "base/wildcard.h"

#include "win16/text.h"

#include <cstring>
#include <string>

namespace {

// Room for a folded name: a name part of up to 303 bytes and the added ".".
constexpr size_t kFoldedSize = 306;

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Appends the upper-cased form of `text[0..length)` to `out` (of `size` bytes,
// `*used` already written): ASCII a-z and the full-width small letters (0x82,
// 0x81-0x9A) fold, other double-byte characters are copied whole. Stops before
// a character that does not fit.
void Fold(const char* text, size_t length, char* out, size_t size, size_t* used) {
  size_t i = 0;
  while (i < length) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsLead(c) && i + 1 < length) {
      if (*used + 2 >= size) break;
      unsigned char trail = static_cast<unsigned char>(text[i + 1]);
      if (c == 0x82 && trail >= 0x81 && trail <= 0x9A) trail = static_cast<unsigned char>(trail - 33);
      out[(*used)++] = static_cast<char>(c);
      out[(*used)++] = static_cast<char>(trail);
      i += 2;
      continue;
    }
    if (*used + 1 >= size) break;
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    out[(*used)++] = static_cast<char>(c);
    ++i;
  }
  out[*used] = 0;
}

// Step 1 of the match: the last component of `name`, folded, with a "." added
// when it has none; one pass over the name. Returns its length.
size_t FoldName(const char* name, char* out) {
  const size_t limit = kFoldedSize - 2;  // room for the added "." and the NUL
  // Most names are plain ASCII in one component: folded without the checks
  // below; any other byte sends the name through the whole pass.
  bool plainDot = false;
  for (size_t i = 0; i < limit; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == 0) {
      if (!plainDot) out[i++] = '.';
      out[i] = 0;
      return i;
    }
    if (c >= 0x80 || c == '\\') break;
    plainDot |= c == '.';
    out[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
  }
  size_t used = 0;
  bool dot = false;
  bool full = false;
  for (size_t i = 0; name[i];) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (IsLead(c) && name[i + 1]) {
      if (!full && used + 2 <= limit) {
        unsigned char trail = static_cast<unsigned char>(name[i + 1]);
        if (c == 0x82 && trail >= 0x81 && trail <= 0x9A) trail = static_cast<unsigned char>(trail - 33);
        out[used++] = static_cast<char>(c);
        out[used++] = static_cast<char>(trail);
      } else {
        full = true;
      }
      i += 2;
      continue;
    }
    ++i;
    if (c == '\\') {
      // A new component starts: what came before is not matched.
      used = 0;
      dot = false;
      full = false;
      continue;
    }
    if (full || used + 1 > limit) {
      full = true;
      continue;
    }
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if (c == '.') dot = true;
    out[used++] = static_cast<char>(c);
  }
  if (!dot) out[used++] = '.';
  out[used] = 0;
  return used;
}

// Length of the literal run of `p` (up to `end`) before the next "*" or "?".
size_t RunLength(const char* p, const char* end) {
  const char* q = p;
  while (q < end && *q != '*' && *q != '?') {
    // A trail byte is never "*" or "?" (they are below 0x40), so bytes suffice.
    ++q;
  }
  return static_cast<size_t>(q - p);
}

// The first place in [n, nEnd) where the `length` bytes at `run` stand, or
// null. Names are short: a plain scan beats the set-up of a general search.
const char* FindRun(const char* n, const char* nEnd, const char* run, size_t length) {
  const size_t available = static_cast<size_t>(nEnd - n);
  if (length > available) return nullptr;
  const char first = run[0];
  for (const char* at = n; at + length <= nEnd; ++at) {
    if (*at != first) continue;
    size_t k = 1;
    while (k < length && at[k] == run[k]) ++k;
    if (k == length) return at;
  }
  return nullptr;
}

// Matches the folded name `n` (its NUL at `nEnd`) against the folded
// pattern [p, end).
bool MatchFolded(const char* n, const char* nEnd, const char* p, const char* end) {
  for (;;) {
    if (*n == 0) {
      return p == end || (end - p == 1 && *p == '*');
    }
    if (p == end) return n[0] == '.' && n[1] == 0;
    if (*p == '*') {
      while (p < end && (*p == '*' || *p == '?')) ++p;
      if (p == end) return true;
      size_t length = RunLength(p, end);
      const char* found = FindRun(n, nEnd, p, length);
      if (!found) return false;
      n = found + length;
      p += length;
      continue;
    }
    if (*p == '?') {
      ++n;
      ++p;
      continue;
    }
    size_t length = RunLength(p, end);
    // Both sides are folded, so comparing bytes compares characters.
    if (std::strncmp(n, p, length) != 0) return false;
    n += length;
    p += length;
  }
}

// A pattern (or pattern list) folded once; folding keeps every byte count
// and leaves "*", "?" and ";" alone.
std::string FoldPattern(const char* pattern) {
  const size_t length = std::strlen(pattern);
  std::string folded(length, '\0');
  size_t used = 0;
  Fold(pattern, length, &folded[0], length + 1, &used);
  folded.resize(used);
  return folded;
}

}  // namespace

Wildcard::Wildcard(const char* pattern) : folded_(pattern ? FoldPattern(pattern) : std::string()), valid_(pattern) {}

bool Wildcard::Matches(const char* name) const {
  if (!name || !valid_) return false;
  char folded[kFoldedSize];
  const size_t length = FoldName(name, folded);
  return MatchFolded(folded, folded + length, folded_.data(), folded_.data() + folded_.size());
}

bool MatchWildcard(const char* name, const char* pattern) { return Wildcard(pattern).Matches(name); }

bool MatchWildcardList(const char* name, const char* patternList) {
  return WildcardList(patternList).Matches(name);
}

WildcardList::WildcardList(const char* patternList)
    : folded_(patternList ? FoldPattern(patternList) : std::string()), valid_(patternList) {}

bool WildcardList::Matches(const char* name) const {
  if (!name || !valid_) return false;
  char folded[kFoldedSize];
  const size_t length = FoldName(name, folded);
  const char* piece = folded_.c_str();
  for (;;) {
    const char* semicolon = std::strchr(piece, ';');
    const char* end = semicolon ? semicolon : piece + std::strlen(piece);
    if (MatchFolded(folded, folded + length, piece, end)) return true;
    if (!semicolon) return false;
    piece = semicolon + 1;
  }
}
