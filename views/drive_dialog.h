// The drive dialog: one line per drive of the wanted kinds, and a typed
// letter (or the number of a numbered directory) chooses at once.
#pragma once

#include "framework/w_dlg.h"

#include <cstddef>
#include <cstdint>

// Control identifier of the drive dialog's combo box.
constexpr int kDriveComboId = 5251;

// Asks for a drive among the drives whose kind (PICK_DRIVE_*) is in
// `typeMask`, captioned `title` ("ﾄﾞﾗｲﾌﾞ 指定" when null). The first
// character of the text decides: a letter is that drive, a digit 1-9 the drive
// of that numbered directory, anything else 0. With `checkAccess`, 0 or a
// drive that cannot be read shows "指定した ﾄﾞﾗｲﾌﾞ には ｱｸｾｽ できません" and the
// dialog stays open. Returns the drive (A = 1), or `initial` on Cancel.
int AskDrive(W_Win* owner, int initial, int typeMask, const char* title, bool checkAccess);

// The drive dialog's line for `drive` (A = 1) of `kind` with its volume
// label (null or empty: none), into `out` of `size` bytes.
void FormatDriveLine(char* out, size_t size, int drive, int16_t kind, const char* label);

// The drive the text `text` names: a letter, or a digit 1-9 for the drive of
// that numbered directory; 0 for anything else.
int DriveOfText(const char* text);
