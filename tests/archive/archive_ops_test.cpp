// The archive operations through the libraries as built, on archives from
// the fixtures and from the real tools: extracting whole and marked with the
// free-space check and both overwrite paths, moves that take only what was
// written, deleting, compressing into LZH, self-extracting files both ways,
// ISH both ways, and the boxes they show.
#include "archive_test_support.h"
#include "archive_window_double.h"

#include "archive/archive_ops.h"
#include "archive/archive_texts.h"
#include "archive/archive_view.h"
#include "archive/temp_dirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

// Runs the archive operations end to end on a sandbox drive, with WindowDouble as the file window
// and QuestionsDouble as the user. A test marks entries or places the cursor, calls an operation,
// and then compares the files on the drive, the names the window lists afterwards and the boxes
// caught by ArchiveBoxes. overwriteAnswer decides a name conflict, and asked shows whether the
// question came up at all. The fixture needs all four libraries loaded and gives extraction a
// temporary directory on the drive, which several tests expect to be empty again at the end.
class ArchiveOps : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(libraries.loaded, 4);
    drive.makeDir("kov_temp");
    ConfigureExtractionDirs(drive.dos("kov_temp").c_str(), 0);
    drive.writeFile("A.LZH", ReadHostFile(Fixture("lzh/jlha_lh5_l2.lzh")));
    drive.writeFile("C.ZIP", ReadHostFile(Fixture("zip/infozip_cp932.zip")));
    drive.makeDir("OUT");
  }
  void TearDown() override {
    // Extracted read-only files must not keep the sandbox from going.
    for (const std::string& path : PathsBelow(drive.host())) chmod(drive.hostPath(path).c_str(), 0755);
    // The setting is shared by the whole process, so a path into this sandbox must not remain
    // after the test.
    ConfigureExtractionDirs("", 0);
  }

  LoadedArchivers libraries;
  SandboxDrive drive{'T'};
  QuestionsDouble questions;
};

}  // namespace

TEST_F(ArchiveOps, ExtractingMoreThanTheFreeSpaceReportsBothNumbersAndWritesNothing) {
  // Members of 4 TiB each (holes): no test machine has that much free.
  ASSERT_TRUE(WriteHoleZip(drive.hostPath("HUGE.ZIP"), {{"a.bin", 1ull << 42}, {"b.bin", 1ull << 42}}));
  ArchiveBoxes boxes;
  EXPECT_FALSE(ExtractWhole(questions, drive.dos("HUGE.ZIP").c_str(), drive.dos("OUT").c_str()));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // Both numbers are in bytes: two members of 2^42 make 2^43 = 8796093022208.
  EXPECT_NE(boxes.boxes[0].text.find("8796093022208 Byte"), std::string::npos) << boxes.boxes[0].text;
  // rfind with position 0 only matches at the start, so this asks whether the text begins with the
  // message.
  EXPECT_EQ(boxes.boxes[0].text.rfind(sj(u8"解凍先の空き容量が足りません\n\n全解凍サイズ：  "), 0), 0u);
  EXPECT_NE(boxes.boxes[0].text.find(sj(u8"空き容量　　：  ")), std::string::npos);
  EXPECT_EQ(boxes.boxes[0].caption, "Error!");
  EXPECT_TRUE(PathsBelow(drive.hostPath("OUT")).empty());
}

TEST_F(ArchiveOps, MarkedMembersNeedRoomForThemselvesOnly) {
  ASSERT_TRUE(WriteHoleZip(drive.hostPath("HUGE.ZIP"), {{"a.bin", 1ull << 42}, {"small.txt", 12}}));
  WindowDouble window(drive.dos("HUGE.ZIP"));
  ASSERT_TRUE(window.read);
  ArchiveBoxes boxes;
  window.Mark({"a.bin"});
  EXPECT_FALSE(ExtractMarkedMembers(window, questions, drive.dos("OUT").c_str(), false));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // Marked members have a message of their own: no numbers, and a caption with two exclamation
  // marks.
  EXPECT_EQ(boxes.boxes[0].text, sj(u8"解凍先の空き容量が足りません"));
  EXPECT_EQ(boxes.boxes[0].caption, "Error!!");
}

