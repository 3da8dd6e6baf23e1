// The command lines handed to the libraries, byte for byte, and the member
// lists and conflict texts they carry.
#include "archive/command_lines.h"

#include <gtest/gtest.h>

TEST(CommandLines, LhaExtractionForEveryModeAndFlag) {
  struct Case {
    // The mode picks the first switch: 4 gives -jn1, 5 gives -c0 and 6 gives -c1. A flags value of
    // 4 adds -jf0 behind the status switch.
    int mode, flags;
    bool status;
    // The list brings its own closing blank, which must survive in the command. An empty target
    // leaves that part out, so the command ends with the blank after the archive; a target holding
    // a blank is quoted together with its backslash.
    const char *target, *list, *extra, *expected;
  } cases[] = {
      {4, 0, true, "C:\\OUT", "", "", "x -jn1 -n0a2r2x1 C:\\A.LZH C:\\OUT\\"},
      {5, 0, true, "C:\\OUT", "A.TXT B.TXT ", "", "x -c0 -n0a2r2x1 C:\\A.LZH C:\\OUT\\ A.TXT B.TXT "},
      {6, 0, false, "C:\\", "", "", "x -c1 -n1a2r2x1 C:\\A.LZH C:\\"},
      {6, 4, true, "C:\\T\\kov00001", "DOC\\README.TXT ", "",
       "x -c1 -n0a2r2x1 -jf0 C:\\A.LZH C:\\T\\kov00001\\ DOC\\README.TXT "},
      {5, 0, true, "", "", "-jyc", "x -c0 -n0a2r2x1 -jyc C:\\A.LZH "},
      {5, 0, true, "C:\\MY DIR\\", "", "", "x -c0 -n0a2r2x1 C:\\A.LZH \"C:\\MY DIR\\\""},
  };
  for (const Case& c : cases) {
    ArchiveRequest r;
    r.archive = "C:\\A.LZH";
    r.mode = c.mode;
    r.flags = c.flags;
    r.target = c.target;
    r.list = c.list;
    r.extra = c.extra;
    EXPECT_EQ(LhaExtractCommand(r, c.status), c.expected);
  }
}

TEST(CommandLines, LhaCompressionAddsOrMovesWithTheMethodSwitch) {
  ArchiveRequest r;
  r.archive = "C:\\NEW ONE.LZH";
  r.target = "C:\\SRC";
  r.list = "A.TXT \"B C.TXT\" ";
  r.mode = 5;
  EXPECT_EQ(LhaCompressCommand(r, true, "-jm2 "), "u -c0 -n0a2r2x1 -jm2 \"C:\\NEW ONE.LZH\" C:\\SRC\\ A.TXT \"B C.TXT\" ");
  // The flag turns u into m and stays set in r for the last command as well.
  r.flags = ARC_FLAG_MOVE;
  r.mode = 4;
  EXPECT_EQ(LhaCompressCommand(r, false, ""), "m -jn1 -n1a2r2x1 \"C:\\NEW ONE.LZH\" C:\\SRC\\ A.TXT \"B C.TXT\" ");
  r.mode = 6;
  // The method switch carries its own blank, but extra is given without one, so the builder has to
  // add it before the archive.
  r.extra = "-x1";
  EXPECT_EQ(LhaCompressCommand(r, true, "-jm3 "), "m -c1 -n0a2r2x1 -jm3 -x1 \"C:\\NEW ONE.LZH\" C:\\SRC\\ A.TXT \"B C.TXT\" ");
}

TEST(CommandLines, TheMethodSwitchFollowsTheLibraryVersion) {
  struct Case {
    // Method 6 needs version 60 and method 7 needs version 62. One version below, the switch is
    // empty and the fallback is reported; 0 and 3 also give an empty switch, but without a
    // fallback.
    int method, version;
    const char* expected;
    bool fallback;
  } cases[] = {{5, 41, "-jm2 ", false}, {6, 60, "-jm3 ", false}, {6, 59, "", true}, {7, 62, "-jm4 ", false},
               {7, 61, "", true},       {0, 41, "", false},       {3, 99, "", false}};
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so a call that leaves the flag unwritten fails
    // in either case.
    bool fallback = !c.fallback;
    EXPECT_EQ(LhaMethodSwitch(c.method, c.version, &fallback), c.expected) << c.method << " " << c.version;
    EXPECT_EQ(fallback, c.fallback) << c.method << " " << c.version;
  }
}

