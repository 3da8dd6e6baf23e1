// Drag and drop of the file list window: what a drop means (the keys, the
// drives), the drop block's bytes, files dropped on a window copied or moved
// each below its own folder, names that do not fit and files that vanished
// left out, a drag from one list onto another with the mouse, and the
// first instance's clean-up of the temporary folder.
#include "views/drag_drop.h"

#include "list_window_fixture.h"
#include "listing/format.h"
#include "views/drop_rules.h"
#include "views/list_marks.h"
#include "views/main_list_win.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- What a drop means ----------------------------------------------------

TEST(DropRules, CtrlCopiesShiftMovesAndOtherwiseTheDriveDecides) {
  struct Case {
    bool ctrl, shift, sameDrive, move;
  } cases[] = {
      {false, false, true, true},   {false, false, false, false}, {true, false, true, false},
      {true, false, false, false},  {false, true, true, true},    {false, true, false, true},
      {true, true, true, false},    {true, true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DropIsMove(c.ctrl, c.shift, c.sameDrive), c.move) << c.ctrl << c.shift << c.sameDrive;
    // The sender's keys reach the receiver unchanged.
    bool ctrl = !c.ctrl, shift = !c.shift;
    ASSERT_TRUE(DropKeysFromParam(DropKeysParam(c.ctrl, c.shift), &ctrl, &shift));
    EXPECT_EQ(ctrl, c.ctrl);
    EXPECT_EQ(shift, c.shift);
  }
  // A drop from the desktop or another program carries no keys.
  bool ctrl, shift;
  for (LPARAM other : {LPARAM{0}, LPARAM{1}, static_cast<LPARAM>(MAKELONG(0x4B44, 7)), LPARAM{0x12345678}})
    EXPECT_FALSE(DropKeysFromParam(other, &ctrl, &shift)) << other;
  EXPECT_TRUE(SameDriveLetter("c:\\A", "C:\\B"));
  EXPECT_FALSE(SameDriveLetter("C:\\A", "D:\\A"));
  EXPECT_FALSE(SameDriveLetter("\\\\SERVER\\A", "C:\\A"));
}

TEST(DropRules, TheBlockHoldsItsHeaderTheNamesAndTheEmptyName) {
  const std::string bytes = DropBlockBytes({"C:\\A.TXT", "D:\\\x95\x5C"}, POINT{-3, 300}, true);
  const std::string expected = std::string("\x08\x00\xFD\xFF\x2C\x01\x01\x00", 8) + "C:\\A.TXT" + '\0' +
                               "D:\\\x95\x5C" + '\0' + '\0';
  EXPECT_EQ(bytes, expected);
  // No name at all: the header and the empty name.
  EXPECT_EQ(DropBlockBytes({}, POINT{1, 2}, false), std::string("\x08\x00\x01\x00\x02\x00\x00\x00\x00", 9));
}

