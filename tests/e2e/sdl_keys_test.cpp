// The sdl display on a real X server: a private Xvfb, real key presses from
// xdotool under the Japanese and the US keyboard layouts, the virtual keys
// and characters the program's window receives, what it painted on the X
// screen, and an idle program using no CPU.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Starts `argv` with `extra` ("NAME=value") in place of those variables of
// the environment; its standard output goes to `out` when that is not -1; it
// runs in folder `cwd` when one is given.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra, int out = -1,
            const std::string& cwd = "") {
  return e2e::Spawn(argv, e2e::EnvironmentWith(extra), {-1, out, -1, cwd});
}

// A private X server on a display number it picks itself, for one test.
class Xvfb : public e2e::XServer {
 public:
  bool Start() {
    return XServer::Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
  }

  // Gives each of `keysyms` a key code that has none, as a keyboard with
  // those keys would, so a client typing them never remaps a key while the
  // window reads its keys. False when the server cannot be asked.
  bool BindSpareKeys(const std::vector<KeySym>& keysyms) const {
    const std::string name = Env().substr(std::string("DISPLAY=").size());
    Display* x = XOpenDisplay(name.c_str());
    if (!x) return false;
    int first = 0, last = 0, perCode = 0;
    XDisplayKeycodes(x, &first, &last);
    KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(first), last - first + 1, &perCode);
    size_t bound = 0;
    for (int code = last; code >= first && bound < keysyms.size(); --code) {
      bool spare = true;
      for (int i = 0; i < perCode; ++i) spare = spare && map[(code - first) * perCode + i] == NoSymbol;
      if (!spare) continue;
      KeySym sym = keysyms[bound++];
      XChangeKeyboardMapping(x, code, 1, &sym, 1);
    }
    XFree(map);
    XSync(x, False);
    XCloseDisplay(x);
    return bound == keysyms.size();
  }

  // Runs an X client to its end; its exit status.
  int Run(const std::vector<std::string>& argv) const {
    pid_t pid = Spawn(argv, {Env()});
    return pid < 0 ? -1 : e2e::WaitExit(pid, 20);
  }
  // Runs an X client and returns what it printed.
  std::string Output(const std::vector<std::string>& argv) const {
    std::string name = TempPattern("kovra-e2e-out");
    int fd = mkstemp(name.data());
    if (fd < 0) return "";
    pid_t pid = Spawn(argv, {Env()}, fd);
    close(fd);
    if (pid >= 0) e2e::WaitExit(pid, 20);
    std::string text = e2e::Slurp(name);
    unlink(name.c_str());
    return text;
  }
};

// The key window program running on an X server, with its log.
class KeyWindow {
 public:
  KeyWindow(const Xvfb& x, const std::string& folder, const std::string& driver = "x11")
      : x_(x), log_(folder + "/keys.log") {
    // The dummy driver saves each frame it shows in the working folder.
    pid_ = Spawn({KOVRA_E2E_KEY_WINDOW, log_},
                 {x.Env(), "KOVRA_DISPLAY=sdl", "SDL_VIDEODRIVER=" + driver, "SDL_VIDEO_DUMMY_SAVE_FRAMES=1"}, -1,
                 folder);
  }
  ~KeyWindow() {
    if (pid_ > 0 && e2e::WaitExit(pid_, 0) < 0) {
      kill(pid_, SIGKILL);
      e2e::WaitExit(pid_, 5);
    }
  }
  pid_t Pid() const { return pid_; }
  // Waits until the log holds `line`.
  bool WaitFor(const std::string& line, int seconds = 15) const {
    auto until = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
      if (("\n" + e2e::Slurp(log_)).find("\n" + line + "\n") != std::string::npos) return true;
      if (Clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // The X window, focused for the keys to come; empty when not found.
  std::string Focus() const {
    std::string id = x_.Output({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid_)});
    id = id.substr(0, id.find('\n'));
    if (id.empty() || x_.Run({"xdotool", "windowfocus", "--sync", id}) != 0) return "";
    return id;
  }
  // The logged lines from "ready" on, without it.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::stringstream in(e2e::Slurp(log_));
    std::string line;
    bool ready = false;
    while (std::getline(in, line)) {
      if (ready) lines.push_back(line);
      ready = ready || line == "ready";
    }
    return lines;
  }
  // The logged lines of one kind ("down", "char", ...) as numbers.
  std::vector<int> Values(const std::string& kind) const {
    std::vector<int> values;
    for (const std::string& line : Lines()) {
      if (line.compare(0, kind.size() + 1, kind + " ") == 0) values.push_back(std::stoi(line.substr(kind.size() + 1), nullptr, 16));
    }
    return values;
  }

