// Data safety of copy and move under faults, each checked by comparing the
// trees byte for byte afterwards: a target that fills up in the middle of a
// file and of a tree, the stop request in the middle of a file and between
// files, a source that grows or shrinks while it is copied, a move within one
// drive across two file systems, a target folder that refuses writes, and
// the process killed at random moments of a large copy and of a move between
// file systems.
#include "tree_fixture.h"

#include "fileops/fileop_texts.h"
#include "fileops/transfer.h"
#include "listing/classify.h"
#include "listing/selection.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace fileops_test;
using namespace fileop_text;

// The helpers here prepare marked items and compare trees, so each test can state its fault and
// then check that no file was lost or left partial.
class Faults : public OperationTest {
 protected:
  // Turns names into a transfer list the way a listing would: each is looked up on the DOS drive,
  // marked and collected. The entries must already exist, or the lookup records a failure.
  TransferList Items(const std::string& folderDos, const std::vector<std::string>& names) {
    Listing listing;
    for (const std::string& name : names) {
      find_t found{};
      std::string path = folderDos + "\\" + name;
      EXPECT_EQ(_dos_findfirst(path.c_str(), 0x37, &found), 0u) << path;
      _dos_findclose(&found);
      FileEntry entry{};
      EntryFromFind(entry, found, 0);
      entry.marked = 1;
      listing.Append(entry);
    }
    TransferList list;
    EXPECT_TRUE(CollectMarkedItems(listing, 1, folderDos.c_str(), true, list));
    return list;
  }
  // Every file of `target` is whole: the same bytes as in `reference`.
  static void ExpectOnlyWholeFiles(const Tree& target, const Tree& reference) {
    // The check runs one way: names missing from the target are fine, while unknown names and
    // differing bytes fail. Folders are compared by name only. A fatal failure leaves just this
    // helper, so a caller that must stop has to ask HasFailure itself.
    for (const auto& [path, content] : target) {
      auto it = reference.find(path);
      ASSERT_NE(it, reference.end()) << "a name that is no source's: " << path;
      if (content != "<dir>") {
        // Comparing inside EXPECT_TRUE keeps megabytes of file content out of the failure message.
        EXPECT_TRUE(it->second == content) << "a partial file: " << path;
      }
    }
  }
  // A tree of `files` files of `size` bytes in two folders, below `folder`.
  static void MakeTree(const std::string& folder, int files, size_t size) {
    // Size and pattern seed both change with i, so a file stored under another's name cannot pass
    // as whole. The tree always has three folders once it holds two files: odd, even and
    // even/deeper.
    for (int i = 0; i < files; ++i) {
      std::string sub = i % 2 ? "odd/" : "even/deeper/";
      WriteAll(folder + "/" + sub + "f" + std::to_string(i) + ".bin", Pattern(size + i, 100 + i));
    }
  }
};

TEST_F(Faults, ATargetThatFillsUpInTheMiddleOfAFileKeepsTheOldFile) {
  SmallTmpfs small(sandbox, "small", 10 << 20);
  if (!small.mounted()) GTEST_SKIP() << "mounting a tmpfs was refused (the full-disk cases need one)";
  // 12 MiB cannot fit on a 10 MiB volume even when it is empty.
  WriteAll(Host("src/big"), Pattern(12 << 20, 7));
  WriteAll(Host("small/big"), "the old file");
  // With these settings an existing target is replaced without a question, so the boxes recorded
  // later come from the fault alone.
  settings.OW_Check = 0;
  settings.OW_Method = OW_ALWAYS;
  // The free room is measured first: a file larger than it is refused.
  OperationOutcome outcome = CopyMoveMarked(ui, Dos("src").c_str(), Items(Dos("src"), {"big"}), settings,
                                            Dos("small").c_str(), false);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{kCopyNoSpace});
  EXPECT_EQ(ReadAll(Host("small/big")), "the old file");
  // It fits, but another writer takes the room after the first step.
  std::filesystem::remove(Host("small/big"));
  ui = ScriptedOperationUi();
  // 9 MiB passes the measurement of free room, so this time the failure has to come from a write.
  WriteAll(Host("src/mid"), Pattern(9 << 20, 8));
  WriteAll(Host("small/mid"), "old mid");
  int polls = 0;
  ui.onPoll = [&] {
    // The filler is written once, on the first poll. 9 MiB and 5 MiB together exceed the 10 MiB
    // volume, so the copy runs out of room with part of the file already written.
    if (++polls == 1) WriteAll(Host("small/filler"), std::string(5 << 20, 'f'));
    return false;
  };
  outcome = CopyMoveMarked(ui, Dos("src").c_str(), Items(Dos("src"), {"mid"}), settings, Dos("small").c_str(), false);
  EXPECT_TRUE(outcome.stopped);
  ASSERT_FALSE(ui.boxes.empty());
  // The expected text is the format with its %s replaced, so the report must name the real target
  // and not a temporary file.
  EXPECT_EQ(ui.Texts()[0], std::string(kWriteError).replace(std::string(kWriteError).find("%s"), 2, "T:\\small\\mid"));
  EXPECT_EQ(ReadAll(Host("small/mid")), "old mid");
  EXPECT_EQ(ReadAll(Host("src/mid")), Pattern(9 << 20, 8));
  EXPECT_EQ(ReadTree(small.path()).size(), 2u) << "mid and the filler: no temporary left";
}

