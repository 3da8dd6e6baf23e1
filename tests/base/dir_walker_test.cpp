// The directory walker: files before subdirectories, depth first, each
// directory announced before its contents, hidden and system folders descended.
#include "base/dir_walker.h"

#include "base/attributes.h"
#include "support/sandbox.h"
#include "win16/dos.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// One result of DirWalker::Next. The path is relative to the root of the walk, with backslashes
// and none in front, and what stands directly in the root has depth 0.
struct Step {
  std::string path;
  uint32_t attributes;
  uint64_t size;
  int depth;
};

// The whole walk; `prepare` sets the walker's options after Create.
std::vector<Step> Walk(const char* root, const char* pattern, uint32_t mask,
                       const std::function<void(DirWalker&)>& prepare = {}) {
  DirWalker walker;
  std::vector<Step> steps;
  // A refused Create gives an empty list, the same as a walk that finds nothing.
  if (!walker.Create(root, pattern, mask)) return steps;
  if (prepare) prepare(walker);
  char path[DOS_PATH_SIZE];
  uint32_t attributes = 0;
  uint64_t size = 0;
  // No real depth is negative, so a value that Next failed to write would show up in
  // ExpectWalkOrder.
  int depth = -1;
  // The limit stops a walk that would run in circles; the trees here have far fewer entries.
  while (walker.Next(path, &attributes, &size, &depth) && steps.size() < 1000)
    steps.push_back({path, attributes, size, depth});
  walker.Destroy();
  return steps;
}

// Gives what stands before the last backslash: SUB1\DEEP for SUB1\DEEP\D.TXT. A.TXT gives the
// empty string, which stands for the root of the walk.
std::string ParentPart(const std::string& path) {
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Checks the walk's order: for every directory, everything below it comes in
// one unbroken run (right after the directory itself when directories are
// announced), and its own files come before anything in its subdirectories.
// The depth counts the backslashes of the relative path.
void ExpectWalkOrder(const std::vector<Step>& steps, bool directoriesAnnounced) {
  // Folders are gathered from the paths of the steps, not from the announced ones, so the check
  // also works on a walk that reports files alone.
  std::set<std::string> directories = {""};
  for (const Step& step : steps) {
    EXPECT_EQ(step.depth, static_cast<int>(std::count(step.path.begin(), step.path.end(), '\\'))) << step.path;
    // Climbs through all parents: SUB1\DEEP\D.TXT adds SUB1\DEEP and then SUB1. The root is in the
    // set from the start, as the loop ends before it.
    for (std::string parent = ParentPart(step.path); !parent.empty(); parent = ParentPart(parent))
      directories.insert(parent);
  }
  for (const std::string& directory : directories) {
    std::vector<size_t> inside, ownFiles, deeper;
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      // The backslash keeps a folder SUB1 from claiming the contents of a SUB10. It also leaves
      // out the step of the folder itself, which is looked for separately below.
      if (!directory.empty() && step.path.rfind(directory + "\\", 0) != 0) continue;
      inside.push_back(i);
      // Files standing directly in the folder go to ownFiles. Its subfolders and all they hold go
      // to deeper.
      bool isFile = (step.attributes & ATTR_DIRECTORY) == 0;
      (isFile && ParentPart(step.path) == directory ? ownFiles : deeper).push_back(i);
    }
    // Happens for the root of a walk without steps, where front and back below would have nothing
    // to read.
    if (inside.empty()) continue;
    // The indexes were gathered in rising order, so span and count agree just when there is no
    // gap: 3, 4, 5 span 3 and are 3, while 3, 4, 6 span 4.
    EXPECT_EQ(inside.back() - inside.front() + 1, inside.size()) << "the contents of '" << directory << "' are broken up";
    if (!ownFiles.empty() && !deeper.empty()) {
      EXPECT_LT(ownFiles.back(), deeper.front()) << "a file of '" << directory << "' comes after a subdirectory";
    }
    if (directoriesAnnounced && !directory.empty()) {
      // At index 0 there is no step before, and the subtraction below would wrap round. The ASSERT
      // leaves this function alone; the calling test goes on.
      ASSERT_GT(inside.front(), 0u);
      EXPECT_EQ(steps[inside.front() - 1].path, directory) << "'" << directory << "' is not announced first";
    }
  }
}

