#include "unlha/core/target_folder.h"

#include "common/archiver_common.h"
#include "unlha/core/dos_paths.h"
#include "unlha/core/temp_file.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace unlha {

int MakeMemberFolders(const std::string& targetDos, const std::string& path, bool includeLast,
                      std::string& hostFolder) {
  if (!HostOf(targetDos, hostFolder)) return ARC_CANNOT_MAKE_DIR;
  std::string trimmed = path;
  if (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  size_t end = includeLast ? trimmed.size() : trimmed.rfind('/');
  if (end == std::string::npos || end == 0) return 0;
  size_t pos = 0;
  while (pos < end) {
    size_t slash = trimmed.find('/', pos);  // "/" is never a trail byte
    if (slash == std::string::npos || slash > end) slash = end;
    std::string host;
    if (!HostOf(JoinDos(targetDos, trimmed.substr(0, slash)), host)) return ARC_CANNOT_MAKE_DIR;
    struct stat st;
    if (lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      if (unlink(host.c_str()) != 0) return ARC_CANNOT_MAKE_DIR;
      errno = ENOENT;
    }
    if (lstat(host.c_str(), &st) != 0) {
      if (errno != ENOENT) return ARC_CANNOT_MAKE_DIR;
      if (mkdir(host.c_str(), 0777) != 0) return IsDiskFull(errno) ? ARC_DISK_FULL : ARC_CANNOT_MAKE_DIR;
    } else if (!S_ISDIR(st.st_mode)) {
      return ARC_CANNOT_MAKE_DIR;
    }
    hostFolder = host;
    pos = slash + 1;
  }
  return 0;
}

bool MemberHostPath(const std::string& targetDos, const std::string& path, std::string& host) {
  return HostOf(JoinDos(targetDos, path), host);
}

int PrepareTargetFolder(const std::string& targetDos) {
  std::string host;
  if (!HostOf(targetDos, host)) return ARC_FILE_NOT_FOUND;
  struct stat st;
  if (stat(host.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ARC_CANNOT_MAKE_DIR;
  if (errno != ENOENT) return ARC_CANNOT_MAKE_DIR;
  return mkdir(host.c_str(), 0777) == 0 ? 0 : ARC_CANNOT_MAKE_DIR;
}

}  // namespace unlha