TEST_F(Faults, ATargetThatFillsUpInTheMiddleOfATreeHoldsOnlyWholeFiles) {
  SmallTmpfs small(sandbox, "small", 2 << 20);
  if (!small.mounted()) GTEST_SKIP() << "mounting a tmpfs was refused (the full-disk cases need one)";
  // Twelve files of about 300 KiB need roughly 3.5 MiB. On 2 MiB at most six of them fit whole.
  MakeTree(Host("src/T"), 12, 300 << 10);
  Tree before = ReadTree(Host("src/T"));
  // Yes to "not all of it fits": the copy runs until the room is gone.
  OperationOutcome outcome =
      CopyMoveMarked(ui, Dos("src").c_str(), Items(Dos("src"), {"T"}), settings, Dos("small").c_str(), false);
  EXPECT_TRUE(outcome.stopped);
  // Only the first box is compared, since running out of room later may add others. The scripted
  // user accepts the question by default.
  EXPECT_EQ(ui.Texts().front(), kCopyNoRoomQuestion);
  EXPECT_EQ(ReadTree(Host("src/T")), before);
  Tree target = ReadTree(Host("small/T"));
  ExpectOnlyWholeFiles(target, before);
  // The three folders alone would give three entries, so a larger count proves that at least one
  // file arrived.
  EXPECT_GT(target.size(), 3u) << "the copy got some way";
  // A move between drives that fills up deletes nothing.
  SandboxDrive other{'U'};
  // U: now leads to the same small volume that T:\small shows, which turns the next transfer into
  // a move between two drives.
  HostMapDrive('U', small.path(), DriveKind::Removable);
  // The files of the first copy must go, or the move would start on a full volume and meet its own
  // names there.
  std::filesystem::remove_all(Host("small/T"));
  ui = ScriptedOperationUi();
  outcome = CopyMoveMarked(ui, Dos("src").c_str(), Items(Dos("src"), {"T"}), settings, "U:\\", true);
  EXPECT_TRUE(outcome.stopped);
  // Even the files that had reached the target must still be in the source, because the move as a
  // whole did not finish.
  EXPECT_EQ(ReadTree(Host("src/T")), before);
  ExpectOnlyWholeFiles(ReadTree(Host("small/T")), before);
}

TEST_F(Faults, StopInTheMiddleOfAFileLeavesNoPartOfIt) {
  WriteAll(Host("src/big"), Pattern(13 << 20, 9));  // four copy steps
  WriteAll(Host("dst/big"), "old");
  settings.OW_Check = 0;
  settings.OW_Method = OW_ALWAYS;
  // Earlier reports come before any byte is copied. Stopping at the third catches the file when
  // part of it has been written.
  ui.stopAtFileProgress = 3;  // 0 of 0, 0 of the file, then the first step
  OperationOutcome outcome =
      CopyMoveMarked(ui, Dos("src").c_str(), Items(Dos("src"), {"big"}), settings, Dos("dst").c_str(), false);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{kStopCopyQuestion});
  EXPECT_EQ(ui.boxes[0].caption, kCopyVerb);
  // Comparing the whole folder rules out a leftover temporary as well as a damaged old file.
  EXPECT_EQ(ReadTree(Host("dst")), (Tree{{"big", "old"}}));
  // No to the question goes on and the copy is whole.
  ui = ScriptedOperationUi();
  // The new scripted user starts counting again, so the same stop comes at the same place and only
  // the answer differs.
  ui.stopAtFileProgress = 3;
  ui.onAsk = [](const ScriptedOperationUi::Box&) { return IDNO; };
  EXPECT_TRUE(CopyMoveMarked(ui, Dos("src").c_str(), Items(Dos("src"), {"big"}), settings, Dos("dst").c_str(), false)
                  .Whole());
  EXPECT_EQ(ReadTree(Host("dst")), ReadTree(Host("src")));
}

