// The selection of a listing: marked entries or the cursor entry, whole trees
// in the walker's order with each directory before its contents, links taken
// as one item, paths that do not fit, and the selection as one line.
#include "support/sandbox.h"

#include "base/attributes.h"
#include "listing/classify.h"
#include "listing/file_entry.h"
#include "listing/selection.h"
#include "win16/dos.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include <string>
#include <vector>

namespace {

// A test creates its files through drive first and then calls List, because List looks every name
// up on the drive. GoogleTest builds a new fixture for each test, so the listing starts out empty.
class Selection : public ::testing::Test {
 protected:
  // A listing of `names` in T:\ (a parent entry first), those in `marked` marked.
  void List(const std::vector<std::string>& names, const std::vector<std::string>& marked) {
    // The parent takes position 1, so the first of `names` stands at position 2. The cursor
    // numbers in the tests count it too.
    FileEntry parent{};
    std::strcpy(parent.name, "..");
    parent.attributes = ATTR_DIRECTORY | CLASS_PARENT;
    listing.Append(parent);
    for (const std::string& name : names) {
      find_t found{};
      // 0x37 is the DOS search mask for read-only, hidden, system, directory and archive, so
      // directories are found as well as files. A failed lookup leaves List, not the test that
      // called it.
      ASSERT_EQ(_dos_findfirst(("T:\\" + name).c_str(), 0x37, &found), 0u) << name;
      _dos_findclose(&found);
      FileEntry entry{};
      EntryFromFind(entry, found, 0);
      for (const std::string& m : marked)
        if (m == name) entry.marked = 1;
      listing.Append(entry);
    }
  }
  static std::vector<std::string> Paths(const TransferList& list) {
    std::vector<std::string> paths;
    for (const TransferItem& item : list) paths.push_back(item.path);
    return paths;
  }
  SandboxDrive drive{'T'};
  Listing listing;
};

TEST_F(Selection, MarkedTreesComeDirectoryFirstInTheWalkersOrder) {
  drive.makeDir("D/E");
  drive.writeFile("D/a.txt", "a");
  drive.writeFile("D/E/b.txt", "bb");
  drive.writeFile("f.txt", "f");
  drive.writeFile("g.txt", "g");
  List({"D", "f.txt", "g.txt"}, {"D", "g.txt"});
  TransferList list;
  ASSERT_TRUE(CollectMarkedItems(listing, 1, "T:\\", true, list));
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"D", "D\\a.txt", "D\\E", "D\\E\\b.txt", "g.txt"}));
  EXPECT_EQ(list[3].size, 2u);
  EXPECT_TRUE(list[2].attributes & ATTR_DIRECTORY);
  // 1 byte of a.txt, 2 of b.txt and 1 of g.txt; the directories D and D\E add nothing.
  EXPECT_EQ(list.TotalSize(), 4u);
  // Without recursion only the entries; without marks the cursor entry.
  TransferList flat;
  CollectMarkedItems(listing, 1, "T:\\", false, flat);
  EXPECT_EQ(Paths(flat), (std::vector<std::string>{"D", "g.txt"}));
  for (EntryNode* node = listing.head(); node; node = node->next) node->entry.marked = 0;
  TransferList cursor;
  // With the marks cleared the cursor decides: position 3 is f.txt, after the parent and D.
  CollectMarkedItems(listing, 3, "T:\\", true, cursor);
  EXPECT_EQ(Paths(cursor), (std::vector<std::string>{"f.txt"}));
  TransferList parent;
  CollectMarkedItems(listing, 1, "T:\\", true, parent);
  EXPECT_TRUE(parent.Empty()) << "the parent entry is never taken";
}

TEST_F(Selection, ALinkToAFolderIsOneItemNeverEntered) {
  drive.makeDir("outside");
  drive.writeFile("outside/big", "x");
  ASSERT_EQ(symlink(drive.hostPath("outside").c_str(), drive.hostPath("L").c_str()), 0);
  List({"L"}, {"L"});
  TransferList list;
  ASSERT_TRUE(CollectMarkedItems(listing, 1, "T:\\", true, list));
  // Entering the link would add L\big as a second item.
  ASSERT_EQ(Paths(list), std::vector<std::string>{"L"});
  EXPECT_TRUE(list[0].attributes & ATTR_LINK);
}

TEST_F(Selection, APathThatDoesNotFitStopsTheCollection) {
  // Each round adds 21 characters, so the path ends at 1 + 16 * 21 = 337. The single names stay at
  // 20 characters; it is the whole path that is too long.
  std::string deep = "D";
  while (deep.size() < 330) deep += "/dddddddddddddddddddd";
  drive.makeDir(deep);
  List({"D"}, {"D"});
  TransferList list;
  char tooLong[DOS_PATH_SIZE];
  EXPECT_FALSE(CollectMarkedItems(listing, 1, "T:\\", true, list, tooLong));
  EXPECT_EQ(std::string(tooLong).substr(0, 2), "D\\");
  // What was collected before the stop stays in the list, and it must consist of paths that fit.
  for (const TransferItem& item : list) EXPECT_LT(std::strlen(item.path), 304u);
}

TEST_F(Selection, TheMaskChoosesAndTheLineQuotesAndStopsShort) {
  drive.writeFile("a b.txt", "1");
  drive.writeFile("c.txt", "2");
  drive.makeDir("D");
  List({"a b.txt", "c.txt", "D"}, {"a b.txt", "c.txt", "D"});
  TransferList files;
  // The directory bit is taken out of the mask, so D is left out although it is marked.
  CollectSelection(listing, 1, ~static_cast<uint32_t>(ATTR_DIRECTORY) & MASK_ALL & ~0x10u, files);
  EXPECT_EQ(Paths(files), (std::vector<std::string>{"a b.txt", "c.txt"}));
  // 9 for the quoted name, 5 for c.txt and a blank after each make 16; the terminating null is not
  // counted.
  EXPECT_EQ(SelectionTextLength(files), std::string("\"a b.txt\" c.txt ").size());
  char out[64];
  ASSERT_TRUE(SelectionText(files, out, sizeof out));
  EXPECT_STREQ(out, "\"a b.txt\" c.txt ");
  EXPECT_FALSE(SelectionText(files, out, 12)) << "the second name would leave fewer than 3 bytes";
  TransferList none;
  EXPECT_FALSE(SelectionText(none, out, sizeof out));
}

}  // namespace
