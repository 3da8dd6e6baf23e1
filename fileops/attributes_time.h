// Attributes and time stamps of the marked entries: the two dialogs, the
// rules of which entries they apply to, and the MS-DOS date and time turned
// into calendar fields and back directly (no time zone, no season).
#pragma once

#include "fileops/operation_ui.h"
#include "framework/w_dlg.h"
#include "listing/transfer_list.h"

#include <cstdint>

// The check boxes of the attribute dialog.
constexpr int kAttrLabelId = 5201;
constexpr int kAttrReadOnlyId = 5151;
constexpr int kAttrHiddenId = 5152;
constexpr int kAttrSystemId = 5153;
constexpr int kAttrArchiveId = 5154;

// Shows `label` ("マークファイル" or the entry's name) and the four boxes
// preset from `*attributes`; OK replaces bits 0x01, 0x02, 0x04 and 0x20 of
// it by the boxes and returns true.
bool DialogGetAttr(W_Win* owner, const char* label, uint32_t* attributes);

// Gives every item of `items` (relative to `directory`) the attribute byte
// `attributes` (its low byte; the directory bit and the others are kept as
// the entry has them). Failures are not reported.
void SetMarkedAttributes(const char* directory, const TransferList& items, uint32_t attributes);

// A time stamp as calendar fields.
struct CalendarTime {
  int year, month, day, hour, minute, second;
};

// The fields of an MS-DOS date and time (second = 2 x the two-second field).
CalendarTime CalendarFromDos(uint16_t date, uint16_t time);
// The MS-DOS date and time of the fields, each checked on its own: a year
// from 1980 to 2107, month 1-12, a day that the month has, hour 0-23, minute
// and second 0-59 (rounded down to two seconds). False for anything else,
// never wrapped into another date.
bool DosFromCalendar(const CalendarTime& fields, uint16_t* date, uint16_t* time);

// The edit fields of the time stamp dialog (year, month, day, hour, minute,
// second).
constexpr int kTimeLabelId = 5201;
constexpr int kTimeFirstFieldId = 5111;

// Shows `label` and the six fields of `*fields`; OK checks them ("入力時間が
// 不適切です" for a field that is no number or out of its range, "1981以前
// には設定できません" for a year before 1982, the dialog staying open) and
// returns true with the fields in `*fields`.
bool DialogSetTimeStamp(W_Win* owner, const char* label, CalendarTime* fields);

// Whether the time stamp command may run on `items`: a directory among them
// shows "ﾃﾞｨﾚｸﾄﾘのﾀｲﾑｽﾀﾝﾌﾟは変更できません" and gives false; so does a list
// without any file (quietly when `marked`). `first` receives the index of the
// first file.
bool TimeStampTargets(OperationUi& ui, const TransferList& items, bool marked, size_t* first);

// Gives every file of `items` (relative to `directory`) the last-write date
// and time; directories are left alone. Returns whether every file took it.
bool SetMarkedTime(const char* directory, const TransferList& items, uint16_t date, uint16_t time);
