// Scanning a drive into its tree: the order, what is left out, what the scan
// never enters, the stop question, and a tree that changes under the scan.
#include "views/tree_scan.h"

#include "listing/classify.h"
#include "support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Gives each node as depth and path, for example "1 T:\A", in the order of the tree.
std::vector<std::string> Nodes(const TreeList& tree) {
  std::vector<std::string> out;
  for (const TreeNode& node : tree.nodes()) out.push_back(std::to_string(node.depth) + " " + node.path);
  return out;
}

// A scan's user that records the paths and asks to stop at a chosen node.
struct ScriptedScanUi : TreeScanUi {
  void Announce(const char* path) override { announced.emplace_back(path); }
  // Becomes true once stopAt folders have been announced and stays true until the request is
  // cleared. A stopAt of 0 never asks.
  bool StopRequested() override { return stopAt && announced.size() >= stopAt && !cleared; }
  // The flag is never reset, so after a "no" the scan is not interrupted a second time.
  void ClearStopRequest() override { cleared = true; }
  bool ConfirmStop() override {
    ++asked;
    return answer;
  }
  std::vector<std::string> announced;
  size_t stopAt = 0;
  // True means stop, false means go on.
  bool answer = true;
  bool cleared = false;
  int asked = 0;
};

class TreeScan : public ::testing::Test {
 protected:
  // The mount table and the openable formats outlive a test, so they are put back here, even after
  // a failed ASSERT.
  void TearDown() override {
    HostSetMountTable(false);
    SetOpenableArchiveFormats(false, false, false);
  }
  SandboxDrive drive{'T'};
  // T: counted from A: as 1; it has to match the letter of the sandbox drive above.
  int number = 20;
};

TEST_F(TreeScan, FoldersComeInTreeOrderEachFollowedByItsSubtree) {
  drive.makeDir("A/X/DEEP");
  drive.makeDir("B");
  drive.writeFile("A/FILE.TXT");
  TreeList tree;
  ASSERT_TRUE(ScanTree(tree, number, TreeScanOptions{}, nullptr));
  std::vector<std::string> nodes = Nodes(tree);
  // The root, A, X, DEEP and B; FILE.TXT gets no node.
  ASSERT_EQ(nodes.size(), 5u);
  EXPECT_EQ(nodes[0], "0 T:\\");
  // The file system's order between siblings; each subtree right after its folder.
  auto at = [&](const std::string& n) { return std::find(nodes.begin(), nodes.end(), n) - nodes.begin(); };
  // The file system may return A or B first, so positions are compared relative to A. A missing
  // node gives the index 5, past the end.
  EXPECT_EQ(at("2 T:\\A\\X"), at("1 T:\\A") + 1);
  EXPECT_EQ(at("3 T:\\A\\X\\DEEP"), at("1 T:\\A") + 2);
  EXPECT_NE(at("1 T:\\B"), static_cast<long>(nodes.size()));
  EXPECT_STREQ(tree.at(1).label(), "T:\\");
  EXPECT_EQ(tree.drive, number);
}

TEST_F(TreeScan, HiddenAndSystemFoldersGoWithTheirSubtreesWhenTheSettingsSaySo) {
  drive.makeDir(".HIDDEN/INSIDE");
  drive.makeDir("SHOWN");
  TreeList tree;
  TreeScanOptions options;
  options.hidden = false;
  ScanTree(tree, number, options, nullptr);
  EXPECT_EQ(Nodes(tree), (std::vector<std::string>{"0 T:\\", "1 T:\\SHOWN"}));
  options.hidden = true;
  ScanTree(tree, number, options, nullptr);
  // The root, .HIDDEN, INSIDE and SHOWN. The second scan starts the tree afresh; adding to the two
  // nodes of the first would give 6.
  EXPECT_EQ(tree.count(), 4);
}

