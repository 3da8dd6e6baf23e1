// KOVRA16.EXE instances on one desktop, end to end: their numbers, the
// cascade, the saved states handed on one by one, the command line, the
// status file of the last instance to close, and bad homes and files.
#include "instances_fixture.h"

namespace {

using e2e::Instances;
using e2e::MainWindow;

// The step between cascaded windows, as every process of the layer has it.
int CascadeStep() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2; }

// A status file's text for directory `dir` and the rectangle given.
std::string StatusText(const std::string& dir, int l, int t, int r, int b, int maximized = 0) {
  return "[Kovra - Multi Status File]\r\nDirName = " + dir + "\r\nWindowsPosL= " + std::to_string(l) +
         "\r\nWindowsPosR= " + std::to_string(r) + "\r\nWindowsPosT= " + std::to_string(t) +
         "\r\nWindowsPosB= " + std::to_string(b) + "\r\nWindowMaximize= " + std::to_string(maximized) +
         "\r\nWindowMinimize= 0\r\n--  end of status file --\r\n";
}

// The default rectangle these tests give every instance.
const std::vector<std::string> kPlace{"WindowsPosL= 100", "WindowsPosR= 700", "WindowsPosT= 50",
                                      "WindowsPosB= 450"};

std::vector<std::string> With(std::vector<std::string> lines, const std::string& more) {
  lines.push_back(more);
  return lines;
}

TEST_F(Instances, AFirstStartMakesItsFilesAndShowsTheProgramDrivesRootAtTheDefaultPlace) {
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  std::vector<MainWindow> running = AwaitInstances(1);
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(Number(running[0]), 0);
  EXPECT_EQ(running[0].title, "Kovra - C:\\");
  // The screen inset by a sixteenth on each side.
  EXPECT_EQ((std::vector<int>{running[0].left, running[0].top, running[0].right, running[0].bottom}),
            (std::vector<int>{64, 48, 960, 720}));
  EXPECT_EQ(e2e::Slurp(home_ + "/KOVRA16.INI"), "");
  EXPECT_TRUE(std::filesystem::is_directory(home_ + "/kov_temp"));
  // The opening picture is gone once start-up is over: the main window is
  // the process's only top-level window.
  e2e::Reply all = Ctl(pid, {"windows"});
  size_t topLevel = 0;
  std::stringstream lines(all.text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\t0x0000\t") != std::string::npos) ++topLevel;
  }
  EXPECT_EQ(topLevel, 1u) << all.text;
}