TEST_F(Faults, StopBetweenFilesKeepsWhatWentAndMovesDeleteNothing) {
  SandboxDrive other{'U'};
  for (int i = 0; i < 6; ++i) WriteAll(Host("src/f" + std::to_string(i)), Pattern(4000, i));
  Tree before = ReadTree(Host("src"));
  std::vector<std::string> names;
  // The names come from the tree itself, which holds f0 to f5, so the list and the later
  // comparison cannot drift apart.
  for (const auto& [name, content] : before) names.push_back(name);
  for (bool move : {false, true}) {
    SCOPED_TRACE(move ? "move" : "copy");
    // Each pass needs an empty target, otherwise the move would find the files left by the copy.
    std::filesystem::remove_all(other.host() + "/");
    std::filesystem::create_directories(other.host());
    ui = ScriptedOperationUi();
    // The third file's first progress: the request comes between files.
    int calls = 0;
    // These files are small enough for one poll each: f0 and f1 go through, and the request
    // arrives at f2. That is why two files are expected in the target.
    ui.onPoll = [&] { return ++calls == 3; };
    OperationOutcome outcome = CopyMoveMarked(ui, Dos("src").c_str(), Items(Dos("src"), names), settings, "U:\\", move);
    EXPECT_TRUE(outcome.stopped);
    // The order matters: first the question whether to stop, then the notice about the files that
    // were not transferred.
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{kStopCopyQuestion, kRestStopped}));
    EXPECT_EQ(ReadTree(Host("src")), before) << "a stopped move deletes nothing";
    Tree target = ReadTree(other.host());
    EXPECT_EQ(target.size(), 2u);
    ExpectOnlyWholeFiles(target, before);
  }
}

TEST_F(Faults, ATargetFolderThatRefusesWritesLosesNothingAndSaysSo) {
  WriteAll(Host("src/a"), "new a");
  WriteAll(Host("src/b"), "new b");
  WriteAll(Host("dst/a"), "old a");
  const Tree sources = ReadTree(Host("src")), targets = ReadTree(Host("dst"));
  // The owner's write bit stops everyone but root; root gets a read-only
  // mount of the folder over itself.
  bool mounted = false;
  if (geteuid() == 0) {
    // Two calls are needed because Linux ignores the read-only flag when a bind mount is first
    // made. Only the remount makes it take effect.
    mounted = mount(Host("dst").c_str(), Host("dst").c_str(), nullptr, MS_BIND, nullptr) == 0 &&
              mount(nullptr, Host("dst").c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    if (!mounted) GTEST_SKIP() << "no way to make a folder refuse root's writes here";
  } else {
    chmod(Host("dst").c_str(), 0555);
  }
  settings.OW_Check = 0;
  settings.OW_Method = OW_ALWAYS;
  // Both passes use the same trees without a rebuild, which works because a refused transfer must
  // change neither side.
  for (bool move : {false, true}) {
    SCOPED_TRACE(move ? "move" : "copy");
    ui = ScriptedOperationUi();
    OperationOutcome outcome =
        CopyMoveMarked(ui, Dos("src").c_str(), Items(Dos("src"), {"a", "b"}), settings, Dos("dst").c_str(), move);
    EXPECT_FALSE(outcome.Whole());
    EXPECT_EQ(outcome.itemsDone, 0u);
    // Each file's failure is reported, with the report of a target that
    // cannot be opened.
    std::vector<std::string> texts = ui.Texts();
    for (const char* name : {"a", "b"}) {
      char report[512];
      std::snprintf(report, sizeof report, move ? kMoveTargetOpen : kCopyTargetOpen, (Dos("dst") + "\\" + name).c_str());
      // Each file must be reported exactly once. Other boxes are allowed, so the count looks only
      // for this text.
      EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(report)), 1) << name;
    }
    EXPECT_EQ(ReadTree(Host("src")), sources) << "nothing of the sources goes";
    EXPECT_EQ(ReadTree(Host("dst")), targets) << "the old file stays whole";
  }
  // The mount has to go first, since a mode change through a read-only mount would fail. The
  // folder becomes writable again so that it can be cleaned up.
  if (mounted) umount2(Host("dst").c_str(), MNT_DETACH);
  chmod(Host("dst").c_str(), 0755);
}

