// Byte-walking helpers for cp932 strings: lead and trail bytes, cuts that
// never split a double-byte character, double-byte-aware search, and the
// ASCII (and optionally full-width) case folding of names.
#include "win16/text.h"

#include "text/cp932_bytes.h"

#include <cstring>

using cp932::CharLength;
using cp932::IsLead;
using cp932::IsTrail;

namespace {

const unsigned char* Bytes(const char* text) {
  return reinterpret_cast<const unsigned char*>(text);
}

}  // namespace

BOOL IsDBCSLeadByte(BYTE c) { return IsLead(c) ? TRUE : FALSE; }

BOOL IsDBCSTrailByte(const char* text, size_t index) {
  if (!text) return FALSE;
  const unsigned char* s = Bytes(text);
  size_t i = 0;
  while (i < index) {
    if (s[i] == 0) return FALSE;  // `index` lies beyond the terminator
    size_t n = CharLength(s + i);
    if (i + n > index) return TRUE;
    i += n;
  }
  return FALSE;
}

size_t Cp932CutLength(const char* text, size_t length, size_t limit) {
  if (length <= limit) return length;
  const unsigned char* s = Bytes(text);
  size_t i = 0;
  while (i < limit) {
    // The length is given, so the byte after a lead is only looked at when
    // it is inside the text.
    size_t n = (IsLead(s[i]) && i + 1 < length && IsTrail(s[i + 1])) ? 2 : 1;
    if (i + n > limit) break;
    i += n;
  }
  return i;
}

size_t Cp932CopyCut(char* dest, const char* source, size_t size) {
  if (size == 0) return 0;
  // One byte past the room is enough to tell whether the last lead byte that
  // fits has its trail byte outside.
  size_t length = 0;
  while (length <= size && source[length]) ++length;
  size_t n = Cp932CutLength(source, length, size - 1);
  std::memmove(dest, source, n);
  dest[n] = '\0';
  return n;
}

size_t Cp932Next(const char* text, size_t index) {
  const unsigned char* s = Bytes(text);
  if (s[index] == 0) return index;
  return index + CharLength(s + index);
}

size_t Cp932Prev(const char* text, size_t index) {
  const unsigned char* s = Bytes(text);
  size_t i = 0;
  size_t previous = 0;
  while (i < index) {
    if (s[i] == 0) return i;
    previous = i;
    i += CharLength(s + i);
  }
  return previous;
}

unsigned Cp932FoldChar(unsigned c, BOOL fullWidth) {
  if (c >= 'a' && c <= 'z') return c - ('a' - 'A');
  if (fullWidth && c >= 0x8281 && c <= 0x829A) return c - (0x8281 - 0x8260);
  return c;
}

char* AnsiUpper(char* text) {
  unsigned char* s = reinterpret_cast<unsigned char*>(text);
  for (size_t i = 0; s[i];) {
    size_t n = CharLength(s + i);
    if (n == 1 && s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<unsigned char>(s[i] - 0x20);
    i += n;
  }
  return text;
}

char* AnsiLower(char* text) {
  unsigned char* s = reinterpret_cast<unsigned char*>(text);
  for (size_t i = 0; s[i];) {
    size_t n = CharLength(s + i);
    if (n == 1 && s[i] >= 'A' && s[i] <= 'Z') s[i] = static_cast<unsigned char>(s[i] + 0x20);
    i += n;
  }
  return text;
}

namespace {

// The bytes of one string as lstrcmpi compares them: a single-byte ASCII
// letter upper-cased, every byte of a double-byte character as it is.
class FoldedBytes {
 public:
  explicit FoldedBytes(const char* text) : s_(Bytes(text)) {}
  unsigned next() {
    unsigned char c = s_[i_];
    if (c == 0) return 0;
    if (inTrail_) {
      inTrail_ = false;
    } else if (IsLead(c) && IsTrail(s_[i_ + 1])) {
      inTrail_ = true;
    } else if (c >= 'a' && c <= 'z') {
      c = static_cast<unsigned char>(c - 0x20);
    }
    ++i_;
    return c;
  }

 private:
  const unsigned char* s_;
  size_t i_ = 0;
  bool inTrail_ = false;
};

}  // namespace

int lstrcmpi(const char* a, const char* b) {
  FoldedBytes x(a), y(b);
  for (;;) {
    unsigned ca = x.next(), cb = y.next();
    if (ca != cb) return static_cast<int>(ca) - static_cast<int>(cb);
    if (ca == 0) return 0;
  }
}

const char* Cp932FindByte(const char* text, char c) {
  const unsigned char* s = Bytes(text);
  const unsigned char wanted = static_cast<unsigned char>(c);
  for (size_t i = 0;; i += CharLength(s + i)) {
    if (s[i] == wanted) return text + i;
    if (s[i] == 0) return nullptr;
  }
}

const char* Cp932FindLastByte(const char* text, char c) {
  const unsigned char* s = Bytes(text);
  const unsigned char wanted = static_cast<unsigned char>(c);
  const char* found = nullptr;
  for (size_t i = 0;; i += CharLength(s + i)) {
    if (s[i] == wanted) found = text + i;
    if (s[i] == 0) return found;
  }
}