TEST_F(ArchiveOps, NeverOverwritingDoesNothingForMarkedMembersButExtractsTheRestOfAWholeArchive) {
  drive.writeFile("OUT/readonly.txt", "mine");
  questions.overwriteAnswer = ARC_MODE_NEVER;
  WindowDouble window(drive.dos("A.LZH"));
  window.Mark({"readonly.txt", "zeros_256KiB.bin"});
  ArchiveBoxes boxes;
  // zeros_256KiB.bin has no conflict, yet it is not written either: for marked members the answer
  // "never" ends the whole run.
  EXPECT_FALSE(ExtractMarkedMembers(window, questions, drive.dos("OUT").c_str(), false));
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(questions.asked[0], "\"readonly.txt\" ");
  EXPECT_EQ(questions.preselected, ARC_MODE_IF_NEWER);
  EXPECT_EQ(PathsBelow(drive.hostPath("OUT")), std::vector<std::string>{"readonly.txt"});
  // The whole archive runs with "x -jn1": the existing file stays, the rest comes.
  EXPECT_TRUE(ExtractWhole(questions, drive.dos("A.LZH").c_str(), drive.dos("OUT").c_str()));
  EXPECT_EQ(drive.readFile("OUT/readonly.txt"), "mine");
  EXPECT_TRUE(drive.exists("OUT/zeros_256KiB.bin"));
  EXPECT_TRUE(drive.exists(u8"OUT/表示/ソース一覧.txt"));
  // The names kept as asked are not reported as kept for being newer.
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
}

TEST_F(ArchiveOps, ZipAndArjConflictsNeverAskAndUseOnlyWhenNewer) {
  drive.writeFile("OUT/readonly.txt", "mine");
  struct utimbuf newer = {2000000000, 2000000000};  // 2033: newer than the member
  utime(drive.hostPath("OUT/readonly.txt").c_str(), &newer);
  WindowDouble window(drive.dos("C.ZIP"));
  window.Mark({"readonly.txt", "zeros_256KiB.bin"});
  ArchiveBoxes boxes;
  // Called as a move. The result is false although zeros_256KiB.bin is written, because
  // readonly.txt was kept.
  EXPECT_FALSE(ExtractMarkedMembers(window, questions, drive.dos("OUT").c_str(), true));
  EXPECT_TRUE(questions.asked.empty());
  EXPECT_EQ(drive.readFile("OUT/readonly.txt"), "mine");
  EXPECT_EQ(drive.readFile("OUT/zeros_256KiB.bin").size(), 262144u);
  // A kept file is reported; nothing left the archive.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, sj(u8"圧縮・解凍先により新しいファイルが存在します"));
  EXPECT_EQ(boxes.boxes[0].caption, "Message!");
}

TEST_F(ArchiveOps, AMoveOutOfAnArchiveDeletesOnlyTheMembersWritten) {
  WindowDouble window(drive.dos("A.LZH"));
  window.Mark({"readonly.txt", "zeros_256KiB.bin"});
  ArchiveBoxes boxes;
  EXPECT_TRUE(ExtractMarkedMembers(window, questions, drive.dos("OUT").c_str(), true));
  EXPECT_TRUE(drive.exists("OUT/readonly.txt"));
  std::vector<std::string> names = window.Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "readonly.txt"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "zeros_256KiB.bin"), 0);
  // The archive starts with ".." and seven members; two of them moved out leaves 6 names.
  EXPECT_EQ(names.size(), 6u);
  // A member kept because the target is newer stays in the archive.
  drive.writeFile("OUT/.hidden_unix", "mine");
  struct utimbuf newer = {2000000000, 2000000000};
  utime(drive.hostPath("OUT/.hidden_unix").c_str(), &newer);
  window.Mark({".hidden_unix"});
  questions.overwriteAnswer = ARC_MODE_IF_NEWER;
  // A false result goes with a member that was not written, and that member must not be deleted
  // from the archive, or its content would be lost.
  EXPECT_FALSE(ExtractMarkedMembers(window, questions, drive.dos("OUT").c_str(), true));
  names = window.Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), ".hidden_unix"), 1);
}