TEST_F(TreeScan, ArchivesAreLeavesOnlyWhenAskedAndOpenable) {
  drive.makeDir("ARC");
  drive.writeFile("ARC/DATA.LZH", "x");
  drive.writeFile("ARC/DATA.ZIP", "x");
  drive.writeFile("ARC/PLAIN.TXT", "x");
  // The archive extension stands in the middle of a folder's name, which must not turn the folder
  // into an archive or hide its SUB.
  drive.makeDir("X.LZH.OLD/SUB");
  // Only the first format is on, and the checks below show that it covers DATA.LZH and not
  // DATA.ZIP.
  SetOpenableArchiveFormats(true, false, false);
  TreeList tree;
  TreeScanOptions options;
  ScanTree(tree, number, options, nullptr);
  EXPECT_EQ(tree.count(), 4);  // root, ARC, X.LZH.OLD, SUB
  options.archives = true;
  ScanTree(tree, number, options, nullptr);
  std::vector<std::string> nodes = Nodes(tree);
  EXPECT_NE(std::find(nodes.begin(), nodes.end(), "2 T:\\ARC\\DATA.LZH"), nodes.end());
  EXPECT_EQ(std::find(nodes.begin(), nodes.end(), "2 T:\\ARC\\DATA.ZIP"), nodes.end());
  EXPECT_EQ(std::find(nodes.begin(), nodes.end(), "2 T:\\ARC\\PLAIN.TXT"), nodes.end());
  int32_t archive = tree.Find("T:\\ARC\\DATA.LZH");
  // Find gives 0 for a missing path, which is no valid position for at(), so the test must end
  // here in that case.
  ASSERT_GT(archive, 0);
  // An archive stands in the tree like a folder, but the missing directory bit tells them apart.
  EXPECT_FALSE(tree.at(archive).attributes & ATTR_DIRECTORY);
  EXPECT_TRUE(tree.at(tree.Find("T:\\X.LZH.OLD")).attributes & ATTR_DIRECTORY);
}

TEST_F(TreeScan, SystemFileSystemsOtherDrivesMountsAndRepeatedMountsAreNeverEntered) {
  for (const char* dir : {"proc/1/fd", "sys/kernel", "dev/shm", "media/usb/DATA", "loop/again", "home/me"})
    drive.makeDir(dir);
  SandboxDrive usb('U');
  const std::string h = drive.host();
  // Lines in the format of Linux's mountinfo. Device 8:1 appears twice, as the drive itself and
  // again under /loop, which makes the latter a repeat. /home is on a device of its own, 8:33, and
  // may be entered.
  std::string table =
      "22 1 8:1 / " + h + " rw - ext4 /dev/sda1 rw\n"
      "23 22 0:5 / " + h + "/proc rw - proc proc rw\n"
      "24 22 0:6 / " + h + "/sys rw - sysfs sysfs rw\n"
      "25 22 0:7 / " + h + "/dev rw - devtmpfs udev rw\n"
      "26 22 8:17 / " + h + "/media/usb rw - vfat /dev/sdb1 rw\n"
      "27 22 8:1 /home " + h + "/loop rw - ext4 /dev/sda1 rw\n"
      "28 22 8:33 / " + h + "/home rw - ext4 /dev/sdc1 rw\n";
  // It is this mapping to U: that makes media/usb another drive's territory.
  ASSERT_TRUE(HostMapDrive('U', h + "/media/usb", DriveKind::Removable, ""));
  HostSetMountTable(true, table);
  std::vector<std::pair<std::string, unsigned>> bounds;
  // The callback is a plain function pointer and cannot capture, so the vector travels through the
  // context argument.
  ASSERT_EQ(_dos_walkbounds(number,
                            [](const char* path, unsigned kind, void* context) {
                              static_cast<std::vector<std::pair<std::string, unsigned>>*>(context)->emplace_back(path,
                                                                                                                  kind);
                            },
                            &bounds),
            0u);
  EXPECT_EQ(bounds, (std::vector<std::pair<std::string, unsigned>>{{"T:\\proc", WALK_BOUND_SYSTEM},
                                                                   {"T:\\sys", WALK_BOUND_SYSTEM},
                                                                   {"T:\\dev", WALK_BOUND_SYSTEM},
                                                                   {"T:\\media\\usb", WALK_BOUND_DRIVE},
                                                                   {"T:\\loop", WALK_BOUND_REPEAT}}));
  TreeList tree;
  ScanTree(tree, number, TreeScanOptions{}, nullptr);
  std::vector<std::string> nodes = Nodes(tree);
  std::sort(nodes.begin(), nodes.end());
  // The bounds themselves get no node either: media is listed but usb is not. The nodes were
  // sorted first because the order of siblings belongs to the file system.
  EXPECT_EQ(nodes, (std::vector<std::string>{"0 T:\\", "1 T:\\home", "1 T:\\media", "2 T:\\home\\me"}));
  EXPECT_EQ(_dos_walkbounds(25, nullptr, nullptr), static_cast<unsigned>(ERROR_INVALID_DRIVE));
}

