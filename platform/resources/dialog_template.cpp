// Reading a compiled dialog template back into its structure.
#include "resources/template_bytes.h"

#include "win16/resources.h"

// Decodes the header and then the counted controls through one TemplateBytes cursor, so the order
// of the reads is the layout of the template, and builds the result in a local that reaches the
// caller only when every byte has been accounted for.
BOOL ReadDialogTemplate(const void* data, DWORD size, DialogTemplate* out) {
  if (!out) return FALSE;
  resources::TemplateBytes bytes(data, size);
  DialogTemplate dialog;
  dialog.style = bytes.dword();
  dialog.exStyle = bytes.dword();
  dialog.x = bytes.signedWord();
  dialog.y = bytes.signedWord();
  dialog.cx = bytes.signedWord();
  dialog.cy = bytes.signedWord();
  dialog.menu = bytes.name();
  dialog.className = bytes.name();
  dialog.caption = bytes.text();
  dialog.pointSize = bytes.word();
  dialog.faceName = bytes.text();
  WORD count = bytes.word();
  for (WORD i = 0; i < count && bytes.ok(); ++i) {
    DialogItemTemplate item;
    item.id = bytes.word();
    item.className = bytes.name();
    item.text = bytes.name();
    item.style = bytes.dword();
    item.exStyle = bytes.dword();
    item.x = bytes.signedWord();
    item.y = bytes.signedWord();
    item.cx = bytes.signedWord();
    item.cy = bytes.signedWord();
    WORD extra = bytes.word();
    item.creationData = bytes.raw(extra);
    // A control always has a class.
    if (item.className.ordinal == 0 && item.className.text.empty()) return FALSE;
    dialog.items.push_back(std::move(item));
  }
  // A cut in the last control's later fields gets past the class check, so ok() is tested again;
  // atEnd() refuses bytes left over after the counted controls.
  if (!bytes.ok() || !bytes.atEnd()) return FALSE;
  *out = std::move(dialog);
  return TRUE;
}