// Sorted, because the order in which the host lists a directory is not fixed; ExpectWalkOrder
// checks the order itself. Expected lists must stand in byte order, where the dot comes before the
// letters and the backslash after the capitals: H.TXT, HID, HID\E.TXT.
std::vector<std::string> Paths(const std::vector<Step>& steps) {
  std::vector<std::string> paths;
  for (const Step& step : steps) paths.push_back(step.path);
  std::sort(paths.begin(), paths.end());
  return paths;
}

class DirWalkerTest : public ::testing::Test {
 protected:
  // T:\W holds files, a subdirectory with a deeper one, a hidden and a system
  // folder, and a hidden file. Files are made both before and after the
  // folders, so that whatever order the host lists them in, some folder comes
  // between two files.
  void SetUp() override {
    drive.makeDir("W");
    drive.writeFile("W/A.TXT", "a");
    drive.makeDir("W/SUB1/DEEP");
    drive.makeDir("W/HID");
    drive.makeDir("W/SYS");
    drive.writeFile("W/B.DAT", "bbbbb");
    drive.writeFile("W/H.TXT", "h");
    drive.writeFile("W/SUB1/C.TXT", "cc");
    drive.writeFile("W/SUB1/DEEP/D.TXT", "ddd");
    drive.writeFile("W/HID/E.TXT", "e");
    drive.writeFile("W/SYS/F.TXT", "f");
    // Set with ASSERT, because without these marks the tests on hidden and system entries would
    // prove nothing.
    ASSERT_EQ(_dos_setfileattr("T:\\W\\HID", _A_HIDDEN), 0u);
    ASSERT_EQ(_dos_setfileattr("T:\\W\\SYS", _A_SYSTEM), 0u);
    ASSERT_EQ(_dos_setfileattr("T:\\W\\H.TXT", _A_HIDDEN), 0u);
  }
  SandboxDrive drive{'T'};
};

TEST_F(DirWalkerTest, MaskAllGivesFilesAndDirectoriesDepthFirst) {
  // An empty pattern and a mask of 0 select everything, hidden and system entries included.
  std::vector<Step> steps = Walk("T:\\W", "", 0);
  EXPECT_EQ(Paths(steps), (std::vector<std::string>{"A.TXT", "B.DAT", "H.TXT", "HID", "HID\\E.TXT", "SUB1",
                                                    "SUB1\\C.TXT", "SUB1\\DEEP", "SUB1\\DEEP\\D.TXT", "SYS",
                                                    "SYS\\F.TXT"}));
  ExpectWalkOrder(steps, true);
  for (const Step& step : steps) {
    if (step.path == "B.DAT") {
      EXPECT_EQ(step.size, 5u);
      EXPECT_EQ(step.attributes & ATTR_DIRECTORY, 0u);
    }
    if (step.path == "SUB1\\DEEP") {
      EXPECT_NE(step.attributes & ATTR_DIRECTORY, 0u);
    }
    if (step.path == "HID" || step.path == "H.TXT") {
      EXPECT_NE(step.attributes & ATTR_HIDDEN, 0u) << step.path;
    }
    if (step.path == "SYS") {
      EXPECT_NE(step.attributes & ATTR_SYSTEM, 0u);
    }
  }
}

TEST_F(DirWalkerTest, DirectoryMaskGivesOnlyDirectoriesInPreOrder) {
  // A null pattern serves as well as an empty one. The directory bit alone is enough to get HID
  // and SYS, though they are hidden and system folders.
  std::vector<Step> steps = Walk("T:\\W", nullptr, ATTR_DIRECTORY);
  EXPECT_EQ(Paths(steps), (std::vector<std::string>{"HID", "SUB1", "SUB1\\DEEP", "SYS"}));
  ExpectWalkOrder(steps, true);
  for (const Step& step : steps) EXPECT_NE(step.attributes & ATTR_DIRECTORY, 0u) << step.path;
}