TEST_F(TreeScan, ALinkedFolderIsALeafAndNeverFollowed) {
  drive.makeDir("REAL/INSIDE");
  ASSERT_EQ(symlink((drive.host() + "/REAL").c_str(), (drive.host() + "/LINK").c_str()), 0);
  // This link leads back to the drive's root, so a scan that followed it would go round in
  // circles.
  ASSERT_EQ(symlink(drive.host().c_str(), (drive.host() + "/REAL/UP").c_str()), 0);
  TreeList tree;
  ScanTree(tree, number, TreeScanOptions{}, nullptr);
  std::vector<std::string> nodes = Nodes(tree);
  std::sort(nodes.begin(), nodes.end());
  // INSIDE appears once, under REAL; LINK has a node but nothing below it.
  EXPECT_EQ(nodes, (std::vector<std::string>{"0 T:\\", "1 T:\\LINK", "1 T:\\REAL", "2 T:\\REAL\\INSIDE",
                                             "2 T:\\REAL\\UP"}));
  EXPECT_TRUE(tree.at(tree.Find("T:\\LINK")).attributes & ATTR_LINK);
}

TEST_F(TreeScan, TheStopQuestionEndsTheScanOrLetsItGoOn) {
  for (int i = 0; i < 20; ++i) drive.makeDir("D" + std::to_string(i));
  struct Case {
    bool answer;
    bool finished;
    int nodes;
  };
  // With stopAt at 5, a "yes" leaves the root and the five folders announced so far, 6 nodes. A
  // "no" lets all 20 folders in, 21 with the root.
  for (const Case& c : {Case{true, false, 6}, Case{false, true, 21}}) {
    SCOPED_TRACE(c.answer);
    ScriptedScanUi ui;
    ui.stopAt = 5;
    ui.answer = c.answer;
    TreeList tree;
    EXPECT_EQ(ScanTree(tree, number, TreeScanOptions{}, &ui), c.finished);
    EXPECT_EQ(ui.asked, 1);
    EXPECT_EQ(tree.count(), c.nodes);
    // The root is never announced, hence one less than the nodes.
    EXPECT_EQ(ui.announced.size(), static_cast<size_t>(c.nodes - 1));
  }
}

