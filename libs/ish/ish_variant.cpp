/*
 * Supplies the variant descriptions and the symbol tables behind the line encoders. Each alphabet
 * is assembled from byte ranges at compile time and then inverted, so that both directions are
 * plain array lookups. The position of a byte in its table is its symbol value, so reordering a
 * table changes the text format and breaks the reading of existing files.
 */
#include "ish/ish_variant.h"

#include <array>

namespace {

// Rows must stay in the order of the IshVariant enumerators, because VariantInfo uses the enum
// value as the index.
const IshVariantInfo kVariants[] = {
    {IshVariant::Jis7, 63, 60, 61, 78, 13, 16, "jis7"},
    {IshVariant::Jis8, 69, 66, 67, 79, 8, 8, "jis8"},
    {IshVariant::ShiftJis, 73, 70, 71, 78, 15, 16, "shift_jis"},
    {IshVariant::NonKana, 69, 66, 67, 79, 14, 16, "non-kana"},
};

// Appends the bytes first..last to `out` at `*n`.
template <size_t Size>
constexpr void Range(std::array<uint8_t, Size>& out, size_t& n, unsigned first, unsigned last) {
  // Both ends are included. Running past Size stops compilation, as the tables are constant
  // expressions, but ranges that are too short leave zero bytes at the end unnoticed.
  for (unsigned c = first; c <= last; ++c) out[n++] = static_cast<uint8_t>(c);
}

// The ranges add up to 2 + 10 + 49 + 30 = 91.
constexpr std::array<uint8_t, 91> MakeA91() {
  std::array<uint8_t, 91> a{};
  size_t n = 0;
  Range(a, n, 0x21, 0x22);
  Range(a, n, 0x24, 0x2D);
  Range(a, n, 0x2F, 0x5F);
  Range(a, n, 0x61, 0x7E);
  return a;
}

constexpr std::array<uint8_t, 128> MakeA128() {
  std::array<uint8_t, 128> a{};
  size_t n = 0;
  // Indices 7 and 8 are deliberately out of byte order.
  const uint8_t head[] = {0x23, 0x25, 0x26, 0x27, 0x29, 0x2B, 0x2C, 0x3F, 0x2F, 0x32};
  for (uint8_t c : head) a[n++] = c;
  Range(a, n, 0x34, 0x3E);
  Range(a, n, 0x41, 0x49);
  const uint8_t mid[] = {0x4B, 0x4C, 0x4E, 0x4F, 0x52};
  for (uint8_t c : mid) a[n++] = c;
  Range(a, n, 0x54, 0x5E);
  Range(a, n, 0x61, 0x6E);
  Range(a, n, 0x70, 0x76);
  const uint8_t tail[] = {0x78, 0x79, 0x7A, 0x7C};
  for (uint8_t c : tail) a[n++] = c;
  Range(a, n, 0xA1, 0xAC);
  Range(a, n, 0xAE, 0xB2);
  Range(a, n, 0xB4, 0xBE);
  Range(a, n, 0xC0, 0xCC);
  Range(a, n, 0xCE, 0xD2);
  Range(a, n, 0xD4, 0xDE);
  return a;
}

// The order matters beyond the mapping: the first 128 entries end at 0xC2, which leaves 0xC9 to
// 0xDF free for EncodeShiftJis to mark a shifted last character.
constexpr std::array<uint8_t, 182> MakeSJ1() {
  std::array<uint8_t, 182> a{};
  size_t n = 0;
  Range(a, n, 0x40, 0x5F);
  Range(a, n, 0x61, 0x7E);
  Range(a, n, 0x27, 0x2F);
  Range(a, n, 0x89, 0x97);
  Range(a, n, 0x30, 0x30);
  Range(a, n, 0x99, 0x9F);
  Range(a, n, 0xA1, 0xE9);
  Range(a, n, 0x31, 0x3F);
  return a;
}

// Its first 128 entries also serve alone as a 7-bit alphabet for trail bytes in the non-kana and
// shift_jis encoders.
constexpr std::array<uint8_t, 182> MakeSJ2() {
  std::array<uint8_t, 182> a{};
  size_t n = 0;
  Range(a, n, 0x40, 0x5F);
  Range(a, n, 0x61, 0x7E);
  Range(a, n, 0x80, 0x9F);
  Range(a, n, 0xA1, 0xF8);
  return a;
}

constexpr std::array<uint8_t, 32> MakeLead32() {
  std::array<uint8_t, 32> a{};
  size_t n = 0;
  Range(a, n, 0x89, 0x97);
  Range(a, n, 0x99, 0x9F);
  Range(a, n, 0xE0, 0xE9);
  return a;
}

constexpr auto kA91Table = MakeA91();
constexpr auto kA128Table = MakeA128();
constexpr auto kSJ1Table = MakeSJ1();
constexpr auto kSJ2Table = MakeSJ2();
constexpr auto kLead32Table = MakeLead32();

// Has 256 entries so that any byte is a valid index, and uses int16_t because indices reach 181
// while -1 marks bytes outside the alphabet.
template <size_t Size>
constexpr std::array<int16_t, 256> Inverse(const std::array<uint8_t, Size>& table) {
  std::array<int16_t, 256> inv{};
  for (auto& v : inv) v = -1;
  for (size_t i = 0; i < Size; ++i) inv[table[i]] = static_cast<int16_t>(i);
  return inv;
}

constexpr auto kA91Inv = Inverse(kA91Table);
constexpr auto kA128Inv = Inverse(kA128Table);
constexpr auto kSJ1Inv = Inverse(kSJ1Table);
constexpr auto kSJ2Inv = Inverse(kSJ2Table);
constexpr auto kLead32Inv = Inverse(kLead32Table);

}  // namespace

const IshVariantInfo& VariantInfo(IshVariant variant) { return kVariants[static_cast<int>(variant)]; }

// Leaves `variant` unchanged when no type ID matches.
bool VariantFromTypeId(uint8_t typeId, IshVariant& variant) {
  for (const IshVariantInfo& info : kVariants) {
    if (info.typeId == typeId) {
      variant = info.variant;
      return true;
    }
  }
  return false;
}

namespace ish_alphabet {

// Initialised from constant expressions, so the tables are ready before any dynamic initialiser
// runs.
const std::array<uint8_t, kA91> A91 = kA91Table;
const std::array<uint8_t, kA128> A128 = kA128Table;
const std::array<uint8_t, kSj> SJ1 = kSJ1Table;
const std::array<uint8_t, kSj> SJ2 = kSJ2Table;
const std::array<uint8_t, kLead32> LEAD32 = kLead32Table;

int IndexA91(uint8_t c) { return kA91Inv[c]; }
int IndexA128(uint8_t c) { return kA128Inv[c]; }
int IndexSJ1(uint8_t c) { return kSJ1Inv[c]; }
int IndexSJ2(uint8_t c) { return kSJ2Inv[c]; }
int IndexLead32(uint8_t c) { return kLead32Inv[c]; }

// The two parts cannot clash, as A91 is ASCII and the lead bytes start at 0x89; that byte gives 91
// + 0 = 91.
int IndexExt123(uint8_t c) {
  if (kA91Inv[c] >= 0) return kA91Inv[c];
  if (kLead32Inv[c] >= 0) return kA91 + kLead32Inv[c];
  return -1;
}

// The index must be 0 to 122; it is not checked.
uint8_t Ext123(int index) { return index < kA91 ? kA91Table[index] : kLead32Table[index - kA91]; }

}  // namespace ish_alphabet
