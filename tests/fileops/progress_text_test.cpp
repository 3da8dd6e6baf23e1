// The figures and titles of the progress dialogs.
#include "fileops/progress_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct FileProgressCase {
  uint64_t total, done;
  const char* totalText;
  const char* doneText;
  const char* percent;
  long bar;
};

// Each row is one ShowFileProgress: both counts, the percentage and the bar.
const FileProgressCase kFileProgress[] = {
    {0, 0, "0 kB", "0 kB", "  0 %", 0},                  // the divisor becomes 1
    {1000, 999, "0 kB", "0 kB", "100 %", 999},           // 99.9 rounds up; the bar does not
    {1024, 512, "1 kB", "0 kB", " 50 %", 500},
    {2047, 2047, "1 kB", "1 kB", "100 %", 1000},         // kB are rounded down
    {3000, 1, "2 kB", "0 kB", "  0 %", 0},
    {4000000000u, 3000000000u, "3906250 kB", "2929687 kB", " 75 %", 750},  // done x 1000 > 32 bits
    {10, 20, "0 kB", "0 kB", "200 %", 1000},             // a file that grew: the bar stays full
    // Past 4 GiB the counts are whole 64-bit numbers, never cut to 32 bits.
    {6442450944ull, 4294967296ull, "6291456 kB", "4194304 kB", " 67 %", 666},
    {UINT64_MAX, UINT64_MAX / 2, "18014398509481983 kB", "9007199254740991 kB", " 50 %", 499},
};

TEST(CopyStatusFigures, EachFileProgressShowsCountsPercentageAndBar) {
  for (const auto& c : kFileProgress) {
    SCOPED_TRACE(std::to_string(c.total) + " " + std::to_string(c.done));
    char total[kFigureTextSize], done[kFigureTextSize], percent[kFigureTextSize];
    EXPECT_STREQ(FormatKilobytes(total, c.total), c.totalText);
    EXPECT_STREQ(FormatKilobytes(done, c.done), c.doneText);
    EXPECT_STREQ(FormatPercent(percent, c.total, c.done), c.percent);
    EXPECT_EQ(BarPosition(c.total, c.done), c.bar);
  }
}

TEST(CopyStatusFigures, TheItemCounterIsRightAlignedInFourPlaces) {
  char out[kFigureTextSize];
  EXPECT_STREQ(FormatItemCount(out, 1, 3), "   1 /   3");
  EXPECT_STREQ(FormatItemCount(out, 120, 4000), " 120 /4000");
  EXPECT_STREQ(FormatItemCount(out, 12345, 12345), "12345 /12345");
}

TEST(CopyStatusFigures, FreeSpaceIsRoundedToWholeKilobytes) {
  char out[kFigureTextSize];
  EXPECT_STREQ(FormatFreeSpace(out, 0), "0 kB");
  EXPECT_STREQ(FormatFreeSpace(out, 1536), "2 kB");
  EXPECT_STREQ(FormatFreeSpace(out, 5.0e9), "4882812 kB");
}

TEST(CopyStatusTexts, TheVerbMakesTheLabelsAndTheCaption) {
  char out[kVerbTextSize];
  // コピー + 元： / 先： / 中
  EXPECT_STREQ(FormatVerbText(out, "%s\x8c\xb3\x81\x46", "\x83\x52\x83\x73\x81\x5b"),
               "\x83\x52\x83\x73\x81\x5b\x8c\xb3\x81\x46");
  EXPECT_STREQ(FormatVerbText(out, "%s\x90\xe6\x81\x46", "\x83\x52\x83\x73\x81\x5b"),
               "\x83\x52\x83\x73\x81\x5b\x90\xe6\x81\x46");
  EXPECT_STREQ(FormatVerbText(out, "%s\x92\x86", "\x88\xda\x93\xae"), "\x88\xda\x93\xae\x92\x86");
}

TEST(CopyStatusTexts, AVerbTooLongIsCutBetweenCharacters) {
  char out[kVerbTextSize + 4];
  std::memset(out, 'X', sizeof out);
  // Eleven bytes of ASCII and a double-byte character that would end on byte 16.
  FormatVerbText(out, "%s\x8c\xb3\x81\x46", "ABCDEFGHIJKLM");
  EXPECT_STREQ(out, "ABCDEFGHIJKLM\x8c\xb3");
  EXPECT_EQ(out[kVerbTextSize], 'X');  // nothing written past the 16 bytes
  FormatVerbText(out, "%s\x8c\xb3\x81\x46", "ABCDEFGHIJKLMN");
  EXPECT_STREQ(out, "ABCDEFGHIJKLMN");
}

TEST(SearchStatusTitles, TheCounterFollowsTheGroupText) {
  char out[kTitleTextSize];
  EXPECT_STREQ(FormatDirsTitle(out, 0), "\x8c\x9f\x8d\xf5\x92\x86 : 0 Dirs");
  EXPECT_STREQ(FormatFilesTitle(out, 4294967295u), "\x8c\x9f\x8d\xf5\x92\x86 : 4294967295 Files");
}

}  // namespace
