// MS-DOS dates and times of host times, both ways, in local time.
#include "platform/dos/dos_internal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Packs a date word: years since 1980 from bit 9 up, the month in bits 5 to 8, the day in bits 0
// to 4. Date(1980, 1, 1) is 33, and seven year bits end at 1980 + 127 = 2107.
WORD Date(int year, int month, int day) { return WORD(((year - 1980) << 9) | (month << 5) | day); }
// Seconds are halved to fit five bits, so 58 is stored as 29 and an odd second is lost.
WORD Time(int hour, int minute, int second) { return WORD((hour << 11) | (minute << 5) | (second / 2)); }

TEST(DosDateTime, HostTimesRoundTripInTwoSecondSteps) {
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
    WORD date = 0, time = 0;
    dos::DosDateTime(dos::HostTime(c.date, c.time), &date, &time);
    EXPECT_EQ(date, c.date) << c.date;
    EXPECT_EQ(time, c.time) << c.date;
  }
  WORD date = 0, time = 0;
  // One second more is 3:04:07, and 7 / 2 = 3 reads back as 6.
  dos::DosDateTime(dos::HostTime(Date(2001, 1, 2), Time(3, 4, 6)) + 1, &date, &time);
  EXPECT_EQ(time, Time(3, 4, 6)) << "odd seconds round down";
}

// Clamping replaces the date and the time together. Host time 0 is in 1970, before the first DOS
// year.
TEST(DosDateTime, TimesOutsideTheRangeAreClamped) {
  const struct {
    time_t when;
    WORD date, time;
  } cases[] = {
      {0, Date(1980, 1, 1), Time(0, 0, 0)},
      {-1000000000, Date(1980, 1, 1), Time(0, 0, 0)},
      {time_t(1) << 40, Date(2107, 12, 31), Time(23, 59, 58)},
      {dos::HostTime(Date(2107, 12, 31), Time(23, 59, 58)) + 2 * 86400, Date(2107, 12, 31), Time(23, 59, 58)},
  };
  for (const auto& c : cases) {
    WORD date = 0, time = 0;
    dos::DosDateTime(c.when, &date, &time);
    EXPECT_EQ(date, c.date) << c.when;
    EXPECT_EQ(time, c.time) << c.when;
  }
}

}  // namespace
