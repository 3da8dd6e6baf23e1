/*
 * Joins, splits and classifies cp932 DOS paths and finds their host forms. The second byte of a
 * double-byte character can equal a backslash, so separator tests here look at a byte's role as
 * well as its value.
 */
#include "unlha/core/dos_paths.h"

#include "win16/dos.h"
#include "win16/host.h"
#include "win16/text.h"

namespace unlha {

bool EndsWithSeparator(const std::string& path) {
  if (path.empty()) return false;
  char last = path.back();
  if (last == ':') return true;
  if (last != '\\' && last != '/') return false;
  // The bytes 0x83 0x5C form one character, so a path ending in them has no separator there.
  return !IsDBCSTrailByte(path.c_str(), path.size() - 1);
}

std::string JoinDos(const std::string& folder, const std::string& relative) {
  std::string out = folder;
  if (!out.empty() && !EndsWithSeparator(out)) out += '\\';
  for (char c : relative) out += c == '/' ? '\\' : c;  // "/" is never a trail byte
  while (out.size() > 3 && EndsWithSeparator(out) && out.back() != ':') out.pop_back();
  return out;
}

bool HostOf(const std::string& dosPath, std::string& host) {
  return HostPathFromDos(dosPath.c_str(), host) == 0;
}

std::string CurrentDosFolder() {
  char buffer[DOS_PATH_SIZE];
  if (_dos_getdcwd(0, buffer, sizeof buffer) != 0) return "C:\\";
  return buffer;
}

std::string HostParent(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string LastComponent(const std::string& path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    // Skips the trail byte, which could otherwise pass for a backslash and move the start.
    if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
      ++i;
    } else if (path[i] == '\\' || path[i] == '/' || path[i] == ':') {
      start = i + 1;
    }
  }
  return path.substr(start);
}

bool IsAbsoluteDos(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':' && !IsDBCSLeadByte(static_cast<BYTE>(path[0]))) return true;
  return !path.empty() && (path[0] == '\\' || path[0] == '/');
}

}  // namespace unlha
