// Folders the DOS view remembers are held open only where holding them costs
// nothing: a medium held open could not be unmounted until the program ends.
#include "support/temp_folder.h"
#include "win16/dos.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Whether this process has a descriptor open on host folder `path`.
bool HeldOpen(const std::string& path) {
  DIR* fds = opendir("/proc/self/fd");
  if (!fds) return false;
  bool held = false;
  while (dirent* e = readdir(fds)) {
    char target[4096];
    std::string link = std::string("/proc/self/fd/") + e->d_name;
    ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<size_t>(n)) == path) held = true;
  }
  closedir(fds);
  return held;
}

TEST(DosHeldFolders, OnlyAFixedDrivesFoldersAreHeldOpenNeverAMediums) {
  const struct {
    DriveKind kind;
    bool held;
  } cases[] = {
      {DriveKind::Fixed, true},
      {DriveKind::Removable, false},
      {DriveKind::CdRom, false},
      {DriveKind::Remote, false},
  };
  for (const auto& c : cases) {
    TempFolder root;
    ASSERT_FALSE(root.path().empty());
    const std::string deep = root.path() + "/SUB/DEEP";
    std::filesystem::create_directories(deep);
    { std::ofstream(deep + "/F.TXT") << "x"; }
    HostResetDosState();
    ASSERT_TRUE(HostMapDrive('R', root.path(), c.kind, "MEDIUM"));
    unsigned attrib = 0;
    // The second look is served by the remembered folder.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(_dos_getfileattr("R:\\SUB\\DEEP\\F.TXT", &attrib), 0u);
    EXPECT_EQ(HeldOpen(deep), c.held) << static_cast<int>(c.kind);
    HostMapDrive('R', "", DriveKind::None);
    HostResetDosState();
  }
}

}  // namespace
