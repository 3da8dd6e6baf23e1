/*
 * Checks how instances that share one home folder keep their settings and histories alike. A save
 * writes the file and broadcasts a command code; another instance that receives the code reads the
 * file again. Here the broadcast only collects codes in g_posted, and the tests hand them to the
 * second instance themselves, so both ends run in one process.
 */
#include "config/instance_settings.h"

#include "support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const DesktopRect kDesktop{0, 0, 640, 480};

std::vector<WORD> g_posted;
void Record(WORD code) { g_posted.push_back(code); }

class InstanceSettingsTest : public ::testing::Test {
 protected:
  SandboxDrive drive{'H'};
  // Uses drive in its initializer, so it must stay declared after it.
  std::string home = drive.dos("KOVRA");
  void SetUp() override {
    drive.makeDir("KOVRA");
    g_posted.clear();
    SetInstanceBroadcast(Record);
  }
  void TearDown() override {
    SetInstanceBroadcast(nullptr);
    // Hooks set by the tests capture local variables by reference and must not stay in place for
    // the next test.
    HostSetMessageBoxHook(nullptr);
  }
};

}  // namespace

TEST_F(InstanceSettingsTest, ASavedChangeReachesAnotherInstanceThroughItsReload) {
  InstanceSettings first(home.c_str(), kDesktop);
  InstanceSettings second(home.c_str(), kDesktop);
  first.Reload();
  second.Reload();
  first.record.FileHidden = 1;
  first.record.ColorBack = 0x0000ff;
  ASSERT_TRUE(first.OnCommand(CMD_SAVE_SETTINGS));
  ASSERT_EQ(g_posted, std::vector<WORD>{CMD_RELOAD_SETTINGS});
  // Reloading must not broadcast in turn: Record would then append to the vector this loop walks,
  // which can invalidate its iterators.
  for (WORD code : g_posted) second.OnCommand(code);
  EXPECT_EQ(second.record.FileHidden, 1);
  EXPECT_EQ(second.record.ColorBack, 0x0000ffu);
}

TEST_F(InstanceSettingsTest, HistoriesAreSavedAndAnnouncedEachByItsOwnCode) {
  InstanceSettings first(home.c_str(), kDesktop);
  InstanceSettings second(home.c_str(), kDesktop);
  first.pathHistory.Add("C:\\WORK");
  first.execHistory.Add("notepad.exe a.txt");
  EXPECT_TRUE(first.SavePathHistory());
  EXPECT_TRUE(first.SaveExecHistory());
  EXPECT_EQ(g_posted, (std::vector<WORD>{CMD_RELOAD_PATH_HISTORY, CMD_RELOAD_EXEC_HISTORY}));
  for (WORD code : g_posted) second.OnCommand(code);
  ASSERT_EQ(second.pathHistory.size(), 1u);
  EXPECT_EQ(second.pathHistory.entries()[0], "C:\\WORK");
  EXPECT_EQ(second.execHistory.entries()[0], "notepad.exe a.txt");
  EXPECT_FALSE(second.OnCommand(45334));
}

TEST_F(InstanceSettingsTest, AFailedSaveIsReportedAndTheOthersStillReload) {
  InstanceSettings settings(home.c_str(), kDesktop);
  // The constructor has already created the file, otherwise setting its attribute would fail.
  ASSERT_EQ(_dos_setfileattr((home + "\\KOVRA16.INI").c_str(), _A_RDONLY), 0u);
  std::vector<std::string> texts;
  HostSetMessageBoxHook([&](HWND, const char* text, const char*, UINT) {
    texts.push_back(text);
    return IDOK;
  });
  EXPECT_FALSE(settings.Save());
  // The open-error box of the text file, then the settings box.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), sj("環境ﾌｧｲﾙ が保存できません"));
  // The reload code goes out even though nothing was stored.
  EXPECT_EQ(g_posted, std::vector<WORD>{CMD_RELOAD_SETTINGS});
}

TEST_F(InstanceSettingsTest, BadFilesGiveWhatCouldBeReadAndAreNotRewritten) {
  std::string junk;
  // 7919 is odd, so its multiples run through the 256 byte values 16 times, NUL, CR and LF among
  // them.
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) & 0xFF);
  const char nulLine[] = "ListFontSize= -20\r\nFileSize   = 1\0xx\r\nBroken";
  // The length is given because a plain conversion would stop at the inner NUL; the - 1 drops only
  // the closing one.
  std::string withNul(nulLine, sizeof nulLine - 1);
  struct Case { const char* name; std::string content; int16_t fontSize; int16_t fileSize; };
  const Case cases[] = {
      {"binary junk", junk, -16, 0},
      {"10000-byte lines", std::string(10000, 'x') + "\r\nListFontSize= -20\r\n" + std::string(10000, 'F'), -20, 0},
      {"a NUL in a line", withNul, -20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive.writeFile("KOVRA/KOVRA16.INI", c.content);
    InstanceSettings settings(home.c_str(), kDesktop);
    settings.Reload();
    EXPECT_EQ(settings.record.ListFontSize, c.fontSize);
    EXPECT_EQ(settings.record.FileSize, c.fileSize);
    // The text must stay terminated whatever the file held.
    EXPECT_EQ(settings.record.SortUserS1[sizeof settings.record.SortUserS1 - 1], 0);
    EXPECT_EQ(drive.readFile("KOVRA/KOVRA16.INI"), c.content);
  }
  EXPECT_TRUE(g_posted.empty());
}

TEST_F(InstanceSettingsTest, AnUnreadableFileLeavesTheDefaults) {
  drive.makeDir("KOVRA/KOVRA16.INI");  // a folder where the file should be
  int boxes = 0;
  // Set before the constructor so that boxes raised there are counted as well.
  HostSetMessageBoxHook([&](HWND, const char*, const char*, UINT) { ++boxes; return IDOK; });
  InstanceSettings settings(home.c_str(), kDesktop);
  settings.Reload();
  SettingsRecord defaults = CreateDefaultSettings(home.c_str(), kDesktop);
  EXPECT_EQ(std::memcmp(&settings.record, &defaults, sizeof defaults), 0);
  EXPECT_GE(boxes, 1);
}
