// Host times in MS-DOS form: local time, two-second steps, 1980 to 2107.
#include "dos/dos_internal.h"

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>

namespace dos {
namespace {

constexpr WORD kFirstDate = (0 << 9) | (1 << 5) | 1;           // 1980-01-01
constexpr WORD kLastDate = (127 << 9) | (12 << 5) | 31;        // 2107-12-31
constexpr WORD kLastTime = (23 << 11) | (59 << 5) | (58 / 2);  // 23:59:58

}  // namespace

void DosDateTime(time_t when, WORD* date, WORD* time) {
  struct tm local {};
  WORD d, t;
  if (!localtime_r(&when, &local)) {
    // Only times far outside any calendar fail; their sign says which end.
    d = when < 0 ? kFirstDate : kLastDate;
    t = when < 0 ? 0 : kLastTime;
  } else if (local.tm_year < 80) {
    d = kFirstDate;
    t = 0;
  } else if (local.tm_year > 207) {
    d = kLastDate;
    t = kLastTime;
  } else {
    d = static_cast<WORD>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    // A leap second (60) still fits the last two-second step of the minute.
    int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
    t = static_cast<WORD>((local.tm_hour << 11) | (local.tm_min << 5) | (seconds / 2));
  }
  if (date) *date = d;
  if (time) *time = t;
}

namespace {

// The last conversion: a tree's files often share their time, and mktime
// reads the time zone again each call. Kept for the same TZ and at most a
// second, so a changed zone file applies at once.
struct LastHostTime {
  std::mutex lock;
  bool known = false;
  std::string zone;
  WORD date = 0, time = 0;
  time_t result = 0;
  struct timespec at {};
};
LastHostTime gLastHostTime;

time_t Convert(WORD date, WORD time) {
  struct tm local {};
  local.tm_year = 80 + (date >> 9);
  local.tm_mon = ((date >> 5) & 0x0F) - 1;
  local.tm_mday = date & 0x1F;
  local.tm_hour = time >> 11;
  local.tm_min = (time >> 5) & 0x3F;
  local.tm_sec = (time & 0x1F) * 2;
  local.tm_isdst = -1;
  return mktime(&local);
}

}  // namespace

time_t HostTime(WORD date, WORD time) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  LastHostTime& last = gLastHostTime;
  const char* zone = std::getenv("TZ");
  std::string_view zoneText = zone ? zone : "\x01";
  std::lock_guard<std::mutex> guard(last.lock);
  if (last.known && last.date == date && last.time == time && now.tv_sec == last.at.tv_sec && last.zone == zoneText)
    return last.result;
  last.result = Convert(date, time);
  last.known = true;
  last.zone.assign(zoneText);
  last.date = date;
  last.time = time;
  last.at = now;
  return last.result;
}

}  // namespace dos
