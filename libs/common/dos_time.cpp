#include "common/dos_time.h"

uint32_t DosDateTimeFromHost(time_t when) {
  // Members of one archive mostly share their times: the last answer is
  // kept while the zone tzset() last read is the same (the libraries run on
  // their caller's one thread, and thread-local data in a library that is
  // unloaded again trips the leak checker).
  static time_t lastWhen = 0;
  static uint32_t lastValue = 0;
  static long lastZone = 0;
  static const char* lastName = nullptr;
  static bool held = false;
  if (held && when == lastWhen && lastZone == timezone && lastName == tzname[0]) return lastValue;
  uint32_t value = DosDateTimeFromHostUncached(when);
  lastWhen = when;
  lastValue = value;
  lastZone = timezone;
  lastName = tzname[0];
  held = true;
  return value;
}

uint32_t DosDateTimeFromHostUncached(time_t when) {
  struct tm t;
  if (!localtime_r(&when, &t)) return (1u << 5 | 1u) << 16;
  if (t.tm_year < 80) return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00:00
  if (t.tm_year > 207) return (127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u);
  uint32_t date = static_cast<uint32_t>((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
  uint32_t time = static_cast<uint32_t>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
  return date << 16 | time;
}

time_t HostTimeFromDosDateTime(uint32_t v) {
  if (v == 0) return -1;
  unsigned date = v >> 16, time = v & 0xFFFF;
  struct tm t {};
  t.tm_year = static_cast<int>((date >> 9) + 80);
  t.tm_mon = static_cast<int>(((date >> 5) & 15) - 1);
  t.tm_mday = static_cast<int>(date & 31);
  t.tm_hour = static_cast<int>(time >> 11);
  t.tm_min = static_cast<int>((time >> 5) & 63);
  t.tm_sec = static_cast<int>((time & 31) * 2);
  // A negative value makes mktime work out itself whether daylight saving applied at that local
  // time.
  t.tm_isdst = -1;
  if (t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday == 0 || t.tm_hour > 23 || t.tm_min > 59 || t.tm_sec > 59) return -1;
  return mktime(&t);
}
