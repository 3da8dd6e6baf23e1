// The entry list: its cursor and index rules under every operation, relinking
// for sorting, swapping, and the listing's Clear.
#include "listing/entry_list.h"
#include "listing/listing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

FileEntry Named(const std::string& name) {
  FileEntry entry{};
  std::strcpy(entry.name, name.c_str());
  return entry;
}

// The names in list order, "|"-separated; a zero entry shows as "-".
std::string Names(const EntryList& list) {
  std::string out;
  for (EntryNode* node = list.head(); node; node = node->next) {
    if (!out.empty()) out += '|';
    out += node->entry.name[0] ? node->entry.name : "-";
  }
  return out;
}

// The same walked from the tail, reversed back: catches broken prev links.
std::string NamesBackward(const EntryList& list) {
  std::vector<std::string> names;
  for (EntryNode* node = list.tail(); node; node = node->prev)
    names.insert(names.begin(), node->entry.name[0] ? node->entry.name : "-");
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : "|") + name;
  return out;
}

// Runs the operations of `script`, blank-separated: "A:x" Append, "I:x"
// InsertBeforeCurrent, "P:x" ReplaceCurrent, "F" PushFront, "B" PushBack,
// "D" DeleteCurrent, "G:n" GoTo, "R" Reverse, "C" Clear. Returns the results of
// the boolean operations as "1"/"0" in order.
std::string RunScript(EntryList& list, const std::string& script) {
  std::istringstream in(script);
  std::string op, results;
  while (in >> op) {
    std::string arg = op.size() > 2 ? op.substr(2) : "";
    bool ok = true;
    switch (op[0]) {
      case 'A': ok = list.Append(Named(arg)); break;
      case 'I': ok = list.InsertBeforeCurrent(Named(arg)); break;
      case 'P': ok = list.ReplaceCurrent(Named(arg)); break;
      case 'F': ok = list.PushFront(); break;
      case 'B': ok = list.PushBack(); break;
      case 'D': ok = list.DeleteCurrent(); break;
      case 'G': ok = list.GoTo(std::stoi(arg)); break;
      case 'R': list.Reverse(); break;
      case 'C': list.Clear(); break;
    }
    results += ok ? '1' : '0';
  }
  return results;
}

struct CursorCase {
  const char* script;
  const char* results;  // one digit per operation
  int index;
  int count;
  const char* names;
  const char* current;  // null when the list is empty
};

const CursorCase kCursorCases[] = {
    // Append keeps the cursor, except on an empty list.
    {"A:a", "1", 1, 1, "a", "a"},
    {"A:a A:b A:c", "111", 1, 3, "a|b|c", "a"},
    // InsertBeforeCurrent: the new node becomes current and keeps the index.
    {"I:a", "1", 1, 1, "a", "a"},
    {"A:a A:b G:2 I:x", "1111", 2, 3, "a|x|b", "x"},
    {"A:a A:b I:x", "111", 1, 3, "x|a|b", "x"},
    // PushFront inserts a zero entry before the cursor; PushBack appends one.
    {"A:a A:b G:2 F", "1111", 2, 3, "a|-|b", "-"},
    {"B", "1", 1, 1, "-", "-"},
    {"A:a B", "11", 1, 2, "a|-", "a"},
    // DeleteCurrent moves to the next node with the same index...
    {"A:a A:b A:c G:2 D", "11111", 2, 2, "a|c", "c"},
    {"A:a A:b A:c D", "1111", 1, 2, "b|c", "b"},
    // ...or, from the tail, to the previous node with index - 1.
    {"A:a A:b A:c G:3 D", "11111", 2, 2, "a|b", "b"},
    {"A:a D", "11", 0, 0, "", nullptr},
    {"D", "0", 0, 0, "", nullptr},
    {"A:a D A:b", "111", 1, 1, "b", "b"},
    {"A:a A:b G:2 D D", "11111", 0, 0, "", nullptr},
    // GoTo walks both ways and refuses indexes outside 1..count.
    {"A:a A:b A:c G:3 G:1", "11111", 1, 3, "a|b|c", "a"},
    {"A:a A:b G:2 G:0", "1110", 2, 2, "a|b", "b"},
    {"A:a A:b G:3", "110", 1, 2, "a|b", "a"},
    {"G:1", "0", 0, 0, "", nullptr},
    // Reverse puts the cursor on the new head.
    {"A:a A:b A:c G:2 R", "11111", 1, 3, "c|b|a", "c"},
    {"R", "1", 0, 0, "", nullptr},
    {"A:a A:b A:c R A:d G:4", "111111", 4, 4, "c|b|a|d", "d"},
    // ReplaceCurrent copies over the cursor's entry only.
    {"A:a A:b G:2 P:x", "1111", 2, 2, "a|x", "x"},
    {"P:x", "0", 0, 0, "", nullptr},
    // Clear empties, and the list is usable again.
    {"A:a A:b C A:c", "1111", 1, 1, "c", "c"},
};

