// The file operations of KOVRA16.EXE as a user meets them, on the headless
// display and driven through automation: a folder and a file deleted with D,
// the confirmation and the folder's question answered, the tree checked and
// the listing of a second instance on the same folder refreshed; a rename
// with N and a new directory with K; the overwrite question answered for
// each marked file; the stop button of a large copy; a marked folder and
// file copied and moved, with a second instance's listing following.
#include "instances_fixture.h"
#include "list_screen.h"
#include "x_keys.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class FileOperations : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    work_ = root_ + "/d/WORK";
    std::filesystem::create_directories(work_ + "/SUB/DEEP");
    e2e::Spit(work_ + "/SUB/INNER.TXT", "inner");
    e2e::Spit(work_ + "/SUB/DEEP/MORE.TXT", "more");
    for (const char* name : {"A.TXT", "B.TXT", "KEEP.TXT"}) e2e::Spit(work_ + "/" + name, name);
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }
  // Every text the list drew since its last paint, joined.
  std::string ListText(pid_t pid) const {
    std::string all;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", Window(pid, "FileListWin")}).text))
      if (f.size() >= 5) all += f[4] + "\n";
    return all;
  }
  void Do(pid_t pid, const std::vector<std::string>& request) {
    ASSERT_EQ(Ctl(pid, request).status, 0) << request[0];
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }
  // The control `id` of `dialog` clicked.
  void Click(pid_t pid, const std::string& dialog, int id) {
    std::vector<std::string> control = Control(pid, dialog, id);
    ASSERT_FALSE(control.empty()) << id << "\n" << Ctl(pid, {"controls", dialog}).text;
    Do(pid, {"click", control[0], "4", "4"});
  }
  // Marks every entry of the list matching `pattern` through the wildcard
  // mark dialog.
  void MarkMatching(pid_t pid, const std::string& pattern) {
    Do(pid, {"command", Window(pid, "FileListWin"), std::to_string(0xB313)});
    ASSERT_FALSE(Window(pid, "#32770").empty()) << Ctl(pid, {"windows"}).text;
    Do(pid, {"type", pattern});
    Do(pid, {"key", "return"});
  }
  // Marks the entry under the cursor and the one below it (the mark command
  // marks and moves on), then copies (C) or moves (M) them to the typed
  // folder, its dialog (`caption`) answered, no report expected.
  void MarkTwoAndTransfer(pid_t pid, const std::string& key, const std::string& caption, const std::string& to) {
    const std::string list = Window(pid, "FileListWin");
    Do(pid, {"command", list, std::to_string(0xB310)});
    Do(pid, {"command", list, std::to_string(0xB310)});
    Do(pid, {"key", key});
    ASSERT_FALSE(Window(pid, "#32770", caption).empty()) << Ctl(pid, {"windows"}).text;
    Do(pid, {"type", to});
    Do(pid, {"key", "return"});
    EXPECT_TRUE(AnswerEveryBox(pid).empty());
  }
  // Starts an instance on D:\WORK, marks what `pattern` matches and types
  // `to` into the copy command's dialog (Enter is the caller's); 0 on a
  // failure, which is reported.
  pid_t StartCopyOfMatching(const std::string& pattern, const std::string& to) {
    pid_t pid = Start({"D:\\WORK"});
    if (AwaitInstances(1).size() != 1u || Ctl(pid, {"idle"}).status != 0) {
      ADD_FAILURE() << Logs();
      return 0;
    }
    MarkMatching(pid, pattern);
    Do(pid, {"key", "C"});
    if (Window(pid, "#32770", u8"ﾌｧｲﾙ ｺﾋﾟｰ").empty()) {
      ADD_FAILURE() << Ctl(pid, {"windows"}).text;
      return 0;
    }
    Do(pid, {"type", to});
    return pid;
  }
  // Clicks `button` of `pid` with the program held still while the click is
  // queued on its socket, so the press reaches it where it stood.
  void ClickHeldStill(pid_t pid, const std::string& button) {
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    std::vector<std::string> argv{ctl_, "--dir", root_ + "/auto", "--timeout", e2e::kReplySeconds,
                                  "--pid", std::to_string(pid), "click", button, "4", "4"};
    pid_t child = e2e::Spawn(argv, e2e::EnvironmentWith({}), {-1, -1, -1});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the click was not taken";
  }
  // Every file under `root`: relative path -> content.
  static std::map<std::string, std::string> Files(const std::string& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      out[entry.path().string().substr(root.size())] = text.str();
    }
    return out;
  }
  std::string work_;
};

