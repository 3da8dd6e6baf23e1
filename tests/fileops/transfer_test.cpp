// Copying and moving through the operation interface, answered by a script:
// every overwrite method in one directory and across two, the running
// state, the free-space rules, trees, links, the CD-ROM rule and the faults
// mended on the way.
#include "tree_fixture.h"

#include "fileops/fileop_texts.h"
#include "fileops/transfer.h"
#include "listing/classify.h"
#include "listing/selection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace fileops_test;
using namespace fileop_text;

// Fills the one %s of a message format with `argument`. Texts longer than 1023 bytes would be cut
// by snprintf, which the short sandbox paths here do not reach.
std::string Fmt(const char* format, const std::string& argument) {
  char text[1024];
  std::snprintf(text, sizeof text, format, argument.c_str());
  return text;
}

// Drives CopyMoveMarked as a caller would: entries are looked up on the drive, marked in a
// Listing, expanded into a TransferList and then transferred. Each test gets its own fixture
// object, so settings and UI handlers changed in one test do not reach the next.
class Transfer : public OperationTest {
 protected:
  // The items of `names` in folder `relative`, marked, with their trees.
  TransferList Items(const std::string& relative, const std::vector<std::string>& names) {
    Listing listing;
    // Only the named entries enter the listing, so a test can leave other files in the folder that
    // must not be transferred. They are looked up at call time and therefore have to exist on T:
    // before this runs.
    for (const std::string& name : names) {
      find_t found{};
      // An empty `relative` means the root of T:, where joining with "/" would put a stray
      // separator in front of the name.
      std::string path = Dos(relative.empty() ? name : relative + "/" + name);
      EXPECT_EQ(_dos_findfirst(path.c_str(), 0x37, &found), 0u) << path;
      _dos_findclose(&found);
      FileEntry entry{};
      EntryFromFind(entry, found, 0);
      entry.marked = 1;
      listing.Append(entry);
    }
    TransferList list;
    // EXPECT is needed here because ASSERT returns without a value and does not compile in a
    // function that returns a list.
    EXPECT_TRUE(CollectMarkedItems(listing, 1, Dos(relative).c_str(), true, list));
    return list;
  }
  OperationOutcome Copy(const std::string& from, const std::vector<std::string>& names, const std::string& to,
                        bool move = false) {
    // The list is collected anew for each call, so it reflects the source folder as the test has
    // just left it. An empty `from` or `to` names the root of T:.
    TransferList list = Items(from, names);
    return CopyMoveMarked(ui, Dos(from).c_str(), list, settings, Dos(to).c_str(), move);
  }
  void Conflicts(int16_t method, int16_t followUp = 0) {
    // The two values are captured by copy because the handler outlives this call. Returning true
    // is OK in the dialog; a handler that returns false cancels it.
    ui.onConflict = [method, followUp](ConflictQuestion& q) {
      q.method = method;
      q.followUp = followUp;
      return true;
    };
  }
};

TEST_F(Transfer, ACopyGoesWholeWithItsTimeAttributesAndPermissionBits) {
  WriteAll(Host("src/a.bin"), Pattern(9 << 20, 1));  // more than two copy steps
  WriteAll(Host("src/run.sh"), "#!/bin/sh\n");
  chmod(Host("src/run.sh").c_str(), 0755);
  // An old, fixed date makes the later comparison meaningful: a target that merely got the time of
  // the copy could not match it.
  SetHostTime(Host("src/a.bin"), 1999, 12, 31);
  ASSERT_EQ(_dos_setfileattr(Dos("src/a.bin").c_str(), _A_HIDDEN | _A_ARCH), 0u);
  sandbox.makeDir("dst");
  OperationOutcome outcome = Copy("src", {"a.bin", "run.sh"}, "dst");
  EXPECT_TRUE(outcome.Whole());
  EXPECT_EQ(outcome.itemsDone, 2u);
  // ReadTree compares names and bytes only, so time, attributes and permission bits need the
  // separate checks below.
  EXPECT_EQ(ReadTree(Host("dst")), ReadTree(Host("src")));
  unsigned attributes = 0;
  ASSERT_EQ(_dos_getfileattr(Dos("dst/a.bin").c_str(), &attributes), 0u);
  EXPECT_EQ(attributes, static_cast<unsigned>(_A_HIDDEN | _A_ARCH));
  struct stat a, b;
  stat(Host("src/a.bin").c_str(), &a);
  stat(Host("dst/a.bin").c_str(), &b);
  EXPECT_EQ(a.st_mtime, b.st_mtime);
  // The DOS attributes have no execute bit, so it can only be checked on the host file. `b` is
  // reused; the times were compared before this.
  stat(Host("dst/run.sh").c_str(), &b);
  EXPECT_TRUE(b.st_mode & S_IXUSR) << "an executable stays executable";
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ui.verb, kCopyVerb);
  EXPECT_EQ(ui.itemsCounted, 2);
  EXPECT_TRUE(ui.totalShown);
  // The total has to end exactly at its maximum, or the progress display would close short of the
  // end or past it.
  EXPECT_EQ(ui.lastTotalDone, ui.lastTotal);
  EXPECT_EQ(ui.opened, 1);
  EXPECT_EQ(ui.closed, 1);
}

TEST_F(Transfer, ATreeIsCopiedDirectoryBeforeContentsAndCompareWhole) {
  WriteAll(Host("src/D/x.txt"), "x");
  WriteAll(Host("src/D/E/y.txt"), "yy");
  // 70000 bytes is more than a 16-bit count can hold (65535), so a length cut to 16 bits would
  // show up in the comparison.
  WriteAll(Host("src/D/E/F/z.txt"), Pattern(70000, 3));
  // ReadTree lists folders as entries of their own, so an empty folder lost on the way makes the
  // trees differ.
  sandbox.makeDir("src/D/empty");
  sandbox.makeDir("dst");
  EXPECT_TRUE(Copy("src", {"D"}, "dst").Whole());
  EXPECT_EQ(ReadTree(Host("dst/D")), ReadTree(Host("src/D")));
}

