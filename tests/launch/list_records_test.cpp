// The ordered list the four lists are kept in, and the roles inside an
// association group.
#include "launch/list_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins the keys into one string, so the order of a list can be compared at a glance.
std::string Keys(const JumpList& list) {
  std::string keys;
  for (size_t p = 1; p <= list.Count(); ++p) keys += list.At(p).key;
  return keys;
}

// Appending moves the cursor to the new entry, so after filling with "ABC" it stands at 3; the
// refused operations below show that value unchanged.
void Fill(JumpList& list, const char* keys) {
  for (const char* k = keys; *k; ++k) list.Append(MakeJumpEntry("C:\\", *k));
}

}  // namespace

TEST(OrderedList, OperationsWorkOnOneBasedPositionsAndRefuseOutOfRange) {
  struct Case {
    const char* name;
    bool (*op)(JumpList&);
    bool result;
    const char* keys;
    size_t cursor;
  };
  // Insert accepts positions 1 to Count() + 1, the others only existing entries. The cursor
  // follows the entry concerned: MoveUp(3) turns ABC into ACB with the cursor on C at 2. After
  // Delete(2) it stays at 2, now on C, and after Delete(3) it steps back to the new last entry. A
  // refused call changes neither order nor cursor.
  const Case cases[] = {
      {"insert first", [](JumpList& l) { return l.Insert(1, MakeJumpEntry("X", 'X')); }, true, "XABC", 1},
      {"insert past the end appends", [](JumpList& l) { return l.Insert(4, MakeJumpEntry("X", 'X')); }, true,
       "ABCX", 4},
      {"insert at 0", [](JumpList& l) { return l.Insert(0, MakeJumpEntry("X", 'X')); }, false, "ABC", 3},
      {"insert beyond", [](JumpList& l) { return l.Insert(5, MakeJumpEntry("X", 'X')); }, false, "ABC", 3},
      {"delete middle", [](JumpList& l) { return l.Delete(2); }, true, "AC", 2},
      {"delete last pulls the cursor back", [](JumpList& l) { return l.Delete(3); }, true, "AB", 2},
      {"delete 0", [](JumpList& l) { return l.Delete(0); }, false, "ABC", 3},
      {"move up", [](JumpList& l) { return l.MoveUp(3); }, true, "ACB", 2},
      {"move the first up", [](JumpList& l) { return l.MoveUp(1); }, false, "ABC", 3},
      {"move down", [](JumpList& l) { return l.MoveDown(1); }, true, "BAC", 2},
      {"move the last down", [](JumpList& l) { return l.MoveDown(3); }, false, "ABC", 3},
      {"seek", [](JumpList& l) { return l.Seek(1); }, true, "ABC", 1},
      {"seek beyond", [](JumpList& l) { return l.Seek(4); }, false, "ABC", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each operation starts from a new list, so the rows do not depend on their order.
    JumpList list("C:\\KOVRA");
    Fill(list, "ABC");
    EXPECT_EQ(c.op(list), c.result);
    EXPECT_EQ(Keys(list), c.keys);
    EXPECT_EQ(list.Cursor(), c.cursor);
  }
}

TEST(OrderedList, EntriesAreCopiedInAndOutByValue) {
  JumpList list("C:\\KOVRA");
  Fill(list, "AB");
  ASSERT_TRUE(list.Seek(1));
  JumpEntry entry;
  ASSERT_TRUE(list.Get(&entry));
  // Get hands out a copy, so this change stays outside the list until Put stores it at the cursor,
  // which Seek placed on entry 1.
  entry.key = 'Z';
  EXPECT_EQ(list.At(1).key, 'A');
  ASSERT_TRUE(list.Put(entry));
  EXPECT_EQ(Keys(list), "ZB");
  list.Clear();
  // Once the list is empty there is no current entry, so both reading and writing one are refused.
  EXPECT_FALSE(list.Get(&entry));
  EXPECT_FALSE(list.Put(entry));
}

TEST(ExtGroup, RolesStayOnTheirEntriesAndAreNeverShared) {
  ExtGroup group;
  ExtEntry e = MakeExtEntry("t", "p", "", "", 0);
  group.Add(e, ExtGroup::VIEW);   // 1
  group.Add(e, ExtGroup::PLAIN);  // 2
  group.Add(e, ExtGroup::EDIT);   // 3
  EXPECT_EQ(group.ViewPosition(), 1u);
  EXPECT_EQ(group.EditPosition(), 3u);

  // A second view entry takes the role; the first stays, plain.
  group.Add(e, ExtGroup::VIEW);  // 4
  EXPECT_EQ(group.Count(), 4u);
  EXPECT_EQ(group.ViewPosition(), 4u);
  EXPECT_EQ(group.RoleOf(1), ExtGroup::PLAIN);

  // Moves entry 4 up past entry 3. The view role goes with it from 4 to 3, and the edit entry it
  // passes slides from 3 to 4.
  ASSERT_TRUE(group.Move(4, true));
  EXPECT_EQ(group.ViewPosition(), 3u);
  EXPECT_EQ(group.EditPosition(), 4u);

  // Making the edit entry the view entry takes its edit role away.
  ASSERT_TRUE(group.SetRole(4, ExtGroup::VIEW));
  EXPECT_EQ(group.ViewPosition(), 4u);
  // Position 0 means that no entry has the role, which works because positions start at 1. An
  // entry holds one role at a time.
  EXPECT_EQ(group.EditPosition(), 0u);

  // Removing a plain entry ahead of the view entry shifts the role from 4 to 3; removing the view
  // entry itself afterwards leaves the role unassigned and does not pass it on.
  ASSERT_TRUE(group.Delete(2));
  EXPECT_EQ(group.ViewPosition(), 3u);
  ASSERT_TRUE(group.Delete(3));
  EXPECT_EQ(group.ViewPosition(), 0u);
  // Two entries are left, so position 3 is out of range, and the first cannot go up nor the last
  // down.
  EXPECT_FALSE(group.Delete(3));
  EXPECT_FALSE(group.Move(1, true));
  EXPECT_FALSE(group.Move(2, false));
}

TEST(ExtGroup, ExtensionsMatchIgnoringAsciiCaseAndAreCutWhole) {
  ExtGroup group;
  group.SetExtension("Txt");
  EXPECT_TRUE(group.Matches("TXT"));
  EXPECT_FALSE(group.Matches("TX"));
  // 29 bytes, then a double-byte character that would not fit whole.
  group.SetExtension((std::string(29, 'A') + "\x95\x5C").c_str());
  // 29 plus 2 bytes is 31, one more than the 30 an extension may have, so the character is dropped
  // as a whole.
  EXPECT_EQ(std::string(group.Extension()), std::string(29, 'A'));
}

TEST(ListFiles, EachListLivesInItsFileBesideTheProgram) {
  EXPECT_STREQ(JumpList("C:\\KOVRA").FilePath(), "C:\\KOVRA\\KOVRA16.JMP");
  // A directory that already ends in a real backslash does not get a second one. Telling it from a
  // 0x5C trail byte requires walking the characters from the start, not looking at the last byte
  // alone.
  EXPECT_STREQ(LauncherList("C:\\KOVRA\\").FilePath(), "C:\\KOVRA\\KOVRA16.PRG");
  EXPECT_STREQ(NumLauncherList("C:\\KOVRA").FilePath(), "C:\\KOVRA\\KOVRA16.NPG");
  EXPECT_STREQ(ExtList("C:\\KOVRA").FilePath(), "C:\\KOVRA\\KOVRA16.EXT");
  // A directory whose last character has a 0x5C trail byte (表) gets its backslash.
  EXPECT_STREQ(JumpList("C:\\\x95\x5C").FilePath(), "C:\\\x95\x5C\\KOVRA16.JMP");
}