TEST_F(TreeScan, AnUnreadableFolderAndADeepTreeEndTheScanWithWhatCanBeRead) {
  drive.makeDir("LOCKED/HIDDEN_INSIDE");
  drive.makeDir("OPEN");
  std::string deep;
  // Builds "N/N/.../N" with 100 levels. As a DOS path that is 2 + 100 * 2 = 202 bytes, well below
  // the 303 a node can hold.
  for (int level = 0; level < 100; ++level) deep += (level ? "/" : "") + std::string("N");
  drive.makeDir(deep);
  ASSERT_EQ(chmod((drive.host() + "/LOCKED").c_str(), 0), 0);
  TreeList tree;
  bool whole = ScanTree(tree, number, TreeScanOptions{}, nullptr);
  // The permission comes back before the checks, because an ordinary user cannot empty a folder of
  // mode 0 when the sandbox is cleared away.
  chmod((drive.host() + "/LOCKED").c_str(), 0755);
  // A folder that cannot be read does not count as a stopped scan; it keeps its own node and only
  // its contents are absent.
  EXPECT_TRUE(whole);
  EXPECT_GT(tree.Find("T:\\LOCKED"), 0);
  EXPECT_GT(tree.Find("T:\\OPEN"), 0);
  int deepest = 0;
  for (const TreeNode& node : tree.nodes()) deepest = std::max<int>(deepest, node.depth);
  EXPECT_EQ(deepest, 100);
  ComputeLines(tree);
  // Each level takes three bytes, so any other length would mean a column cut in the middle.
  EXPECT_EQ(std::string(tree.at(tree.count()).lines).size() % 3, 0u);
}

// Folders that go or lose their read permission while the scan runs: each
// is met once, what it held is left out, and the scan ends whole with the rest.
struct ChangingScanUi : TreeScanUi {
  explicit ChangingScanUi(SandboxDrive& d) : drive(d) {}
  void Announce(const char* path) override {
    // Only the first announcement changes the disk; the stored path also serves as the mark that
    // this has happened.
    if (!first.empty()) return;
    first = path;
    for (char name = 'A'; name <= 'F'; ++name) {
      const std::string host = drive.host() + "/" + name;
      if (first == std::string("T:\\") + name) continue;
      // The character code decides: A, C and E are odd and get removed, B, D and F are even and
      // lose their permissions. The folder just announced was skipped above.
      if (name % 2) {
        std::filesystem::remove_all(host);
      } else {
        chmod(host.c_str(), 0);
      }
    }
  }
  bool StopRequested() override { return false; }
  void ClearStopRequest() override {}
  bool ConfirmStop() override { return true; }
  SandboxDrive& drive;
  std::string first;
};

TEST_F(TreeScan, FoldersThatGoOrLockWhileTheScanRunsAreLeftOutAndTheScanEnds) {
  for (char name = 'A'; name <= 'F'; ++name) drive.makeDir(std::string(1, name) + "/IN/DEEP");
  ChangingScanUi ui(drive);
  TreeList tree;
  const bool whole = ScanTree(tree, number, TreeScanOptions{}, &ui);
  // Starts at B and steps by 2, so it reaches exactly the folders that were locked and not the
  // removed ones.
  for (char name = 'B'; name <= 'F'; name += 2) chmod((drive.host() + "/" + name).c_str(), 0755);
  EXPECT_TRUE(whole);
  // Four bytes, as in "T:\A": the first folder announced is one directly below the root. The
  // slicing below relies on this length.
  ASSERT_EQ(ui.first.size(), 4u) << ui.first;
  // The folder met first keeps its subtree; of a removed one at most the
  // folder itself is left, never a line of what it held; so of a locked
  // one, unless the permission means nothing (root reads it all).
  const std::string kept = ui.first;
  EXPECT_GT(tree.Find((kept + "\\IN\\DEEP").c_str()), 0) << kept;
  for (const std::string& node : Nodes(tree)) {
    const std::string path = node.substr(node.find(' ') + 1);
    // Skips the root and the top folders, whose paths have at most 4 bytes, and everything under
    // the folder that was kept. What remains was read below a changed folder.
    if (path.size() <= 4 || path.compare(0, 4, kept) == 0) continue;
    const bool locked = path[3] % 2 == 0;
    // A removed folder's contents are always a failure. Those of a locked one are accepted for
    // user id 0, which reads past the permission bits.
    if (!locked || geteuid() != 0) ADD_FAILURE() << node << " was read after it changed";
  }
  // Nothing is compared here; computing the lines has to get through a tree with folders left out.
  ComputeLines(tree);
}

}  // namespace