TEST_F(Transfer, TheTargetMustBeAnExistingDirectory) {
  WriteAll(Host("src/a"), "a");
  WriteAll(Host("file"), "f");
  // A folder's name typed with a trailing blank names no folder.
  for (const std::string& target : {std::string("T:\\missing"), std::string("T:\\file"), std::string("T:\\*.*"),
                                    std::string("Q:\\"), std::string("T:\\src ")}) {
    SCOPED_TRACE(target);
    // Each target is tried as a copy and then as a move, one box apiece. Clearing here keeps box 0
    // the copy's and box 1 the move's in every round.
    ui.boxes.clear();
    TransferList list = Items("src", {"a"});
    for (bool move : {false, true}) {
      OperationOutcome outcome = CopyMoveMarked(ui, Dos("src").c_str(), list, settings, target.c_str(), move);
      EXPECT_TRUE(outcome.declined);
    }
    // ASSERT, because the lines below index both boxes.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, kCopyTargetMissing);
    EXPECT_EQ(ui.boxes[1].text, kMoveTargetMissing);
    EXPECT_EQ(ui.boxes[0].caption, "");
  }
  // The comparison covers the whole drive, so a folder created for "missing", or a change to
  // "file", would be seen as well.
  EXPECT_EQ(ReadTree(Host("")), (Tree{{"src", "<dir>"}, {"src/a", "a"}, {"file", "f"}})) << "nothing written anywhere";
  // A drive root is a target.
  EXPECT_TRUE(CopyMoveMarked(ui, Dos("src").c_str(), Items("src", {"a"}), settings, "T:\\", false).Whole());
  EXPECT_EQ(ReadAll(Host("a")), "a");
}

// Every method with confirmation off, in the file's own directory and into
// another one holding a file of the same name.
struct MethodCase {
  int16_t method;
  bool ownDirectory;
  std::string box;              // the one report, "" for none
  // ReadTree returns a sorted map, so the names must be listed in sorted order: A.000 comes before
  // A.TXT because '0' sorts before 'T'.
  std::vector<std::string> files;  // what the target folder holds afterwards, name=content
  bool stopped;
};

TEST_F(Transfer, EachMethodInItsOwnDirectoryAndAcrossDirectories) {
  const std::string same = Fmt(kCopySamePath, "T:\\src\\A.TXT");
  const std::string exists = Fmt(kCopyExists, "T:\\dst\\A.TXT");
  const std::string existsOwn = Fmt(kCopyExists, "T:\\src\\A.TXT");
  // In its own directory the incoming file is also the existing one. OW_NEVER reports it and goes
  // on, OW_IF_NEWER and OW_ALWAYS would replace the file by itself and stop, OW_NUMBER_NEW makes a
  // second copy as A.000, and OW_NUMBER_OLD would rename the source away and is refused. Across
  // directories the same methods act on two separate files.
  const MethodCase cases[] = {
      {OW_NEVER, true, existsOwn, {"A.TXT=new"}, false},
      {OW_IF_NEWER, true, same, {"A.TXT=new"}, true},
      {OW_ALWAYS, true, same, {"A.TXT=new"}, true},
      {OW_NUMBER_NEW, true, "", {"A.000=new", "A.TXT=new"}, false},
      {OW_NUMBER_OLD, true, Fmt(kSameDirNoRename, "T:\\src\\A.TXT"), {"A.TXT=new"}, true},
      {OW_NEVER, false, exists, {"A.TXT=old"}, false},
      {OW_IF_NEWER, false, "", {"A.TXT=new"}, false},  // the old one is older
      {OW_ALWAYS, false, "", {"A.TXT=new"}, false},
      {OW_NUMBER_NEW, false, "", {"A.000=new", "A.TXT=old"}, false},
      {OW_NUMBER_OLD, false, "", {"A.000=old", "A.TXT=new"}, false},
  };
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.method) + (c.ownDirectory ? " own" : " other"));
    // Both folders are rebuilt for every row, since a row may leave a numbered file or a replaced
    // A.TXT behind.
    std::filesystem::remove_all(Host("src"));
    std::filesystem::remove_all(Host("dst"));
    WriteAll(Host("src/A.TXT"), "new");
    WriteAll(Host("dst/A.TXT"), "old");
    // The target is a year older than the source (2001 against 2002), so OW_IF_NEWER has to
    // overwrite in the row that goes across directories.
    SetHostTime(Host("dst/A.TXT"), 2001, 1, 1);
    SetHostTime(Host("src/A.TXT"), 2002, 1, 1);
    ui = ScriptedOperationUi();
    // Cancel answers the question the "same directory" rename repeats.
    settings.OW_Check = 0;
    settings.OW_Method = c.method;
    OperationOutcome outcome = Copy("src", {"A.TXT"}, c.ownDirectory ? "src" : "dst");
    std::vector<std::string> texts = ui.Texts();
    if (c.box.empty()) {
      EXPECT_TRUE(texts.empty()) << (texts.empty() ? "" : texts[0]);
    } else {
      // Only the first box is compared: it names the reason, and a stop can add further boxes
      // after it.
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts[0], c.box);
    }
    Tree folder = ReadTree(Host(c.ownDirectory ? "src" : "dst"));
    std::vector<std::string> files;
    for (const auto& [name, content] : folder) files.push_back(name + "=" + content);
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(outcome.stopped, c.stopped);
    if (!c.ownDirectory) {
      EXPECT_EQ(ReadAll(Host("src/A.TXT")), "new") << "a copy never touches its source";
    }
  }
}