TEST(CommandLines, TheOtherLhaCommands) {
  EXPECT_EQ(LhaDeleteCommand("C:\\A.LZH", "X.TXT ", true), "d -n0a2r2x1 C:\\A.LZH X.TXT ");
  // Deletion takes a finished list, while renaming takes one bare name and quotes it itself.
  EXPECT_EQ(LhaRenameCommand("C:\\A.LZH", "B C.TXT", false), "n -n1a2r2x1 C:\\A.LZH \"B C.TXT\"");
  EXPECT_EQ(LhaSelfExtractingCommand(1, "C:\\A.LZH"), "s -jw0 -a2r2x1 C:\\A.LZH");
  // The kinds do not map in number order: 2 gives -jw2 and 3 gives -jw1.
  EXPECT_EQ(LhaSelfExtractingCommand(2, "C:\\A.LZH"), "s -jw2 -a2r2x1 C:\\A.LZH");
  EXPECT_EQ(LhaSelfExtractingCommand(3, "C:\\A.LZH"), "s -jw1 -a2r2x1 C:\\A.LZH");
  EXPECT_EQ(LhaPlainCommand("C:\\V1.0\\TOOL.LZH", "C:\\V1.0\\TOOL.EXE"), "j C:\\V1.0\\TOOL.LZH C:\\V1.0\\TOOL.EXE");
}

TEST(CommandLines, ZipArjAndIshCommands) {
  ArchiveRequest r;
  r.archive = "C:\\A.ZIP";
  r.target = "C:\\OUT";
  r.mode = 5;
  EXPECT_EQ(ZipExtractCommand(r), "-u C:\\A.ZIP C:\\OUT\\");
  r.mode = 6;
  r.list = "A.TXT ";
  EXPECT_EQ(ZipExtractCommand(r), "-x C:\\A.ZIP C:\\OUT\\ A.TXT ");
  EXPECT_EQ(ZipListCommand("C:\\MY ZIPS\\A.ZIP"), "-v \"C:\\MY ZIPS\\A.ZIP\"");
  r.archive = "C:\\A.ARJ";
  EXPECT_EQ(ArjExtractCommand(r, true), "e -c -jd C:\\A.ARJ C:\\OUT\\ A.TXT ");
  r.mode = 5;
  r.list = "";
  // A false second argument adds -i, and an empty list ends the command right after the target.
  EXPECT_EQ(ArjExtractCommand(r, false), "e -u -jd -i C:\\A.ARJ C:\\OUT\\");
  // Unlike the extraction commands above, these pass the directory without a closing backslash.
  EXPECT_EQ(IshDecodeCommand("C:\\A.ISH", "C:\\OUT"), "/q C:\\A.ISH /f=C:\\OUT");
  EXPECT_EQ(IshEncodeCommand("C:\\A.BIN", "C:\\OUT"), "/s C:\\A.BIN /f=C:\\OUT");
}

TEST(CommandLines, ListsQuoteTheNamesThatNeedIt) {
  std::string list;
  EXPECT_TRUE(BuildNameList({"A.TXT", "B C.TXT", "D,E", "F+G", "H=I", "J[K]", "L;M", "N-O"}, list));
  EXPECT_EQ(list, "A.TXT \"B C.TXT\" \"D,E\" \"F+G\" \"H=I\" \"J[K]\" \"L;M\" N-O ");
  // The list and its two extra bytes must fit the buffer.
  EXPECT_TRUE(BuildNameList({"AB"}, list, 5));
  // With the blank after the name, AB takes 3 bytes, and 5 with the two extra ones, which just
  // fits; ABC comes to 6.
  EXPECT_FALSE(BuildNameList({"ABC"}, list, 5));
}

TEST(CommandLines, ManyConflictingNamesAreCutWithDots) {
  std::string text;
  // With quotes and blanks the first three names take 13 + 9 + 18 = 40 bytes. Of X.H and Y.H
  // nothing remains but one set of dots.
  for (const char* name : {"README.TXT", "MAIN.C", "LONGER_NAME.DAT", "X.H", "Y.H"}) AppendConflictName(text, name);
  EXPECT_EQ(text, "\"README.TXT\" \"MAIN.C\" \"LONGER_NAME.DAT\" ...");
  std::string few;
  AppendConflictName(few, "A.TXT");
  EXPECT_EQ(few, "\"A.TXT\" ");
}

TEST(CommandLines, TheStatusSwitchAndTheTargetBackslash) {
  EXPECT_EQ(StatusSwitch(true), "-n0a2r2x1 ");
  EXPECT_EQ(StatusSwitch(false), "-n1a2r2x1 ");
  EXPECT_EQ(DirectoryWithBackslash("C:\\"), "C:\\");
  EXPECT_EQ(DirectoryWithBackslash("C:\\A"), "C:\\A\\");
  EXPECT_EQ(DirectoryWithBackslash("C:\\A\\"), "C:\\A\\");
  // A name ending in a double-byte character whose trail byte is 0x5C.
  EXPECT_EQ(DirectoryWithBackslash("C:\\\x95\x5C"), "C:\\\x95\x5C\\");
}