TEST_F(ArchiveOps, AMoveIntoAnArchiveDeletesOnlyTheSourcesItStored) {
  drive.makeDir("SRC");
  drive.writeFile("SRC/OLD.TXT", "stored");
  WindowDouble first(drive.dos("SRC"));
  first.Mark({"OLD.TXT"});
  ArchiveBoxes boxes;
  ASSERT_TRUE(CompressMarked(first, questions, drive.dos("T.LZH").c_str(), false, ARCHIVE_LZH, 5, 0, ""));
  // The source is older than its member now, so only-when-newer keeps the
  // member, and a move must then keep the source too.
  drive.writeFile("SRC/OLD.TXT", "older");
  struct utimbuf older = {631152000, 631152000};  // 1990
  utime(drive.hostPath("SRC/OLD.TXT").c_str(), &older);
  drive.writeFile("SRC/NEW.TXT", "new");
  WindowDouble source(drive.dos("SRC"));
  source.Mark({"OLD.TXT", "NEW.TXT"});
  questions.overwriteAnswer = ARC_MODE_IF_NEWER;
  // What counts here is what remains: OLD.TXT was not stored, so its source must survive, while
  // the stored NEW.TXT is gone from SRC.
  CompressMarked(source, questions, drive.dos("T.LZH").c_str(), true, ARCHIVE_LZH, 5, 0, "");
  EXPECT_EQ(drive.readFile("SRC/OLD.TXT"), "older");
  EXPECT_FALSE(drive.exists("SRC/NEW.TXT"));
  WindowDouble archive(drive.dos("T.LZH"));
  EXPECT_EQ(archive.Names(), (std::vector<std::string>{"..", "OLD.TXT", "NEW.TXT"}));
  archive.Mark({"OLD.TXT"});
  ASSERT_TRUE(ExtractMarkedMembers(archive, questions, drive.dos("OUT").c_str(), false));
  // The content proves that the member is still the first version: "stored", and not "older".
  EXPECT_EQ(drive.readFile("OUT/OLD.TXT"), "stored");
}

TEST_F(ArchiveOps, DeletingTheLastMembersLeavesTheVanishedArchive) {
  drive.makeDir("SRC");
  drive.writeFile("SRC/ONE.TXT", "one");
  drive.writeFile("SRC/TWO.TXT", "two");
  WindowDouble source(drive.dos("SRC"));
  source.Mark({"ONE.TXT", "TWO.TXT"});
  ArchiveBoxes boxes;
  ASSERT_TRUE(CompressMarked(source, questions, drive.dos("T.LZH").c_str(), false, ARCHIVE_LZH, 5, 0, ""));
  WindowDouble window(drive.dos("T.LZH"));
  ASSERT_EQ(window.Names(), (std::vector<std::string>{"..", "ONE.TXT", "TWO.TXT"}));
  window.CursorTo("ONE.TXT");
  // Nothing is marked, so the operation takes the entry under the cursor.
  EXPECT_TRUE(DeleteMarkedMembers(window));
  EXPECT_EQ(window.Names(), (std::vector<std::string>{"..", "TWO.TXT"}));
  window.CursorTo("TWO.TXT");
  DeleteMarkedMembers(window);
  // A library may remove an archive that has become empty or keep it, and both are accepted. If
  // the file is gone, the window leaves it once for the directory that held it and says so in a
  // box; if it stays, only ".." is listed.
  if (!drive.exists("T.LZH")) {
    EXPECT_EQ(window.leaves, 1);
    EXPECT_EQ(window.path, drive.dos(""));
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().caption, "Information!");
  } else {
    EXPECT_EQ(window.Names(), std::vector<std::string>{".."});
  }
}

TEST_F(ArchiveOps, CompressingIntoAnyNameWritesAnLzhThatOpensAgain) {
  drive.makeDir("SRC");
  drive.writeFile("SRC/A.TXT", std::string(5000, 'a'));
  // The blank checks that a name is not split in two on its way to the library.
  drive.writeFile("SRC/B C.TXT", "with a blank");
  WindowDouble source(drive.dos("SRC"));
  source.Mark({"A.TXT", "B C.TXT"});
  ArchiveBoxes boxes;
  // The kind wins over the extension in the target's name, so asking for X.ZIP writes X.LZH.
  ASSERT_TRUE(CompressMarked(source, questions, drive.dos("X.ZIP").c_str(), false, ARCHIVE_LZH, 5, 0, ""));
  EXPECT_FALSE(drive.exists("X.ZIP"));
  ASSERT_TRUE(drive.exists("X.LZH"));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The box names the file really written, since that is not the one asked for.
  EXPECT_NE(boxes.boxes[0].text.find(drive.dos("X.LZH")), std::string::npos);
  WindowDouble window(drive.dos("X.LZH"));
  EXPECT_EQ(window.Names(), (std::vector<std::string>{"..", "A.TXT", "B C.TXT"}));
  // A second opinion from another tool, taken only where it is installed.
  if (HavePeer("lhasa")) {
    EXPECT_EQ(RunPeer({"lhasa", "t", "X.LZH"}, drive.host()), 0);
  }
  // Into an existing archive of another kind: its library refuses.
  boxes.boxes.clear();
  source.Mark({"A.TXT"});
  EXPECT_FALSE(CompressMarked(source, questions, drive.dos("C.ZIP").c_str(), false, 0, 0, 0, ""));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, sj(u8"ZIP 形式の圧縮には対応していません"));
}

