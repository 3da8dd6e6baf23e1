// Splitting and joining through the operation interface, answered by a
// script: the information and batch files against goldens written by hand,
// a join of pieces made by split(1), hostile information files, and a
// stopped join leaving nothing under the final name.
#include "tree_fixture.h"

#include "fileops/fileop_texts.h"
#include "fileops/split_join.h"
#include "fileops/split_texts.h"
#include "win16/kernel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace fileops_test;
using namespace split_text;

// Fills in one of the message texts, so that it can be compared with a recorded box. The format
// must hold a single %s and no other conversion; a result longer than 1023 bytes is cut.
std::string Fmt(const char* format, const std::string& argument) {
  char text[1024];
  std::snprintf(text, sizeof text, format, argument.c_str());
  return text;
}

class SplitJoin : public OperationTest {
 protected:
  // Gives the T: file `relative` the stamp 1996-05-10 13:45:30 and the attribute byte `attrib`.
  void Stamp(const std::string& relative, unsigned attrib) {
    // A failed ASSERT in this helper leaves the helper alone: the calling test runs on with an
    // unstamped file, though it is already marked as failed.
    OFSTRUCT of;
    HFILE file = OpenFile(Dos(relative).c_str(), &of, OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    // DOS packs a date as years since 1980, month and day, and a time as hours, minutes and
    // two-second units. So 1996 is stored as 16 and 30 seconds as 15. The time goes in through the
    // open handle; the attributes follow by name once the file is closed.
    _dos_setftime(file, (16u << 9) | (5u << 5) | 10u, (13u << 11) | (45u << 5) | 15u);
    _lclose(file);
    _dos_setfileattr(Dos(relative).c_str(), attrib);
  }
};

TEST_F(SplitJoin, InformationAndBatchFilesMatchTheGoldens) {
  // The size is chosen to leave a short last piece: 3000000 = 2 x 1413120 + 173760.
  WriteAll(Host("src/BIG.DAT"), Pattern(3000000, 1));
  Stamp("src/BIG.DAT", _A_ARCH);
  fs::create_directories(Host("out"));
  // The last argument asks for the batch file as well as the information file.
  EXPECT_EQ(SplitOne(ui, Dos("src/BIG.DAT").c_str(), Dos("out").c_str(), 1413120, true), OUT_DONE) << ui.Texts().size();
  // The date and time numbers carry no leading zeros, while the piece sizes are right-aligned in
  // nine places. The stamp is the one set by Stamp, which is why the whole text can be fixed here.
  EXPECT_EQ(ReadAll(Host("out/BIG.DIV")),
            "[Kovra - Divided File Information]\r\n"
            "BIG.DAT\r\n"
            "3000000    ---A    1996 5 10 13 45 30 0\r\n"
            "  1413120  > BIG.000\r\n"
            "  1413120  > BIG.001\r\n"
            "   173760  > BIG.002\r\n");
  // The pieces are put together under a temporary name, and the real name comes with the last
  // command.
  EXPECT_EQ(ReadAll(Host("out/BIG.BAT")),
            "rem : for combining \"BIG.DAT\"\r\n"
            "copy /b BIG.000+BIG.001+BIG.002 BIG.~00\r\n"
            "ren BIG.~00 BIG.DAT\r\n");
  std::string whole = ReadAll(Host("src/BIG.DAT"));
  EXPECT_EQ(ReadAll(Host("out/BIG.000")) + ReadAll(Host("out/BIG.001")) + ReadAll(Host("out/BIG.002")), whole);
  EXPECT_TRUE(ui.boxes.empty());

  // And back again, with the stamp and attributes of the split file.
  fs::create_directories(Host("back"));
  ASSERT_TRUE(JoinDivided(ui, Dos("out").c_str(), "BIG.DIV", Dos("back").c_str()));
  EXPECT_EQ(ReadAll(Host("back/BIG.DAT")), whole);
  find_t found;
  // 0x27 is read-only, hidden, system and archive together. In the search it lets hidden and
  // system files be found too; below it masks the result down to these four bits.
  ASSERT_EQ(_dos_findfirst(Dos("back/BIG.DAT").c_str(), 0x27, &found), 0u);
  _dos_findclose(&found);
  EXPECT_EQ(found.wr_date, (16u << 9) | (5u << 5) | 10u);
  EXPECT_EQ(found.wr_time, (13u << 11) | (45u << 5) | 15u);
  EXPECT_EQ(found.attrib & 0x27, _A_ARCH);
}

// The edges of the division: an exact multiple gets no empty piece at the end, one byte more gets
// a piece of 1 byte, a file smaller than a piece gives one short piece, and an empty file still
// gives a P.000 of 0 bytes that can be joined again.
TEST_F(SplitJoin, PieceCounts) {
  struct Case {
    size_t size;
    int64_t piece;
    std::vector<std::string> lines;
    std::string copy;
  } cases[] = {
      {2048, 1024, {"     1024  > P.000", "     1024  > P.001"}, "copy /b P.000+P.001 P.~00"},
      {2049, 1024, {"     1024  > P.000", "     1024  > P.001", "        1  > P.002"}, "copy /b P.000+P.001+P.002 P.~00"},
      {10, 1024, {"       10  > P.000"}, "copy /b P.000 P.~00"},
      {0, 1024, {"        0  > P.000"}, "copy /b P.000 P.~00"},
  };
  for (const Case& c : cases) {
    // Each round needs a fresh folder. A P.DIV left from the round before would bring up the
    // conflict question, and an old P.002 could be taken for a piece of this split.
    fs::remove_all(Host("out"));
    fs::create_directories(Host("out"));
    WriteAll(Host("P.BIN"), Pattern(c.size, 2));
    ASSERT_EQ(SplitOne(ui, Dos("P.BIN").c_str(), Dos("out").c_str(), c.piece, true), OUT_DONE) << c.size;
    std::string div = ReadAll(Host("out/P.DIV"));
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\r\n";
    // The line break in front ties the number to the start of its line, so a size among the piece
    // lines, which begin with blanks, cannot match.
    EXPECT_NE(div.find("\r\n" + std::to_string(c.size) + "    "), std::string::npos) << div;
    // Just the tail is compared, because the file is not stamped here and its date line varies. It
    // also shows that nothing follows the last piece line.
    EXPECT_EQ(div.substr(div.size() - expected.size()), expected) << c.size;
    EXPECT_EQ(ReadAll(Host("out/P.BAT")), "rem : for combining \"P.BIN\"\r\n" + c.copy + "\r\nren P.~00 P.BIN\r\n");
    // JoinDivided refuses a target that exists, so the P.BIN of the round before has to go.
    fs::remove_all(Host("back"));
    fs::create_directories(Host("back"));
    ASSERT_TRUE(JoinDivided(ui, Dos("out").c_str(), "P.DIV", Dos("back").c_str())) << c.size;
    EXPECT_EQ(ReadAll(Host("back/P.BIN")), ReadAll(Host("P.BIN")));
  }
}

// JoinBatchText is called directly, with no files on disk. Thirty names of eight characters make
// 240 characters, too many for one line under 128, so the copying must be spread over several
// commands.
TEST_F(SplitJoin, LongBatchLinesCarryTheTemporaryOn) {
  DividedInfo info;
  info.fileName = "LONG.DAT";
  for (int k = 0; k < 30; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "LONG.%03d", k);
    info.pieces.push_back({name, 1});
  }
  std::string text = JoinBatchText(info, "LONG");
  std::vector<std::string> lines;
  // Cuts the text at its line ends and insists that the last line has one too.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_GE(lines.size(), 5u);
  // rfind with position 0 is a test for "begins with". The second copy must start from LONG.~00,
  // the result of the first, or the pieces already joined would be lost.
  EXPECT_EQ(lines[1].rfind("copy /b LONG.000+", 0), 0u);
  EXPECT_EQ(lines[2].rfind("copy /b LONG.~00+", 0), 0u);
  std::string all;
  size_t copies = 0;
  for (const std::string& line : lines) {
    // A DOS command line holds at most 127 characters.
    EXPECT_LT(line.size(), 128u) << line;
    if (line.rfind("copy /b ", 0) == 0) ++copies;
  }
  for (int k = 0; k < 30; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "LONG.%03d", k);
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  // Each copy writes the next temporary, counted from ~00. With three copies the last one is
  // LONG.~02: it gets the real name, and ~01 and ~00 are deleted.
  char last[16];
  std::snprintf(last, sizeof last, "LONG.~%02d", static_cast<int>(copies - 1));
  EXPECT_EQ(lines[copies + 1], std::string("ren ") + last + " LONG.DAT");
  EXPECT_EQ(lines.back(), "del LONG.~00");
  // One remark, the copies, one rename, and a deletion for each temporary but the renamed one:
  // three copies give 1 + 3 + 1 + 2 = 7 lines.
  EXPECT_EQ(lines.size(), 1 + copies + 1 + (copies - 1));
}

