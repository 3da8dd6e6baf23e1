// Deleting through the operation interface, answered by a script: the path
// and tree primitives, and the marked entries with every confirmation.
#include "tree_fixture.h"

#include "fileops/delete.h"
#include "fileops/fileop_texts.h"
#include "listing/classify.h"
#include "listing/selection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using namespace fileops_test;
using namespace fileop_text;

// Runs the delete operations against real files in a sandbox on drive T:, with a scripted
// interface in place of the user. A test creates its tree, sets the answers through the callbacks
// of `ui`, and calls DeletePath, DeleteTree or, through Run, DeleteMarked. It then checks three
// things: the outcome, the questions and boxes that `ui` recorded, and what is left on disk. Items
// builds the list from the disk, so the files must exist before it is called.
class Delete : public OperationTest {
 protected:
  TransferList Items(const std::vector<std::string>& names, const std::string& folder = "") {
    Listing listing;
    for (const std::string& name : names) {
      // The entry comes from a real directory search, so its attributes are those on disk. A name
      // that is not found fails the test here.
      find_t found{};
      std::string path = Dos(folder.empty() ? name : folder + "/" + name);
      EXPECT_EQ(_dos_findfirst(path.c_str(), 0x37, &found), 0u) << path;
      _dos_findclose(&found);
      FileEntry entry{};
      EntryFromFind(entry, found, 0);
      entry.marked = 1;
      listing.Append(entry);
    }
    TransferList list;
    // The list is collected before any deletion starts, so DeleteMarked works from a snapshot of
    // the tree.
    EXPECT_TRUE(CollectMarkedItems(listing, 1, Dos(folder).c_str(), true, list));
    return list;
  }
  OperationOutcome Run(const std::vector<std::string>& names) {
    // `settings` is read at this call; tests that switch a confirmation off must do so before Run.
    return DeleteMarked(ui, Dos("").c_str(), Items(names), settings);
  }
  // Answers every delete question with `answer` and `followUp`.
  void Answer(int16_t answer, int16_t followUp = 0) {
    ui.onDelete = [answer, followUp](DeleteQuestion& q) {
      q.answer = answer;
      q.followUp = followUp;
      return true;
    };
  }
};

TEST_F(Delete, DeletePathRefusesOrClearsAndPutsTheBitsBackOnFailure) {
  WriteAll(Host("ro.txt"), "r");
  ASSERT_EQ(_dos_setfileattr(Dos("ro.txt").c_str(), _A_RDONLY | _A_HIDDEN), 0u);
  sandbox.makeDir("D");
  // With false, special files and directories are refused, each with its own result, and left in
  // place. With true, the same two paths go.
  EXPECT_EQ(DeletePath(ui, Dos("ro.txt").c_str(), false), DELETE_REFUSED_SPECIAL);
  EXPECT_EQ(DeletePath(ui, Dos("D").c_str(), false), DELETE_REFUSED_DIRECTORY);
  EXPECT_TRUE(sandbox.exists("ro.txt"));
  EXPECT_EQ(DeletePath(ui, Dos("ro.txt").c_str(), true), DELETE_DONE);
  EXPECT_EQ(DeletePath(ui, Dos("D").c_str(), true), DELETE_DONE);
  EXPECT_FALSE(sandbox.exists("ro.txt"));
  EXPECT_FALSE(sandbox.exists("D"));
  // A path already gone counts as deleted.
  EXPECT_EQ(DeletePath(ui, Dos("gone").c_str(), true), DELETE_DONE);
  EXPECT_TRUE(ui.boxes.empty());

  // A file held open by another user cannot go: reported, bits put back.
  WriteAll(Host("held.txt"), "h");
  ASSERT_EQ(_dos_setfileattr(Dos("held.txt").c_str(), _A_RDONLY | _A_SYSTEM), 0u);
  SmallTmpfs frozen(sandbox, "ro", 1 << 16);
  // Mounting may not be permitted where the tests run; then only this part is left out.
  if (frozen.mounted()) {
    // The file has to be written before the mount turns read-only.
    WriteAll(Host("ro/x"), "x");
    ASSERT_TRUE(frozen.MakeReadOnly());
    EXPECT_EQ(DeletePath(ui, Dos("ro/x").c_str(), true), DELETE_FAILED);
    // The expected message is built from the program's own template, with the path put in place of
    // %s.
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{std::string(kCannotDelete).replace(std::string(kCannotDelete).find("%s"), 2, "T:\\ro\\x")});
    EXPECT_TRUE(sandbox.exists("ro/x"));
  }
  unsigned attributes = 0;
  ASSERT_EQ(_dos_getfileattr(Dos("held.txt").c_str(), &attributes), 0u);
  EXPECT_EQ(attributes & 7u, static_cast<unsigned>(_A_RDONLY | _A_SYSTEM));
}

