/*
 * Loads and saves key map files on a sandbox drive and checks the result, the bytes on disk and
 * the boxes shown. A file is accepted when it holds at least the full record and has version 100;
 * any refusal must leave both the map in memory and the file as they were. LoadKeyMapOrOfferNew
 * joins the two halves: it loads, asks when that fails, and saves the map in memory on a yes. The
 * box hook records each box and returns the fixture's answer, so a test sets that before its call.
 * Maps are compared through their file bytes.
 */
#include "commands/key_map_file.h"

#include "support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The texts are copied because the caller's buffers need not outlive the box.
struct Box {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};

std::string Fixture(const char* name) {
  // Binary mode keeps the bytes as they are on every host. A fixture that cannot be opened gives
  // an empty string, and the comparison with it then fails.
  std::ifstream in(std::string(KOVRA_SOURCE_DIR) + "/tests/commands/fixtures/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string BytesOf(const KeyMap& map) {
  // The string gets its full length first, since KeyMapToBytes writes straight into its storage.
  std::string bytes(KEYMAP_SIZE, '\0');
  KeyMapToBytes(map, reinterpret_cast<BYTE*>(&bytes[0]));
  return bytes;
}

// A key map that differs from the default in every field a load replaces.
KeyMap CustomMap() {
  KeyMap map;
  SetDefaultKeyMap(&map);
  // Copies the 11 letters without a terminator; the rest of the header keeps its default bytes.
  std::memcpy(map.header, "My own keys", 11);
  // Letter slots count from 0 for A, so this one is slot 2.
  SetKeySlot(&map, KEYGROUP_LETTERS, KEYMOD_PLAIN, 'C' - 'A', CMD_TREE);
  SetKeySlot(&map, KEYGROUP_OTHER, KEYMOD_CTRL_SHIFT, 12, CMD_QUIT_ALL);
  return map;
}

class KeyMapFileTest : public ::testing::Test {
 protected:
  SandboxDrive drive{'K'};
  std::vector<Box> boxes;
  int answer = IDOK;

  void SetUp() override {
    drive.makeDir("KOVRA");
    HostSetMessageBoxHook([this](HWND owner, const char* text, const char* caption, UINT type) {
      // A missing caption is recorded as "(null)" to keep it apart from an empty one.
      boxes.push_back(Box{owner, text ? text : "", caption ? caption : "(null)", type});
      return answer;
    });
  }
  // The hook holds a pointer to this fixture and must not outlive it.
  void TearDown() override { HostSetMessageBoxHook(nullptr); }

  std::string Path(const char* name = "KOVRA\\KOVRA16.KEY") const { return drive.dos(name); }
  // The names in the program folder, to see that no temporary was left behind.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    // The listing goes through the host's file system, so it shows what is really in the folder.
    for (const auto& e : std::filesystem::directory_iterator(drive.hostPath("KOVRA"))) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }
};

}  // namespace

