// The main screen of KOVRA16.EXE as a user meets it, on the headless
// display and driven through automation: a prepared folder listed, the
// cursor keys and Page Down, a folder entered and left, a refresh after
// files were added outside, the sort dialog changing the order on screen,
// a code with no action that goes nowhere, and instances arranged by the
// four commands, one of them closed while the others run on; the library
// versions box, and ending Windows closing every instance. Once also in a
// real SDL window under a private Xvfb with keys from xdotool.
#include "instances_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using e2e::MainWindow;
using e2e::Reply;

// The fields of every line of a kovra-ctl reply.
std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

class MainScreen : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    // The program's own default key map, as the build writes it.
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    work_ = root_ + "/d/WORK";
    mkdir(work_.c_str(), 0700);
    mkdir((work_ + "/SUB").c_str(), 0700);
    for (const char* name : {"APPLE.TXT", "BANANA.TXT", "CHERRY.TXT"}) e2e::Spit(work_ + "/" + name, name);
    for (int i = 0; i < 60; ++i) e2e::Spit(work_ + "/F" + std::to_string(100 + i) + ".DAT", "x");
    e2e::Spit(work_ + "/SUB/INNER.TXT", "inner");
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }


  // The first word of an item's text: its name without the extension
  // column ("<..>" for the parent entry).
  static std::string FirstWord(const std::string& text) {
    const std::string t = Trim(text);
    return t.substr(0, t.find(' '));
  }

  // The name under the cursor: the last item the list drew inverse.
  std::string CursorItem(pid_t pid, const std::string& list) const {
    std::string last;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", list}).text)) {
      if (f.size() >= 5 && f[3] != "-" && Trim(f[4]).size() > 0) last = f[4];
    }
    return FirstWord(last);
  }

  // Every item the list painted, in the order drawn, by its first word (the
  // indicator cells left out).
  std::vector<std::string> Painted(pid_t pid, const std::string& list) const {
    std::vector<std::string> names;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", list}).text)) {
      if (f.size() < 5) continue;
      const std::string t = Trim(f[4]);
      if (t.empty() || t == "@" || t == "@>" || t == "\xEF\xBC\x9E") continue;
      names.push_back(FirstWord(t));
    }
    return names;
  }

  std::string Title(pid_t pid) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
      if (f.size() > 2 && f[1] == "KovraMainWin") return f[2];
    }
    return "";
  }

  void Key(pid_t pid, const std::vector<std::string>& key) {
    std::vector<std::string> request{"key"};
    request.insert(request.end(), key.begin(), key.end());
    ASSERT_EQ(Ctl(pid, request).status, 0);
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }

  std::string work_;
};