TEST_F(Instances, NumbersGoOnAboveTheHighestRunningOneAndOnlyTheLastToCloseWritesItsState) {
  WriteSettings(kPlace);
  std::vector<MainWindow> running;
  for (size_t n = 0; n < 3; ++n) {
    ASSERT_GT(Start({}), 0);
    running = AwaitInstances(n + 1);
    ASSERT_EQ(running.size(), n + 1);
    EXPECT_EQ(Number(running.back()), static_cast<long>(n));
  }

  // Closing one of several writes nothing.
  ASSERT_EQ(Close(running[1]), 0) << Logs();
  EXPECT_EQ(StatusFiles(), std::vector<std::string>{});

  // With 0 and 2 running the next one is 3, not the free 1.
  ASSERT_GT(Start({}), 0);
  running = AwaitInstances(3);
  ASSERT_EQ(running.size(), 3u);
  EXPECT_EQ(Number(running[0]), 0);
  EXPECT_EQ(Number(running[1]), 2);
  EXPECT_EQ(Number(running[2]), 3);

  ASSERT_EQ(Close(running[0]), 0);
  ASSERT_EQ(Close(running[1]), 0);
  EXPECT_EQ(StatusFiles(), std::vector<std::string>{});

  // The last one writes its number's file with its directory and rectangle.
  const MainWindow last = running[2];
  ASSERT_EQ(Close(last), 0) << Logs();
  ASSERT_EQ(StatusFiles(), std::vector<std::string>{"kov_003.pos"});
  std::string saved = e2e::Slurp(home_ + "/kov_temp/kov_003.pos");
  EXPECT_NE(saved.find("DirName = C:\\\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("WindowsPosL= " + std::to_string(last.left) + "\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("WindowsPosB= " + std::to_string(last.bottom) + "\r\n"), std::string::npos) << saved;
  EXPECT_EQ(Logs().find("remaining!"), std::string::npos) << Logs();
}

TEST_F(Instances, CascadeOffsetsFollowTheNumberModFive) {
  WriteSettings(kPlace);
  const int d = CascadeStep();
  ASSERT_GT(d, 0);
  for (size_t n = 0; n < 6; ++n) {
    ASSERT_GT(Start({}), 0);
    std::vector<MainWindow> running = AwaitInstances(n + 1);
    ASSERT_EQ(running.size(), n + 1);
    const MainWindow& w = running.back();
    ASSERT_EQ(Number(w), static_cast<long>(n));
    const int k = static_cast<int>(n % 5);
    EXPECT_EQ(w.left, 100 + k * d) << "instance " << n;
    EXPECT_EQ(w.top, 50 + k * d) << "instance " << n;
    // Moved, never resized.
    EXPECT_EQ(w.right - w.left, 600) << "instance " << n;
    EXPECT_EQ(w.bottom - w.top, 400) << "instance " << n;
  }
}

TEST_F(Instances, SavedStatesComeBackOneByOneAndNoStatusFileIsLeft) {
  WriteSettings(kPlace);
  mkdir((root_ + "/c/A").c_str(), 0700);
  mkdir((root_ + "/c/B").c_str(), 0700);
  mkdir((root_ + "/d/C").c_str(), 0700);
  const std::string temp = TempDir();
  e2e::Spit(temp + "/kov_000.pos", StatusText("C:\\A", 10, 20, 410, 320));
  e2e::Spit(temp + "/kov_001.pos", StatusText("C:\\B", 30, 40, 530, 440));
  e2e::Spit(temp + "/kov_002.pos", StatusText("D:\\C", 50, 60, 650, 560));

  ASSERT_GT(Start({}), 0);
  std::vector<MainWindow> running = AwaitInstances(3);
  ASSERT_EQ(running.size(), 3u);
  EXPECT_EQ(StatusFiles(), std::vector<std::string>{});

  // Which instance took which file depends on the order the folder lists
  // them; each state comes back whole in exactly one window.
  struct Saved {
    std::string title;
    int left, top, right, bottom;
  };
  const std::vector<Saved> expected{{"Kovra - C:\\A", 10, 20, 410, 320},
                                    {"Kovra - C:\\B", 30, 40, 530, 440},
                                    {"Kovra - D:\\C", 50, 60, 650, 560}};
  std::set<std::string> titles;
  for (size_t n = 0; n < running.size(); ++n) {
    const MainWindow& w = running[n];
    EXPECT_EQ(Number(w), static_cast<long>(n));
    titles.insert(w.title);
    bool matched = false;
    for (const Saved& s : expected) {
      if (s.title != w.title) continue;
      matched = true;
      EXPECT_EQ((std::vector<int>{w.left, w.top, w.right, w.bottom}),
                (std::vector<int>{s.left, s.top, s.right, s.bottom}))
          << w.title;
    }
    EXPECT_TRUE(matched) << w.title;
  }
  EXPECT_EQ(titles.size(), 3u);
}

TEST_F(Instances, WithoutSaveStatusTheStatusFilesAreDeletedAndOneWindowOpens) {
  WriteSettings(With(kPlace, "SaveStatus = 0"));
  mkdir((root_ + "/c/A").c_str(), 0700);
  const std::string temp = TempDir();
  for (const char* name : {"kov_000.pos", "kov_001.pos", "kov_002.pos"})
    e2e::Spit(temp + "/" + name, StatusText("C:\\A", 10, 20, 410, 320));

  pid_t first = Start({});
  ASSERT_GT(first, 0);
  std::vector<MainWindow> running = AwaitInstances(1);
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(StatusFiles(), std::vector<std::string>{});
  // No state taken: the default place and the root of the program's drive.
  EXPECT_EQ(running[0].title, "Kovra - C:\\");
  EXPECT_EQ((std::vector<int>{running[0].left, running[0].top, running[0].right, running[0].bottom}),
            (std::vector<int>{100, 50, 700, 450}));
  // An instance is started, if ever, before the first one shows its window:
  // by now it would have joined the desktop.
  EXPECT_EQ(RegisteredPids(), std::vector<pid_t>{first});

  // Closing it writes nothing either.
  ASSERT_EQ(Close(running[0]), 0);
  EXPECT_EQ(StatusFiles(), std::vector<std::string>{});
}

TEST_F(Instances, TheDirectoryOptionAndADirectoryWordStartASecondInstance) {
  WriteSettings(kPlace);
  for (const char* dir : {"/c/WORK", "/c/A", "/d/B"}) mkdir((root_ + dir).c_str(), 0700);
  struct Case {
    std::vector<std::string> args;
    std::string shown;      // the first instance's title
    std::string handedOn;   // the directory word the second instance is given
  };
  const Case cases[] = {
      {{"/D=C:\\WORK", "C:\\A"}, "Kovra - C:\\WORK", "C:\\A"},
      {{"C:\\A", "D:\\B"}, "Kovra - C:\\A", "D:\\B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    pid_t first = Start(c.args);
    ASSERT_GT(first, 0);
    std::vector<MainWindow> running = AwaitInstances(2);
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].pid, first);
    EXPECT_EQ(running[0].title, c.shown);
    EXPECT_EQ(Number(running[1]), 1);
    // The started program gets its directory on its command line as the DOS
    // path it was typed as (a program of the window system reads DOS paths),
    // and shows it.
    std::string cmdline = e2e::Slurp("/proc/" + std::to_string(running[1].pid) + "/cmdline");
    std::vector<std::string> words;
    for (size_t at = 0; at < cmdline.size();) {
      size_t end = cmdline.find('\0', at);
      if (end == std::string::npos) end = cmdline.size();
      words.push_back(cmdline.substr(at, end - at));
      at = end + 1;
    }
    ASSERT_EQ(words.size(), 2u) << cmdline;
    EXPECT_EQ(std::filesystem::path(words[0]).filename(), "KOVRA16.EXE");
    EXPECT_EQ(words[1], c.handedOn);
    EXPECT_EQ(running[1].title, "Kovra - " + c.handedOn);
    ASSERT_EQ(Close(running[1]), 0);
    ASSERT_EQ(Close(running[0]), 0);
    std::error_code ignored;
    std::filesystem::remove_all(home_ + "/kov_temp", ignored);
  }
}

