// Reading a compiled menu template: a flat list in which a popup's items
// follow it and the last item of each level carries MF_END.
#include "resources/template_bytes.h"

#include "win16/resources.h"
#include "win16/styles.h"

namespace {

// Menus deeper than this are refused rather than followed.
constexpr int kMaxDepth = 32;

// Reads one level up to its MF_END item; false when malformed.
bool ReadLevel(resources::TemplateBytes& bytes, int depth, std::vector<MenuTemplateItem>& items) {
  if (depth > kMaxDepth) return false;
  for (;;) {
    MenuTemplateItem item;
    WORD flags = bytes.word();
    item.id = bytes.word();
    item.text = bytes.text();
    if (!bytes.ok()) return false;
    item.flags = WORD(flags & ~MF_END);
    if ((flags & MF_POPUP) && !ReadLevel(bytes, depth + 1, item.items)) return false;
    items.push_back(std::move(item));
    if (flags & MF_END) return true;
  }
}

}  // namespace

BOOL ReadMenuTemplate(const void* data, DWORD size, std::vector<MenuTemplateItem>* out) {
  if (!out) return FALSE;
  resources::TemplateBytes bytes(data, size);
  std::vector<MenuTemplateItem> items;
  if (!ReadLevel(bytes, 0, items) || !bytes.atEnd()) return FALSE;
  *out = std::move(items);
  return TRUE;
}