TEST_F(SplitJoin, JoinsPiecesMadeBySplitDashB) {
  std::string whole = Pattern(25000, 3);
  WriteAll(Host("in/DATA.BIN"), whole);
  // The options give numeric suffixes of three digits, so the pieces are DATA.000 to DATA.002 with
  // 10000, 10000 and 5000 bytes. The original is removed, and the && chain makes a failure of any
  // step show in the exit status.
  std::string command = "cd '" + Host("in") + "' && split -b 10000 -d -a 3 DATA.BIN DATA. && rm DATA.BIN";
  ASSERT_EQ(std::system(command.c_str()), 0);
  WriteAll(Host("in/DATA.DIV"),
           "[Kovra - Divided File Information]\r\n"
           "DATA.BIN\r\n"
           "25000    R--A    2001 12 31 23 59 58 0\r\n"
           "    10000  > DATA.000\r\n"
           "    10000  > DATA.001\r\n"
           "     5000  > DATA.002\r\n");
  fs::create_directories(Host("out"));
  ASSERT_TRUE(JoinDivided(ui, Dos("in").c_str(), "DATA.DIV", Dos("out").c_str()));
  EXPECT_EQ(ReadAll(Host("out/DATA.BIN")), whole);
  find_t found;
  ASSERT_EQ(_dos_findfirst(Dos("out/DATA.BIN").c_str(), 0x27, &found), 0u);
  _dos_findclose(&found);
  // R--A in the information file stands for read-only and archive.
  EXPECT_EQ(found.attrib & 0x27, _A_RDONLY | _A_ARCH);
  EXPECT_EQ(found.wr_date, (21u << 9) | (12u << 5) | 31u);
  // 58 seconds are stored as 29 two-second units; an odd second could not be kept exactly.
  EXPECT_EQ(found.wr_time, (23u << 11) | (59u << 5) | 29u);
  _dos_setfileattr(Dos("out/DATA.BIN").c_str(), 0);
}