TEST_F(Instances, AnArgumentWithBlanksNamesOneDirectory) {
  WriteSettings(With(kPlace, "SaveStatus = 0"));
  mkdir((root_ + "/c/MY DIR").c_str(), 0700);
  mkdir((root_ + "/c/MY").c_str(), 0700);
  const std::vector<std::string> arguments[] = {
      {"/D=C:\\MY DIR"},
      {"C:\\MY DIR"},
      // Quoted as on a Windows command line.
      {"/D=\"C:\\MY DIR\""},
  };
  for (const std::vector<std::string>& args : arguments) {
    SCOPED_TRACE(args[0]);
    ASSERT_GT(Start(args), 0);
    std::vector<MainWindow> running = AwaitInstances(1);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].title, "Kovra - C:\\MY DIR");
    ASSERT_EQ(Close(running[0]), 0);
  }
}

TEST_F(Instances, JapaneseArgumentsNameTheirDirectories) {
  WriteSettings(With(kPlace, "SaveStatus = 0"));
  // "表" ends in the byte of a backslash in cp932.
  mkdir((root_ + u8"/c/表").c_str(), 0700);
  mkdir((root_ + u8"/c/ソフト 表示").c_str(), 0700);
  struct Case {
    std::vector<std::string> args;
    std::string title;
  };
  const Case cases[] = {
      {{u8"C:\\表"}, u8"Kovra - C:\\表"},
      {{u8"/D=C:\\表"}, u8"Kovra - C:\\表"},
      {{u8"C:\\ソフト 表示"}, u8"Kovra - C:\\ソフト 表示"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_GT(Start(c.args), 0);
    std::vector<MainWindow> running = AwaitInstances(1);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].title, c.title);
    ASSERT_EQ(Close(running[0]), 0);
  }
}

