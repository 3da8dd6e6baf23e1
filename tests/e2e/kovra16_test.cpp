// KOVRA16.EXE as a user meets it: started on the headless display and
// driven through automation (its main window, a key, a click, closing with
// exit code 0 and no leak report; the home directory error box answered),
// and in a real SDL window on a private Xvfb, where a real key press opens
// its menu and a screenshot is kept as an artefact.
#include "e2e_support.h"
#include "kovra_program.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using e2e::Output;
using e2e::Program;
using e2e::RunClient;

const std::string kArtefacts = KOVRA_E2E_ARTEFACTS;

const std::vector<std::string> kHeadless{"KOVRA_DISPLAY=headless"};

// A menu is dropped once the program is idle; Escape twice closes it and
// leaves the menu bar.
void ExpectMenuShownThenClosedByEscape(const Program& p) {
  ASSERT_EQ(p.Ctl({"idle"}).status, 0);
  EXPECT_FALSE(p.Window("#32768").empty()) << p.Ctl({"windows"}).text;
  ASSERT_EQ(p.Ctl({"key", "escape"}).status, 0);
  ASSERT_EQ(p.Ctl({"key", "escape"}).status, 0);
  ASSERT_EQ(p.Ctl({"idle"}).status, 0);
  EXPECT_TRUE(p.Window("#32768").empty());
}

TEST(Kovra16, RunsItsMainWindowTakesKeysAndClicksAndClosesWithoutLeaks) {
  Program p({}, kHeadless);
  ASSERT_GT(p.Pid(), 0);
  ASSERT_EQ(p.Ctl({"idle"}, true).status, 0) << p.Log();
  std::string main = p.Window("KovraMainWin");
  ASSERT_FALSE(main.empty()) << p.Ctl({"windows"}).text;
  EXPECT_NE(p.Ctl({"windows"}).text.find("\tKovraMainWin\tKovra - "), std::string::npos);

  // F10 puts the menu bar in keyboard mode; Down opens the first menu.
  ASSERT_EQ(p.Ctl({"key", "F10"}).status, 0);
  ASSERT_EQ(p.Ctl({"key", "down"}).status, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectMenuShownThenClosedByEscape(p));

  // A click on the menu bar, just above the client area, drops the first menu.
  ASSERT_EQ(p.Ctl({"click", main, "20", "-8"}).status, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectMenuShownThenClosedByEscape(p));

  // A click in the client area reaches the window and changes nothing.
  ASSERT_EQ(p.Ctl({"click", main, "100", "100"}).status, 0);
  ASSERT_EQ(p.Ctl({"idle"}).status, 0);
  EXPECT_EQ(p.Window("KovraMainWin"), main);
  EXPECT_EQ(p.Ctl({"box"}).text, "");

  ASSERT_EQ(p.Ctl({"close", main}).status, 0);
  // A leak report would wait for an answer and the program would not end.
  EXPECT_EQ(p.Exit(20), 0) << p.Log();
  EXPECT_EQ(p.Log().find("remaining!"), std::string::npos) << p.Log();
}

TEST(Kovra16, AHomeFolderWithoutTheProgramShowsTheErrorBoxAndEndsWithZero) {
  TempFolder made("kovra-e2e-home");
  const std::string& home = made.path();
  ASSERT_FALSE(home.empty());
  // The host folder as a DOS path: the default drive map puts "/" on C:.
  std::string dosHome = "C:" + home;
  for (char& c : dosHome)
    if (c == '/') c = '\\';
  {
    Program p({"/H=" + dosHome}, kHeadless);
    std::string box = p.AwaitBox(20);
    ASSERT_FALSE(box.empty()) << p.Log();
    EXPECT_NE(box.find("Error!"), std::string::npos) << box;
    EXPECT_NE(box.find(u8"実行時ディレクトリーが正しくありません"), std::string::npos) << box;
    EXPECT_NE(box.find(u8"KOVRA16.EXE のあるディレクトリーから実行して下さい"), std::string::npos) << box;
    EXPECT_TRUE(p.Window("KovraMainWin").empty());
    ASSERT_EQ(p.Ctl({"answer", "ok"}).status, 0);
    EXPECT_EQ(p.Exit(20), 0) << p.Log();
  }
}