TEST_F(ArchiveOps, SelfExtractingFilesBothWays) {
  // The dot in the directory's name would mislead code that looks for an extension in the whole
  // path instead of its last part.
  drive.makeDir("V1.0");
  drive.writeFile("V1.0/TOOL.LZH", ReadHostFile(Fixture("lzh/jlha_lh5_l0.lzh")));
  WindowDouble window(drive.dos("V1.0"));
  window.Mark({"TOOL.LZH"});
  ArchiveBoxes boxes;
  ASSERT_TRUE(MakeSelfExtracting(window, questions));
  ASSERT_EQ(questions.typesAsked.size(), 1u);
  ASSERT_TRUE(drive.exists("V1.0/TOOL.exe")) << ::testing::PrintToString(boxes.Texts());
  // Made again: the file is there already.
  window.Mark({"TOOL.LZH"});
  EXPECT_FALSE(MakeSelfExtracting(window, questions));
  EXPECT_EQ(boxes.Texts().back(), sj(u8"ファイル ") + drive.dos("V1.0\\TOOL.exe") + sj(u8" は既に存在します"));
  // Back: refused while TOOL.LZH exists, made once it is gone.
  ASSERT_TRUE(window.CursorTo("TOOL.exe"));
  EXPECT_FALSE(SelfExtractingToArchive(window));
  EXPECT_EQ(boxes.Texts().back(), sj(u8"圧縮ファイル ") + drive.dos("V1.0\\TOOL.LZH") + sj(u8" は既に存在します"));
  std::string original = drive.readFile("V1.0/TOOL.LZH");
  std::filesystem::remove(drive.hostPath("V1.0/TOOL.LZH"));
  // The file was removed behind the window's back, so the listing has to be read again before the
  // cursor is placed.
  window.Reread();
  ASSERT_TRUE(window.CursorTo("TOOL.exe"));
  EXPECT_TRUE(SelfExtractingToArchive(window)) << ::testing::PrintToString(boxes.Texts());
  ASSERT_TRUE(drive.exists("V1.0/TOOL.LZH"));
  WindowDouble plain(drive.dos("V1.0\\TOOL.LZH"));
  EXPECT_TRUE(plain.read);
  // More than one name means that there is at least one member besides "..".
  EXPECT_GT(plain.Names().size(), 1u);
}

TEST_F(ArchiveOps, NamesOfSelfExtractingAndPlainFiles) {
  struct Case {
    // In "C:\V1.0\TOOL" the only dot belongs to the directory, so the extension is appended and
    // nothing is cut off. For "C:\X.lzh" the plain name is rewritten to .LZH, while LzhArchiveName
    // leaves a name that already has the extension as it is, lower case included.
    const char *path, *plain, *exe, *lzh;
  } cases[] = {
      {"C:\\V1.0\\TOOL.EXE", "C:\\V1.0\\TOOL.LZH", "C:\\V1.0\\TOOL.exe", "C:\\V1.0\\TOOL.LZH"},
      {"C:\\V1.0\\TOOL", "C:\\V1.0\\TOOL.LZH", "C:\\V1.0\\TOOL.exe", "C:\\V1.0\\TOOL.LZH"},
      {"C:\\A.B\\X.ZIP", "C:\\A.B\\X.LZH", "C:\\A.B\\X.exe", "C:\\A.B\\X.LZH"},
      {"C:\\X.lzh", "C:\\X.LZH", "C:\\X.exe", "C:\\X.lzh"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainArchiveName(c.path), c.plain) << c.path;
    EXPECT_EQ(SelfExtractingName(c.path), c.exe) << c.path;
    EXPECT_EQ(LzhArchiveName(c.path), c.lzh) << c.path;
  }
}