TEST_F(Instances, ThePositionOptionPlacesTheWindowAndMaximizeAndMinimizeApply) {
  WriteSettings(With(kPlace, "SaveStatus = 0"));
  struct Case {
    std::string option;
    std::vector<int> rect;  // left, top, right, bottom
    bool iconic, zoomed;
  };
  const Case cases[] = {
      // The first character after "=" is a separator and is skipped.
      {"/P= 10,20,630,460", {10, 20, 630, 460}, false, false},
      // Without one the first digit is skipped: the left edge reads as 0.
      {"-p=10,20,630,460", {0, 20, 630, 460}, false, false},
      {"/MX", {}, false, true},
      {"/MX /MN", {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    std::vector<std::string> args;
    std::stringstream words(c.option);
    for (std::string word; words >> word;) args.push_back(word);
    if (c.option.compare(0, 4, "/P= ") == 0) args = {c.option};
    ASSERT_GT(Start(args), 0);
    std::vector<MainWindow> running = AwaitInstances(1);
    ASSERT_EQ(running.size(), 1u);
    HWND h = running[0].hwnd();
    if (!c.rect.empty()) {
      EXPECT_EQ((std::vector<int>{running[0].left, running[0].top, running[0].right, running[0].bottom}), c.rect);
    }
    EXPECT_EQ(IsIconic(h) != 0, c.iconic);
    EXPECT_EQ(IsZoomed(h) != 0, c.zoomed);
    ASSERT_EQ(Close(running[0]), 0);
  }
}

TEST_F(Instances, AHomeWithoutTheProgramShowsTheBoxAndEndsWithZeroAndNoWindow) {
  // The program under another name: its own folder lacks KOVRA16.EXE.
  InstallProgram("KOVRA.EXE");
  ASSERT_EQ(unlink((home_ + "/KOVRA16.EXE").c_str()), 0);
  struct Case {
    std::vector<std::string> args;
  };
  const Case cases[] = {{{}}, {{"/H=C:\\NOWHERE"}}, {{"/H=D:\\"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "own folder" : c.args[0]);
    pid_t pid = Start(c.args, "KOVRA.EXE");
    ASSERT_GT(pid, 0);
    std::string box = AwaitBox(pid);
    ASSERT_FALSE(box.empty()) << Logs();
    EXPECT_NE(box.find("Error!"), std::string::npos) << box;
    EXPECT_NE(box.find(u8"実行時ディレクトリーが正しくありません"), std::string::npos) << box;
    EXPECT_TRUE(WindowsOf(pid).empty());
    ASSERT_EQ(Ctl(pid, {"answer", "ok"}).status, 0);
    EXPECT_EQ(Reap(pid, 30), 0) << Logs();
  }
  // Nothing was made in a home that was refused.
  EXPECT_FALSE(std::filesystem::exists(home_ + "/kov_temp"));
  EXPECT_FALSE(std::filesystem::exists(home_ + "/KOVRA16.INI"));
}

TEST_F(Instances, AnUnreadableStatusFileLeavesTheZeroStateAndIsDeletedAnyway) {
  WriteSettings(kPlace);
  const std::string texts[] = {
      "",
      "\x01\x02 not a status file \xff\xfe\r\n",
      // Numbers that are no numbers, and no directory.
      "[Kovra - Multi Status File]\r\nWindowsPosL= x\r\nWindowsPosR= -\r\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    e2e::Spit(TempDir() + "/kov_000.pos", text);
    ASSERT_GT(Start({}), 0);
    std::vector<MainWindow> running = AwaitInstances(1);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].title, "Kovra - C:\\");
    EXPECT_EQ((std::vector<int>{running[0].left, running[0].top, running[0].right, running[0].bottom}),
              (std::vector<int>{100, 50, 700, 450}));
    EXPECT_EQ(StatusFiles(), std::vector<std::string>{});
    ASSERT_EQ(Close(running[0]), 0);
    // The last one to close left a good file; the next case starts afresh.
    std::error_code ignored;
    std::filesystem::remove_all(home_ + "/kov_temp", ignored);
  }
}

TEST_F(Instances, WindowsEndingMakesEveryInstanceWriteItsStateAndAMaximizedOneComesBackSo) {
  WriteSettings(kPlace);
  ASSERT_GT(Start({"/P= 10,20,630,460", "/MX"}), 0);
  ASSERT_EQ(AwaitInstances(1).size(), 1u);
  ASSERT_GT(Start({}), 0);
  std::vector<MainWindow> running = AwaitInstances(2);
  ASSERT_EQ(running.size(), 2u);
  ASSERT_TRUE(IsZoomed(running[0].hwnd()));

  // Both write, though neither is the last; both agree to end.
  for (const MainWindow& w : running) EXPECT_EQ(SendMessage(w.hwnd(), WM_QUERYENDSESSION, 0, 0), 1);
  ASSERT_EQ(StatusFiles(), (std::vector<std::string>{"kov_000.pos", "kov_001.pos"}));
  std::string first = e2e::Slurp(home_ + "/kov_temp/kov_000.pos");
  // The normal rectangle, with the flag that maximizes it again.
  EXPECT_EQ(first, StatusText("C:\\", 10, 20, 630, 460, 1)) << first;
  // Writing shows the window restored.
  EXPECT_FALSE(IsZoomed(running[0].hwnd()));

  for (pid_t pid : Pids()) kill(pid, SIGKILL);
  for (const MainWindow& w : running) Reap(w.pid, 30);
  std::filesystem::remove(home_ + "/kov_temp/kov_001.pos");
  ASSERT_GT(Start({}), 0);
  running = AwaitInstances(1);
  ASSERT_EQ(running.size(), 1u);
  HWND h = running[0].hwnd();
  EXPECT_TRUE(IsZoomed(h));
  ShowWindow(h, SW_RESTORE);
  RECT r{};
  ASSERT_TRUE(GetWindowRect(h, &r));
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 20, 630, 460}));
}

