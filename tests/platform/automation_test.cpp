// The automation endpoint end to end: a child process runs a small program on
// the headless display with KOVRA_AUTOMATION set, and the test drives it with
// kovra-ctl (and, for what the client cannot show, through the socket itself).
#include "support/sandbox.h"
#include "support/temp_folder.h"
#include "win16/gdi.h"
#include "win16/keys.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// ---- The program in the child ------------------------------------------

FILE* logFile = nullptr;

// Flushes after every line because the tests read the file while the child still runs, and
// TearDown may end it with SIGKILL, which would lose buffered lines.
void Log(const std::string& line) {
  std::fprintf(logFile, "%s\n", line.c_str());
  std::fflush(logFile);
}

// Turns each message into one log line whose exact wording the tests search for, so a change of
// format here has to be matched there. Commands 100 and 101 are hooks the tests fire through the
// "command" request.
LRESULT ChildProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  char line[128];
  switch (m) {
    case WM_KEYDOWN:
      // GetKeyState is negative while a key is down. F5 with Shift held therefore logs "key 74
      // shift=1 ctrl=0".
      std::snprintf(line, sizeof line, "key %02X shift=%d ctrl=%d", static_cast<unsigned>(wp),
                    GetKeyState(VK_SHIFT) < 0 ? 1 : 0, GetKeyState(VK_CONTROL) < 0 ? 1 : 0);
      Log(line);
      return 0;
    case WM_CHAR:
      // A double-byte character arrives as two WM_CHAR messages and so gives two lines, one for
      // each byte.
      std::snprintf(line, sizeof line, "char %02X", static_cast<unsigned>(wp & 0xFF));
      Log(line);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The casts to short keep the sign of the coordinates: a word of 0xFFFF logs as -1, not
      // 65535.
      std::snprintf(line, sizeof line, "%s %d %d",
                    m == WM_LBUTTONDOWN ? "left" : m == WM_RBUTTONDOWN ? "right" : "double",
                    static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
      Log(line);
      return 0;
    case WM_MOUSEMOVE:
      std::snprintf(line, sizeof line, "move %d %d", static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
      Log(line);
      return 0;
    case WM_COMMAND:
      // MessageBox returns only when the box is answered, so the "box" line appears after the
      // answer: 6 (IDYES) for yes, 7 (IDNO) for no.
      if (wp == 100) {
        // "確認" / "消しますか"
        int answer = MessageBox(h, "\x8f\xc1\x82\xb5\x82\xdc\x82\xb7\x82\xa9", "\x8a\x6d\x94\x46", MB_YESNO);
        std::snprintf(line, sizeof line, "box %d", answer);
        Log(line);
      } else if (wp == 101) {
        SetTimer(h, 1, 300, nullptr);
      }
      return 0;
    case WM_TIMER:
      // A timer repeats until it is killed, so killing it here makes each command 101 log "timer"
      // once.
      KillTimer(h, 1);
      Log("timer");
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint validates the update region. Without it WM_PAINT would keep coming and the
      // child would not come to rest.
      HDC dc = BeginPaint(h, &ps);
      // This colour is checked twice: as #000080 in the text report, and as a red byte of 0 with a
      // blue byte of 0x80 in the PNG.
      SetTextColor(dc, RGB(0, 0, 128));
      // The length counts bytes, not characters: five cp932 characters of two bytes each make 10.
      TextOut(dc, 10, 12, "\x95\x5c\x8e\xa6\x83\x65\x83\x58\x83\x67", 10);  // "表示テスト"
      EndPaint(h, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(h, m, wp, lp);
  }
}

// Runs the whole program in the forked child and returns its exit code: 10, 11 or 12 tell which
// setup step failed, otherwise it is the value given to PostQuitMessage.
int ChildMain(const std::string& logPath) {
  logFile = std::fopen(logPath.c_str(), "w");
  if (!logFile) return 10;
  WNDCLASS wc{};
  // Without CS_DBLCLKS the second press of a double click would come as another WM_LBUTTONDOWN,
  // and "double 60 70" would never be logged.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ChildProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "AutoMain";
  if (!RegisterClass(&wc)) return 11;
  // Position 20,30 and size 300 by 200 give the rectangle 20,30,320,230 that the listing test
  // expects.
  HWND main = CreateWindowEx(0, "AutoMain", "\x8e\xa9\x93\xae", WS_OVERLAPPEDWINDOW, 20, 30, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);  // "自動"
  if (!main) return 12;
  ShowWindow(main, SW_SHOW);
  UpdateWindow(main);
  MSG msg;
  // GetMessage returns 0 for WM_QUIT and -1 on an error; the comparison with 0 ends the loop on
  // both.
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  std::fclose(logFile);
  return static_cast<int>(msg.wParam);
}

// ---- The test side ------------------------------------------------------

struct CtlRun {
  // Stays -1 when the client could not be started or did not exit normally, so such a run never
  // passes for a success.
  int status = -1;
  std::string out;
};

// Gives every test a fresh child and folder. Requests go in through kovra-ctl or the raw socket,
// and what the child's window saw comes back through its log file.
class AutomatedChild : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the pattern, so the string must be writable and is
    // copied to dir_ only afterwards.
    std::string pattern = TempPattern("kovra-auto");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    logPath_ = dir_ + "/child.log";
    // Output still buffered at the fork would exist in both processes and be written twice, since
    // the child leaves through std::exit, which flushes.
    std::fflush(nullptr);
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      // Set after the fork, so the test process keeps its own environment, and before ChildMain
      // makes its first window call.
      setenv("KOVRA_AUTOMATION", (dir_ + "/sockets").c_str(), 1);
      // Must stay well below the 500 ms that the test of the stalled client sleeps, or the
      // connection would not yet be dropped when it looks.
      setenv("KOVRA_CLIENT_TIMEOUT_MS", "300", 1);
      umask(0);  // the socket's mode never comes from the umask
      // The child must leave here; returning would carry on with the test run in a second process.
      std::exit(ChildMain(logPath_));
    }
    socket_ = dir_ + "/sockets/" + std::to_string(pid_);
    // --wait rides over the child's start, before its socket exists.
    CtlRun list = Ctl("windows", "--wait");
    ASSERT_EQ(list.status, 0) << list.out;
    std::istringstream lines(list.out);
    std::string line;
    while (std::getline(lines, line)) {
      // The handle is the text before the first tab. It is kept as printed, ready to be pasted
      // into later requests.
      if (line.find("\tAutoMain\t") != std::string::npos) main_ = line.substr(0, line.find('\t'));
    }
    ASSERT_FALSE(main_.empty()) << list.out;
  }

  void TearDown() override {
    // After a failed fork pid_ is -1, and kill(-1) would signal every process the user may signal.
    // Once Reap() has collected the child, its id may belong to another process, so it must not be
    // signalled either.
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Runs kovra-ctl with `options` and request `args`; its exit status and
  // standard output.
  CtlRun Ctl(const std::string& args, const std::string& options = "") {
    // The command goes through a shell, so arguments with special characters need their own
    // quotes, as in "type 'a表'". Standard error is dropped; failures show only in the exit status.
    std::string command = std::string(KOVRA_CTL) + " --timeout 20 --dir '" + dir_ + "/sockets' " + options +
                          " --pid " + std::to_string(pid_) + " " + args + " 2>/dev/null";
    CtlRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  // Waits until the child is idle and returns its log so far.
  std::string LogAfterIdle() {
    // An EXPECT, because the fatal ASSERT macros need a function that returns void.
    EXPECT_EQ(Ctl("idle 50").status, 0);
    std::ifstream in(logPath_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  // Sends raw request lines on one connection; every reply, or "" when the
  // connection was refused or closed without one.
  std::string Raw(const std::string& line) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // Copying one byte less than the array holds leaves the last byte of the zeroed struct in
    // place, so the path stays terminated.
    std::strncpy(a.sun_path, socket_.c_str(), sizeof a.sun_path - 1);
    std::string reply;
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would end
    // the test process.
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
      // The request side is shut at once: the replies still come, then the end.
      shutdown(fd, SHUT_WR);
      pollfd p{fd, POLLIN, 0};
      char buffer[4096];
      // The 5 seconds bound each wait, not the whole exchange. The loop ends at end of stream, on
      // a read error or after that much silence.
      while (poll(&p, 1, 5000) > 0) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        reply.append(buffer, static_cast<size_t>(n));
      }
    }
    close(fd);
    return reply;
  }

  // A connection to the child's socket (-1 when refused).
  int Connect() {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, socket_.c_str(), sizeof a.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(fd);
      return -1;
    }
    return fd;
  }

  // Waits up to about 10 seconds (1000 tries, 10 ms apart) for the child to end by itself. Returns
  // its exit code, -1 if a signal ended it, or -2 if it still runs; in that last case reaped_
  // stays false and TearDown kills it.
  int Reap() {
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -2;
  }

  std::string dir_, logPath_, socket_, main_;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// The title was given in cp932 and is listed in UTF-8.