TEST_F(Transfer, RenamingTheIncomingOrTheExistingFileAsksForTheName) {
  WriteAll(Host("src/A.TXT"), "new");
  WriteAll(Host("dst/A.TXT"), "old");
  WriteAll(Host("dst/TAKEN.TXT"), "taken");
  settings.OW_Check = 0;
  settings.OW_Method = OW_RENAME_NEW;
  // Answers given in turn: the first collides with a file in dst and is refused, the second is
  // free and ends the questions.
  std::vector<std::string> typed = {"TAKEN.TXT", "B.TXT"};
  ui.onName = [&](char* text, const char* caption, const char* label) {
    EXPECT_STREQ(caption, kRenameCaption);
    EXPECT_STREQ(label, kRenameNewLabel);
    // The dialog hands over its text buffer and reads the typed name back from it, so the handler
    // writes in place.
    std::strcpy(text, typed.front().c_str());
    typed.erase(typed.begin());
    return true;
  };
  // After the name that is taken, the question comes back although
  // confirmation is off; OK there keeps the method.
  ui.onConflict = [](ConflictQuestion&) { return true; };
  EXPECT_TRUE(Copy("src", {"A.TXT"}, "dst").Whole());
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Fmt(kNewNameExists, "T:\\dst\\TAKEN.TXT")});
  // The first round goes straight to the name because OW_Check is 0. The single conflict question
  // is the one that follows the taken name.
  EXPECT_EQ(ui.conflicts.size(), 1u);
  EXPECT_EQ(ReadAll(Host("dst/B.TXT")), "new");
  EXPECT_EQ(ReadAll(Host("dst/A.TXT")), "old");

  // A fresh script drops the recorded boxes and also the handler that refers to `typed`. The files
  // stay: dst/A.TXT still holds "old" for the next step to rename.
  ui = ScriptedOperationUi();
  settings.OW_Method = OW_RENAME_OLD;
  ui.onName = [](char* text, const char*, const char* label) {
    EXPECT_STREQ(label, kRenameOldLabel);
    std::strcpy(text, "OLD.TXT");
    return true;
  };
  EXPECT_TRUE(Copy("src", {"A.TXT"}, "dst").Whole());
  // The existing file gives way under the typed name and the incoming one takes A.TXT, the reverse
  // of OW_RENAME_NEW above.
  EXPECT_EQ(ReadAll(Host("dst/OLD.TXT")), "old");
  EXPECT_EQ(ReadAll(Host("dst/A.TXT")), "new");

  // Cancel on the name stops quietly; a name with a wildcard or a trailing
  // blank is refused and asked again.
  ui = ScriptedOperationUi();
  settings.OW_Method = OW_RENAME_NEW;
  // Three answers in turn: one with a wildcard, one with a trailing blank, and an entry that makes
  // the handler return false, which is Cancel.
  std::vector<std::string> names = {"X*.TXT", "Y.TXT ", ""};
  ui.onConflict = [](ConflictQuestion&) { return true; };
  ui.onName = [&](char* text, const char*, const char*) {
    if (names.front().empty()) return false;
    std::strcpy(text, names.front().c_str());
    names.erase(names.begin());
    return true;
  };
  OperationOutcome outcome = Copy("src", {"A.TXT"}, "dst");
  EXPECT_TRUE(outcome.stopped);
  // Two refused names give two boxes. The Cancel that ends the exchange adds none, not even the
  // notice that the rest stops.
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{Fmt(kBadFileName, "X*.TXT"), Fmt(kBadFileName, "Y.TXT ")}));
  // A.TXT has held "new" since the OW_RENAME_OLD step, and the cancelled operation leaves it so.
  EXPECT_EQ(ReadAll(Host("dst/A.TXT")), "new");
}

TEST_F(Transfer, TheFollowUpHoldsForOneOperationOnly) {
  for (const char* name : {"A", "B", "C"}) {
    WriteAll(Host(std::string("src/") + name), "new");
    WriteAll(Host(std::string("dst/") + name), "old");
  }
  // "以降同設定" with "常に上書き" at the first conflict: no more questions.
  Conflicts(OW_ALWAYS, 1);
  // All three names exist in dst, so three conflicts arise, but the first answer settles B and C
  // too.
  EXPECT_TRUE(Copy("src", {"A", "B", "C"}, "dst").Whole());
  EXPECT_EQ(ui.conflicts.size(), 1u);
  EXPECT_EQ(ui.conflicts[0].method, settings.OW_Method) << "preselected from the settings";
  EXPECT_TRUE(ui.conflicts[0].showFollowUp);
  for (const char* name : {"A", "B", "C"}) EXPECT_EQ(ReadAll(Host(std::string("dst/") + name)), "new");
  // The next operation asks again, from the settings.
  ui.conflicts.clear();
  Conflicts(OW_NEVER, 0);
  Copy("src", {"A", "B"}, "dst");
  // With followUp 0 the answer holds for one file, so A and B each ask.
  EXPECT_EQ(ui.conflicts.size(), 2u);
  EXPECT_EQ(ui.conflicts[1].followUp, 0);
}

