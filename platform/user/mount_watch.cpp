// The drive map follows the host's mounts while the program runs: a medium
// mounted under the mount roots gets the first free letter, one unmounted
// gives its letter up, and the letters of the others stay. Only the default
// map follows (a drive map file is the user's own). The wait watches the
// mount table's descriptor for its change signal, so nothing polls.
#include "dos/dos_internal.h"
#include "user/user_internal.h"
#include "win16/host.h"
#include "win16/messages.h"
#include "win16/text.h"
#include "win16/window.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const char kMountTable[] = "/proc/self/mountinfo";

// The map is the default one unless a drive map file was named or lies
// beside the program, as the drive map itself decides at start.
bool DefaultMapInUse() {
  const char* named = std::getenv("KOVRA_DRIVEMAP");
  if (named && *named) return false;
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return true;
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return true;
  return access((path.substr(0, slash) + "/drives.map").c_str(), F_OK) != 0;
}

std::string ReadMountTable() {
  std::ifstream in(kMountTable);
  std::ostringstream all;
  if (in) all << in.rdbuf();
  return all.str();
}

// A label cut to the 11 cp932 bytes a volume label holds; none when it has
// no cp932 form.
std::string CutLabel(const std::string& utf8) {
  std::string cp932;
  if (!Utf8ToCp932Exact(utf8, cp932)) return "";
  cp932.resize(Cp932CutLength(cp932.data(), cp932.size(), 11));
  return Cp932ToUtf8(cp932);
}

}  // namespace

namespace user {

int MountTableDescriptor() {
  static const int fd = DefaultMapInUse() ? open(kMountTable, O_RDONLY | O_CLOEXEC) : -1;
  return fd;
}

void FollowMountTable() {
  if (HostFollowMountTable(ReadMountTable())) PostMessage(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
}

}  // namespace user

BOOL HostFollowMountTable(const std::string& mountInfo) {
  const std::vector<dos::DefaultDrive> mounted = dos::DefaultDrives(mountInfo);
  bool changed = false;
  // Letters whose medium went; a letter mapped to any other folder stays.
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    const HostDrive drive = HostDriveMapping(letter);
    if (drive.kind == DriveKind::None || !dos::UnderMountRoot(drive.folder)) continue;
    bool still = false;
    for (const dos::DefaultDrive& d : mounted) still = still || d.folder == drive.folder;
    if (!still) {
      HostMapDrive(letter, "", DriveKind::None);
      changed = true;
    }
  }
  // Media that came, on the first free letters from C:.
  for (const dos::DefaultDrive& d : mounted) {
    bool known = false;
    for (char letter = 'A'; letter <= 'Z' && !known; ++letter) known = HostDriveMapping(letter).folder == d.folder;
    if (known) continue;
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
      if (HostDriveMapping(letter).kind != DriveKind::None) continue;
      if (HostMapDrive(letter, d.folder, d.kind, CutLabel(d.label))) changed = true;
      break;
    }
  }
  return changed ? TRUE : FALSE;
}
