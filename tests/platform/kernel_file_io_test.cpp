// Reading, writing, seeking and closing file handles; the archive bit and the
// date and time of an open file.
#include "support/sandbox.h"

#include "win16/dos.h"
#include "win16/kernel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace {

// Checks the handle calls on real files of a sandbox drive mapped as T:. A test plants a file on
// the host side, opens it by DOS path, works through the handle and closes it; where contents or
// times matter, they are read back from the file itself, so return values alone do not decide.
// Attributes and ClearArchive work by path, and a test of the archive bit has to clear it before
// the step it measures.
class FileIoTest : public ::testing::Test {
 protected:
  SandboxDrive drive{'T'};

  unsigned Attributes(const char* path) {
    // 0xFFFF has the archive bit set, so a query that fails without storing anything cannot pass
    // for a cleared bit.
    unsigned attributes = 0xFFFF;
    EXPECT_EQ(_dos_getfileattr(path, &attributes), 0u);
    return attributes;
  }
  // Clears the archive bit that the fixture's own creation may have left.
  void ClearArchive(const char* path) { ASSERT_EQ(_dos_setfileattr(path, _A_NORMAL), 0u); }
};

TEST_F(FileIoTest, WriteOfNoBytesTruncatesAtThePosition) {
  drive.writeFile("A.TXT", "abcdef");
  HFILE file = _lopen("T:\\A.TXT", READ_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_llseek(file, 3, 0), 3);
  // A write of no bytes cuts the file at the position: six bytes with the position at 3 become
  // "abc". The answer 0 means success here, as failure would be HFILE_ERROR.
  EXPECT_EQ(_lwrite(file, "", 0), 0u);
  EXPECT_EQ(_filelengthi64(file), 3);
  EXPECT_EQ(_llseek(file, 0, 1), 3);  // the position stays
  _lclose(file);
  EXPECT_EQ(drive.readFile("A.TXT"), "abc");
}

TEST_F(FileIoTest, ReadsStopAtTheEndAndSeeksFromEachOrigin) {
  drive.writeFile("A.TXT", "0123456789");
  HFILE file = _lopen("T:\\A.TXT", READ);
  ASSERT_NE(file, HFILE_ERROR);
  char buffer[32] = {};
  // Origin 2 counts from the end: 10 - 4 = 6, which leaves four bytes for the 32-byte read.
  EXPECT_EQ(_llseek(file, -4, 2), 6);
  EXPECT_EQ(_lread(file, buffer, sizeof buffer), 4u);
  EXPECT_EQ(std::string(buffer, 4), "6789");
  // At the end a read answers 0, not an error, and the position stays at 10, so the next seek from
  // there gives 10 - 8 = 2.
  EXPECT_EQ(_lread(file, buffer, sizeof buffer), 0u);
  EXPECT_EQ(_llseek(file, -8, 1), 2);
  EXPECT_EQ(_lread(file, buffer, 2), 2u);
  EXPECT_EQ(std::string(buffer, 2), "23");
  // A position before the start and an origin other than 0, 1 or 2 both fail, and neither moves
  // the position from 2 + 2 = 4.
  EXPECT_EQ(_llseek(file, -1, 0), HFILE_ERROR);
  EXPECT_EQ(_llseek(file, 0, 3), HFILE_ERROR);
  EXPECT_EQ(_llseek(file, 0, 1), 4);
  _lclose(file);
}

TEST_F(FileIoTest, PositionsBeyondTwoGigabytesFailButTheLengthIsReal) {
  drive.writeFile("BIG.BIN");
  // 3 << 30 is 3221225472, past the signed 32-bit limit of 2147483647, so the shift has to be done
  // in 64 bits.
  const int64_t size = int64_t{3} << 30;
  ASSERT_EQ(truncate(drive.hostPath("BIG.BIN").c_str(), size), 0);  // sparse
  HFILE file = _lopen("T:\\BIG.BIN", READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_llseek(file, 100, 0), 100);
  EXPECT_EQ(_llseek(file, 0, 2), HFILE_ERROR);
  EXPECT_EQ(_llseek(file, 0, 1), 100);  // a failed seek leaves the position
  EXPECT_EQ(_filelengthi64(file), size);
  _lclose(file);
}

TEST_F(FileIoTest, BadHandlesFailWithInvalidHandle) {
  char byte = 0;
  // Covers the error value itself, the numbers 0 to 4, a number that was not opened, and 0x10000,
  // which would turn into 0 if it were cut to 16 bits.
  for (HFILE bad : {HFILE_ERROR, 0, 1, 2, 3, 4, 4711, 0x10000}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(_lread(bad, &byte, 1), (UINT)HFILE_ERROR);
    EXPECT_EQ(GetLastDosError(), (unsigned)ERROR_INVALID_HANDLE);
    EXPECT_EQ(_lwrite(bad, &byte, 1), (UINT)HFILE_ERROR);
    EXPECT_EQ(_llseek(bad, 0, 0), HFILE_ERROR);
    EXPECT_EQ(_filelengthi64(bad), -1);
    unsigned date, time;
    // This call answers the error code directly instead of a marker value.
    EXPECT_EQ(_dos_getftime(bad, &date, &time), (unsigned)ERROR_INVALID_HANDLE);
  }
  drive.writeFile("A.TXT", "x");
  HFILE file = _lopen("T:\\A.TXT", READ);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
  EXPECT_EQ(GetLastDosError(), (unsigned)ERROR_INVALID_HANDLE);
}

