// Helpers shared by the DOS file-service tests: a whole enumeration as a list,
// and a snapshot of a host folder to prove that nothing changed on disk.
#pragma once

#include "win16/dos.h"
#include "win16/kernel.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dostest {

// The whole content of the file at `dosPath`, read through the layer's file
// handles ("<cannot open>" when it cannot be opened).
inline std::string ReadThroughDos(const std::string& dosPath) {
  HFILE file = _lopen(dosPath.c_str(), READ);
  if (file == HFILE_ERROR) return "<cannot open>";
  std::string text;
  char buffer[64];
  UINT got;
  while ((got = _lread(file, buffer, sizeof buffer)) != 0 && got != (UINT)HFILE_ERROR) text.append(buffer, got);
  _lclose(file);
  return text;
}

// One find result, copied out of find_t.
struct Found {
  std::string name;
  unsigned attrib;
  uint64_t size;
  WORD date;
  WORD time;
};

// Runs find first/next to the end; `error` receives _dos_findfirst's answer.
inline std::vector<Found> FindAll(const std::string& pattern, unsigned mask, unsigned* error = nullptr) {
  std::vector<Found> out;
  find_t f{};
  unsigned r = _dos_findfirst(pattern.c_str(), mask, &f);
  if (error) *error = r;
  while (r == 0) {
    out.push_back({f.name, f.attrib, f.size, f.wr_date, f.wr_time});
    r = _dos_findnext(&f);
  }
  return out;
}

// The names of FindAll, in order.
inline std::vector<std::string> Names(const std::string& pattern, unsigned mask, unsigned* error = nullptr) {
  std::vector<std::string> names;
  for (const Found& f : FindAll(pattern, mask, error)) names.push_back(f.name);
  return names;
}

// Every entry under a host folder: relative path -> type, mode and content.
inline std::map<std::string, std::string> Snapshot(const std::string& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::string path = it->path().string();
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) continue;
    std::string what = std::to_string(info.st_mode);
    if (S_ISREG(info.st_mode)) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      what += ":" + text.str();
    }
    out[path.substr(root.size())] = what;
  }
  return out;
}

}  // namespace dostest
