/*
 * Copies the collected text out, holding back one byte of the buffer for the closing NUL.
 */
#include "common/output_text.h"

#include "win16/text.h"

#include <cstring>

bool OutputText::CopyTo(char* buffer, size_t size) const {
  if (!buffer || size == 0) return text_.empty();
  size_t n = Cp932CutLength(text_.data(), text_.size(), size - 1);
  std::memcpy(buffer, text_.data(), n);
  buffer[n] = '\0';
  return n == text_.size();
}
