// Marking, finding and jumping in a file list window: the mark-and-move
// sequences, all or none, invert, wildcard marks (also inside an archive
// listing), the column moves' edge cases, the incremental search over cp932
// names, full paths of typed names and the number jumps.
#include "views/file_list_win.h"

#include "base/attributes.h"
#include "base/command_codes.h"
#include "commands/key_map.h"
#include "config/instance_settings.h"
#include "framework/w_app.h"
#include "listing/classify.h"
#include "listing/file_entry.h"
#include "launch/list_files.h"
#include "listing/format.h"
#include "support/sandbox.h"
#include "views/list_cursor.h"
#include "views/list_full_path.h"
#include "views/list_marks.h"
#include "views/list_search.h"
#include "win16/host.h"
#include "win16/keys.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the main window and keeps the ids of the commands it receives, in order, so a test
// can look for a notice from the list.
class ParentWin : public W_Win {
 public:
  ParentWin() : W_Win("MarkTestParent") {
    create_.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    create_.right = 700;
    create_.bottom = 500;
  }
  BOOL OnCommand(UINT id, UINT, LRESULT*) override {
    commands.push_back(id);
    return 1;
  }
  std::vector<UINT> commands;
};

// Gives each test a sandbox drive T:, settings, a key map and a parent window. The list itself
// appears only when a test calls Open. TearDown takes things apart from the list outwards, because
// the list works with pointers to what the fixture holds.
class ListMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    app_ = new W_App;
    drive_ = std::make_unique<SandboxDrive>('T');
    drive_->makeDir("home");
    settings_ = std::make_unique<InstanceSettings>("T:\\home", DesktopRect{0, 0, 1024, 768});
    // Built after the drive and its home folder, which the path names.
    BindListingSettings(&settings_->record);
    SetDefaultKeyMap(&keyMap_);
    // The environment holds plain pointers into the fixture, so these members have to outlive the
    // list window.
    environment_.settings = settings_.get();
    environment_.keyMap = &keyMap_;
    environment_.lastDirByDrive = lastDirs_;
    environment_.homeDir = "T:\\home";
    environment_.tempDir = "T:\\home\\kov_temp";
    parent_ = new ParentWin;
    ASSERT_TRUE(parent_->Create());
  }
  void TearDown() override {
    // Null in a test that never called Open.
    if (list_) {
      list_->Destroy();
      delete list_;
    }
    parent_->Destroy();
    delete parent_;
    // The list windows fill these slots with allocated paths, and the fixture frees them once the
    // windows are gone.
    for (char*& slot : lastDirs_) {
      FreeMemory(slot);
      slot = nullptr;
    }
    // The binding points into settings_, so it is undone before the settings are destroyed.
    BindListingSettings(nullptr);
    settings_.reset();
    drive_.reset();
    delete app_;
    HostResetWindowSystem();
  }

  // A folder "dir" holding `files` (and SUB, a directory), opened in a
  // list of the names only or of every item.
  void Open(const std::vector<std::string>& files, bool columns = false, int height = 400) {
    // SUB makes one directory among the entries; the files hold two bytes each, so three marked
    // files add 6 to markedSize.
    drive_->makeDir("dir/SUB");
    for (const std::string& f : files) drive_->writeFile("dir/" + f, "xy");
    list_ = new FileListWin(parent_, 516, environment_);
    ASSERT_TRUE(list_->CreateAt("T:\\dir"));
    // Names only gives the multi-column layout, all items the layout with one entry per row.
    list_->displayItems = columns ? ITEM_NAME : ITEM_ALL;
    MoveWindow(list_->Handle(), 0, 0, 600, height, TRUE);
    Pump();
    // displayItems was changed after CreateAt, so the item width is worked out again before Layout
    // runs.
    list_->metrics.itemWidth = ItemWidthCells(list_->displayItems);
    list_->Layout(true);
  }
  // Empties the message queue and returns without waiting, so that posted notices have arrived
  // before a test checks for them.
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // Sends a menu or key command and waits for its effects. `extra` travels in the high word of
  // lParam: the typed byte for the search, the drive number for the drive bar.
  void Command(UINT code, WORD extra = 0) {
    SendMessage(list_->Handle(), WM_COMMAND, code, MAKELONG(0, extra));
    Pump();
  }
  // `index` counts from 1 and must exist, since the result is dereferenced at once. The call also
  // moves the listing's current entry.
  FileEntry& Entry(int index) {
    list_->listing.GoTo(index);
    return *list_->listing.current();
  }
  // Counts from 1 like the cursor, so 0 can mean that the name is not listed. It walks the nodes
  // and leaves the listing's current entry alone.
  int IndexOf(const std::string& name) {
    int i = 1;
    for (EntryNode* n = list_->listing.head(); n; n = n->next, ++i)
      if (name == n->entry.name) return i;
    return 0;
  }
  // The names marked now, in listing order.
  std::string MarkedNames() {
    std::string names;
    for (EntryNode* n = list_->listing.head(); n; n = n->next)
      if (n->entry.marked) names += std::string(names.empty() ? "" : " ") + n->entry.name;
    return names;
  }
  // The marked entries counted again, against the window's counters.
  void ExpectCountersTrue() {
    // markCount and markedSize are kept by the window as marks change; a full recount shows any
    // step that changed a mark without them.
    int32_t count = 0;
    double size = 0;
    for (EntryNode* n = list_->listing.head(); n; n = n->next)
      if (n->entry.marked) {
        ++count;
        size += static_cast<double>(n->entry.size);
      }
    EXPECT_EQ(list_->markCount, count);
    EXPECT_DOUBLE_EQ(list_->markedSize, size);
  }
  // Types `cp932` into the search, a byte at a time as the keys deliver it.
  void Type(const std::string& cp932) {
    // Taken as unsigned: a cp932 lead byte such as 0x8A is negative in a signed char and would
    // reach the command as 0xFF8A.
    for (unsigned char c : cp932) Command(CMD_SEARCH_INPUT, c);
  }
  std::string CursorName() { return Entry(list_->cursor).name; }

  W_App* app_ = nullptr;
  std::unique_ptr<SandboxDrive> drive_;
  std::unique_ptr<InstanceSettings> settings_;
  KeyMap keyMap_{};
  // One slot per drive letter, A at index 0, holding the folder last shown on that drive; null
  // until a window has filled it.
  char* lastDirs_[26] = {};
  ListEnvironment environment_;
  ParentWin* parent_ = nullptr;
  FileListWin* list_ = nullptr;
};

