// Reading a host folder's names, and the DOS name of one entry in its folder.
#include "dos/dos_internal.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>

namespace dos {

unsigned ReadFolder(const std::string& dir, std::vector<FolderEntry>& out) {
  out.clear();
  DIR* folder = opendir(dir.c_str());
  if (!folder) return ErrorFromErrno(errno, true);
  errno = 0;
  while (dirent* entry = readdir(folder)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    FolderEntry e;
    e.host.assign(name);
    e.type = entry->d_type;
    out.push_back(std::move(e));
  }
  int err = errno;
  closedir(folder);
  return err ? ErrorFromErrno(err, true) : 0;
}

std::string DosNameIn(const std::string& dir, const std::string& hostName) {
  std::string shown;
  if (ShownName(hostName, shown)) return shown;
  std::vector<FolderEntry> entries;
  if (ReadFolder(dir, entries) == 0) {
    AssignDosNames(entries);
    for (const FolderEntry& e : entries)
      if (e.host == hostName) return e.dos;
  }
  // The entry is gone or the folder unreadable: name it as if it were alone.
  std::vector<FolderEntry> alone(1);
  alone[0].host = hostName;
  AssignDosNames(alone);
  return alone[0].dos;
}

}  // namespace dos
