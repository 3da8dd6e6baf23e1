// What a compile produces: resources with their type, name and bytes, and
// the little-endian writer that lays out their templates.
#pragma once

#include "diagnostics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// Resource type numbers (RT_*).
enum ResourceType : uint16_t {
  kCursor = 1,
  kBitmap = 2,
  kIcon = 3,
  kMenu = 4,
  kDialog = 5,
  kString = 6,
  kAccelerator = 9,
};

// A resource or template name: a number, or a cp932 text.
struct Name {
  uint16_t ordinal = 0;  // 0 when `text` is the name
  std::string text;      // cp932
  std::string shown;     // as written, for messages and comments
};

// One compiled resource.
struct Resource {
  uint16_t type = 0;
  Name name;
  std::vector<uint8_t> data;
  Location where;  // where it was defined
};

// Appends little-endian fields to a byte buffer.
class ByteWriter {
 public:
  void byte(uint8_t value) { bytes_.push_back(value); }
  void word(uint16_t value) {
    byte(uint8_t(value));
    byte(uint8_t(value >> 8));
  }
  void dword(uint32_t value) {
    word(uint16_t(value));
    word(uint16_t(value >> 16));
  }
  // A NUL-terminated text.
  void text(const std::string& value) {
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    byte(0);
  }
  // A name: 0xFF and a word for a number, else the text.
  void name(const Name& value) {
    if (value.ordinal) {
      byte(0xFF);
      word(value.ordinal);
    } else {
      text(value.text);
    }
  }
  void raw(const std::string& value) { bytes_.insert(bytes_.end(), value.begin(), value.end()); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace rc