TEST_F(AutomatedChild, ListsItsWindowWithClassTitleRectangleAndVisibility) {
  CtlRun list = Ctl("windows");
  ASSERT_EQ(list.status, 0);
  // handle, class, title, screen rectangle, visible, parent, control id
  EXPECT_NE(list.out.find(main_ + "\tAutoMain\t自動\t20,30,320,230\t1\t0x0000\t0\n"), std::string::npos) << list.out;
}

TEST_F(AutomatedChild, KeysArriveWithShiftAndCtrlAsPressed) {
  // The logged codes are virtual key codes in hex: F5 is 74, Return 0D and Z 5A. Keys can be named
  // by number or by name, and case does not matter.
  struct Case {
    const char* args;
    const char* logged;
  } cases[] = {
      {"key 0x41", "key 41 shift=0 ctrl=0"},
      {"key F5 shift", "key 74 shift=1 ctrl=0"},
      {"key return ctrl", "key 0D shift=0 ctrl=1"},
      {"key z shift ctrl", "key 5A shift=1 ctrl=1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ctl(c.args).status, 0) << c.args;
  std::string log = LogAfterIdle();
  for (const Case& c : cases) EXPECT_NE(log.find(std::string(c.logged) + "\n"), std::string::npos) << c.args << "\n" << log;
  EXPECT_NE(Ctl("key nosuchkey").status, 0);
  EXPECT_NE(Ctl("key a alt").status, 0);
}

TEST_F(AutomatedChild, ClicksArriveAtTheClientPoint) {
  EXPECT_EQ(Ctl("click " + main_ + " 15 25").status, 0);
  EXPECT_EQ(Ctl("click " + main_ + " 40 50 right").status, 0);
  EXPECT_EQ(Ctl("click " + main_ + " 60 70 double").status, 0);
  std::string log = LogAfterIdle();
  EXPECT_NE(log.find("left 15 25\n"), std::string::npos) << log;
  EXPECT_NE(log.find("right 40 50\n"), std::string::npos) << log;
  // A double click reaches the window as an ordinary press followed by the double-click message,
  // so two adjacent lines are expected.
  EXPECT_NE(log.find("left 60 70\ndouble 60 70\n"), std::string::npos) << log;
  EXPECT_NE(Ctl("click 0x7FFF 1 1").status, 0) << "a window of no process";
  EXPECT_NE(Ctl("click " + main_ + " x 1").status, 0);
}

TEST_F(AutomatedChild, AMoveArrivesAtTheClientPointWithNoButton) {
  EXPECT_EQ(Ctl("move " + main_ + " 33 44").status, 0);
  std::string log = LogAfterIdle();
  EXPECT_NE(log.find("move 33 44\n"), std::string::npos) << log;
  // ChildProc logs every left press, so the missing word shows that the move pressed nothing.
  EXPECT_EQ(log.find("left"), std::string::npos) << log;
  EXPECT_NE(Ctl("move " + main_ + " 33").status, 0);
  EXPECT_NE(Ctl("move 0x7FFF 1 1").status, 0) << "a window of no process";
}

TEST_F(AutomatedChild, TypedJapaneseArrivesAsCp932CharsLeadByteFirst) {
  EXPECT_EQ(Ctl("type 'a表'").status, 0);
  std::string log = LogAfterIdle();
  // "表" is 0x95 0x5C: the trail byte is a backslash.
  EXPECT_NE(log.find("char 61\nchar 95\nchar 5C\n"), std::string::npos) << log;
  EXPECT_NE(Ctl("type '😀'").status, 0) << "text cp932 cannot write is refused, not mangled";
  // The log is the same before and after, so the refused request delivered no characters at all.
  EXPECT_EQ(LogAfterIdle(), log);
}

TEST_F(AutomatedChild, ReportsThePaintedTextInUtf8WithPositionAndColours) {
  CtlRun text = Ctl("text " + main_);
  ASSERT_EQ(text.status, 0);
  // The fields are x, y, text colour, background colour and text, matching the TextOut call in
  // ChildProc.
  EXPECT_EQ(text.out, "10\t12\t#000080\t#FFFFFF\t表示テスト\n");
  // A repaint replaces the text instead of adding to it.
  EXPECT_EQ(Ctl("click " + main_ + " 1 1").status, 0);
  EXPECT_EQ(Ctl("idle").status, 0);
  EXPECT_EQ(Ctl("text " + main_).out, text.out);
}

// Reads four bytes as a big-endian number, the order PNG uses. Each char passes through uint8_t
// first, since a signed 0x80 would widen to 0xFFFFFF80. The caller makes sure that at + 3 lies
// inside the string.
uint32_t Big32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint8_t(s[at + 3]);
}

TEST_F(AutomatedChild, SavesTheFramebufferAsAPngOfTheClientSize) {
  std::string file = dir_ + "/shot.png";
  CtlRun shot = Ctl("png " + main_ + " '" + file + "'");
  ASSERT_EQ(shot.status, 0);
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(shot.out.c_str(), "%d\t%d", &width, &height), 2) << shot.out;
  // The client area is narrower than the 300-pixel window because the frame takes some of the
  // width.
  EXPECT_GT(width, 200);
  EXPECT_LT(width, 300);
  std::ifstream in(file, std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 33 bytes are the 8-byte signature plus the IHDR chunk: 4 for length, 4 for type, 13 of data
  // and 4 of CRC. The next chunk starts right after them.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(Big32(png, 16), static_cast<uint32_t>(width));
  EXPECT_EQ(Big32(png, 20), static_cast<uint32_t>(height));
  // The stored blocks hold every row: a filter byte and three bytes a pixel,
  // white ground and the dark text both present.
  size_t idat = 33;
  ASSERT_EQ(png.substr(idat + 4, 4), "IDAT");
  uint32_t length = Big32(png, idat);
  // A chunk's data starts 8 bytes in, after its length and type. Only this one IDAT chunk is read,
  // so it has to hold the whole picture.
  std::string z = png.substr(idat + 8, length), raw;
  // Skips the two-byte zlib header.
  size_t pos = 2;
  // Unpacks by hand, which works only while the blocks are stored uncompressed. Each has a header
  // byte whose lowest bit marks the last block, a little-endian length, the length's complement,
  // then the data: 5 + n bytes in all.
  for (bool last = false; !last && pos + 5 <= z.size();) {
    last = z[pos] & 1;
    size_t n = uint8_t(z[pos + 1]) | (size_t(uint8_t(z[pos + 2])) << 8);
    raw += z.substr(pos + 5, n);
    pos += 5 + n;
  }
  // A width of 290, for example, makes each row 1 + 870 = 871 bytes.
  ASSERT_EQ(raw.size(), static_cast<size_t>(height) * (1 + 3 * width));
  EXPECT_EQ(raw.substr(1, 3), "\xFF\xFF\xFF");
  bool dark = false;
  // The area searched begins where ChildProc draws its text, at 10,12.
  for (int y = 12; y < 30 && !dark; ++y) {
    for (int x = 10; x < 80; ++x) {
      // Pixel x of row y starts at y * (1 + 3 * width) + 1 + 3 * x, where the extra 1 skips the
      // row's filter byte. Its first byte is red and its third blue.
      if (uint8_t(raw[y * (1 + 3 * width) + 1 + 3 * x + 2]) == 0x80 && raw[y * (1 + 3 * width) + 1 + 3 * x] == 0) dark = true;
    }
  }
  EXPECT_TRUE(dark) << "the painted text is in the picture";
  // IEND carries no data, so the file's last 12 bytes are its length, type and CRC, with the type
  // 8 bytes from the end.
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
  EXPECT_NE(Ctl("png " + main_ + " /nonexistent-folder/x.png").status, 0);
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/x.png"));
}

TEST_F(AutomatedChild, AnswersTheOpenMessageBoxWithOneOfItsButtons) {
  EXPECT_NE(Ctl("answer yes").status, 0) << "no box is open yet";
  // The request succeeds although the window procedure is still inside MessageBox, so the client
  // is not held until the box closes.
  EXPECT_EQ(Ctl("command " + main_ + " 100").status, 0);
  EXPECT_EQ(Ctl("idle").out, "box\n") << "a box waiting for an answer counts as idle";
  CtlRun box = Ctl("box");
  EXPECT_NE(box.out.find("\t確認\t"), std::string::npos) << box.out;
  EXPECT_NE(box.out.find("消しますか"), std::string::npos) << box.out;
  // Refused answers must leave the box open: the "answer yes" below still finds it.
  EXPECT_NE(Ctl("answer ok").status, 0) << "a yes/no box has no OK button";
  EXPECT_NE(Ctl("answer 0").status, 0);
  EXPECT_EQ(Ctl("answer yes").status, 0);
  std::string log = LogAfterIdle();
  EXPECT_NE(log.find("box 6\n"), std::string::npos) << log;
  EXPECT_EQ(Ctl("box").out, "");
  // A second box, answered by number.
  EXPECT_EQ(Ctl("command " + main_ + " 100").status, 0);
  EXPECT_EQ(Ctl("idle").out, "box\n");
  EXPECT_EQ(Ctl("answer 7").status, 0);
  log = LogAfterIdle();
  EXPECT_NE(log.find("box 6\nbox 7\n"), std::string::npos) << log;
}

TEST_F(AutomatedChild, IdleWaitsForATimerDueWithinTheGivenTime) {
  EXPECT_EQ(Ctl("command " + main_ + " 101").status, 0);
  // The timer is due in 300 ms, well within the 5000 given, so the reply has to wait for it.
  EXPECT_EQ(Ctl("idle 5000").status, 0);
  EXPECT_NE(LogAfterIdle().find("timer\n"), std::string::npos) << "idle came before the timer";
  // A timer further away than the given time does not hold idle back.
  EXPECT_EQ(Ctl("command " + main_ + " 101").status, 0);
  EXPECT_EQ(Ctl("idle 0").status, 0);
  // Reads the log directly, because LogAfterIdle() would send another idle request and give the
  // second timer more time to fire.
  std::ifstream in(logPath_);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str().find("timer\ntimer\n"), std::string::npos);
}

