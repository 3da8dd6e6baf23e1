/*
 * Checks a list of recent paths that is kept in a text file, one path per line. Add puts an entry
 * at the front and removes an equal older one, so entries() runs from newest to oldest. Save
 * writes the opposite order, and Load takes the last line as the newest, so a saved list comes
 * back in the same order. Tests that save or load place the file on a sandbox drive; those that
 * only add need none.
 */
#include "config/history_list.h"

#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Entries(const HistoryList& list) { return list.entries(); }

}  // namespace

TEST(HistoryList, AddingAnEntryAgainMovesItToTheFrontInTheNewSpelling) {
  HistoryList list("K:\\KOVRA16.PHS");
  list.Add("c:\\work");
  list.Add("D:\\DATA");
  list.Add("C:\\WORK");
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"C:\\WORK", "D:\\DATA"}));
}

TEST(HistoryList, ComparisonFoldsOnlyAsciiLetters) {
  HistoryList list("K:\\KOVRA16.PHS");
  list.Add("C:\\\x82\x60");  // full-width Ａ
  list.Add("C:\\\x82\x81");  // full-width ａ: another entry
  EXPECT_EQ(list.size(), 2u);
}

TEST(HistoryList, TheThirtySeventhEntryDropsTheOldest) {
  SandboxDrive drive('K');
  HistoryList list(drive.dos("KOVRA16.PHS").c_str());
  for (int i = 1; i <= 37; ++i) list.Add(("C:\\D" + std::to_string(i)).c_str());
  ASSERT_EQ(list.size(), 36u);
  EXPECT_EQ(list.entries().front(), "C:\\D37");
  EXPECT_EQ(list.entries().back(), "C:\\D2");
  ASSERT_TRUE(list.Save());
  std::string text = drive.readFile("KOVRA16.PHS");
  EXPECT_EQ(text.substr(0, 8), "C:\\D2\r\nC");
  EXPECT_EQ(text.substr(text.size() - 8), "C:\\D37\r\n");
}

TEST(HistoryList, LoadKeepsTheLastDistinctLinesWithTheLastLineMostRecent) {
  SandboxDrive drive('K');
  std::string file;
  // The lines are P0 to P39 and then P0 to P9 again. With the final "c:\p0" the newest are p0, P9
  // down to P1, then P39 down to P14: 1 + 9 + 26 = 36.
  for (int i = 0; i < 50; ++i) file += "C:\\P" + std::to_string(i % 40) + "\r\n";
  file += "c:\\p0\r\n";
  drive.writeFile("KOVRA16.PHS", file);
  HistoryList list(drive.dos("KOVRA16.PHS").c_str());
  ASSERT_TRUE(list.Load());
  EXPECT_EQ(list.size(), 36u);
  EXPECT_EQ(list.entries().front(), "c:\\p0");
  EXPECT_EQ(list.entries()[1], "C:\\P9");
}

TEST(HistoryList, AnEntryLongerThanALineIsNeitherSavedCutNorLoadedInPieces) {
  SandboxDrive drive('K');
  HistoryList list(drive.dos("KOVRA16.PHS").c_str());
  const std::string longest = "C:\\" + std::string(247, 'a');  // 250 bytes
  // 3 + 248 + 2 + 50 = 303 bytes, past the 250 that still fit. Such an entry stays in memory but
  // is skipped whole in both directions, since a cut path would name another folder.
  const std::string tooLong = "C:\\" + std::string(248, 'b') + "\x95\x5C" + std::string(50, 'c');  // 303
  list.Add(longest.c_str());
  list.Add(tooLong.c_str());
  list.Add("C:\\NEXT");
  ASSERT_TRUE(list.Save());
  EXPECT_EQ(drive.readFile("KOVRA16.PHS"), longest + "\r\nC:\\NEXT\r\n");
  EXPECT_EQ(list.entries()[1], tooLong) << "this run keeps it";

  drive.writeFile("KOVRA16.PHS", "C:\\FIRST\r\n" + tooLong + "\r\n" + longest + "\r\n");
  ASSERT_TRUE(list.Load());
  EXPECT_EQ(list.entries(), (std::vector<std::string>{longest, "C:\\FIRST"}));
}

TEST(HistoryList, MissingFileLoadsEmptyWithoutAMessage) {
  SandboxDrive drive('K');
  HistoryList list(drive.dos("KOVRA16.PHS").c_str());
  list.Add("C:\\X");
  // Load empties the list even when it fails, so the entry added before it is gone.
  EXPECT_FALSE(list.Load());
  EXPECT_EQ(list.size(), 0u);
}
