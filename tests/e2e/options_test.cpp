// The option dialogs and the help command of KOVRA16.EXE as a user meets
// them, on the headless display through automation: the display dialog's
// box ticked and OK saved to KOVRA16.INI and seen by a second instance;
// Cancel after changing every box of the file operations dialog leaving the
// file byte for byte; the help command opening KOVRA16.HLP in the desktop's
// browser (a stub registered as the text/html application); a key bound in
// the customization dialog running its new command in both instances; the
// jump list edited in one instance and offered by the other's popup; the
// key help in both its forms; the list font chosen in the font dialog; a
// stored font the machine lacks drawn with the gothic of the same pitch
// and kept as stored.
#include "instances_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class Options : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    std::filesystem::create_directories(root_ + "/d/WORK");
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }
  void Do(pid_t pid, const std::vector<std::string>& request) {
    ASSERT_EQ(Ctl(pid, request).status, 0) << request[0];
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }
  void ClickControl(pid_t pid, const std::string& dialog, int id) {
    std::vector<std::string> c = Control(pid, dialog, id);
    ASSERT_FALSE(c.empty()) << id;
    Do(pid, {"click", c[0], "4", "4"});
  }
};

TEST_F(Options, TheDisplayDialogSavesOnOkAndTheSecondInstanceSeesIt) {
  pid_t first = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  pid_t second = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(2).size(), 2u) << Logs();
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);

  Do(first, {"command", Window(first, "KovraMainWin"), "48132"});
  std::string dialog = AwaitWindow(first, "#32770", u8"表示設定");
  ASSERT_FALSE(dialog.empty()) << Ctl(first, {"windows"}).text;
  ASSERT_EQ(Control(first, dialog, 5152).at(4), "0");
  ClickControl(first, dialog, 5152);
  ASSERT_EQ(Control(first, dialog, 5152).at(4), "1");
  Do(first, {"command", dialog, "1"});
  EXPECT_TRUE(Window(first, "#32770", u8"表示設定").empty());
  EXPECT_NE(e2e::Slurp(home_ + "/KOVRA16.INI").find("FileHidden = 1\r\n"), std::string::npos);

  // The second instance reloaded: its own dialog opens ticked.
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  Do(second, {"command", Window(second, "KovraMainWin"), "48132"});
  std::string other = AwaitWindow(second, "#32770", u8"表示設定");
  ASSERT_FALSE(other.empty());
  EXPECT_EQ(Control(second, other, 5152).at(4), "1");
  Do(second, {"command", other, "2"});
  for (pid_t pid : {first, second}) ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
}

TEST_F(Options, CancelAfterChangingEveryBoxLeavesTheSettingsFileByteForByte) {
  pid_t first = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  std::string before = e2e::Slurp(home_ + "/KOVRA16.INI");
  Do(first, {"command", Window(first, "KovraMainWin"), "48129"});
  std::string dialog = AwaitWindow(first, "#32770", u8"ファイル操作設定");
  ASSERT_FALSE(dialog.empty()) << Ctl(first, {"windows"}).text;
  for (int id : {5151, 5016, 5022, 5155, 5156, 5157, 5053, 5032, 5042, 5152, 5153, 5158, 5159, 5160})
    ClickControl(first, dialog, id);
  EXPECT_EQ(Control(first, dialog, 5016).at(4), "1");
  Do(first, {"command", dialog, "2"});
  EXPECT_EQ(e2e::Slurp(home_ + "/KOVRA16.INI"), before);
  ASSERT_EQ(Ctl(first, {"close", Window(first, "KovraMainWin")}).status, 0);
}

