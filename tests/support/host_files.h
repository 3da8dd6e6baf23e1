// Test support for the archiver libraries: host files read and written
// directly, the folder tree below a path, leftover temporary files, and the
// DOS attributes of what a library extracted.
#pragma once

#include "support/sandbox.h"
#include "win16/dos.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The bytes of a host file (empty when it cannot be read).
inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes `content` to a host file, replacing it.
inline void WriteHostFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

// The DOS date (high word) and time of a host entry's modification time, in
// local time (the entry itself, never a link's target); 0 when it is missing.
inline uint32_t HostDosDateTime(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return 0;
  struct tm t;
  localtime_r(&st.st_mtime, &t);
  if (t.tm_year < 80) return 0;
  uint32_t date = static_cast<uint32_t>((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
  uint32_t time = static_cast<uint32_t>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
  return date << 16 | time;
}

// Every path below `folder`, relative, "/"-separated, sorted, folders with a
// trailing "/" (links are listed, never followed).
inline std::vector<std::string> PathsBelow(const std::string& folder) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::string rel = std::filesystem::relative(it->path(), folder).string();
    if (it->is_directory() && !it->is_symlink()) rel += "/";
    paths.push_back(rel);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The temporary files left below `folder`: the libraries name them with a
// leading dot and a ".tmp" ending.
inline std::vector<std::string> TemporaryFilesBelow(const std::string& folder) {
  std::vector<std::string> found;
  for (const std::string& path : PathsBelow(folder)) {
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    if (name.size() > 4 && name[0] == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0) found.push_back(path);
  }
  return found;
}

// The DOS attributes the layer reports for `dosPath`; 0xFFFF when it cannot.
inline unsigned DosAttributesOf(const std::string& dosPath) {
  unsigned attributes = 0;
  return _dos_getfileattr(dosPath.c_str(), &attributes) == 0 ? attributes : 0xFFFFu;
}

// True when the sandbox's file system keeps the stored attribute bits
// (hidden, system, archive); without extended attributes only read-only lasts.
inline bool KeepsStoredAttributes(const SandboxDrive& drive) {
  drive.writeFile("PROBE.ATR", "x");
  std::string dos = drive.dos("PROBE.ATR");
  bool kept = _dos_setfileattr(dos.c_str(), _A_HIDDEN | _A_SYSTEM) == 0 &&
              DosAttributesOf(dos) == (_A_HIDDEN | _A_SYSTEM);
  std::filesystem::remove(drive.hostPath("PROBE.ATR"));
  return kept;
}