TEST_F(DirWalkerTest, FilesOnlyMaskStillDescendsEveryFolder) {
  std::vector<Step> steps = Walk("T:\\W", "*.*", MASK_ALL & ~ATTR_DIRECTORY);
  EXPECT_EQ(Paths(steps), (std::vector<std::string>{"A.TXT", "B.DAT", "H.TXT", "HID\\E.TXT", "SUB1\\C.TXT",
                                                    "SUB1\\DEEP\\D.TXT", "SYS\\F.TXT"}));
  // No folder is reported here, so there is no announcement to look for; the unbroken runs and the
  // files-first rule still hold.
  ExpectWalkOrder(steps, false);
}

TEST_F(DirWalkerTest, AMaskWithoutTheHiddenBitSkipsHiddenFilesButNotHiddenFolders) {
  // H.TXT drops out for its hidden bit, while E.TXT, an ordinary file in a hidden folder, stays.
  std::vector<Step> steps = Walk("T:\\W", "*.*", ATTR_ARCHIVE | CLASS_NORMAL);
  EXPECT_EQ(Paths(steps), (std::vector<std::string>{"A.TXT", "B.DAT", "HID\\E.TXT", "SUB1\\C.TXT",
                                                    "SUB1\\DEEP\\D.TXT", "SYS\\F.TXT"}));
}

TEST_F(DirWalkerTest, ThePatternChoosesFilesButEveryFolderIsWalked) {
  std::vector<Step> steps = Walk("T:\\W", "*.TXT", MASK_ALL);
  std::vector<std::string> paths = Paths(steps);
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "B.DAT"), 0);
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "SUB1\\DEEP\\D.TXT"), 1);
  // The folder is reported although its own name does not match *.TXT.
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "SUB1\\DEEP"), 1);
  ExpectWalkOrder(steps, true);
}

// The name test sees each file's path relative to the root once, never a
// folder's, and what it refuses is left out; the walk goes on into every folder.
bool RefuseDat(const char* relativePath, void* seen) {
  // The pointer is the one given to SetNameTest. The path is recorded before it is judged, so
  // refused files are in the list too.
  static_cast<std::vector<std::string>*>(seen)->push_back(relativePath);
  std::string path(relativePath);
  // True keeps the file. The length is tested first, because for a name shorter than four bytes
  // the start position would wrap round and compare would throw.
  return path.size() < 4 || path.compare(path.size() - 4, 4, ".DAT") != 0;
}