TEST_F(KeyMapFileTest, AFullFileOfVersion100ReplacesTheWholeRecordWhateverItsHeader) {
  KeyMap custom = CustomMap();
  std::string bytes = BytesOf(custom);
  // Exactly the 32 header bytes are overwritten. The version starts at offset 32 and stays 100, so
  // the file is still accepted.
  std::memcpy(&bytes[0], "Not the usual header at all!!!!!", 32);
  drive.writeFile("KOVRA/KOVRA16.KEY", bytes);
  KeyMap map;
  SetDefaultKeyMap(&map);
  ASSERT_TRUE(LoadKeyMap(&map, Path().c_str(), true));
  EXPECT_EQ(BytesOf(map), bytes);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KeyMapFileTest, ALongerFileIsReadAsFarAsTheRecordAndAccepted) {
  KeyMap custom = CustomMap();
  // One byte too many and a long tail are both tried. The tail consists of 0xEE bytes, which must
  // not show up in the loaded map.
  for (size_t extra : {1u, 2524u}) {
    drive.writeFile("KOVRA/LONG.KEY", BytesOf(custom) + std::string(extra, '\xEE'));
    KeyMap map;
    SetDefaultKeyMap(&map);
    ASSERT_TRUE(LoadKeyMap(&map, drive.dos("KOVRA\\LONG.KEY").c_str(), true)) << extra;
    EXPECT_EQ(BytesOf(map), BytesOf(custom)) << extra;
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KeyMapFileTest, BadFilesAreRefusedWithTheirBoxAndChangeNeitherTheMapNorTheFile) {
  std::string good = BytesOf(CustomMap());
  std::string version99 = good;
  // The version is four bytes with the lowest first, so changing byte 32 alone turns 100 into 99.
  version99[32] = 99;
  std::string version101 = good;
  version101[32] = 101;
  std::string bigEndian = good;
  // The length 4 is needed because the text begins with zero bytes and would otherwise end at
  // once. Read lowest byte first, these bytes give 0x64000000 and not 100.
  bigEndian.replace(32, 4, std::string("\0\0\0\x64", 4));
  struct Case {
    const char* what;
    const char* name;
    bool directory;
    std::string content;
    bool versionBox;  // else the cannot-open box
  };
  // Length is judged before version: the 36 bytes of the header-only file include a correct
  // version, yet it gets the cannot-open box. The version box comes only for files of full length.
  const Case cases[] = {
      {"missing", "NONE.KEY", false, "", false},
      {"empty", "EMPTY.KEY", false, "", false},
      {"one byte", "ONE.KEY", false, "K", false},
      {"one byte short", "SHORT.KEY", false, good.substr(0, KEYMAP_SIZE - 1), false},
      {"header only", "HEAD.KEY", false, good.substr(0, 36), false},
      {"a directory", "DIR.KEY", true, "", false},
      {"version 99", "V99.KEY", false, version99, true},
      {"version 101", "V101.KEY", false, version101, true},
      {"version 100 big-endian", "BIG.KEY", false, bigEndian, true},
  };
  for (const Case& c : cases) {
    std::string relative = std::string("KOVRA/") + c.name;
    if (c.directory) {
      drive.makeDir(relative);
    } else if (std::strcmp(c.what, "missing") != 0) {
      drive.writeFile(relative, c.content);
    }
    std::string path = drive.dos((std::string("KOVRA\\") + c.name).c_str());
    // The map starts out different from the defaults, so a refusal that reset it would be noticed.
    KeyMap map = CustomMap();
    std::string before = BytesOf(map);

    boxes.clear();
    // With false as the last argument the refusal is the same but silent; with true, exactly one
    // box appears.
    EXPECT_FALSE(LoadKeyMap(&map, path.c_str(), false)) << c.what;
    EXPECT_TRUE(boxes.empty()) << c.what;

    EXPECT_FALSE(LoadKeyMap(&map, path.c_str(), true)) << c.what;
    EXPECT_EQ(BytesOf(map), before) << c.what;
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    std::string text = c.versionBox ? sj(u8"キーマップファイルは破損しているか古いバージョンです\n")
                                    : sj(u8"キーマップファイルが開けません\n");
    EXPECT_EQ(boxes[0].text, text + path) << c.what;
    EXPECT_EQ(boxes[0].caption, "Error!");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes[0].owner, nullptr);
    if (c.directory) {
      EXPECT_TRUE(std::filesystem::is_directory(drive.hostPath(relative))) << c.what;
    } else if (std::strcmp(c.what, "missing") != 0) {
      // A refused file keeps its content, so the user can still look at it or replace it.
      EXPECT_EQ(drive.readFile(relative), c.content) << c.what;
    } else {
      EXPECT_FALSE(drive.exists(relative));
    }
  }
}

