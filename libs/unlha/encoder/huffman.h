// Length-limited Huffman code lengths and canonical codes for the block tables.
#pragma once

#include <cstdint>

// The longest code any table of the block format can describe.
constexpr int kMaxCodeLength = 16;

// Fills lengths[0..count) with a complete prefix code of at most `limit` bits
// for the given frequencies (unused symbols get 0). Returns the number of used
// symbols; when it is below 2 every length is 0, since the block format sends
// such a table in its single-symbol form.
int BuildCodeLengths(const uint32_t* freq, int count, int limit, uint8_t* lengths);

// Fills codes[0..count) with the canonical codes of `lengths`: shorter codes
// first, and the lower symbol first among equal lengths.
void MakeCanonicalCodes(const uint8_t* lengths, int count, uint16_t* codes);