TEST_F(DirWalkerTest, ANameTestLeavesOutTheFilesItRefusesAndWalksEveryFolder) {
  // A second .DAT file, two folders down, so that a refusal is tried below the root as well as in
  // it.
  drive.writeFile("W/SUB1/DEEP/G.DAT", "gg");
  for (uint32_t mask : {MASK_ALL, MASK_ALL & ~ATTR_DIRECTORY}) {
    std::vector<std::string> seen;
    std::vector<Step> steps = Walk("T:\\W", "*.*", mask, [&](DirWalker& w) { w.SetNameTest(RefuseDat, &seen); });
    std::vector<std::string> expected = {"A.TXT", "H.TXT", "HID\\E.TXT", "SUB1\\C.TXT", "SUB1\\DEEP\\D.TXT",
                                         "SYS\\F.TXT"};
    if (mask & ATTR_DIRECTORY) {
      for (const char* folder : {"HID", "SUB1", "SUB1\\DEEP", "SYS"}) expected.push_back(folder);
      // Folders were added at the end, but Paths gives a sorted list.
      std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(Paths(steps), expected) << mask;
    ExpectWalkOrder(steps, (mask & ATTR_DIRECTORY) != 0);
    std::sort(seen.begin(), seen.end());
    // Holds B.DAT and G.DAT, which were refused, and no folder. A file tested twice would make the
    // list longer and fail here.
    EXPECT_EQ(seen, (std::vector<std::string>{"A.TXT", "B.DAT", "H.TXT", "HID\\E.TXT", "SUB1\\C.TXT",
                                              "SUB1\\DEEP\\D.TXT", "SUB1\\DEEP\\G.DAT", "SYS\\F.TXT"}));
  }
}

// Without the stored bits the walk is the same but for the bits themselves.
TEST_F(DirWalkerTest, AWalkWithoutStoredBitsDiffersOnlyInThoseBits) {
  std::vector<Step> full = Walk("T:\\W", "*.*", MASK_ALL);
  std::vector<Step> bare = Walk("T:\\W", "*.*", MASK_ALL, [](DirWalker& w) { w.SetStoredBitsUnneeded(); });
  // An ASSERT, because the loop reads both lists by the same index. Comparing them in step also
  // requires both walks to come in the same order.
  ASSERT_EQ(bare.size(), full.size());
  for (size_t i = 0; i < full.size(); ++i) {
    EXPECT_EQ(bare[i].path, full[i].path);
    EXPECT_EQ(bare[i].size, full[i].size) << full[i].path;
    EXPECT_EQ(bare[i].depth, full[i].depth) << full[i].path;
    // A file left with no bit at all is reported as a plain one.
    const uint32_t stored = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_ARCHIVE | CLASS_NORMAL;
    // Setting the stored bits on both sides hides any difference in them, so what is compared is
    // the rest, such as the directory bit.
    EXPECT_EQ(bare[i].attributes | stored, full[i].attributes | stored) << full[i].path;
    if (full[i].path == "HID" || full[i].path == "SYS" || full[i].path == "H.TXT") {
      EXPECT_EQ(bare[i].attributes & (ATTR_HIDDEN | ATTR_SYSTEM), 0u) << full[i].path;
    }
  }
}

TEST_F(DirWalkerTest, RelativePathsAreTheSameFromADriveRootOrWithATrailingBackslash) {
  std::vector<Step> fromW = Walk("T:\\W", "", 0);
  std::vector<Step> withSlash = Walk("T:\\W\\", "", 0);
  EXPECT_EQ(Paths(withSlash), Paths(fromW));

  // A drive root already ends in its backslash, unlike T:\W. Cutting one byte more after it would
  // turn R.TXT into .TXT.
  SandboxDrive other('U');
  other.makeDir("X/Y");
  other.writeFile("X/Y/Z.TXT", "z");
  other.writeFile("R.TXT", "r");
  std::vector<Step> fromRoot = Walk("U:\\", "", 0);
  EXPECT_EQ(Paths(fromRoot), (std::vector<std::string>{"R.TXT", "X", "X\\Y", "X\\Y\\Z.TXT"}));
  ExpectWalkOrder(fromRoot, true);
}

TEST_F(DirWalkerTest, AnEmptyOrMissingRootEndsAtOnce) {
  drive.makeDir("EMPTY");
  EXPECT_TRUE(Walk("T:\\EMPTY", "", 0).empty());
  // Walk gives an empty list whether Create refuses the root or Next finds nothing, so either is
  // accepted here.
  EXPECT_TRUE(Walk("T:\\MISSING", "", 0).empty());
}

TEST_F(DirWalkerTest, DestroyInTheMiddleAndACreateAfterwardStartAfresh) {
  DirWalker walker;
  ASSERT_TRUE(walker.Create("T:\\W", "", 0));
  char path[DOS_PATH_SIZE];
  // Attributes, size and depth may be null when the caller has no use for them.
  ASSERT_TRUE(walker.Next(path, nullptr, nullptr, nullptr));
  ASSERT_TRUE(walker.Next(path, nullptr, nullptr, nullptr));
  walker.Destroy();
  // Entries of T:\W are left at this point, so it is Destroy that ends the walk.
  EXPECT_FALSE(walker.Next(path, nullptr, nullptr, nullptr));

  // The same walker takes a new root. Had anything of the first walk remained, the path, the depth
  // or the end after one folder would differ.
  ASSERT_TRUE(walker.Create("T:\\W\\SUB1", "", ATTR_DIRECTORY));
  int depth = -1;
  ASSERT_TRUE(walker.Next(path, nullptr, nullptr, &depth));
  EXPECT_STREQ(path, "DEEP");
  EXPECT_EQ(depth, 0);
  EXPECT_FALSE(walker.Next(path, nullptr, nullptr, nullptr));
}

TEST_F(DirWalkerTest, ASubdirectoryWhosePathWouldPassThreeHundredThreeBytesIsSkipped) {
  // T:\L\<200 bytes>\<120 bytes>: the second level's search path cannot fit.
  const std::string first(200, 'A');
  // The full path has 5 + 200 + 1 + 120 = 326 bytes. The first level, with 205, leaves room for a
  // pattern and for OK.TXT.
  const std::string second(120, 'B');
  drive.makeDir("L/" + first + "/" + second);
  drive.writeFile("L/" + first + "/" + second + "/X.TXT", "x");
  drive.writeFile("L/" + first + "/OK.TXT", "ok");
  std::vector<Step> steps = Walk("T:\\L", "", 0);
  // The long folder is missing itself, not just its contents, and the walk still gives the rest.
  EXPECT_EQ(Paths(steps), (std::vector<std::string>{first, first + "\\OK.TXT"}));
}

// A tree holding links: to "/", to a folder outside the tree, and a dangling
// one. The walk reports each link where it stands and never goes through it;
// deleting and copying the tree by the walk touch only the links.
class DirWalkerLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.makeDir("OUTSIDE");
    drive.writeFile("OUTSIDE/KEEP.TXT", "keep");
    drive.makeDir("W/SUB");
    drive.writeFile("W/A.TXT", "a");
    drive.writeFile("W/SUB/B.TXT", "bb");
    // A walk that entered this link would run over the whole host.
    ASSERT_EQ(symlink("/", drive.hostPath("W/ROOT").c_str()), 0);
    // The text of a link is read from the folder that holds it: two steps up from W/SUB is the
    // root of the drive, where OUTSIDE stands.
    ASSERT_EQ(symlink("../../OUTSIDE", drive.hostPath("W/SUB/OUT").c_str()), 0);
    ASSERT_EQ(symlink("NOWHERE", drive.hostPath("W/DANGLING").c_str()), 0);
  }
  std::string LinkText(const std::string& relative) const {
    char text[256] = {};
    // readlink writes no closing zero, so the buffer is cleared first and its last byte held back.
    // A failed read, as on something that is no link, gives an empty string.
    return readlink(drive.hostPath(relative).c_str(), text, sizeof text - 1) > 0 ? text : "";
  }
  SandboxDrive drive{'T'};
};