TEST_F(Delete, DeleteTreeRemovesEverythingAndALinkOnlyAsALink) {
  // Lies outside the tree and is reached only through T/link; its contents show whether a link was
  // followed.
  WriteAll(Host("keep/precious"), "p");
  WriteAll(Host("T/a"), "a");
  WriteAll(Host("T/B/b"), "b");
  WriteAll(Host("T/B/C/c"), "c");
  // A read-only file inside a read-only folder: both bits must give way for the tree to go.
  ASSERT_EQ(_dos_setfileattr(Dos("T/B/C/c").c_str(), _A_RDONLY), 0u);
  ASSERT_EQ(_dos_setfileattr(Dos("T/B").c_str(), _A_RDONLY), 0u);
  ASSERT_EQ(symlink(Host("keep").c_str(), Host("T/link").c_str()), 0);
  ASSERT_EQ(symlink("/", Host("T/B/root").c_str()), 0);
  EXPECT_TRUE(DeleteTree(ui, Dos("T").c_str(), true));
  EXPECT_FALSE(sandbox.exists("T"));
  EXPECT_EQ(ReadAll(Host("keep/precious")), "p");
  EXPECT_TRUE(DeleteTree(ui, Dos("T").c_str(), true)) << "a tree already gone counts as removed";
  // A link to / given as the tree itself goes alone.
  ASSERT_EQ(symlink("/", Host("rootlink").c_str()), 0);
  EXPECT_TRUE(DeleteTree(ui, Dos("rootlink").c_str(), true));
  EXPECT_FALSE(sandbox.exists("rootlink"));
  // Stands for the host's root, which two of the links above point to.
  EXPECT_TRUE(std::filesystem::exists("/etc"));
}

TEST_F(Delete, AKeptDirectoryKeepsItsTreeButNotTheNextEntryOfALongerName) {
  WriteAll(Host("DIR/a"), "a");
  WriteAll(Host("DIR/SUB/b"), "b");
  // DIRX begins with the letters of DIR. If the kept folder were matched by bare prefix, without
  // the separator, DIRX\c would be kept as well.
  WriteAll(Host("DIRX/c"), "c");
  // Keep the first directory, delete the second.
  int asked = 0;
  ui.onDelete = [&](DeleteQuestion& q) {
    // The first question sees 0 and answers no, the second sees 1 and answers yes.
    q.answer = asked++ == 0 ? 0 : 1;
    return true;
  };
  OperationOutcome outcome = Run({"DIR", "DIRX"});
  // Declining a directory is an answer and not a failure, so the outcome is still whole.
  EXPECT_TRUE(outcome.Whole());
  EXPECT_EQ(ui.deletePaths, (std::vector<std::string>{"T:\\DIR", "T:\\DIRX"}));
  EXPECT_TRUE(ui.deletes[0].directory);
  EXPECT_EQ(ReadAll(Host("DIR/SUB/b")), "b");
  EXPECT_EQ(ReadAll(Host("DIR/a")), "a");
  EXPECT_FALSE(sandbox.exists("DIRX"));
}