TEST_F(KeyMapFileTest, SavingWritesTheRecordByteForByteAndLeavesNoTemporary) {
  KeyMap map;
  SetDefaultKeyMap(&map);
  // The file already there is shorter than the record; the comparison of the whole file shows that
  // nothing of it remains.
  drive.writeFile("KOVRA/KOVRA16.KEY", "an older, shorter file");
  ASSERT_TRUE(SaveKeyMap(map, Path().c_str()));
  EXPECT_EQ(drive.readFile("KOVRA/KOVRA16.KEY"), Fixture("default_kovra16.key"));
  KeyMap custom = CustomMap();
  ASSERT_TRUE(SaveKeyMap(custom, Path().c_str()));
  EXPECT_EQ(drive.readFile("KOVRA/KOVRA16.KEY"), BytesOf(custom));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"KOVRA16.KEY"});
  // Loading into a default map closes the circle: the custom keys can only have come from the
  // file.
  KeyMap back;
  SetDefaultKeyMap(&back);
  ASSERT_TRUE(LoadKeyMap(&back, Path().c_str(), true));
  EXPECT_EQ(BytesOf(back), BytesOf(custom));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KeyMapFileTest, AFailedSaveShowsItsBoxAndLeavesWhatWasThereWhole) {
  KeyMap map = CustomMap();
  std::string old = Fixture("default_kovra16.key");
  drive.writeFile("KOVRA/LOCKED.KEY", old);
  // Read-only must stop the save even where the folder itself could take a new file.
  ASSERT_EQ(_dos_setfileattr(drive.dos("KOVRA\\LOCKED.KEY").c_str(), _A_RDONLY), 0u);
  drive.makeDir("KOVRA/DIR.KEY");
  // A file inside the directory would reveal a save that removed or replaced the directory.
  drive.writeFile("KOVRA/DIR.KEY/INSIDE.TXT", "kept");
  struct Case {
    const char* what;
    std::string path;
  };
  const Case cases[] = {
      {"read-only file", drive.dos("KOVRA\\LOCKED.KEY")},
      {"a directory", drive.dos("KOVRA\\DIR.KEY")},
      {"missing folder", drive.dos("KOVRA\\NOWHERE\\KOVRA16.KEY")},
      {"empty path", ""},
  };
  for (const Case& c : cases) {
    boxes.clear();
    EXPECT_FALSE(SaveKeyMap(map, c.path.c_str())) << c.what;
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].text, sj(u8"キーマップファイルが開けません")) << c.what;
    EXPECT_EQ(boxes[0].caption, "Message!");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  }
  EXPECT_EQ(drive.readFile("KOVRA/LOCKED.KEY"), old);
  EXPECT_EQ(drive.readFile("KOVRA/DIR.KEY/INSIDE.TXT"), "kept");
  // The two names are LOCKED.KEY and DIR.KEY; a third would be a temporary left by a failed save.
  EXPECT_EQ(FolderNames().size(), 2u);  // no temporary beside them
}

TEST_F(KeyMapFileTest, AtStartAGoodFileIsLoadedWithoutAQuestion) {
  drive.writeFile("KOVRA/KOVRA16.KEY", BytesOf(CustomMap()));
  KeyMap map;
  SetDefaultKeyMap(&map);
  EXPECT_EQ(LoadKeyMapOrOfferNew(&map, Path().c_str(), drive.dos("KOVRA").c_str()), KeyMapLoad::FromFile);
  EXPECT_EQ(BytesOf(map), BytesOf(CustomMap()));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KeyMapFileTest, ABareNameIsFoundBesideTheProgram) {
  drive.writeFile("KOVRA/KOVRA16.KEY", BytesOf(CustomMap()));
  drive.makeDir("ELSEWHERE");
  // The drive's current directory is moved away from the program folder, so the bare name can only
  // be resolved through the folder in the last argument.
  ASSERT_EQ(_dos_chdir(drive.dos("ELSEWHERE").c_str()), 0u);
  KeyMap map;
  SetDefaultKeyMap(&map);
  EXPECT_EQ(LoadKeyMapOrOfferNew(&map, "KOVRA16.KEY", drive.dos("KOVRA").c_str()), KeyMapLoad::FromFile);
  EXPECT_EQ(BytesOf(map), BytesOf(CustomMap()));
}