TEST_F(Transfer, NeverWithFollowUpAndNoConfirmationSkipsSilently) {
  WriteAll(Host("src/A"), "new");
  WriteAll(Host("dst/A"), "old");
  settings.OW_Check = 0;
  settings.OW_Method = OW_NEVER;
  // This is what separates the case from the OW_NEVER row of the method table, which expects a
  // report: with the follow-up already set, the file is passed over without a box.
  settings.OW_Next = 1;
  OperationOutcome outcome = Copy("src", {"A"}, "dst");
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(ui.conflicts.empty());
  // A skipped file does not count as done, so a caller can tell from the count that nothing was
  // copied.
  EXPECT_EQ(outcome.itemsDone, 0u);
  EXPECT_EQ(ReadAll(Host("dst/A")), "old");
}

TEST_F(Transfer, CancelInTheConflictStopsAndTellsTheRestStops) {
  WriteAll(Host("src/A"), "new");
  WriteAll(Host("src/B"), "new");
  WriteAll(Host("dst/A"), "old");
  // No conflict handler is set, and the scripted UI then answers Cancel.
  OperationOutcome outcome = Copy("src", {"A", "B"}, "dst");
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{kRestStopped});
  // B has no counterpart in dst and would have copied without a question. Its absence shows that
  // Cancel ends the whole operation, not just the file asked about.
  EXPECT_FALSE(sandbox.exists("dst/B"));
  EXPECT_EQ(ReadAll(Host("dst/A")), "old");
}

// OW_IF_NEWER with an equally old target: nothing is written and the source
// of a move stays, within a drive and between drives alike.
TEST_F(Transfer, AnEquallyOldTargetIsNeverOverwrittenAndItsSourceNeverDeleted) {
  SandboxDrive other{'U'};
  for (const char* kind : {"copy", "same-drive move", "move between drives"}) {
    SCOPED_TRACE(kind);
    // remove_all on a path that does not exist is no error, so the first round needs no special
    // case.
    std::filesystem::remove_all(Host("src"));
    std::filesystem::remove_all(Host("dst"));
    std::filesystem::remove_all(other.hostPath("dst"));
    bool move = std::string(kind) != "copy";
    bool otherDrive = std::string(kind) == "move between drives";
    // The same target is needed twice: as a host path for making and reading files, and as a DOS
    // path for the call below.
    std::string targetHost = otherDrive ? other.hostPath("dst") : Host("dst");
    WriteAll(Host("src/A"), "new");
    WriteAll(targetHost + "/A", "old");
    // Both files get the same stamp, noon on 5 May 2001, while their contents differ, so the
    // contents tell whether anything was written.
    SetHostTime(Host("src/A"), 2001, 5, 5);
    SetHostTime(targetHost + "/A", 2001, 5, 5);
    ui = ScriptedOperationUi();
    settings.OW_Check = 0;
    settings.OW_Method = OW_IF_NEWER;
    TransferList list = Items("src", {"A"});
    CopyMoveMarked(ui, Dos("src").c_str(), list, settings, otherDrive ? "U:\\dst" : "T:\\dst", move);
    // The streamed text is evaluated only when the check fails, which is when a box exists to be
    // read.
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
    EXPECT_EQ(ReadAll(Host("src/A")), "new");
    EXPECT_EQ(ReadAll(targetHost + "/A"), "old");
  }
}

TEST_F(Transfer, FreeSpaceIsAskedForSeveralItemsAndMeasuredForOne) {
  // The volume has 262144 bytes. a and b take 204800 each, so either fits alone but the two
  // (409600) do not; big needs 409600 by itself.
  SmallTmpfs small(sandbox, "small", 256 << 10);
  if (!small.mounted()) GTEST_SKIP() << "mounting a tmpfs was refused: the free-space cases need one";
  WriteAll(Host("src/a"), Pattern(200 << 10, 1));
  WriteAll(Host("src/b"), Pattern(200 << 10, 2));
  WriteAll(Host("src/big"), Pattern(400 << 10, 3));
  // Several items: the question first; No does nothing.
  ui.onAsk = [](const ScriptedOperationUi::Box&) { return IDNO; };
  OperationOutcome outcome = Copy("src", {"a", "b"}, "small");
  // Declined, not stopped: the question comes before the first file, so nothing had begun. The
  // single large item below ends as stopped instead.
  EXPECT_TRUE(outcome.declined);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{kCopyNoRoomQuestion});
  EXPECT_EQ(ui.boxes[0].caption, kConfirmCaption);
  EXPECT_EQ(ui.boxes[0].style, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
  EXPECT_TRUE(ReadTree(small.path()).empty());
  // One item too large: its own message, and the operation stops.
  ui = ScriptedOperationUi();
  outcome = Copy("src", {"big"}, "small");
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{kCopyNoSpace});
  EXPECT_TRUE(ReadTree(small.path()).empty());
  // A move within one drive needs no room and is not asked about.
  ui = ScriptedOperationUi();
  // Any question would be answered No and the move would not be whole, so the result below also
  // proves that none was asked.
  ui.onAsk = [](const ScriptedOperationUi::Box&) { return IDNO; };
  WriteAll(Host("src2/a"), Pattern(300 << 10, 4));
  WriteAll(Host("src2/b"), Pattern(300 << 10, 5));
  sandbox.makeDir("dst2");
  EXPECT_TRUE(Copy("src2", {"a", "b"}, "dst2", true).Whole());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(Transfer, ASameDriveMoveOfATreeRenamesAndRemovesTheSourceFolders) {
  WriteAll(Host("src/D/x"), "x");
  WriteAll(Host("src/D/E/y"), "y");
  Tree before = ReadTree(Host("src/D"));
  // Part of it exists at the target: file by file, by rename.
  WriteAll(Host("dst/D/E/other"), "other");
  // D already exists at the target, so the folder cannot be renamed as one. x and E/y move into
  // the existing folders, and the emptied source folders have to go afterwards.
  EXPECT_TRUE(Copy("src", {"D"}, "dst", true).Whole());
  EXPECT_FALSE(sandbox.exists("src/D"));
  // Not const, because operator[] is used on it. A missing name yields an empty string and so
  // fails the comparison.
  Tree after = ReadTree(Host("dst/D"));
  EXPECT_EQ(after["x"], "x");
  EXPECT_EQ(after["E/y"], "y");
  EXPECT_EQ(after["E/other"], "other");
  EXPECT_TRUE(ui.boxes.empty()) << "no deletion question within one drive";
  // None of it exists: one rename of the folder.
  WriteAll(Host("src/F/G/z"), "z");
  // Taken before the move, since the source is gone once it succeeds.
  Tree whole = ReadTree(Host("src/F"));
  EXPECT_TRUE(Copy("src", {"F"}, "dst", true).Whole());
  EXPECT_EQ(ReadTree(Host("dst/F")), whole);
  EXPECT_FALSE(sandbox.exists("src/F"));
  (void)before;
}

