// The file list window on the headless display with a sandbox drive: the
// first read and what it tells the main window, the start paths, re-reads
// that keep the cursor row or the marks, the change check, failed reads that
// leave the window where it was, entering and leaving folders, the layout
// edge cases, the mouse marks, the keys and the dispatcher's frame.
#include "views/file_list_win.h"

#include "views/browse_list_win.h"

#include "base/command_codes.h"
#include "base/drives.h"
#include "commands/key_map.h"
#include "config/instance_settings.h"
#include "framework/w_app.h"
#include "listing/classify.h"
#include "listing/format.h"
#include "listing/format_draw.h"
#include "support/sandbox.h"
#include "views/list_cursor.h"
#include "views/list_dispatcher.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The main window as the list sees it: a top-level window that keeps the
// commands it receives.
class ParentWin : public W_Win {
 public:
  ParentWin() : W_Win("ListTestParent") {
    create_.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    create_.x = 0;
    create_.y = 0;
    create_.right = 700;
    create_.bottom = 500;
  }
  BOOL OnCommand(UINT id, UINT, LRESULT*) override {
    commands.push_back(id);
    return 1;
  }
  std::vector<UINT> commands;
};

std::vector<std::string> drawnTexts;
void RememberText(const HostTextRecord& r) { drawnTexts.emplace_back(r.bytes); }

// A box the hook answered.
struct Box {
  std::string text;
  UINT type;
};

class FileListWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    app_ = new W_App;
    drive_ = std::make_unique<SandboxDrive>('T');
    drive_->makeDir("home");
    drive_->makeDir("dir/SUB");
    drive_->writeFile("dir/A.TXT", "aaaa");
    drive_->writeFile("dir/B.TXT", "bb");
    drive_->writeFile("dir/C.TXT", "c");
    settings_ = std::make_unique<InstanceSettings>("T:\\home", DesktopRect{0, 0, 1024, 768});
    BindListingSettings(&settings_->record);
    SetDefaultKeyMap(&keyMap_);
    environment_.settings = settings_.get();
    environment_.keyMap = &keyMap_;
    environment_.lastDirByDrive = lastDirs_;
    environment_.homeDir = "T:\\home";
    environment_.tempDir = "T:\\home\\kov_temp";
    HostSetMessageBoxHook([this](HWND, const char* text, const char*, UINT type) {
      boxes_.push_back(Box{text ? text : "", type});
      return answer_;
    });
    parent_ = new ParentWin;
    ASSERT_TRUE(parent_->Create());
  }

  void TearDown() override {
    HostSetTextObserver(nullptr);
    if (list_) {
      list_->Destroy();
      delete list_;
    }
    parent_->Destroy();
    delete parent_;
    for (char*& slot : lastDirs_) {
      FreeMemory(slot);
      slot = nullptr;
    }
    BindListingSettings(nullptr);
    settings_.reset();
    HostSetMessageBoxHook({});
    drive_.reset();
    delete app_;
    HostResetWindowSystem();
  }

  // Opens a list on `path` in a client area of `width` x `height` and lets
  // it read.
  void Open(const std::string& path, int width = 600, int height = 400, int16_t items = 0) {
    list_ = new FileListWin(parent_, 516, environment_);
    ASSERT_TRUE(list_->CreateAt(path.c_str()));
    if (items) list_->displayItems = items;
    MoveWindow(list_->Handle(), 0, 0, width, height, TRUE);
    Pump();
  }

  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (EntryNode* node = list_->listing.head(); node; node = node->next) names.emplace_back(node->entry.name);
    return names;
  }

  std::string CursorName() const {
    EntryNode* node = list_->listing.head();
    for (int32_t i = 1; node && i < list_->cursor; ++i) node = node->next;
    return node ? node->entry.name : "";
  }

  int IndexOf(const std::string& name) const {
    const std::vector<std::string> names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? 0 : static_cast<int>(it - names.begin()) + 1;
  }

  bool Marked(int index) const {
    EntryNode* node = list_->listing.head();
    for (int i = 1; node && i < index; ++i) node = node->next;
    return node && node->entry.marked;
  }

  void Command(UINT code, WORD extra = 0) {
    SendMessage(list_->Handle(), WM_COMMAND, code, MAKELONG(0, extra));
    Pump();
  }

  // The client point in the middle of item `index`'s row (row layouts).
  POINT RowPoint(int index) const {
    const ListMetrics& m = list_->metrics;
    return POINT{m.leftMargin + 20, m.topMargin + (index - 1 - list_->geometry.vScroll) * m.lineHeight + 2};
  }

  W_App* app_ = nullptr;
  std::unique_ptr<SandboxDrive> drive_;
  std::unique_ptr<InstanceSettings> settings_;
  KeyMap keyMap_{};
  char* lastDirs_[26] = {};
  ListEnvironment environment_;
  ParentWin* parent_ = nullptr;
  FileListWin* list_ = nullptr;
  std::vector<Box> boxes_;
  int answer_ = IDOK;
};

