// Painted text per window, from GDI's text observer and the paint cycle.
#include "automation/painted_text.h"
#include "automation/automation.h"

#include "gdi/window_dc.h"
#include "user/user_internal.h"
#include "win16/text.h"

#include <map>

namespace automation {
namespace {

std::map<HWND, std::vector<PaintedText>>& Texts() {
  static auto* texts = new std::map<HWND, std::vector<PaintedText>>;
  return *texts;
}


// Watching starts with the first paint in a process that serves automation,
// so the first window's first paint is seen, before any message loop runs.
void PaintBegins(HWND hwnd) {
  if (!Active()) return;
  WatchPaintedText();
  Texts()[hwnd].clear();
}

[[maybe_unused]] const bool installed = (user::SetPaintObserver(PaintBegins), true);

void TextDrawn(const gdi::TextRecord& record) {
  HWND hwnd = user::WindowOfDc(record.hdc);
  if (!hwnd) return;
  PaintedText t;
  t.x = record.x;
  t.y = record.y;
  t.text = record.text;
  t.background = record.background;
  t.opaque = record.opaque;
  t.utf8.assign(record.bytes.data(), record.bytes.size());  // cp932 until TextOf
  auto& list = Texts()[hwnd];
  // A window that keeps drawing through GetDC without ever painting is
  // bounded to its latest outputs.
  if (list.size() >= 4096) list.erase(list.begin());
  list.push_back(std::move(t));
}

}  // namespace

void WatchPaintedText() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  gdi::SetTextObserver(TextDrawn);
}

std::vector<PaintedText> TextOf(HWND hwnd) {
  std::vector<PaintedText> out;
  auto it = Texts().find(hwnd);
  if (it == Texts().end()) return out;
  for (PaintedText t : it->second) {
    t.utf8 = Cp932ToUtf8(t.utf8);
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace automation
