// Code page 932 (Shift-JIS with the NEC and IBM extensions): byte-walking
// helpers and conversion to and from UTF-8. Every string the program handles
// is cp932; the layer converts at the host boundary only.
#pragma once

#include "win16/types.h"

#include <string>
#include <string_view>

#pragma GCC visibility push(default)

// True when `c` is a cp932 lead byte (0x81-0x9F, 0xE0-0xFC).
BOOL IsDBCSLeadByte(BYTE c);

// True when the byte at `index` of `text` is the trail byte of a double-byte
// character, scanning from the start of the string (a trail byte may be any of
// 0x40-0x7E and 0x80-0xFC, 0x5C included).
BOOL IsDBCSTrailByte(const char* text, size_t index);

// The number of bytes of `text` (of `length` bytes) that fit in `limit` bytes
// without splitting a double-byte character.
size_t Cp932CutLength(const char* text, size_t length, size_t limit);

// Copies at most `size` - 1 bytes of `source` into `dest` without splitting a
// double-byte character and terminates it; returns the number of bytes copied.
// A `size` of 0 writes nothing.
size_t Cp932CopyCut(char* dest, const char* source, size_t size);

// The next character position after `index` (1 or 2 bytes on; never past the NUL).
size_t Cp932Next(const char* text, size_t index);

// The start of the character before `index` (0 when `index` is 0).
size_t Cp932Prev(const char* text, size_t index);

// Folds one character to upper case: ASCII a-z, and with `fullWidth` also the
// full-width letters (0x8281-0x829A to 0x8260-0x8279). `c` is a single byte or
// a double-byte code (lead << 8 | trail); returns the folded code.
unsigned Cp932FoldChar(unsigned c, BOOL fullWidth);

// Upper-cases ASCII letters in place, leaving double-byte characters alone
// (as AnsiUpper does on a Japanese system). Returns `text`.
char* AnsiUpper(char* text);
// Lower-case counterpart of AnsiUpper.
char* AnsiLower(char* text);

// Compares two strings, ASCII letters folded, double-byte characters compared
// as they are; <0, 0 or >0 like strcmp.
int lstrcmpi(const char* a, const char* b);

// Double-byte-aware search: the first (or last) position of byte `c` that is
// not a trail byte, or nullptr. Use these wherever '\\' is looked for.
const char* Cp932FindByte(const char* text, char c);
const char* Cp932FindLastByte(const char* text, char c);
inline char* Cp932FindByte(char* text, char c) {
  return const_cast<char*>(Cp932FindByte(static_cast<const char*>(text), c));
}
inline char* Cp932FindLastByte(char* text, char c) {
  return const_cast<char*>(Cp932FindLastByte(static_cast<const char*>(text), c));
}

// Result of a conversion.
enum class TextConversion {
  Exact,     // every character converted
  Replaced,  // some characters had no form in the target and became the replacement
};

// cp932 to UTF-8. Bytes that are not valid cp932 (0x80, 0xA0, 0xFD-0xFF, a bad
// trail byte, a lone lead byte at the end) each become U+FFFD.
TextConversion Cp932ToUtf8(std::string_view cp932, std::string& utf8);
std::string Cp932ToUtf8(std::string_view cp932);

// UTF-8 to cp932. Characters without a cp932 form, and invalid UTF-8 bytes,
// each become `replacement` ('?' by default, which is also why file names that
// need it get an alias instead, see dos.h).
TextConversion Utf8ToCp932(std::string_view utf8, std::string& cp932, char replacement = '?');
std::string Utf8ToCp932(std::string_view utf8);

// UTF-8 to cp932 that refuses anything lossy: false when some character has no
// cp932 form or the bytes are not valid UTF-8 (then `cp932` is unspecified).
BOOL Utf8ToCp932Exact(std::string_view utf8, std::string& cp932);

// Result of converting a host name.
enum class NameConversion {
  Exact,     // every character converts and comes back unchanged
  Variant,   // besides exact characters only well-known variants, taken as their
             // cp932 characters (WAVE DASH U+301C as 0x8160, MINUS SIGN U+2212 as
             // 0x817C, U+2016, EM DASH U+2014, the cent, pound, not and broken bar signs)
  Replaced,  // some characters (or invalid UTF-8 bytes) became `replacement`
};

// UTF-8 to cp932 for names: exact characters as they are, the variants above
// as their cp932 characters, anything else as `replacement` (one per character).
// A one-way form that would change the name's meaning (U+00A5 as a backslash)
// is never taken.
NameConversion Utf8ToCp932Name(std::string_view utf8, std::string& cp932, char replacement = '_');

// The Unicode code point of one cp932 character (single byte or lead << 8 | trail),
// or 0xFFFD when it has none.
char32_t Cp932CharToUnicode(unsigned code);
// The cp932 code of a Unicode code point (single byte or lead << 8 | trail), or 0
// when it has none. Duplicate codes come back as the preferred one.
unsigned UnicodeToCp932Char(char32_t cp);

#pragma GCC visibility pop
