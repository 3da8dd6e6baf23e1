// The four ISH text variants: their line geometry, header identification and
// the character alphabets their line encoders use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The variants: 7-bit JIS, 8-bit JIS (half-width kana), Shift-JIS, and
// Shift-JIS without half-width kana.
enum class IshVariant { Jis7, Jis8, ShiftJis, NonKana };

// Geometry and identification of one variant.
struct IshVariantInfo {
  IshVariant variant;
  int lineBytes;         // L: raw bytes per line (number, payload, CRC)
  int payloadBytes;      // P = L - 3, also the data lines per block
  int checkRows;         // N = L - 2, rows of a block including the vertical line
  int textChars;         // characters of one encoded line
  uint8_t typeId;        // header byte 11
  uint8_t headerByte10;  // header byte 10
  const char* titleName; // the variant text of the title line
};

// The description of `variant`.
const IshVariantInfo& VariantInfo(IshVariant variant);

// The variant whose header type ID is `typeId`; false when none has it.
bool VariantFromTypeId(uint8_t typeId, IshVariant& variant);

// Alphabets: symbol index -> character byte, and character byte -> index
// (-1 when the byte is not in the alphabet).
namespace ish_alphabet {

constexpr int kA91 = 91, kA128 = 128, kSj = 182, kLead32 = 32, kExt123 = 123;

extern const std::array<uint8_t, kA91> A91;        // printable ASCII without # . `
extern const std::array<uint8_t, kA128> A128;      // ASCII and half-width katakana
extern const std::array<uint8_t, kSj> SJ1;         // shift_jis, not after a lead byte
extern const std::array<uint8_t, kSj> SJ2;         // shift_jis trail bytes
extern const std::array<uint8_t, kLead32> LEAD32;  // kanji lead bytes of non-kana

// Index of `c` in the alphabet, or -1.
int IndexA91(uint8_t c);
int IndexA128(uint8_t c);
int IndexSJ1(uint8_t c);
int IndexSJ2(uint8_t c);
int IndexLead32(uint8_t c);
// EXT123 is A91 followed by LEAD32.
int IndexExt123(uint8_t c);
uint8_t Ext123(int index);

// True when `c` switches the shift_jis line state machine to its trail state
// (0x80-0x9F or 0xE0-0xE9).
inline bool IsShiftJisLead(uint8_t c) { return (c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xE9); }

}  // namespace ish_alphabet
