// The sdl display: each top-level window is an SDL window showing its
// framebuffer, the host window manager draws the frames, and SDL's events
// become the layer's input. Also where the backend in use is chosen.
#include "display/display.h"
#include "display/xdnd_source.h"
#include "display/sdl_keys.h"
#include "win16/keys.h"
#include "win16/messages.h"
#include "win16/text.h"
#include "win16/user.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

namespace user {
// Activates the top-level window `top` (null: none of this process's).
HWND ActivateBy(HWND top, WORD how);
}  // namespace user

namespace display {

// The headless display (headless.cpp).
Backend& HeadlessBackend();

namespace {

struct HostWindow {
  SDL_Window* window = nullptr;
  SDL_Surface* wrapper = nullptr;  // the pixels below, as SDL sees them
  int width = 1, height = 1;
  std::vector<uint32_t> pixels;
  bool visible = false;
  int x = 0, y = 0;  // where the client area was last put on the host screen
  int band = 0;      // rows above the client area it shows: the menu bar
};

// What NextEvent leaves for the window system once the backend's lock is off.
struct Placement {
  unsigned id = 0;
  bool move = false, size = false;
  int x = 0, y = 0, width = 0, height = 0;
};

HWND HandleOf(unsigned id) { return MAKE_HANDLE(HWND, id); }

class Sdl : public Backend {
 public:
  bool Start() {
    // A window surface through OpenGL costs ten times as much per update
    // and changes the X window's id.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Ctrl+C and termination keep their ordinary meaning for the process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The first click into an inactive window reaches it; the window system
    // decides about activation itself.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The desktop's own server, never a stand-in: SDL would otherwise fall
    // back to drawing off screen, where nobody sees the windows. An
    // SDL_VIDEODRIVER in the environment still chooses.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x && *x)
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    else if (wayland && *wayland)
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (driver && (!chosen || !*chosen) && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
      SDL_Quit();
      return false;
    }
    SDL_StartTextInput();
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) screen_ = SIZE{bounds.w, bounds.h};
    return true;
  }