// cp932 bytes from UTF-8 through the layer's conversion.
std::string J(const char* utf8) { return Utf8ToCp932(utf8); }

const std::vector<std::string> kFive = {"A1.TXT", "A2.TXT", "A3.TXT", "A4.TXT", "A5.DOC"};

TEST_F(ListMarksTest, MarkAndMoveSequencesNeverMarkTheParentEntry) {
  Open(kFive);
  // .., SUB, A1 .. A5: entries 1 to 7.
  ASSERT_EQ(IndexOf("A1.TXT"), 3);
  // A command, then the cursor and the marks it must leave. The steps build on each other, so
  // their order matters.
  struct Step {
    UINT code;
    int32_t cursorAfter;
    const char* marked;
  };
  // Marking down toggles the entry under the cursor and then moves; marking up moves first and
  // toggles where it lands. From entry 6, up goes to 5 and takes the mark off A3.TXT, not A4.TXT.
  list_->SetCursor(3);
  const Step steps[] = {
      {CMD_MARK_DOWN, 4, "A1.TXT"},
      {CMD_MARK_DOWN, 5, "A1.TXT A2.TXT"},
      {CMD_MARK_DOWN, 6, "A1.TXT A2.TXT A3.TXT"},
      {CMD_MARK_UP, 5, "A1.TXT A2.TXT"},  // back onto 5 and unmarks it
      {CMD_MARK_UP, 4, "A1.TXT"},
  };
  for (const Step& s : steps) {
    Command(s.code);
    EXPECT_EQ(list_->cursor, s.cursorAfter) << s.marked;
    EXPECT_EQ(MarkedNames(), s.marked);
    ExpectCountersTrue();
  }
  // "マーク" on the last entry toggles it and stays there.
  list_->SetCursor(7);
  Command(CMD_MARK);
  EXPECT_EQ(list_->cursor, 7);
  EXPECT_TRUE(Entry(7).marked);
  // Nothing marks the parent entry.
  list_->SetCursor(1);
  Command(CMD_MARK);
  // There is no entry above the first, so the cursor cannot leave the top here.
  Command(CMD_MARK_UP);
  EXPECT_FALSE(Entry(1).marked);
  ExpectCountersTrue();
  // Every change of marks is told to the main window.
  parent_->commands.clear();
  Command(CMD_MARK);
  Pump();
  // Searched for among all the ids received, since the parent may be told other things too.
  EXPECT_NE(std::find(parent_->commands.begin(), parent_->commands.end(), LIST_NOTIFY_DIR_CHANGED),
            parent_->commands.end());
}

