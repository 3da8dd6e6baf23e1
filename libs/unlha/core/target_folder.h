// Places below an extraction target. Names are matched as the DOS view of
// the layer matches them (the exact host spelling first, else ignoring ASCII
// case, so an existing "readme.txt" is the member "README.TXT"); each folder
// is read once and remembered, folders are made one component at a time, and
// symbolic links are never followed.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace unlha {

class TargetFolders {
 public:
  // Resolves DOS folder `targetDos`, making it when it is missing (its parent
  // must exist). Returns 0, ARC_FILE_NOT_FOUND or ARC_CANNOT_MAKE_DIR.
  int Open(const std::string& targetDos);

  // Makes the folders of the "/"-separated member path `path`: all of them
  // with `includeLast`, else all but the last component. A symbolic link in
  // the way is removed and replaced by a folder. Returns 0 (with the host path
  // of the innermost folder in `hostFolder`), ARC_CANNOT_MAKE_DIR or ARC_DISK_FULL.
  int MakeFolders(const std::string& path, bool includeLast, std::string& hostFolder);

  // Makes the folders of file member `path` and gives its host folder and
  // host path. Returns 0, ARC_CANNOT_MAKE_DIR, ARC_DISK_FULL, or
  // ARC_CANNOT_WRITE when its name has no host form.
  int PlaceFile(const std::string& path, std::string& hostFolder, std::string& host);

  // Notes that `host` (a path below the target) now exists.
  void Created(const std::string& host);

  const std::string& root() const { return root_; }

 private:
  struct Folder {
    std::unordered_set<std::string> exact;                // host names
    std::unordered_map<std::string, std::string> folded;  // upper-cased cp932 name -> host name
  };
  Folder& Read(const std::string& hostFolder);
  bool Child(const std::string& hostFolder, const std::string& cp932Name, std::string& host);

  std::string root_;
  std::unordered_map<std::string, Folder> folders_;
};

}  // namespace unlha
