#include "views/info_format.h"

#include "base/attributes.h"
#include "win16/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kPathSize = 304;

// A DOS date and time as their fields.
struct DosStamp {
  int year, month, day, hour, minute, second;
};
DosStamp Stamp(const FileEntry& e) {
  return DosStamp{1980 + (e.date >> 9), (e.date >> 5) & 15, e.date & 31, e.time >> 11, (e.time >> 5) & 63,
                  (e.time & 31) * 2};
}

// `text` cut to at most `length` bytes, never between a lead and a trail byte.
std::string CutAt(const std::string& text, size_t length) {
  if (text.size() <= length) return text;
  size_t keep = 0;
  while (keep < length) {
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[keep])) && keep + 1 < text.size() ? 2 : 1;
    if (keep + step > length) break;
    keep += step;
  }
  return text.substr(0, keep);
}

// `line` padded with blanks to `columns`, then `tail` written over it from
// column `at`.
std::string Overwrite(std::string line, int columns, size_t at, const std::string& tail) {
  if (static_cast<int>(line.size()) < columns) line.append(columns - line.size(), ' ');
  if (line.size() < at) line.append(at - line.size(), ' ');
  line.replace(at, std::min(tail.size(), line.size() - at), tail);
  return line;
}

std::string KiloBytes(double bytes) { return FormatWithDigitGroups(bytes / 1024); }

std::string SizeOrDir(const FileEntry& e) {
  return (e.attributes & ATTR_DIRECTORY) ? std::string("<DIR>") : FormatWithDigitGroups(static_cast<double>(e.size));
}

}  // namespace

std::string FormatWithDigitGroups(double value) {
  if (!(value > 0)) value = 0;
  char digits[64];
  // Whole units only: the fraction is dropped, never rounded up.
  if (value < 1.8e19) {
    std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(value));
  } else {
    std::snprintf(digits, sizeof digits, "%.0f", value);
  }
  const std::string plain = digits;
  std::string out;
  const size_t n = plain.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += plain[i];
  }
  return out;
}

std::string FitDirectoryPath(const char* path, int columns) {
  std::string text = path ? path : "";
  const size_t limit = static_cast<size_t>(std::max(1, std::min(columns, kPathSize)) - 1);
  if (text.size() > limit) {
    // The backslashes, found without stopping inside a double-byte character.
    std::vector<size_t> slashes;
    for (size_t i = 0; i < text.size(); ++i) {
      if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size()) {
        ++i;
        continue;
      }
      if (text[i] == '\\') slashes.push_back(i);
    }
    // The last component ends the path or, with a trailing backslash, the
    // one before it does.
    size_t count = slashes.size();
    if (count && slashes.back() + 1 == text.size()) --count;
    if (count >= 2) {
      const size_t from = slashes[count - 2] + 1, to = slashes[count - 1];
      if (to - from >= 4) text.replace(from, to - from + 1, "...\\");
    }
  }
  return CutAt(text, limit);
}

std::string PlainFileLine(const FileEntry& e, int columns) {
  return CutAt(e.name, static_cast<size_t>(std::max(0, columns - 1)));
}

std::string CompactFileLine(const FileEntry& e, int columns) {
  std::string line = e.name;
  if (e.name[0]) {
    char tail[96];
    const DosStamp s = Stamp(e);
    const bool dir = (e.attributes & ATTR_DIRECTORY) != 0;
    std::snprintf(tail, sizeof tail, dir ? "  %13s  %4d-%02d-%02d  %02d:%02d:%02d" : "  %13sb %4d-%02d-%02d  %02d:%02d:%02d",
                  SizeOrDir(e).c_str(), s.year, s.month, s.day, s.hour, s.minute, s.second);
    const size_t at = static_cast<size_t>(std::max<int>(columns - 39, static_cast<int>(std::strlen(e.name))));
    line = Overwrite(line, columns, at, tail);
  }
  return CutAt(line, static_cast<size_t>(std::max(0, columns - 1)));
}

std::string DriveKiloBytes(const DirStatus& status, double bytes) {
  return status.figuresPending ? std::string("?") : KiloBytes(bytes);
}

std::string CompactDirLine(const DirStatus& status, int columns) {
  const std::string path = FitDirectoryPath(status.path, columns);
  std::string tail;
  char part[96];
  if (status.markCount > 0) {
    std::snprintf(part, sizeof part, " [Marked:%4u=%9skB] ", static_cast<unsigned>(status.markCount),
                  KiloBytes(status.markedSize).c_str());
    tail += part;
  }
  std::snprintf(part, sizeof part, "  Free:%9skB", DriveKiloBytes(status, status.driveFree).c_str());
  tail += part;
  const int at = std::max<int>(columns - static_cast<int>(tail.size()) - 2, static_cast<int>(path.size()));
  return CutAt(Overwrite(path, columns, static_cast<size_t>(at), tail), static_cast<size_t>(std::max(0, columns - 1)));
}

std::string EntrySizeLine(const FileEntry& e) {
  char line[64];
  std::snprintf(line, sizeof line, " %13s ----- ", SizeOrDir(e).c_str());
  const uint32_t bits[] = {ATTR_READONLY, ATTR_HIDDEN, ATTR_SYSTEM, ATTR_ARCHIVE, ATTR_DIRECTORY};
  const char letters[] = "RHSAD";
  // The letters go over the five dashes, which follow the blank after the
  // size field (15 to 19 from zero).
  for (int i = 0; i < 5; ++i) {
    if (e.attributes & bits[i]) line[15 + i] = letters[i];
  }
  return line;
}

std::string EntryDateLine(const FileEntry& e) {
  char line[64];
  const DosStamp s = Stamp(e);
  std::snprintf(line, sizeof line, "  %4d-%02d-%02d %2d:%02d:%02d", s.year, s.month, s.day, s.hour, s.minute, s.second);
  return line;
}

std::string ClockDateText(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%4d-%02d-%02d", year, month, day);
  return text;
}

std::string ClockTimeText(int weekday, int hour, int minute, int second) {
  static const char kDays[] = "SuMoTuWeThFrSa";
  char text[32];
  std::snprintf(text, sizeof text, "%2.2s%2d:%02d:%02d", kDays + 2 * (weekday % 7), hour, minute, second);
  return text;
}