TEST_F(Faults, ASourceThatGrowsOrShrinksWhileCopiedIsNeverPublished) {
  for (bool grow : {true, false}) {
    SCOPED_TRACE(grow ? "grows" : "shrinks");
    std::filesystem::remove_all(Host("src"));
    std::filesystem::remove_all(Host("dst"));
    WriteAll(Host("src/log"), Pattern(10 << 20, 11));
    WriteAll(Host("dst/log"), "old");
    settings.OW_Check = 0;
    settings.OW_Method = OW_ALWAYS;
    ui = ScriptedOperationUi();
    int polls = 0;
    ui.onPoll = [&] {
      // The change happens once, on the first poll, when the copy is already under way with the
      // size it found at the start.
      if (++polls == 1) {
        if (grow) {
          // Four bytes appended to 10 MiB are enough: a source that no longer ends where it should
          // counts as changed.
          std::ofstream(Host("src/log"), std::ios::app | std::ios::binary) << "more";
        } else {
          // Cutting to 1 MiB puts the end of the file well before the 10 MiB the copy set out to
          // read.
          truncate(Host("src/log").c_str(), 1 << 20);
        }
      }
      return false;
    };
    OperationOutcome outcome =
        CopyMoveMarked(ui, Dos("src").c_str(), Items(Dos("src"), {"log"}), settings, Dos("dst").c_str(), false);
    EXPECT_TRUE(outcome.stopped);
    ASSERT_FALSE(ui.boxes.empty());
    // Growing and shrinking are both reported as a read error that names the source.
    EXPECT_EQ(ui.boxes[0].text, std::string(kReadError).replace(std::string(kReadError).find("%s"), 2, "T:\\src\\log"));
    EXPECT_EQ(ReadTree(Host("dst")), (Tree{{"log", "old"}}));
  }
}

TEST_F(Faults, AMoveWithinOneDriveAcrossTwoFileSystemsCopiesChecksAndDeletes) {
  // The volume is mounted inside the folder behind T:, so both ends have the same drive letter
  // although a host rename cannot cross between them.
  SmallTmpfs mount(sandbox, "mnt", 8 << 20);
  if (!mount.mounted()) GTEST_SKIP() << "mounting a tmpfs was refused (a drive spanning two file systems needs one)";
  MakeTree(Host("src/T"), 6, 5000);
  WriteAll(Host("src/one"), Pattern(70000, 1));
  Tree tree = ReadTree(Host("src/T"));
  std::string one = ReadAll(Host("src/one"));
  OperationOutcome outcome =
      CopyMoveMarked(ui, Dos("src").c_str(), Items(Dos("src"), {"T", "one"}), settings, Dos("mnt").c_str(), true);
  // On failure the first box's text is printed, which usually tells more than the outcome.
  EXPECT_TRUE(outcome.Whole()) << (ui.boxes.empty() ? "" : ui.boxes[0].text);
  EXPECT_TRUE(ui.boxes.empty()) << "a move within one drive asks nothing";
  EXPECT_EQ(ReadTree(Host("mnt/T")), tree);
  EXPECT_EQ(ReadAll(Host("mnt/one")), one);
  // Folders also count as entries in a tree, so an empty one shows that T and its subfolders were
  // removed along with the files.
  EXPECT_TRUE(ReadTree(Host("src")).empty());
}