TEST_F(SplitJoin, HostileInformationFilesWriteNothing) {
  const std::string head = "[Kovra - Divided File Information]\r\nX.DAT\r\n";
  // Ten thousand lines of 1 byte add up to the 10000 stated here, so a check of the sum alone
  // would let this text through.
  std::string many = head + "10000    ---A    2000 1 1 0 0 0 0\r\n";
  for (int k = 0; k < 10000; ++k) many += "        1  > X.000\r\n";
  // Text that cannot be read as an information file, or that names a path instead of a plain file,
  // must give kJoinNotDivided. Text that reads well but does not fit its own total or the pieces
  // on disk must give kJoinIncomplete.
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"no signature", "[Other]\r\nX.DAT\r\n1 ---A 2000 1 1 0 0 0 0\r\n 1  > X.000\r\n", kJoinNotDivided},
      {"truncated", "[Kovra - Divided File Information]\r\nX.DA", kJoinNotDivided},
      {"binary", std::string("\x00\xFF\x81\r\n\x01", 6), kJoinNotDivided},
      {"parent piece", head + "1    ---A    2000 1 1 0 0 0 0\r\n        1  > ..\\X.000\r\n", kJoinNotDivided},
      {"dot dot piece", head + "1    ---A    2000 1 1 0 0 0 0\r\n        1  > ..\r\n", kJoinNotDivided},
      {"drive piece", head + "1    ---A    2000 1 1 0 0 0 0\r\n        1  > C:X.000\r\n", kJoinNotDivided},
      {"slash piece", head + "1    ---A    2000 1 1 0 0 0 0\r\n        1  > sub/X.000\r\n", kJoinNotDivided},
      {"path as file name", "[Kovra - Divided File Information]\r\n..\\EVIL.DAT\r\n1    ---A    2000 1 1 0 0 0 0\r\n        1  > X.000\r\n", kJoinNotDivided},
      {"size overflows", head + "99999999999999999999999    ---A    2000 1 1 0 0 0 0\r\n        1  > X.000\r\n", kJoinNotDivided},
      {"piece size overflows", head + "1    ---A    2000 1 1 0 0 0 0\r\n 99999999999999999999999  > X.000\r\n", kJoinNotDivided},
      {"attribute text unbounded", head + "1    " + std::string(5000, 'A') + "    2000 1 1 0 0 0 0\r\n        1  > X.000\r\n", kJoinNotDivided},
      {"sizes do not add up", head + "3    ---A    2000 1 1 0 0 0 0\r\n        1  > X.000\r\n", kJoinIncomplete},
      {"no pieces", head + "3    ---A    2000 1 1 0 0 0 0\r\n", kJoinIncomplete},
      {"piece shorter than its line", head + "8    ---A    2000 1 1 0 0 0 0\r\n        4  > X.000\r\n        4  > X.001\r\n", kJoinIncomplete},
      {"ten thousand pieces all one file", many, kJoinIncomplete},
  };
  WriteAll(Host("in/X.000"), "abcdefg");  // 7 bytes: longer than any line says
  // Three bytes, for the row that claims 4 + 4 = 8: the sum is right and X.000 is long enough, but
  // X.001 falls one byte short.
  WriteAll(Host("in/X.001"), "hij");
  fs::create_directories(Host("out"));
  for (const Case& c : cases) {
    WriteAll(Host("in/X.DIV"), c.text);
    // Cleared for each row, so that the last box cannot be one left by the row before.
    ui.boxes.clear();
    EXPECT_FALSE(JoinDivided(ui, Dos("in").c_str(), "X.DIV", Dos("out").c_str())) << c.what;
    ASSERT_FALSE(ui.boxes.empty()) << c.what;
    EXPECT_EQ(ui.boxes.back().text, Fmt(c.message, Dos("in/X.DIV"))) << c.what;
    EXPECT_TRUE(ReadTree(Host("out")).empty()) << c.what;
    // A name of ..\EVIL.DAT followed from the target folder would land here, one level above it,
    // where the check of the target folder would not see it.
    EXPECT_FALSE(fs::exists(Host("EVIL.DAT"))) << c.what;
  }
}