TEST_F(Instances, WindowsEndingWithoutSaveStatusWritesNothingAndAgrees) {
  WriteSettings(With(kPlace, "SaveStatus = 0"));
  ASSERT_GT(Start({}), 0);
  std::vector<MainWindow> running = AwaitInstances(1);
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(SendMessage(running[0].hwnd(), WM_QUERYENDSESSION, 0, 0), 1);
  EXPECT_EQ(StatusFiles(), std::vector<std::string>{});
}

TEST_F(Instances, AMissingKeyMapIsOfferedAndWrittenOnlyOnYes) {
  WriteSettings(With(kPlace, "SaveStatus = 0"));
  struct Case {
    const char* answer;
    bool written;
  };
  for (const Case& c : {Case{"no", false}, Case{"yes", true}}) {
    SCOPED_TRACE(c.answer);
    std::filesystem::remove(home_ + "/KOVRA16.KEY");
    pid_t pid = Start({});
    ASSERT_GT(pid, 0);
    std::string box = AwaitBox(pid);
    EXPECT_NE(box.find(u8"Kovra ｷｰﾏｯﾌﾟ読込み"), std::string::npos) << box;
    // Asked before the window is made.
    EXPECT_TRUE(WindowsOf(pid).empty());
    ASSERT_EQ(Ctl(pid, {"answer", c.answer}).status, 0);
    std::vector<MainWindow> running = AwaitInstances(1);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(std::filesystem::exists(home_ + "/KOVRA16.KEY"), c.written);
    if (c.written) {
      EXPECT_EQ(std::filesystem::file_size(home_ + "/KOVRA16.KEY"), 1476u);
    }
    ASSERT_EQ(Close(running[0]), 0);
  }
}

TEST_F(Instances, CTL3DLibrariesInTheHomeAreReportedAndStartUpGoesOn) {
  WriteSettings(kPlace);
  e2e::Spit(home_ + "/ctl3dv2.dll", "");
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  std::string box = AwaitBox(pid);
  EXPECT_NE(box.find(u8"\u3000CTL3DV2.DLL（またはCTL3D.DLL）は、Windowsの SYSTEM ディレクトリーにコピー（移動）し、"
                     u8"Kovraのディレクトリーからは消去して下さい"),
            std::string::npos)
      << box;
  ASSERT_EQ(Ctl(pid, {"answer", "ok"}).status, 0);
  std::vector<MainWindow> running = AwaitInstances(1);
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0].title, "Kovra - C:\\");
}

TEST_F(Instances, InstancesStartedTogetherTakeDistinctNumbers) {
  WriteSettings(With(kPlace, "SaveStatus = 0"));
  for (const char* dir : {"/c/A", "/c/B", "/c/C"}) mkdir((root_ + dir).c_str(), 0700);
  auto numbers = [&](size_t count) {
    std::vector<long> found;
    for (const MainWindow& w : AwaitInstances(count)) found.push_back(Number(w));
    return found;
  };
  // Two further directory words: two instances started at once.
  ASSERT_GT(Start({"C:\\A", "C:\\B", "C:\\C"}), 0);
  EXPECT_EQ(numbers(3), (std::vector<long>{0, 1, 2}));
  for (pid_t pid : Pids()) kill(pid, SIGKILL);
  while (waitpid(-1, nullptr, 0) > 0) {
  }
  spawned_.clear();
  // Two started by hand at the same moment, with nobody running.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_GT(Start({}), 0);
    ASSERT_GT(Start({}), 0);
    EXPECT_EQ(numbers(2), (std::vector<long>{0, 1}));
    for (pid_t pid : Pids()) kill(pid, SIGKILL);
    while (waitpid(-1, nullptr, 0) > 0) {
    }
    spawned_.clear();
  }
}

