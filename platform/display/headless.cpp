// The headless display: framebuffers in memory, a virtual screen, and input
// only from the host hooks (tests and automation).
#include "display/display.h"
#include "win16/host.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>

namespace display {
namespace {

// One window's pixels, row after row with no padding. An empty `pixels` means Fit has not run yet;
// afterwards it holds width * height entries.
struct Framebuffer {
  int width = 1, height = 1;
  std::vector<uint32_t> pixels;
  bool visible = false;
  RECT screenRect{};
};

// The window system creates and draws surfaces by window id, while the host hooks feed input
// through Inject for NextEvent to take. `lock_` guards the size, surfaces, events and clipboard;
// `wake_` is set once in the constructor and read without it. Pixels and ScreenPixels return raw
// pointers that outlive the lock, so drawing through them is not covered by it.
class Headless : public Backend {
 public:
  Headless() {
    // Non-blocking, because NextEvent reads it while holding the lock and would otherwise hang
    // there when the counter is zero.
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    const char* env = std::getenv("KOVRA_SCREEN");
    int w = 0, h = 0;
    // "800x600" is accepted; a value without two numbers from 1 to 8192 leaves the default of 1024
    // by 768.
    if (env && std::sscanf(env, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192) {
      screen_ = SIZE{w, h};
    }
  }
  ~Headless() override {
    if (wake_ >= 0) close(wake_);
  }

  SIZE ScreenSize() override {
    std::lock_guard<std::mutex> guard(lock_);
    return screen_;
  }
  void SetScreenSize(int width, int height) override {
    std::lock_guard<std::mutex> guard(lock_);
    if (width > 0 && height > 0) screen_ = SIZE{width, height};
    // Clearing makes ScreenPixels build a fresh buffer. Its own check compares only the pixel
    // count, which would miss a change from 800x600 to 600x800.
    screenPixels_.clear();
  }

  bool CreateSurface(unsigned id, int width, int height) override {
    std::lock_guard<std::mutex> guard(lock_);
    // A new id gets an empty Framebuffer here, which Fit then fills with white.
    Framebuffer& fb = surfaces_[id];
    Fit(fb, width, height);
    return true;
  }
  void DestroySurface(unsigned id) override {
    std::lock_guard<std::mutex> guard(lock_);
    surfaces_.erase(id);
  }
  void ResizeSurface(unsigned id, int width, int height) override {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = surfaces_.find(id);
    if (it != surfaces_.end()) Fit(it->second, width, height);
  }
  void ShowSurface(unsigned id, bool visible, const RECT& screenRect) override {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return;
    it->second.visible = visible;
    it->second.screenRect = screenRect;
  }
  gdi::Surface Pixels(unsigned id) override {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return gdi::Surface{};
    Framebuffer& fb = it->second;
    // The last value is the row stride, equal to the width here. Adding other windows to the map
    // does not move these pixels.
    return gdi::Surface{fb.pixels.data(), fb.width, fb.height, fb.width};
  }
  gdi::Surface ScreenPixels() override {
    std::lock_guard<std::mutex> guard(lock_);
    size_t size = static_cast<size_t>(screen_.cx) * screen_.cy;
    if (screenPixels_.size() != size) screenPixels_.assign(size, 0xC0C0C0);
    return gdi::Surface{screenPixels_.data(), screen_.cx, screen_.cy, screen_.cx};
  }
  void Present(unsigned, const RECT&) override {}

  std::vector<int> Descriptors() override { return {wake_}; }
  bool NextEvent(Event* event) override {
    std::lock_guard<std::mutex> guard(lock_);
    // The counter is read under the same lock that guards the queue, so an event queued after this
    // check still brings its own wake-up.
    if (events_.empty()) {
      uint64_t count;
      // Reset the wake-up only once everything it announced has been taken.
      if (wake_ >= 0 && read(wake_, &count, sizeof count) < 0) {
      }
      return false;
    }
    *event = std::move(events_.front());
    events_.pop_front();
    return true;
  }

  // The clipboard is this process's own: there is no desktop to share it with.
  bool SetClipboardText(const std::string& utf8) override {
    std::lock_guard<std::mutex> guard(lock_);
    clipboard_ = utf8;
    return true;
  }
  bool ClipboardText(std::string* utf8) override {
    std::lock_guard<std::mutex> guard(lock_);
    *utf8 = clipboard_;
    // Empty text counts as no text, so setting an empty string clears the clipboard.
    return !clipboard_.empty();
  }

  // Queues an event from a host hook and wakes a waiting GetMessage.
  void Inject(Event event) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      events_.push_back(std::move(event));
    }
    // Written after the event is queued, so that a woken reader finds it. If a reader has already
    // taken the event, the late wake-up only costs one NextEvent call that returns false.
    uint64_t one = 1;
    if (wake_ >= 0 && write(wake_, &one, sizeof one) < 0) {
    }
  }
  void DropEvents() {
    std::lock_guard<std::mutex> guard(lock_);
    events_.clear();
  }
  bool Copy(unsigned id, HostFramebuffer* out) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return false;
    out->width = it->second.width;
    out->height = it->second.height;
    // The pixels are copied under the lock, so later drawing or resizing does not change what the
    // caller holds.
    out->pixels = it->second.pixels;
    return true;
  }

