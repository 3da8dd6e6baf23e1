// The texts of the information pane, apart from its window: sizes with digit
// groups, the directory line with its middle folder shortened, the compact
// file and directory lines, the two entry lines and the clock's texts.
#pragma once

#include "listing/file_entry.h"
#include "views/list_environment.h"

#include <string>

// `value` (whole, never negative) with a comma every three digits from the
// right: 999, 1,000, 1,234,567.
std::string FormatWithDigitGroups(double value);

// `path` fitted to a line of `columns` characters: when longer than
// min(columns, 304) - 1 bytes and holding at least two backslashes, its
// next-to-last folder (of 4 bytes or more) becomes "...\" once; the result
// is then cut (never inside a double-byte character) to that length.
std::string FitDirectoryPath(const char* path, int columns);

// The file line of the full pane: the name cut to `columns` - 1.
std::string PlainFileLine(const FileEntry& entry, int columns);

// The file line of the compact pane: the name padded to `columns`, the size
// (or "<DIR>") with date and time at the right, cut to `columns` - 1.
std::string CompactFileLine(const FileEntry& entry, int columns);

// One of the drive's figures of `status` in kB with digit groups; "?" while
// the drive has not answered.
std::string DriveKiloBytes(const DirStatus& status, double bytes);

// The directory line of the compact pane: the fitted path, then at the right
// the marks with their size in kB (only when something is marked) and the
// free space in kB.
std::string CompactDirLine(const DirStatus& status, int columns);

// The two lines the full pane shows for `entry`: size (or "<DIR>") with its
// attribute letters, then date and time.
std::string EntrySizeLine(const FileEntry& entry);
std::string EntryDateLine(const FileEntry& entry);

// "%4d-%02d-%02d" of a day, and the weekday's two letters with the time.
std::string ClockDateText(int year, int month, int day);
std::string ClockTimeText(int weekday, int hour, int minute, int second);