TEST(EntryList, CursorAndIndexFollowEveryOperation) {
  for (const CursorCase& c : kCursorCases) {
    SCOPED_TRACE(c.script);
    EntryList list;
    EXPECT_EQ(RunScript(list, c.script), c.results);
    EXPECT_EQ(list.index(), c.index);
    EXPECT_EQ(list.count(), c.count);
    EXPECT_EQ(Names(list), c.names);
    EXPECT_EQ(NamesBackward(list), c.names);
    if (c.current) {
      ASSERT_NE(list.current(), nullptr);
      EXPECT_STREQ(list.current()->name[0] ? list.current()->name : "-", c.current);
    } else {
      EXPECT_EQ(list.current(), nullptr);
    }
  }
}

TEST(EntryList, EachNodeOwnsItsCopy) {
  EntryList list;
  FileEntry entry = Named("a");
  entry.size = 7;
  list.Append(entry);
  std::strcpy(entry.name, "changed");
  EXPECT_STREQ(list.current()->name, "a");
  EXPECT_EQ(list.current()->size, 7u);
}

TEST(EntryList, RelinkPutsTheNodesInTheGivenOrderWithTheCursorFirst) {
  EntryList list;
  RunScript(list, "A:a A:b A:c A:d G:3");
  std::vector<EntryNode*> nodes;
  for (EntryNode* node = list.head(); node; node = node->next) nodes.push_back(node);
  std::vector<EntryNode*> order = {nodes[3], nodes[1], nodes[0], nodes[2]};
  list.Relink(order.data(), order.size());
  EXPECT_EQ(Names(list), "d|b|a|c");
  EXPECT_EQ(NamesBackward(list), "d|b|a|c");
  EXPECT_EQ(list.index(), 1);
  EXPECT_EQ(list.count(), 4);
  EXPECT_STREQ(list.current()->name, "d");
  EXPECT_TRUE(list.GoTo(4));
  EXPECT_STREQ(list.current()->name, "c");
}

TEST(EntryList, SwapEntriesExchangesNodesCursorAndCount) {
  EntryList a, b;
  RunScript(a, "A:a1 A:a2 G:2");
  RunScript(b, "A:b1");
  a.SwapEntries(b);
  EXPECT_EQ(Names(a), "b1");
  EXPECT_EQ(a.index(), 1);
  EXPECT_EQ(Names(b), "a1|a2");
  EXPECT_EQ(b.index(), 2);
  EXPECT_STREQ(b.current()->name, "a2");
}

TEST(Listing, ClearResetsTheStatisticsButKeepsModeAndBusyState) {
  Listing listing;
  EXPECT_EQ(listing.mode, LISTING_DIRECTORY);
  EXPECT_EQ(listing.notBusy, 1);
  RunScript(listing, "A:a A:b");
  listing.entryCount = 2;
  listing.totalSize = 10;
  listing.newest = 5;
  listing.maxDirLength = 3;
  listing.maxStemLength = 4;
  listing.maxExtLength = 2;
  listing.reserved = 9;
  listing.mode = LISTING_ARCHIVE;
  listing.notBusy = 0;
  EntryList& base = listing;
  base.Clear();  // through the base: the override runs
  EXPECT_EQ(listing.count(), 0);
  EXPECT_EQ(listing.index(), 0);
  EXPECT_EQ(listing.entryCount, 0);
  EXPECT_EQ(listing.totalSize, 0);
  EXPECT_EQ(listing.newest, 0u);
  EXPECT_EQ(listing.maxDirLength, 0);
  EXPECT_EQ(listing.maxStemLength, 0);
  EXPECT_EQ(listing.maxExtLength, 0);
  EXPECT_EQ(listing.reserved, 0);
  EXPECT_EQ(listing.mode, LISTING_ARCHIVE);
  EXPECT_EQ(listing.notBusy, 0);
}

}  // namespace