 private:
  const Xvfb& x_;
  std::string log_;
  pid_t pid_ = -1;
};

class SdlDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    E2E_NEED_PROGRAM("Xvfb", "xvfb");
    ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
    ASSERT_TRUE(e2e::OnPath("setxkbmap")) << "setxkbmap is missing (package x11-xkb-utils)";
    ASSERT_FALSE(folder_.empty());
    ASSERT_TRUE(x_.Start()) << "Xvfb did not start";
  }

  // Waits for the window, presses `keys` (xdotool key names) and then
  // Escape, and waits for the window to close.
  void Press(KeyWindow& window, const std::vector<std::string>& keys) {
    ASSERT_TRUE(window.WaitFor("ready")) << "the window never painted";
    std::string id = window.Focus();
    ASSERT_FALSE(id.empty()) << "the window was not found on the X screen";
    std::vector<std::string> press{"xdotool", "key", "--delay", "60"};
    press.insert(press.end(), keys.begin(), keys.end());
    press.push_back("Escape");
    ASSERT_EQ(x_.Run(press), 0);
    EXPECT_TRUE(window.WaitFor("bye")) << "Escape did not close the window";
  }

  Xvfb x_;
  TempFolder made_{"kovra-e2e"};
  const std::string& folder_ = made_.path();
};

TEST_F(SdlDisplay, JapaneseLayoutKeysReachTheWindowAsTheirJapaneseVirtualKeys) {
  // Started after the layout is set: the program reads the keyboard map once.
  ASSERT_EQ(x_.Run({"setxkbmap", "-layout", "jp", "-model", "jp106"}), 0);
  KeyWindow window(x_, folder_);
  Press(window, {"semicolon", "colon", "at", "asciicircum", "backslash", "132", "shift+132", "underscore", "minus", "bracketleft",
         "bracketright", "a", "1", "F5", "KP_Add", "Home", "Delete"});
  // "backslash" is the key beside right Shift, the first of the two that type
  // it; X key code 132 is the other one, the yen key beside Backspace.
  std::vector<int> expected{0xBB, 0xBA, 0xC0, 0xDE, 0xE2, 0xDC, 0x10, 0xDC, 0x10, 0xE2, 0xBD, 0xDB, 0xDD,
                            'A',  '1',  0x74, 0x6B, 0x24, 0x2E, 0x1B};
  EXPECT_EQ(window.Values("down"), expected);
  // One character for each key (the host's own text is not passed on twice).
  std::vector<int> chars{';', ':', '@', '^', '\\', '\\', '|', '_', '-', '[', ']', 'a', '1', '+', 0x1B};
  EXPECT_EQ(window.Values("char"), chars);
}

TEST_F(SdlDisplay, USLayoutKeysReachTheSameVirtualKeysAsTheJapaneseKeysTheyMatch) {
  ASSERT_EQ(x_.Run({"setxkbmap", "-layout", "us", "-model", "pc105"}), 0);
  KeyWindow window(x_, folder_);
  // ":", "@", "^" and "_" are shifted keys on a US keyboard: the keys that
  // type them arrive with Shift.
  Press(window, {"semicolon", "colon", "at", "asciicircum", "backslash", "underscore", "minus", "comma", "period", "slash",
         "bracketleft", "bracketright"});
  std::vector<int> expected{0xBB, 0x10, 0xBB, 0x10, '2', 0x10, '6', 0xDC, 0x10, 0xBD,
                            0xBD, 0xBC, 0xBE, 0xBF, 0xDB, 0xDD, 0x1B};
  EXPECT_EQ(window.Values("down"), expected);
  // The characters are the ones on the US keys, not the Japanese keys'
  // in the same places (Shift+; is ":", not "+"; Shift+2 is "@", not a quote).
  std::vector<int> chars{';', ':', '@', '^', '\\', '_', '-', ',', '.', '/', '[', ']', 0x1B};
  EXPECT_EQ(window.Values("char"), chars);
}

