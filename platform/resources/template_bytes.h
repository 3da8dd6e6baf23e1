// Internal: a bounds-checked little-endian reader over a compiled resource,
// shared by the template readers. Every read fails softly: once a read runs
// past the end, `ok` stays false and later reads return zeros.
#pragma once

#include "win16/resources.h"

#include <cstring>
#include <string>

namespace resources {

// The marker byte of a numbered name in a template (never a cp932 first byte).
constexpr unsigned char kOrdinalMark = 0xFF;

class TemplateBytes {
 public:
  TemplateBytes(const void* data, DWORD size)
      : bytes_(static_cast<const unsigned char*>(data)), size_(data ? size : 0) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == size_; }

  unsigned char byte() {
    if (!need(1)) return 0;
    return bytes_[at_++];
  }
  WORD word() {
    if (!need(2)) return 0;
    WORD value = WORD(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return value;
  }
  short signedWord() { return static_cast<short>(word()); }
  DWORD dword() {
    WORD low = word();
    WORD high = word();
    return DWORD(low) | DWORD(high) << 16;
  }
  // A NUL-terminated string; fails when the NUL is missing.
  std::string text() {
    if (!ok_) return std::string();
    const void* nul = std::memchr(bytes_ + at_, 0, size_ - at_);
    if (!nul) {
      ok_ = false;
      return std::string();
    }
    size_t length = static_cast<const unsigned char*>(nul) - (bytes_ + at_);
    std::string value(reinterpret_cast<const char*>(bytes_ + at_), length);
    at_ += length + 1;
    return value;
  }
  // A name: the ordinal mark and a number, or a string.
  TemplateName name() {
    TemplateName value;
    if (need(1) && bytes_[at_] == kOrdinalMark) {
      ++at_;
      value.ordinal = word();
      if (value.ordinal == 0) ok_ = false;
    } else {
      value.text = text();
    }
    return value;
  }
  // `count` raw bytes.
  std::string raw(size_t count) {
    if (!need(count)) return std::string();
    std::string value(reinterpret_cast<const char*>(bytes_ + at_), count);
    at_ += count;
    return value;
  }

 private:
  bool need(size_t count) {
    if (!ok_ || size_ - at_ < count) {
      ok_ = false;
      return false;
    }
    return true;
  }

  const unsigned char* bytes_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace resources
