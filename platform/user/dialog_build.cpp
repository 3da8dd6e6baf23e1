// Dialog templates in memory: compiling a DialogTemplate into the resource
// form (BuildDialogTemplate) and finding where compiled bytes end.
#include "user/dialog_internal.h"
#include "win16/kernel.h"

#include <cstring>
#include <string>

namespace user {
namespace {

// Turns a dialog description into one packed run of bytes in a global memory block, and measures
// such a run when its size is unknown. BuildDialogTemplate gathers the header and then each item
// through Writer before it allocates anything. DialogTemplateLength steps over the same fields in
// the same order with Walker, so a change to the layout has to be made in both. A name is either
// this mark and a two-byte number, or text ended by a NUL.
constexpr unsigned char kOrdinalMark = 0xFF;

class Writer {
 public:
  void Word(WORD v) {
    out_ += static_cast<char>(v & 0xFF);
    out_ += static_cast<char>(v >> 8);
  }
  void Dword(DWORD v) {
    Word(static_cast<WORD>(v & 0xFFFF));
    Word(static_cast<WORD>(v >> 16));
  }
  void Text(const std::string& s) {
    out_.append(s.c_str());  // up to an embedded NUL, which would end it anyway
    out_ += '\0';
  }
  // Ordinal 0 means the name is text; with empty text too, a single NUL is written, which stands
  // for no name.
  void Name(const TemplateName& n) {
    if (n.ordinal) {
      out_ += static_cast<char>(kOrdinalMark);
      Word(n.ordinal);
    } else {
      Text(n.text);
    }
  }
  void Raw(const std::string& s) { out_ += s; }
  const std::string& Bytes() const { return out_; }

 private:
  std::string out_;
};

// Walks compiled bytes up to `limit`; once a step would pass it, the walk
// has failed and reads nothing more.
class Walker {
 public:
  Walker(const unsigned char* p, size_t limit) : p_(p), limit_(limit) {}
  bool Ok() const { return ok_; }
  void Skip(size_t n) {
    if (!Need(n)) return;
    at_ += n;
  }
  WORD Word() {
    if (!Need(2)) return 0;
    WORD v = static_cast<WORD>(p_[at_] | p_[at_ + 1] << 8);
    at_ += 2;
    return v;
  }
  void Text() {
    while (Need(1) && p_[at_] != 0) ++at_;
    // Steps over the NUL. If the loop stopped at the limit instead, the walk has already failed
    // and this does nothing.
    Skip(1);
  }
  void Name() {
    if (Need(1) && p_[at_] == kOrdinalMark) {
      Skip(3);
    } else {
      Text();
    }
  }
  size_t At() const { return at_; }

 private:
  // `at_` moves only after this check, so the subtraction cannot wrap, whereas adding a huge `n`
  // to `at_` could. A failure sticks, even for a later, smaller step.
  bool Need(size_t n) {
    if (ok_ && limit_ - at_ >= n) return true;
    ok_ = false;
    return false;
  }
  const unsigned char* p_;
  size_t limit_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

DWORD DialogTemplateLength(const void* bytes, DWORD limit) {
  if (!bytes) return 0;
  Walker w(static_cast<const unsigned char*>(bytes), limit);
  w.Skip(4 + 4 + 8);  // style, extended style, x, y, cx, cy
  w.Name();           // menu
  w.Name();           // class
  w.Text();           // caption
  // The point size and face name have their place even without a font, as BuildDialogTemplate then
  // writes 0 and an empty string.
  w.Skip(2);          // point size
  w.Text();           // face name
  WORD count = w.Word();
  for (WORD i = 0; i < count; ++i) {
    w.Skip(2);  // id
    w.Name();   // class
    w.Name();   // text
    w.Skip(4 + 4 + 8);
    WORD extra = w.Word();
    w.Skip(extra);
  }
  return w.Ok() ? static_cast<DWORD>(w.At()) : 0;
}

}  // namespace user

HGLOBAL BuildDialogTemplate(const DialogTemplate* dialog) {
  if (!dialog) return nullptr;
  user::Writer w;
  DWORD style = dialog->style;
  // Naming a font is enough: the style bit is added for the caller. If the bit is set but the size
  // or face is missing, the bit stays and the font fields are written empty.
  if (dialog->pointSize && !dialog->faceName.empty()) style |= DS_SETFONT;
  w.Dword(style);
  w.Dword(dialog->exStyle);
  w.Word(static_cast<WORD>(dialog->x));
  w.Word(static_cast<WORD>(dialog->y));
  w.Word(static_cast<WORD>(dialog->cx));
  w.Word(static_cast<WORD>(dialog->cy));
  w.Name(dialog->menu);
  w.Name(dialog->className);
  w.Text(dialog->caption);
  bool font = (style & DS_SETFONT) && dialog->pointSize && !dialog->faceName.empty();
  w.Word(font ? dialog->pointSize : 0);
  w.Text(font ? dialog->faceName : std::string());
  w.Word(static_cast<WORD>(dialog->items.size()));
  for (const DialogItemTemplate& item : dialog->items) {
    // Nothing is allocated yet, so an item without a class can end the build here with nothing to
    // free.
    if (item.className.ordinal == 0 && item.className.text.empty()) return nullptr;
    w.Word(item.id);
    w.Name(item.className);
    w.Name(item.text);
    w.Dword(item.style | WS_CHILD);
    w.Dword(item.exStyle);
    w.Word(static_cast<WORD>(item.x));
    w.Word(static_cast<WORD>(item.y));
    w.Word(static_cast<WORD>(item.cx));
    w.Word(static_cast<WORD>(item.cy));
    w.Word(static_cast<WORD>(item.creationData.size()));
    w.Raw(item.creationData);
  }
  const std::string& bytes = w.Bytes();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(block);
  // The block is unlocked and now the caller's to free.
  return block;
}

// A non-null `className` wins over `classAtom`. Position and size are in dialog units and narrowed
// to 16 bits.
DialogItemTemplate DialogItem(WORD id, WORD classAtom, const std::string& text, DWORD style, int x, int y, int cx,
                              int cy, const char* className) {
  DialogItemTemplate item;
  item.id = id;
  if (className) {
    item.className.text = className;
  } else {
    item.className.ordinal = classAtom;
  }
  item.text.text = text;
  item.style = WS_CHILD | WS_VISIBLE | style;
  item.x = static_cast<short>(x);
  item.y = static_cast<short>(y);
  item.cx = static_cast<short>(cx);
  item.cy = static_cast<short>(cy);
  return item;
}
