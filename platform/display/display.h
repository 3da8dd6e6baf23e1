// The display backend interface: where top-level windows' framebuffers live
// and where input comes from. The window system talks to one backend.
#pragma once

#include "gdi/surface.h"
#include "win16/types.h"

#include <string>
#include <vector>

namespace display {

// One input event from the host, in screen coordinates.
struct Event {
  enum class Kind { Key, Chars, Mouse, Drop };
  Kind kind = Kind::Key;
  int vk = 0;          // Key: the virtual key
  bool down = false;   // Key and Mouse: pressed (true) or released
  int repeat = 1;      // Key: auto-repeat count
  // Key (a press): the printable ASCII character the host's keyboard layout
  // types with it, 0 when unknown or none.
  char hostChar = 0;
  std::string bytes;   // Chars: cp932 bytes typed
  int x = 0, y = 0;    // Mouse: screen position
  int button = 0;      // Mouse: 0 a move only, 1 left, 2 right, 3 middle
  // Drop: files another program dropped (host paths, UTF-8) at (x, y) on
  // top-level window `window`.
  std::vector<std::string> files;
  unsigned window = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The screen size in pixels.
  virtual SIZE ScreenSize() = 0;
  // Sets the screen size.
  virtual void SetScreenSize(int width, int height) = 0;

  // Makes a framebuffer for top-level window `id` of at least 1x1 pixels,
  // filled white. Returns false when it cannot.
  virtual bool CreateSurface(unsigned id, int width, int height) = 0;
  // Drops a window's framebuffer.
  virtual void DestroySurface(unsigned id) = 0;
  // Changes the framebuffer size, keeping the pixels that still fit.
  virtual void ResizeSurface(unsigned id, int width, int height) = 0;
  // Shows or hides the window on the screen, at `screenRect` (frame included).
  virtual void ShowSurface(unsigned id, bool visible, const RECT& screenRect) = 0;
  // The framebuffer of window `id` (empty pixels when there is none); valid
  // until the next resize or destroy.
  virtual gdi::Surface Pixels(unsigned id) = 0;
  // The framebuffer behind the screen itself (GetDC of no window).
  virtual gdi::Surface ScreenPixels() = 0;
  // Puts the changed rectangle of a framebuffer on the screen.
  virtual void Present(unsigned id, const RECT& rect) = 0;
  // The non-client strip the layer draws above a window's client area (its
  // menu bar, on the screen's framebuffer) has changed: a backend that shows
  // each window on its own shows it again. Nothing to do by default.
  virtual void PresentMenuBar(unsigned id) { (void)id; }
  // Top-level window `id` became the active window: a backend that shows
  // each window on its own brings it in front of the others on the host's
  // screen and gives it the keyboard (so activating another instance's
  // window shows it). Nothing to do by default.
  virtual void RaiseSurface(unsigned id) { (void)id; }
  // The text of top-level window `id` changed to `utf8`: a backend that
  // shows each window on its own puts it in the host window's title.
  // Nothing to do by default.
  virtual void SetTitle(unsigned id, const std::string& utf8) {
    (void)id;
    (void)utf8;
  }
  // True when the windows are on a screen a user sees (and can answer a
  // message box on); false for the headless display.
  virtual bool SeenByUser() const { return false; }
  // Shows the mouse pointer as the standard cursor `shape` (IDC_ARROW's
  // number 32512 and its neighbours), or hides it for 0. Nothing by default.
  virtual void ShowCursorShape(unsigned shape) { (void)shape; }

  // Descriptors that become readable when input may be waiting.
  virtual std::vector<int> Descriptors() = 0;
  // Takes the next input event; false when none waits.
  virtual bool NextEvent(Event* event) = 0;

  // The window of another desktop program under screen point (x, y) that
  // takes dropped files, as the host names it; 0 when there is none (or the
  // window there is one of the layer's). None by default.
  virtual unsigned long ForeignDropTarget(int x, int y) {
    (void)x, (void)y;
    return 0;
  }
  // Drops the host files `hostPaths` on that window at (x, y); true when it
  // took them. Nothing by default.
  virtual bool DropOnForeignWindow(unsigned long target, int x, int y, const std::vector<std::string>& hostPaths) {
    (void)target, (void)x, (void)y, (void)hostPaths;
    return false;
  }

  // Puts UTF-8 text on the host's clipboard, for the desktop's other
  // programs; false when the host refuses it.
  virtual bool SetClipboardText(const std::string& utf8) = 0;
  // The host clipboard's text as UTF-8; false when it holds no text.
  virtual bool ClipboardText(std::string* utf8) = 0;
};

// The backend in use, chosen on first use: the headless display when
// KOVRA_DISPLAY is "headless", else the sdl display. A process whose display
// cannot be opened (none named, or the server is not there) says so in one
// line on standard error and ends with exit code 1.
Backend& Current();

// Forgets input events not yet taken (a window-system reset).
void DropQueuedInput();

}  // namespace display