TEST_F(MainScreen, ListsAFolderAndIsDrivenFromTheKeyboard) {
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");
  const std::string list = Window(pid, "FileListWin");
  ASSERT_FALSE(list.empty());
  const std::vector<std::string> painted = Painted(pid, list);
  ASSERT_GE(painted.size(), 5u);
  EXPECT_EQ(painted[0], "<..>");
  EXPECT_EQ(painted[1], "SUB");
  EXPECT_NE(painted[2].find("APPLE"), std::string::npos) << painted[2];
  EXPECT_EQ(CursorItem(pid, list), "<..>");

  Key(pid, {"down"});
  EXPECT_EQ(CursorItem(pid, list), "SUB");
  Key(pid, {"down"});
  EXPECT_NE(CursorItem(pid, list).find("APPLE"), std::string::npos);
  Key(pid, {"up"});
  // Enter opens the folder, Backspace comes back onto it.
  Key(pid, {"return"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK\\SUB");
  EXPECT_EQ(CursorItem(pid, list), "<..>");
  Key(pid, {"down"});
  EXPECT_NE(CursorItem(pid, list).find("INNER"), std::string::npos);
  Key(pid, {"back"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");
  EXPECT_EQ(CursorItem(pid, list), "SUB");
  // Enter on ".." leaves too.
  Key(pid, {"return"});
  Key(pid, {"up", "ctrl"});
  Key(pid, {"return"});
  EXPECT_EQ(Title(pid), "Kovra - D:\\WORK");

  // Page Down moves a page; Ctrl+Down goes to the last entry.
  Key(pid, {"pagedown"});
  const std::string afterPage = CursorItem(pid, list);
  EXPECT_NE(afterPage, "SUB");
  EXPECT_NE(afterPage.find("F1"), std::string::npos) << afterPage;
  Key(pid, {"down", "ctrl"});
  EXPECT_NE(CursorItem(pid, list).find("F159"), std::string::npos);

  // Files added outside show after the refresh key (0).
  e2e::Spit(work_ + "/ZEBRA.TXT", "z");
  Key(pid, {"0"});
  Key(pid, {"down", "ctrl"});
  EXPECT_NE(CursorItem(pid, list).find("ZEBRA"), std::string::npos);

  // The sort dialog (S): descending names put ZEBRA first after the folders.
  ASSERT_EQ(Ctl(pid, {"key", "S"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  std::string dialog;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
    if (f.size() > 1 && f[1] == "#32770") dialog = f[0];
  }
  ASSERT_FALSE(dialog.empty()) << Ctl(pid, {"windows"}).text;
  std::string descending, ok;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"controls", dialog}).text)) {
    if (f.size() > 1 && f[1] == "5022") descending = f[0];
    if (f.size() > 1 && f[1] == "1") ok = f[0];
  }
  ASSERT_FALSE(descending.empty());
  ASSERT_FALSE(ok.empty());
  ASSERT_EQ(Ctl(pid, {"click", descending, "4", "4"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"click", ok, "4", "4"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::vector<std::string> sorted = Painted(pid, list);
  ASSERT_GE(sorted.size(), 3u);
  EXPECT_EQ(sorted[0], "<..>");
  EXPECT_NE(std::find_if(sorted.begin(), sorted.end(), [](const std::string& s) { return s.find("ZEBRA") == 0; }),
            sorted.end());
  size_t zebra = 0, apple = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (sorted[i].find("ZEBRA") == 0) zebra = i;
    if (sorted[i].find("APPLE") == 0) apple = i;
  }
  EXPECT_LT(zebra, apple);

  // F4, the task switcher: a popup of the titled windows; Escape leaves it.
  ASSERT_EQ(Ctl(pid, {"key", "F4"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_FALSE(Window(pid, "#32768").empty()) << Ctl(pid, {"windows"}).text;
  ASSERT_EQ(Ctl(pid, {"key", "escape"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_TRUE(Window(pid, "#32768").empty());

  // A code that only the main window could carry out, and does not, goes
  // nowhere: the program is idle again at once.
  const std::string main = Window(pid, "KovraMainWin");
  ASSERT_EQ(Ctl(pid, {"command", main, "48401"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"command", list, "48401"}).status, 0);
  EXPECT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");

  ASSERT_EQ(Ctl(pid, {"close", main}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
  EXPECT_EQ(Logs().find("remaining!"), std::string::npos) << Logs();
}

// The rectangles the arrangement gives, as "left,top,right,bottom", with
// this window's first.
struct Expected {
  int code;
  std::string mine;
  std::multiset<std::string> others;
};

// Everything the information pane drew, one text a line.
std::string PaneTexts(const std::vector<std::vector<std::string>>& lines) {
  std::string out;
  for (const auto& f : lines) {
    if (f.size() >= 5) out += f[4] + "\n";
  }
  return out;
}

TEST_F(MainScreen, TheInformationPaneFollowsTheCursorAndTheMarksBesideTheDriveBar) {
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600",
                   "InfoWinType= " + std::to_string(type), "InfoWatch  = 1", "InfoAWatch = " + std::to_string(type == 0),
                   "ToolBar    = 1"});
    pid_t pid = Start({"D:\\WORK"});
    ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
    const std::string pane = Window(pid, "FileInfoWin");
    ASSERT_FALSE(pane.empty()) << Ctl(pid, {"windows"}).text;
    std::string texts = PaneTexts(e2e::TabbedLines(Ctl(pid, {"text", pane}).text));
    EXPECT_NE(texts.find(" D:\\WORK"), std::string::npos) << texts;
    // Down twice: from ".." over SUB onto APPLE.TXT.
    Key(pid, {"down"});
    Key(pid, {"down"});
    texts = PaneTexts(e2e::TabbedLines(Ctl(pid, {"text", pane}).text));
    EXPECT_NE(texts.find(" APPLE.TXT"), std::string::npos) << texts;
    if (type == 0) {
      EXPECT_NE(texts.find("             9 ---"), std::string::npos) << texts;  // "APPLE.TXT" holds 9 bytes
      EXPECT_NE(texts.find("/   0Files"), std::string::npos) << texts;
    } else {
      EXPECT_EQ(texts.find("[Marked:"), std::string::npos) << texts;
    }
    // Ctrl+click marks the entry under the pointer.
    const std::string list = Window(pid, "FileListWin");
    std::string x, y;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", list}).text)) {
      if (f.size() >= 5 && f[4].find("APPLE") != std::string::npos) x = f[0], y = f[1];
    }
    ASSERT_FALSE(y.empty());
    ASSERT_EQ(Ctl(pid, {"click", list, std::to_string(std::stoi(x) + 4), std::to_string(std::stoi(y) + 2), "ctrl"}).status, 0);
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
    texts = PaneTexts(e2e::TabbedLines(Ctl(pid, {"text", pane}).text));
    if (type == 0) {
      EXPECT_NE(texts.find("            9 /   1Files"), std::string::npos) << texts;
    } else {
      EXPECT_NE(texts.find("[Marked:   1=        0kB]"), std::string::npos) << texts;
    }
    // The drive bar: a row for each drive of the map.
    const std::string bar = Window(pid, "DriveBarWin");
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(PaneTexts(e2e::TabbedLines(Ctl(pid, {"text", bar}).text)), "C:\nD:\n");
    if (type == 1) {
      // A click on the first row lists drive C, and the pane follows.
      ASSERT_EQ(Ctl(pid, {"click", bar, "10", "20"}).status, 0);
      ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
      EXPECT_EQ(Title(pid).compare(0, 10, "Kovra - C:"), 0) << Title(pid);
      texts = PaneTexts(e2e::TabbedLines(Ctl(pid, {"text", pane}).text));
      EXPECT_NE(texts.find(" C:\\"), std::string::npos) << texts;
    }
    if (type == 1) {
      // A click on the tool bar's sort button (x 575 to 600) opens the sort dialog.
      const std::string tools = Window(pid, "Button Bar");
      ASSERT_FALSE(tools.empty()) << Ctl(pid, {"windows"}).text;
      ASSERT_EQ(Ctl(pid, {"click", tools, "588", "15"}).status, 0);
      ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
      std::string dialog, cancel;
      for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
        if (f.size() > 1 && f[1] == "#32770") dialog = f[0];
      }
      ASSERT_FALSE(dialog.empty()) << Ctl(pid, {"windows"}).text << Logs();
      for (const auto& f : e2e::TabbedLines(Ctl(pid, {"controls", dialog}).text)) {
        if (f.size() > 1 && f[1] == "2") cancel = f[0];
      }
      ASSERT_FALSE(cancel.empty()) << Ctl(pid, {"controls", dialog}).text;
      ASSERT_EQ(Ctl(pid, {"click", cancel, "4", "4"}).status, 0);
      ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
    }
    const std::string main = Window(pid, "KovraMainWin");
    mkdir((tree_ + "/artefacts").c_str(), 0755);
    EXPECT_EQ(Ctl(pid, {"png", main, tree_ + "/artefacts/main_window_info" + std::to_string(type) + ".png"}).status, 0);
    ASSERT_EQ(Ctl(pid, {"close", main}).status, 0);
    EXPECT_EQ(Reap(pid, 20), 0) << Logs();
  }
}

TEST_F(MainScreen, ThePointerRestingOnAToolBarButtonShowsItsNameBelowItUntilItMoves) {
  WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600", "ToolBar    = 1",
                 "TipHelp    = 1"});
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  const std::string tools = Window(pid, "Button Bar");
  ASSERT_FALSE(tools.empty()) << Ctl(pid, {"windows"}).text;
  // The tip window of the process: its line of the window list, or none.
  auto tip = [&] {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
      if (f.size() > 4 && f[1] == "W_TipHelp" && f[4] == "1") return f;
    }
    return std::vector<std::string>{};
  };
  auto await = [&](bool shown) {
    for (auto until = e2e::Clock::now() + std::chrono::seconds(30); e2e::Clock::now() < until;) {
      if (tip().empty() != shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  // The copy button, the fourth real one, spans x 125 to 151.
  ASSERT_EQ(Ctl(pid, {"move", tools, "138", "15"}).status, 0);
  ASSERT_TRUE(await(true)) << Ctl(pid, {"windows"}).text;
  const std::vector<std::string> shown = tip();
  EXPECT_EQ(shown[2], "\xEF\xBE\x8C\xEF\xBD\xA7\xEF\xBD\xB2\xEF\xBE\x99 \xEF\xBD\xBA\xEF\xBE\x8B\xEF\xBE\x9F\xEF\xBD\xB0");  // ﾌｧｲﾙ ｺﾋﾟｰ
  int left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_EQ(std::sscanf(shown[3].c_str(), "%d,%d,%d,%d", &left, &top, &right, &bottom), 4);
  // 24 pixels below the pointer, which is at the bar's (138, 15).
  std::string barRect;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
    if (f.size() > 3 && f[0] == tools) barRect = f[3];
  }
  int barLeft = 0, barTop = 0;
  ASSERT_EQ(std::sscanf(barRect.c_str(), "%d,%d", &barLeft, &barTop), 2);
  EXPECT_EQ(left, barLeft + 138);
  EXPECT_EQ(top, barTop + 15 + 24);
  EXPECT_GT(right - left, 30);
  // The main window stays the active one: a key still reaches the list.
  const std::string list = Window(pid, "FileListWin");
  Key(pid, {"down"});
  EXPECT_EQ(CursorItem(pid, list), "SUB");
  mkdir((tree_ + "/artefacts").c_str(), 0755);
  EXPECT_EQ(Ctl(pid, {"png", shown[0], tree_ + "/artefacts/tool_bar_tip.png"}).status, 0);
  EXPECT_EQ(Ctl(pid, {"png", Window(pid, "KovraMainWin"), tree_ + "/artefacts/tool_bar_tip_main.png"}).status, 0);
  // A move closes it; resting again brings it back, and it goes by itself.
  ASSERT_EQ(Ctl(pid, {"move", tools, "165", "15"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::vector<std::string> again = tip();
  if (!again.empty()) {
    EXPECT_NE(again[2], shown[2]) << "the copy button's tip outlived the move";
  }
  ASSERT_TRUE(await(true));
  EXPECT_EQ(tip()[2], "\xEF\xBE\x8C\xEF\xBD\xA7\xEF\xBD\xB2\xEF\xBE\x99 \xE7\xA7\xBB\xE5\x8B\x95");  // ﾌｧｲﾙ 移動
  EXPECT_TRUE(await(false)) << "the tip never closed by itself";
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

TEST_F(MainScreen, InstancesAreArrangedByEachOfTheFourCommandsAndOneClosesAlone) {
  for (int i = 0; i < 2; ++i) Start({"D:\\WORK"});
  std::vector<MainWindow> two = AwaitInstances(2);
  ASSERT_EQ(two.size(), 2u) << Logs();
  const std::vector<Expected> forTwo = {
      {47632, "0,0,900,300", {"0,300,900,600"}},
      {47633, "0,0,450,600", {"450,0,900,600"}},
      {47635, "0,0,450,600", {"450,0,900,600"}},
  };
  auto check = [&](const std::vector<MainWindow>& all, const Expected& e) {
    SCOPED_TRACE(e.code);
    const MainWindow& me = all[0];
    ASSERT_EQ(Ctl(me.pid, {"command", me.handle, std::to_string(e.code)}).status, 0);
    ASSERT_EQ(Ctl(me.pid, {"idle"}).status, 0);
    std::multiset<std::string> others;
    for (const MainWindow& w : all) {
      ASSERT_EQ(Ctl(w.pid, {"idle"}).status, 0);
      for (const MainWindow& now : WindowsOf(w.pid)) {
        const std::string rect = std::to_string(now.left) + "," + std::to_string(now.top) + "," +
                                 std::to_string(now.right) + "," + std::to_string(now.bottom);
        if (w.pid == me.pid) {
          EXPECT_EQ(rect, e.mine);
        } else {
          others.insert(rect);
        }
      }
    }
    EXPECT_EQ(others, e.others);
  };
  for (const Expected& e : forTwo) check(two, e);

  for (int i = 0; i < 3; ++i) Start({"D:\\WORK"});
  std::vector<MainWindow> five = AwaitInstances(5);
  ASSERT_EQ(five.size(), 5u) << Logs();
  check(five, {47635, "0,0,300,300", {"300,0,600,300", "600,0,900,300", "0,300,300,600", "300,300,600,600"}});
  check(five, {47632, "0,0,900,120",
               {"0,120,900,240", "0,240,900,360", "0,360,900,480", "0,480,900,600"}});
  check(five, {47633, "0,0,180,600",
               {"180,0,360,600", "360,0,540,600", "540,0,720,600", "720,0,900,600"}});
  // Cascaded, every window is the whole area, moved by a step each.
  {
    const MainWindow& me = five[0];
    ASSERT_EQ(Ctl(me.pid, {"command", me.handle, "47634"}).status, 0);
    std::set<int> lefts;
    for (const MainWindow& w : five) {
      ASSERT_EQ(Ctl(w.pid, {"idle"}).status, 0);
      for (const MainWindow& now : WindowsOf(w.pid)) {
        EXPECT_EQ(now.right - now.left, 900);
        EXPECT_EQ(now.bottom - now.top, 600);
        EXPECT_EQ(now.left, now.top);
        lefts.insert(now.left);
      }
    }
    EXPECT_EQ(lefts.size(), 5u);
    EXPECT_EQ(*lefts.begin(), 0);
  }

  // One instance closes; the other four run on.
  EXPECT_EQ(Close(five[2]), 0);
  std::vector<MainWindow> four = AwaitInstances(4);
  ASSERT_EQ(four.size(), 4u);
  // "Quit all" from one of them ends every instance, each writing nothing
  // it should not and leaving no socket behind.
  const std::string list = Window(four[1].pid, "FileListWin");
  ASSERT_EQ(Ctl(four[1].pid, {"command", list, "47361"}).status, 0);
  for (const MainWindow& w : four) EXPECT_EQ(Reap(w.pid, 30), 0) << Logs();
}

TEST_F(MainScreen, ARefreshThatComesWhileADialogIsOpenRunsWhenTheDialogEnds) {
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  const std::string list = Window(pid, "FileListWin");
  ASSERT_EQ(Ctl(pid, {"key", "S"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  std::string dialog;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
    if (f.size() > 1 && f[1] == "#32770") dialog = f[0];
  }
  ASSERT_FALSE(dialog.empty());
  // Another instance's refresh and a key both arrive while the dialog runs.
  e2e::Spit(work_ + "/AAA.TXT", "new");
  ASSERT_EQ(Ctl(pid, {"command", list, std::to_string(0xB100)}).status, 0);
  ASSERT_EQ(Ctl(pid, {"command", list, std::to_string(0xB201)}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  std::string cancel;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"controls", dialog}).text)) {
    if (f.size() > 1 && f[1] == "2") cancel = f[0];
  }
  ASSERT_FALSE(cancel.empty());
  ASSERT_EQ(Ctl(pid, {"click", cancel, "4", "4"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::vector<std::string> painted = Painted(pid, list);
  EXPECT_NE(std::find(painted.begin(), painted.end(), "AAA"), painted.end()) << "the refresh ran afterwards";
  EXPECT_EQ(CursorItem(pid, list), "<..>") << "the cursor move was dropped";
}

TEST_F(MainScreen, QuitAllDoesNotWaitForeverForAStoppedInstance) {
  // A bound a running instance meets even on a loaded machine, well below
  // the default one.
  const std::vector<std::string> bound{"KOVRA_SEND_TIMEOUT_MS=2500"};
  for (int i = 0; i < 3; ++i) Start({"D:\\WORK"}, "KOVRA16.EXE", bound);
  std::vector<MainWindow> three = AwaitInstances(3);
  ASSERT_EQ(three.size(), 3u) << Logs();
  kill(three[2].pid, SIGSTOP);
  const std::string list = Window(three[0].pid, "FileListWin");
  const auto start = e2e::Clock::now();
  ASSERT_EQ(Ctl(three[0].pid, {"command", list, "47361"}).status, 0);
  EXPECT_EQ(Reap(three[0].pid, 20), 0) << Logs();
  EXPECT_EQ(Reap(three[1].pid, 20), 0) << Logs();
  EXPECT_LT(std::chrono::duration<double>(e2e::Clock::now() - start).count(), 15.0);
  // The stopped one never answered and so was not asked to close: once it
  // runs again and has handled what came meanwhile, it is still there.
  kill(three[2].pid, SIGCONT);
  EXPECT_EQ(Ctl(three[2].pid, {"idle"}).status, 0) << Logs();
  EXPECT_EQ(WindowsOf(three[2].pid).size(), 1u) << Logs();
  EXPECT_EQ(Reap(three[2].pid, 1), -1) << "it runs on";
}

TEST_F(MainScreen, TheLibraryBoxNamesEachArchiverAndEndingWindowsClosesEveryInstance) {
  // The first instance finds the archiver libraries in its Windows folder;
  // the second has a Windows folder without them.
  const pid_t pid = Start({"D:\\WORK"}, "KOVRA16.EXE", {"KOVRA_WINDOWS_DIR=" + root_ + "/c/windows"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  const std::string bare = root_ + "/c/BARE";
  mkdir(bare.c_str(), 0700);
  mkdir((bare + "/system").c_str(), 0700);
  const pid_t other = Start({"D:\\WORK"}, "KOVRA16.EXE", {"KOVRA_WINDOWS_DIR=" + bare});
  std::vector<MainWindow> two = AwaitInstances(2);
  ASSERT_EQ(two.size(), 2u) << Logs();
  for (const pid_t each : {pid, other}) {
    SCOPED_TRACE(each == pid ? "with the libraries" : "without them");
    ASSERT_EQ(Ctl(each, {"idle"}).status, 0);
    ASSERT_EQ(Ctl(each, {"command", Window(each, "KovraMainWin"), "48400"}).status, 0);
    const std::string versions = AwaitBox(each, 10);
    EXPECT_NE(versions.find(u8"圧縮／解凍 DLL バージョン情報"), std::string::npos) << versions;
    // Each library's line, up to the next one's name (the box's tabs and
    // line ends come as blanks).
    const char* const libraries[] = {"UNLHA.DLL", "UNZIP.DLL", "UNARJ.DLL", "ISH.DLL"};
    for (int i = 0; i < 4; ++i) {
      const size_t at = versions.find(libraries[i]);
      ASSERT_NE(at, std::string::npos) << libraries[i] << versions;
      const size_t end = i < 3 ? versions.find(libraries[i + 1]) : versions.size();
      const std::string line = versions.substr(at, end - at);
      EXPECT_NE(line.find(each == pid ? "Ver " : u8"不使用"), std::string::npos) << line;
    }
    ASSERT_EQ(Ctl(each, {"answer", "ok"}).status, 0);
    ASSERT_EQ(Ctl(each, {"idle"}).status, 0);
  }

  // Cancel in the question keeps everything running; OK ends the session
  // the instances share, and with it every one of them.
  const std::string list = Window(pid, "FileListWin");
  ASSERT_EQ(Ctl(pid, {"command", list, "47364"}).status, 0);
  EXPECT_NE(AwaitBox(pid, 10).find(u8"Windowsを終了します"), std::string::npos);
  ASSERT_EQ(Ctl(pid, {"answer", "cancel"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_EQ(AwaitInstances(2).size(), 2u);
  ASSERT_EQ(Ctl(pid, {"command", list, "47364"}).status, 0);
  ASSERT_NE(AwaitBox(pid, 10), "");
  ASSERT_EQ(Ctl(pid, {"answer", "ok"}).status, 0);
  for (const MainWindow& w : two) EXPECT_EQ(Reap(w.pid, 20), 0) << Logs();
}

// KOVRA16.EXE in SDL windows on a private Xvfb, driven with xdotool.
class RealWindows : public MainScreen {
 protected:
  // Starts the program on the X server in `folder`; its process id.
  pid_t StartOnX(const std::string& folder) {
    std::vector<std::string> env = e2e::EnvironmentWith(
        {x_.Env(), "KOVRA_DISPLAY=sdl", "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY=", "KOVRA_AUTOMATION=" + root_ + "/auto",
         "KOVRA_DESKTOP=" + root_ + "/desktop", "KOVRA_DRIVEMAP=", "LSAN_OPTIONS=detect_leaks=0"});
    const std::string log = root_ + "/log-sdl-" + std::to_string(spawned_.size());
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = e2e::Spawn({home_ + "/KOVRA16.EXE", folder}, env, {-1, fd, fd});
    if (fd >= 0) close(fd);
    if (pid > 0) spawned_.push_back(pid);
    EXPECT_EQ(Ctl(pid, {"idle"}, true).status, 0) << e2e::Slurp(log);
    return pid;
  }
  int Xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t child = e2e::Spawn(argv, e2e::EnvironmentWith({x_.Env()}), {-1, e2e::kDevNull, e2e::kDevNull});
    return child > 0 ? e2e::WaitExit(child, 20) : -1;
  }
  // What an X client printed on its standard output ("" when it failed).
  std::string XOutput(const std::vector<std::string>& argv) {
    std::string out = root_ + "/x-out";
    int ofd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = e2e::Spawn(argv, e2e::EnvironmentWith({x_.Env()}), {-1, ofd, e2e::kDevNull});
    close(ofd);
    return child > 0 && e2e::WaitExit(child, 20) == 0 ? e2e::Slurp(out) : "";
  }
  // The X window of process `pid`.
  std::string XWindowOf(pid_t pid) {
    std::string out = root_ + "/xdo-out";
    int ofd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t search = e2e::Spawn({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid)},
                              e2e::EnvironmentWith({x_.Env()}), {-1, ofd, e2e::kDevNull});
    close(ofd);
    if (e2e::WaitExit(search, 20) != 0) return "";
    const std::string found = e2e::Slurp(out);
    return found.substr(0, found.find('\n'));
  }
  // Waits until `done` holds, asking the program to be idle in between.
  bool WaitFor(pid_t pid, const std::function<bool()>& done) {
    for (int i = 0; i < 100; ++i) {
      Ctl(pid, {"idle"});
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  e2e::XServer x_;
};

TEST_F(RealWindows, KeysFromTheXServerMoveAndEnterAndAScreenshotIsKept) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  e2e::Spit(work_ + "/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.TXT", "nihongo");  // 日本語.TXT
  ASSERT_TRUE(x_.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
  pid_t pid = StartOnX("D:\\WORK");
  ASSERT_GT(pid, 0);
  const std::string list = Window(pid, "FileListWin");
  ASSERT_FALSE(list.empty());
  const std::string xid = XWindowOf(pid);
  ASSERT_FALSE(xid.empty());
  ASSERT_EQ(Xdo({"windowfocus", "--sync", xid}), 0);
  ASSERT_EQ(Xdo({"key", "--delay", "80", "Down"}), 0);
  auto shows = [&](const std::string& want) {
    return WaitFor(pid, [&] { return CursorItem(pid, list) == want || Title(pid) == want; });
  };
  EXPECT_TRUE(shows("SUB")) << CursorItem(pid, list);
  ASSERT_EQ(Xdo({"key", "--delay", "80", "Return"}), 0);
  EXPECT_TRUE(shows("Kovra - D:\\WORK\\SUB")) << Title(pid);
  ASSERT_EQ(Xdo({"key", "--delay", "80", "BackSpace"}), 0);
  EXPECT_TRUE(shows("Kovra - D:\\WORK")) << Title(pid);
  // The picture of the list, the Japanese name included, is kept.
  mkdir((tree_ + "/artefacts").c_str(), 0755);
  const std::string shot = tree_ + "/artefacts/main_screen.png";
  const std::string main = Window(pid, "KovraMainWin");
  EXPECT_EQ(Ctl(pid, {"png", main, shot}).status, 0);
  struct stat st;
  EXPECT_TRUE(stat(shot.c_str(), &st) == 0 && st.st_size > 0);
  ASSERT_EQ(Ctl(pid, {"close", main}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

// A closed dialog or menu hands the keyboard back to the main window: with
// no window manager on the server nobody else would, and every later key
// would be lost until a click.
TEST_F(RealWindows, KeysStillReachTheListAfterADialogAndAMenuClose) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  ASSERT_TRUE(x_.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
  const pid_t pid = StartOnX("D:\\WORK");
  ASSERT_GT(pid, 0);
  const std::string list = Window(pid, "FileListWin");
  const std::string xid = XWindowOf(pid);
  ASSERT_FALSE(xid.empty());
  ASSERT_EQ(Xdo({"windowfocus", "--sync", xid}), 0);
  auto open = [&](const std::string& cls) {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
      if (f.size() > 4 && f[1] == cls && f[4] == "1") return true;
    }
    return false;
  };
  struct Step {
    std::vector<std::string> opening;  // keys that open it
    std::string cls;                   // the window they open
    std::vector<std::string> closing;  // keys that close it again
  };
  const Step steps[] = {
      {{"s"}, "#32770", {"Escape"}},                                     // the sort dialog
      {{"alt", "Right", "Down", "Right"}, "#32768", {"Escape", "Escape", "Escape"}},  // a submenu
  };
  std::string before = CursorItem(pid, list);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.cls);
    for (const std::string& key : step.opening) ASSERT_EQ(Xdo({"key", "--delay", "80", key}), 0);
    EXPECT_TRUE(WaitFor(pid, [&] { return open(step.cls); }));
    for (const std::string& key : step.closing) ASSERT_EQ(Xdo({"key", "--delay", "80", key}), 0);
    EXPECT_TRUE(WaitFor(pid, [&] { return !open(step.cls); }));
    ASSERT_EQ(Xdo({"key", "--delay", "80", "Down"}), 0);
    EXPECT_TRUE(WaitFor(pid, [&] { return CursorItem(pid, list) != before; })) << "the key was lost";
    before = CursorItem(pid, list);
  }
}

// Alt+letter typed at full speed opens each menu of the bar, time after
// time: the popup's host window takes the X focus as it shows, and SDL
// lets Alt go and presses it again on that move; a menu that took the
// second press for the user's would close at once.
TEST_F(RealWindows, AltAndAMnemonicTypedFastOpenEveryMenuEveryTime) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  ASSERT_TRUE(x_.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
  const pid_t pid = StartOnX("D:\\WORK");
  ASSERT_GT(pid, 0);
  const std::string xid = XWindowOf(pid);
  ASSERT_FALSE(xid.empty());
  ASSERT_EQ(Xdo({"windowfocus", "--sync", xid}), 0);
  auto menus = [&] {
    int shown = 0;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
      if (f.size() > 4 && f[1] == "#32768" && f[4] == "1") ++shown;
    }
    return shown;
  };
  for (const char* key : {"alt+s", "alt+t", "alt+o", "alt+d"}) {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(std::string(key) + " round " + std::to_string(round));
      // xdotool's own few milliseconds between the keys: the releases come
      // while the menu is opening.
      ASSERT_EQ(Xdo({"key", key}), 0);
      EXPECT_TRUE(WaitFor(pid, [&] { return menus() == 1; })) << "the menu did not open";
      // It is still open a moment later.
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      EXPECT_EQ(menus(), 1) << "the menu closed by itself";
      ASSERT_EQ(Xdo({"key", "--delay", "80", "Escape", "Escape"}), 0);
      ASSERT_TRUE(WaitFor(pid, [&] { return menus() == 0; }));
    }
  }
  EXPECT_TRUE(Window(pid, "#32770").empty()) << "an Escape reached the list";
}

// The pointer from the X server resting on a tool bar button: the tip comes
// up in a window of its own, and the keys still reach the list.
TEST_F(RealWindows, APointerRestingOnAToolBarButtonShowsItsTipAndTheKeysStillReachTheList) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600", "ToolBar    = 1",
                 "TipHelp    = 1"});
  ASSERT_TRUE(x_.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
  const pid_t pid = StartOnX("D:\\WORK");
  ASSERT_GT(pid, 0);
  const std::string list = Window(pid, "FileListWin"), tools = Window(pid, "Button Bar");
  ASSERT_FALSE(tools.empty());
  const std::string xid = XWindowOf(pid);
  ASSERT_FALSE(xid.empty());
  ASSERT_EQ(Xdo({"windowfocus", "--sync", xid}), 0);
  // The copy button's middle, in screen pixels.
  int left = 0, top = 0;
  for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
    if (f.size() > 3 && f[0] == tools) std::sscanf(f[3].c_str(), "%d,%d", &left, &top);
  }
  ASSERT_EQ(Xdo({"mousemove", "--sync", std::to_string(left + 138), std::to_string(top + 15)}), 0);
  std::string tip;
  EXPECT_TRUE(WaitFor(pid, [&] {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
      if (f.size() > 4 && f[1] == "W_TipHelp" && f[4] == "1") tip = f[0];
    }
    return !tip.empty();
  })) << Ctl(pid, {"windows"}).text;
  ASSERT_FALSE(tip.empty());
  mkdir((tree_ + "/artefacts").c_str(), 0755);
  EXPECT_EQ(Ctl(pid, {"png", tip, tree_ + "/artefacts/tool_bar_tip_sdl.png"}).status, 0);
  const std::string before = CursorItem(pid, list);
  ASSERT_EQ(Xdo({"key", "--delay", "80", "Down"}), 0);
  EXPECT_TRUE(WaitFor(pid, [&] { return CursorItem(pid, list) != before; })) << "the key went to the tip";
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

// The next-instance key brings the other instance's window in front on the
// X screen and gives it the keyboard, so the next keys move its list.
TEST_F(RealWindows, TheNextInstanceKeyRaisesTheOtherWindowAndItTakesTheKeys) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  ASSERT_TRUE(x_.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
  const pid_t first = StartOnX("D:\\WORK");
  const pid_t other = StartOnX("D:\\WORK");
  ASSERT_GT(first, 0);
  ASSERT_GT(other, 0);
  const std::string firstX = XWindowOf(first), otherX = XWindowOf(other);
  ASSERT_FALSE(firstX.empty());
  ASSERT_FALSE(otherX.empty());
  ASSERT_NE(firstX, otherX);
  auto focused = [&] {
    const std::string id = XOutput({"xdotool", "getwindowfocus"});
    return id.substr(0, id.find('\n'));
  };
  // The top-most of the two on the screen (xwininfo names children top first).
  auto topmost = [&] {
    const std::string tree = XOutput({"xwininfo", "-root", "-children"});
    char first_hex[32], other_hex[32];
    std::snprintf(first_hex, sizeof first_hex, "0x%lx ", std::stoul(firstX));
    std::snprintf(other_hex, sizeof other_hex, "0x%lx ", std::stoul(otherX));
    size_t a = tree.find(first_hex), b = tree.find(other_hex);
    return a < b ? firstX : b < a ? otherX : std::string();
  };
  ASSERT_EQ(Xdo({"windowraise", firstX}), 0);
  ASSERT_EQ(Xdo({"windowfocus", "--sync", firstX}), 0);
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  ASSERT_EQ(topmost(), firstX);
  ASSERT_EQ(Xdo({"key", "--delay", "80", "F2"}), 0);
  EXPECT_TRUE(WaitFor(other, [&] { return focused() == otherX; })) << focused();
  EXPECT_EQ(topmost(), otherX);
  const std::string list = Window(other, "FileListWin");
  const std::string before = CursorItem(other, list);
  ASSERT_EQ(Xdo({"key", "--delay", "80", "Down"}), 0);
  EXPECT_TRUE(WaitFor(other, [&] { return CursorItem(other, list) != before; })) << "the key went elsewhere";
}

TEST_F(RealWindows, FocusComingBackFromAnotherProgramShowsWhatChangedMeanwhile) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  ASSERT_TRUE(x_.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
  const pid_t first = StartOnX("D:\\WORK");
  const pid_t other = StartOnX("D:\\WORK\\SUB");
  ASSERT_GT(first, 0);
  ASSERT_GT(other, 0);
  const std::string list = Window(first, "FileListWin");
  const std::string firstX = XWindowOf(first), otherX = XWindowOf(other);
  ASSERT_FALSE(firstX.empty());
  ASSERT_FALSE(otherX.empty());
  auto shown = [&](const std::string& name) {
    const std::vector<std::string> painted = Painted(first, list);
    return std::find(painted.begin(), painted.end(), name) != painted.end();
  };
  ASSERT_EQ(Xdo({"windowfocus", "--sync", firstX}), 0);
  ASSERT_EQ(Xdo({"windowfocus", "--sync", otherX}), 0);
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  // A file made while another program has the focus shows only when the
  // focus comes back.
  e2e::Spit(work_ + "/AAA.TXT", "new");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  EXPECT_FALSE(shown("AAA"));
  ASSERT_EQ(Xdo({"windowfocus", "--sync", firstX}), 0);
  EXPECT_TRUE(WaitFor(first, [&] { return shown("AAA"); })) << Ctl(first, {"text", list}).text;
}

}  // namespace
