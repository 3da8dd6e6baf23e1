// MS-DOS dates and times of host times, both ways, in local time: a file's
// time set and read through _dos_setftime and _dos_getftime, and the host
// modification time behind it.
#include "support/sandbox.h"

#include "win16/dos.h"
#include "win16/kernel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

namespace {

// Packs a date word: years since 1980 from bit 9 up, the month in bits 5 to 8, the day in bits 0
// to 4. Date(1980, 1, 1) is 33, and seven year bits end at 1980 + 127 = 2107.
WORD Date(int year, int month, int day) { return WORD(((year - 1980) << 9) | (month << 5) | day); }
// Seconds are halved to fit five bits, so 58 is stored as 29 and an odd second is lost.
WORD Time(int hour, int minute, int second) { return WORD((hour << 11) | (minute << 5) | (second / 2)); }

class DosDateTime : public ::testing::Test {
 protected:
  void SetUp() override { box.writeFile("F.TXT", "x"); }

  // The host modification time the layer gives the file for DOS `date` and `time`.
  time_t SetThroughDos(WORD date, WORD time) {
    HFILE file = _lopen(box.dos("F.TXT").c_str(), OF_READWRITE);
    EXPECT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_dos_setftime(file, date, time), 0u);
    _lclose(file);
    struct stat st {};
    EXPECT_EQ(stat(box.hostPath("F.TXT").c_str(), &st), 0);
    return st.st_mtime;
  }

  // The DOS date and time the layer reads for host modification time `when`.
  void ReadThroughDos(time_t when, WORD* date, WORD* time) {
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, box.hostPath("F.TXT").c_str(), times, 0), 0) << when;
    HFILE file = _lopen(box.dos("F.TXT").c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    unsigned d = 0, t = 0;
    EXPECT_EQ(_dos_getftime(file, &d, &t), 0u);
    _lclose(file);
    *date = static_cast<WORD>(d);
    *time = static_cast<WORD>(t);
  }

  SandboxDrive box{'T'};
};

TEST_F(DosDateTime, HostTimesRoundTripInTwoSecondSteps) {
  const struct {
    WORD date, time;
  } cases[] = {
      {Date(1980, 1, 1), Time(0, 0, 0)},
      {Date(1999, 12, 31), Time(23, 59, 58)},
      {Date(2000, 2, 29), Time(12, 30, 10)},
      {Date(2024, 7, 15), Time(3, 4, 6)},  // summer time where the zone has it
      {Date(2107, 12, 31), Time(23, 59, 58)},
  };
  for (const auto& c : cases) {
    time_t host = SetThroughDos(c.date, c.time);
    struct tm local {};
    localtime_r(&host, &local);
    EXPECT_EQ(local.tm_year + 1900, 1980 + (c.date >> 9)) << c.date;
    EXPECT_EQ(local.tm_hour, c.time >> 11) << c.date;
    WORD date = 0, time = 0;
    ReadThroughDos(host, &date, &time);
    EXPECT_EQ(date, c.date) << c.date;
    EXPECT_EQ(time, c.time) << c.date;
  }
  WORD date = 0, time = 0;
  ReadThroughDos(SetThroughDos(Date(2001, 1, 2), Time(3, 4, 6)) + 1, &date, &time);
  EXPECT_EQ(time, Time(3, 4, 6)) << "odd seconds round down";
}

TEST_F(DosDateTime, TimesOutsideTheRangeAreClamped) {
  const time_t last = SetThroughDos(Date(2107, 12, 31), Time(23, 59, 58));
  const struct {
    time_t when;
    WORD date, time;
  } cases[] = {
      {0, Date(1980, 1, 1), Time(0, 0, 0)},
      {-1000000000, Date(1980, 1, 1), Time(0, 0, 0)},
      {last + 2 * 86400, Date(2107, 12, 31), Time(23, 59, 58)},
      {last + 300LL * 365 * 86400, Date(2107, 12, 31), Time(23, 59, 58)},
  };
  for (const auto& c : cases) {
    WORD date = 0, time = 0;
    ReadThroughDos(c.when, &date, &time);
    EXPECT_EQ(date, c.date) << c.when;
    EXPECT_EQ(time, c.time) << c.when;
  }
}

}  // namespace