TEST_F(DirWalkerLinksTest, LinkedFoldersAreReportedButNeverDescended) {
  std::vector<Step> steps = Walk("T:\\W", "", 0);
  EXPECT_EQ(Paths(steps), (std::vector<std::string>{"A.TXT", "DANGLING", "ROOT", "SUB", "SUB\\B.TXT", "SUB\\OUT"}));
  for (const Step& step : steps) {
    bool linkedFolder = step.path == "ROOT" || step.path == "SUB\\OUT";
    // Compared both ways: the three links must have the bit, and SUB and the files must not.
    EXPECT_EQ((step.attributes & ATTR_LINK) != 0, linkedFolder || step.path == "DANGLING") << step.path;
    if (linkedFolder) {
      EXPECT_NE(step.attributes & ATTR_DIRECTORY, 0u) << step.path;
    }
    if (step.path == "DANGLING") {
      // With no target to ask, the link counts as a plain file and has no directory bit.
      EXPECT_EQ(step.attributes, ATTR_LINK | CLASS_NORMAL);
    }
  }
  // Only directories: the links to folders are among them, still not entered.
  EXPECT_EQ(Paths(Walk("T:\\W", "", ATTR_DIRECTORY)), (std::vector<std::string>{"ROOT", "SUB", "SUB\\OUT"}));
}