TEST_F(FileListWinTest, ReadsTheFolderParentFirstAndTellsTheMainWindow) {
  Open("T:\\dir");
  EXPECT_STREQ(list_->path, "T:\\dir");
  EXPECT_EQ(Names(), (std::vector<std::string>{"..", "SUB", "A.TXT", "B.TXT", "C.TXT"}));
  EXPECT_EQ(list_->cursor, 1);
  EXPECT_EQ(list_->entryCount, 4);
  EXPECT_EQ(list_->totalSize, 7.0);
  ASSERT_NE(lastDirs_['T' - 'A'], nullptr);
  EXPECT_STREQ(lastDirs_['T' - 'A'], "T:\\dir");
  // The label lives in the root, and a subfolder shows it too.
  EXPECT_STREQ(list_->volumeLabel, "SANDBOX");
  const std::vector<UINT>& got = parent_->commands;
  for (UINT code : {LIST_NOTIFY_DIR_CHANGED, LIST_NOTIFY_CURSOR_CHANGED, LIST_NOTIFY_FILTER_CHANGED}) {
    EXPECT_NE(std::find(got.begin(), got.end(), code), got.end()) << code;
  }
  DirStatus status;
  list_->GetDirStatus(&status);
  EXPECT_STREQ(status.path, "T:\\dir");
  EXPECT_EQ(status.entryCount, 4);
  EXPECT_GT(status.driveTotal, 0.0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FileListWinTest, AStartPathThatCannotBeListedOpensTheWindowsDirectorysRoot) {
  char windows[DOS_PATH_SIZE] = {};
  GetWindowsDirectory(windows, sizeof windows);
  const std::string root(windows, 3);
  // A drive whose folder is gone asks Retry/Cancel; Cancel gives up on it.
  ASSERT_TRUE(HostMapDrive('N', drive_->hostPath("gone"), DriveKind::Removable));
  answer_ = IDCANCEL;
  struct Case {
    const char* what;
    std::string path;
    bool asks;
  };
  const Case cases[] = {
      {"a drive without a disk", "N:\\", true},
      {"a plain file", "T:\\dir\\A.TXT", false},
      {"a folder that is not there", "T:\\nothing", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    list_ = new FileListWin(parent_, 516, environment_);
    ASSERT_TRUE(list_->CreateAt(c.path.c_str()));
    EXPECT_STREQ(list_->path, root.c_str());
    EXPECT_EQ(!boxes_.empty(), c.asks);
    if (c.asks && !boxes_.empty()) {
      EXPECT_EQ(boxes_[0].type & MB_TYPEMASK, static_cast<UINT>(MB_RETRYCANCEL));
    }
    list_->Destroy();
    delete list_;
    list_ = nullptr;
    Pump();
  }
  HostMapDrive('N', "", DriveKind::None);
}

TEST_F(FileListWinTest, AReReadAfterAddsKeepsTheCursorRowAndAfterDeletesClampsIt) {
  for (int i = 0; i < 10; ++i) drive_->writeFile("dir/F" + std::to_string(i) + ".DAT", "x");
  Open("T:\\dir");
  list_->SetCursor(8);
  drive_->writeFile("dir/G1.DAT", "x");
  drive_->writeFile("dir/G2.DAT", "x");
  Command(CMD_REFRESH);
  EXPECT_EQ(list_->listing.count(), 17);
  EXPECT_EQ(list_->cursor, 8);
  for (int i = 0; i < 10; ++i) std::remove(drive_->hostPath("dir/F" + std::to_string(i) + ".DAT").c_str());
  Command(CMD_REFRESH);
  EXPECT_EQ(list_->listing.count(), 7);
  EXPECT_EQ(list_->cursor, 7) << "on the last entry";
}

TEST_F(FileListWinTest, TheChangeCheckReadsAgainOnlyForANewerDateAnotherSizeOrCount) {
  // The same folder on a drive whose changes are watched and, mapped as a
  // network drive, on one that cannot be watched and is read on every check:
  // what is noticed is the same.
  ASSERT_TRUE(HostMapDrive('R', drive_->host(), DriveKind::Remote));
  for (const char* where : {"T:\\dir", "R:\\dir"}) {
    SCOPED_TRACE(where);
    if (list_) {
      list_->Destroy();
      delete list_;
    }
    Open(where);
    const std::string a = drive_->hostPath("dir/A.TXT");
    struct stat before;
    ASSERT_EQ(stat(a.c_str(), &before), 0);
    const utimbuf same{before.st_atime, before.st_mtime};
    const std::string added = std::string("dir/D") + where[0] + ".TXT";
    struct Case {
      const char* what;
      std::function<void()> change;
      bool noticed;
    };
    const Case cases[] = {
        {"nothing at all", [] {}, false},
        {"the same size and date", [&] {
           drive_->writeFile("dir/A.TXT", "zzzz");
           utime(a.c_str(), &same);
         }, false},
        {"a newer date", [&] {
           const utimbuf newer{before.st_atime, before.st_mtime + 3600};
           utime(a.c_str(), &newer);
         }, true},
        {"another size", [&] { drive_->writeFile("dir/B.TXT", std::string(where[0] == 'T' ? 6 : 9, 'b')); }, true},
        {"one more file", [&] { drive_->writeFile(added, ""); }, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EntryNode* head = list_->listing.head();
      c.change();
      Command(CMD_UPDATE_CHECK);
      EXPECT_EQ(list_->listing.head() != head, c.noticed);
    }
    EXPECT_EQ(CursorName(), "..");
    EXPECT_GT(IndexOf(added.substr(4)), 0);
  }
  HostMapDrive('R', "", DriveKind::None);
}

TEST_F(FileListWinTest, AReReadNobodyAskedForKeepsTheMarksAndARefreshDropsThem) {
  Open("T:\\dir");
  ToggleMark(*list_, IndexOf("B.TXT"), false);
  ToggleMark(*list_, IndexOf("C.TXT"), false);
  ASSERT_EQ(list_->markCount, 2);
  std::remove(drive_->hostPath("dir/C.TXT").c_str());
  drive_->writeFile("dir/AA.TXT", "xxxxx");
  // The focus came back, or another instance changed files.
  Command(CMD_UPDATE_CHECK);
  EXPECT_TRUE(Marked(IndexOf("B.TXT")));
  EXPECT_EQ(list_->markCount, 1);
  EXPECT_EQ(list_->markedSize, 2.0);
  drive_->writeFile("dir/AB.TXT", "x");
  Command(CMD_REFRESH, REFRESH_FROM_OTHER_INSTANCE);
  EXPECT_TRUE(Marked(IndexOf("B.TXT")));
  EXPECT_EQ(list_->markCount, 1);
  // The user's own refresh starts afresh.
  Command(CMD_REFRESH);
  EXPECT_EQ(list_->markCount, 0);
  EXPECT_FALSE(Marked(IndexOf("B.TXT")));
}

TEST_F(FileListWinTest, AFailedReadLeavesThePathAndTheEntriesAsTheyWere) {
  Open("T:\\dir");
  const std::vector<std::string> before = Names();
  // A read that cannot run (one is already under way) fails like an
  // unreadable folder that could be entered.
  list_->listing.notBusy = 0;
  EXPECT_FALSE(list_->ChangeWindowPath("T:\\dir\\SUB", true));
  list_->listing.notBusy = 1;
  EXPECT_STREQ(list_->path, "T:\\dir");
  EXPECT_STREQ(lastDirs_['T' - 'A'], "T:\\dir");
  EXPECT_EQ(Names(), before);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_NE(boxes_.back().text.find("\x95\xCF\x8DX\x82\xC9\x8E\xB8\x94s"), std::string::npos) << boxes_.back().text;

  // A folder deleted while shown: the refresh reports it and keeps the list.
  boxes_.clear();
  drive_->makeDir("gone");
  list_->ChangeWindowPath("T:\\gone", true);
  ASSERT_STREQ(list_->path, "T:\\gone");
  rmdir(drive_->hostPath("gone").c_str());
  EXPECT_FALSE(list_->Refresh(true, false, true));
  EXPECT_STREQ(list_->path, "T:\\gone");
}

TEST_F(FileListWinTest, EntersAFolderAndComesBackOntoIt) {
  Open("T:\\dir");
  list_->SetCursor(IndexOf("SUB"));
  Command(CMD_AUTO_VIEW_CONFIRM);
  EXPECT_STREQ(list_->path, "T:\\dir\\SUB");
  EXPECT_EQ(Names(), std::vector<std::string>{".."});
  EXPECT_STREQ(lastDirs_['T' - 'A'], "T:\\dir\\SUB");
  // Enter on ".." goes up, onto the folder it came from.
  Command(CMD_AUTO_VIEW_CONFIRM);
  EXPECT_STREQ(list_->path, "T:\\dir");
  EXPECT_EQ(CursorName(), "SUB");
  Command(CMD_ROOT_DIR);
  EXPECT_STREQ(list_->path, "T:\\");
  EXPECT_EQ(CursorName(), "dir");
  // The parent of a root is the root.
  Command(CMD_PARENT_DIR);
  EXPECT_STREQ(list_->path, "T:\\");
}

TEST_F(FileListWinTest, AnEmptyRootHasNoScrollRangeAndShowsTheEmptyListText) {
  SandboxDrive empty('E');
  list_ = new FileListWin(parent_, 516, environment_);
  ASSERT_TRUE(list_->CreateAt("E:\\"));
  MoveWindow(list_->Handle(), 0, 0, 300, 200, TRUE);
  drawnTexts.clear();
  HostSetTextObserver(RememberText);
  Pump();
  UpdateWindow(list_->Handle());
  HostSetTextObserver(nullptr);
  EXPECT_EQ(list_->listing.count(), 0);
  int low = -1, high = -1;
  GetScrollRange(list_->Handle(), SB_VERT, &low, &high);
  EXPECT_EQ(high - low, 0);
  GetScrollRange(list_->Handle(), SB_HORZ, &low, &high);
  EXPECT_EQ(high - low, 0);
  EXPECT_NE(std::find(drawnTexts.begin(), drawnTexts.end(), EmptyListingText()), drawnTexts.end());
  list_->Destroy();
  delete list_;
  list_ = nullptr;
}

TEST_F(FileListWinTest, AWindowOneLineHighShowsOneRowAndItsCursor) {
  Open("T:\\dir", 600, 100, ITEM_ALL);
  const int height = list_->metrics.topMargin + list_->metrics.lineHeight;
  MoveWindow(list_->Handle(), 0, 0, 600, height, TRUE);
  Pump();
  EXPECT_EQ(list_->geometry.rowsPerColumn, 1);
  Command(CMD_CURSOR_DOWN);
  Command(CMD_CURSOR_DOWN);
  EXPECT_EQ(list_->cursor, 3);
  EXPECT_EQ(list_->geometry.firstVisible, 3);
  EXPECT_EQ(list_->geometry.lastVisible, 3);
}

TEST_F(FileListWinTest, ShiftClickTogglesFromTheOldCursorToTheClickedItem) {
  for (int i = 0; i < 6; ++i) drive_->writeFile("dir/M" + std::to_string(i) + ".DAT", "x");
  Open("T:\\dir", 600, 400, ITEM_ALL);
  list_->SetCursor(3);
  list_->OnMouse(WM_LBUTTONDOWN, RowPoint(6), MK_LBUTTON | MK_SHIFT);
  list_->OnMouse(WM_LBUTTONUP, RowPoint(6), MK_SHIFT);
  EXPECT_EQ(list_->cursor, 6);
  for (int i : {3, 4, 5, 6}) EXPECT_TRUE(Marked(i)) << i;
  EXPECT_EQ(list_->markCount, 4);
  // From 6 (marked) back to 4: 6 stays marked, 5 toggles off, 4 toggles off.
  list_->OnMouse(WM_LBUTTONUP, RowPoint(4), MK_SHIFT);
  EXPECT_TRUE(Marked(3));
  EXPECT_FALSE(Marked(4));
  EXPECT_FALSE(Marked(5));
  EXPECT_TRUE(Marked(6));
  // Ctrl toggles the one item; a plain press clears every mark.
  list_->OnMouse(WM_LBUTTONUP, RowPoint(8), MK_CONTROL);
  EXPECT_TRUE(Marked(8));
  list_->OnMouse(WM_LBUTTONDOWN, RowPoint(2), MK_LBUTTON);
  EXPECT_EQ(list_->markCount, 0);
  EXPECT_EQ(list_->cursor, 2);
  // A click in the top margin hits nothing.
  list_->OnMouse(WM_LBUTTONDOWN, POINT{30, 0}, MK_LBUTTON);
  EXPECT_EQ(list_->cursor, 2);
}

// A list that notes where its drags start instead of starting them.
class DragNotingList : public FileListWin {
 public:
  using FileListWin::FileListWin;
  void StartDrag(POINT point) override { starts.push_back(point); }
  std::vector<POINT> starts;
};

TEST_F(FileListWinTest, ADragStartsOnlyOnceThePointerLeavesTheDoubleClickBox) {
  auto* list = new DragNotingList(parent_, 516, environment_);
  list_ = list;
  ASSERT_TRUE(list->CreateAt("T:\\dir"));
  MoveWindow(list->Handle(), 0, 0, 600, 400, TRUE);
  Pump();
  const int halfX = GetSystemMetrics(SM_CXDOUBLECLK) / 2, halfY = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  ASSERT_GT(halfX, 0);
  const POINT press = RowPoint(3);
  const struct {
    int dx, dy;
    UINT keys;
    bool starts;
  } cases[] = {
      {0, 0, MK_LBUTTON, false},           {halfX, halfY, MK_LBUTTON, false},
      {-halfX, -halfY, MK_LBUTTON, false}, {halfX + 1, 0, MK_LBUTTON, true},
      {0, -halfY - 1, MK_LBUTTON, true},   {halfX + 5, halfY + 5, 0, false},  // the button already up
  };
  for (const auto& c : cases) {
    list->starts.clear();
    list->OnMouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
    list->OnMouse(WM_MOUSEMOVE, POINT{press.x + c.dx, press.y + c.dy}, c.keys);
    // A second move past the box after one inside it still starts the drag once.
    if (c.starts) list->OnMouse(WM_MOUSEMOVE, POINT{press.x + 3 * halfX, press.y + 3 * halfY}, c.keys);
    list->OnMouse(WM_LBUTTONUP, press, 0);
    ASSERT_EQ(list->starts.size(), c.starts ? 1u : 0u) << c.dx << "," << c.dy;
    if (c.starts) {
      EXPECT_EQ(list->starts[0].x, press.x);
      EXPECT_EQ(list->starts[0].y, press.y);
    }
  }
  // A double click disarms the drag its press armed.
  list->starts.clear();
  list->OnMouse(WM_LBUTTONDBLCLK, press, MK_LBUTTON);
  list->OnMouse(WM_MOUSEMOVE, POINT{press.x + 3 * halfX, press.y}, MK_LBUTTON);
  EXPECT_TRUE(list->starts.empty());
}

TEST_F(FileListWinTest, ANewInstanceStartsInTheHomeAndTheListedFolderIsCurrentAgainAfterwards) {
  // A program file that cannot run: nothing is started, the path is taken.
  drive_->writeFile("home/KOVRA16.EXE", "not a program");
  Open("T:\\dir\\SUB");
  ASSERT_TRUE(ChangeDirectory("T:\\dir", false));
  Command(CMD_NEW_INSTANCE);
  char current[DOS_PATH_SIZE] = {};
  ASSERT_EQ(_dos_getdcwd(drive_->letter() - 'A' + 1, current, sizeof current), 0);
  EXPECT_STREQ(current, "T:\\dir\\SUB") << "relative names mean the listed folder again";
  // A home that is gone says so and starts nothing.
  boxes_.clear();
  std::filesystem::remove_all(drive_->hostPath("home"));
  Command(CMD_NEW_INSTANCE);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text.compare(0, 7, "Kovra\x82\xCC"), 0) << boxes_[0].text;
}

TEST_F(FileListWinTest, TheTaskSwitcherBringsUpTheTitledWindowChosenAndEscapeNone) {
  Open("T:\\dir");
  // Two more titled windows, and one without a title that is never offered.
  auto top = [](const char* title) {
    return CreateWindow("ListTestParent", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr,
                        nullptr, nullptr);
  };
  HWND one = top("ONE"), two = top("TWO"), untitled = top("");
  ASSERT_TRUE(one && two && untitled);
  SetActiveWindow(parent_->Handle());
  auto choose = [&](std::vector<int> keys) {
    SetActiveWindow(parent_->Handle());
    for (int vk : keys) {
      HostHeadlessKey(vk, true);
      HostHeadlessKey(vk, false);
    }
    Command(CMD_TASK_SWITCHER);
    return GetActiveWindow();
  };
  EXPECT_EQ(choose({VK_ESCAPE}), parent_->Handle());
  // Each item brings up its own window; the untitled one is none of them.
  std::vector<HWND> chosen;
  for (int downs = 1; downs <= 4; ++downs) {
    std::vector<int> keys(static_cast<size_t>(downs), VK_DOWN);
    keys.push_back(VK_RETURN);
    chosen.push_back(choose(keys));
  }
  for (HWND w : {one, two}) EXPECT_NE(std::find(chosen.begin(), chosen.end(), w), chosen.end());
  EXPECT_EQ(std::find(chosen.begin(), chosen.end(), untitled), chosen.end());
  for (HWND w : {one, two, untitled}) DestroyWindow(w);
}

TEST_F(FileListWinTest, KeysGoThroughTheKeyMapAndWrapOnlyOnAFreshPress) {
  settings_->record.Cylindrical = 1;
  Open("T:\\dir");
  list_->SetCursor(5);
  MessageRecord repeat{WM_KEYDOWN, VK_DOWN, static_cast<LPARAM>(0x40000001), 0};
  EXPECT_TRUE(list_->OnKey(repeat));
  Pump();
  EXPECT_EQ(list_->cursor, 5) << "auto-repeat stops at the end";
  MessageRecord fresh{WM_KEYDOWN, VK_DOWN, 1, 0};
  EXPECT_TRUE(list_->OnKey(fresh));
  Pump();
  EXPECT_EQ(list_->cursor, 1) << "a fresh press wraps";
  // The digit 0 refreshes by default; Page Down goes to the last entry here.
  MessageRecord next{WM_KEYDOWN, VK_NEXT, 1, 0};
  list_->OnKey(next);
  Pump();
  EXPECT_EQ(list_->cursor, 5);
  // A busy window swallows keys.
  list_->busy = 1;
  MessageRecord up{WM_KEYDOWN, VK_UP, 1, 0};
  EXPECT_TRUE(list_->OnKey(up));
  list_->busy = 0;
  Pump();
  EXPECT_EQ(list_->cursor, 5);
}

TEST_F(FileListWinTest, PageKeysMoveAPageInRowsAndAScreenInColumns) {
  for (int i = 0; i < 100; ++i) drive_->writeFile("dir/P" + std::to_string(100 + i) + ".DAT", "x");
  settings_->record.ScrollHalf = 0;
  Open("T:\\dir", 600, 400, ITEM_ALL);
  const int32_t rows = list_->geometry.rowsPerColumn;
  Command(CMD_PAGE_FORWARD);
  EXPECT_EQ(list_->cursor, 1 + rows);
  EXPECT_EQ(list_->geometry.vScroll, rows);
  Command(CMD_PAGE_BACK);
  EXPECT_EQ(list_->cursor, 1);
  for (int i = 0; i < 20; ++i) Command(CMD_PAGE_FORWARD);
  EXPECT_EQ(list_->cursor, 105);
  EXPECT_EQ(list_->geometry.lastVisible, 105);

  Command(CMD_DISPLAY_ITEMS_FIRST + 1);  // the names only: columns
  ASSERT_FALSE(list_->geometry.rowLayout);
  Command(CMD_CURSOR_FIRST);
  const int32_t screen = list_->geometry.rowsPerColumn * list_->geometry.columnsVisible;
  Command(CMD_PAGE_FORWARD);
  EXPECT_EQ(list_->cursor, 1 + screen);
}

TEST_F(FileListWinTest, ABusyWindowDropsCommandsButRunsARefreshThatCameMeanwhile) {
  Open("T:\\dir");
  list_->busy = 1;
  Command(CMD_CURSOR_DOWN);
  EXPECT_EQ(list_->cursor, 1);
  drive_->writeFile("dir/NEW.TXT", "x");
  Command(CMD_REFRESH);
  EXPECT_EQ(IndexOf("NEW.TXT"), 0);
  list_->busy = 0;
  // The command that was running ends; the refresh follows it.
  Command(CMD_CURSOR_DOWN);
  EXPECT_NE(IndexOf("NEW.TXT"), 0);
}

TEST_F(FileListWinTest, TheMainWindowsCodesGoUpOnceAndOthersAreNotTaken) {
  Open("T:\\dir");
  parent_->commands.clear();
  Command(CMD_SHELL_INFO);
  Command(CMD_OPT_COLORS);
  Command(CMD_CASCADE);
  EXPECT_EQ(parent_->commands, (std::vector<UINT>{CMD_SHELL_INFO, CMD_OPT_COLORS, CMD_CASCADE}));
  EXPECT_FALSE(SendMessage(list_->Handle(), WM_COMMAND, CMD_NONE, 0));
  EXPECT_FALSE(SendMessage(list_->Handle(), WM_COMMAND, 0, 0));
  struct Code {
    CommandCode code;
    bool up;
  };
  const Code codes[] = {{CMD_ARRANGE_STACKED, true}, {CMD_TILE, true}, {CMD_OPT_UNRAR, false},
                        {CMD_OPT_CAB, true},          {CMD_ABOUT_B03, true}, {CMD_SHELL_INFO, true},
                        {CMD_TOOL_B731, true},        {CMD_MAXIMIZE, false}, {CMD_REFRESH, false},
                        {CMD_NEW_INSTANCE, false}};
  for (const Code& c : codes) EXPECT_EQ(IsMainWindowCommand(c.code), c.up) << std::hex << c.code;
}

TEST_F(FileListWinTest, TheDisplayItemsOfTheSettingsWithFilePrecAreAllOfThem) {
  settings_->record.FilePrec = 1;
  settings_->record.FileSize = 0;
  Open("T:\\dir");
  Command(CMD_DISPLAY_ITEMS_FIRST + 2);
  EXPECT_EQ(list_->displayItems, 0x03);
  Command(CMD_DISPLAY_ITEMS_FIRST);
  EXPECT_EQ(list_->displayItems, ITEM_ALL);
  EXPECT_TRUE(list_->geometry.rowLayout);
}

TEST_F(FileListWinTest, InTheBrowseDialogTheInstanceAndSystemCommandsDoNothingAndKeysEndTheDialog) {
  auto* browse = new BrowseListWin(parent_, 600, environment_, 0);
  list_ = browse;
  ASSERT_TRUE(browse->CreateAt("T:\\dir"));
  MoveWindow(browse->Handle(), 0, 0, 600, 400, TRUE);
  Pump();
  parent_->commands.clear();
  for (UINT code : {CMD_QUIT, CMD_QUIT_ALL, CMD_MINIMIZE, CMD_NEXT_INSTANCE, CMD_OPT_COLORS, CMD_CASCADE}) {
    Command(code);
  }
  EXPECT_TRUE(parent_->commands.empty());
  EXPECT_TRUE(IsWindow(parent_->Handle())) << "no close came";
  // The display and cursor commands still work.
  Command(CMD_DISPLAY_ITEMS_FIRST + 6);
  EXPECT_EQ(browse->displayItems, ITEM_ALL);
  Command(CMD_CURSOR_LAST);
  EXPECT_EQ(CursorName(), "C.TXT");
  parent_->commands.clear();
  // Choosing a file: Enter on a file is OK; Escape is Cancel.
  MessageRecord enter{WM_KEYDOWN, VK_RETURN, 1, 0};
  EXPECT_TRUE(browse->OnKey(enter));
  MessageRecord escape{WM_KEYDOWN, VK_ESCAPE, 1, 0};
  EXPECT_TRUE(browse->OnKey(escape));
  Pump();
  EXPECT_EQ(parent_->commands, (std::vector<UINT>{IDOK, IDCANCEL}));
  // Enter on a folder opens it.
  parent_->commands.clear();
  browse->SetCursor(IndexOf("SUB"));
  browse->OnKey(enter);
  Pump();
  EXPECT_STREQ(browse->path, "T:\\dir\\SUB");
  EXPECT_EQ(std::count(parent_->commands.begin(), parent_->commands.end(), static_cast<UINT>(IDOK)), 0);
  // A Ctrl or Shift click marks nothing here.
  browse->ChangeWindowPath("T:\\dir", true);
  browse->OnMouse(WM_LBUTTONUP, RowPoint(3), MK_CONTROL);
  EXPECT_EQ(browse->markCount, 0);
}

TEST_F(FileListWinTest, MakeDirectoriesCreatesEveryMissingLevelAndSaysWhenItCannot) {
  Open("T:\\dir");
  EXPECT_TRUE(list_->MakeDirectories("T:\\dir\\NEW\\\x95\x5C\\DEEP"));  // a level named 表
  EXPECT_TRUE(drive_->exists("dir/NEW"));
  EXPECT_TRUE(list_->IsDirectoryPath("T:\\dir\\NEW\\\x95\x5C\\DEEP"));
  EXPECT_TRUE(list_->MakeDirectories("T:\\dir\\NEW")) << "an existing folder is no failure";
  EXPECT_TRUE(boxes_.empty());
  // A drive letter without its root backslash, and a file in the way.
  EXPECT_FALSE(list_->MakeDirectories("T:NEW"));
  EXPECT_FALSE(list_->MakeDirectories("T:\\dir\\A.TXT\\X"));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[1].text.find("T:\\dir\\A.TXT"), std::string::npos) << "the level that could not be made";
  EXPECT_NE(boxes_[1].text.find("\xC3\xDE\xA8\xDA\xB8\xC4\xD8"), std::string::npos) << "ﾃﾞｨﾚｸﾄﾘ";
  EXPECT_FALSE(list_->IsDirectoryPath("T:\\dir\\*.*"));
  EXPECT_FALSE(list_->IsListablePath("T:\\dir\\A.TXT")) << "a plain file lists nothing";
  EXPECT_TRUE(list_->IsListablePath("T:\\"));
}

TEST_F(FileListWinTest, ADriveWhoseFolderVanishedIsReportedAndTheListingStays) {
  drive_->makeDir("vanish/X");
  drive_->writeFile("vanish/F.TXT", "f");
  ASSERT_TRUE(HostMapDrive('V', drive_->hostPath("vanish"), DriveKind::Removable));
  Open("V:\\");
  const std::vector<std::string> before = Names();
  ASSERT_EQ(before, (std::vector<std::string>{"X", "F.TXT"}));
  std::filesystem::remove_all(drive_->hostPath("vanish"));
  boxes_.clear();
  Command(CMD_REFRESH);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_[0].text, "\x83h\x83\x89\x83" "C\x83u V: \x82\xCC\x8F\x80\x94\xF5\x82\xAA\x8Fo\x97\x88\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1");
  EXPECT_EQ(Names(), before);
  EXPECT_STREQ(list_->path, "V:\\");
  // The change check of a focus change says nothing and keeps the listing too.
  boxes_.clear();
  Command(CMD_UPDATE_CHECK);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Names(), before);
  HostMapDrive('V', "", DriveKind::None);
}

}  // namespace
