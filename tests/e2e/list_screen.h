// What a file list window painted, read back from kovra-ctl's `text`
// answer: the names whose row shows the mark indicator, and the name under
// the cursor.
#pragma once

#include "instances_fixture.h"

#include <map>
#include <set>
#include <string>

namespace e2e {

// The first blank-separated word of `s`.
inline std::string FirstWordOf(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s.substr(0, s.find(' '));
}

// The names whose row shows the mark indicator "＞": the last text drawn at
// each row is the item, the indicator sits in its own cell.
inline std::set<std::string> MarkedOnScreen(const std::string& textReply) {
  static const char kMarkIndicator[] = "\xEF\xBC\x9E";
  std::map<std::string, std::string> itemAtRow;
  std::set<std::string> markedRows;
  for (const auto& f : TabbedLines(textReply)) {
    if (f.size() < 5) continue;
    if (f[4] == kMarkIndicator) {
      markedRows.insert(f[1]);
    } else if (!FirstWordOf(f[4]).empty() && f[4].find_first_not_of(' ') != std::string::npos && f[4] != "  ") {
      itemAtRow[f[1]] = FirstWordOf(f[4]);
    }
  }
  std::set<std::string> names;
  for (const std::string& row : markedRows) names.insert(itemAtRow[row]);
  return names;
}

// The name under the cursor: the longest text of the last row drawn on a
// background (while searching, only the typed part is).
inline std::string CursorItemOnScreen(const std::string& textReply) {
  const auto lines = TabbedLines(textReply);
  std::string row;
  for (const auto& f : lines) {
    if (f.size() >= 5 && f[3] != "-" && !FirstWordOf(f[4]).empty()) row = f[1];
  }
  std::string name;
  for (const auto& f : lines) {
    if (f.size() >= 5 && f[1] == row && FirstWordOf(f[4]).size() > name.size()) name = FirstWordOf(f[4]);
  }
  return name;
}

}  // namespace e2e