TEST_F(Transfer, AMoveBetweenDrivesAsksBeforeDeletingTheSources) {
  SandboxDrive other{'U'};
  WriteAll(Host("src/D/x"), "x");
  WriteAll(Host("src/y"), "y");
  Tree before = ReadTree(Host("src"));
  // No keeps the sources.
  ui.onAsk = [](const ScriptedOperationUi::Box&) { return IDNO; };
  // The list serves both moves: the answer No leaves every source in place, so its entries are
  // still valid for the second run.
  TransferList list = Items("src", {"D", "y"});
  CopyMoveMarked(ui, Dos("src").c_str(), list, settings, "U:\\", true);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{kDeleteSourcesQuestion});
  EXPECT_EQ(ui.boxes[0].caption, kMoveConfirmCaption);
  EXPECT_EQ(ReadTree(Host("src")), before);
  // No refers to the deletion alone. The copies on U: are complete and remain, which makes the
  // refused move a plain copy.
  EXPECT_EQ(ReadTree(other.host()), before);
  // Yes deletes them, files first, then the folders deepest first.
  std::filesystem::remove_all(other.hostPath("D"));
  std::filesystem::remove(other.hostPath("y"));
  // Without an onAsk handler the script answers Yes, as the emptied source folder below shows.
  ui = ScriptedOperationUi();
  EXPECT_TRUE(CopyMoveMarked(ui, Dos("src").c_str(), list, settings, "U:\\", true).Whole());
  EXPECT_TRUE(ReadTree(Host("src")).empty());
  EXPECT_EQ(ReadTree(other.host()), before);
  // With CheckMove off there is no question.
  WriteAll(Host("src/z"), "z");
  ui = ScriptedOperationUi();
  settings.CheckMove = 0;
  EXPECT_TRUE(CopyMoveMarked(ui, Dos("src").c_str(), Items("src", {"z"}), settings, "U:\\", true).Whole());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(sandbox.exists("src/z"));
}

