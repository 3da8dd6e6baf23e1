// One ISH text line: L raw bytes (line number, payload, CRC-16) and the
// printable characters a variant turns them into.
#pragma once

#include "ish/ish_variant.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Writes the line CRC of `raw` (bytes 0 .. L-3) big-endian into its last two bytes.
void SealLine(uint8_t* raw, size_t lineBytes);

// True when the CRC residue over all L bytes of `raw` is that of an intact line.
bool LineCrcOk(const uint8_t* raw, size_t lineBytes);

// Encodes the variant's L raw bytes into its characters (78 or 79 bytes).
std::string EncodeLine(IshVariant variant, const uint8_t* raw);

// Decodes a line of `length` characters into the variant's L raw bytes; false
// when the length is wrong, a character is outside the alphabet or a value is
// out of range. The CRC is not checked here.
bool DecodeLine(IshVariant variant, const char* text, size_t length, uint8_t* raw);

// The file CRC that ends a data stream: the ISH CRC-16 of `data`, complemented.
uint16_t IshFileCrc(const uint8_t* data, size_t size);
