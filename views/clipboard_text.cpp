/*
 * Builds clipboard texts in memory from lines or from the linked entries of a Listing, and cuts a
 * long text down for display. The functions keep no state and leave their input unchanged.
 */
#include "views/clipboard_text.h"

#include "base/attributes.h"

#include <cstdio>

namespace {

// "．．．．．．．．"
constexpr char kDots[] = "\x81\x44\x81\x44\x81\x44\x81\x44\x81\x44\x81\x44\x81\x44\x81\x44";
constexpr int kShownLineEnds = 12;

}  // namespace

// With no lines the result is empty even when `single` is set; two or more lines each get their
// line end.
std::string JoinClipboardLines(const std::vector<std::string>& lines, bool single) {
  if (single && lines.size() == 1) return lines.front();
  std::string text;
  text.reserve(1216);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string ShortenForConfirmation(const std::string& text) {
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // With 11 or fewer line ends the text comes back whole.
    if (text[i] == '\n' && ++seen == kShownLineEnds) return text.substr(0, i + 1) + kDots;
  }
  return text;
}

std::string ListingText(const Listing& listing, const char* path) {
  std::string text;
  text.reserve(2432);
  text += "Path = ";
  text += path;
  text += "\n\n";
  for (const EntryNode* node = listing.head(); node; node = node->next) {
    const FileEntry& e = node->entry;
    char line[512];
    int n = std::snprintf(line, sizeof line, "%-20s  ", e.name);
    if (e.attributes & ATTR_DIRECTORY) {
      n += std::snprintf(line + n, sizeof line - n, "%10s  ", "<DIR>");
    } else {
      n += std::snprintf(line + n, sizeof line - n, "%10llu  ", static_cast<unsigned long long>(e.size));
    }
    // Date and time are packed DOS fields, seconds in steps of two: time 0x6B4F gives 13, 26 and
    // 15 * 2, printed as 13:26:30.
    n += std::snprintf(line + n, sizeof line - n, "%4d-%02d-%02d  %02d:%02d:%02d  ", (e.date >> 9) + 1980,
                       (e.date >> 5) & 15, e.date & 31, e.time >> 11, (e.time >> 5) & 63, (e.time & 31) * 2);
    char attributes[] = " ----- --";
    const uint32_t bits[] = {ATTR_READONLY, ATTR_HIDDEN, ATTR_SYSTEM, ATTR_ARCHIVE, ATTR_DIRECTORY};
    const char letters[] = "RHSAD";
    // Slot 0 stays blank, so bit i lands at 1 + i: read-only plus archive gives " R--A- --".
    for (int i = 0; i < 5; ++i)
      if (e.attributes & bits[i]) attributes[1 + i] = letters[i];
    text.append(line, static_cast<size_t>(n));
    text += attributes;
    text += "\r\n";
  }
  return text;
}
