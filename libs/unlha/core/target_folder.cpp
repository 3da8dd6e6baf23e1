/*
 * Maps member paths to host paths below one target folder, reusing names that already exist in
 * another case. Open must come first, as it sets the root and empties the folder records.
 * MakeFolders and PlaceFile walk down from the root through Child, which consults the listing that
 * Read keeps for each folder. Created enters names made later, so that the kept listings match the
 * disk.
 */
#include "unlha/core/target_folder.h"

#include "common/archiver_common.h"
#include "unlha/core/dos_paths.h"
#include "unlha/core/temp_file.h"
#include "win16/text.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace unlha {

namespace {

std::string FoldKey(const std::string& cp932) {
  std::string key = cp932;
  AnsiUpper(key.data());
  return key;
}

}  // namespace

int TargetFolders::Open(const std::string& targetDos) {
  folders_.clear();
  if (!HostOf(targetDos, root_)) return ARC_FILE_NOT_FOUND;
  struct stat st;
  if (stat(root_.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ARC_CANNOT_MAKE_DIR;
  // Only a missing folder is made; other failures, such as a denied path, end here.
  if (errno != ENOENT) return ARC_CANNOT_MAKE_DIR;
  return mkdir(root_.c_str(), 0777) == 0 ? 0 : ARC_CANNOT_MAKE_DIR;
}

TargetFolders::Folder& TargetFolders::Read(const std::string& hostFolder) {
  auto it = folders_.find(hostFolder);
  if (it != folders_.end()) return it->second;
  // A folder that cannot be opened leaves an empty record, and Child then uses names as given.
  Folder& f = folders_[hostFolder];
  if (DIR* d = opendir(hostFolder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      f.exact.insert(name);
      std::string cp932;
      // Names without an exact cp932 form are shown under aliases; members never name those.
      if (!Utf8ToCp932Exact(name, cp932)) continue;
      std::string key = FoldKey(cp932);
      auto known = f.folded.find(key);
      // When several host names fold to one key, the smallest by byte order wins, whatever order
      // readdir gives: "README.TXT" beats "readme.txt".
      if (known == f.folded.end() || name < known->second) f.folded[key] = name;
    }
    closedir(d);
  }
  return f;
}

bool TargetFolders::Child(const std::string& hostFolder, const std::string& cp932Name, std::string& host) {
  std::string utf8;
  if (Cp932ToUtf8(cp932Name, utf8) != TextConversion::Exact || utf8.find('/') != std::string::npos) return false;
  Folder& f = Read(hostFolder);
  std::string name = utf8;
  if (!f.exact.count(utf8)) {
    auto known = f.folded.find(FoldKey(cp932Name));
    if (known != f.folded.end()) name = known->second;
  }
  host = hostFolder + "/" + name;
  return true;
}

void TargetFolders::Created(const std::string& host) {
  std::string folder = HostParent(host);
  auto it = folders_.find(folder);
  // An unread folder needs no entry, since Read will pick the name up from disk.
  if (it == folders_.end()) return;
  std::string name = host.substr(folder.size() + 1), cp932;
  it->second.exact.insert(name);
  if (Utf8ToCp932Exact(name, cp932)) it->second.folded.emplace(FoldKey(cp932), name);
}

int TargetFolders::MakeFolders(const std::string& path, bool includeLast, std::string& hostFolder) {
  hostFolder = root_;
  std::string trimmed = path;
  if (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  // For "a/b/c.txt" without the last component `end` is 3, so "a" and "a/b" are made. A path
  // without "/" gives npos and the root is returned.
  size_t end = includeLast ? trimmed.size() : trimmed.rfind('/');
  if (end == std::string::npos || end == 0) return 0;
  size_t pos = 0;
  while (pos < end) {
    size_t slash = trimmed.find('/', pos);  // "/" is never a trail byte
    if (slash == std::string::npos || slash > end) slash = end;
    std::string host;
    if (!Child(hostFolder, trimmed.substr(pos, slash - pos), host)) return ARC_CANNOT_MAKE_DIR;
    struct stat st;
    // lstat looks at the link itself, and unlink then removes the link without touching its
    // target.
    bool exists = lstat(host.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
      if (unlink(host.c_str()) != 0) return ARC_CANNOT_MAKE_DIR;
      exists = false;
    }
    if (!exists) {
      if (mkdir(host.c_str(), 0777) != 0) return IsDiskFull(errno) ? ARC_DISK_FULL : ARC_CANNOT_MAKE_DIR;
      Created(host);
    } else if (!S_ISDIR(st.st_mode)) {
      return ARC_CANNOT_MAKE_DIR;
    }
    hostFolder = host;
    pos = slash + 1;
  }
  return 0;
}

int TargetFolders::PlaceFile(const std::string& path, std::string& hostFolder, std::string& host) {
  int rc = MakeFolders(path, false, hostFolder);
  if (rc) return rc;
  size_t slash = path.rfind('/');
  // Only the folders are made; `host` may name a file that does not exist yet.
  return Child(hostFolder, slash == std::string::npos ? path : path.substr(slash + 1), host) ? 0 : ARC_CANNOT_WRITE;
}

}  // namespace unlha