TEST_F(Transfer, EachRowOfTheReportIsWordedForACopyAMoveBetweenDrivesOrASameDriveMove) {
  // A copy and a move between drives take their sources from U:, a
  // same-drive move from T:; only the last speaks of a move.
  SandboxDrive other{'U'};
  // The volume is mounted below T:, so T:\src and T:\small share a drive letter but not a file
  // system. The last case relies on this: a rename cannot cross it and the data has to be copied.
  SmallTmpfs small(sandbox, "small", 256 << 10);
  if (!small.mounted()) GTEST_SKIP() << "mounting a tmpfs was refused: the free-space rows need one";
  // The values index Case::texts, so their order must match the order of the three texts in each
  // row.
  enum Mode { COPY, MOVE_ACROSS, MOVE_WITHIN };
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> sources;  // below src
    std::vector<std::pair<std::string, std::string>> present;  // below the target
    const char* target;                                        // below T:
    const char* texts[3];                                      // by mode; null: no box
    const char* argument;                                      // what %s names
  };
  // 409600 bytes exceed the 262144 of the small volume alone; 204800 fit once but not twice.
  const std::string big = Pattern(400 << 10, 3), half = Pattern(200 << 10, 1);
  const Case cases[] = {
      {"a file of the name is there", {{"A", "new"}}, {{"A", "old"}}, "dst", {kCopyExists, kCopyExists, kMoveExists},
       "T:\\dst\\A"},
      {"a file of the folder's name is there", {{"D/x", "x"}}, {{"D", "file"}}, "dst",
       {kCopyDirBlocked, kCopyDirBlocked, kMoveDirBlocked}, "T:\\dst\\D"},
      {"one item too large", {{"big", big}}, {}, "small", {kCopyNoSpace, kCopyNoSpace, kMoveNoSpace}, nullptr},
      // A same-drive move needs no room, so it is not asked about; this one
      // crosses into another file system and then finds none.
      {"several too large", {{"a", half}, {"b", half}}, {}, "small",
       {kCopyNoRoomQuestion, kMoveNoRoomQuestion, kMoveNoSpace}, nullptr},
  };
  for (const Case& c : cases) {
    for (Mode mode : {COPY, MOVE_ACROSS, MOVE_WITHIN}) {
      SCOPED_TRACE(std::string(c.what) + (mode == COPY ? ", copy" : mode == MOVE_ACROSS ? ", move across" : ", move"));
      const char letter = mode == MOVE_WITHIN ? 'T' : 'U';
      const std::string sourceHost = mode == MOVE_WITHIN ? Host("src") : other.hostPath("src");
      fs::remove_all(sourceHost);
      fs::remove_all(Host("dst"));
      // Empties the volume from inside, because its folder is the mount point and has to stay.
      for (const auto& entry : fs::directory_iterator(small.path())) fs::remove_all(entry.path());
      sandbox.makeDir("dst");
      for (const auto& [name, data] : c.sources) WriteAll(sourceHost + "/" + name, data);
      for (const auto& [name, data] : c.present) WriteAll(Host(std::string(c.target) + "/" + name), data);
      // Both trees are recorded before the transfer, as the measure for the loss check at the end.
      const Tree sources = ReadTree(sourceHost), target = ReadTree(Host(c.target));
      std::vector<std::string> items;
      for (const auto& source : c.sources) {
        // The marked item is the first part of the path: "D/x" gives "D", and "A", having no
        // slash, gives all of itself because find returns npos. Files in one folder lead to the
        // same item, which is added only once.
        const std::string item = source.first.substr(0, source.first.find('/'));
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
      }
      // Items() looks names up on T: only, so the listing is built here for whichever drive the
      // mode takes its sources from.
      Listing listing;
      for (const std::string& item : items) {
        find_t found{};
        ASSERT_EQ(_dos_findfirst((std::string(1, letter) + ":\\src\\" + item).c_str(), 0x37, &found), 0u) << item;
        _dos_findclose(&found);
        FileEntry entry{};
        EntryFromFind(entry, found, 0);
        entry.marked = 1;
        listing.Append(entry);
      }
      const std::string from = std::string(1, letter) + ":\\src", to = std::string("T:\\") + c.target;
      TransferList list;
      ASSERT_TRUE(CollectMarkedItems(listing, 1, from.c_str(), true, list));
      ui = ScriptedOperationUi();
      // No to every question keeps the case at its first report: nothing is started without room,
      // and no source is deleted after a copy.
      ui.onAsk = [](const ScriptedOperationUi::Box&) { return IDNO; };
      settings.OW_Check = 0;
      settings.OW_Method = OW_NEVER;
      CopyMoveMarked(ui, from.c_str(), list, settings, to.c_str(), mode != COPY);
      const std::vector<std::string> texts = ui.Texts();
      ASSERT_FALSE(texts.empty());
      const char* format = c.texts[mode];
      // Rows without an argument expect the text as it stands; the others name the path that is in
      // the way.
      EXPECT_EQ(texts[0], c.argument ? Fmt(format, c.argument) : std::string(format));
      // Nothing was lost: the target's files stay, and each source is whole
      // where it was or where it went.
      const Tree sourcesAfter = ReadTree(sourceHost), targetAfter = ReadTree(Host(c.target));
      for (const auto& [name, data] : target) {
        auto it = targetAfter.find(name);
        EXPECT_TRUE(it != targetAfter.end() && it->second == data) << name;
      }
      // A source may be left whole or have arrived whole, since with several items one can get
      // through before the room runs out. A file that was at the target beforehand does not count
      // as the arrival, hence the look into `target`.
      for (const auto& [name, data] : sources) {
        auto left = sourcesAfter.find(name), went = targetAfter.find(name);
        EXPECT_TRUE((left != sourcesAfter.end() && left->second == data) ||
                    (went != targetAfter.end() && went->second == data && !target.count(name)))
            << name;
      }
    }
  }
}

TEST_F(Transfer, AFolderIsNeverCopiedIntoItself) {
  WriteAll(Host("D/x"), "x");
  sandbox.makeDir("D/sub");
  Tree before = ReadTree(Host("D"));
  // The folder itself and a folder below it are both inside the item. Copying there would add to
  // the very tree that is being read.
  for (const char* target : {"D", "D/sub"}) {
    for (bool move : {false, true}) {
      SCOPED_TRACE(std::string(target) + (move ? " move" : " copy"));
      ui = ScriptedOperationUi();
      OperationOutcome outcome = Copy("", {"D"}, target, move);
      EXPECT_TRUE(outcome.declined);
      // The report names the folder being transferred, not the target, so both targets give the
      // same text.
      EXPECT_EQ(ui.Texts(), std::vector<std::string>{Fmt(move ? kMoveIntoItself : kCopyIntoItself, "T:\\D")});
      EXPECT_EQ(ReadTree(Host("D")), before);
    }
  }
}

TEST_F(Transfer, OneFileSpeltTwoWaysIsTheSamePathAndIsNeverReplaced) {
  // The same folder reached through a second drive letter.
  SandboxDrive alias{'U'};
  // U: now points at the root of T:, so T:\A.TXT and U:\A.TXT are one file under two paths.
  // Comparing the path texts would not find this out.
  HostMapDrive('U', Host(""), DriveKind::Fixed);
  WriteAll(Host("A.TXT"), "only copy");
  settings.OW_Check = 0;
  // Overwriting without a question leaves only the recognition of the same file between the
  // operation and the loss of its contents.
  settings.OW_Method = OW_ALWAYS;
  TransferList list = Items("", {"A.TXT"});
  for (bool move : {false, true}) {
    ui = ScriptedOperationUi();
    OperationOutcome outcome = CopyMoveMarked(ui, "T:\\", list, settings, "U:\\", move);
    EXPECT_TRUE(outcome.stopped);
    // The move is reported in the copy's words too, because it goes from T: to U: and so counts as
    // a move between drives.
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{Fmt(kCopySamePath, "T:\\A.TXT")});
    EXPECT_EQ(ReadAll(Host("A.TXT")), "only copy");
  }
}

