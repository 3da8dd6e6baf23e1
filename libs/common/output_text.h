// The output text of a command: lines ending in a bare line feed, copied into
// the caller's buffer (cut to fit, always NUL-terminated).
#pragma once

#include <cstddef>
#include <string>

class OutputText {
 public:
  // Appends text (use "\n" line ends).
  void Append(const std::string& text) { text_ += text; }
  void AppendLine(const std::string& line) { text_ += line; text_ += '\n'; }
  const std::string& text() const { return text_; }
  // Copies the text into `buffer` of `size` bytes, cut without splitting a
  // double-byte character; returns true when it fitted whole. A null buffer or
  // a size of 0 copies nothing and returns true only for empty text.
  bool CopyTo(char* buffer, size_t size) const;

 private:
  std::string text_;
};
