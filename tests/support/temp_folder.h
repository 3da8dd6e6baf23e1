// Temporary host folders for tests, test tools and fuzz targets: made under
// $TMPDIR (else /tmp) and removed with everything in them when the object
// goes, so a failing test leaves nothing behind either. No test framework
// here, so benchmarks and fuzz targets can use it too.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// The folder temporaries are made in: $TMPDIR when it names an absolute
// path, else /tmp.
inline std::string TempRoot() {
  const char* named = std::getenv("TMPDIR");
  std::string root = named && named[0] == '/' ? named : "/tmp";
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

// A mkstemp/mkdtemp pattern in the temporary folder: "<root>/<prefix>-XXXXXX".
inline std::string TempPattern(const std::string& prefix) { return TempRoot() + "/" + prefix + "-XXXXXX"; }

// Removes `path` and everything below it, read-only entries included; never
// follows a link out of the tree.
inline void RemoveTree(const std::string& path) {
  if (path.empty()) return;
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto it = fs::recursive_directory_iterator(path, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    if (!it->is_symlink(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path, ignored);
}

// A new private folder "<root>/<prefix>-XXXXXX", removed with its contents
// when the object goes (in the process that made it: a forked child that
// ends leaves it to its parent). path() is empty when it could not be made.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "kovra-test") : owner_(getpid()) {
    std::string pattern = TempPattern(prefix);
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    if (getpid() == owner_) RemoveTree(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, or "" when it could not be made.
  const std::string& path() const { return path_; }
  // The host path of `relative` inside the folder.
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  pid_t owner_;
  std::string path_;
};
