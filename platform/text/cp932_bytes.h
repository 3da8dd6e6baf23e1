// Byte classes of code page 932, shared by the text services of the layer.
#pragma once

namespace cp932 {

// True for a byte that starts a double-byte character (0x81-0x9F, 0xE0-0xFC).
inline bool IsLead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// True for a byte that may follow a lead byte (0x40-0x7E, 0x80-0xFC).
inline bool IsTrail(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// The length (1 or 2) of the character that starts at `s` in a NUL-terminated
// string. A lead byte that is not followed by a trail byte (NUL included)
// stands alone as one byte, so a scan never runs past the terminator.
inline unsigned CharLength(const unsigned char* s) {
  return (IsLead(s[0]) && IsTrail(s[1])) ? 2 : 1;
}

}  // namespace cp932