TEST_F(AutomatedChild, ClosingTheWindowEndsTheProcessWithZeroAndRemovesTheSocket) {
  EXPECT_EQ(Ctl("close " + main_).status, 0);
  // The 0 travels from PostQuitMessage in WM_DESTROY through ChildMain to std::exit. Reaping first
  // means the socket is looked for only after the process has ended.
  EXPECT_EQ(Reap(), 0);
  EXPECT_FALSE(std::filesystem::exists(socket_));
}

TEST_F(AutomatedChild, BadRequestsGetAnErrorAndTheConnectionGoesOn) {
  struct stat st {};
  ASSERT_EQ(stat(socket_.c_str(), &st), 0);
  // The child runs with a umask of 0, so these permissions must have been set explicitly.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // rfind with position 0 matches only at the start, which makes this a test for a prefix.
  EXPECT_EQ(Raw("frobnicate\n").rfind("error ", 0), 0u);
  EXPECT_EQ(Raw("text 0\n").rfind("error ", 0), 0u);
  EXPECT_EQ(Raw("png " + main_ + " relative.png\n").rfind("error ", 0), 0u);
  EXPECT_EQ(Raw("idle 5 6\n").rfind("error ", 0), 0u);
  EXPECT_EQ(Raw("box\n"), "ok 0\n");
  // Two requests on one connection get two replies in order.
  std::string both = Raw("box\nwindows\n");
  // No box gives "ok 0" with nothing after it; the single window gives "ok 1" and then its row.
  EXPECT_EQ(both.rfind("ok 0\nok 1\n", 0), 0u) << both;
  EXPECT_NE(both.find("\tAutoMain\t"), std::string::npos) << both;
  // kovra-ctl reports a process that serves no socket, at once or, waiting,
  // after its timeout.
  for (const char* wait : {"", "--wait --timeout 1"}) {
    // Process 1 has no socket in this test's folder, so there is nothing to connect to.
    std::string command =
        std::string(KOVRA_CTL) + " " + wait + " --dir '" + dir_ + "/sockets' --pid 1 windows 2>/dev/null";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << wait;
  }
}

