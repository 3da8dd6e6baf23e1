// Reading compiled accelerator tables and icon and cursor images.
#include "resources/template_bytes.h"

#include "win16/resources.h"

namespace {

// The end mark on the last accelerator of a table.
constexpr WORD kLastAccelerator = 0x80;
// The largest icon or cursor side the compiler writes.
constexpr WORD kMaxImageSide = 256;

}  // namespace

// The table has no count: six-byte entries follow each other until one carries the end mark, so
// empty data is refused and a table read successfully has at least one entry.
BOOL ReadAcceleratorTable(const void* data, DWORD size, std::vector<AcceleratorEntry>* out) {
  if (!out) return FALSE;
  resources::TemplateBytes bytes(data, size);
  std::vector<AcceleratorEntry> table;
  for (;;) {
    AcceleratorEntry entry;
    WORD flags = bytes.word();
    entry.key = bytes.word();
    entry.id = bytes.word();
    // A failed read gives flags of 0, which lack the end mark, so without this test truncated data
    // would keep the loop running.
    if (!bytes.ok()) return FALSE;
    // The mark belongs to the layout only: flags of 0x81 are stored as 0x01.
    entry.flags = WORD(flags & ~kLastAccelerator);
    table.push_back(entry);
    if (flags & kLastAccelerator) break;
  }
  if (!bytes.atEnd()) return FALSE;
  *out = std::move(table);
  return TRUE;
}

BOOL ReadImageTemplate(const void* data, DWORD size, ImageTemplate* out) {
  if (!out) return FALSE;
  resources::TemplateBytes bytes(data, size);
  ImageTemplate image;
  image.width = bytes.word();
  image.height = bytes.word();
  image.hotX = bytes.word();
  image.hotY = bytes.word();
  // The hot spot must lie inside the image, so a width of 32 allows hotX 0 to 31. The side limit
  // also keeps the reservation below to 65536 pixels.
  if (!bytes.ok() || image.width == 0 || image.height == 0 || image.width > kMaxImageSide ||
      image.height > kMaxImageSide || image.hotX >= image.width || image.hotY >= image.height) {
    return FALSE;
  }
  size_t count = size_t(image.width) * image.height;
  image.pixels.reserve(count);
  for (size_t i = 0; i < count; ++i) image.pixels.push_back(bytes.dword());
  if (!bytes.ok() || !bytes.atEnd()) return FALSE;
  *out = std::move(image);
  return TRUE;
}