TEST_F(Delete, WithoutTheDirectoryQuestionReadOnlyFilesStillAsk) {
  WriteAll(Host("D/a"), "a");
  WriteAll(Host("D/ro"), "r");
  ASSERT_EQ(_dos_setfileattr(Dos("D/ro").c_str(), _A_RDONLY), 0u);
  // Turns off the question for directories; D\a then goes unasked, and only the read-only file is
  // put to the user.
  settings.ChkDelDir = 0;
  Answer(1);
  EXPECT_TRUE(Run({"D"}).Whole());
  EXPECT_EQ(ui.deletePaths, std::vector<std::string>{"T:\\D\\ro"});
  EXPECT_FALSE(ui.deletes[0].directory);
  EXPECT_FALSE(sandbox.exists("D"));
}

TEST_F(Delete, TheFollowUpAnswersOneKindAndTheOtherKeepsAsking) {
  WriteAll(Host("A/x"), "x");
  WriteAll(Host("B/y"), "y");
  WriteAll(Host("C/z"), "z");
  WriteAll(Host("h1"), "1");
  WriteAll(Host("h2"), "2");
  ASSERT_EQ(_dos_setfileattr(Dos("h1").c_str(), _A_HIDDEN), 0u);
  ASSERT_EQ(_dos_setfileattr(Dos("h2").c_str(), _A_HIDDEN), 0u);
  ui.onDelete = [](DeleteQuestion& q) {
    q.answer = 1;
    // The follow-up settles further questions of the same kind. A's answer covers B and C, while
    // h1 leaves h2 to be asked about, hence three questions for five items.
    q.followUp = q.directory ? 1 : 0;
    return true;
  };
  EXPECT_TRUE(Run({"A", "h1", "B", "h2", "C"}).Whole());
  EXPECT_EQ(ui.deletePaths, (std::vector<std::string>{"T:\\A", "T:\\h1", "T:\\h2"}));
  EXPECT_TRUE(ReadTree(Host("")).empty());
}

TEST_F(Delete, CancelOnTheLastItemEndsQuietlyOnAnEarlierOneAsksToStopAll) {
  WriteAll(Host("A/x"), "x");
  WriteAll(Host("B/y"), "y");
  // Cancel on the last: kept, no question.
  Run({"A"});
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(sandbox.exists("A/x"));
  // Cancel on the first of two: asked; Yes stops with nothing deleted.
  ui = ScriptedOperationUi();
  // onAsk is not set either, and the box asking whether to stop everything is answered with Yes.
  OperationOutcome outcome = Run({"A", "B"});
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{kStopAllDeletesQuestion});
  EXPECT_EQ(ui.boxes[0].caption, kDeleteCaption);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_TRUE(sandbox.exists("A/x"));
  EXPECT_TRUE(sandbox.exists("B/y"));
  // No goes on with the next item.
  ui = ScriptedOperationUi();
  int asked = 0;
  ui.onDelete = [&](DeleteQuestion& q) {
    // Returning false is Cancel, unlike returning true with answer 0, which keeps the item and
    // asks nothing more.
    if (asked++ == 0) return false;
    q.answer = 1;
    return true;
  };
  ui.onAsk = [](const ScriptedOperationUi::Box&) { return IDNO; };
  Run({"A", "B"});
  EXPECT_TRUE(sandbox.exists("A/x"));
  EXPECT_FALSE(sandbox.exists("B"));
}

TEST_F(Delete, TheStopButtonAsksAndYesStopsBeforeTheDirectoriesGo) {
  WriteAll(Host("D/a"), "a");
  WriteAll(Host("D/b"), "b");
  WriteAll(Host("D/c"), "c");
  settings.ChkDelDir = 0;
  ui.stopAtItem = 0;
  int polls = 0;
  // The count makes the moment of the press repeatable: polls one and two return false, the third
  // true.
  ui.onPoll = [&] { return ++polls == 3; };  // pressed while the second file is shown
  OperationOutcome outcome = Run({"D"});
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{kStopDeleteQuestion});
  EXPECT_TRUE(sandbox.exists("D")) << "a partly deleted tree keeps its directories";
  EXPECT_EQ(ui.kind, ProgressKind::Delete);
  // No clears the request and goes on.
  ui = ScriptedOperationUi();
  // The counter is past 2 after the first run; without the reset the second press would never
  // happen.
  polls = 0;
  ui.onPoll = [&] { return ++polls == 2; };
  ui.onAsk = [](const ScriptedOperationUi::Box&) { return IDNO; };
  // Run collects D afresh, so this pass covers only what the stopped one left.
  EXPECT_TRUE(Run({"D"}).Whole());
  EXPECT_FALSE(sandbox.exists("D"));
}