TEST_F(ArchiveOps, IshBothWaysAndAVolumeSet) {
  // Bytes above 0x7F followed by plain text, so that the round trip shows binary data coming back
  // unchanged.
  drive.writeFile("DATA.BIN", std::string(3000, '\x81') + "tail");
  WindowDouble window(drive.dos(""));
  window.Mark({"DATA.BIN"});
  ArchiveBoxes boxes;
  ASSERT_TRUE(IshEncodeMarked(window, drive.dos("OUT").c_str())) << ::testing::PrintToString(boxes.Texts());
  ASSERT_TRUE(drive.exists("OUT/DATA.ish") || drive.exists("OUT/data.ish")) << ::testing::PrintToString(PathsBelow(drive.hostPath("OUT")));
  WindowDouble encoded(drive.dos("OUT"));
  // The encoded file's name may come in either case, so the mark follows whichever one is there.
  encoded.Mark({drive.exists("OUT/DATA.ish") ? "DATA.ish" : "data.ish"});
  drive.makeDir("BACK");
  ASSERT_TRUE(IshDecodeMarked(encoded, drive.dos("BACK").c_str())) << ::testing::PrintToString(boxes.Texts());
  EXPECT_EQ(drive.readFile("BACK/DATA.BIN"), drive.readFile("DATA.BIN"));
  // A volume set restores from its first volume.
  drive.makeDir("SET");
  for (const char* part : {"multivol.i01", "multivol.i02", "multivol.i03"})
    drive.writeFile(std::string("SET/") + part, ReadHostFile(Fixture(std::string("ish/") + part)));
  WindowDouble set(drive.dos("SET"));
  // Only the first volume is marked; the other two are found beside it, and together they give the
  // 9000 bytes checked below.
  set.Mark({"multivol.i01"});
  drive.makeDir("JOINED");
  ASSERT_TRUE(IshDecodeMarked(set, drive.dos("JOINED").c_str())) << ::testing::PrintToString(boxes.Texts());
  EXPECT_EQ(drive.readFile("JOINED/random.bin").size(), 9000u);
  // Not ISH: its box.
  WindowDouble plain(drive.dos(""));
  plain.Mark({"DATA.BIN"});
  EXPECT_FALSE(IshDecodeMarked(plain, drive.dos("BACK").c_str()));
  EXPECT_EQ(boxes.Texts().back(), sj(u8"ﾌｧｲﾙ ") + drive.dos("DATA.BIN") + sj(u8" は\nISH ﾌｧｲﾙでないか、ﾃﾞｰﾀ が破壊されています"));
  // No target: refused.
  EXPECT_FALSE(IshEncodeMarked(window, drive.dos("NOWHERE").c_str()));
  EXPECT_EQ(boxes.Texts().back(), sj(u8"分割先のディレクトリーがありません"));
}

TEST_F(ArchiveOps, RestoringTakesEachMarkedArchiveWhole) {
  drive.writeFile("NOTE.TXT", "text");
  WindowDouble window(drive.dos(""));
  window.Mark({"A.LZH", "C.ZIP", "NOTE.TXT"});
  ArchiveBoxes boxes;
  // One entry that is no archive makes the whole result false, but the archives are still
  // extracted.
  EXPECT_FALSE(ExtractArchives(window, questions, drive.dos("OUT").c_str()));
  EXPECT_TRUE(drive.exists("OUT/zeros_256KiB.bin"));
  EXPECT_TRUE(drive.exists("OUT/sub/deep/level3.txt"));
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.Texts().back(), sj(u8"ﾌｧｲﾙ ") + drive.dos("NOTE.TXT") + sj(u8" は\n圧縮 ﾌｧｲﾙ でないか、復元出来ません"));
}