TEST_F(Faults, KilledAtFiftyMomentsOfACopyTheSourceIsWholeAndTheTargetOnlyWholeFiles) {
  MakeTree(Host("src/T"), 10, 600 << 10);
  WriteAll(Host("src/T/large.bin"), Pattern(12 << 20, 5));
  Tree reference = ReadTree(Host("src/T"));
  sandbox.makeDir("dst");
  // One list serves all the runs, because a copy leaves the source as it was.
  TransferList list = Items(Dos("src"), {"T"});
  auto copy = [&] {
    ScriptedOperationUi quiet;
    CopyMoveMarked(quiet, Dos("src").c_str(), list, settings, Dos("dst").c_str(), false);
  };
  auto started = std::chrono::steady_clock::now();
  // This first run is meant to finish, and the 20 seconds are only its limit. It shows that the
  // copy works undisturbed and measures how long it takes.
  ASSERT_TRUE(KillAfter(std::chrono::seconds(20), copy));
  auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  ASSERT_EQ(ReadTree(Host("dst/T")), reference);
  // The seed is fixed, but the delays scale with the measured time, so the exact moments still
  // differ from run to run.
  std::mt19937 rng(2027);
  int finished = 0;
  for (int moment = 0; moment < 50; ++moment) {
    std::filesystem::remove_all(Host("dst/T"));
    // Delays are drawn from zero up to the full duration, which spreads the kills from before the
    // first file to about the end.
    auto delay = std::chrono::microseconds(std::uniform_int_distribution<long>(0, whole.count())(rng));
    if (KillAfter(delay, copy)) ++finished;
    ASSERT_EQ(ReadTree(Host("src/T")), reference) << "moment " << moment;
    ExpectOnlyWholeFiles(ReadTree(Host("dst/T")), reference);
    // Ends the test at the first bad moment, with the target left as it was and the delay in the
    // message.
    ASSERT_FALSE(HasFailure()) << "moment " << moment << " after " << delay.count() << " us";
  }
  // If all fifty copies had finished, no kill would have hit one and the checks above would prove
  // nothing.
  EXPECT_LT(finished, 50) << "some moments came before the end";
}

TEST_F(Faults, KilledAtFiftyMomentsOfAMoveBetweenFileSystemsEveryFileIsWholeSomewhere) {
  // The data comes to about 12 MiB, so 64 MiB leaves ample room and a lack of space cannot disturb
  // the result.
  SmallTmpfs mount(sandbox, "other", 64 << 20);
  if (!mount.mounted()) GTEST_SKIP() << "mounting a tmpfs was refused (the move between file systems needs one)";
  SandboxDrive drive{'U'};
  HostMapDrive('U', mount.path(), DriveKind::Removable);
  // The reference lives outside src because a move consumes its source.
  MakeTree(Host("ref/T"), 10, 400 << 10);
  WriteAll(Host("ref/T/large.bin"), Pattern(8 << 20, 6));
  Tree reference = ReadTree(Host("ref/T"));
  settings.CheckMove = 0;
  // Puts the full source back and clears the target. It has to run before each move, since even a
  // killed one may have deleted some sources or left files on the other side.
  auto reset = [&] {
    std::filesystem::remove_all(Host("src"));
    std::filesystem::remove_all(mount.path() + "/T");
    std::filesystem::create_directories(Host("src"));
    std::filesystem::copy(Host("ref/T"), Host("src/T"), std::filesystem::copy_options::recursive);
  };
  reset();
  // The list is built after the reset because its entries must exist. It stays usable, since each
  // reset restores the same names in the same place.
  TransferList list = Items(Dos("src"), {"T"});
  auto move = [&] {
    ScriptedOperationUi quiet;
    CopyMoveMarked(quiet, Dos("src").c_str(), list, settings, "U:\\", true);
  };
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(KillAfter(std::chrono::seconds(20), move));
  auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  ASSERT_EQ(ReadTree(mount.path() + "/T"), reference);
  ASSERT_TRUE(ReadTree(Host("src")).empty());
  std::mt19937 rng(4);
  for (int moment = 0; moment < 50; ++moment) {
    reset();
    auto delay = std::chrono::microseconds(std::uniform_int_distribution<long>(0, whole.count())(rng));
    KillAfter(delay, move);
    Tree source = ReadTree(Host("src/T")), target = ReadTree(mount.path() + "/T");
    // The source may already lack files that were moved, so it too is checked only for names and
    // whole content, not for completeness.
    ExpectOnlyWholeFiles(source, reference);
    ExpectOnlyWholeFiles(target, reference);
    // A file may exist on both sides, copied but not yet deleted, but never on neither. As both
    // trees hold only whole files, one copy found is a complete one.
    for (const auto& [path, content] : reference) {
      // Folders carry no content, so one that is missing on both sides is not counted as a loss.
      if (content == "<dir>") continue;
      EXPECT_TRUE(source.count(path) || target.count(path)) << "lost: " << path;
    }
    ASSERT_FALSE(HasFailure()) << "moment " << moment << " after " << delay.count() << " us";
  }
}

}  // namespace