TEST_F(Delete, AFileThatCannotGoStopsAndTheDirectoriesBeforeItStay) {
  SmallTmpfs frozen(sandbox, "M", 1 << 16);
  // The whole test depends on the read-only mount, so it is skipped where mounting is refused.
  if (!frozen.mounted()) GTEST_SKIP() << "mounting a tmpfs was refused";
  WriteAll(Host("M/D/a"), "a");
  WriteAll(Host("M/z"), "z");
  ASSERT_TRUE(frozen.MakeReadOnly());
  settings.ChkDelDir = 0;
  OperationOutcome outcome = DeleteMarked(ui, Dos("M").c_str(), Items({"D", "z"}, "M"), settings);
  EXPECT_TRUE(outcome.failed);
  // A single box shows that the first failure ended the run; trying z as well would have brought a
  // second one.
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_TRUE(sandbox.exists("M/D/a"));
  EXPECT_TRUE(sandbox.exists("M/z"));
}

TEST_F(Delete, AReadOnlyFolderInAMarkedTreeGoesWithItsFiles) {
  WriteAll(Host("D/R/a"), "a");
  // Only the folder is read-only, not the file in it. No answers are scripted, so a question would
  // be cancelled and the outcome not whole.
  ASSERT_EQ(_dos_setfileattr(Dos("D/R").c_str(), _A_RDONLY), 0u);
  settings.ChkDelDir = 0;
  EXPECT_TRUE(Run({"D"}).Whole());
  EXPECT_FALSE(sandbox.exists("D"));
}

TEST_F(Delete, ALinkToTheRootIsDeletedAsALink) {
  ASSERT_EQ(symlink("/", Host("root").c_str()), 0);
  settings.ChkDelDir = 0;
  TransferList list = Items({"root"});
  // Checked before anything is deleted: a collection that followed the link would list the host's
  // own root.
  ASSERT_EQ(list.Count(), 1u) << "the link is never entered";
  EXPECT_TRUE(DeleteMarked(ui, Dos("").c_str(), list, settings).Whole());
  EXPECT_FALSE(sandbox.exists("root"));
  EXPECT_TRUE(std::filesystem::exists("/etc"));
}

TEST_F(Delete, ACancelledChangeOfFolderDeletesNothing) {
  WriteAll(Host("a"), "a");
  TransferList list = Items({"a"});
  // Changing to drive Q: raises a plain message box that does not pass through `ui`, so it is
  // answered by a hook.
  HostSetMessageBoxHook([](HWND, const char*, const char*, UINT) { return IDCANCEL; });
  OperationOutcome outcome = DeleteMarked(ui, "Q:\\", list, settings);
  // Removed before the checks, so that later tests do not have their boxes cancelled.
  HostSetMessageBoxHook(nullptr);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_TRUE(sandbox.exists("a"));
}

TEST_F(Delete, TheConfirmationTextNamesTheMarksOrTheCursorEntry) {
  char text[DOS_PATH_SIZE];
  // With true the text speaks of the marked files and the name passed in does not appear; with
  // false the name takes their place.
  DeleteConfirmText(text, true, "X.TXT");
  EXPECT_EQ(std::string(text), std::string(kMarkedFilesHalf) + kDeleteSuffix);
  DeleteConfirmText(text, false, "X.TXT");
  EXPECT_EQ(std::string(text), std::string("X.TXT") + kDeleteSuffix);
}

}  // namespace
