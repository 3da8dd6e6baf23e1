// Reading a host folder's names, and the DOS name of one entry in its folder.
#include "dos/dos_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dos {

unsigned ReadFolderAt(int dirFd, std::vector<FolderEntry>& out) {
  out.clear();
  alignas(dirent64) char buffer[32768];
  for (;;) {
    long n = syscall(SYS_getdents64, dirFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorFromErrno(errno, true);
    if (n == 0) return 0;
    for (long at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      FolderEntry e;
      e.host.assign(name);
      e.type = entry->d_type;
      out.push_back(std::move(e));
    }
  }
}

unsigned ReadFolder(const std::string& dir, std::vector<FolderEntry>& out) {
  out.clear();
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno, true);
  unsigned error = ReadFolderAt(fd, out);
  close(fd);
  return error;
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