TEST_F(ListMarksTest, MarkAllClearsAnyMarksFirstAndTakesDirectoriesOnlyWhenAllowed) {
  // The expected names with directories left out and with directories taken in; the parent entry
  // appears in neither.
  struct Case {
    int16_t markDirec;
    const char* allMarked;
    const char* inverted;  // from one file marked
  };
  const Case cases[] = {
      {0, "A1.TXT A2.TXT A3.TXT A4.TXT A5.DOC", "A2.TXT A3.TXT A4.TXT A5.DOC"},
      {1, "SUB A1.TXT A2.TXT A3.TXT A4.TXT A5.DOC", "SUB A2.TXT A3.TXT A4.TXT A5.DOC"},
  };
  Open(kFive);
  for (const Case& c : cases) {
    // The listing code reads the bound record, so the next command already sees the change.
    settings_->record.MarkDirec = c.markDirec;
    ClearMarks(*list_);
    list_->SetCursor(IndexOf("A1.TXT"));
    Command(CMD_MARK);
    Command(CMD_MARK_ALL);
    EXPECT_EQ(MarkedNames(), "") << "one marked file: all marks go";
    EXPECT_EQ(list_->markCount, 0);
    // With nothing marked now, the same command marks instead of clearing.
    Command(CMD_MARK_ALL);
    EXPECT_EQ(MarkedNames(), c.allMarked);
    ExpectCountersTrue();
    ClearMarks(*list_);
    list_->SetCursor(IndexOf("A1.TXT"));
    Command(CMD_MARK);
    Command(CMD_INVERT_MARKS);
    EXPECT_EQ(MarkedNames(), c.inverted);
    ExpectCountersTrue();
    // A second inversion must restore the start. SUB comes back unmarked in both cases: it was
    // either never touched or toggled twice.
    Command(CMD_INVERT_MARKS);
    EXPECT_EQ(MarkedNames(), "A1.TXT");
  }
}

TEST_F(ListMarksTest, WildcardMarksOnlyAddFilesAndInAnArchiveMatchTheMembersLeaf) {
  Open({"A1.TXT", "B.TXT", "C.DOC", "X;Y.TXT", "SUB.TXT"});
  drive_->makeDir("dir/D.TXT");
  list_->SetCursor(IndexOf("C.DOC"));
  Command(CMD_MARK);
  // The result counts new marks only: C.DOC stays marked from before but is not among the 4.
  EXPECT_EQ(MarkMatching(*list_, "*.TXT"), 4);
  EXPECT_EQ(MarkedNames(), "A1.TXT B.TXT C.DOC SUB.TXT X;Y.TXT");
  EXPECT_EQ(MarkMatching(*list_, "*.TXT"), 0) << "marks are only added";
  ClearMarks(*list_);
  EXPECT_EQ(MarkMatching(*list_, "X;Y.TXT"), 1) << "\";\" is part of the one pattern";
  ExpectCountersTrue();

  // An archive listing: members with folders in their names, and "..".
  list_->listing.Clear();
  list_->listing.mode = LISTING_ARCHIVE;
  const struct {
    const char* name;
    uint32_t attributes;
  } members[] = {{"..", CLASS_PARENT | ATTR_DIRECTORY}, {"DOCS/READ.TXT", 0}, {"DOCS", ATTR_DIRECTORY},
                 {"TXT/NOTE.DOC", 0}, {"TOP.TXT", 0}};
  for (const auto& m : members) {
    // Zeroed first, so the members start unmarked and with size 0.
    FileEntry e{};
    std::strcpy(e.name, m.name);
    e.attributes = m.attributes;
    list_->listing.Append(e);
  }
  // Nothing else adjusts the counters for marks that went with the old entries.
  list_->markCount = 0;
  list_->markedSize = 0;
  // Only the part after the last slash is matched: DOCS/READ.TXT counts by READ.TXT, while the
  // folder name in TXT/NOTE.DOC does not help it.
  EXPECT_EQ(MarkMatching(*list_, "*.TXT"), 2);
  EXPECT_EQ(MarkedNames(), "DOCS/READ.TXT TOP.TXT");
  // TXT/NOTE.DOC is the one file still unmarked.
  EXPECT_EQ(MarkMatching(*list_, "*.*"), 1) << "never .. nor a folder";
  EXPECT_FALSE(Entry(1).marked);
}

