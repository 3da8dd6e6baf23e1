// Conversion between cp932 and UTF-8. glibc iconv ("CP932", the variant with
// the NEC and IBM extensions and 0x5C as a backslash) is asked once, on first
// use, for every code in both directions; the answers are kept in two tables
// so that converting a name is one table lookup per character.
#include "win16/text.h"

#include "text/cp932_bytes.h"

#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <mutex>

using cp932::IsLead;
using cp932::IsTrail;

namespace {

constexpr char16_t kNoChar = 0xFFFD;
constexpr int kLeadCount = 60;  // 0x81-0x9F and 0xE0-0xFC

int LeadIndex(unsigned lead) { return lead < 0xA0 ? int(lead - 0x81) : int(lead - 0xE0 + 31); }

struct Tables {
  char16_t single[256];               // kNoChar for invalid bytes and lead bytes
  char16_t pair[kLeadCount][256];     // by lead, then trail; kNoChar when unassigned
  uint16_t encode[0x10000];           // BMP -> cp932 code; 0 when none (U+0000 is apart)
};

Tables tables;
std::once_flag tablesBuilt;

uint32_t ReadLe32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Converts `n` bytes with `cd`; returns the number of output bytes, or -1
// when iconv refused the input or left part of it.
long Run(iconv_t cd, const unsigned char* in, size_t n, unsigned char* out, size_t room) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buffer[4];
  std::memcpy(buffer, in, n);
  char* src = buffer;
  size_t srcLeft = n;
  char* dst = reinterpret_cast<char*>(out);
  size_t dstLeft = room;
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0) return -1;
  return long(room - dstLeft);
}

// The one BMP code point that `n` cp932 bytes decode to, or kNoChar.
char16_t DecodeWithIconv(iconv_t cd, const unsigned char* bytes, size_t n) {
  unsigned char out[16];
  if (Run(cd, bytes, n, out, sizeof out) != 4) return kNoChar;
  uint32_t cp = ReadLe32(out);
  if (cp >= 0x10000 || (cp >= 0xD800 && cp <= 0xDFFF)) return kNoChar;
  return char16_t(cp);
}

void BuildTables() {
  for (auto& c : tables.single) c = kNoChar;
  for (auto& row : tables.pair)
    for (auto& c : row) c = kNoChar;
  std::memset(tables.encode, 0, sizeof tables.encode);

  iconv_t decoder = iconv_open("UTF-32LE", "CP932");
  iconv_t encoder = iconv_open("CP932", "UTF-32LE");
  if (decoder == iconv_t(-1) || encoder == iconv_t(-1)) {
    // Without the host converter only ASCII is known; everything else is
    // reported as replaced rather than guessed.
    for (unsigned c = 0; c < 0x80; ++c) {
      tables.single[c] = char16_t(c);
      tables.encode[c] = uint16_t(c);
    }
    if (decoder != iconv_t(-1)) iconv_close(decoder);
    if (encoder != iconv_t(-1)) iconv_close(encoder);
    return;
  }

  for (unsigned b = 0; b < 256; ++b) {
    if (IsLead(static_cast<unsigned char>(b))) continue;
    unsigned char in[1] = {static_cast<unsigned char>(b)};
    tables.single[b] = DecodeWithIconv(decoder, in, 1);
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLead(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrail(static_cast<unsigned char>(trail))) continue;
      unsigned char in[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      tables.pair[LeadIndex(lead)][trail] = DecodeWithIconv(decoder, in, 2);
    }
  }

  // The encoder is asked for every code point, not only for those the decoder
  // produced: it also knows the one-way forms (U+301C and U+FF5E both give
  // 8160), and for duplicate codes its answer is the preferred code.
  for (uint32_t cp = 1; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    unsigned char in[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8), 0, 0};
    unsigned char out[8];
    long n = Run(encoder, in, 4, out, sizeof out);
    // Keep only answers that are one character the decoder knows.
    if (n == 1 && tables.single[out[0]] != kNoChar) {
      tables.encode[cp] = out[0];
    } else if (n == 2 && IsLead(out[0]) && IsTrail(out[1]) &&
               tables.pair[LeadIndex(out[0])][out[1]] != kNoChar) {
      tables.encode[cp] = uint16_t(out[0] << 8 | out[1]);
    }
  }
  iconv_close(decoder);
  iconv_close(encoder);
}