TEST(Kovra16, InARealWindowARealAltAndMnemonicAndAClickOnTheMenuBarOpenTheMenu) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  e2e::XServer x;
  ASSERT_TRUE(x.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
  // Under LeakSanitizer: the D-Bus library SDL loads keeps a buffer to the
  // end of the process (nothing of ours); that one library is let off.
  TempFolder lsanFolder("kovra-e2e-lsan");
  ASSERT_FALSE(lsanFolder.path().empty());
  const std::string suppressions = lsanFolder / "suppressions.txt";
  e2e::Spit(suppressions, "leak:libdbus-1.so\n");
  const char* lsan = std::getenv("LSAN_OPTIONS");
  std::string lsanOptions = "LSAN_OPTIONS=" + std::string(lsan && *lsan ? std::string(lsan) + ":" : "") +
                            "suppressions=" + suppressions;
  Program p({}, {x.Env(), "KOVRA_DISPLAY=sdl", "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY=", lsanOptions});
  ASSERT_EQ(p.Ctl({"idle"}, true).status, 0) << p.Log();
  std::string main = p.Window("KovraMainWin");
  ASSERT_FALSE(main.empty());
  Output id = RunClient({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(p.Pid())}, {x.Env()});
  ASSERT_EQ(id.status, 0) << id.text;
  std::string xid = id.text.substr(0, id.text.find('\n'));
  ASSERT_EQ(RunClient({"xdotool", "windowfocus", "--sync", xid}, {x.Env()}).status, 0);
  // Alt alone selects the menu bar; S is the first menu's mnemonic.
  ASSERT_EQ(RunClient({"xdotool", "key", "--delay", "80", "alt", "s"}, {x.Env()}).status, 0);
  std::string popup;
  for (int i = 0; i < 100 && popup.empty(); ++i) {
    p.Ctl({"idle"});
    popup = p.Window("#32768");
    if (popup.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(popup.empty()) << p.Ctl({"windows"}).text;

  mkdir(kArtefacts.c_str(), 0755);
  std::string shot = kArtefacts + "/kovra16_menu.png";
  Output png = p.Ctl({"png", main, shot});
  EXPECT_EQ(png.status, 0) << png.text;
  struct stat st;
  EXPECT_TRUE(stat(shot.c_str(), &st) == 0 && st.st_size > 0);
  if (!popup.empty()) {
    std::string menuShot = kArtefacts + "/kovra16_popup.png";
    EXPECT_EQ(p.Ctl({"png", popup, menuShot}).status, 0);
  }
  // The whole X screen, frame, menu bar and popup included, when xwd is there.
  if (e2e::OnPath("xwd")) {
    EXPECT_EQ(RunClient({"xwd", "-root", "-silent", "-out", kArtefacts + "/kovra16_screen.xwd"}, {x.Env()}).status, 0);
  }

  ASSERT_EQ(RunClient({"xdotool", "key", "--delay", "80", "Escape", "Escape"}, {x.Env()}).status, 0);
  for (int i = 0; i < 100 && !p.Window("#32768").empty(); ++i) {
    p.Ctl({"idle"});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(p.Window("#32768").empty());

  // The real window shows its menu bar above the client area: a real click
  // at its top-left drops the first menu.
  ASSERT_EQ(RunClient({"xdotool", "mousemove", "--sync", "--window", xid, "12", "6", "click", "1"}, {x.Env()}).status,
            0);
  std::string dropped;
  for (int i = 0; i < 100 && dropped.empty(); ++i) {
    p.Ctl({"idle"});
    dropped = p.Window("#32768");
    if (dropped.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FALSE(dropped.empty()) << p.Ctl({"windows"}).text;
  if (e2e::OnPath("xwd")) {
    EXPECT_EQ(RunClient({"xwd", "-root", "-silent", "-out", kArtefacts + "/kovra16_menu_bar.xwd"}, {x.Env()}).status, 0);
  }
  ASSERT_EQ(RunClient({"xdotool", "key", "--delay", "80", "Escape", "Escape"}, {x.Env()}).status, 0);
  ASSERT_EQ(p.Ctl({"close", main}).status, 0);
  EXPECT_EQ(p.Exit(20), 0) << p.Log();
}

}  // namespace