TEST_F(FileOperations, AFolderAndAFileAreDeletedRenamedAndMadeAndTheOtherInstanceFollows) {
  pid_t first = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  pid_t second = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(2).size(), 2u) << Logs();
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  ASSERT_NE(ListText(second).find("A"), std::string::npos);

  // ".." SUB A.TXT B.TXT KEEP.TXT: the folder under the cursor first.
  Do(first, {"key", "down"});
  Do(first, {"key", "D"});
  std::string confirm = Window(first, "#32770", u8"ﾌｧｲﾙ削除確認");
  ASSERT_FALSE(confirm.empty()) << Ctl(first, {"windows"}).text;
  std::string controls = Ctl(first, {"controls", confirm}).text;
  EXPECT_NE(controls.find(u8"SUB を削除します"), std::string::npos) << controls;
  // Enter is cancel by default: nothing goes.
  Do(first, {"key", "return"});
  EXPECT_TRUE(std::filesystem::exists(work_ + "/SUB/INNER.TXT"));
  Do(first, {"key", "D"});
  confirm = Window(first, "#32770", u8"ﾌｧｲﾙ削除確認");
  ASSERT_FALSE(confirm.empty());
  Do(first, {"command", confirm, "5182"});
  // The folder's own question: "削除 (&D)" and "以降同設定 (&A)" (so the
  // folder inside is not asked about), then OK.
  std::string check = Window(first, "#32770", u8"ﾌｧｲﾙ削除");
  ASSERT_FALSE(check.empty()) << Ctl(first, {"windows"}).text;
  std::string remove, all, ok;
  for (const auto& f : e2e::TabbedLines(Ctl(first, {"controls", check}).text)) {
    if (f.size() > 1 && f[1] == "5012") remove = f[0];
    if (f.size() > 1 && f[1] == "5022") all = f[0];
    if (f.size() > 1 && f[1] == "1") ok = f[0];
  }
  ASSERT_FALSE(remove.empty());
  Do(first, {"click", remove, "4", "4"});
  Do(first, {"click", all, "4", "4"});
  Do(first, {"click", ok, "4", "4"});
  EXPECT_FALSE(std::filesystem::exists(work_ + "/SUB"));
  // Then the file now under the cursor, A.TXT.
  Do(first, {"key", "D"});
  confirm = Window(first, "#32770", u8"ﾌｧｲﾙ削除確認");
  ASSERT_FALSE(confirm.empty());
  EXPECT_NE(Ctl(first, {"controls", confirm}).text.find(u8"A.TXT を削除します"), std::string::npos);
  Do(first, {"command", confirm, "5182"});
  EXPECT_FALSE(std::filesystem::exists(work_ + "/A.TXT"));
  EXPECT_EQ(e2e::Slurp(work_ + "/B.TXT"), "B.TXT");
  EXPECT_EQ(e2e::Slurp(work_ + "/KEEP.TXT"), "KEEP.TXT");
  EXPECT_EQ(Ctl(first, {"box"}).text, "");

  // Both listings no longer show what went (the second one once the
  // refresh the first one sent has arrived).
  for (pid_t pid : {first, second}) {
    std::string text;
    for (int attempt = 0; attempt < 100; ++attempt) {
      ASSERT_EQ(Ctl(pid, {"idle", "50"}).status, 0);
      text = ListText(pid);
      if (text.find("SUB") == std::string::npos && text.find("KEEP") != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(text.find("SUB"), std::string::npos) << (pid == first ? "first" : "second") << "\n" << text;
    EXPECT_NE(text.find("KEEP"), std::string::npos) << text;
  }

  // N renames the entry under the cursor (B.TXT after the re-read).
  for (int i = 0; i < 4; ++i) Do(first, {"key", "up"});
  Do(first, {"key", "down"});
  Do(first, {"key", "N"});
  std::string rename = Window(first, "#32770", u8"ファイル名変更");
  ASSERT_FALSE(rename.empty()) << Ctl(first, {"windows"}).text;
  std::string edit;
  for (const auto& f : e2e::TabbedLines(Ctl(first, {"controls", rename}).text))
    if (f.size() > 1 && f[1] == "5110") edit = f[0];
  ASSERT_FALSE(edit.empty());
  ASSERT_EQ(Ctl(first, {"command", edit, "0"}).status, 0);
  Do(first, {"key", "end"});
  Do(first, {"key", "home", "shift"});
  Do(first, {"type", "RENAMED.TXT"});
  Do(first, {"key", "return"});
  EXPECT_EQ(e2e::Slurp(work_ + "/RENAMED.TXT"), "B.TXT");
  EXPECT_FALSE(std::filesystem::exists(work_ + "/B.TXT"));

  // K makes a directory with every missing level.
  Do(first, {"key", "K"});
  Do(first, {"type", "NEW\\LEVEL"});
  Do(first, {"key", "return"});
  EXPECT_TRUE(std::filesystem::is_directory(work_ + "/NEW/LEVEL"));

  for (pid_t pid : {first, second}) ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(first, 20), 0) << Logs();
  EXPECT_EQ(Reap(second, 20), 0) << Logs();
  EXPECT_EQ(Logs().find("remaining!"), std::string::npos) << Logs();
}