TEST_F(ListMarksTest, ColumnMovesInOneColumnAndInColumnsWithWrap) {
  std::vector<std::string> many;
  for (int i = 0; i < 98; ++i) many.push_back("F" + std::to_string(100 + i) + ".DAT");
  Open(many);  // 100 entries with .. and SUB
  ASSERT_TRUE(list_->geometry.rowLayout);
  settings_->record.ScrollHalf = 0;
  // Set by hand so that the expected numbers do not depend on the window's height.
  list_->geometry.rowsPerColumn = 20;
  list_->SetCursor(3);
  // In the layout with one entry per row the move stops at the ends even with wrap asked for: 3 -
  // 20 gives 1, and 95 + 20 gives 100.
  PreviousColumn(*list_, true);
  EXPECT_EQ(list_->cursor, 1);
  list_->SetCursor(95);
  NextColumn(*list_, true);
  EXPECT_EQ(list_->cursor, 100);

  // Columns: 10 rows, 25 entries.
  list_->listing.Clear();
  // 25 entries in 10 rows make columns of 10, 10 and 5, so the last column is short.
  for (int i = 0; i < 25; ++i) {
    FileEntry e{};
    std::snprintf(e.name, sizeof e.name, "E%02d", i + 1);
    list_->listing.Append(e);
  }
  list_->geometry.rowLayout = false;
  list_->geometry.rowsPerColumn = 10;
  struct Case {
    bool forward;
    int32_t from;
    bool wrap;
    int32_t to;
  };
  // A move keeps its row where it can: 24 is row 4 of the last column and wraps to 4. From 9
  // backwards row 9 of the last column would be 29, so the cursor takes the last entry, 25.
  // Without wrap a move off either side changes nothing.
  const Case cases[] = {
      {true, 24, true, 4},   {false, 4, true, 24},  {true, 24, false, 24}, {false, 4, false, 4},
      {true, 15, true, 25},  {false, 9, true, 25},  {true, 5, false, 15},  {false, 15, false, 5},
  };
  for (const Case& c : cases) {
    list_->cursor = c.from;
    if (c.forward) {
      NextColumn(*list_, c.wrap);
    } else {
      PreviousColumn(*list_, c.wrap);
    }
    EXPECT_EQ(list_->cursor, c.to) << (c.forward ? "next from " : "previous from ") << c.from;
  }
}

// Comparison goes character by character, not byte by byte. In the last case the trail bytes 0x61
// and 0x41 are "a" and "A" if read as ASCII, and folding them would make two different full-width
// characters equal. Half a character at the end of the typed text matches on its lead byte, so
// that a search can wait for the second byte.
TEST(NameStartsWith, FoldsAsciiAndFullWidthLettersOnly) {
  const struct {
    const char* name;
    const char* text;
    bool match;
  } cases[] = {
      {"README.TXT", "re", true},
      {"readme.txt", "RE", true},
      {"RAW", "RE", false},
      {"RE", "REA", false},
      {"\x82\x60\x82\x61.TXT", "\x82\x81", true},   // full-width A, b: "ａ" finds "Ａ"
      {"\x82\x60\x82\x61.TXT", "\x82\x81\x82\x62", false},
      {"\x8A\xBF\x8E\x9A", "\x8A\xBF", true},       // 漢字 starts with 漢
      {"\x8A\xBF\x8E\x9A", "\x8A", true},           // a lead byte still waiting
      {"\x8A\xBF\x8E\x9A", "\x8A\xC0", false},
      {"a\x8A\xBF", "A\x8A\xBF", true},
      {"\x82\x61", "\x82\x41", false},              // a trail byte is never folded as ASCII
  };
  for (const auto& c : cases) EXPECT_EQ(NameStartsWith(c.name, c.text), c.match) << c.name << " / " << c.text;
}