TEST_F(KeyMapFileTest, AMissingFileIsCreatedFromTheMapInMemoryOnlyOnYes) {
  struct Case {
    int answer;
    KeyMapLoad result;
    bool written;
  };
  const Case cases[] = {
      {IDYES, KeyMapLoad::NewFileWritten, true},
      {IDNO, KeyMapLoad::MapOnly, false},
      {IDCANCEL, KeyMapLoad::MapOnly, false},
  };
  for (const Case& c : cases) {
    // Each round must begin without the file that an earlier yes created. In the first round there
    // is none, and remove then simply returns false.
    std::filesystem::remove(drive.hostPath("KOVRA/KOVRA16.KEY"));
    boxes.clear();
    answer = c.answer;
    KeyMap map;
    SetDefaultKeyMap(&map);
    EXPECT_EQ(LoadKeyMapOrOfferNew(&map, Path().c_str(), drive.dos("KOVRA").c_str()), c.result);
    // One box in all: the question takes the place of the loader's own message and does not follow
    // it.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, sj(u8"キーマップファイルが開けません\n新規キーマップファイルを作成します\n\n") + Path());
    EXPECT_EQ(boxes[0].caption, sj(u8"Kovra ｷｰﾏｯﾌﾟ読込み"));
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONINFORMATION));
    EXPECT_EQ(drive.exists("KOVRA/KOVRA16.KEY"), c.written);
    if (c.written) {
      EXPECT_EQ(drive.readFile("KOVRA/KOVRA16.KEY"), Fixture("default_kovra16.key"));
    }
    KeyMap fresh;
    SetDefaultKeyMap(&fresh);
    // The map in memory stays as it was whatever the answer; the answer decides only about the
    // file.
    EXPECT_EQ(BytesOf(map), BytesOf(fresh));
  }
}

TEST_F(KeyMapFileTest, AWrongFileAtStartKeepsTheMapAndStaysUntilTheUserSaysYes) {
  // The full length gets the file past the length check, so it is the version that refuses it.
  std::string old(KEYMAP_SIZE, '\x01');  // full length, version 0x01010101
  drive.writeFile("KOVRA/KOVRA16.KEY", old);
  KeyMap map = CustomMap();
  answer = IDNO;
  // Cancel and no have the same result: the program goes on with the map in memory and the old
  // file stays.
  EXPECT_EQ(LoadKeyMapOrOfferNew(&map, Path().c_str(), drive.dos("KOVRA").c_str()), KeyMapLoad::MapOnly);
  EXPECT_EQ(drive.readFile("KOVRA/KOVRA16.KEY"), old);
  EXPECT_EQ(BytesOf(map), BytesOf(CustomMap()));
  answer = IDYES;
  EXPECT_EQ(LoadKeyMapOrOfferNew(&map, Path().c_str(), drive.dos("KOVRA").c_str()), KeyMapLoad::NewFileWritten);
  // The new file holds the custom map that was in memory, not the defaults.
  EXPECT_EQ(drive.readFile("KOVRA/KOVRA16.KEY"), BytesOf(CustomMap()));
}

TEST_F(KeyMapFileTest, ADirectoryInPlaceOfTheFileSurvivesAYes) {
  drive.makeDir("KOVRA/KOVRA16.KEY");
  answer = IDYES;
  KeyMap map;
  SetDefaultKeyMap(&map);
  // The yes leads to a save that fails, so the result is MapOnly and does not claim a written
  // file.
  EXPECT_EQ(LoadKeyMapOrOfferNew(&map, Path().c_str(), drive.dos("KOVRA").c_str()), KeyMapLoad::MapOnly);
  ASSERT_EQ(boxes.size(), 2u);  // the question, then the failed save
  EXPECT_EQ(boxes[1].caption, "Message!");
  EXPECT_TRUE(std::filesystem::is_directory(drive.hostPath("KOVRA/KOVRA16.KEY")));
}