TEST_F(FileIoTest, WritingThroughAReadHandleIsRefusedAndChangesNothing) {
  drive.writeFile("A.TXT", "keep");
  HFILE file = _lopen("T:\\A.TXT", READ);
  EXPECT_EQ(_lwrite(file, "xx", 2), (UINT)HFILE_ERROR);
  EXPECT_EQ(GetLastDosError(), (unsigned)ERROR_ACCESS_DENIED);
  // With the position at 0 this would empty the file if the access check came after the
  // truncation.
  EXPECT_EQ(_lwrite(file, "", 0), (UINT)HFILE_ERROR);
  _lclose(file);
  EXPECT_EQ(drive.readFile("A.TXT"), "keep");
}

TEST_F(FileIoTest, CreatingAndWritingSetTheArchiveBitReadingDoesNot) {
  drive.writeFile("OLD.TXT", "data");
  ClearArchive("T:\\OLD.TXT");

  HFILE file = _lopen("T:\\OLD.TXT", READ);
  char buffer[8];
  EXPECT_EQ(_lread(file, buffer, sizeof buffer), 4u);
  _lclose(file);
  EXPECT_EQ(Attributes("T:\\OLD.TXT") & _A_ARCH, 0u);

  file = _lopen("T:\\OLD.TXT", WRITE);
  EXPECT_EQ(Attributes("T:\\OLD.TXT") & _A_ARCH, 0u);  // opening alone changes nothing
  EXPECT_EQ(_lwrite(file, "D", 1), 1u);
  _lclose(file);
  EXPECT_EQ(Attributes("T:\\OLD.TXT") & _A_ARCH, (unsigned)_A_ARCH);

  // Cleared again, so the bit seen below can only come from the truncation.
  ClearArchive("T:\\OLD.TXT");
  file = _lopen("T:\\OLD.TXT", WRITE);
  EXPECT_EQ(_lwrite(file, "", 0), 0u);  // truncation is a change too
  _lclose(file);
  EXPECT_EQ(Attributes("T:\\OLD.TXT") & _A_ARCH, (unsigned)_A_ARCH);

  OFSTRUCT info;
  file = OpenFile("T:\\NEW.TXT", &info, OF_CREATE | OF_WRITE | OF_SHARE_EXCLUSIVE);
  ASSERT_NE(file, HFILE_ERROR);
  _lclose(file);
  EXPECT_EQ(Attributes("T:\\NEW.TXT"), (unsigned)_A_ARCH);
}

TEST_F(FileIoTest, TimeSetOnAHandleSurvivesLaterWritesAndTheClose) {
  // 2001-02-03 04:05:06 in MS-DOS form.
  const unsigned date = ((2001 - 1980) << 9) | (2 << 5) | 3;
  // Seconds are stored halved, so 6 becomes 3 and the whole value is 8192 + 160 + 3 = 8355. The
  // date counts years from 1980: 21 << 9, plus 64 for February, plus 3, gives 10819.
  const unsigned time = (4 << 11) | (5 << 5) | (6 / 2);
  drive.writeFile("A.TXT", "one");
  HFILE file = _lopen("T:\\A.TXT", READ_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  ASSERT_EQ(_dos_setftime(file, date, time), 0u);
  unsigned gotDate = 0, gotTime = 0;
  ASSERT_EQ(_dos_getftime(file, &gotDate, &gotTime), 0u);
  EXPECT_EQ(gotDate, date);
  EXPECT_EQ(gotTime, time);
  _llseek(file, 0, 2);
  // A write normally moves the host's modification time to now; the time set on the handle has to
  // win over that, also after the close.
  EXPECT_EQ(_lwrite(file, " two", 4), 4u);
  EXPECT_EQ(_lclose(file), 0);

  file = _lopen("T:\\A.TXT", READ);
  ASSERT_EQ(_dos_getftime(file, &gotDate, &gotTime), 0u);
  EXPECT_EQ(gotDate, date);
  EXPECT_EQ(gotTime, time);
  _lclose(file);
  struct stat info;
  ASSERT_EQ(stat(drive.hostPath("A.TXT").c_str(), &info), 0);
  // MS-DOS times are local times, so the host's time is converted before the fields are compared.
  struct tm local;
  localtime_r(&info.st_mtime, &local);
  EXPECT_EQ(local.tm_year + 1900, 2001);
  EXPECT_EQ(local.tm_mon + 1, 2);
  EXPECT_EQ(local.tm_mday, 3);
  EXPECT_EQ(local.tm_hour, 4);
  EXPECT_EQ(local.tm_min, 5);
  EXPECT_EQ(local.tm_sec, 6);
  EXPECT_EQ(drive.readFile("A.TXT"), "one two");
}

TEST_F(FileIoTest, TimeOfAnUntouchedHandleIsTheHostTime) {
  drive.writeFile("A.TXT", "x");
  struct tm when {};
  when.tm_year = 1999 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 31;
  when.tm_hour = 23;
  when.tm_min = 59;
  when.tm_sec = 58;
  // -1 lets mktime work out whether daylight saving applies on that date.
  when.tm_isdst = -1;
  struct timespec times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, drive.hostPath("A.TXT").c_str(), times, 0), 0);
  HFILE file = _lopen("T:\\A.TXT", READ);
  unsigned date = 0, time = 0;
  ASSERT_EQ(_dos_getftime(file, &date, &time), 0u);
  EXPECT_EQ(date, ((1999u - 1980) << 9) | (12 << 5) | 31);
  // 58 seconds are stored as 29, and the month 11 of struct tm, counted from 0, appears as 12 in
  // the date.
  EXPECT_EQ(time, (23u << 11) | (59 << 5) | 29);
  _lclose(file);
}

}  // namespace
