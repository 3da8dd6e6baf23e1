#include "fileops/progress_text.h"

#include "win16/text.h"

#include <cstdio>

char* FormatVerbText(char* out, const char* format, const char* verb) {
  // Formatted whole first, so that a verb too long for the label is cut
  // between characters instead of inside one.
  char whole[256];
  std::snprintf(whole, sizeof whole, format, verb ? verb : "");
  Cp932CopyCut(out, whole, kVerbTextSize);
  return out;
}

char* FormatKilobytes(char* out, uint64_t bytes) {
  std::snprintf(out, kFigureTextSize, "%llu kB", static_cast<unsigned long long>(bytes >> 10));
  return out;
}

char* FormatPercent(char* out, uint64_t total, uint64_t done) {
  double divisor = total > 0 ? static_cast<double>(total) : 1.0;
  std::snprintf(out, kFigureTextSize, "%3.0lf %%", static_cast<double>(done) * 100.0 / divisor);
  return out;
}

long BarPosition(uint64_t total, uint64_t done) {
  // 128-bit: done x 1000 overflows 64 bits for counts above 16 PB.
  unsigned __int128 divisor = total > 0 ? total : 1;
  unsigned __int128 position = static_cast<unsigned __int128>(done) * 1000 / divisor;
  return position > 1000 ? 1000 : static_cast<long>(position);
}

char* FormatItemCount(char* out, int counter, int total) {
  std::snprintf(out, kFigureTextSize, "%4d /%4d", counter, total);
  return out;
}

char* FormatFreeSpace(char* out, double bytes) {
  std::snprintf(out, kFigureTextSize, "%.0lf kB", bytes / 1024.0);
  return out;
}

char* FormatDirsTitle(char* out, uint32_t count) {
  // 検索中 : %lu Dirs
  std::snprintf(out, kTitleTextSize, "\x8c\x9f\x8d\xf5\x92\x86 : %lu Dirs", static_cast<unsigned long>(count));
  return out;
}

char* FormatFilesTitle(char* out, uint32_t count) {
  // 検索中 : %lu Files
  std::snprintf(out, kTitleTextSize, "\x8c\x9f\x8d\xf5\x92\x86 : %lu Files", static_cast<unsigned long>(count));
  return out;
}
