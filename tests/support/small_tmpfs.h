// A small tmpfs mounted in a sandbox drive, for the tests of full disks and
// read-only targets: the test process moves into mounts of its own first,
// so the mount is never seen by other processes' mount watches and goes
// with the process even when it is killed; it is detached when the object
// goes, also when a descriptor inside still holds it busy, so the sandbox
// can always be removed.
#pragma once

#include "support/sandbox.h"

#include <sched.h>
#include <sys/mount.h>

#include <cstddef>
#include <filesystem>
#include <string>

// A tmpfs of `bytes` mounted on a new folder `relative` of `sandbox`;
// unmounted when it goes. `mounted()` is false when mounting was refused.
class SmallTmpfs {
 public:
  SmallTmpfs(const SandboxDrive& sandbox, const std::string& relative, size_t bytes)
      : path_(sandbox.hostPath(relative)) {
    std::filesystem::create_directories(path_);
    PrivateMounts();
    std::string options = "size=" + std::to_string(bytes);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;
  bool mounted() const { return mounted_; }
  // Moves the test process into mounts of its own, once: whatever it mounts
  // then goes with it, even when it is killed before it can unmount.
  static void PrivateMounts() {
    static bool done = false;
    if (done) return;
    done = true;
    if (unshare(CLONE_NEWNS) == 0) mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  }
  const std::string& path() const { return path_; }
  // Makes the mount read-only (a target nothing can be written to).
  bool MakeReadOnly() {
    return mounted_ && mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string path_;
  bool mounted_ = false;
};