  SIZE ScreenSize() override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return screen_;
  }
  void SetScreenSize(int width, int height) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (width > 0 && height > 0) screen_ = SIZE{width, height};
    screenPixels_.clear();
  }

  bool CreateSurface(unsigned id, int width, int height) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    HostWindow& w = windows_[id];
    if (!w.window) {
      Fit(w, width, height);
      w.band = BandOf(HandleOf(id));
      w.window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w.width, w.height + w.band,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
      if (!w.window) {
        std::fprintf(stderr, "kovra: cannot create a window: %s\n", SDL_GetError());
        windows_.erase(id);
        return false;
      }
      byHost_[SDL_GetWindowID(w.window)] = id;
      NoteConnection(w.window);
      MarkAsLayerWindow(w.window);
    } else {
      Fit(w, width, height);
    }
    return true;
  }
  void DestroySurface(unsigned id) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    if (it->second.wrapper) SDL_FreeSurface(it->second.wrapper);
    if (it->second.window) {
      NoteFocusLeaving(it->second.window);
      byHost_.erase(SDL_GetWindowID(it->second.window));
      SDL_DestroyWindow(it->second.window);
    }
    windows_.erase(it);
  }
  void ResizeSurface(unsigned id, int width, int height) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    HostWindow& w = it->second;
    Fit(w, width, height);
    FitHostWindow(w, BandOf(HandleOf(id)));
  }
  void ShowSurface(unsigned id, bool visible, const RECT& screenRect) override {
    (void)screenRect;  // the host window shows the client area; its frame is the host's
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    HostWindow& w = it->second;
    if (!visible) {
      if (w.visible) {
        NoteFocusLeaving(w.window);
        SDL_HideWindow(w.window);
      }
      w.visible = false;
      return;
    }
    HWND hwnd = HandleOf(id);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    bool banded = FitHostWindow(w, BandOf(hwnd));
    if (!w.visible || banded || origin.x != w.x || origin.y != w.y) {
      w.x = origin.x;
      w.y = origin.y;
      SDL_SetWindowPosition(w.window, w.x, w.y - w.band);
    }
    Decorate(hwnd, w.window);
    if (!w.visible || banded) {
      SDL_ShowWindow(w.window);
      w.visible = true;
      Blit(w, SDL_Rect{0, 0, w.width, w.height});
      BlitBand(w);
    }
  }
  void RaiseSurface(unsigned id) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto it = windows_.find(id);
    if (it == windows_.end() || !it->second.visible || !it->second.window) return;
    SDL_RaiseWindow(it->second.window);
    // A window that is never active (a tip) comes up without the keyboard.
    if (GetWindowLong(HandleOf(id), GWL_EXSTYLE) & WS_EX_NOACTIVATE) return;
    if (SDL_GetKeyboardFocus() != it->second.window) SDL_SetWindowInputFocus(it->second.window);
  }
  gdi::Surface Pixels(unsigned id) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto it = windows_.find(id);
    if (it == windows_.end()) return gdi::Surface{};
    HostWindow& w = it->second;
    return gdi::Surface{w.pixels.data(), w.width, w.height, w.width};
  }
  gdi::Surface ScreenPixels() override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    size_t size = static_cast<size_t>(screen_.cx) * screen_.cy;
    if (screenPixels_.size() != size) screenPixels_.assign(size, 0xC0C0C0);
    return gdi::Surface{screenPixels_.data(), screen_.cx, screen_.cy, screen_.cx};
  }
  void Present(unsigned id, const RECT& rect) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto it = windows_.find(id);
    if (it == windows_.end() || !it->second.visible) return;
    Blit(it->second, SDL_Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
  }
  void ShowCursorShape(unsigned shape) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (!shape) {
      SDL_ShowCursor(SDL_DISABLE);
      return;
    }
    SDL_SystemCursor kind = SDL_SYSTEM_CURSOR_ARROW;
    switch (shape) {
      case 32513: kind = SDL_SYSTEM_CURSOR_IBEAM; break;
      case 32514: kind = SDL_SYSTEM_CURSOR_WAIT; break;
      case 32515: kind = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
      case 32640: kind = SDL_SYSTEM_CURSOR_SIZEALL; break;
      case 32642: kind = SDL_SYSTEM_CURSOR_SIZENWSE; break;
      case 32643: kind = SDL_SYSTEM_CURSOR_SIZENESW; break;
      case 32644: kind = SDL_SYSTEM_CURSOR_SIZEWE; break;
      case 32645: kind = SDL_SYSTEM_CURSOR_SIZENS; break;
      default: break;
    }
    SDL_Cursor*& cursor = cursors_[kind];
    if (!cursor) cursor = SDL_CreateSystemCursor(kind);
    if (cursor) SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
  }
  void PresentMenuBar(unsigned id) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto it = windows_.find(id);
    if (it == windows_.end() || !it->second.visible) return;
    BlitBand(it->second);
  }

  // Input injected through the host hooks (automation, tests) comes first,
  // from the headless display's queue.
  std::vector<int> Descriptors() override {
    std::vector<int> fds = HeadlessBackend().Descriptors();
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (connection_ >= 0) fds.push_back(connection_);
    if (connection_ >= 0 || windows_.empty()) return fds;
    // No descriptor to wait on (not X11): look for input at a steady pace.
    if (ticker_ < 0) {
      ticker_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
      itimerspec every{{0, 20000000}, {0, 20000000}};
      if (ticker_ >= 0) timerfd_settime(ticker_, 0, &every, nullptr);
    }
    if (ticker_ >= 0) fds.push_back(ticker_);
    return fds;
  }

  bool NextEvent(Event* event) override {
    if (HeadlessBackend().NextEvent(event)) return true;
    for (;;) {
      Placement placement;
      HWND closing = nullptr, activating = nullptr;
      bool drained = false;
      {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (ticker_ >= 0) {
          uint64_t count;
          if (read(ticker_, &count, sizeof count) < 0) {
            // Not yet due: nothing to take.
          }
        }
        SDL_Event e;
        if (!SDL_PollEvent(&e)) {
          drained = true;
        } else if (Translate(e, event, &placement, &closing, &activating)) {
          return true;
        }
      }
      if (drained) {
        // The focus went to another program's window (no window of this
        // process took it): the active window hears that it is inactive, so
        // that coming back is an activation again.
        HWND lost = losing_;
        losing_ = nullptr;
        if (lost && GetActiveWindow() == lost) user::ActivateBy(nullptr, WA_INACTIVE);
        if (refocus_) FocusActiveWindow();
        return false;
      }
      // Calls into the window system come back to this backend.
      if (closing) PostMessage(closing, WM_CLOSE, 0, 0);
      if (activating && IsWindowVisible(activating) && GetActiveWindow() != activating) SetActiveWindow(activating);
      if (placement.id) Place(placement);
    }
  }

  // The desktop's clipboard; other programs read it only while events are
  // being pumped.
  bool SetClipboardText(const std::string& utf8) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (SDL_SetClipboardText(utf8.c_str()) != 0) return false;
    // SDL leaves its claim on the selection in the connection's buffer
    // until events are next pumped: a program pasting at once would find
    // no owner. The X server has it when this returns.
    SyncX();
    return true;
  }
  bool ClipboardText(std::string* utf8) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    utf8->clear();
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (text) {
      *utf8 = text;
      SDL_free(text);
    }
    return !utf8->empty();
  }

 private:
  // Resizes a framebuffer, keeping the top-left pixels and filling new ones white.
  static void Fit(HostWindow& w, int width, int height) {
    constexpr int kLargest = 4096;
    width = width < 1 ? 1 : width > kLargest ? kLargest : width;
    height = height < 1 ? 1 : height > kLargest ? kLargest : height;
    if (!w.pixels.empty() && w.width == width && w.height == height) return;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFFFFFF);
    int cw = width < w.width ? width : w.width;
    int ch = height < w.height ? height : w.height;
    if (!w.pixels.empty()) {
      for (int y = 0; y < ch; ++y) {
        std::memcpy(&pixels[static_cast<size_t>(y) * width], &w.pixels[static_cast<size_t>(y) * w.width],
                    static_cast<size_t>(cw) * sizeof(uint32_t));
      }
    }
    w.pixels.swap(pixels);
    w.width = width;
    w.height = height;
    if (w.wrapper) SDL_FreeSurface(w.wrapper);
    w.wrapper = SDL_CreateRGBSurfaceWithFormatFrom(w.pixels.data(), w.width, w.height, 32, w.width * 4,
                                                   SDL_PIXELFORMAT_XRGB8888);
  }

  // The rows of the layer's own non-client drawing a host window shows
  // above the client area: the menu bar of a window that has one (the host
  // draws the caption and the frame).
  static int BandOf(HWND hwnd) {
    LONG style = GetWindowLong(hwnd, GWL_STYLE);
    if ((style & WS_CHILD) || (style & WS_MINIMIZE) || !GetMenu(hwnd)) return 0;
    return GetSystemMetrics(SM_CYMENU);
  }

  // Gives the host window room for the client area and `band` rows above
  // it; true when the band changed.
  static bool FitHostWindow(HostWindow& w, int band) {
    bool changed = band != w.band;
    w.band = band;
    int cw = 0, ch = 0;
    SDL_GetWindowSize(w.window, &cw, &ch);
    if (cw != w.width || ch != w.height + w.band) SDL_SetWindowSize(w.window, w.width, w.height + w.band);
    return changed;
  }

  // Copies part of a framebuffer to its host window, below the band.
  static void Blit(HostWindow& w, SDL_Rect r) {
    if (!w.wrapper || !w.window) return;
    SDL_Rect whole{0, 0, w.width, w.height};
    if (!SDL_IntersectRect(&r, &whole, &r)) return;
    SDL_Surface* target = SDL_GetWindowSurface(w.window);
    if (!target) return;
    SDL_Rect to{r.x, r.y + w.band, r.w, r.h};
    SDL_BlitSurface(w.wrapper, &r, target, &to);
    SDL_UpdateWindowSurfaceRects(w.window, &to, 1);
  }

  // Copies the band (the menu bar the layer drew on the screen's
  // framebuffer, just above the client area) to the host window's top rows.
  void BlitBand(HostWindow& w) {
    if (!w.band || !w.window) return;
    SDL_Surface* target = SDL_GetWindowSurface(w.window);
    gdi::Surface screen = ScreenPixels();
    if (!target || !screen.pixels) return;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(screen.pixels, screen.width, screen.height, 32,
                                                           screen.stride * 4, SDL_PIXELFORMAT_XRGB8888);
    if (!from) return;
    SDL_Rect source{w.x, w.y - w.band, w.width, w.band};
    SDL_Rect to{0, 0, w.width, w.band};
    SDL_BlitSurface(from, &source, target, &to);
    SDL_FreeSurface(from);
    SDL_UpdateWindowSurfaceRects(w.window, &to, 1);
  }

  void SetTitle(unsigned id, const std::string& utf8) override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto it = windows_.find(id);
    if (it == windows_.end() || !it->second.window) return;
    SetHostTitle(it->second.window, utf8);
  }
  bool SeenByUser() const override { return true; }

  // The host window's title. SDL writes _NET_WM_NAME in UTF-8 but WM_NAME in
  // the locale's text, which in the C locale is the UTF-8 bytes read as
  // Latin-1; task bars and older window managers read WM_NAME, so it is
  // written again as UTF8_STRING.
  static void SetHostTitle(SDL_Window* window, const std::string& utf8) {
    if (utf8 == SDL_GetWindowTitle(window)) return;
    SDL_SetWindowTitle(window, utf8.c_str());
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
    Display* x = info.info.x11.display;
    Atom utf8String = XInternAtom(x, "UTF8_STRING", False);
    XChangeProperty(x, info.info.x11.window, XA_WM_NAME, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    XChangeProperty(x, info.info.x11.window, XA_WM_ICON_NAME, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    XFlush(x);
#endif
  }

  // Waits until the X server has carried out every request sent so far.
  void SyncX() {
#if defined(SDL_VIDEO_DRIVER_X11)
    for (auto& entry : windows_) {
      if (!entry.second.window) continue;
      SDL_SysWMinfo info;
      SDL_VERSION(&info.version);
      if (SDL_GetWindowWMInfo(entry.second.window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        XSync(info.info.x11.display, False);
      }
      return;
    }
#endif
  }

  // Title and border of the host window from the layer's window.
  static void Decorate(HWND hwnd, SDL_Window* window) {
    char title[256] = "";
    GetWindowText(hwnd, title, sizeof title);
    SetHostTitle(window, Cp932ToUtf8(title));
    LONG style = GetWindowLong(hwnd, GWL_STYLE);
    bool framed = (style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME);
    SDL_SetWindowBordered(window, framed ? SDL_TRUE : SDL_FALSE);
  }

  // A drag over another desktop program's window: XDND on a connection of
  // its own (SDL speaks only the receiving side).
  unsigned long ForeignDropTarget(int x, int y) override {
    std::string name = XDisplayName();
    return name.empty() ? 0 : xdnd::AwareWindowAt(name, x, y);
  }
  bool DropOnForeignWindow(unsigned long target, int x, int y, const std::vector<std::string>& hostPaths) override {
    std::string name = XDisplayName();
    if (name.empty()) return false;
    std::vector<std::string> uris;
    for (const std::string& p : hostPaths) uris.push_back(xdnd::FileUri(p));
    return xdnd::DropUris(name, target, x, y, uris, 5000);
  }

  // The name of the X display the windows are on; "" when not on X.
  std::string XDisplayName() {
#if defined(SDL_VIDEO_DRIVER_X11)
    std::lock_guard<std::recursive_mutex> guard(lock_);
    for (auto& entry : windows_) {
      if (!entry.second.window) continue;
      SDL_SysWMinfo info;
      SDL_VERSION(&info.version);
      if (SDL_GetWindowWMInfo(entry.second.window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return DisplayString(info.info.x11.display);
      break;
    }
#endif
    return "";
  }

  // Tells the layer's windows from other programs' on the X server.
  static void MarkAsLayerWindow(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
    Display* x = info.info.x11.display;
    long mark = 1;
    XChangeProperty(x, info.info.x11.window, XInternAtom(x, xdnd::kLayerProperty, False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&mark), 1);
#endif
  }

  // A host window that has the keyboard focus goes away (a closed dialog, a
  // menu, a drop-down list). Without a window manager the server then gives
  // the focus to nobody and every later key is lost, so the active window
  // takes it once the events are drained.
  void NoteFocusLeaving(SDL_Window* window) {
    if (SDL_GetKeyboardFocus() == window) refocus_ = true;
  }
  void FocusActiveWindow() {
    refocus_ = false;
    HWND active = GetActiveWindow();
    if (!active || !IsWindowVisible(active)) return;
    std::lock_guard<std::recursive_mutex> guard(lock_);
    auto it = windows_.find(static_cast<unsigned>(HANDLE_VALUE(active)));
    if (it == windows_.end() || !it->second.visible || !it->second.window) return;
    if (SDL_GetKeyboardFocus() != it->second.window) SDL_SetWindowInputFocus(it->second.window);
  }

  // Remembers the X connection's descriptor, which GetMessage sleeps on.
  void NoteConnection(SDL_Window* window) {
    if (connection_ >= 0) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) connection_ = ConnectionNumber(info.info.x11.display);
#endif
  }

  // Without a window manager SDL gives every window it shows the X focus,
  // a popup menu's too. On that move between two windows of ours it
  // releases every held key (a release queued just before the old window's
  // focus loss) and presses again the ones still down (a press with no
  // repeat after the new window's gain): Alt of an Alt+letter would close
  // the menu the letter opened. The press is no key the user touched.
  bool FocusMovesBetweenOurWindows(Uint32 from) const {
    SDL_Event queued[64];
    int n = SDL_PeepEvents(queued, 64, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    bool lost = false;
    for (int i = 0; i < n; ++i) {
      const SDL_Event& e = queued[i];
      if (e.type == SDL_KEYUP) continue;  // the other released keys
      if (e.type != SDL_WINDOWEVENT) return false;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && e.window.windowID == from) lost = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return lost && IdOf(e.window.windowID) != 0;
    }
    return false;
  }

  unsigned IdOf(Uint32 hostId) const {
    auto it = byHost_.find(hostId);
    return it == byHost_.end() ? 0 : it->second;
  }

  // One SDL event to the layer's input; false when it makes none.
  bool Translate(const SDL_Event& e, Event* out, Placement* placement, HWND* closing, HWND* activating) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: return Key(e.key, out);
      case SDL_TEXTINPUT: return Text(e.text.text, out);
      case SDL_MOUSEMOTION: return Mouse(e.motion.windowID, e.motion.x, e.motion.y, 0, false, out);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int button = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2
                     : e.button.button == SDL_BUTTON_MIDDLE ? 3 : 0;
        if (!button) return false;
        return Mouse(e.button.windowID, e.button.x, e.button.y, button, e.type == SDL_MOUSEBUTTONDOWN, out);
      }
      // Files dropped by another program (SDL speaks XDND for the window):
      // the names of one drop come one by one, then its end.
      case SDL_DROPBEGIN: dropped_.clear(); return false;
      case SDL_DROPFILE:
        if (e.drop.file) {
          dropped_.emplace_back(e.drop.file);
          SDL_free(e.drop.file);
        }
        return false;
      case SDL_DROPTEXT:
        if (e.drop.file) SDL_free(e.drop.file);
        return false;
      case SDL_DROPCOMPLETE: {
        if (dropped_.empty()) return false;
        out->kind = Event::Kind::Drop;
        out->files.swap(dropped_);
        dropped_.clear();
        out->window = IdOf(e.drop.windowID);
        // The pointer is where the drop fell.
        SDL_GetGlobalMouseState(&out->x, &out->y);
        return true;
      }
      case SDL_WINDOWEVENT: {
        unsigned id = IdOf(e.window.windowID);
        if (!id) return false;
        HostWindow& w = windows_[id];
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: *closing = HandleOf(id); break;
          case SDL_WINDOWEVENT_EXPOSED:
            Blit(w, SDL_Rect{0, 0, w.width, w.height});
            BlitBand(w);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            losing_ = nullptr;
            reconciling_ = !releasedByMove_.empty();
            // Without a window manager SDL gives every window it shows the
            // focus; a window that is never active hands it straight back.
            if (GetWindowLong(HandleOf(id), GWL_EXSTYLE) & WS_EX_NOACTIVATE) {
              refocus_ = true;
            } else {
              *activating = HandleOf(id);
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST: losing_ = HandleOf(id); break;
          case SDL_WINDOWEVENT_MOVED:
            // The host window's top is the menu bar's; the client is below it.
            if (w.visible && (e.window.data1 != w.x || e.window.data2 + w.band != w.y)) {
              w.x = e.window.data1;
              w.y = e.window.data2 + w.band;
              *placement = Placement{id, true, false, w.x, w.y, 0, 0};
            }
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (e.window.data1 != w.width || e.window.data2 - w.band != w.height) {
              *placement = Placement{id, false, true, 0, 0, e.window.data1, e.window.data2 - w.band};
            }
            break;
          default: break;
        }
        return false;
      }
      default: return false;
    }
  }

  bool Key(const SDL_KeyboardEvent& k, Event* out) {
    int vk = VirtualKeyFor(k.keysym.scancode, k.keysym.sym);
    if (!vk) return false;
    bool down = k.state == SDL_PRESSED;
    bool reconciling = reconciling_;
    reconciling_ = false;
    if (!down && FocusMovesBetweenOurWindows(k.windowID)) {
      releasedByMove_.insert(k.keysym.scancode);
    } else if (reconciling && down && !k.repeat && releasedByMove_.count(k.keysym.scancode)) {
      releasedByMove_.erase(k.keysym.scancode);
      reconciling_ = true;  // the other keys still down come next
      // Alt pressed again would close the menu the move was made for; the
      // other keys come back down, so that Shift and Ctrl stay true.
      if (k.keysym.scancode == SDL_SCANCODE_LALT || k.keysym.scancode == SDL_SCANCODE_RALT) return false;
    } else {
      releasedByMove_.clear();
    }
    // Left and right Shift, Ctrl and Alt share one virtual key: it is up
    // only when both are.
    if (down) {
      held_.insert(k.keysym.scancode);
      typed_ = KeyTypesCharacter(vk) || (k.keysym.mod & (KMOD_CTRL | KMOD_ALT));
    } else {
      // The host's text for a key comes straight after its press.
      typed_ = false;
      held_.erase(k.keysym.scancode);
      for (SDL_Scancode s : held_) {
        if (VirtualKeyFor(s, SDL_GetKeyFromScancode(s)) == vk) return false;
      }
    }
    out->kind = Event::Kind::Key;
    out->vk = vk;
    out->down = down;
    out->repeat = 1;
    out->hostChar = down && !(k.keysym.mod & (KMOD_CTRL | KMOD_ALT)) ? HostCharacterOfPress() : 0;
    return true;
  }

  // The host's text for a press is queued straight behind it: the one
  // printable ASCII character it types under the user's layout, or 0. (The
  // text event itself still comes and is dropped as a key's.)
  static char HostCharacterOfPress() {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return 0;
    if (next.type != SDL_TEXTINPUT) return 0;
    const char* text = next.text.text;
    if (text[0] < 0x20 || text[0] > 0x7E || text[1] != '\0') return 0;
    return text[0];
  }

  // Typed text: TranslateMessage makes the characters of keys itself, so
  // the host's copy of those is dropped (Alt+letter included); what no key
  // made (an input method, a pasted character) arrives as cp932 bytes.
  bool Text(const char* utf8, Event* out) {
    bool ascii = true;
    for (const char* p = utf8; *p; ++p) ascii = ascii && static_cast<unsigned char>(*p) < 0x80;
    bool fromKey = typed_;
    typed_ = false;
    if (ascii && fromKey) return false;
    std::string bytes;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
      size_t n = *p < 0x80 ? 1 : *p >= 0xF0 ? 4 : *p >= 0xE0 ? 3 : *p >= 0xC0 ? 2 : 1;
      size_t have = std::strlen(reinterpret_cast<const char*>(p));
      if (n > have) n = have;
      std::string one;
      // A character without a cp932 form is left out rather than typed as
      // some other character.
      if (Utf8ToCp932Exact(std::string_view(reinterpret_cast<const char*>(p), n), one)) bytes += one;
      p += n;
    }
    if (bytes.empty()) return false;
    out->kind = Event::Kind::Chars;
    out->bytes = bytes;
    return true;
  }

  bool Mouse(Uint32 hostId, int x, int y, int button, bool down, Event* out) {
    unsigned id = IdOf(hostId);
    if (!id) return false;
    POINT p{x, y - windows_[id].band};
    ClientToScreen(HandleOf(id), &p);
    out->kind = Event::Kind::Mouse;
    out->x = p.x;
    out->y = p.y;
    out->button = button;
    out->down = down;
    return true;
  }

  // The host window manager moved or sized a window: the layer's window follows.
  static void Place(const Placement& p) {
    HWND hwnd = HandleOf(p.id);
    if (!IsWindow(hwnd)) return;
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    int frameX = origin.x - window.left, frameY = origin.y - window.top;
    int extraW = (window.right - window.left) - client.right, extraH = (window.bottom - window.top) - client.bottom;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (p.move ? 0 : SWP_NOMOVE) | (p.size ? 0 : SWP_NOSIZE);
    SetWindowPos(hwnd, nullptr, p.x - frameX, p.y - frameY, p.width + extraW, p.height + extraH, flags);
  }

  std::recursive_mutex lock_;
  HWND losing_ = nullptr;  // a window of ours lost the host's focus, none took it yet
  bool refocus_ = false;   // a host window with the keyboard focus went away
  SIZE screen_{1024, 768};
  std::map<unsigned, HostWindow> windows_;
  std::map<Uint32, unsigned> byHost_;
  std::vector<uint32_t> screenPixels_;
  std::map<SDL_SystemCursor, SDL_Cursor*> cursors_;  // made on first use, kept
  std::set<SDL_Scancode> held_;
  std::vector<std::string> dropped_;  // the names of a drop still coming
  bool typed_ = false;
  int connection_ = -1;
  std::set<SDL_Scancode> releasedByMove_;  // keys SDL let go as the focus moved between our windows
  bool reconciling_ = false;               // the presses SDL makes again come next
  int ticker_ = -1;
};

// The display a user names: DISPLAY, else WAYLAND_DISPLAY; "" when neither.
std::string NamedDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

Backend& Choose() {
  const char* want = std::getenv("KOVRA_DISPLAY");
  if (want && std::strcmp(want, "headless") == 0) return HeadlessBackend();
  std::string named = NamedDisplay();
  // KOVRA_DISPLAY=sdl with a driver named for SDL (its dummy driver, which
  // saves frames) needs no server.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  bool forced = want && std::strcmp(want, "sdl") == 0 && driver && *driver;
  if (!named.empty() || forced) {
    static Sdl* backend = new Sdl;  // lives for the whole process
    if (backend->Start()) return *backend;
  }
  // Nothing would be seen: the process says why in one line and ends. It
  // ends at once, as the window system is not yet there to be torn down.
  std::string line = named.empty()
                         ? "kovra: cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set "
                           "(KOVRA_DISPLAY=headless runs without one)\n"
                         : "kovra: cannot open display " + named + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  _exit(1);
}

}  // namespace

Backend& Current() {
  static Backend& chosen = Choose();
  return chosen;
}

}  // namespace display