TEST_F(FileOperations, CAndMCopyAndMoveTheCursorEntryIntoATypedFolder) {
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  // ".." SUB A.TXT B.TXT KEEP.TXT: A.TXT is two down.
  Do(pid, {"key", "down"});
  Do(pid, {"key", "down"});
  Do(pid, {"key", "C"});
  std::string ask = Window(pid, "#32770", u8"ﾌｧｲﾙ ｺﾋﾟｰ");
  ASSERT_FALSE(ask.empty()) << Ctl(pid, {"windows"}).text;
  EXPECT_NE(Ctl(pid, {"controls", ask}).text.find(u8"対象ﾌｧｲﾙ： A.TXT"), std::string::npos);
  Do(pid, {"type", "SUB"});
  Do(pid, {"key", "return"});
  EXPECT_EQ(e2e::Slurp(work_ + "/SUB/A.TXT"), "A.TXT");
  EXPECT_EQ(e2e::Slurp(work_ + "/A.TXT"), "A.TXT");
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");

  // M moves B.TXT (under the cursor after A.TXT) below SUB.
  Do(pid, {"key", "down"});
  Do(pid, {"key", "M"});
  ask = Window(pid, "#32770", u8"ﾌｧｲﾙ 移動");
  ASSERT_FALSE(ask.empty()) << Ctl(pid, {"windows"}).text;
  Do(pid, {"type", "SUB\\DEEP"});
  Do(pid, {"key", "return"});
  EXPECT_EQ(e2e::Slurp(work_ + "/SUB/DEEP/B.TXT"), "B.TXT");
  EXPECT_FALSE(std::filesystem::exists(work_ + "/B.TXT"));
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");

  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

TEST_F(FileOperations, TheOverwriteQuestionIsAnsweredForEachMarkedFileAndTheTreesShowTheAnswers) {
  e2e::Spit(work_ + "/SUB/A.TXT", "old A");
  e2e::Spit(work_ + "/SUB/B.TXT", "old B");
  e2e::Spit(work_ + "/SUB/KEEP.TXT", "old KEEP");
  const std::map<std::string, std::string> before = Files(work_);
  pid_t pid = StartCopyOfMatching("*.TXT", "SUB");
  ASSERT_NE(pid, 0);
  Do(pid, {"key", "return"});

  // One question per taken name, in the list's order, each answered with
  // its own method for this file only.
  const struct {
    const char* name;
    int method;  // the radio button clicked
  } answers[] = {{"A.TXT", 5012}, {"B.TXT", 5017}, {"KEEP.TXT", 5014}};
  std::string numbered;
  for (const auto& a : answers) {
    std::string question = AwaitWindow(pid, "#32770", u8"ﾌｧｲﾙ上書き");
    ASSERT_FALSE(question.empty()) << a.name << "\n" << Ctl(pid, {"windows"}).text << Logs();
    std::vector<std::string> source = Control(pid, question, 5201), target = Control(pid, question, 5203);
    ASSERT_FALSE(source.empty());
    ASSERT_FALSE(target.empty());
    EXPECT_EQ(source[3], "D:\\WORK\\" + std::string(a.name));
    EXPECT_EQ(target[3], "D:\\WORK\\SUB\\" + std::string(a.name));
    if (a.method == 5014) numbered = Control(pid, question, 5205)[3];
    Click(pid, question, a.method);
    Click(pid, question, 5021);
    Click(pid, question, IDOK);
  }
  EXPECT_TRUE(AnswerEveryBox(pid).empty()) << "no report for answered questions";
  EXPECT_TRUE(Window(pid, "#32770", u8"ﾌｧｲﾙ上書き").empty());

  std::map<std::string, std::string> expected = before;
  expected["/SUB/A.TXT"] = "A.TXT";  // replaced
  // B.TXT is left as it was; KEEP.TXT goes under the numbered name offered.
  ASSERT_FALSE(numbered.empty());
  expected["/SUB/" + numbered] = "KEEP.TXT";
  EXPECT_EQ(Files(work_), expected);

  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

TEST_F(FileOperations, TheStopButtonOfALargeCopyLeavesOnlyWholeFilesAndTheSourcesUntouched) {
  const std::string target = root_ + "/d/OUT";
  std::filesystem::create_directories(target);
  std::filesystem::remove_all(work_ + "/SUB");
  for (const char* name : {"B.TXT", "KEEP.TXT"}) std::filesystem::remove(work_ + "/" + name);
  {
    // A file large enough that its copy is still running when the button
    // is pressed; a small one before it and one after.
    std::ofstream big(work_ + "/BIG.BIN", std::ios::binary);
    std::string block(1 << 20, '\0');
    for (int i = 0; i < 512; ++i) {
      for (size_t j = 0; j < block.size(); j += 4096) block[j] = static_cast<char>(i + j / 4096);
      big.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
  }
  e2e::Spit(work_ + "/C.TXT", "C.TXT");
  const std::map<std::string, std::string> sources = Files(work_);
  pid_t pid = StartCopyOfMatching("*.*", "D:\\OUT");
  ASSERT_NE(pid, 0);
  ASSERT_EQ(Ctl(pid, {"key", "return"}).status, 0);

  // The progress dialog comes up with the copy, its stop button among the
  // windows; once it names the large file, the program is held still and
  // the click queued on its socket, so the press reaches it in the middle of
  // that file however loaded the machine is.
  std::string progress, stop, seen;
  for (int i = 0; i < 400 && stop.empty(); ++i) {
    std::string listed = Ctl(pid, {"windows"}).text;
    seen = listed;
    auto windows = e2e::TabbedLines(listed);
    for (const auto& f : windows)
      if (f.size() > 2 && f[1] == "#32770" && f[2] == u8"コピー中") progress = f[0];
    bool onBig = false;
    for (const auto& f : windows)
      if (f.size() > 6 && f[5] == progress && f[6] == "5203" && f[2] == "D:\\WORK\\BIG.BIN") onBig = true;
    for (const auto& f : windows)
      if (onBig && f.size() > 6 && f[5] == progress && f[6] == "2") stop = f[0];
  }
  ASSERT_FALSE(stop.empty()) << "no progress dialog copying BIG.BIN\n" << seen << Logs();
  ClickHeldStill(pid, stop);
  std::string question = AwaitBox(pid, 20);
  ASSERT_NE(question.find(u8"コピーを中止します"), std::string::npos) << question << Logs();
  ASSERT_EQ(Ctl(pid, {"answer", "yes"}).status, 0);
  std::vector<std::string> after = AnswerEveryBox(pid);
  ASSERT_EQ(after.size(), 1u) << Logs();
  EXPECT_NE(after[0].find(u8"残りのマークファイルの処理も中止します"), std::string::npos) << after[0];

  // The sources are as they were; the target holds the file copied before
  // the stop, whole, and neither the one stopped midway nor the one after.
  EXPECT_EQ(Files(work_), sources);
  std::map<std::string, std::string> copied = Files(target);
  EXPECT_EQ(copied, (std::map<std::string, std::string>{{"/A.TXT", "A.TXT"}}));
  std::error_code ignored;
  size_t entries = 0;
  for (auto it = std::filesystem::directory_iterator(target, ignored); it != std::filesystem::directory_iterator(); ++it)
    ++entries;
  EXPECT_EQ(entries, copied.size()) << "nothing else is left in the target, no temporary either";

  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

TEST_F(FileOperations, TheStopButtonBetweenTheSmallFilesOfAMoveToAnotherDriveKeepsEveryFileWholeAtItsSource) {
  // Thousands of small files: a press comes between two of them.
  const std::string many = root_ + "/d/MANY", target = root_ + "/c/OUT";
  std::filesystem::create_directories(many);
  std::filesystem::create_directories(target);
  char name[32];
  for (int i = 0; i < 4000; ++i) {
    std::snprintf(name, sizeof name, "/F%04d.DAT", i);
    e2e::Spit(many + name, std::string(4096, static_cast<char>('a' + i % 26)) + std::to_string(i));
  }
  const std::map<std::string, std::string> sources = Files(many);
  pid_t pid = Start({"D:\\MANY"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  MarkMatching(pid, "*.*");
  Do(pid, {"key", "M"});
  ASSERT_FALSE(Window(pid, "#32770").empty()) << Ctl(pid, {"windows"}).text;
  Do(pid, {"type", "C:\\OUT"});
  ASSERT_EQ(Ctl(pid, {"key", "return"}).status, 0);

  // Once the progress dialog is up and files have gone, the program is held
  // still while the click is queued, so the press lands inside the move.
  std::string stop, seen;
  for (int i = 0; i < 400 && stop.empty(); ++i) {
    seen = Ctl(pid, {"windows"}).text;
    std::string progress;
    for (const auto& f : e2e::TabbedLines(seen))
      if (f.size() > 2 && f[1] == "#32770" && f[2] == u8"移動中") progress = f[0];
    for (const auto& f : e2e::TabbedLines(seen))
      if (!progress.empty() && f.size() > 6 && f[5] == progress && f[6] == "2") stop = f[0];
  }
  ASSERT_FALSE(stop.empty()) << "no progress dialog\n" << seen << Logs();
  for (int i = 0; i < 400 && std::filesystem::is_empty(target); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ClickHeldStill(pid, stop);
  std::string question = AwaitBox(pid, 20);
  ASSERT_NE(question.find(u8"コピーを中止します"), std::string::npos) << question << Logs();
  ASSERT_EQ(Ctl(pid, {"answer", "yes"}).status, 0);
  std::vector<std::string> after = AnswerEveryBox(pid);
  ASSERT_EQ(after.size(), 1u) << Logs();
  EXPECT_NE(after[0].find(u8"残りのマークファイルの処理も中止します"), std::string::npos) << after[0];

  // No source was deleted; what went is whole, and nothing else is there.
  EXPECT_TRUE(Files(many) == sources);
  const std::map<std::string, std::string> moved = Files(target);
  EXPECT_GT(moved.size(), 0u);
  EXPECT_LT(moved.size(), sources.size());
  size_t whole = 0;
  for (const auto& [file, data] : moved) whole += sources.count(file) && sources.at(file) == data;
  EXPECT_EQ(whole, moved.size());
  size_t entries = 0;
  for (auto it = std::filesystem::directory_iterator(target); it != std::filesystem::directory_iterator(); ++it)
    ++entries;
  EXPECT_EQ(entries, moved.size()) << "no temporary is left in the target";

  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

TEST_F(FileOperations, TheAttributeAndTimeStampDialogsChangeTheMarkedFilesAndRefuseABadDate) {
  pid_t pid = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  const std::string list = Window(pid, "FileListWin");
  auto click = [&](const std::string& dialog, int id) {
    std::vector<std::string> c = Control(pid, dialog, id);
    ASSERT_FALSE(c.empty()) << id;
    Do(pid, {"click", c[0], "4", "4"});
  };
  // Three marked files made read-only.
  MarkMatching(pid, "*.TXT");
  Do(pid, {"command", list, std::to_string(0xB501)});
  std::string dialog = AwaitWindow(pid, "#32770", u8"属性変更");
  ASSERT_FALSE(dialog.empty()) << Ctl(pid, {"windows"}).text;
  ASSERT_EQ(Control(pid, dialog, 5151).at(4), "0");
  click(dialog, 5151);
  Do(pid, {"command", dialog, "1"});
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  for (const char* name : {"A.TXT", "B.TXT", "KEEP.TXT"}) {
    struct stat st {};
    ASSERT_EQ(stat((work_ + "/" + name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u) << name << " is read-only";
  }
  struct stat sub {};
  ASSERT_EQ(stat((work_ + "/SUB").c_str(), &sub), 0);
  EXPECT_NE(sub.st_mode & 0200, 0u) << "the folder was not marked";

  // The time stamp of the marked files: month 13 is refused and the dialog
  // stays; 1999-12-31 23:59:58 is taken. (The attributes' re-read took
  // the marks.)
  MarkMatching(pid, "*.TXT");
  Do(pid, {"command", list, std::to_string(0xB481)});
  dialog = AwaitWindow(pid, "#32770", u8"ﾀｲﾑｽﾀﾝﾌﾟ変更");
  ASSERT_FALSE(dialog.empty()) << Ctl(pid, {"windows"}).text << Ctl(pid, {"box"}).text;
  auto typeInto = [&](int id, const std::string& text) {
    click(dialog, id);
    Do(pid, {"key", "end"});
    Do(pid, {"key", "home", "shift"});
    Do(pid, {"type", text});
  };
  const char* fields[] = {"1999", "13", "31", "23", "59", "58"};
  for (int i = 0; i < 6; ++i) typeInto(5111 + i, fields[i]);
  ASSERT_EQ(Ctl(pid, {"command", dialog, "1"}).status, 0);
  const std::string refusal = AwaitBox(pid, 10);
  EXPECT_NE(refusal.find(u8"入力時間が不適切です"), std::string::npos) << refusal;
  ASSERT_EQ(Ctl(pid, {"answer", "ok"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  ASSERT_FALSE(Window(pid, "#32770", u8"ﾀｲﾑｽﾀﾝﾌﾟ変更").empty()) << "the dialog stays open";
  typeInto(5112, "12");
  Do(pid, {"command", dialog, "1"});
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  struct tm when {};
  when.tm_year = 99;
  when.tm_mon = 11;
  when.tm_mday = 31;
  when.tm_hour = 23;
  when.tm_min = 59;
  when.tm_sec = 58;
  when.tm_isdst = -1;
  const time_t expected = mktime(&when);
  for (const char* name : {"A.TXT", "B.TXT", "KEEP.TXT"}) {
    struct stat st {};
    ASSERT_EQ(stat((work_ + "/" + name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, expected) << name;
  }
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

TEST_F(FileOperations, InARealWindowKeysTypedOnTheKeyboardCopyAFileAndEnterKeepsItFromTheDelete) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  std::filesystem::create_directories(root_ + "/d/OUT");
  e2e::XKeys x;
  ASSERT_TRUE(x.Start());
  pid_t pid = Start({"D:\\WORK"}, "KOVRA16.EXE",
                    {x.Env(), "KOVRA_DISPLAY=sdl", "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(pid, 0);
  ASSERT_EQ(Ctl(pid, {"idle"}, true).status, 0) << Logs();
  ASSERT_TRUE(x.Focus(pid, root_ + "/xdo-out"));
  // ".." SUB A.TXT B.TXT KEEP.TXT: two steps down to A.TXT, C, the folder
  // typed, Return.
  for (const char* key : {"Down", "Down", "c"}) ASSERT_EQ(x.Key(key), 0);
  ASSERT_FALSE(AwaitWindow(pid, "#32770", u8"ﾌｧｲﾙ ｺﾋﾟｰ").empty()) << Ctl(pid, {"windows"}).text;
  ASSERT_EQ(x.Type("D:\\OUT"), 0);
  ASSERT_EQ(x.Key("Return"), 0);
  for (int i = 0; i < 200 && !std::filesystem::exists(root_ + "/d/OUT/A.TXT"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  EXPECT_EQ(e2e::Slurp(root_ + "/d/OUT/A.TXT"), "A.TXT") << Logs();
  EXPECT_EQ(e2e::Slurp(work_ + "/A.TXT"), "A.TXT");
  // D asks; Return is the confirmation's default, Cancel: A.TXT stays.
  ASSERT_EQ(x.Key("d"), 0);
  ASSERT_FALSE(AwaitWindow(pid, "#32770", u8"ﾌｧｲﾙ削除確認").empty()) << Ctl(pid, {"windows"}).text;
  ASSERT_EQ(x.Key("Return"), 0);
  for (int i = 0; i < 200 && !Window(pid, "#32770", u8"ﾌｧｲﾙ削除確認").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_TRUE(Window(pid, "#32770", u8"ﾌｧｲﾙ削除確認").empty());
  EXPECT_EQ(e2e::Slurp(work_ + "/A.TXT"), "A.TXT");
  EXPECT_EQ(Ctl(pid, {"box"}).text, "");
  ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(pid, 20), 0) << Logs();
}

TEST_F(FileOperations, AMarkedFolderAndFileAreCopiedAndMovedWholeAndTheOtherInstanceFollows) {
  std::filesystem::create_directories(root_ + "/d/DEST");
  std::filesystem::create_directories(root_ + "/d/MOVED");
  const std::map<std::string, std::string> before = Files(work_);
  pid_t first = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  pid_t second = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(2).size(), 2u) << Logs();
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  // ".." SUB A.TXT B.TXT KEEP.TXT: SUB and A.TXT.
  Do(first, {"key", "down"});
  MarkTwoAndTransfer(first, "C", u8"ﾌｧｲﾙ ｺﾋﾟｰ", "D:\\DEST");
  EXPECT_EQ(Files(work_), before) << "a copy leaves its sources";
  std::map<std::string, std::string> expected;
  for (const auto& [name, content] : before)
    if (name.compare(0, 5, "/SUB/") == 0 || name == "/A.TXT") expected[name] = content;
  EXPECT_EQ(Files(root_ + "/d/DEST"), expected);

  // The copy clears the marks and leaves the cursor on B.TXT, two below
  // SUB (the cursor wraps at the top, so it is counted, not pushed there).
  Do(first, {"key", "up"});
  Do(first, {"key", "up"});
  MarkTwoAndTransfer(first, "M", u8"ﾌｧｲﾙ 移動", "D:\\MOVED");
  EXPECT_EQ(Files(root_ + "/d/MOVED"), expected) << "moved whole";
  std::map<std::string, std::string> left = before;
  for (const auto& [name, content] : expected) left.erase(name);
  EXPECT_EQ(Files(work_), left);
  EXPECT_FALSE(std::filesystem::exists(work_ + "/SUB"));

  // Both listings follow: SUB and A.TXT are gone, B.TXT stays.
  for (pid_t pid : {first, second}) {
    std::string text;
    for (int attempt = 0; attempt < 100; ++attempt) {
      ASSERT_EQ(Ctl(pid, {"idle", "50"}).status, 0);
      text = ListText(pid);
      if (text.find("SUB") == std::string::npos && text.find("A       .TXT") == std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(text.find("SUB"), std::string::npos) << (pid == first ? "first" : "second") << "\n" << text;
    EXPECT_EQ(text.find("A       .TXT"), std::string::npos) << text;
    EXPECT_NE(text.find("KEEP"), std::string::npos) << text;
  }
  for (pid_t pid : {first, second}) ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
  EXPECT_EQ(Reap(first, 20), 0) << Logs();
  EXPECT_EQ(Reap(second, 20), 0) << Logs();
}

}  // namespace
