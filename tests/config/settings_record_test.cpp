/*
 * Tests the settings table and the status table, the default settings, and both kinds of file on a
 * sandboxed drive K:. The settings tests bind a record to a file path, then save or load, and
 * compare the bytes on the drive or the fields of the record. The status tests write a record, or
 * the state of a live window, and read it back by path. Each test builds its own drive, and code
 * under test gets DOS paths while the test looks at the same files through the drive object.
 */
#include "config/settings_record.h"
#include "config/status_file.h"

#include "support/sandbox.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

const DesktopRect k640x480{0, 0, 640, 480};

// Binary mode keeps CR LF pairs as they are, which the byte-for-byte comparisons rely on. A
// fixture that cannot be opened reads as an empty string.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(KOVRA_SOURCE_DIR) + "/tests/config/fixtures/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every row of a table up to its end row.
template <typename F>
void ForEachRow(const SettingsEntry* table, F f) {
  // The end row stops the walk and is not passed to f, so a table must have one.
  for (const SettingsEntry* row = table; row->kind != ENTRY_END; ++row) f(*row);
}

}  // namespace

TEST(SettingsTables, NoKeyBeginsALaterKey) {
  // A line is taken by the first row whose key begins it, so an earlier key
  // that is a prefix of a later one would swallow the later key's lines.
  for (const SettingsEntry* table : {kMainSettingsTable, kStatusTable}) {
    // Only rows after a are compared, since order decides which row wins: "AB" before "A" passes,
    // "A" before "AB" fails. Two equal keys fail as well.
    for (const SettingsEntry* a = table; a->kind != ENTRY_END; ++a)
      for (const SettingsEntry* b = a + 1; b->kind != ENTRY_END; ++b)
        EXPECT_NE(std::strncmp(b->key, a->key, std::strlen(a->key)), 0) << a->key << " begins " << b->key;
  }
}

TEST(SettingsTables, TextFieldsAreBoundWithTheirBufferSizes) {
  struct Case { const char* key; int size; };
  // The keys are compared whole, so the blanks before "=" must match the table exactly.
  const Case cases[] = {{"SortUserS1 =", 33}, {"NumDir9  =", 262}, {"EditorFile =", 304},
                        {"ViewerOpti =", 262}, {"InfoFontName=", 32}, {"KeyMapFile =", 304}};
  for (const Case& c : cases) {
    bool found = false;
    ForEachRow(kMainSettingsTable, [&](const SettingsEntry& row) {
      // Leaves the lambda for this row only; the walk goes on.
      if (std::strcmp(row.key, c.key) != 0) return;
      found = true;
      EXPECT_STREQ(row.format, "%S");
      EXPECT_EQ(row.size, c.size) << c.key;
    });
    // Without this check a key missing from the table would pass unnoticed.
    EXPECT_TRUE(found) << c.key;
  }
}

class MainSettingsTest : public ::testing::Test {
 protected:
  // Declared before path, whose initializer uses it.
  SandboxDrive drive{'K'};
  std::string path = drive.dos("KOVRA16.INI");
  SettingsRecord record = CreateDefaultSettings("C:\\KOVRA", k640x480);
  // Each call makes a new SettingsFile over the same path and the same record, so a Load through
  // one is seen by a Save through the next.
  std::unique_ptr<SettingsFile> Bind() {
    return std::unique_ptr<SettingsFile>(SettingsFile::Create(path.c_str(), kMainSettingsTable, &record));
  }
};

TEST_F(MainSettingsTest, DefaultFileIsWrittenByteForByte) {
  ASSERT_TRUE(Bind()->Save());
  EXPECT_EQ(drive.readFile("KOVRA16.INI"), Fixture("default_kovra16.ini"));
}

TEST_F(MainSettingsTest, HeaderOnlyFileGivesExactlyTheDefaults) {
  drive.writeFile("KOVRA16.INI", "[Kovra.ini]\r\n");
  // Copied before loading, so the comparison shows a change to any field.
  SettingsRecord defaults = record;
  ASSERT_TRUE(Bind()->Load());
  EXPECT_EQ(std::memcmp(&record, &defaults, sizeof record), 0);
  ASSERT_TRUE(Bind()->Save());
  EXPECT_EQ(drive.readFile("KOVRA16.INI"), Fixture("default_kovra16.ini"));
}

TEST_F(MainSettingsTest, ExtraKeysOfALaterVersionLoadAndAreDroppedOnSave) {
  drive.writeFile("KOVRA16.INI", "[Kovra.ini]\r\nFutureKey  = 9\r\nColorBack  = 0000ff\r\n");
  ASSERT_TRUE(Bind()->Load());
  EXPECT_EQ(record.ColorBack, 0x0000ffu);  // red, in 0x00BBGGRR
  ASSERT_TRUE(Bind()->Save());
  std::string saved = drive.readFile("KOVRA16.INI");
  EXPECT_EQ(saved.find("FutureKey"), std::string::npos);
  EXPECT_NE(saved.find("ColorBack  = 0000ff\r\n"), std::string::npos);
}