TEST_F(ListMarksTest, SearchMovesToTheNextNameWithThePrefixAndDropsWhatLeadsNowhere) {
  Open({"ALPHA.TXT", "REAL.TXT", "RED.TXT", "ROSE.TXT", "ZERO.TXT", u8"漢字.TXT", u8"漢方.TXT"});
  // The cursor starts behind the names with R, so the first match is found only by going around
  // the end.
  list_->SetCursor(IndexOf("ZERO.TXT"));
  Command(CMD_SEARCH_START);
  ASSERT_EQ(list_->searchMode, 1);
  // The beep count runs on for the whole host, so only differences are compared.
  const unsigned before = HostBeepCount();
  Type("r");
  EXPECT_EQ(CursorName(), "REAL.TXT") << "wraps around from the cursor";
  Type("E");
  EXPECT_EQ(CursorName(), "REAL.TXT");
  Type("D");
  EXPECT_EQ(CursorName(), "RED.TXT");
  // No name starts with "rEDX": the X is dropped, the cursor stays and one beep sounds. The text
  // keeps the case in which it was typed.
  Type("X");
  EXPECT_EQ(CursorName(), "RED.TXT");
  EXPECT_STREQ(list_->searchText, "rED");
  EXPECT_EQ(HostBeepCount(), before + 1);
  // 8 is the backspace character. Two of them shorten "rED" to "r".
  Command(CMD_SEARCH_INPUT, 8);
  Command(CMD_SEARCH_INPUT, 8);
  EXPECT_STREQ(list_->searchText, "r");
  // 9 is the tab character. It looks for the next match after the cursor, so from RED.TXT it
  // reaches ROSE.TXT.
  Command(CMD_SEARCH_INPUT, 9);
  EXPECT_EQ(CursorName(), "ROSE.TXT") << "Tab goes on after the cursor";
  Command(CMD_SEARCH_INPUT, 9);
  EXPECT_EQ(CursorName(), "REAL.TXT") << "and around";
  // Other commands wait while the search is on.
  Command(CMD_CURSOR_FIRST);
  EXPECT_EQ(CursorName(), "REAL.TXT");
  Command(CMD_SEARCH_END);
  EXPECT_EQ(list_->searchMode, 0);

  // A double-byte character is one step: the lead byte alone moves nothing.
  Command(CMD_SEARCH_START);
  const std::string kan = J(u8"漢"), hou = J(u8"方"), other = J(u8"木");
  // Unsigned for the same reason as in Type.
  Command(CMD_SEARCH_INPUT, static_cast<unsigned char>(kan[0]));
  EXPECT_EQ(CursorName(), "REAL.TXT");
  Command(CMD_SEARCH_INPUT, static_cast<unsigned char>(kan[1]));
  EXPECT_EQ(CursorName(), J(u8"漢字.TXT"));
  Type(hou);
  EXPECT_EQ(CursorName(), J(u8"漢方.TXT"));
  const unsigned beeps = HostBeepCount();
  // Two bytes are typed but only one beep is expected, because the dead end concerns one
  // character.
  Type(other);
  EXPECT_EQ(std::string(list_->searchText), kan + hou) << "both bytes of a dead end go";
  EXPECT_EQ(HostBeepCount(), beeps + 1);
  Command(CMD_SEARCH_END);
}