const Tables& Get() {
  std::call_once(tablesBuilt, BuildTables);
  return tables;
}

char* PutUtf8(char* o, char16_t c) {
  if (c < 0x80) {
    *o++ = char(c);
  } else if (c < 0x800) {
    *o++ = char(0xC0 | (c >> 6));
    *o++ = char(0x80 | (c & 0x3F));
  } else {
    *o++ = char(0xE0 | (c >> 12));
    *o++ = char(0x80 | ((c >> 6) & 0x3F));
    *o++ = char(0x80 | (c & 0x3F));
  }
  return o;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the UTF-8 sequence at s[i] (of n bytes). Returns its length and
// sets `cp`, or returns 0 when the byte at s[i] does not start a well-formed
// sequence (overlong forms, surrogates and values past U+10FFFF included).
size_t ReadUtf8(const unsigned char* s, size_t i, size_t n, uint32_t& cp) {
  unsigned char c = s[i];
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  size_t left = n - i;
  if (c >= 0xC2 && c <= 0xDF) {
    if (left < 2 || !IsContinuation(s[i + 1])) return 0;
    cp = uint32_t(c & 0x1F) << 6 | (s[i + 1] & 0x3F);
    return 2;
  }
  if (c >= 0xE0 && c <= 0xEF) {
    if (left < 3 || !IsContinuation(s[i + 1]) || !IsContinuation(s[i + 2])) return 0;
    if (c == 0xE0 && s[i + 1] < 0xA0) return 0;  // overlong
    if (c == 0xED && s[i + 1] > 0x9F) return 0;  // surrogate
    cp = uint32_t(c & 0x0F) << 12 | uint32_t(s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4 || !IsContinuation(s[i + 1]) || !IsContinuation(s[i + 2]) ||
        !IsContinuation(s[i + 3]))
      return 0;
    if (c == 0xF0 && s[i + 1] < 0x90) return 0;  // overlong
    if (c == 0xF4 && s[i + 1] > 0x8F) return 0;  // past U+10FFFF
    cp = uint32_t(c & 0x07) << 18 | uint32_t(s[i + 1] & 0x3F) << 12 |
         uint32_t(s[i + 2] & 0x3F) << 6 | (s[i + 3] & 0x3F);
    return 4;
  }
  return 0;
}

enum class Mode { Replace, Exact, Name };

// Characters other converters (EUC-JP, ISO-2022-JP, the Japanese input
// methods of Linux) write for codes cp932 decodes to another code point: the
// host's form and the one of cp932's own table. A name holding the first is
// taken as holding the second.
struct VariantPair {
  char16_t host;
  char16_t cp932;
};
constexpr VariantPair kVariants[] = {
    {0x301C, 0xFF5E},  // WAVE DASH, 0x8160 FULLWIDTH TILDE
    {0x2016, 0x2225},  // DOUBLE VERTICAL LINE, 0x8161 PARALLEL TO
    {0x2212, 0xFF0D},  // MINUS SIGN, 0x817C FULLWIDTH HYPHEN-MINUS
    {0x2014, 0x2015},  // EM DASH, 0x815C HORIZONTAL BAR
    {0x00A2, 0xFFE0},  // CENT SIGN, 0x8191
    {0x00A3, 0xFFE1},  // POUND SIGN, 0x8192
    {0x00AC, 0xFFE2},  // NOT SIGN, 0x81CA
    {0x00A6, 0xFFE4},  // BROKEN BAR, 0xFA55
};

char16_t VariantOf(uint32_t cp) {
  for (const VariantPair& pair : kVariants)
    if (pair.host == cp) return pair.cp932;
  return 0;
}

// UTF-8 to cp932 into `out`. In Exact mode stops with false at the first
// character that would not come back unchanged; otherwise sets `replaced`.
// Name mode keeps the exact characters, takes a well-known variant as its
// cp932 character (setting `variant`) and replaces everything else.
bool Encode(std::string_view utf8, std::string& out, char replacement, Mode mode, bool& replaced,
            bool* variant = nullptr) {
  const Tables& t = Get();
  const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  replaced = false;
  // No character takes more cp932 bytes than UTF-8 bytes.
  out.resize(n);
  char* o = out.data();
  for (size_t i = 0; i < n;) {
    uint32_t cp = 0;
    size_t length = ReadUtf8(s, i, n, cp);
    unsigned code = 0;
    bool ok = false;
    if (length == 0) {
      length = 1;  // each invalid byte is replaced on its own
    } else if (cp == 0) {
      ok = true;
    } else if (cp < 0x10000 && (code = t.encode[cp]) != 0) {
      // A one-way form (U+00A5 gives 0x5C, a backslash) is not exact: the
      // code decodes to another character.
      ok = mode == Mode::Replace ||
           (code < 0x100 ? t.single[code] : t.pair[LeadIndex(code >> 8)][code & 0xFF]) == cp;
    }
    if (!ok && mode == Mode::Name && length > 1) {
      char16_t partner = VariantOf(cp);
      if (partner && (code = t.encode[partner]) >= 0x100 &&
          t.pair[LeadIndex(code >> 8)][code & 0xFF] == partner) {
        ok = true;
        *variant = true;
      }
    }
    i += length;
    if (!ok) {
      if (mode == Mode::Exact) return false;
      replaced = true;
      *o++ = replacement;
    } else if (code >= 0x100) {
      *o++ = char(code >> 8);
      *o++ = char(code & 0xFF);
    } else {
      *o++ = char(code);
    }
  }
  out.resize(size_t(o - out.data()));
  return true;
}

}  // namespace

