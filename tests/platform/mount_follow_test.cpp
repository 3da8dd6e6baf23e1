// The default drive map following the host's mounts: media that come take
// the first free letters, media that go give theirs up, every other letter
// stays where it was.
#include "win16/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kRoot = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
const std::string kStickA = "30 22 8:17 / /media/me/A rw,nosuid shared:2 - vfat /dev/sdb1 rw\n";
const std::string kShare = "31 22 0:50 / /mnt/share rw - cifs //server/share rw\n";
// A label longer than the 11 bytes a volume label holds.
const std::string kStickB = "32 22 8:33 / /media/me/LONG\\040LABEL\\040NAME rw - vfat /dev/sdc1 rw\n";
const std::string kDisc = "33 22 11:0 / /media/me/DISC ro - iso9660 /dev/sr0 ro\n";
const std::string kHome = "34 22 0:52 / /home rw - ext4 /dev/sda2 rw\n";

TEST(MountFollow, ComingMediaTakeFreeLettersAndGoingOnesFreeTheirsWhileTheOthersStay) {
  HostUseDefaultDriveMap(kRoot + kStickA + kShare);
  const struct {
    const char* what;
    std::string table;
    bool changed;
    std::vector<std::string> folders;  // C: onwards, "" for no drive
  } steps[] = {
      {"nothing changed", kRoot + kStickA + kShare, false, {"/", "/media/me/A", "/mnt/share", ""}},
      {"a stick came", kRoot + kStickA + kShare + kStickB, true,
       {"/", "/media/me/A", "/mnt/share", "/media/me/LONG LABEL NAME", ""}},
      {"a mount outside the mount roots", kRoot + kStickA + kShare + kStickB + kHome, false,
       {"/", "/media/me/A", "/mnt/share", "/media/me/LONG LABEL NAME", ""}},
      {"the first stick went", kRoot + kShare + kStickB, true, {"/", "", "/mnt/share", "/media/me/LONG LABEL NAME", ""}},
      {"a disc takes the free letter", kRoot + kShare + kStickB + kDisc, true,
       {"/", "/media/me/DISC", "/mnt/share", "/media/me/LONG LABEL NAME", ""}},
      {"all went but the root", kRoot, true, {"/", "", "", "", ""}},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(HostFollowMountTable(s.table) != FALSE, s.changed) << s.what;
    for (size_t i = 0; i < s.folders.size(); ++i) {
      const HostDrive drive = HostDriveMapping(static_cast<char>('C' + i));
      EXPECT_EQ(drive.folder, s.folders[i]) << s.what << " " << static_cast<char>('C' + i);
      EXPECT_EQ(drive.kind == DriveKind::None, s.folders[i].empty()) << s.what;
    }
  }
  // A letter mapped to a folder outside the mount roots is no medium: it
  // stays whatever the mounts do.
  ASSERT_TRUE(HostMapDrive('T', "/srv/kovra-not-a-mount", DriveKind::Fixed));
  HostFollowMountTable(kRoot + kStickB + kDisc);
  EXPECT_EQ(HostDriveMapping('T').folder, "/srv/kovra-not-a-mount");
  // Kinds and labels as the default map gives them, a long label cut.
  const HostDrive stick = HostDriveMapping('D'), disc = HostDriveMapping('E');
  EXPECT_EQ(stick.kind, DriveKind::Removable);
  EXPECT_EQ(stick.label, "LONG LABEL ");
  EXPECT_EQ(disc.kind, DriveKind::CdRom);
  EXPECT_EQ(disc.label, "DISC");
  EXPECT_EQ(HostDriveMapping('A').kind, DriveKind::None);
  HostUseDefaultDriveMap();
}

}  // namespace
