// The default drive map: C: for the host's root, then every mounted removable,
// optical or network file system under the usual mount roots.
#include "dos/dos_internal.h"

#include <sstream>

namespace dos {

// Undoes mountinfo's octal escapes ("\040" for a blank).
std::string UnescapeMountField(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // The first digit stops at 3 so the value fits one byte: "\040" gives 0 * 64 + 4 * 8 + 0 = 32,
    // a blank. A backslash without three such digits after it is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
        field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool UnderMountRoot(const std::string& path) {
  for (const char* root : {"/media", "/run/media", "/mnt"}) {
    std::string r = root;
    // The "/" after the prefix keeps "/mnt2" from counting as under "/mnt".
    if (path == r || (path.compare(0, r.size(), r) == 0 && path[r.size()] == '/')) return true;
  }
  return false;
}

namespace {

// Types not listed, a disk's ext4 included, count as removable.
DriveKind KindOfFileSystem(const std::string& type) {
  for (const char* remote : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs"})
    if (type == remote) return DriveKind::Remote;
  if (type == "iso9660" || type == "udf") return DriveKind::CdRom;
  return DriveKind::Removable;
}

}  // namespace

std::vector<DefaultDrive> DefaultDrives(const std::string& mountInfoText) {
  std::vector<DefaultDrive> drives;
  drives.push_back({"/", DriveKind::Fixed, ""});
  std::istringstream lines(mountInfoText);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    std::string word;
    while (fields >> word) words.push_back(word);
    if (words.size() < 7) continue;
    // The number of optional fields from word 6 on varies, so the "-" has to be searched for; the
    // file system type follows it. With "shared:1" as word 6, the dash is word 7 and the type word
    // 8.
    size_t dash = 6;
    while (dash < words.size() && words[dash] != "-") ++dash;
    if (dash + 1 >= words.size()) continue;
    // Unescaping must wait until the line is split, or a blank in the folder's name would break it
    // into two words.
    std::string mountPoint = UnescapeMountField(words[4]);
    if (!UnderMountRoot(mountPoint)) continue;
    bool known = false;
    for (const DefaultDrive& d : drives) known = known || d.folder == mountPoint;
    // A folder mounted over again is still one drive.
    if (known) continue;
    // The label is the last component: "/media/usb" gives "usb".
    std::string name = mountPoint.substr(mountPoint.rfind('/') + 1);
    drives.push_back({mountPoint, KindOfFileSystem(words[dash + 1]), name});
  }
  return drives;
}

}  // namespace dos