TEST_F(ArchiveOps, CopyingMembersIntoAnotherArchive) {
  WindowDouble window(drive.dos("C.ZIP"));
  // Members of this ZIP are named with forward slashes, unlike those of A.LZH, which are listed
  // with backslashes.
  window.Mark({"readonly.txt", "sub/deep/level3.txt"});
  ArchiveBoxes boxes;
  // The members pass through an extraction directory under kov_temp and are compressed from there,
  // which is why that directory is examined at the end.
  ASSERT_TRUE(CopyMembersToArchive(window, questions, drive.dos("NEW.LZH").c_str(), false, ARCHIVE_LZH, 5, 0, ""))
      << ::testing::PrintToString(boxes.Texts());
  WindowDouble copy(drive.dos("NEW.LZH"));
  // entryCount leaves out the ".." entry, so two copied members give 2.
  EXPECT_EQ(copy.listing.entryCount, 2);
  // The extraction directory is gone again.
  EXPECT_TRUE(PathsBelow(drive.hostPath("kov_temp")).empty());
}

TEST(ArchiveResults, EveryLibraryErrorHasItsMessage) {
  LoadedArchivers libraries;
  struct Case {
    // Several codes share one text, and the last two get the general message.
    int result;
    const char* text;  // UTF-8
  } cases[] = {
      {0x8005, u8"圧縮・解凍先の空き容量が足りません"},
      {0x8006, u8"圧縮・解凍先に書き込み禁止ファイルが存在します"},
      {0x800C, u8"ファイルが壊れているか、読み込めません"},
      {0x800D, u8"ファイルが壊れているか、読み込めません"},
      {0x8014, u8"ファイルが壊れているか、読み込めません"},
      {0x8019, u8"ファイルが壊れているか、読み込めません"},
      {0x800E, u8"圧縮・解凍先により新しいファイルが存在します"},
      {0x8012, u8"ディレクトリーを作成できません"},
      {0x801D, u8"メモリーが足りません"},
      {0x801E, u8"メモリーが足りません"},
      {0x8013, u8"ファイルの圧縮・解凍でエラーが発生しました"},
      {0x8021, u8"ファイルの圧縮・解凍でエラーが発生しました"},
  };
  for (const Case& c : cases) {
    // A new collector for every code, so the count of exactly one box belongs to that code alone.
    ArchiveBoxes boxes;
    EXPECT_FALSE(LhaObject().ReportResult(c.result));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, sj(c.text)) << std::hex << c.result;
    EXPECT_EQ(boxes.boxes[0].caption, "Message!");
    EXPECT_EQ(boxes.boxes[0].type, UINT{MB_OK | MB_ICONEXCLAMATION});
  }
  ArchiveBoxes none;
  // 0 is success: true, and no box.
  EXPECT_TRUE(LhaObject().ReportResult(0));
  EXPECT_TRUE(none.boxes.empty());
}

TEST_F(ArchiveOps, AMemberOfAnArchiveMadeByAnotherToolIsDeleted) {
  WindowDouble window(drive.dos("A.LZH"));
  ASSERT_TRUE(window.CursorTo("readonly.txt"));
  ArchiveBoxes boxes;
  EXPECT_TRUE(DeleteMarkedMembers(window)) << ::testing::PrintToString(boxes.Texts());
  std::vector<std::string> names = window.Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "readonly.txt"), 0) << ::testing::PrintToString(names);
  // "..", and six of the seven members.
  EXPECT_EQ(names.size(), 7u);
}

TEST_F(ArchiveOps, DamagedArchivesAreReportedAndLeaveNoPartFiles) {
  struct Case {
    const char *fixture, *name;
  } cases[] = {{"lzh/badcrc.lzh", "BAD.LZH"}, {"zip/badcrc.zip", "BAD.ZIP"}, {"arj/badcrc.arj", "BAD.ARJ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive.writeFile(c.name, ReadHostFile(Fixture(c.fixture)));
    ArchiveBoxes boxes;
    // Every archive gets a target of its own, so part files found there can only come from that
    // archive.
    drive.makeDir(std::string("X") + c.name);
    // The result is true even for a damaged archive: it tells that the extraction was carried out,
    // and the damage is reported through the box. Callers must not read it as proof that every
    // member is good.
    EXPECT_TRUE(ExtractWhole(questions, drive.dos(c.name).c_str(), drive.dos(std::string("X") + c.name).c_str()));
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().text, sj(u8"ファイルが壊れているか、読み込めません"));
    EXPECT_TRUE(TemporaryFilesBelow(drive.hostPath(std::string("X") + c.name)).empty());
  }
}