TEST_F(MainSettingsTest, EmptyDirEndMarkIsWrittenAsKeyAndBlankAndReadBackAsZero) {
  ASSERT_TRUE(Bind()->Save());
  EXPECT_NE(drive.readFile("KOVRA16.INI").find("\r\nDirEndMark = \r\n"), std::string::npos);
  // A value other than the default 0 tells a field left alone from one set to zero.
  record.DirEndMark = 'x';
  drive.writeFile("KOVRA16.INI", "DirEndMark = \r\n");
  ASSERT_TRUE(Bind()->Load());
  EXPECT_EQ(record.DirEndMark, 'x');  // nothing after the blank: the field keeps its value
  SettingsRecord fresh = CreateDefaultSettings("C:\\KOVRA", k640x480);
  EXPECT_EQ(fresh.DirEndMark, 0);
}

// For 1024x768 the insets are 1024/16 = 64 and 768/16 = 48, so the right edge is 1024 - 64 = 960
// and the bottom 768 - 48 = 720.
TEST(DefaultSettings, WindowRectangleIsInsetBySixteenthsOfTheDesktop) {
  SettingsRecord r = CreateDefaultSettings("C:\\KOVRA", DesktopRect{0, 0, 1024, 768});
  EXPECT_EQ(r.WindowsPosL, 64);
  EXPECT_EQ(r.WindowsPosR, 960);
  EXPECT_EQ(r.WindowsPosT, 48);
  EXPECT_EQ(r.WindowsPosB, 720);
  EXPECT_STREQ(r.KeyMapFile, "C:\\KOVRA\\KOVRA16.KEY");
  // A root directory already ends in a backslash, and no second one may be added.
  SettingsRecord root = CreateDefaultSettings("C:\\", k640x480);
  EXPECT_STREQ(root.KeyMapFile, "C:\\KOVRA16.KEY");
}

TEST(StatusFile, RoundTripsWithItsOwnHeaderAndFooter) {
  SandboxDrive drive('K');
  char path[DOS_PATH_SIZE];
  // The number becomes three hexadecimal digits: 10 gives "00a".
  ASSERT_TRUE(StatusFilePath(path, drive.dos("kov_temp").c_str(), 10));
  EXPECT_EQ(std::string(path), drive.dos("kov_temp\\kov_00a.pos"));
  drive.makeDir("kov_temp");

  // Zeroed first, because the memcmp below also covers the bytes of dirName after its terminator.
  StatusRecord status{};
  std::strcpy(status.dirName, "C:\\WORK");
  status.left = 10; status.right = 630; status.top = -5; status.bottom = 470; status.maximized = 1;
  ASSERT_TRUE(WriteStatusRecord(path, status));
  EXPECT_EQ(drive.readFile("kov_temp/kov_00a.pos"),
            "[Kovra - Multi Status File]\r\nDirName = C:\\WORK\r\nWindowsPosL= 10\r\nWindowsPosR= 630\r\n"
            "WindowsPosT= -5\r\nWindowsPosB= 470\r\nWindowMaximize= 1\r\nWindowMinimize= 0\r\n"
            "--  end of status file --\r\n");
  StatusRecord back = ReadStatusFile(path);
  EXPECT_EQ(std::memcmp(&back, &status, sizeof back), 0);
}

TEST(StatusFile, UnreadableFileGivesAZeroRecord) {
  SandboxDrive drive('K');
  // The kov_temp folder is not made here, so there is no file to open.
  StatusRecord status = ReadStatusFile(drive.dos("kov_temp\\kov_001.pos").c_str());
  EXPECT_EQ(status.dirName[0], 0);
  // The OR is zero only when all six numbers are.
  EXPECT_EQ(status.left | status.right | status.top | status.bottom | status.maximized | status.minimized, 0);
}

namespace {

LRESULT PlainWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

TEST(StatusFile, AMaximizedWindowIsWrittenWithItsNormalRectangleAndRestored) {
  SandboxDrive drive('K');
  drive.makeDir("kov_temp");
  HostResetWindowSystem();
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainWindow;
  wc.lpszClassName = "StatusTestWin";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND main = CreateWindow("StatusTestWin", "Kovra", WS_OVERLAPPEDWINDOW, 40, 30, 560, 420, nullptr, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  RECT normal{};
  // Taken before maximizing, as afterwards GetWindowRect would give the maximized rectangle.
  GetWindowRect(main, &normal);
  ShowWindow(main, SW_SHOWMAXIMIZED);
  ASSERT_TRUE(IsZoomed(main));

  ASSERT_TRUE(WriteStatusFile(main, "C:\\WORK", drive.dos("kov_temp").c_str(), 3));
  // Writing the status restores the window as a side effect.
  EXPECT_FALSE(IsZoomed(main));
  StatusRecord back = ReadStatusFile(drive.dos("kov_temp\\kov_003.pos").c_str());
  EXPECT_STREQ(back.dirName, "C:\\WORK");
  // The flag still records the state from before the window was restored.
  EXPECT_EQ(back.maximized, 1);
  EXPECT_EQ(back.minimized, 0);
  EXPECT_EQ(back.left, normal.left);
  EXPECT_EQ(back.top, normal.top);
  EXPECT_EQ(back.right, normal.right);
  EXPECT_EQ(back.bottom, normal.bottom);
  DestroyWindow(main);
  HostResetWindowSystem();
}