TEST_F(SdlDisplay, ControlKeysMakeTheirCharactersAndAltLettersAreSystemKeys) {
  ASSERT_EQ(x_.Run({"setxkbmap", "-layout", "jp", "-model", "jp106"}), 0);
  KeyWindow window(x_, folder_);
  Press(window, {"Return", "BackSpace", "Tab", "ctrl+c", "alt+f"});
  std::vector<int> chars{0x0D, 0x08, 0x09, 0x03, 0x1B};
  EXPECT_EQ(window.Values("char"), chars);
  std::vector<int> sysdown{0x12, 'F'};
  EXPECT_EQ(window.Values("sysdown"), sysdown);
  std::vector<int> syschar{'f'};
  EXPECT_EQ(window.Values("syschar"), syschar);
}

TEST_F(SdlDisplay, TheHostHooksReachTheWindowsAndFramebuffersOfTheSdlDisplay) {
  KeyWindow window(x_, folder_);
  Press(window, {"F2", "a", "F4"});
  std::vector<int> expected{0x71, 0x72, 'A', 0x73, 0x1B};  // F2, the F3 it queued, A, F4, Escape
  EXPECT_EQ(window.Values("down"), expected);
  // The framebuffer copy the host hooks give is the window's own.
  int width = 0, height = 0;
  unsigned centre = 0;
  int found = 0;
  for (const std::string& line : window.Lines()) {
    if (line.compare(0, 8, "surface ") != 0) continue;
    ++found;
    EXPECT_EQ(std::sscanf(line.c_str(), "surface %d %d %x", &width, &height, &centre), 3) << line;
  }
  ASSERT_EQ(found, 1);
  EXPECT_GT(width, 100);
  EXPECT_GT(height, 50);
  EXPECT_EQ(centre, 0x0000FFu);
}

TEST_F(SdlDisplay, TypedJapaneseTextArrivesAsCp932BytesLeadByteFirst) {
  // Keys of their own for "ア" and "表", as an input method's text comes
  // with no key of the layout: SDL sees only the text. (Left to xdotool, a
  // spare key is bound and unbound around each character, and a window slow
  // to read its keys looks them up after the unbinding.)
  ASSERT_TRUE(x_.BindSpareKeys({0x10030A2, 0x1008868}));
  KeyWindow window(x_, folder_);
  ASSERT_TRUE(window.WaitFor("ready")) << "the window never painted";
  ASSERT_FALSE(window.Focus().empty());
  // Typed while the window is held, as on a busy machine: it reads every
  // key at once when it runs again.
  ASSERT_EQ(kill(window.Pid(), SIGSTOP), 0);
  const int typed = x_.Run({"xdotool", "type", "--delay", "60", u8"ア表"});
  const int escaped = x_.Run({"xdotool", "key", "Escape"});
  ASSERT_EQ(kill(window.Pid(), SIGCONT), 0);
  ASSERT_EQ(typed, 0);
  ASSERT_EQ(escaped, 0);
  EXPECT_TRUE(window.WaitFor("bye"));
  std::vector<int> chars{0x83, 0x41, 0x95, 0x5C, 0x1B};  // "ア" 83 41, "表" 95 5C, then Escape
  EXPECT_EQ(window.Values("char"), chars);
}

TEST_F(SdlDisplay, TheHostsLateNewsOfAnEarlierPlacementDoesNotUndoTheLatest) {
  KeyWindow window(x_, folder_);
  ASSERT_TRUE(window.WaitFor("ready")) << "the window never painted";
  ASSERT_FALSE(window.Focus().empty());
  ASSERT_EQ(x_.Run({"xdotool", "key", "F6"}), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(x_.Run({"xdotool", "key", "F7", "Escape"}), 0);
  EXPECT_TRUE(window.WaitFor("bye"));
  EXPECT_TRUE(window.WaitFor("rect 70 80 430 320", 0))
      << "the window went back to an earlier place or size:\n" << e2e::Slurp(folder_ + "/keys.log");
}

// The 32-bit pixel at (x, y) of an xwd dump of a TrueColor window, as 0xRRGGBB.
bool XwdPixel(const std::string& xwd, int x, int y, uint32_t* rgb) {
  auto field = [&](int i) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(xwd.data()) + 4 * i;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
  };
  if (xwd.size() < 100) return false;
  uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7), bitsPerPixel = field(11),
           bytesPerLine = field(12), colours = field(19);
  if (bitsPerPixel != 32 || x < 0 || y < 0 || uint32_t(x) >= width || uint32_t(y) >= height) return false;
  size_t at = headerSize + size_t{colours} * 12 + size_t(y) * bytesPerLine + size_t(x) * 4;
  if (at + 4 > xwd.size()) return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(xwd.data()) + at;
  uint32_t v = byteOrder == 0 ? (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0])
                              : (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
  *rgb = v & 0xFFFFFF;
  return true;
}