TEST_F(Options, AKeyChangedInTheCustomizationRunsTheNewCommandInBothInstances) {
  pid_t first = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  pid_t second = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(2).size(), 2u) << Logs();
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  Do(first, {"command", Window(first, "KovraMainWin"), "48135"});
  std::string dialog = AwaitWindow(first, "#32770", u8"キーカスタマイズ");
  ASSERT_FALSE(dialog.empty()) << Ctl(first, {"windows"}).text;
  // Ctrl+H holds a code the table lacks, so the first category shows; its
  // second command is the quit dialog.
  ClickControl(first, dialog, 5151);
  std::vector<std::string> keys = Control(first, dialog, 5141);
  ASSERT_FALSE(keys.empty());
  std::string state;
  for (int y = 4; y < 200 && state.find("sel=7") == std::string::npos; y += 3) {
    Do(first, {"click", keys[0], "20", std::to_string(y)});
    state = Control(first, dialog, 5141).at(4);
  }
  ASSERT_NE(state.find("sel=7"), std::string::npos) << state;
  ASSERT_EQ(Control(first, dialog, 5252).at(4), "sel=0");
  std::vector<std::string> commands = Control(first, dialog, 5142);
  state.clear();
  for (int y = 8; y < 60 && state.find("sel=1") == std::string::npos; y += 3) {
    Do(first, {"click", commands[0], "20", std::to_string(y)});
    state = Control(first, dialog, 5142).at(4);
  }
  ASSERT_NE(state.find("sel=1"), std::string::npos) << state;
  ASSERT_EQ(Ctl(first, {"command", dialog, "1"}).status, 0);
  // The default file brings the save-as question: No keeps the name.
  ASSERT_NE(AwaitBox(first, 10), "");
  ASSERT_EQ(Ctl(first, {"answer", "no"}).status, 0);
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  EXPECT_TRUE(Window(first, "#32770", u8"キーカスタマイズ").empty());
  for (pid_t pid : {first, second}) {
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
    Do(pid, {"key", "H", "ctrl"});
    std::string quit = AwaitWindow(pid, "#32770", u8"終了");
    EXPECT_FALSE(quit.empty()) << pid << Ctl(pid, {"windows"}).text;
    if (!quit.empty()) Do(pid, {"command", quit, "2"});
  }
  for (pid_t pid : {first, second}) ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
}