TEST_F(ListMarksTest, FullPathsOfDriveRelativeRootedAndPlainNames) {
  Open({"A.TXT"});
  // The window's own buffer for drive T:, written to below to pretend that another folder was
  // shown last.
  char* lastT = lastDirs_['T' - 'A'];
  ASSERT_NE(lastT, nullptr) << "the window remembers its drive's folder";
  // A drive letter without a backslash starts from that drive's last folder, a plain name from the
  // list's own folder, and a leading backslash from the root of the list's drive.
  const struct {
    const char* lastDir;  // the last folder shown on T:
    const char* name;
    const char* full;  // "" for a failure
  } cases[] = {
      {"T:\\WORK", "T:SUB", "T:\\WORK\\SUB"},
      {"T:\\", "T:SUB", "T:\\SUB"},
      {"T:\\WORK", "\\TEMP", "T:\\TEMP"},
      {"T:\\WORK", "T:\\", "T:\\"},
      {"T:\\WORK", "T:\\X\\Y", "T:\\X\\Y"},
      {"T:\\WORK", "SUB", "T:\\dir\\SUB"},
      {"T:\\WORK", "Q:SUB", ""},  // no drive Q
  };
  for (const auto& c : cases) {
    std::strcpy(lastT, c.lastDir);
    // Filled beforehand, so a failed call must be seen to empty the buffer.
    char out[304] = "junk";
    EXPECT_EQ(FullPathOf(*list_, c.name, nullptr, out), c.full[0] != '\0') << c.name;
    EXPECT_STREQ(out, c.full) << c.name;
  }
  // A name that makes the path longer than 303 bytes fails.
  char out[304];
  // "T:" is put in front: 2 + 303 = 305 bytes is too long, while 2 + 301 = 303 just fits, with the
  // last of the 304 bytes for the terminator.
  EXPECT_FALSE(FullPathOf(*list_, (std::string("\\") + std::string(302, 'A')).c_str(), nullptr, out));
  EXPECT_TRUE(FullPathOf(*list_, (std::string("\\") + std::string(300, 'A')).c_str(), nullptr, out));
}

TEST_F(ListMarksTest, NumberJumpsGoToTheirFolderAndAnEmptySlotOrAMissingFolderDoesNothing) {
  drive_->makeDir("home/TARGET");
  Open({"A.TXT"});
  std::strcpy(settings_->record.NumDir2, "T:\\home\\TARGET");
  std::strcpy(settings_->record.NumDir3, "T:\\home\\GONE");
  settings_->record.NumDir5[0] = '\0';
  unsigned boxes = 0;
  // Answers a message box at once with OK and counts it, so no box waits for a user.
  HostSetMessageBoxHook([&](HWND, const char*, const char*, UINT) {
    ++boxes;
    return IDOK;
  });
  // The slot number is added to the base code, so this is NumDir5.
  Command(CMD_NUMBER_JUMP_BASE + 5);
  EXPECT_STREQ(list_->path, "T:\\dir");
  EXPECT_EQ(boxes, 0u) << "an empty slot shows nothing";
  Command(CMD_NUMBER_JUMP_BASE + 3);
  EXPECT_STREQ(list_->path, "T:\\dir") << "a folder that is gone leaves the window where it was";
  EXPECT_GE(boxes, 1u);
  // The old listing must survive the failed change, not just the path.
  EXPECT_GT(IndexOf("A.TXT"), 0);
  Command(CMD_NUMBER_JUMP_BASE + 2);
  EXPECT_STREQ(list_->path, "T:\\home\\TARGET");
  // The path history takes the listed folder on request.
  Command(CMD_ADD_PATH_HISTORY);
  // Stops the test before the first entry of an empty history is read.
  ASSERT_FALSE(settings_->pathHistory.entries().empty());
  EXPECT_EQ(settings_->pathHistory.entries()[0], "T:\\home\\TARGET");
  // The jump popup, chosen with the keyboard; a folder that is gone leaves
  // the window where it was.
  {
    // Saved in the folder that environment_.homeDir names, where the jump command looks for its
    // list.
    JumpList jumps("T:\\home");
    jumps.Append(MakeJumpEntry("T:\\dir\\SUB", 'S'));
    jumps.Append(MakeJumpEntry("T:\\NOWHERE", 'N'));
    ASSERT_TRUE(SaveJumpFile(jumps));
  }
  // The popup runs inside the Command call below, so its keys have to be queued beforehand. Two
  // steps down and Return choose the second entry, the missing folder.
  for (int vk : {VK_DOWN, VK_DOWN, VK_RETURN}) {
    HostHeadlessKey(vk, true);
    HostHeadlessKey(vk, false);
  }
  const unsigned boxesBefore = boxes;
  Command(CMD_JUMP);
  EXPECT_STREQ(list_->path, "T:\\home\\TARGET");
  EXPECT_EQ(boxes, boxesBefore + 1) << "the failed change is reported";
  // One step down chooses the first entry, the folder that exists.
  for (int vk : {VK_DOWN, VK_RETURN}) {
    HostHeadlessKey(vk, true);
    HostHeadlessKey(vk, false);
  }
  Command(CMD_JUMP);
  EXPECT_STREQ(list_->path, "T:\\dir\\SUB");

  // A drive by its number: a second drive opens at its root.
  SandboxDrive second('U');
  second.makeDir("OTHER");
  // Drive numbers count from 1 for A:, so U: is 21 and T: is 20.
  Command(CMD_DRIVE_BAR, 'U' - 'A' + 1);
  EXPECT_STREQ(list_->path, "U:\\");
  EXPECT_GT(IndexOf("OTHER"), 0);
  // Comes from the slot for T: in lastDirs_, which the jump above brought up to date.
  Command(CMD_DRIVE_BAR, 'T' - 'A' + 1);
  EXPECT_STREQ(list_->path, "T:\\dir\\SUB") << "back on the folder last shown there";
  // The hook refers to a local variable, so it is removed before the test returns.
  HostSetMessageBoxHook({});
}

