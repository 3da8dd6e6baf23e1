// MS-DOS date and time <-> host time, in local time.
#pragma once

#include <cstdint>
#include <ctime>

// The DOS date (high word) and time (low word) of a host time, in local time,
// clamped to 1980-01-01 .. 2107-12-31 23:59:58, seconds rounded down to even.
uint32_t DosDateTimeFromHost(time_t when);
// The same without the one-answer memo.
uint32_t DosDateTimeFromHostUncached(time_t when);
// The host time of a DOS date (high word) and time (low word), in local time;
// -1 for a value of 0 or an impossible date.
time_t HostTimeFromDosDateTime(uint32_t dosDateTime);