TEST_F(Instances, AnInstanceThatStoppedAnsweringDelaysTheNextOnlyByTheBoundedWait) {
  WriteSettings(kPlace);
  ASSERT_GT(Start({}), 0);
  std::vector<MainWindow> running = AwaitInstances(1);
  ASSERT_EQ(running.size(), 1u);
  const pid_t stopped = running[0].pid;
  ASSERT_EQ(kill(stopped, SIGSTOP), 0);
  // The next one asks the stopped one, gives up after the bound and takes
  // the number after the silent answer.
  pid_t next = Start({}, "KOVRA16.EXE", {"KOVRA_SEND_TIMEOUT_MS=300"});
  ASSERT_GT(next, 0);
  std::string up;
  for (int tries = 0; tries < 600 && up.empty(); ++tries) {
    for (const MainWindow& w : WindowsOf(next)) {
      if (w.visible && w.title.compare(0, 8, "Kovra - ") == 0) up = w.handle;
    }
    if (up.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(up.empty()) << Logs();
  MainWindow w = WindowsOf(next).front();
  kill(stopped, SIGCONT);
  EXPECT_EQ(Number(w), 1);
  EXPECT_EQ(Number(running[0]), 0);
}

TEST_F(Instances, StoppedInstancesAreAskedTogetherAndKeepTheirNumbers) {
  WriteSettings(kPlace);
  std::vector<MainWindow> running;
  for (size_t n = 0; n < 3; ++n) {
    ASSERT_GT(Start({}), 0);
    running = AwaitInstances(n + 1);
    ASSERT_EQ(running.size(), n + 1);
  }
  for (const MainWindow& w : running) ASSERT_EQ(kill(w.pid, SIGSTOP), 0);
  // Three stopped instances cost one bounded wait, not three.
  auto start = std::chrono::steady_clock::now();
  pid_t next = Start({}, "KOVRA16.EXE", {"KOVRA_SEND_TIMEOUT_MS=1000"});
  ASSERT_GT(next, 0);
  std::string up;
  for (int tries = 0; tries < 600 && up.empty(); ++tries) {
    for (const MainWindow& w : WindowsOf(next)) {
      if (w.visible && w.title.compare(0, 8, "Kovra - ") == 0) up = w.handle;
    }
    if (up.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(up.empty()) << Logs();
  for (const MainWindow& w : running) kill(w.pid, SIGCONT);
  EXPECT_LT(took, std::chrono::milliseconds(2900)) << "three waits would take 3000 ms";
  // The silent ones kept 0, 1 and 2.
  EXPECT_EQ(Number(WindowsOf(next).front()), 3);
}

TEST_F(Instances, TheEndOfTheSessionBySignalWritesTheStateAndLeavesNoSockets) {
  WriteSettings(kPlace);
  for (int signal : {SIGTERM, SIGHUP}) {
    ASSERT_GT(Start({"/P= 10,20,630,460"}), 0);
    std::vector<MainWindow> running = AwaitInstances(1);
    ASSERT_EQ(running.size(), 1u);
    const pid_t pid = running[0].pid;
    ASSERT_EQ(kill(pid, signal), 0);
    EXPECT_EQ(Reap(pid, 10), 0) << Logs();
    ASSERT_EQ(StatusFiles(), std::vector<std::string>{"kov_000.pos"}) << signal;
    EXPECT_EQ(e2e::Slurp(home_ + "/kov_temp/kov_000.pos"), StatusText("C:\\", 10, 20, 630, 460));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/auto/" + std::to_string(pid)));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/desktop/" + std::to_string(pid) + ".sock"));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/desktop/" + std::to_string(pid) + ".reg"));
    std::filesystem::remove(home_ + "/kov_temp/kov_000.pos");
  }
}

TEST_F(Instances, TheTemporariesOfAKilledWriteAreGoneAfterTheNextStart) {
  WriteSettings(kPlace);
  for (const std::string& left : {home_ + "/~kv00000.tmp", TempDir() + "/~kv00003.tmp"}) e2e::Spit(left, "half");
  ASSERT_GT(Start({}), 0);
  ASSERT_EQ(AwaitInstances(1).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(home_ + "/~kv00000.tmp"));
  EXPECT_FALSE(std::filesystem::exists(TempDir() + "/~kv00003.tmp"));
}

TEST_F(Instances, AnAutomationFolderOpenToOthersTurnsAutomationOffWithOneLine) {
  WriteSettings(kPlace);
  const std::string open = root_ + "/auto";
  chmod(open.c_str(), 0777);
  pid_t pid = Start({});
  ASSERT_GT(pid, 0);
  // Its main window comes up all the same: its record in the desktop
  // registry lists it (the class in hex).
  const std::string record = root_ + "/desktop/" + std::to_string(pid) + ".reg";
  bool up = false;
  for (int tries = 0; tries < 500 && !up; ++tries) {
    up = e2e::Slurp(record).find("4b6f7672614d61696e57696e") != std::string::npos;  // "KovraMainWin"
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(up) << Logs();
  kill(pid, SIGTERM);
  EXPECT_EQ(Reap(pid, 10), 0);
  EXPECT_TRUE(std::filesystem::is_empty(open));
  std::string logs = e2e::Slurp(root_ + "/log-0");  // its standard error
  EXPECT_EQ(std::count(logs.begin(), logs.end(), '\n'), 1) << logs;
  EXPECT_EQ(logs, "kovra: automation is off: the folder " + open + " is not a private folder of this user\n");
}

TEST_F(Instances, AKillRightAfterTheCloseLeavesTheStatusFileWholeOrAbsent) {
  WriteSettings(kPlace);
  const std::string status = home_ + "/kov_temp/kov_000.pos";
  int whole = 0, none = 0;
  // The kill moves later after a kill that found no file and earlier after
  // one that found it, so the kills gather around the write however long
  // the close takes on this machine.
  long delay = 100;  // microseconds after the close request
  for (int round = 0; round < 12; ++round) {
    std::filesystem::remove(status);
    ASSERT_GT(Start({}), 0);
    std::vector<MainWindow> running = AwaitInstances(1);
    ASSERT_EQ(running.size(), 1u);
    ASSERT_EQ(Ctl(running[0].pid, {"close", running[0].handle}).status, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    kill(running[0].pid, SIGKILL);
    Reap(running[0].pid, 10);
    if (!std::filesystem::exists(status)) {
      ++none;
      delay = delay * 3 + 100;
      continue;
    }
    std::string text = e2e::Slurp(status);
    EXPECT_EQ(text, StatusText("C:\\", 100, 50, 700, 450)) << "round " << round << ", " << delay << " us";
    ++whole;
    delay /= 3;
  }
  EXPECT_GT(whole, 0) << "no kill came after the write (" << none << " before it)";
}

// Hex bytes, as the desktop registry writes texts.
std::string Hex(const std::string& bytes) {
  std::string out;
  char pair[3];
  for (unsigned char c : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", c);
    out += pair;
  }
  return out;
}

TEST_F(Instances, ARegistryEntryOfADeadInstanceIsIgnoredAndRemoved) {
  WriteSettings(kPlace);
  // A process that has ended: its pid names nobody (or somebody started later).
  pid_t dead = e2e::Spawn({"/bin/true"}, {});
  ASSERT_GT(dead, 0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  const std::string desktop = root_ + "/desktop";
  ASSERT_EQ(mkdir(desktop.c_str(), 0700), 0);
  const std::string record = desktop + "/" + std::to_string(dead) + ".reg";
  e2e::Spit(record, "kovra-desktop 1\nprocess " + std::to_string(dead) + " 1 4096 " + Hex(home_ + "/KOVRA16.EXE") +
                        "\nwindow 4096 1 1 0 0 400 300 " + Hex("KovraMainWin") + " " + Hex("Kovra - C:\\") +
                        "\nend\n");

  ASSERT_GT(Start({}), 0);
  std::vector<MainWindow> running = AwaitInstances(1);
  ASSERT_EQ(running.size(), 1u);
  // Had the dead entry been asked, its silent answer would have counted as 0.
  EXPECT_EQ(Number(running[0]), 0);
  EXPECT_FALSE(std::filesystem::exists(record));
}

}  // namespace