TEST_F(Transfer, AMoveIntoALinkToItsOwnFolderIsTheSamePathAndKeepsTheFile) {
  // The rename that a same-drive move tries first must not take the file
  // reached through the link for a free name.
  WriteAll(Host("src/A.TXT"), "only copy");
  // T:\L\A.TXT and T:\src\A.TXT are one file, this time under a single drive letter, so the
  // wording expected below is that of a move.
  ASSERT_EQ(symlink(Host("src").c_str(), Host("L").c_str()), 0);
  settings.OW_Check = 0;
  settings.OW_Method = OW_ALWAYS;
  // With the deletion question off, no answer from the script could be what saves the file.
  settings.CheckMove = 0;
  OperationOutcome outcome = Copy("src", {"A.TXT"}, "L", true);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Fmt(kMoveSamePath, Dos("src/A.TXT"))});
  EXPECT_EQ(ReadAll(Host("src/A.TXT")), "only copy");
}

TEST_F(Transfer, ALinkToAFolderGoesAsALinkNeverItsTree) {
  WriteAll(Host("outside/big"), "not to be copied");
  sandbox.makeDir("src");
  ASSERT_EQ(symlink(Host("outside").c_str(), Host("src/L").c_str()), 0);
  sandbox.makeDir("dst");
  EXPECT_TRUE(Copy("src", {"L"}, "dst").Whole());
  // ReadTree records a link by its target text and does not walk into it, so a copied tree would
  // show up as "<dir>" plus the file.
  EXPECT_EQ(ReadTree(Host("dst")), (Tree{{"L", "-> " + Host("outside")}}));
  // Moved between drives, the link goes and its folder stays.
  SandboxDrive other{'U'};
  EXPECT_TRUE(CopyMoveMarked(ui, Dos("src").c_str(), Items("src", {"L"}), settings, "U:\\", true).Whole());
  EXPECT_FALSE(sandbox.exists("src/L"));
  // Deleting the source through the link would have emptied the folder it points to; only the link
  // itself may go.
  EXPECT_EQ(ReadAll(Host("outside/big")), "not to be copied");
  EXPECT_EQ(ReadTree(other.host()), (Tree{{"L", "-> " + Host("outside")}}));
}

TEST_F(Transfer, AReadOnlyFolderTakesItsFilesAndStaysReadOnly) {
  WriteAll(Host("src/R/a"), "a");
  // Set after the file inside was made. The copy has to create R/a in a folder that carries the
  // same attribute at the target.
  ASSERT_EQ(_dos_setfileattr(Dos("src/R").c_str(), _A_RDONLY), 0u);
  sandbox.makeDir("dst");
  EXPECT_TRUE(Copy("src", {"R"}, "dst").Whole());
  EXPECT_EQ(ReadAll(Host("dst/R/a")), "a");
  unsigned attributes = 0;
  ASSERT_EQ(_dos_getfileattr(Dos("dst/R").c_str(), &attributes), 0u);
  EXPECT_TRUE(attributes & _A_RDONLY);
  struct stat info;
  // The read-only attribute and the host's permission bits are separate. Were the attribute turned
  // into a missing write bit, the host could refuse new files in the folder.
  stat(Host("dst/R").c_str(), &info);
  EXPECT_TRUE(info.st_mode & S_IWUSR) << "the host folder stays writable";
}

TEST_F(Transfer, AFileFromACdRomLosesOnlyItsReadOnlyBit) {
  SandboxDrive cd{'V'};
  // V: keeps its folder but is now reported as a CD-ROM, the kind of drive for which ClrRDO_CD
  // matters.
  HostMapDrive('V', cd.host(), DriveKind::CdRom);
  WriteAll(cd.hostPath("a.txt"), "a");
  SetHostTime(cd.hostPath("a.txt"), 1995, 3, 3);
  ASSERT_EQ(_dos_setfileattr("V:\\a.txt", _A_RDONLY | _A_HIDDEN), 0u);
  sandbox.makeDir("dst");
  Listing listing;
  find_t found{};
  ASSERT_EQ(_dos_findfirst("V:\\a.txt", 0x37, &found), 0u);
  FileEntry entry{};
  EntryFromFind(entry, found, 0);
  listing.Append(entry);
  // The same file is copied with the setting on and then off. Each round starts without the target
  // file, so no conflict arises; removing a file that is not there is no error.
  for (int16_t clear : {1, 0}) {
    std::filesystem::remove(Host("dst/a.txt"));
    settings.ClrRDO_CD = clear;
    TransferList list;
    CollectMarkedItems(listing, 1, "V:\\", true, list);
    EXPECT_TRUE(CopyMoveMarked(ui, "V:\\", list, settings, Dos("dst").c_str(), false).Whole());
    unsigned attributes = 0;
    ASSERT_EQ(_dos_getfileattr(Dos("dst/a.txt").c_str(), &attributes), 0u);
    // The mask leaves out the archive bit, which this test does not pin. Hidden must survive in
    // both rounds; only read-only depends on the setting.
    EXPECT_EQ(attributes & 0x07u, clear ? static_cast<unsigned>(_A_HIDDEN) : static_cast<unsigned>(_A_RDONLY | _A_HIDDEN));
    struct stat a, b;
    stat(cd.hostPath("a.txt").c_str(), &a);
    stat(Host("dst/a.txt").c_str(), &b);
    // Changing the attributes of the finished copy must not cost it the time taken over from the
    // source.
    EXPECT_EQ(a.st_mtime, b.st_mtime);
  }
}

