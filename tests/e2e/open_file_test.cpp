// Opening and running files in KOVRA16.EXE as a user meets them, on the
// headless display and driven through automation, with a desktop of the
// test's own: Enter and V on a text file open it in a stub desktop editor
// registered through a desktop file and a MIME default; Enter on an
// executable script runs it after the execution dialog; a member of an
// archive opens from its extracted copy; the open-with popup and the
// launcher popup driven by keys; the number launcher passes Japanese names
// and names with blanks quoted; the settings switches of the default viewer
// and editor; a self-extracting file's question; drop open onto another
// application; Return typed on a real keyboard into an SDL window on a
// private Xvfb; and the refusals:
// an empty slot, a batch file, a program that is not there or not
// executable.
#include "instances_fixture.h"
#include "list_screen.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A Japanese name with a blank.
const std::string kMemoUtf8 = u8"資料 メモ.txt";
// A name with characters cp932 has no form for.
const std::string kNoCp932 = u8"café 😀.txt";

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

class OpenFile : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    work_ = root_ + "/d/WORK";
    std::filesystem::create_directories(work_);
    e2e::Spit(work_ + "/" + kMemoUtf8, "memo\n");
    e2e::Spit(work_ + "/PLAIN.TXT", "plain\n");
    e2e::Spit(work_ + "/" + kNoCp932, "no cp932\n");
    // A program that notes its arguments and its folder.
    Program(work_ + "/HELLO.EXE", root_ + "/hello");
    Program(work_ + "/GO.BAT", root_ + "/go");
    e2e::Spit(work_ + "/NOEXEC.EXE", "#!/bin/sh\ntouch \"$0.ran\"\n");
    // The desktop's text editor: a stub on drive C registered for text/plain.
    std::filesystem::create_directories(root_ + "/c/BIN");
    Program(root_ + "/c/BIN/stub-editor", root_ + "/editor");
    RegisterDesktopApp("stub-editor", root_ + "/c/BIN/stub-editor", "text/plain");
    e2e::Spit(work_ + "/A.LZH", e2e::Slurp(std::string(KOVRA_TESTDATA) + "/lzh/jlha_lh5_l2.lzh"));
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }

  // A shell script at `path` that writes each argument and its folder on a
  // line to `out`.out (through a temporary).
  void Program(const std::string& path, const std::string& out) {
    e2e::Spit(path, "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; pwd; } > \"" + out +
                        ".part\"\nmv \"" + out + ".part\" \"" + out + ".out\"\n");
    chmod(path.c_str(), 0755);
  }

  // What the program writing `out`.out noted, once it is there (removed after).
  std::vector<std::string> Noted(const std::string& out) {
    std::string file = out + ".out";
    for (int i = 0; i < 400 && !std::filesystem::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::vector<std::string> lines;
    std::istringstream in(e2e::Slurp(file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(file);
    return lines;
  }

  void Do(pid_t pid, const std::vector<std::string>& request) {
    ASSERT_EQ(Ctl(pid, request).status, 0) << request[0];
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }

  std::string CursorItem(pid_t pid) const {
    return e2e::CursorItemOnScreen(Ctl(pid, {"text", Window(pid, "FileListWin")}).text);
  }

  // Moves the cursor down (round past the end) until it is on an item whose name starts with `part`.
  bool CursorTo(pid_t pid, const std::string& part) {
    for (int i = 0; i < 20; ++i) {
      if (CursorItem(pid).compare(0, part.size(), part) == 0) return true;
      Do(pid, {"key", "down"});
    }
    return false;
  }

  pid_t StartInWork() {
    // The archiver libraries are found in the Windows folder's system folder.
    pid_t pid = Start({"D:\\WORK"}, "KOVRA16.EXE", {"KOVRA_WINDOWS_DIR=" + root_ + "/c/windows"});
    EXPECT_EQ(AwaitInstances(1).size(), 1u) << Logs();
    EXPECT_EQ(Ctl(pid, {"idle"}).status, 0);
    return pid;
  }

  // The execution dialog's command line, once the dialog is open ("" else).
  std::string ExecutionLine(pid_t pid, std::string* dialog) {
    *dialog = AwaitWindow(pid, "#32770", u8"実行");
    if (dialog->empty()) return "";
    std::vector<std::string> combo = Control(pid, *dialog, 5251);
    return combo.size() > 3 ? combo[3] : "";
  }

  // The popup menu of `pid` once it is open, or "".
  std::string AwaitPopup(pid_t pid) const {
    for (int i = 0; i < 200; ++i) {
      std::string popup = Window(pid, "#32768");
      if (!popup.empty()) return popup;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return "";
  }

  // The texts the popup menu drew, in order.
  std::vector<std::string> PopupTexts(pid_t pid, const std::string& popup) const {
    std::vector<std::string> texts;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", popup}).text))
      if (f.size() >= 5 && !Trim(f[4]).empty()) texts.push_back(Trim(f[4]));
    return texts;
  }

  // The number launcher file with `entries` ("title=K flags", "dir|program|options") in slots 1, 2, ...
  void WriteNumberLauncher(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text = "[KovraNumLauncherFile 2.5]\r\n";
    for (const auto& entry : entries) text += entry.first + "\r\n" + entry.second + "\r\n";
    e2e::Spit(home_ + "/KOVRA16.NPG", text);
  }

  void Close(pid_t pid) {
    EXPECT_EQ(Ctl(pid, {"box"}).text, "");
    ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
    EXPECT_EQ(Reap(pid, 20), 0) << Logs();
  }

  std::string work_;
};

}  // namespace

TEST_F(OpenFile, EnterAndViewOpenATextFileInTheDesktopsEditor) {
  pid_t pid = StartInWork();
  ASSERT_TRUE(CursorTo(pid, "PLAIN")) << CursorItem(pid);
  // Enter: no association of the program's own, so the desktop's application.
  Do(pid, {"key", "return"});
  EXPECT_EQ(Noted(root_ + "/editor"), (std::vector<std::string>{work_ + "/PLAIN.TXT", work_})) << Logs();
  // V: the default viewer, notepad.exe, which is the desktop's text editor here.
  ASSERT_TRUE(CursorTo(pid, u8"資料")) << CursorItem(pid);
  Do(pid, {"key", "V"});
  EXPECT_EQ(Noted(root_ + "/editor"), (std::vector<std::string>{work_ + "/" + kMemoUtf8, work_})) << Logs();
  // A name cp932 cannot write is listed by its alias, and the editor gets
  // the file itself.
  ASSERT_TRUE(CursorTo(pid, "caf")) << CursorItem(pid);
  Do(pid, {"key", "return"});
  EXPECT_EQ(Noted(root_ + "/editor"), (std::vector<std::string>{work_ + "/" + kNoCp932, work_})) << Logs();
  Close(pid);
}

TEST_F(OpenFile, EnterOnAnExecutableRunsItAfterTheExecutionDialog) {
  pid_t pid = StartInWork();
  ASSERT_TRUE(CursorTo(pid, "HELLO")) << CursorItem(pid);
  Do(pid, {"key", "return"});
  std::string dialog;
  EXPECT_EQ(ExecutionLine(pid, &dialog), "D:\\WORK\\HELLO.EXE") << Ctl(pid, {"windows"}).text;
  ASSERT_FALSE(dialog.empty());
  EXPECT_FALSE(std::filesystem::exists(root_ + "/hello.out"));
  Do(pid, {"command", dialog, "1"});
  EXPECT_EQ(Noted(root_ + "/hello"), std::vector<std::string>{work_}) << Logs();
  // The line joined the execution history, saved at once.
  EXPECT_NE(e2e::Slurp(home_ + "/KOVRA16.EHS").find("D:\\WORK\\HELLO.EXE"), std::string::npos)
      << e2e::Slurp(home_ + "/KOVRA16.EHS");

  // Cancel runs nothing.
  Do(pid, {"key", "return"});
  ASSERT_NE(ExecutionLine(pid, &dialog), "");
  Do(pid, {"command", dialog, "2"});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/hello.out"));
  Close(pid);
}

TEST_F(OpenFile, AProgramRunsInASessionOfItsOwnWithQuietStreamsAndOutlivesTheInstance) {
  // It notes its streams, its number and its session, then waits (ten
  // seconds at most) to be told to go on, and notes that it did.
  const std::string note = root_ + "/long";
  e2e::Spit(work_ + "/LONG.EXE", "#!/bin/sh\n"
                                 "a=$(readlink /proc/$$/fd/0); b=$(readlink /proc/$$/fd/1); c=$(readlink /proc/$$/fd/2)\n"
                                 "printf '%s\\n' \"$a\" \"$b\" \"$c\" $$ $(cut -d' ' -f6 /proc/$$/stat) > \"" + note +
                                 ".part\"\n"
                                 "mv \"" + note + ".part\" \"" + note + ".out\"\n"
                                 "i=0; while [ ! -e \"" + note + ".go\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                                 "[ -e \"" + note + ".go\" ] && pwd > \"" + note + ".went.part\" && mv \"" + note +
                                 ".went.part\" \"" + note + ".went.out\"\n");
  chmod((work_ + "/LONG.EXE").c_str(), 0755);
  pid_t pid = StartInWork();
  ASSERT_TRUE(CursorTo(pid, "LONG")) << CursorItem(pid);
  Do(pid, {"key", "return"});
  std::string dialog;
  ASSERT_EQ(ExecutionLine(pid, &dialog), "D:\\WORK\\LONG.EXE");
  Do(pid, {"command", dialog, "1"});
  const std::vector<std::string> noted = Noted(note);
  ASSERT_EQ(noted.size(), 5u) << Logs();
  for (int stream = 0; stream < 3; ++stream) EXPECT_EQ(noted[stream], "/dev/null") << stream;
  EXPECT_EQ(noted[4], noted[3]) << "the program leads a session of its own";
  EXPECT_NE(noted[3], std::to_string(pid));
  // The instance closes; the program goes on and finishes.
  Close(pid);
  e2e::Spit(note + ".go", "");
  EXPECT_EQ(Noted(note + ".went"), std::vector<std::string>{work_});
  std::filesystem::remove(note + ".go");
}

TEST_F(OpenFile, TheNumberLauncherQuotesJapaneseNamesAndNamesWithBlanks) {
  WriteNumberLauncher({{"names=* 1", "|D:\\WORK\\HELLO.EXE|-n $C"},
                       {"none=* 0", "||"},
                       {"marked=* 272", "D:\\|D:\\WORK\\HELLO.EXE|"}});
  pid_t pid = StartInWork();
  ASSERT_TRUE(CursorTo(pid, u8"資料")) << CursorItem(pid);
  Do(pid, {"key", "1", "ctrl"});
  std::string dialog;
  EXPECT_EQ(ExecutionLine(pid, &dialog), u8"D:\\WORK\\HELLO.EXE -n \"資料 メモ.txt\" ");
  ASSERT_FALSE(dialog.empty());
  Do(pid, {"command", dialog, "1"});
  EXPECT_EQ(Noted(root_ + "/hello"), (std::vector<std::string>{"-n", kMemoUtf8, work_})) << Logs();

  // Every marked file by its full path (0x0110), run at once in D:\.
  Do(pid, {"key", "space"});
  ASSERT_TRUE(CursorTo(pid, "PLAIN"));
  Do(pid, {"key", "space"});
  Do(pid, {"key", "3", "ctrl"});
  EXPECT_EQ(Noted(root_ + "/hello"), (std::vector<std::string>{work_ + "/PLAIN.TXT", work_ + "/" + kMemoUtf8, root_ + "/d"}))
      << Logs();

  // An empty slot says so.
  Do(pid, {"key", "2", "ctrl"});
  std::vector<std::string> boxes = AnswerEveryBox(pid, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(u8"ﾃﾝｷｰ ﾗﾝﾁｬｰ No.2 は登録されていません"), std::string::npos) << boxes[0];
  Close(pid);
}

TEST_F(OpenFile, BatchFilesMissingAndUnrunnableProgramsAreRefusedWithTheirMessages) {
  pid_t pid = StartInWork();
  struct Case {
    const char* entry;
    const char* message;
  } cases[] = {
      {"GO", u8"バッチファイルはこのシステムでは実行できません"},
      {"NOEXEC", u8"ｺﾏﾝﾄﾞを実行できませんでした"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(CursorTo(pid, c.entry)) << CursorItem(pid);
    Do(pid, {"key", "return"});
    std::string dialog;
    ASSERT_NE(ExecutionLine(pid, &dialog), "");
    Do(pid, {"command", dialog, "1"});
    std::vector<std::string> boxes = AnswerEveryBox(pid, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(c.message), std::string::npos) << boxes[0];
  }
  // A line naming a program that is not there, typed in the dialog of X.
  Do(pid, {"key", "X"});
  std::string dialog;
  EXPECT_EQ(ExecutionLine(pid, &dialog), "");
  ASSERT_FALSE(dialog.empty());
  Do(pid, {"type", "D:\\WORK\\GONE.EXE \"a b\""});
  Do(pid, {"command", dialog, "1"});
  std::vector<std::string> boxes = AnswerEveryBox(pid, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(u8"ｺﾏﾝﾄﾞを実行できませんでした"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("GONE.EXE \"a b\""), std::string::npos) << boxes[0];
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(work_ + "/NOEXEC.EXE.ran"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/go.out"));
  Close(pid);
}

TEST_F(OpenFile, AnArchiveMemberOpensFromItsExtractedCopy) {
  pid_t pid = StartInWork();
  ASSERT_TRUE(CursorTo(pid, "A")) << CursorItem(pid);
  Do(pid, {"key", "return"});
  ASSERT_TRUE(CursorTo(pid, "readonly")) << CursorItem(pid);
  Do(pid, {"key", "return"});
  std::vector<std::string> noted = Noted(root_ + "/editor");
  ASSERT_EQ(noted.size(), 2u) << Logs() << Ctl(pid, {"box"}).text;
  // The copy sits in an extraction folder of the program's temporary folder.
  const std::string temp = home_ + "/kov_temp/";
  EXPECT_EQ(noted[0].compare(0, temp.size(), temp), 0) << noted[0];
  EXPECT_EQ(noted[0].substr(noted[0].size() - 13), "/readonly.txt");
  EXPECT_EQ(std::filesystem::file_size(noted[0]), 10u);
  EXPECT_EQ(noted[1], noted[0].substr(0, noted[0].size() - 13));
  // Editing a member warns that only a copy changes; Cancel opens nothing,
  // OK opens a fresh copy with the default editor.
  Do(pid, {"key", "E"});
  std::string warning = AwaitWindow(pid, "#32770", u8"圧縮ﾌｧｲﾙ編集確認");
  ASSERT_FALSE(warning.empty()) << Ctl(pid, {"windows"}).text;
  Do(pid, {"command", warning, "2"});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/editor.out"));
  Do(pid, {"key", "E"});
  warning = AwaitWindow(pid, "#32770", u8"圧縮ﾌｧｲﾙ編集確認");
  ASSERT_FALSE(warning.empty());
  Do(pid, {"command", warning, "1"});
  std::vector<std::string> edited = Noted(root_ + "/editor");
  ASSERT_EQ(edited.size(), 2u) << Logs();
  EXPECT_NE(edited[0], noted[0]);
  EXPECT_EQ(edited[0].substr(edited[0].size() - 13), "/readonly.txt");
  // Open-with asks on an empty stand-in: cancelled, nothing is extracted.
  auto folders = [&] {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(home_ + "/kov_temp")) n += e.is_directory();
    return n;
  };
  const size_t before = folders();
  Do(pid, {"key", "return", "ctrl"});
  std::string popup = AwaitPopup(pid);
  ASSERT_FALSE(popup.empty()) << Ctl(pid, {"windows"}).text;
  std::string all;
  for (const std::string& t : PopupTexts(pid, popup)) all += t + "|";
  EXPECT_NE(all.find(u8"Windows 関連付 : stub-editor"), std::string::npos) << all;
  Do(pid, {"key", "escape"});
  EXPECT_EQ(folders(), before);
  // Chosen: the warning, then the member extracted and handed over.
  Do(pid, {"key", "return", "ctrl"});
  ASSERT_FALSE(AwaitPopup(pid).empty());
  for (int i = 0; i < 3; ++i) Do(pid, {"key", "down"});
  Do(pid, {"key", "return"});
  warning = AwaitWindow(pid, "#32770", u8"圧縮ﾌｧｲﾙ編集確認");
  ASSERT_FALSE(warning.empty()) << Ctl(pid, {"windows"}).text;
  Do(pid, {"command", warning, "1"});
  std::vector<std::string> chosen = Noted(root_ + "/editor");
  ASSERT_EQ(chosen.size(), 2u) << Logs();
  EXPECT_EQ(chosen[0].substr(chosen[0].size() - 13), "/readonly.txt");
  EXPECT_EQ(std::filesystem::file_size(chosen[0]), 10u);
  // Leaving the archive removes the copies.
  Do(pid, {"key", "back"});
  EXPECT_FALSE(std::filesystem::exists(noted[0]));
  EXPECT_FALSE(std::filesystem::exists(edited[0]));
  Close(pid);
}

TEST_F(OpenFile, TheOpenWithPopupOffersTheDefaultProgramsAndTheWindowsOne) {
  pid_t pid = StartInWork();
  ASSERT_TRUE(CursorTo(pid, "PLAIN")) << CursorItem(pid);
  Do(pid, {"key", "return", "ctrl"});
  std::string popup = AwaitPopup(pid);
  ASSERT_FALSE(popup.empty()) << Ctl(pid, {"windows"}).text;
  std::vector<std::string> texts = PopupTexts(pid, popup);
  std::string all;
  for (const std::string& t : texts) all += t + "|";
  EXPECT_NE(all.find(u8"ﾃﾞﾌｫﾙﾄﾋﾞｭﾜｰ"), std::string::npos) << all;
  EXPECT_NE(all.find(u8"ﾃﾞﾌｫﾙﾄｴﾃﾞｨﾀｰ"), std::string::npos) << all;
  EXPECT_NE(all.find(u8"Windows 関連付 : stub-editor"), std::string::npos) << all;
  // The third item: the program Windows names.
  for (int i = 0; i < 3; ++i) Do(pid, {"key", "down"});
  Do(pid, {"key", "return"});
  EXPECT_EQ(Noted(root_ + "/editor"), (std::vector<std::string>{work_ + "/PLAIN.TXT", work_})) << Logs();
  Close(pid);
}

TEST_F(OpenFile, TheLauncherPopupRunsTheChosenEntryOnTheCursorFile) {
  e2e::Spit(home_ + "/KOVRA16.PRG",
            "[KovraLauncherFile 2.4]\r\n"
            "first=A 0\r\n|D:\\WORK\\NOEXEC.EXE|\r\n"
            "hello=H 16\r\n|D:\\WORK\\HELLO.EXE|-p $P $X\r\n");
  pid_t pid = StartInWork();
  ASSERT_TRUE(CursorTo(pid, u8"資料")) << CursorItem(pid);
  Do(pid, {"key", "Z"});
  std::string popup = AwaitPopup(pid);
  ASSERT_FALSE(popup.empty()) << Ctl(pid, {"windows"}).text;
  Do(pid, {"key", "down"});
  Do(pid, {"key", "down"});
  Do(pid, {"key", "return"});
  EXPECT_EQ(Noted(root_ + "/hello"),
            (std::vector<std::string>{"-p", work_, u8"資料 メモ", work_ + "/" + kMemoUtf8, work_}))
      << Logs();
  // The entry's key chooses it too.
  Do(pid, {"key", "Z"});
  ASSERT_FALSE(AwaitPopup(pid).empty());
  Do(pid, {"key", "H"});
  EXPECT_EQ(Noted(root_ + "/hello").size(), 5u) << Logs();
  Close(pid);
}

TEST_F(OpenFile, TheSettingsSwitchesChooseTheDefaultViewerAndEditor) {
  // The default viewer notes each call on a line of its own, so viewers
  // running side by side lose nothing.
  e2e::Spit(root_ + "/c/BIN/VIEWER", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + root_ + "/viewed\"\n");
  chmod((root_ + "/c/BIN/VIEWER").c_str(), 0755);
  Program(root_ + "/c/BIN/EDITOR", root_ + "/edit");
  WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600",
                 "ViewerFile = C:\\BIN\\VIEWER", "ViewerOpti = -v", "EditorFile = C:\\BIN\\EDITOR",
                 "DefViewRet = 1", "DefViewSingle = 0", "DefViewMulti  = 1", "DefEditSingle = 1"});
  auto viewed = [&](size_t count) {
    std::vector<std::string> lines;
    for (int i = 0; i < 200 && lines.size() < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      lines.clear();
      std::istringstream in(e2e::Slurp(root_ + "/viewed"));
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
  };
  pid_t pid = StartInWork();
  // Enter with DefViewRet on: the default viewer, its options first.
  ASSERT_TRUE(CursorTo(pid, "PLAIN")) << CursorItem(pid);
  Do(pid, {"key", "return"});
  EXPECT_EQ(viewed(1), std::vector<std::string>{"-v " + work_ + "/PLAIN.TXT"}) << Logs();
  // V with DefViewSingle off: the desktop's application for the kind.
  Do(pid, {"key", "V"});
  EXPECT_EQ(Noted(root_ + "/editor"), (std::vector<std::string>{work_ + "/PLAIN.TXT", work_})) << Logs();
  // E asks for the name first; a new name goes to the default editor as it is.
  Do(pid, {"key", "E"});
  std::string dialog = AwaitWindow(pid, "#32770", u8"ファイル編集");
  ASSERT_FALSE(dialog.empty()) << Ctl(pid, {"windows"}).text;
  std::vector<std::string> label = Control(pid, dialog, 5201);
  ASSERT_GT(label.size(), 3u);
  EXPECT_EQ(label[3], u8"編集ファイル:PLAIN.TXT");
  std::vector<std::string> name = Control(pid, dialog, 5110);
  ASSERT_GT(name.size(), 3u);
  EXPECT_EQ(name[3], "PLAIN.TXT");
  Do(pid, {"key", "end"});
  Do(pid, {"type", "2"});
  Do(pid, {"command", dialog, "1"});
  EXPECT_EQ(Noted(root_ + "/edit"), (std::vector<std::string>{work_ + "/PLAIN.TXT2", work_})) << Logs();
  // V with two marks asks first, then opens each with the default viewer (DefViewMulti).
  Do(pid, {"key", "space"});
  ASSERT_TRUE(CursorTo(pid, u8"資料")) << CursorItem(pid);
  Do(pid, {"key", "space"});
  Do(pid, {"key", "V"});
  std::string question = AwaitBox(pid, 10);
  EXPECT_NE(question.find(u8"マークファイル全てを閲覧しますか？"), std::string::npos) << question;
  ASSERT_EQ(Ctl(pid, {"answer", "yes"}).status, 0);
  EXPECT_TRUE(AnswerEveryBox(pid, 1).empty());
  std::vector<std::string> lines = viewed(3);
  std::sort(lines.begin() + 1, lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"-v " + work_ + "/PLAIN.TXT", "-v " + work_ + "/PLAIN.TXT",
                                             "-v " + work_ + "/" + kMemoUtf8}))
      << Logs();
  Close(pid);
}

TEST_F(OpenFile, ASelfExtractingFileAsksWhetherToViewRunOrConvert) {
  // A program whose head carries the mark of a self-extracting LZH archive.
  e2e::Spit(work_ + "/SFX.EXE", "#!/bin/sh\n# LHA's SFX\npwd > \"" + root_ + "/sfx.part\"\nmv \"" + root_ +
                                    "/sfx.part\" \"" + root_ + "/sfx.out\"\n# padding for the head\n");
  chmod((work_ + "/SFX.EXE").c_str(), 0755);
  pid_t pid = StartInWork();
  ASSERT_TRUE(CursorTo(pid, "SFX")) << CursorItem(pid);
  Do(pid, {"key", "return"});
  std::string dialog = AwaitWindow(pid, "#32770", u8"圧縮ﾌｧｲﾙ 操作確認");
  ASSERT_FALSE(dialog.empty()) << Ctl(pid, {"windows"}).text;
  // Run: at once, without the execution dialog.
  Do(pid, {"command", dialog, "5182"});
  EXPECT_EQ(Window(pid, "#32770", u8"実行"), "");
  EXPECT_EQ(Noted(root_ + "/sfx"), std::vector<std::string>{work_}) << Logs();
  // Cancel does nothing.
  Do(pid, {"key", "return"});
  dialog = AwaitWindow(pid, "#32770", u8"圧縮ﾌｧｲﾙ 操作確認");
  ASSERT_FALSE(dialog.empty());
  Do(pid, {"command", dialog, "2"});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/sfx.out"));
  Close(pid);
}

TEST_F(OpenFile, ANameWithQuotesAndALineTooLongNeverReachACommandLine) {
  const std::string quoted = "say \"hi\".txt";
  e2e::Spit(work_ + "/" + quoted, "quoted\n");
  // Every marked file by its full path: three long names pass 607 bytes.
  for (const char* last : {"1", "2", "3"}) e2e::Spit(work_ + "/LONG" + std::string(240, 'x') + last + ".TXT", "long");
  WriteNumberLauncher({{"long=* 272", "|D:\\WORK\\HELLO.EXE|"},
                       {"quoted=* 32", "|D:\\WORK\\HELLO.EXE|"}});
  pid_t pid = StartInWork();
  ASSERT_TRUE(CursorTo(pid, "say")) << CursorItem(pid);
  // Opened as a document, the desktop's editor gets it in its argument list.
  Do(pid, {"key", "return"});
  EXPECT_EQ(Noted(root_ + "/editor"), (std::vector<std::string>{work_ + "/" + quoted, work_})) << Logs();
  // On a command line no quoting can carry it: refused, nothing started.
  Do(pid, {"key", "2", "ctrl"});
  std::vector<std::string> boxes = AnswerEveryBox(pid, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(u8"名前に \" を含むファイルはコマンドに渡せません"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("say \"hi\".txt"), std::string::npos) << boxes[0];
  // A line past 607 bytes is refused whole, never cut.
  ASSERT_TRUE(CursorTo(pid, "LONG")) << CursorItem(pid);
  for (int i = 0; i < 3; ++i) Do(pid, {"key", "space"});
  Do(pid, {"key", "1", "ctrl"});
  boxes = AnswerEveryBox(pid, 1);
  ASSERT_EQ(boxes.size(), 1u) << Logs();
  EXPECT_NE(boxes[0].find(u8"コマンド文字列が 607 バイトを超えるので実行できません"), std::string::npos) << boxes[0];
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/hello.out"));
  Close(pid);
}

TEST_F(OpenFile, DropOpenHandsTheCursorFileToTheApplicationPicked) {
  pid_t pid = StartInWork();
  // Another instance is never offered; another application that takes files is.
  pid_t other = Start({"C:\\"});
  ASSERT_EQ(AwaitInstances(2).size(), 2u) << Logs();
  const std::string dropped = root_ + "/dropped";
  pid_t target = e2e::Spawn({KOVRA_E2E_DROP_WINDOW, dropped},
                            e2e::EnvironmentWith({"KOVRA_DISPLAY=headless", "KOVRA_DESKTOP=" + root_ + "/desktop",
                                                  "KOVRA_DRIVEMAP=" + home_ + "/drives.map", "DISPLAY="}),
                            {-1, e2e::kDevNull, e2e::kDevNull});
  ASSERT_GT(target, 0);
  spawned_.push_back(target);
  for (int i = 0; i < 400 && e2e::Slurp(dropped) != "ready\n"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_EQ(e2e::Slurp(dropped), "ready\n");
  ASSERT_EQ(Ctl(other, {"idle"}).status, 0);
  ASSERT_TRUE(CursorTo(pid, "PLAIN")) << CursorItem(pid);
  Do(pid, {"key", "O"});
  std::string dialog = AwaitWindow(pid, "#32770", u8"ﾌｧｲﾙ の ﾄﾞﾛｯﾌﾟｵｰﾌﾟﾝ");
  ASSERT_FALSE(dialog.empty()) << Ctl(pid, {"windows"}).text;
  std::vector<std::string> list = Control(pid, dialog, 5140);
  ASSERT_GT(list.size(), 4u);
  EXPECT_EQ(list[4], "count=1 sel=0") << Logs();
  Do(pid, {"command", dialog, "1"});
  std::string got;
  for (int i = 0; i < 400 && (got = e2e::Slurp(dropped)) == "ready\n"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(got, "D:\\WORK\\PLAIN.TXT\n");
  Close(pid);
}

TEST_F(OpenFile, InARealWindowReturnTypedOnTheKeyboardOpensTheFile) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  e2e::XServer x;
  ASSERT_TRUE(x.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
  pid_t pid = Start({"D:\\WORK"}, "KOVRA16.EXE",
                    {x.Env(), "KOVRA_DISPLAY=sdl", "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(pid, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}, true).status, 0) << Logs();
  ASSERT_TRUE(CursorTo(pid, "PLAIN")) << CursorItem(pid);
  const std::string found = root_ + "/xdo-out";
  ASSERT_EQ(RunOnX(x, {"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid)}, found), 0);
  const std::string xid = e2e::Slurp(found).substr(0, e2e::Slurp(found).find('\n'));
  ASSERT_EQ(RunOnX(x, {"xdotool", "windowfocus", "--sync", xid}), 0);
  ASSERT_EQ(RunOnX(x, {"xdotool", "key", "--delay", "60", "Return"}), 0);
  EXPECT_EQ(Noted(root_ + "/editor"), (std::vector<std::string>{work_ + "/PLAIN.TXT", work_})) << Logs();
  Close(pid);
}
