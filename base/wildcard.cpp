#include "base/wildcard.h"

#include "win16/text.h"

#include <cstring>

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
// when it has none. Returns its length.
size_t FoldName(const char* name, char* out) {
  const char* backslash = Cp932FindLastByte(name, '\\');
  const char* part = backslash ? backslash + 1 : name;
  size_t used = 0;
  Fold(part, std::strlen(part), out, kFoldedSize - 1, &used);
  if (!std::memchr(out, '.', used)) {
    out[used++] = '.';
    out[used] = 0;
  }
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

// Matches the folded name `n` against the pattern [p, end).
bool MatchFolded(const char* n, const char* p, const char* end) {
  char run[kFoldedSize];
  for (;;) {
    if (*n == 0) {
      return p == end || (end - p == 1 && *p == '*');
    }
    if (p == end) return n[0] == '.' && n[1] == 0;
    if (*p == '*') {
      while (p < end && (*p == '*' || *p == '?')) ++p;
      if (p == end) return true;
      size_t length = RunLength(p, end);
      size_t used = 0;
      Fold(p, length, run, sizeof run, &used);
      if (used != length) return false;  // a run longer than any name
      const char* found = std::strstr(n, run);
      if (!found) return false;
      n = found + used;
      p += length;
      continue;
    }
    if (*p == '?') {
      ++n;
      ++p;
      continue;
    }
    size_t length = RunLength(p, end);
    size_t used = 0;
    Fold(p, length, run, sizeof run, &used);
    if (used != length) return false;
    // Both sides are folded, so comparing bytes compares characters.
    if (std::strncmp(n, run, used) != 0) return false;
    n += used;
    p += length;
  }
}

}  // namespace

bool MatchWildcard(const char* name, const char* pattern) {
  if (!name || !pattern) return false;
  char folded[kFoldedSize];
  FoldName(name, folded);
  return MatchFolded(folded, pattern, pattern + std::strlen(pattern));
}

bool MatchWildcardList(const char* name, const char* patternList) {
  if (!name || !patternList) return false;
  char folded[kFoldedSize];
  FoldName(name, folded);
  const char* piece = patternList;
  for (;;) {
    const char* semicolon = std::strchr(piece, ';');
    const char* end = semicolon ? semicolon : piece + std::strlen(piece);
    if (MatchFolded(folded, piece, end)) return true;
    if (!semicolon) return false;
    piece = semicolon + 1;
  }
}