TEST_F(Transfer, AllNineHundredNinetyNineNumberedNamesTakenIsLikeNever) {
  WriteAll(Host("src/A.TXT"), "new");
  WriteAll(Host("dst/A.TXT"), "old");
  // Takes A.000 to A.998, which is 999 names. A.999 stays free, yet the report below is expected,
  // so 998 is the last number tried.
  for (int i = 0; i < 999; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "dst/A.%03d", i);
    WriteAll(Host(name), "n");
  }
  settings.OW_Check = 0;
  settings.OW_Method = OW_NUMBER_NEW;
  OperationOutcome outcome = Copy("src", {"A.TXT"}, "dst");
  // With no number left the file is neither written nor counted, and the report is the one
  // OW_NEVER gives.
  EXPECT_EQ(outcome.itemsDone, 0u);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Fmt(kCopyExists, "T:\\dst\\A.TXT")});
  EXPECT_EQ(ReadAll(Host("dst/A.TXT")), "old");
  // The dialog is told there is no numbered name.
  ui = ScriptedOperationUi();
  settings.OW_Check = 1;
  // A starting value that differs from the expected one, so a handler that was never called cannot
  // pass the check.
  std::string numbered = "unset";
  ui.onConflict = [&](ConflictQuestion& q) {
    numbered = q.numberedName;
    return false;
  };
  Copy("src", {"A.TXT"}, "dst");
  EXPECT_EQ(numbered, "");
}

TEST_F(Transfer, AFolderThatCannotBeMadeIsReportedOnceAndItsTreeSkipped) {
  WriteAll(Host("src/D/a"), "a");
  WriteAll(Host("src/D/b"), "b");
  WriteAll(Host("src/D/E/c"), "c");
  WriteAll(Host("src/z"), "z");
  SmallTmpfs target(sandbox, "dst", 1 << 20);
  // The sources lie outside the mount and are already written. MakeReadOnly is tried only if the
  // mount succeeded, and from then on nothing can be created in dst.
  if (!target.mounted() || !target.MakeReadOnly()) GTEST_SKIP() << "a read-only tmpfs could not be mounted";
  OperationOutcome outcome = Copy("src", {"D"}, "dst");
  EXPECT_TRUE(outcome.failed);
  // One box for the whole of D: a, b and E/c are not tried one by one, as each would fail for the
  // same reason.
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Fmt(kCopyDirNotMade, "T:\\dst\\D")});
  // A file that cannot be created is reported and the operation goes on.
  ui = ScriptedOperationUi();
  outcome = Copy("src", {"z"}, "dst");
  // ASSERT guards the indexing below. The first box is left open; the second and third name the
  // target file that could not be created.
  ASSERT_GE(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[1].text, Fmt(kTargetCannotCreate, "T:\\dst\\z"));
  EXPECT_EQ(ui.boxes[2].text, Fmt(kCopyTargetOpen, "T:\\dst\\z"));
  // A failed file does not end the operation, unlike the locked source in the next test.
  EXPECT_FALSE(outcome.stopped);
}

TEST_F(Transfer, ALockedSourceGivesItsThreeMessagesAndStops) {
  WriteAll(Host("src/a"), "a");
  WriteAll(Host("src/b"), "b");
  sandbox.makeDir("dst");
  OFSTRUCT info;
  // The handle is held across the copy, and its exclusive share mode makes the copy's own open of
  // a fail.
  HFILE held = OpenFile("T:\\src\\a", &info, OF_READ | OF_SHARE_EXCLUSIVE);
  ASSERT_NE(held, HFILE_ERROR);
  OperationOutcome outcome = Copy("src", {"a", "b"}, "dst");
  _lclose(held);
  EXPECT_TRUE(outcome.stopped);
  // Three boxes belong to a, from the failed open up to the general error; the fourth tells that b
  // is no longer tried.
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{Fmt(kCannotOpenFile, "T:\\src\\a"), Fmt(kSourceCannotOpen, "T:\\src\\a"),
                                                  kUnknownError, kRestStopped}));
  EXPECT_TRUE(ReadTree(Host("dst")).empty());
}

TEST_F(Transfer, NamesThatAreNotCp932AndPathsAtTheLimitAreCopied) {
  // A host name that cp932 cannot write travels under its alias, whole.
  WriteAll(Host("src/caf\xC3\xA9-\xF0\x9F\x98\x80.txt"), "emoji");
  find_t found{};
  // The alias is found by listing the folder, which works because src holds just this one file so
  // far; the entries "." and ".." are stepped over.
  ASSERT_EQ(_dos_findfirst("T:\\src\\*.*", 0x37, &found), 0u);
  while (std::string(found.name) == "." || std::string(found.name) == "..") ASSERT_EQ(_dos_findnext(&found), 0u);
  _dos_findclose(&found);
  std::string alias = found.name;
  sandbox.makeDir("dst");
  EXPECT_TRUE(Copy("src", {alias}, "dst").Whole());
  // On the host the copy carries the alias as its real name, since only the alias passes through
  // the DOS paths.
  EXPECT_EQ(ReadTree(Host("dst")), (Tree{{alias, "emoji"}}));
  // A target path past 303 bytes is reported, nothing written.
  std::string deep = "dst";
  while (Dos(deep).size() < 290) deep += "/dddddddddd";
  // Each round adds 11 bytes to the 6 of T:\dst, so the loop ends at 292 after 26 rounds. The
  // folder is still within the limit; a backslash and the 23 bytes of the file name bring the
  // target to 316.
  sandbox.makeDir(deep);
  WriteAll(Host("src/long-name-of-a-file.txt"), "x");
  ui = ScriptedOperationUi();
  OperationOutcome outcome = Copy("src", {"long-name-of-a-file.txt"}, deep);
  EXPECT_TRUE(outcome.failed);
  ASSERT_FALSE(ui.boxes.empty());
  // The report names the file only, not the path that is too long.
  EXPECT_EQ(ui.boxes[0].text, Fmt(kPathTooLong, "long-name-of-a-file.txt"));
}

}  // namespace
