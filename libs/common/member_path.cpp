/*
 * Turns the separators of a stored path into "/" and then judges whether the path stays below the
 * target. IsSafeMemberPath expects normalized input, since it splits at "/" and would take a
 * backslash for part of a name.
 */
#include "common/member_path.h"

#include "win16/text.h"

std::string NormalizeMemberPath(const std::string& cp932Path, bool lzhSeparator) {
  std::string out;
  out.reserve(cp932Path.size());
  for (size_t i = 0; i < cp932Path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(cp932Path[i]);
    if (lzhSeparator && c == 0xFF) {
      out += '/';
    } else if (IsDBCSLeadByte(c) && i + 1 < cp932Path.size()) {
      // Both bytes are copied together because the second may equal a backslash, as in 0x83 0x5C,
      // and must not become "/".
      out += cp932Path[i];
      out += cp932Path[++i];
    } else if (c == '\\') {
      out += '/';
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool IsSafeMemberPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  if (path.size() >= 2 && path[1] == ':') return false;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    // A trail byte is never '/', so a plain find is safe on normalized paths.
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    // Refuses "A//B", while "A/B/" passes because the loop ends at its final slash.
    if (part.empty()) return false;
    if (part == "." || part == "..") return false;
    if (part.find(':') != std::string::npos) return false;
    start = end + 1;
  }
  return true;
}
