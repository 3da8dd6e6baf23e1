// LoadString: strings are kept in blocks of sixteen (string n in block
// n / 16 + 1), each string a byte count and its cp932 bytes.
#include "resources/resources_internal.h"
#include "resources/template_bytes.h"

#include "win16/text.h"

#include <cstring>
#include <string>

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (id > 0xFFFF) return 0;
  ResourceEntry block;
  if (!resources::FindEntry(module, MAKEINTRESOURCE((id >> 4) + 1), RT_STRING, &block)) return 0;
  resources::TemplateBytes bytes(block.data, block.size);
  std::string text;
  for (UINT i = 0; i <= (id & 15); ++i) {
    WORD length = bytes.word();
    text = bytes.raw(length);
  }
  if (!bytes.ok()) return 0;
  size_t copied = Cp932CutLength(text.data(), text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}