TEST(DropRules, ADroppedPathSplitsIntoItsFolderAndName) {
  struct Case {
    const char* path;
    const char* folder;  // null: refused
    const char* name;
  } cases[] = {
      {"C:\\A.TXT", "C:\\", "A.TXT"},
      {"C:\\D\\E\\F", "C:\\D\\E", "F"},
      {"C:\\\x95\x5C\\\x95\x5C", "C:\\\x95\x5C", "\x95\x5C"},  // trail bytes that look like backslashes
      {"\\\\SERVER\\SHARE\\X", "\\\\SERVER\\SHARE", "X"},
      {"C:\\", nullptr, nullptr},
      {"C:\\D\\", nullptr, nullptr},
      {"NAME", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    char folder[304], name[262];
    ASSERT_EQ(SplitDroppedPath(c.path, folder, name), c.folder != nullptr) << c.path;
    if (!c.folder) continue;
    EXPECT_STREQ(folder, c.folder);
    EXPECT_STREQ(name, c.name);
  }
}

// ---- Windows ----------------------------------------------------------------

using list_test::Box;
using list_test::ParentWin;

class DropTest : public list_test::ListWindowTest {
 protected:
  // Posts a drop of `names` to `list` with `lParam` and lets it run.
  static void Drop(FileListWin* list, const std::vector<std::string>& names, LPARAM lParam) {
    const std::string bytes = DropBlockBytes(names, POINT{5, 5}, false);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    ASSERT_TRUE(PostMessage(list->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(block), lParam));
    Pump();
  }

  // The question a drop from `folder` into `target` asks.
  static std::string Question(const std::string& folder, const std::string& target, bool move) {
    return folder + " \x93\xE0\x82\xCC\x91I\x91\xF0\x82\xB3\x82\xEA\x82\xBD\x83t\x83@\x83" "C\x83\x8B\x82\xF0 " +
           target + " \x82\xC9" + (move ? "\x88\xDA\x93\xAE" : "\x83\x52\x83\x73\x81\x5B") +
           "\x82\xB5\x82\xDC\x82\xB7";
  }
  static constexpr char kCaption[] = "\x83h\x83\x89\x83" "b\x83O\x81\x95\x83h\x83\x8D\x83" "b\x83v";

  std::vector<std::string> Questions() const {
    std::vector<std::string> out;
    for (const Box& b : boxes_)
      if (b.caption == kCaption) out.push_back(b.text);
    return out;
  }

};

TEST_F(DropTest, EachDroppedItemLandsBelowTheWindowsFolderByItsOwnFolder) {
  Put(*t_, "src/A.TXT", "a");
  Put(*t_, "src/TREE/IN/DEEP.TXT", "deep");
  Put(*t_, "two/B.TXT", "b");
  Put(*u_, "far/C.TXT", "c");
  FileListWin* list = Open("T:\\dst");
  const std::string tooLong = "T:\\" + std::string(301, 'L');
  Drop(list,
       {"T:\\src\\A.TXT", "T:\\src\\TREE", "T:\\src\\GONE.TXT", tooLong, "T:\\two\\B.TXT", "U:\\far\\C.TXT"}, 0);
  // One question per source folder; the same drive moves, another copies.
  EXPECT_EQ(Questions(), (std::vector<std::string>{Question("T:\\src", "T:\\dst", true),
                                                   Question("T:\\two", "T:\\dst", true),
                                                   Question("U:\\far", "T:\\dst", false)}));
  for (const Box& b : boxes_)
    if (b.caption == kCaption) {
      EXPECT_EQ(b.type, static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION));
    }
  EXPECT_EQ(t_->readFile("dst/A.TXT"), "a");
  EXPECT_EQ(t_->readFile("dst/TREE/IN/DEEP.TXT"), "deep");
  EXPECT_EQ(t_->readFile("dst/B.TXT"), "b");
  EXPECT_EQ(t_->readFile("dst/C.TXT"), "c");
  EXPECT_FALSE(t_->exists("src/A.TXT"));
  EXPECT_FALSE(t_->exists("src/TREE"));
  EXPECT_TRUE(u_->exists("far/C.TXT"));
  // The window shows what came.
  bool listed = false;
  for (EntryNode* n = list->listing.head(); n; n = n->next) listed = listed || std::strcmp(n->entry.name, "C.TXT") == 0;
  EXPECT_TRUE(listed);
}

TEST_F(DropTest, TheSendersKeysDecideAndCancelDropsNothing) {
  Put(*t_, "src/A.TXT", "a");
  Put(*u_, "far/C.TXT", "c");
  FileListWin* list = Open("T:\\dst");
  // Ctrl held over the sender: a copy within the drive.
  Drop(list, {"T:\\src\\A.TXT"}, DropKeysParam(true, false));
  EXPECT_EQ(Questions().back(), Question("T:\\src", "T:\\dst", false));
  EXPECT_TRUE(t_->exists("src/A.TXT"));
  EXPECT_TRUE(t_->exists("dst/A.TXT"));
  // Shift: a move from another drive.
  Drop(list, {"U:\\far\\C.TXT"}, DropKeysParam(false, true));
  EXPECT_EQ(Questions().back(), Question("U:\\far", "T:\\dst", true));
  EXPECT_FALSE(u_->exists("far/C.TXT"));
  EXPECT_EQ(t_->readFile("dst/C.TXT"), "c");
  // Cancel: nothing moves.
  Put(*t_, "src/D.TXT", "d");
  answer_ = IDCANCEL;
  Drop(list, {"T:\\src\\D.TXT"}, 0);
  EXPECT_EQ(Questions().back(), Question("T:\\src", "T:\\dst", true));
  EXPECT_TRUE(t_->exists("src/D.TXT"));
  EXPECT_FALSE(t_->exists("dst/D.TXT"));
}