TEST_F(AutomatedChild, AnotherUserIsRefused) {
  // Even with the socket and its folders opened to everyone, the server
  // itself turns the peer away by its credentials.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      chmod(dir_.c_str(), 0755);
      chmod((dir_ + "/sockets").c_str(), 0755);
      chmod(socket_.c_str(), 0666);
    }
    std::fflush(nullptr);
    pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
      // The group has to change first, since after setuid the process no longer has the right to
      // change it. Exit code 3 means the switch failed, 1 that an answer came and 0 that none did.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      _exit(Raw("windows\n").empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round << ": the other user got an answer";
  }
  EXPECT_EQ(Ctl("windows").status, 0) << "the owner still gets answers";
}

TEST_F(AutomatedChild, EveryRequestOnAConnectionIsAnsweredInOrderIdleToo) {
  // Raw() shuts its sending side at once, so a reply that is held back for idle must still be
  // delivered after the client's end of input.
  EXPECT_EQ(Raw("idle\nidle\n"), "ok 0\nok 0\n");
  EXPECT_EQ(Raw("idle\nbox\nidle 10\nbox\n"), "ok 0\nok 0\nok 0\nok 0\n");
}

TEST_F(AutomatedChild, AClientThatNeverReadsItsRepliesIsDroppedWithoutStoppingTheLoop) {
  // The length of one real reply, used below to work out how much 5000 replies would come to.
  const size_t replySize = Raw("windows\n").size();
  int staller = Connect();
  ASSERT_GE(staller, 0);
  std::string many;
  for (int i = 0; i < 5000; ++i) many += "windows\n";
  ASSERT_EQ(send(staller, many.data(), many.size(), MSG_NOSIGNAL), static_cast<ssize_t>(many.size()));
  // Others are answered at once meanwhile.
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Ctl("idle").status, 0);
  EXPECT_EQ(Ctl("windows", "--timeout 2").status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // The staller, once its bound has passed, finds its connection closed
  // before all of its replies came.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The pause before this outlasts the 300 ms client timeout from SetUp, and the loop must still
  // answer others.
  EXPECT_EQ(Ctl("idle").status, 0);
  size_t got = 0;
  char buffer[65536];
  pollfd p{staller, POLLIN, 0};
  while (poll(&p, 1, 3000) > 0) {
    ssize_t n = read(staller, buffer, sizeof buffer);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(staller);
  // Fewer bytes than 5000 full replies shows that the connection was cut off rather than served to
  // the end.
  EXPECT_LT(got, 5000u * replySize);
}

TEST_F(AutomatedChild, SilentAndHalfWrittenClientsCostTheLoopNothing) {
  std::vector<int> silent;
  for (int i = 0; i < 10; ++i) {
    int fd = Connect();
    ASSERT_GE(fd, 0);
    // Every second client sends part of a request without the newline that would complete it; the
    // others send nothing.
    if (i % 2) send(fd, "wind", 4, MSG_NOSIGNAL);
    silent.push_back(fd);
  }
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Ctl("idle").status, 0);
  EXPECT_EQ(Ctl("windows").status, 0);
  // If the loop waited out the 300 ms timeout for each of the ten clients in turn, this would take
  // about 3 seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  for (int fd : silent) close(fd);
}