TEST_F(DirWalkerLinksTest, DeletingTheTreeByTheWalkRemovesOnlyTheLinks) {
  // The whole list is taken before the first removal, so nothing is deleted under a running walk.
  std::vector<Step> steps = Walk("T:\\W", "", 0);
  // Deepest last, so folders are removed after what they hold.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    std::string path = "T:\\W\\" + step->path;
    // A link to a folder carries the directory bit and goes to _dos_rmdir, which has to remove the
    // link itself; the dangling one goes to _dos_delete.
    unsigned error = (step->attributes & ATTR_DIRECTORY) ? _dos_rmdir(path.c_str()) : _dos_delete(path.c_str());
    EXPECT_EQ(error, 0u) << step->path;
  }
  // Succeeds only on an empty folder, which shows that the walk left nothing out.
  EXPECT_EQ(_dos_rmdir("T:\\W"), 0u);
  EXPECT_FALSE(drive.exists("W"));
  EXPECT_EQ(drive.readFile("OUTSIDE/KEEP.TXT"), "keep");
  struct stat root;
  EXPECT_EQ(stat("/tmp", &root), 0);
}

TEST_F(DirWalkerLinksTest, CopyingTheTreeByTheWalkCopiesTheLinksAsLinks) {
  ASSERT_EQ(_dos_mkdir("T:\\COPY"), 0u);
  size_t copiedFiles = 0;
  // The walk gives a folder before its contents, so each target folder exists by the time
  // something is put into it.
  for (const Step& step : Walk("T:\\W", "", 0)) {
    std::string from = "T:\\W\\" + step.path, to = "T:\\COPY\\" + step.path;
    // Has to be asked before the directory bit: ROOT and SUB\OUT have both, and would otherwise
    // become ordinary folders.
    if (step.attributes & ATTR_LINK) {
      EXPECT_EQ(_dos_copylink(from.c_str(), to.c_str()), 0u) << step.path;
    } else if (step.attributes & ATTR_DIRECTORY) {
      EXPECT_EQ(_dos_mkdir(to.c_str()), 0u) << step.path;
    } else {
      std::string relative = step.path;
      std::replace(relative.begin(), relative.end(), '\\', '/');
      drive.writeFile("COPY/" + relative, drive.readFile("W/" + relative));
      ++copiedFiles;
    }
  }
  // A.TXT and SUB\B.TXT; a file reached through a link would raise the number.
  EXPECT_EQ(copiedFiles, 2u);
  EXPECT_EQ(drive.readFile("COPY/SUB/B.TXT"), "bb");
  EXPECT_EQ(LinkText("COPY/ROOT"), "/");
  // The text is copied as it stands. It still leads to OUTSIDE, because COPY is as deep in the
  // drive as W.
  EXPECT_EQ(LinkText("COPY/SUB/OUT"), "../../OUTSIDE");
  EXPECT_EQ(LinkText("COPY/DANGLING"), "NOWHERE");
  // Nothing from outside the tree came along.
  EXPECT_EQ(Paths(Walk("T:\\COPY", "", 0)), Paths(Walk("T:\\W", "", 0)));
}

TEST(DirWalker, CreateRefusesARootAndPatternThatCannotFit) {
  DirWalker walker;
  // The root has 301 bytes and would fit alone. With a backslash and *.* it comes to 305, past the
  // limit of 303.
  const std::string root = "T:\\" + std::string(298, 'A');
  EXPECT_FALSE(walker.Create(root.c_str(), "*.*", 0));
  char path[DOS_PATH_SIZE];
  // After a refused Create the walker has nothing to give, and Next may still be called.
  EXPECT_FALSE(walker.Next(path, nullptr, nullptr, nullptr));
}

}  // namespace