TextConversion Cp932ToUtf8(std::string_view cp932, std::string& utf8) {
  const Tables& t = Get();
  const unsigned char* s = reinterpret_cast<const unsigned char*>(cp932.data());
  const size_t n = cp932.size();
  bool replaced = false;
  // One cp932 byte gives at most three UTF-8 bytes (half-width katakana, U+FFFD).
  utf8.resize(n * 3);
  char* o = utf8.data();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    char16_t u;
    if (IsLead(c)) {
      if (i + 1 < n && IsTrail(s[i + 1])) {
        u = t.pair[LeadIndex(c)][s[i + 1]];
        i += 2;
      } else {
        // A lead byte without a trail byte: only the lead byte is lost, the
        // byte after it is read again on its own.
        u = kNoChar;
        i += 1;
      }
    } else {
      u = t.single[c];
      i += 1;
    }
    if (u == kNoChar) replaced = true;
    o = PutUtf8(o, u);
  }
  utf8.resize(size_t(o - utf8.data()));
  return replaced ? TextConversion::Replaced : TextConversion::Exact;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string utf8;
  Cp932ToUtf8(cp932, utf8);
  return utf8;
}

TextConversion Utf8ToCp932(std::string_view utf8, std::string& cp932, char replacement) {
  bool replaced = false;
  Encode(utf8, cp932, replacement, Mode::Replace, replaced);
  return replaced ? TextConversion::Replaced : TextConversion::Exact;
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::string cp932;
  Utf8ToCp932(utf8, cp932);
  return cp932;
}

BOOL Utf8ToCp932Exact(std::string_view utf8, std::string& cp932) {
  bool replaced = false;
  return Encode(utf8, cp932, '?', Mode::Exact, replaced) ? TRUE : FALSE;
}

NameConversion Utf8ToCp932Name(std::string_view utf8, std::string& cp932, char replacement) {
  bool replaced = false, variant = false;
  Encode(utf8, cp932, replacement, Mode::Name, replaced, &variant);
  if (replaced) return NameConversion::Replaced;
  return variant ? NameConversion::Variant : NameConversion::Exact;
}

char32_t Cp932CharToUnicode(unsigned code) {
  const Tables& t = Get();
  if (code < 0x100) return IsLead(static_cast<unsigned char>(code)) ? kNoChar : t.single[code];
  if (code > 0xFFFF) return kNoChar;
  unsigned lead = code >> 8, trail = code & 0xFF;
  if (!IsLead(static_cast<unsigned char>(lead)) || !IsTrail(static_cast<unsigned char>(trail)))
    return kNoChar;
  return t.pair[LeadIndex(lead)][trail];
}

unsigned UnicodeToCp932Char(char32_t cp) {
  if (cp == 0 || cp >= 0x10000) return 0;
  return Get().encode[cp];
}