// ---- The automation folder and the client's trust ------------------------

// Runs a small program with KOVRA_AUTOMATION set to `folder` until it has
// been through its message loop once; its standard error.
std::string RunOnceWithFolder(const std::string& folder, const std::string& errPath) {
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    // Truncating keeps messages of an earlier run out of the count, and the redirection comes
    // before any window call so that an early message is caught too.
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    setenv("KOVRA_AUTOMATION", folder.c_str(), 1);
    HWND w = CreateWindowEx(0, "STATIC", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    DestroyWindow(w);
    // _exit skips the exit handlers and buffered output inherited from the test process.
    _exit(0);
  }
  int status = 0;
  // The error file is read only after the child has ended, when it is complete.
  waitpid(child, &status, 0);
  std::ifstream in(errPath);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(AutomationFolder, AFolderOfAnotherUserOpenToOthersOrALinkTurnsAutomationOff) {
  TempFolder made("kovra-autofolder");
  const std::string& base = made.path();
  ASSERT_FALSE(base.empty());
  const std::string errPath = base + "/stderr";
  mkdir((base + "/private").c_str(), 0700);
  mkdir((base + "/open").c_str(), 0700);
  // The umask may take bits away from mkdir's mode, so the open permissions are set by chmod.
  chmod((base + "/open").c_str(), 0777);
  mkdir((base + "/theirs").c_str(), 0700);
  // Only root can give a folder to another user, so without root the "theirs" case is skipped
  // below.
  bool asRoot = geteuid() == 0;
  if (asRoot) {
    ASSERT_EQ(chown((base + "/theirs").c_str(), 65534, 65534), 0);
  }
  // The link leads to a folder that is private and owned by this user, so only the link itself can
  // be the reason for refusing it.
  ASSERT_EQ(symlink((base + "/private").c_str(), (base + "/link").c_str()), 0);
  struct Case {
    const char* folder;
    const char* lookIn;  // where a socket would appear
  } cases[] = {{"open", "open"}, {"theirs", "theirs"}, {"link", "private"}};
  for (const Case& c : cases) {
    if (std::string(c.folder) == "theirs" && !asRoot) continue;
    std::string err = RunOnceWithFolder(base + "/" + c.folder, errPath);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.folder << ": " << err;
    EXPECT_EQ(err.rfind("kovra: automation is off: the folder " + base + "/" + c.folder, 0), 0u) << err;
    EXPECT_TRUE(std::filesystem::is_empty(base + "/" + c.lookIn)) << c.folder;
  }
  // A private folder is used, and a missing one is made private.
  EXPECT_EQ(RunOnceWithFolder(base + "/new", errPath), "");
  struct stat st {};
  ASSERT_EQ(lstat((base + "/new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(AutomationClient, AReplyFromAServerOfAnotherUserOrAnotherProcessIsNotBelieved) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user";
  TempFolder made("kovra-forged");
  const std::string& dir = made.path();
  ASSERT_FALSE(dir.empty());
  chmod(dir.c_str(), 0777);  // a folder anyone can write in, as /tmp/auto would be
  struct Case {
    // The first case is a server run by another user; the second is the same user's server behind
    // a socket named for the wrong process.
    uid_t uid;
    bool otherName;  // the socket is named for another process id
  } cases[] = {{65534, false}, {geteuid(), true}};
  for (const Case& c : cases) {
    // The forger writes a byte once it is listening, so the client is not started before there is
    // a socket to find.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::fflush(nullptr);
    pid_t forger = fork();
    ASSERT_GE(forger, 0);
    if (forger == 0) {
      if (c.uid != geteuid() && (setgid(c.uid) != 0 || setuid(c.uid) != 0)) _exit(3);
      // In the second case the socket carries the test process's id, the forger's parent, and the
      // client is asked for that same id.
      pid_t named = c.otherName ? getppid() : getpid();
      std::string path = dir + "/" + std::to_string(named);
      int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un a{};
      a.sun_family = AF_UNIX;
      std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
      if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 4) != 0) _exit(4);
      chmod(path.c_str(), 0777);
      if (write(ready[1], "r", 1) != 1) _exit(5);
      for (;;) {
        int client = accept(fd, nullptr, nullptr);
        if (client < 0) _exit(6);
        const char forged[] = "ok 1\nforged\n";
        if (write(client, forged, sizeof forged - 1) < 0) _exit(7);
        close(client);
      }
    }
    // With the parent's write end closed, a forger that dies early makes the read return 0 and the
    // assertion fail, instead of waiting for ever.
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    pid_t named = c.otherName ? getpid() : forger;
    std::string command = std::string(KOVRA_CTL) + " --timeout 5 --dir '" + dir + "' --pid " +
                          std::to_string(named) + " windows 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char buffer[256];
    std::string printed;
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) printed.append(buffer, n);
    int status = pclose(out);
    // Status 1 alone is not enough: the next check makes sure that none of the forged reply was
    // printed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "uid " << c.uid;
    EXPECT_EQ(printed, "") << "uid " << c.uid;
    // The forger accepts clients in an endless loop, so it has to be killed before it can be
    // waited for.
    kill(forger, SIGKILL);
    waitpid(forger, nullptr, 0);
  }
}

}  // namespace
