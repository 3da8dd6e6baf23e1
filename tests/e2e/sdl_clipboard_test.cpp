// The clipboard on a real X server: text the layer puts there is pasted by
// xclip as UTF-8 with LF, and text xclip offers arrives as cp932 with CR LF.
// This test process is itself the layer's program, on a private Xvfb.
#include "e2e_support.h"
#include "support/sandbox.h"
#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Under LeakSanitizer: the D-Bus library SDL loads keeps a buffer to the end
// of the process (nothing of ours); that one library is let off.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using Clock = std::chrono::steady_clock;

// Starts `argv` with this process's environment; standard input and output
// from and to the given descriptors when they are not -1.
pid_t Spawn(const std::vector<std::string>& argv, int in = -1, int out = -1) {
  return e2e::Spawn(argv, e2e::EnvironmentWith({}), {in, out});
}

// Handles the window system's messages (and so the X server's requests for
// the clipboard) for a moment.
void Pump(int ms = 20) {
  auto until = Clock::now() + std::chrono::milliseconds(ms);
  do {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (Clock::now() < until);
}

// Waits for a process while pumping messages; its exit status, or -1 when it
// did not end in time.
int WaitPumping(pid_t pid, int seconds) {
  auto until = Clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0 || Clock::now() > until) return -1;
    Pump();
  }
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (WaitPumping(pid, 5) < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

// A private X server for the whole process; the layer's display starts on it.
class SdlClipboard : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!e2e::OnPath("Xvfb") || !e2e::OnPath("xclip")) return;
    std::string display;
    // Bounded in time, should this process die before it connects.
    xvfb_ = e2e::StartXvfb({"-screen", "0", "800x600x24", "-nolisten", "tcp", "-terminate"}, &display, {"timeout", "300"});
    if (display.empty()) {
      Stop(xvfb_);
      return;
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("KOVRA_DISPLAY", "sdl", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    started_ = true;
  }
  // The server ends by itself once this process, its last client, is gone:
  // stopping it earlier would pull the display away from under the layer.
  static void TearDownTestSuite() {
    if (!connected_) Stop(xvfb_);
  }
  void SetUp() override {
    E2E_NEED_PROGRAM("Xvfb", "xvfb");
    ASSERT_TRUE(e2e::OnPath("xclip")) << "xclip is missing (package xclip)";
    ASSERT_TRUE(started_) << "Xvfb did not start";
    ASSERT_FALSE(folder_.empty());
    // A visible window of the program, as the file list would be.
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ClipWin";
    RegisterClass(&wc);
    window_ = CreateWindowEx(0, "ClipWin", "clip", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    connected_ = true;
    Pump(100);
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
  }

  static pid_t xvfb_;
  static bool started_;
  static bool connected_;
  TempFolder made_{"kovra-e2e-clip"};
  const std::string& folder_ = made_.path();
  HWND window_ = nullptr;
};

pid_t SdlClipboard::xvfb_ = -1;
bool SdlClipboard::started_ = false;
bool SdlClipboard::connected_ = false;

TEST_F(SdlClipboard, TextSetByTheProgramIsPastedByXclipAsUtf8) {
  std::string text = sj(u8"ファイル①ｱｲｳ ABC.TXT\r\nC:\\表\\ソ.DOC\r\n");
  ASSERT_TRUE(OpenClipboard(window_));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
  ASSERT_TRUE(CloseClipboard());
  // Before any message is pumped, the X server knows who owns the
  // clipboard: a program that pastes at once (or while this one is slow to
  // come round to its messages) finds the owner to ask.
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(XGetSelectionOwner(other, XInternAtom(other, "CLIPBOARD", False)), static_cast<Window>(None));
  XCloseDisplay(other);

  std::string outPath = folder_ + "/out.txt";
  int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(out, 0);
  pid_t xclip = Spawn({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}, -1, out);
  close(out);
  ASSERT_GT(xclip, 0);
  // The program answers the paste request while it handles its messages.
  EXPECT_EQ(WaitPumping(xclip, 20), 0);
  EXPECT_EQ(e2e::Slurp(outPath), u8"ファイル①ｱｲｳ ABC.TXT\nC:\\表\\ソ.DOC\n");
}

TEST_F(SdlClipboard, TextOfferedByXclipArrivesWithCrLf) {
  std::string inPath = folder_ + "/in.txt";
  {
    std::ofstream in(inPath, std::ios::binary);
    in << u8"外部テキスト② C:\\TMP\nline2";
  }
  int in = open(inPath.c_str(), O_RDONLY);
  ASSERT_GE(in, 0);
  // In the foreground xclip serves the selection until it is stopped.
  pid_t xclip = Spawn({"xclip", "-quiet", "-i", "-selection", "clipboard"}, in, -1);
  close(in);
  ASSERT_GT(xclip, 0);

  std::string expected = sj(u8"外部テキスト② C:\\TMP\r\nline2");
  std::string got;
  auto until = Clock::now() + std::chrono::seconds(15);
  while (got != expected && Clock::now() < until) {
    Pump(50);
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(window_)) continue;
    HGLOBAL block = GetClipboardData(CF_TEXT);
    const char* bytes = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    if (bytes) {
      got.assign(bytes, strnlen(bytes, GlobalSize(block)));
      GlobalUnlock(block);
    }
    CloseClipboard();
  }
  Stop(xclip);
  EXPECT_EQ(got, expected);
}

}  // namespace