TEST_F(DropTest, DropsOfNothingUsableAskNothing) {
  FileListWin* list = Open("T:\\dst");
  // Gone, too long for a path, a root, and a block with no names.
  Drop(list, {"T:\\src\\GONE.TXT", "T:\\" + std::string(400, 'x'), "T:\\"}, 0);
  Drop(list, {}, 0);
  // A block whose names never end, and one that is not a block at all.
  for (const std::string& bytes : {std::string("\x08\x00\x00\x00\x00\x00\x00\x00T:\\A", 12), std::string("\x20", 1)}) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    ASSERT_TRUE(PostMessage(list->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0));
    Pump();
    EXPECT_EQ(GlobalSize(block), 0u);  // freed all the same
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(DropTest, ADropFromAnotherProcessThatIsMalformedOrCutShortDropsNothing) {
  Put(*t_, "src/A.TXT", "a");
  FileListWin* list = Open("T:\\dst");
  auto request = [&](const std::string& payload) {
    HostInstanceRequest r;
    r.op = 2;  // posted, as a drag's drop is
    r.hwnd = static_cast<uint32_t>(HANDLE_VALUE(list->Handle()));
    r.message = WM_DROPFILES;
    r.payload = static_cast<uint32_t>(payload.size());
    const int64_t result = HostHandleInstanceRequest(r, payload);
    Pump();
    return result;
  };
  const std::string whole = DropBlockBytes({"T:\\src\\A.TXT"}, POINT{1, 1}, false);
  // Cut short anywhere, or with a first name before its header's end.
  for (size_t cut : {size_t{0}, size_t{4}, size_t{8}, whole.size() - 1}) {
    EXPECT_EQ(request(whole.substr(0, cut)), 0) << cut;
  }
  std::string bad = whole;
  bad[0] = 2;
  EXPECT_EQ(request(bad), 0);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(t_->exists("dst/A.TXT"));
  // Whole, it is taken.
  EXPECT_NE(request(whole), 0);
  EXPECT_EQ(Questions(), std::vector<std::string>{Question("T:\\src", "T:\\dst", true)});
  EXPECT_TRUE(t_->exists("dst/A.TXT"));
}

TEST_F(DropTest, TenThousandDroppedFilesMakeOneQuestion) {
  constexpr int kFiles = 10000;
  std::vector<std::string> names;
  t_->makeDir("many");
  for (int i = 0; i < kFiles; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "F%05d.TXT", i);
    t_->writeFile(std::string("many/") + name, "");
    names.push_back(std::string("T:\\many\\") + name);
  }
  FileListWin* list = Open("T:\\dst");
  // The copy itself is the transfer's; here every name is read and the
  // drop asks once, and Cancel leaves all where it was.
  answer_ = IDCANCEL;
  Drop(list, names, DropKeysParam(true, false));
  EXPECT_EQ(Questions(), std::vector<std::string>{Question("T:\\many", "T:\\dst", false)});
  EXPECT_FALSE(t_->exists("dst/F00000.TXT"));
  EXPECT_TRUE(t_->exists("many/F09999.TXT"));
  // Each name in turn, its length first, as the receiver reads them.
  const std::string bytes = DropBlockBytes(names, POINT{0, 0}, false);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  HDROP drop = reinterpret_cast<HDROP>(block);
  ASSERT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), static_cast<UINT>(kFiles));
  for (int i = 0; i < kFiles; i += 997) {
    char name[304];
    ASSERT_EQ(DragQueryFile(drop, static_cast<UINT>(i), nullptr, 0), names[i].size());
    DragQueryFile(drop, static_cast<UINT>(i), name, sizeof name);
    EXPECT_EQ(name, names[i]);
  }
  DragFinish(drop);
}