// The disk commands this system leaves to the host say so and change
// nothing; in the browse dialog the volume label does not even say it.
TEST_F(ListMarksTest, TheDiskCommandsTheHostKeepsSayWhyAndLeaveTheListing) {
  Open({"A.TXT"});
  Command(CMD_MARK_ALL);
  // Taken from the listing rather than spelled out, because whether SUB is marked depends on a
  // setting. The check after it makes sure there are marks to lose.
  const std::string marked = MarkedNames();
  ASSERT_NE(marked.find("A.TXT"), std::string::npos);
  // Holds a copy of the text, which is examined after the box has closed.
  struct Shown {
    std::string text;
    UINT style;
  };
  std::vector<Shown> boxes;
  HostSetMessageBoxHook([&](HWND, const char* text, const char*, UINT style) {
    boxes.push_back({text, style});
    return IDOK;
  });
  const struct {
    CommandCode code;
    const char* text;  // the tail of the box's text
    UINT icon;
  } cases[] = {
      // "ﾎﾞﾘｭｰﾑﾗﾍﾞﾙは設定できません"
      {CMD_VOLUME_LABEL, "\xCE\xDE\xD8\xAD\xB0\xD1\xD7\xCD\xDE\xD9\x82\xCD\x90\xDD\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1",
       MB_ICONINFORMATION},
      // "ディスク取り出しは出来ません"
      {CMD_DISK_EJECT, "\x83\x66\x83\x42\x83\x58\x83\x4E\x8E\xE6\x82\xE8\x8F\x6F\x82\xB5\x82\xCD\x8F\x6F\x97\x88\x82\xDC\x82\xB9\x82\xF1",
       MB_ICONEXCLAMATION},
  };
  // Exactly one box per command; its beginning and its end are compared, and what stands between
  // them is left open.
  for (const auto& c : cases) {
    boxes.clear();
    Command(c.code);
    ASSERT_EQ(boxes.size(), 1u) << std::hex << c.code;
    const std::string& text = boxes[0].text;
    EXPECT_EQ(text.compare(0, 11, "Kovra 16bit"), 0) << text;
    // Without this, a text shorter than the expected tail would make the unsigned subtraction
    // below wrap around.
    ASSERT_GE(text.size(), std::strlen(c.text));
    EXPECT_EQ(text.substr(text.size() - std::strlen(c.text)), c.text);
    EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_OK) | c.icon);
    EXPECT_STREQ(list_->path, "T:\\dir");
    EXPECT_EQ(MarkedNames(), marked) << "the marks stay";
  }
  // The same command as in the first case, now with the window in browse mode.
  list_->browseMode = true;
  boxes.clear();
  Command(CMD_VOLUME_LABEL);
  EXPECT_TRUE(boxes.empty());
  HostSetMessageBoxHook({});
}

}  // namespace