 private:
  // Resizes a framebuffer, keeping the top-left pixels and filling new ones white.
  static void Fit(Framebuffer& fb, int width, int height) {
    // A window may be far larger than any screen; only this much of it is
    // kept, and drawing beyond it is clipped away.
    constexpr int kLargest = 4096;
    // A width of 0 becomes 1 and one of 5000 becomes 4096, so a surface can be smaller than its
    // window.
    width = width < 1 ? 1 : width > kLargest ? kLargest : width;
    height = height < 1 ? 1 : height > kLargest ? kLargest : height;
    // An unchanged size keeps the same storage, so pointers from Pixels stay valid.
    if (!fb.pixels.empty() && fb.width == width && fb.height == height) return;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFFFFFF);
    if (!fb.pixels.empty()) {
      // Only the overlap is copied: going from 100x50 to 80x60 keeps 80x50 pixels and leaves the
      // ten new rows white. The old and new rows differ in length, so each index uses its own
      // width.
      int cw = width < fb.width ? width : fb.width;
      int ch = height < fb.height ? height : fb.height;
      for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
          pixels[static_cast<size_t>(y) * width + x] = fb.pixels[static_cast<size_t>(y) * fb.width + x];
        }
      }
    }
    // The old storage is freed when this function returns, which ends the life of pointers handed
    // out earlier by Pixels.
    fb.pixels.swap(pixels);
    fb.width = width;
    fb.height = height;
  }

  std::mutex lock_;
  SIZE screen_{1024, 768};
  std::map<unsigned, Framebuffer> surfaces_;
  std::vector<uint32_t> screenPixels_;
  std::deque<Event> events_;
  std::string clipboard_;
  int wake_ = -1;
};

Headless& Instance() {
  static Headless* headless = new Headless;  // lives for the whole process
  return *headless;
}

}  // namespace

// The headless display, which Current() falls back to.
Backend& HeadlessBackend() { return Instance(); }

}  // namespace display

// This hook and the input hooks below go straight to the headless instance, whichever backend
// Current() returns.
void HostSetScreenSize(int width, int height) { display::Instance().SetScreenSize(width, height); }

void HostHeadlessKey(int vk, bool down, int repeat) {
  display::Event e;
  e.kind = display::Event::Kind::Key;
  // Only the low byte is kept, so a key code stays within 0 to 255; a repeat count below 1 is
  // raised to 1.
  e.vk = vk & 0xFF;
  e.down = down;
  e.repeat = repeat < 1 ? 1 : repeat;
  display::Instance().Inject(std::move(e));
}

void HostHeadlessChars(const std::string& cp932) {
  if (cp932.empty()) return;
  display::Event e;
  e.kind = display::Event::Kind::Chars;
  e.bytes = cp932;
  display::Instance().Inject(std::move(e));
}

void HostHeadlessMouse(int x, int y, HostMouseButton button, bool down) {
  display::Event e;
  e.kind = display::Event::Kind::Mouse;
  e.x = x;
  e.y = y;
  // The value passes through unchanged, so HostMouseButton has to number its buttons as
  // Event::button does.
  e.button = static_cast<int>(button);
  e.down = down;
  display::Instance().Inject(std::move(e));
}

bool HostHeadlessSurface(HWND hwnd, HostFramebuffer* out) {
  if (!out) return false;
  // The window handle's value serves as the surface id.
  unsigned id = static_cast<unsigned>(HANDLE_VALUE(hwnd));
  if (&display::Current() == &display::Instance()) return display::Instance().Copy(id, out);
  // Another display holds the framebuffers (automation saving a window).
  gdi::Surface s = display::Current().Pixels(id);
  // No pixels means no such window; `out` is then left as it was.
  if (!s.pixels) return false;
  out->width = s.width;
  out->height = s.height;
  out->pixels.clear();
  // Copied row by row because another backend's rows may be longer than the visible width; the
  // result has no padding.
  for (int y = 0; y < s.height; ++y) out->pixels.insert(out->pixels.end(), s.Row(y), s.Row(y) + s.width);
  return true;
}

namespace display {
// Forgets queued input (HostResetWindowSystem).
void DropQueuedInput() { Instance().DropEvents(); }
}  // namespace display
