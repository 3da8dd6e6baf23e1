// The folders a walk of a whole drive stays out of: system file systems
// (a drive mapped to the host's root holds /proc, /sys and /dev), the mounts
// that other drive letters stand for, and file systems mounted again inside
// themselves.
#include "dos/dos_internal.h"

#include "win16/dos.h"
#include "win16/host.h"

#include <fstream>
#include <sstream>

namespace dos {
namespace {

// File systems that hold no files of their own: kernel objects, processes,
// devices, control groups, automounter triggers and the desktop's virtual
// folders.
bool IsSystemFileSystem(const std::string& type) {
  static const char* const kTypes[] = {
      "proc",       "sysfs",     "devtmpfs",       "devpts",          "cgroup",   "cgroup2",
      "securityfs", "debugfs",   "tracefs",        "pstore",          "bpf",      "mqueue",
      "hugetlbfs",  "configfs",  "fusectl",        "binfmt_misc",     "autofs",   "efivarfs",
      "selinuxfs",  "rpc_pipefs", "nsfs",          "fuse.gvfsd-fuse", "fuse.portal", "devfs",
  };
  for (const char* known : kTypes)
    if (type == known) return true;
  return false;
}

// True when host path `path` is `folder` or lies below it.
bool Within(const std::string& path, const std::string& folder) {
  if (folder == "/") return !path.empty() && path[0] == '/';
  return path == folder || (path.compare(0, folder.size(), folder) == 0 && path.size() > folder.size() &&
                            path[folder.size()] == '/');
}

std::string ParentFolder(const std::string& host) {
  size_t slash = host.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : host.substr(0, slash);
}

// The mount table a test gives in place of the host's.
bool g_useGivenTable = false;
std::string g_givenTable;

struct Mount {
  std::string point;
  std::string device;  // major:minor
  std::string type;
};

}  // namespace

std::vector<WalkBound> WalkBounds(const std::string& mountInfoText, const std::string& folder,
                                  const std::vector<std::string>& driveFolders) {
  std::vector<Mount> mounts;
  std::istringstream lines(mountInfoText);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    std::string word;
    while (fields >> word) words.push_back(word);
    if (words.size() < 7) continue;
    size_t dash = 6;
    while (dash < words.size() && words[dash] != "-") ++dash;
    if (dash + 1 >= words.size()) continue;
    mounts.push_back({UnescapeMountField(words[4]), words[2], words[dash + 1]});
  }

  std::vector<WalkBound> bounds;
  for (size_t i = 0; i < mounts.size(); ++i) {
    const Mount& m = mounts[i];
    if (!Within(m.point, folder)) continue;
    unsigned kind = 0;
    if (IsSystemFileSystem(m.type)) {
      kind = WALK_BOUND_SYSTEM;
    } else if (m.point != folder) {
      for (const std::string& other : driveFolders)
        if (other == m.point) kind = WALK_BOUND_DRIVE;
      if (!kind) {
        // The mount that held the parent folder when this one was made: the
        // last earlier mount over a folder that holds it.
        std::string parent = ParentFolder(m.point);
        const Mount* holder = nullptr;
        for (size_t j = 0; j < i; ++j)
          if (Within(parent, mounts[j].point) && (!holder || mounts[j].point.size() >= holder->point.size()))
            holder = &mounts[j];
        if (holder && holder->device == m.device) kind = WALK_BOUND_REPEAT;
      }
    }
    if (kind) bounds.push_back({m.point, kind});
  }
  return bounds;
}

}  // namespace dos

void HostSetMountTable(bool use, const std::string& mountInfo) {
  dos::g_useGivenTable = use;
  dos::g_givenTable = use ? mountInfo : std::string();
}

unsigned _dos_walkbounds(unsigned drive, WalkBoundProc proc, void* context) {
  if (drive < 1 || drive > 26) return ERROR_INVALID_DRIVE;
  const dos::Drive* mapped = dos::DriveAt(static_cast<int>(drive) - 1);
  if (!mapped) return ERROR_INVALID_DRIVE;
  std::string text = dos::g_givenTable;
  std::ifstream in;
  if (!dos::g_useGivenTable) in.open("/proc/self/mountinfo");
  if (in.is_open()) {
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  std::vector<std::string> folders;
  for (int d = 0; d < 26; ++d)
    if (const dos::Drive* other = dos::DriveAt(d)) folders.push_back(other->folder);
  for (const dos::WalkBound& bound : dos::WalkBounds(text, mapped->folder, folders)) {
    size_t skip = mapped->folder == "/" ? 1 : mapped->folder.size() + 1;
    std::string rel = bound.host.size() > skip ? bound.host.substr(skip) : std::string();
    std::string dosPath = dos::DosPathOf(static_cast<int>(drive) - 1, rel);
    if (dosPath.size() > 303 || !proc) continue;
    proc(dosPath.c_str(), bound.kind, context);
  }
  return 0;
}