TEST_F(ArchiveOps, AnEncryptedZipIsListedButItsMembersAreNeverWrittenInPart) {
  if (!HavePeer("zip")) GTEST_SKIP() << "zip is needed";
  drive.makeDir("SRC");
  drive.writeFile("SRC/secret.txt", std::string(5000, 's'));
  // Run inside SRC, so the member is stored as plain "secret.txt" without a directory.
  ASSERT_EQ(RunPeer({"zip", "-q", "-P", "pass", "../LOCKED.ZIP", "secret.txt"}, drive.hostPath("SRC")), 0);
  WindowDouble window(drive.dos("LOCKED.ZIP"));
  ASSERT_TRUE(window.read);
  EXPECT_EQ(window.Names(), (std::vector<std::string>{"..", "secret.txt"}));
  ArchiveBoxes boxes;
  // Whole, and as the viewed member: a box, nothing under the name.
  EXPECT_TRUE(ExtractWhole(questions, drive.dos("LOCKED.ZIP").c_str(), drive.dos("OUT").c_str()));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Message!");
  EXPECT_TRUE(PathsBelow(drive.hostPath("OUT")).empty());
  ASSERT_TRUE(window.CursorTo("secret.txt"));
  char file[304];
  // Extracting the single member gives false, unlike the whole extraction above, so a caller does
  // not go on to view a file that is not there.
  EXPECT_FALSE(ExtractCursorMemberToTemp(window, ARC_MODE_ALWAYS, ARC_FLAG_VIEW, file));
  EXPECT_EQ(boxes.boxes.size(), 2u);
  // The failed attempt may have left its directory behind; removing the window's directories has
  // to clear that as well.
  RemoveWindowTempDirs(window);
  EXPECT_TRUE(PathsBelow(drive.hostPath("kov_temp")).empty());
}

namespace {

// Plays a user who enters a command and confirms it: ArchiverCommand fills in the preset kind and
// command line and returns true, and ShowOutput keeps the text that would have been displayed.
struct CommandQuestions : QuestionsDouble {
  bool ArchiverCommand(int& k, std::string& c) override {
    k = kind;
    c = command;
    return true;
  }
  void ShowOutput(const char* text) override { shown.emplace_back(text); }
  int kind = 1;
  std::string command;
  std::vector<std::string> shown;
};

}  // namespace

TEST_F(ArchiveOps, TheArchiverCommandRunsInTheWindowsFolderAndShowsTheOutputInLines) {
  // The commands use bare file names, which are found only if the command runs in the window's
  // folder. In the third row the window shows the archive itself, so the folder is the one
  // containing it. Kind 7 has no library behind it and is refused with a box.
  struct Case {
    const char* window;  // relative to the drive's root; "" is the root
    int kind;
    const char* command;
    const char* shows;   // null: refused, nothing shown
  } cases[] = {
      {"", 1, "l A.LZH", "readonly.txt"},
      {"", 2, "-v C.ZIP", "Length  Method"},
      {"A.LZH", 1, "l A.LZH", "zeros_256KiB.bin"},  // the folder holding the archive
      {"", 7, "x A.RAR", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    WindowDouble window(drive.dos(c.window));
    CommandQuestions ask;
    ask.kind = c.kind;
    ask.command = c.command;
    ArchiveBoxes boxes;
    EXPECT_EQ(RunArchiverCommand(window, ask), c.shows != nullptr);
    if (!c.shows) {
      EXPECT_TRUE(ask.shown.empty());
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, sj(u8"DLL が無効です"));
      continue;
    }
    ASSERT_EQ(ask.shown.size(), 1u);
    EXPECT_NE(ask.shown[0].find(c.shows), std::string::npos) << ask.shown[0];
    EXPECT_NE(ask.shown[0].find("\r\n"), std::string::npos);
    // A second "\r" before the line end would mean that a line ending already complete had been
    // converted again.
    EXPECT_EQ(ask.shown[0].find("\r\r"), std::string::npos);
    EXPECT_TRUE(boxes.boxes.empty());
  }
  // A bare "\n" gains its "\r", while the existing "\r\n" stays single.
  EXPECT_EQ(ArchiverOutputText("a\nb\r\nc", 64), "a\r\nb\r\nc");
  // The second argument limits the length of the result: with 3 only "abc" fits, and the line end
  // and the rest are dropped.
  EXPECT_EQ(ArchiverOutputText("abc\ndef", 3), "abc");
}