TEST_F(Options, AJumpListEditedInOneInstanceIsOfferedByTheOthersPopup) {
  std::filesystem::create_directories(root_ + "/d/WORK/SUB");
  e2e::Spit(home_ + "/KOVRA16.JMP", "[KovraJumpFile]\r\nW D:\\WORK\r\n");
  pid_t first = Start({"D:\\WORK\\SUB"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  pid_t second = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(2).size(), 2u) << Logs();
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);

  // The jump list dialog: the listed folder added, then OK.
  Do(first, {"command", Window(first, "KovraMainWin"), "48146"});
  std::string dialog = AwaitWindow(first, "#32770", u8"ｼﾞｬﾝﾌﾟ設定");
  ASSERT_FALSE(dialog.empty()) << Ctl(first, {"windows"}).text;
  ClickControl(first, dialog, 5191);
  Do(first, {"command", dialog, "1"});
  EXPECT_TRUE(Window(first, "#32770", u8"ｼﾞｬﾝﾌﾟ設定").empty());
  const std::string saved = e2e::Slurp(home_ + "/KOVRA16.JMP");
  EXPECT_NE(saved.find("W D:\\WORK\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("D:\\WORK\\SUB\r\n"), std::string::npos) << saved;

  // The other instance's jump popup (J) offers the new entry second.
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  for (const char* key : {"J", "down", "down", "return"}) Do(second, {"key", key});
  std::string title;
  for (const auto& f : e2e::TabbedLines(Ctl(second, {"windows"}).text)) {
    if (f.size() > 2 && f[1] == "KovraMainWin") title = f[2];
  }
  EXPECT_EQ(title, "Kovra - D:\\WORK\\SUB");
  EXPECT_EQ(Ctl(second, {"box"}).text, "");
  for (pid_t pid : {first, second}) ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
}

TEST_F(Options, TheKeyHelpShowsTheBoundKeysOfEachForm) {
  pid_t first = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  Do(first, {"command", Window(first, "KovraMainWin"), "48384"});
  std::string dialog = AwaitWindow(first, "#32770", u8"キー配置");
  ASSERT_FALSE(dialog.empty()) << Ctl(first, {"windows"}).text;
  const std::string plain = Control(first, dialog, 5110).at(3);
  ClickControl(first, dialog, 5151);
  const std::string ctrl = Control(first, dialog, 5110).at(3);
  // A line a key: the key, then its command's name.
  EXPECT_NE(plain.find(u8"  C          ファイルコピー"), std::string::npos) << plain;
  EXPECT_NE(ctrl.find(u8"  K          ワイルドカードでマーク"), std::string::npos) << ctrl;
  EXPECT_EQ(ctrl.find(u8"ファイルコピー"), std::string::npos) << ctrl;
  // Ctrl+H holds a code the table lacks and Ctrl+M an internal one: no line.
  EXPECT_EQ(ctrl.find("  H "), std::string::npos) << ctrl;
  EXPECT_EQ(ctrl.find("  M "), std::string::npos) << ctrl;
  Do(first, {"command", dialog, "1"});
  EXPECT_TRUE(Window(first, "#32770", u8"キー配置").empty());
  ASSERT_EQ(Ctl(first, {"close", Window(first, "KovraMainWin")}).status, 0);
}

TEST_F(Options, TheListFontChosenInTheFontDialogIsSavedAndDrawsTheListAnew) {
  for (const char* name : {"APPLE.TXT", "BANANA.TXT", "CHERRY.TXT"}) e2e::Spit(root_ + "/d/WORK/" + name, name);
  pid_t first = Start({"D:\\WORK"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  // The top of the row that shows `name`, -1 when none does.
  auto rowTop = [&](const std::string& name) {
    for (const auto& f : e2e::TabbedLines(Ctl(first, {"text", Window(first, "FileListWin")}).text))
      if (f.size() >= 5 && f[4].find(name) != std::string::npos) return std::stoi(f[1]);
    return -1;
  };
  const int before = rowTop("CHERRY");
  ASSERT_GT(before, 0);
  Do(first, {"command", Window(first, "KovraMainWin"), "48161"});
  std::string dialog = AwaitWindow(first, "#32770", u8"フォントの指定");
  ASSERT_FALSE(dialog.empty()) << Ctl(first, {"windows"}).text;
  // 24 points typed over the size.
  ClickControl(first, dialog, 1154);
  Do(first, {"key", "end"});
  Do(first, {"key", "home", "shift"});
  Do(first, {"type", "24"});
  Do(first, {"command", dialog, "1"});
  EXPECT_TRUE(Window(first, "#32770", u8"フォントの指定").empty());
  EXPECT_EQ(Ctl(first, {"box"}).text, "");
  const std::string ini = e2e::Slurp(home_ + "/KOVRA16.INI");
  EXPECT_NE(ini.find("ListFontSize= -32\r\n"), std::string::npos) << ini.substr(ini.find("ListFont"), 60);
  // The rows are taller now.
  EXPECT_GT(rowTop("CHERRY"), before);
  ASSERT_EQ(Ctl(first, {"close", Window(first, "KovraMainWin")}).status, 0);
}

TEST_F(Options, TheHelpCommandOpensTheDocumentInTheDesktopsBrowser) {
  e2e::Spit(home_ + "/KOVRA16.HLP", e2e::Slurp(tree_ + "/home/KOVRA16.HLP"));
  // A Windows folder of its own on drive C, with no [extensions] yet, and a desktop
  // whose text/html application is a stub that notes what it was given.
  std::string windows = root_ + "/c/WIN";
  std::filesystem::create_directories(windows + "/system");
  for (const auto& entry : std::filesystem::directory_iterator(tree_ + "/windows/system"))
    std::filesystem::create_symlink(entry.path(), windows + "/system/" + entry.path().filename().string());
  std::string share = root_ + "/share", config = root_ + "/config", stub = root_ + "/stub-browser";
  std::filesystem::create_directories(share + "/applications");
  std::filesystem::create_directories(config);
  e2e::Spit(stub, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\"\nmv \"$0.part\" \"$0.out\"\n");
  chmod(stub.c_str(), 0755);
  e2e::Spit(share + "/applications/stub-browser.desktop",
            "[Desktop Entry]\nType=Application\nName=Stub\nExec=" + stub + " %f\nMimeType=text/html;\n");
  e2e::Spit(config + "/mimeapps.list", "[Default Applications]\ntext/html=stub-browser.desktop\n");
  pid_t first = Start({"D:\\WORK"}, "KOVRA16.EXE",
                      {"KOVRA_WINDOWS_DIR=" + windows, "XDG_DATA_HOME=" + share, "XDG_DATA_DIRS=" + share,
                       "XDG_CONFIG_HOME=" + config, "XDG_CONFIG_DIRS=" + config});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  Do(first, {"command", Window(first, "KovraMainWin"), "48385"});
  for (int i = 0; i < 200 && !std::filesystem::exists(stub + ".out"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(e2e::Slurp(stub + ".out"), home_ + "/KOVRA16.HLP\n") << Logs();
  EXPECT_NE(e2e::Slurp(windows + "/WIN.INI").find("hlp=browser ^.hlp"), std::string::npos);
  EXPECT_EQ(Ctl(first, {"box"}).text, "");
  ASSERT_EQ(Ctl(first, {"close", Window(first, "KovraMainWin")}).status, 0);
}

TEST_F(Options, AStoredFontTheMachineLacksIsDrawnWithTheGothicOfItsPitchAndKeptAsStored) {
  // "日本語.TXT": a name that shows whether the font has Japanese glyphs.
  e2e::Spit(root_ + "/d/WORK/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.TXT", "x");
  e2e::Spit(root_ + "/d/WORK/PLAIN.TXT", "plain");
  // The same screen twice: with the default face, then with a face no
  // machine has ("存在しない書体") for the list, the pane and the tree.
  const std::string lacking = "\x91\xB6\x8D\xDD\x82\xB5\x82\xC8\x82\xA2\x8F\x91\x91\xCC";
  const std::string gothic = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";  // ＭＳ ゴシック
  std::vector<std::string> screens;  // every text drawn, with its place and colours
  for (const std::string& face : {gothic, lacking}) {
    const std::vector<std::string> lines{"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600",
                                         "InfoWatch  = 0", "InfoAWatch = 0", "InfoFontName= " + face,
                                         "ListFontName= " + face, "TreeFontName= " + face, "SaveStatus = 0"};
    WriteSettings(lines);
    const std::string stored = e2e::Slurp(home_ + "/KOVRA16.INI");
    pid_t pid = Start({"D:\\WORK"});
    ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
    EXPECT_EQ(Ctl(pid, {"box"}).text, "") << "no question about the font";
    bool japanese = false;
    std::string drawn;
    for (const char* cls : {"FileListWin", "FileInfoWin"}) {
      for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", Window(pid, cls)}).text)) {
        if (f.size() < 5) continue;
        japanese = japanese || f[4].find("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E") != std::string::npos;
        // The drive's figures change between the runs on a busy machine.
        if (f[4].size() > 2 && f[4].compare(f[4].size() - 2, 2, "kB") == 0) continue;
        drawn += f[0] + "\t" + f[1] + "\t" + f[2] + "\t" + f[3] + "\t" + f[4] + "\n";
      }
    }
    EXPECT_TRUE(japanese);
    mkdir((tree_ + "/artefacts").c_str(), 0755);
    ASSERT_EQ(Ctl(pid, {"png", Window(pid, "KovraMainWin"), tree_ + "/artefacts/font_" + std::to_string(screens.size()) + ".png"}).status, 0);
    screens.push_back(drawn);
    ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
    EXPECT_EQ(Reap(pid, 20), 0) << Logs();
    // The face stays as stored, to be used once it is installed.
    EXPECT_EQ(e2e::Slurp(home_ + "/KOVRA16.INI"), stored);
  }
  // Every text in the same place: the lacking face is drawn with the
  // gothic's metrics (and glyphs: see artefacts/font_0.png and font_1.png).
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_NE(screens[0].find("PLAIN"), std::string::npos) << screens[0];
  EXPECT_EQ(screens[1], screens[0]);
}

}  // namespace