TEST_F(SplitJoin, StoppedOrFailedJoinLeavesNothingUnderTheName) {
  // 9 MiB in pieces of 5 MiB gives BIG.000 with 5 MiB and BIG.001 with 4 MiB.
  WriteAll(Host("src/BIG.DAT"), Pattern(9 << 20, 4));
  fs::create_directories(Host("out"));
  ASSERT_EQ(SplitOne(ui, Dos("src/BIG.DAT").c_str(), Dos("out").c_str(), 5 << 20, false), OUT_DONE);
  fs::create_directories(Host("back"));
  // The split has already advanced the progress count, so the stopping point is set relative to
  // it.
  ui.stopAtFileProgress = ui.fileProgressCalls + 2;  // in the middle of the first piece
  EXPECT_FALSE(JoinDivided(ui, Dos("out").c_str(), "BIG.DIV", Dos("back").c_str()));
  EXPECT_TRUE(ReadTree(Host("back")).empty());
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().text, kStopJoinQuestion);

  // A missing piece: the directory question comes; Cancel fails the join.
  ui.stopAtFileProgress = 0;
  // The stop belongs to the join above; both the count and the flag are reset so that the next
  // join runs until it misses a piece.
  ui.stopRequest = false;
  // Moved one level up, to the root of the sandbox, while BIG.000 stays where it was.
  fs::rename(Host("out/BIG.001"), Host("BIG.001"));
  std::vector<std::string> asked;
  // Returning false is the Cancel answer. The questions are collected to show that a cancelled one
  // is not asked again.
  ui.onName = [&](char*, const char* caption, const char* label) {
    asked.push_back(std::string(caption) + "|" + label);
    return false;
  };
  EXPECT_FALSE(JoinDivided(ui, Dos("out").c_str(), "BIG.DIV", Dos("back").c_str()));
  EXPECT_TRUE(ReadTree(Host("back")).empty());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::string(kJoinDirCaption) + "|" + Fmt(kJoinPieceDirPrompt, "BIG.001"));

  // Pointing at the other folder finds it and the rest there.
  std::string other = Dos("");
  // The answer is written into the caller's text buffer, at most 262 bytes with the terminator,
  // and true stands for OK. The folder given is the one BIG.001 was moved to.
  ui.onName = [&](char* text, const char*, const char*) {
    std::snprintf(text, 262, "%s", other.c_str());
    return true;
  };
  ASSERT_TRUE(JoinDivided(ui, Dos("out").c_str(), "BIG.DIV", Dos("back").c_str()));
  EXPECT_EQ(ReadAll(Host("back/BIG.DAT")), ReadAll(Host("src/BIG.DAT")));

  // The target exists now: refused, left as it is.
  ui.boxes.clear();
  EXPECT_FALSE(JoinDivided(ui, Dos("out").c_str(), "BIG.DIV", Dos("back").c_str()));
  ASSERT_FALSE(ui.boxes.empty());
  // The file in the way is the one the successful join has just made.
  EXPECT_EQ(ui.boxes.back().text, Fmt(kJoinTargetExists, Dos("back/BIG.DAT")));
}