TEST_F(SdlDisplay, ClicksMovesSizesAndTheCloseRequestFromTheXServerReachTheWindow) {
  KeyWindow window(x_, folder_);
  ASSERT_TRUE(window.WaitFor("ready")) << "the window never painted";
  std::string id = window.Focus();
  ASSERT_FALSE(id.empty());
  ASSERT_EQ(x_.Run({"xdotool", "mousemove", "--window", id, "30", "40", "click", "1"}), 0);
  EXPECT_TRUE(window.WaitFor("click 30 40")) << "the click did not arrive at its client point";
  ASSERT_EQ(x_.Run({"xdotool", "windowsize", id, "400", "300"}), 0);
  EXPECT_TRUE(window.WaitFor("size 400 300")) << "the window did not follow the host's size";
  // The grown part is painted and shown.
  std::string shot = folder_ + "/sized.xwd";
  uint32_t rgb = 0;
  for (int i = 0; i < 50 && rgb != 0x0000FFu; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (x_.Run({"xwd", "-silent", "-id", id, "-out", shot}) != 0 || !XwdPixel(e2e::Slurp(shot), 390, 290, &rgb)) rgb = 0;
  }
  unlink(shot.c_str());
  EXPECT_EQ(rgb, 0x0000FFu) << "the grown part of the window is not painted on the screen";
  ASSERT_EQ(x_.Run({"xdotool", "windowmove", id, "100", "120"}), 0);
  EXPECT_TRUE(window.WaitFor("move 100 120")) << "the window did not follow the host's move";
  ASSERT_EQ(x_.Run({KOVRA_E2E_X_CLOSE, id}), 0);
  EXPECT_TRUE(window.WaitFor("close")) << "the close request did not become WM_CLOSE";
  EXPECT_TRUE(window.WaitFor("bye"));
}

// Processor time a process has used so far, in clock ticks.
long CpuTicks(pid_t pid) {
  std::string stat = e2e::Slurp("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::stringstream in(stat.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

TEST_F(SdlDisplay, ThePaintedWindowIsOnTheScreenAndAnIdleProgramSleeps) {
  KeyWindow window(x_, folder_);
  ASSERT_TRUE(window.WaitFor("ready")) << "the window never painted";
  std::string id = window.Focus();
  ASSERT_FALSE(id.empty());

  long before = CpuTicks(window.Pid());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  long after = CpuTicks(window.Pid());
  // A program that spins in its message loop would use the whole second
  // (about 100 ticks).
  EXPECT_LT(after - before, 25) << "the idle program used processor time";

  mkdir(KOVRA_E2E_ARTEFACTS, 0755);
  std::string shot = std::string(KOVRA_E2E_ARTEFACTS) + "/key_window.xwd";
  ASSERT_EQ(x_.Run({"xwd", "-silent", "-id", id, "-out", shot}), 0) << "xwd (package x11-apps) failed";
  std::string xwd = e2e::Slurp(shot);
  uint32_t rgb = 0;
  ASSERT_TRUE(XwdPixel(xwd, 200, 150, &rgb)) << "unreadable screenshot " << shot;
  EXPECT_EQ(rgb, 0x0000FFu) << "the window's blue is not on the screen";
  ASSERT_EQ(x_.Run({"xdotool", "key", "Escape"}), 0);
  EXPECT_TRUE(window.WaitFor("bye"));
}

TEST(SdlDummyDriver, WithoutAnXServerTheProgramStillPaintsAndSleepsWhenIdle) {
  TempFolder made("kovra-e2e");
  const std::string& folder = made.path();
  ASSERT_FALSE(folder.empty());
  {
    Xvfb none;  // not started: DISPLAY stays empty for the program
    KeyWindow window(none, folder, "dummy");
    EXPECT_TRUE(window.WaitFor("ready")) << "the window never painted";
    long before = CpuTicks(window.Pid());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    long after = CpuTicks(window.Pid());
    // Without a connection to wait on, input is looked for at a steady pace,
    // far from a busy loop.
    EXPECT_LT(after - before, 25) << "the idle program used processor time";
  }
  // The window's pixels went out through SDL.
  std::string frame = folder + "/SDL_window1-00000001.bmp";
  std::string bmp = e2e::Slurp(frame);
  EXPECT_EQ(bmp.compare(0, 2, "BM"), 0) << "no frame from SDL's dummy driver in " << folder;
}

}  // namespace
