// The texts the progress dialogs show: the figures of the copy progress
// dialog and the group titles of the search progress dialogs, as small
// functions that write into the caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>

// Buffer sizes of the texts below, the terminating NUL included.
constexpr size_t kVerbTextSize = 16;    // a label or caption made from a verb
constexpr size_t kFigureTextSize = 32;  // one figure ("%lu kB", "100 %", ...)
constexpr size_t kTitleTextSize = 64;   // a search group title

// Formats `format` (one "%s") with `verb` into the 16-byte `out`, cut at a
// character boundary when it does not fit. Returns `out`.
char* FormatVerbText(char* out, const char* format, const char* verb);

// "%lu kB" of `bytes` shifted right by 10 (whole kilobytes, rounded down;
// 64-bit, so a file past 4 GiB shows its true size).
// Returns `out`.
char* FormatKilobytes(char* out, uint64_t bytes);

// "%3.0lf %%" of done x 100 / max(total, 1): the rounded percentage,
// right-aligned in three places, a blank and a percent sign. Returns `out`.
char* FormatPercent(char* out, uint64_t total, uint64_t done);

// The bar position of `done` of `total`: floor(done x 1000 / max(total, 1)),
// held to 0..1000 (a file that grew while it was copied never overruns the
// bar). Returns the position.
long BarPosition(uint64_t total, uint64_t done);

// "%4d /%4d" of the item counter and the item total. Returns `out`.
char* FormatItemCount(char* out, int counter, int total);

// "%.0lf kB" of `bytes` / 1024, the free space on the target. Returns `out`.
char* FormatFreeSpace(char* out, double bytes);

// The path search group title "検索中 : %lu Dirs" for `count` directories.
// Returns `out` (kTitleTextSize bytes).
char* FormatDirsTitle(char* out, uint32_t count);

// The file search group title "検索中 : %lu Files" for `count` hits.
// Returns `out` (kTitleTextSize bytes).
char* FormatFilesTitle(char* out, uint32_t count);