TEST_F(SplitJoin, ExistingInformationFileAndTheNewerStampRule) {
  // 3000 bytes in pieces of 1024 make three: 1024, 1024 and 952. The fixed stamp of 1996 gives the
  // later splits a known age to be compared with.
  WriteAll(Host("BIG.DAT"), Pattern(3000, 5));
  Stamp("BIG.DAT", _A_ARCH);
  fs::create_directories(Host("out"));
  ASSERT_EQ(SplitOne(ui, Dos("BIG.DAT").c_str(), Dos("out").c_str(), 1024, false), OUT_DONE);
  std::string first = ReadAll(Host("out/BIG.DIV"));
  // Stays in force for the next two splits, so the same answer is tested once with an unchanged
  // source and once with a later one.
  ui.onConflict = [](ConflictQuestion& q) {
    q.method = OW_IF_NEWER;
    return true;
  };
  // Unchanged: nothing is done.
  EXPECT_EQ(SplitOne(ui, Dos("BIG.DAT").c_str(), Dos("out").c_str(), 1024, false), OUT_EXISTS);
  ASSERT_EQ(ui.conflicts.size(), 1u);
  EXPECT_FALSE(ui.conflicts[0].showFollowUp);
  // Modified later: split again (the existing pieces are asked about, Yes by default).
  WriteAll(Host("BIG.DAT"), Pattern(2000, 6));
  // 2001 is later than the 1996 stamp of the first split, so the rule now lets the split go ahead.
  SetHostTime(Host("BIG.DAT"), 2001, 1, 1);
  EXPECT_EQ(SplitOne(ui, Dos("BIG.DAT").c_str(), Dos("out").c_str(), 1024, false), OUT_DONE);
  EXPECT_NE(ReadAll(Host("out/BIG.DIV")), first);
  // 2000 bytes make two pieces, 1024 and 976, so BIG.000 and BIG.001 hold the whole new file.
  EXPECT_EQ(ReadAll(Host("out/BIG.000")) + ReadAll(Host("out/BIG.001")), ReadAll(Host("BIG.DAT")));
  // Cancel writes nothing.
  ui.onConflict = [](ConflictQuestion&) { return false; };
  std::string before = ReadAll(Host("out/BIG.DIV"));
  // The result is tested as a set of bits: whatever else a cancelled split reports, OUT_DONE must
  // not be among them.
  EXPECT_EQ(SplitOne(ui, Dos("BIG.DAT").c_str(), Dos("out").c_str(), 1024, false) & OUT_DONE, 0u);
  EXPECT_EQ(ReadAll(Host("out/BIG.DIV")), before);
}

TEST_F(SplitJoin, ReadOnlyBatchFileInTheWayIsReported) {
  WriteAll(Host("B.DAT"), "hello");
  fs::create_directories(Host("out"));
  WriteAll(Host("out/B.BAT"), "old");
  // Set after the file is written, since the protection is meant for the split and not for this
  // preparation.
  _dos_setfileattr(Dos("out/B.BAT").c_str(), _A_RDONLY);
  // The pieces could be written here; it is the batch file alone that makes the result differ from
  // OUT_DONE.
  EXPECT_EQ(SplitOne(ui, Dos("B.DAT").c_str(), Dos("out").c_str(), 1024, true), OUT_TARGET_OPEN);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().text, Fmt(kBatchCannotCreate, Dos("out/B.BAT")));
  // The old batch file must come through with its content unchanged.
  EXPECT_EQ(ReadAll(Host("out/B.BAT")), "old");
  _dos_setfileattr(Dos("out/B.BAT").c_str(), 0);
}

}  // namespace