TEST_F(DropTest, ADragFromOneListOntoAnotherCopiesThereAndNotOntoItself) {
  Put(*u_, "src/A.TXT", "a");
  Put(*u_, "src/B.TXT", "b");
  FileListWin* from = Open("U:\\src");
  FileListWin* to = Open("T:\\dst", 500);
  auto row = [&](FileListWin* w, int index) {
    const ListMetrics& m = w->metrics;
    POINT p{m.leftMargin + 20, m.topMargin + (index - 1) * m.lineHeight + 2};
    ClientToScreen(w->Handle(), &p);
    return p;
  };
  // The press and the first move start the drag; the rest comes once the
  // drag has the mouse, as a real pointer's events do, and the cursor is
  // seen over the list and at the end.
  static POINT end;
  static HCURSOR overList, atEnd;
  auto drag = [&](POINT start, POINT to) {
    end = to;
    overList = atEnd = nullptr;
    HostHeadlessMouse(start.x, start.y, HostMouseButton::Left, true);
    HostHeadlessMouse(start.x + 30, start.y + 30);
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT id, DWORD) {
      KillTimer(nullptr, id);
      overList = GetCursor();
      HostHeadlessMouse(end.x, end.y);
      SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT next, DWORD) {
        KillTimer(nullptr, next);
        atEnd = GetCursor();
        HostHeadlessMouse(end.x, end.y, HostMouseButton::Left, false);
      });
    });
    Pump();
  };
  HCURSOR single = LoadCursor(nullptr, "DRPFIL_SINGLE"), multiple = LoadCursor(nullptr, "DRPFIL_MULTIPLE"),
          refused = LoadCursor(nullptr, "DRPFIL_NOTALLOWED");
  ASSERT_NE(single, nullptr);
  ASSERT_NE(multiple, single);
  // Row 1 is "..", row 2 A.TXT, row 3 B.TXT: released over the list
  // itself, nothing. (Each press away from the last, so none is a double click.)
  drag(row(from, 3), row(from, 2));
  EXPECT_TRUE(Questions().empty());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(overList, single);
  drag(row(from, 2), row(to, 2));
  EXPECT_EQ(Questions(), std::vector<std::string>{Question("U:\\src", "T:\\dst", false)});
  EXPECT_EQ(t_->readFile("dst/A.TXT"), "a");
  EXPECT_FALSE(t_->exists("dst/B.TXT"));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(atEnd, single);
  // Released where no window takes files: nothing; two marked show the
  // cursor of several files.
  MarkAllOrNone(*from);
  ASSERT_EQ(from->markCount, 2);
  drag(row(from, 3), POINT{1000, 700});
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_EQ(overList, multiple);
  EXPECT_EQ(atEnd, refused);
}

TEST_F(DropTest, EscapeEndsADragWithNothingDropped) {
  Put(*u_, "src/A.TXT", "a");
  FileListWin* from = Open("U:\\src");
  FileListWin* to = Open("T:\\dst", 500);
  const ListMetrics& m = from->metrics;
  POINT start{m.leftMargin + 20, m.topMargin + m.lineHeight + 2};
  ClientToScreen(from->Handle(), &start);
  static POINT end;
  end = POINT{0, 0};
  ClientToScreen(to->Handle(), &end);
  end.x += 40;
  end.y += 30;
  HostHeadlessMouse(start.x, start.y, HostMouseButton::Left, true);
  HostHeadlessMouse(start.x + 30, start.y + 30);
  SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT id, DWORD) {
    KillTimer(nullptr, id);
    HostHeadlessMouse(end.x, end.y);
    HostHeadlessKey(VK_ESCAPE, true);
    HostHeadlessKey(VK_ESCAPE, false);
    HostHeadlessMouse(end.x, end.y, HostMouseButton::Left, false);
  });
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(Questions().empty());
  EXPECT_FALSE(t_->exists("dst/A.TXT"));
}

