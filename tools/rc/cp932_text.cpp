// String literals to cp932 through the host's iconv.
#include "cp932_text.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace rc {

namespace {

// The UTF-8 text of the character that starts at `text[at]`, for messages.
std::string CharacterAt(const std::string& text, size_t at) {
  // Takes the lead byte and then each continuation byte (10xxxxxx), so a three-byte character is
  // shown whole while the code names its first byte only.
  size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  std::string shown = text.substr(at, end - at);
  char code[16];
  std::snprintf(code, sizeof code, " (byte 0x%02X)", static_cast<unsigned char>(text[at]));
  return "'" + shown + "'" + code;
}

// The offset of the first byte that does not start a valid UTF-8 sequence,
// or npos when the whole text is valid.
size_t InvalidUtf8At(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length: 0xE8 >> 4 is 14, so three bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gets 0.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Leads 0xC0 and 0xC1 could only encode ASCII in overlong form. The size check also keeps the
    // loop below inside the text.
    if (length == 0 || (length == 2 && c < 0xC2) || i + length > text.size()) return i;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
    }
    i += length;
  }
  return std::string::npos;
}

}  // namespace

std::string Utf8ToCp932OrFail(const std::string& utf8, const Location& where) {
  // StringToCp932 flushes before every escape, often with nothing pending; this skips opening a
  // converter for that.
  if (utf8.empty()) return std::string();
  size_t invalid = InvalidUtf8At(utf8);
  if (invalid != std::string::npos) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(utf8[invalid]));
    Fail(where, std::string("text is not valid UTF-8 (byte ") + byte + ")");
  }
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == iconv_t(-1)) Fail(where, "the host's iconv has no CP932 converter");
  // A cp932 character takes at most two bytes and a UTF-8 one at least one, so twice the input is
  // enough. A three-byte kana gets 10 bytes of room, uses 2, and the resize below trims the rest.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  size_t result = iconv(cd, &in, &inLeft, &dst, &dstLeft);
  // Saved at once, because iconv_close may change errno.
  int error = errno;
  iconv_close(cd);
  if (result == size_t(-1) || inLeft != 0) {
    // iconv stops at the character it cannot convert: with 5 bytes in and 3 left, that character
    // starts at offset 2.
    size_t at = utf8.size() - inLeft;
    if (error == EILSEQ) Fail(where, "character " + CharacterAt(utf8, at) + " has no cp932 form");
    Fail(where, "text is not valid UTF-8");
  }
  out.resize(out.size() - dstLeft);
  return out;
}

// Plain characters gather in `pending` and are converted in runs, while escape bytes go straight
// to `out` and bypass iconv. Stepping by bytes is sound because a backslash cannot occur inside a
// multibyte UTF-8 character.
std::string StringToCp932(const std::string& body, const Location& where) {
  std::string out;
  std::string pending;  // UTF-8 waiting for conversion
  auto flush = [&] {
    out += Utf8ToCp932OrFail(pending, where);
    pending.clear();
  };
  for (size_t i = 0; i < body.size();) {
    char c = body[i];
    if (c != '\\') {
      pending += c;
      ++i;
      continue;
    }
    // The text before the escape has to be written first, or the escape's byte would land ahead of
    // it.
    flush();
    if (i + 1 >= body.size()) Fail(where, "string ends in a backslash");
    char e = body[i + 1];
    i += 2;
    switch (e) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'v': out += '\v'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case '\'': out += '\''; break;
      case '?': out += '?'; break;
      case 'x': {
        int value = 0, digits = 0;
        // Two digits at most: \x414 gives the byte 0x41 followed by a plain '4'.
        while (digits < 2 && i < body.size() && std::isxdigit(static_cast<unsigned char>(body[i]))) {
          char h = body[i++];
          // Setting bit 0x20 folds letters to lower case, so both 'F' and 'f' give 15.
          value = value * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
          ++digits;
        }
        if (digits == 0) Fail(where, "\\x needs hexadecimal digits");
        out += static_cast<char>(value);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          // The first digit is already in `e`, so counting starts at 1. \101 gives 65; \400 gives
          // 256 and is refused.
          int value = e - '0', digits = 1;
          while (digits < 3 && i < body.size() && body[i] >= '0' && body[i] <= '7') {
            value = value * 8 + (body[i++] - '0');
            ++digits;
          }
          if (value > 0xFF) Fail(where, "octal escape is larger than a byte");
          out += static_cast<char>(value);
          break;
        }
        Fail(where, std::string("unknown escape \\") + e);
    }
  }
  // Converts the text after the last escape, or the whole body if it had none.
  flush();
  return out;
}

}  // namespace rc
