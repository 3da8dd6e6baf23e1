// The CRCs of the archive formats.
#pragma once

#include <cstddef>
#include <cstdint>

// CRC-16/ARC (LZH data and header CRC): reflected 0xA001, init 0; continue a
// running value by passing it back as `crc`.
uint16_t Crc16Arc(const void* data, size_t length, uint16_t crc = 0);
// CRC-32 (ARJ, ZIP, ISH volumes): reflected 0xEDB88320, init and final XOR
// 0xFFFFFFFF; pass the previous result to continue.
uint32_t Crc32(const void* data, size_t length, uint32_t crc = 0);
// The ISH CRC-16 register (polynomial 0x1021, MSB first): start at 0xFFFF and
// complement at the end for the stored value; an intact block followed by its
// big-endian CRC leaves the register at 0x1D0F.
uint16_t IshCrcUpdate(const void* data, size_t length, uint16_t reg);