TEST_F(DropTest, TheTargetWindowTakesTheDropAtItsClientPoint) {
  Put(*t_, "src/A.TXT", "a");
  FileListWin* from = Open("T:\\src");
  FileListWin* to = Open("T:\\dst", 500);
  EXPECT_EQ(DropTargetAt(POINT{600, 100}), to->Handle());
  EXPECT_EQ(DropTargetAt(POINT{2000, 100}), nullptr);
  // The main window does not take files; its list does.
  POINT frame{0, 0};
  ClientToScreen(to->Handle(), &frame);
  ASSERT_TRUE(from->SetCursor(2));
  ASSERT_TRUE(DropOnWindow(*from, to->Handle(), POINT{frame.x + 40, frame.y + 30}, true, false));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, to->Handle(), WM_DROPFILES, WM_DROPFILES, PM_NOREMOVE));
  HDROP drop = reinterpret_cast<HDROP>(msg.wParam);
  POINT at{};
  EXPECT_TRUE(DragQueryPoint(drop, &at));
  EXPECT_EQ(at.x, 40);
  EXPECT_EQ(at.y, 30);
  char name[304];
  ASSERT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 1u);
  DragQueryFile(drop, 0, name, sizeof name);
  EXPECT_STREQ(name, "T:\\src\\A.TXT");
  Pump();
  EXPECT_EQ(Questions(), std::vector<std::string>{Question("T:\\src", "T:\\dst", false)});
  EXPECT_TRUE(t_->exists("src/A.TXT"));
  EXPECT_TRUE(t_->exists("dst/A.TXT"));
}

// ---- The temporary folder -----------------------------------------------

TEST_F(DropTest, OnlyTheFirstInstanceRemovesTheFoldersEarlierRunsLeft) {
  for (int instance : {1, 0}) {
    Put(*t_, "home/kov_temp/kov00001/deep/kov00002/X.TXT", "x");
    t_->makeDir("home/kov_temp/KOV01ABC");
    t_->makeDir("home/kov_temp/keep");
    Put(*t_, "home/kov_temp/kov_000.num", "1");
    Put(*t_, "home/kov_temp/kovfile", "f");
    ConfigureExtractionDirs("T:\\home\\kov_temp", instance);
    parents_.push_back(new ParentWin(0));
    ASSERT_TRUE(parents_.back()->Create());
    lists_.push_back(new MainListWin(parents_.back(), environment_));
    EXPECT_EQ(t_->exists("home/kov_temp/kov00001"), instance != 0) << instance;
    EXPECT_EQ(t_->exists("home/kov_temp/KOV01ABC"), instance != 0) << instance;
    EXPECT_TRUE(t_->exists("home/kov_temp/keep"));
    EXPECT_TRUE(t_->exists("home/kov_temp/kov_000.num"));
    EXPECT_TRUE(t_->exists("home/kov_temp/kovfile"));
    EXPECT_TRUE(lists_.back()->tempList.empty());
  }
  // Everything went: no warning.
  EXPECT_TRUE(boxes_.empty());
}

// Sets or clears the immutable flag of a host file; false where the file
// system or the user may not.
bool SetImmutable(const std::string& host, bool on) {
  int fd = open(host.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

TEST_F(DropTest, AFolderThatCannotBeRemovedGivesTheWarningOnce) {
  Put(*t_, "home/kov_temp/kov00007/STUCK.TXT", "s");
  t_->makeDir("home/kov_temp/kov00008");
  const std::string stuck = t_->hostPath("home/kov_temp/kov00007/STUCK.TXT");
  if (!SetImmutable(stuck, true)) GTEST_SKIP() << "no immutable files here";
  ConfigureExtractionDirs("T:\\home\\kov_temp", 0);
  parents_.push_back(new ParentWin(0));
  ASSERT_TRUE(parents_.back()->Create());
  auto* list = new MainListWin(parents_.back(), environment_);
  lists_.push_back(list);
  SetImmutable(stuck, false);
  // The other one went; the warning names the folder's leftovers.
  EXPECT_FALSE(t_->exists("home/kov_temp/kov00008"));
  EXPECT_TRUE(t_->exists("home/kov_temp/kov00007/STUCK.TXT"));
  ASSERT_EQ(boxes_.size(), 1u);
  const std::string start = "Kovra \x82\xCC kov_temp\\ \x83" "f";  // "Kovra の kov_temp\ デ"
  EXPECT_EQ(boxes_[0].text.compare(0, start.size(), start), 0) << boxes_[0].text;
  EXPECT_EQ(boxes_[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_TRUE(list->tempList.empty());
}

}  // namespace
