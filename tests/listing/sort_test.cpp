// Sorting: the keys, the group ranks, the three stages and the whole sort.
#include "listing/sort.h"

#include "support/sandbox.h"
#include "support/sort_entries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Everything is zeroed first, so a test starts with all sort flags off and switches on just those
// it names.
SettingsRecord Settings(int16_t dirTop = 1) {
  SettingsRecord settings;
  std::memset(&settings, 0, sizeof settings);
  settings.SortDirTop = dirTop;
  return settings;
}

// Carries the directory bit like a real folder, so it takes part in directory grouping with the
// rank of a plain directory.
FileEntry Parent() { return MakeEntry("..", ATTR_DIRECTORY | CLASS_PARENT); }

FileEntry Dated(const std::string& name, uint16_t date, uint16_t time) {
  FileEntry e = MakeEntry(name);
  e.date = date;
  e.time = time;
  return e;
}

FileEntry Sized(const std::string& name, uint64_t size) {
  FileEntry e = MakeEntry(name);
  e.size = size;
  return e;
}

// `entries` with their read order set to their position.
std::vector<FileEntry> InReadOrder(std::vector<FileEntry> entries) {
  // Types that sort by read order depend on these numbers. The vector is passed by value, so the
  // caller's entries keep their own order fields.
  for (size_t i = 0; i < entries.size(); ++i) entries[i].order = static_cast<int32_t>(i);
  return entries;
}

// Sorts a fresh listing on each call, so one set of entries can serve many cases. `entries` must
// not be empty, because SortListing returns false for an empty listing and the check here would
// fail.
Names Sorted(const std::vector<FileEntry>& entries, const SortState& state, int16_t mode = LISTING_DIRECTORY,
             int16_t dirTop = 1) {
  Listing listing;
  FillListing(listing, entries, mode);
  EXPECT_TRUE(SortListing(listing, state, Settings(dirTop)));
  EXPECT_EQ(listing.index(), 1);
  return NamesOf(listing);
}

TEST(CompareEntries, NamesCompareBytewiseWithAsciiLettersFolded) {
  struct Case {
    std::string a, b;
    bool before;
  };
  // The comparison is strict: names that differ only in the case of ASCII letters give false both
  // ways round, as "ABC" and "abc" do. Folding goes to upper case, which is why "_" comes after
  // "a": 0x5F against 0x41.
  const std::vector<Case> cases = {
      {"ABC", "ABD", true},
      {"abc", "ABD", true},
      {"ABC", "abc", false},
      {"abc", "ABC", false},
      {"AB", "ABC", true},   // the shorter string first
      {"ABC", "AB", false},
      {"Z", "\xB1", true},   // bytes are unsigned: half-width katakana after Z
      {"_", "a", false},     // "_" 0x5F sorts after "A" 0x41 once "a" is folded
      {"A.TXT", "A_TXT", true},
      // A trail byte is compared as it is: "\x82\x61" and "\x82\x41" differ.
      {"\x82\x41", "\x82\x61", true},
      {"\x82\x61", "\x82\x41", false},
      // The letter after a character whose trail byte lies in the lead range
      // is a character of its own and folds.
      {"\x82\x9F" "a", "\x82\x9F" "A", false},
      {"\x82\x9F" "A", "\x82\x9F" "a", false},
      {"\x82\x9F" "a", "\x82\x9F" "B", true},
      {"\x95\x5C" "a", "\x95\x5C" "A", false},  // 表 with the 0x5C trail byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareEntries(MakeEntry(c.a), MakeEntry(c.b), SortKey::Name), c.before)
        << "\"" << c.a << "\" before \"" << c.b << "\"";
  }
}

TEST(CompareEntries, OtherKeysCompareTheirFields) {
  // The names would give the opposite answer, Z before A, so only the extension can decide here.
  EXPECT_TRUE(CompareEntries(MakeEntry("Z.ABC"), MakeEntry("A.abd"), SortKey::Extension));
  EXPECT_TRUE(CompareEntries(MakeEntry("Z"), MakeEntry("A.A"), SortKey::Extension));  // empty first
  // Equal extensions give false even though A sorts before B. The key has no tie-break of its own;
  // ties come out by name because the whole sort runs by name first and the second sort is stable.
  EXPECT_FALSE(CompareEntries(MakeEntry("A.txt"), MakeEntry("B.TXT"), SortKey::Extension));

  // The date outweighs the time: the earlier date wins even with the latest possible time.
  EXPECT_TRUE(CompareEntries(Dated("A", 0x2000, 0xFFFF), Dated("A", 0x2001, 0), SortKey::Date));
  EXPECT_TRUE(CompareEntries(Dated("A", 0x2000, 5), Dated("A", 0x2000, 6), SortKey::Date));
  // Equal keys must give false, or the insertion would move equal entries past each other and lose
  // their order.
  EXPECT_FALSE(CompareEntries(Dated("A", 0x2000, 6), Dated("A", 0x2000, 6), SortKey::Date));
  // Dates and times are unsigned: 2044 (bit 15 set) after 1980.
  EXPECT_TRUE(CompareEntries(Dated("A", 0x0021, 0), Dated("A", 0x8021, 0), SortKey::Date));

  // Sizes past 2 GiB and past 4 GiB are larger, not negative or wrapped.
  EXPECT_TRUE(CompareEntries(Sized("A", 10), Sized("B", 0x80000000ull), SortKey::Size));
  // Cut to 32 bits the second size would be 0 and sort first.
  EXPECT_TRUE(CompareEntries(Sized("A", 0xFFFFFFFFull), Sized("B", 0x100000000ull), SortKey::Size));
  EXPECT_FALSE(CompareEntries(Sized("A", 0x100000000ull), Sized("B", 1), SortKey::Size));

  // The names run against the order values, Z with 3 and A with 70000, so a comparison that fell
  // back on names would fail.
  FileEntry early = MakeEntry("Z"), late = MakeEntry("A");
  early.order = 3;
  late.order = 70000;
  EXPECT_TRUE(CompareEntries(early, late, SortKey::Order));
  EXPECT_FALSE(CompareEntries(late, early, SortKey::Order));
}

// A higher rank sorts nearer the top. Each group adds its own bit, so an entry in several groups
// gets the sum: hidden and system give 0x40000 + 0x80000 = 0xC0000.
TEST(GroupRank, AddsTheRankOfEachGroupInTheMask) {
  const uint32_t all = 0x0FF00F37;
  struct Case {
    uint32_t attributes, mask;
    bool dirTop;
    uint32_t rank;
  };
  // With dirTop a directory gets 0x100000, more than system, hidden and read-only together
  // (0xE0000). Without it the rank is 0x10000, just below read-only, so a hidden system directory
  // reaches 0x10000 + 0x40000 + 0x80000 = 0xD0000. Bits outside the mask add nothing, as the last
  // three cases show.
  const std::vector<Case> cases = {
      {ATTR_DIRECTORY, all, true, 0x100000},
      {ATTR_DIRECTORY, all, false, 0x10000},
      {ATTR_SYSTEM, all, true, 0x80000},
      {ATTR_HIDDEN, all, true, 0x40000},
      {ATTR_READONLY, all, true, 0x20000},
      {ATTR_ARCHIVE, all, true, 0},
      {CLASS_PACKED, all, true, 0x200},
      {CLASS_EXEC, all, true, 0x100},
      {CLASS_USER1, all, true, 0x80},
      {CLASS_USER4, all, true, 0x10},
      {CLASS_USER8, all, true, 0x01},
      {CLASS_NORMAL, all, true, 0},
      {ATTR_HIDDEN | ATTR_SYSTEM, all, true, 0xC0000},
      {ATTR_DIRECTORY | ATTR_HIDDEN | ATTR_SYSTEM, all, false, 0xD0000},
      {ATTR_DIRECTORY | ATTR_HIDDEN, all, true, 0x140000},
      {ATTR_DIRECTORY | ATTR_HIDDEN | CLASS_PARENT, ATTR_DIRECTORY, true, 0x100000},
      {ATTR_SYSTEM | CLASS_EXEC, ATTR_DIRECTORY, true, 0},
      {ATTR_READONLY | CLASS_USER2, CLASS_USER2, true, 0x40},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GroupRank(c.attributes, c.mask, c.dirTop), c.rank) << std::hex << c.attributes << " " << c.mask;
}

TEST(IsAnchorEntry, TheParentAndNamesWithABackslashCharacter) {
  EXPECT_TRUE(IsAnchorEntry(Parent()));
  EXPECT_TRUE(IsAnchorEntry(MakeEntry("DIR\\A.TXT")));
  EXPECT_TRUE(IsAnchorEntry(MakeEntry(sj(u8"表\\A.TXT"))));
  // The whole name must be "..", a name that merely starts with it does not count.
  EXPECT_FALSE(IsAnchorEntry(MakeEntry("...")));
  // A slash is an ordinary character here; only the backslash makes an anchor.
  EXPECT_FALSE(IsAnchorEntry(MakeEntry("DIR/A.TXT")));
  // The 0x5C trail bytes of 表 and ソ are not backslashes.
  EXPECT_FALSE(IsAnchorEntry(MakeEntry(sj(u8"表ソ.TXT"))));
}

TEST(InitSortState, TakesTheSortSettings) {
  // The two records share no group flag, so a flag that sets the wrong bit shows up in one of the
  // two masks.
  SettingsRecord s = Settings();
  s.SortType = 2;
  s.SortOrder = 1;
  s.SortFileAtr = 1;
  s.SortDirec = 1;
  s.SortHidden = 1;
  s.SortExe = 1;
  s.SortUser1 = 1;
  s.SortUser8 = 1;
  SortState state;
  InitSortState(state, s);
  EXPECT_EQ(state.sortType, 2);
  EXPECT_EQ(state.sortOrder, 1);
  EXPECT_EQ(state.groupByFileAttributes, 1);
  EXPECT_EQ(state.groupMask, ATTR_DIRECTORY | ATTR_HIDDEN | CLASS_EXEC | CLASS_USER1 | CLASS_USER8);

  SettingsRecord t = Settings();
  t.SortSystem = t.SortRDOnly = t.SortPacked = 1;
  t.SortUser2 = t.SortUser3 = t.SortUser4 = t.SortUser5 = t.SortUser6 = t.SortUser7 = 1;
  // The same state is filled again on purpose: bits and the attribute switch left over from the
  // first record must be gone.
  InitSortState(state, t);
  // System 0x4, read-only 0x1, packed 0x400 and the six user classes 2 to 7 as 0x07E00000.
  EXPECT_EQ(state.groupMask, 0x07E00405u);
  // The mask is stored in full although this switch is 0. EffectiveGroupMask is what narrows it
  // later.
  EXPECT_EQ(state.groupByFileAttributes, 0);
}

TEST(EffectiveGroupMask, NoneOnlyDirectoriesOrNoDirectories) {
  const uint32_t all = 0x0FF00C17;
  struct Case {
    int16_t type, byAttributes, mode;
    uint32_t mask, effective;
  };
  // The two reductions add up. With byAttributes 0 just the directory bit is left, and an archive
  // listing removes that one too, so the sixth case ends at 0. Type 7 is no known type and still
  // keeps its mask; only SORT_NONE drops it.
  const std::vector<Case> cases = {
      {SORT_NAME, 1, LISTING_DIRECTORY, all, all},
      {SORT_NONE, 1, LISTING_DIRECTORY, all, 0},
      {SORT_ATTRIBUTES, 0, LISTING_DIRECTORY, all, ATTR_DIRECTORY},
      {SORT_NAME, 0, LISTING_DIRECTORY, ATTR_SYSTEM | CLASS_USER1, 0},
      {SORT_NAME, 1, LISTING_ARCHIVE, all, all & ~ATTR_DIRECTORY},
      {SORT_NAME, 0, LISTING_ARCHIVE, all, 0},
      {7, 1, LISTING_DIRECTORY, all, all},
  };
  for (const Case& c : cases) {
    const SortState state{c.type, 0, c.mask, c.byAttributes};
    EXPECT_EQ(EffectiveGroupMask(state, c.mode), c.effective) << c.type << " " << c.byAttributes << " " << c.mode;
  }
}

TEST(SortListing, AnEmptyListingIsLeftAlone) {
  Listing listing;
  const SortState state{SORT_NAME, 0, ATTR_DIRECTORY, 1};
  EXPECT_FALSE(SortListing(listing, state, Settings()));
  EXPECT_EQ(listing.count(), 0);
  // Positions count from 1, so 0 means that there is no current entry.
  EXPECT_EQ(listing.index(), 0);
}

TEST(SortListing, TheParentStaysFirstInEverySortTypeAndOrder) {
  // SUB is the hard case. With the full mask and dirTop it ranks 0x140000 against 0x100000 for the
  // parent, so grouping would put it in front; the parent stays first because it is an anchor and
  // SUB lands right behind it.
  const std::vector<FileEntry> entries = InReadOrder({
      Parent(), Sized("B.TXT", 5), MakeEntry("SUB", ATTR_DIRECTORY | ATTR_HIDDEN), Sized("A.DOC", 900),
      MakeEntry("SYS.COM", ATTR_SYSTEM | CLASS_EXEC), Sized("0.TXT", 0),
  });
  // Types -1 and 6 lie outside the known ones and select no key sort. The parent must stay first
  // there as well, also after a reversal, which would otherwise leave it at the end.
  for (int16_t type = -1; type <= 6; ++type)
    for (int16_t order = 0; order <= 1; ++order)
      for (uint32_t mask : {0u, static_cast<uint32_t>(ATTR_DIRECTORY), 0x0FF00C17u})
        for (int16_t dirTop = 0; dirTop <= 1; ++dirTop) {
          const SortState state{type, order, mask, 1};
          const Names names = Sorted(entries, state, LISTING_DIRECTORY, dirTop);
          ASSERT_EQ(names.size(), 6u);
          EXPECT_EQ(names[0], "..") << "type " << type << " order " << order << " mask " << mask;
        }
}

TEST(SortListing, KeyOrdersBothWays) {
  const std::vector<FileEntry> entries = InReadOrder({
      Parent(),
      Sized("C.B", 300),
      Dated("B.C", 0x2200, 0x0100),
      Sized("a.A", 0x100000000ull),
      Dated("D", 0x2200, 0x0001),
  });
  struct Case {
    int16_t type, order;
    Names expected;
  };
  // Ties follow the name order of the first pass. By size B.C and D are equal and come out as B.C,
  // D; descending reverses the finished list, so they become D, B.C. By date a.A and C.B, which
  // are given none, come first, and D precedes B.C on time, 0x0001 against 0x0100.
  const std::vector<Case> cases = {
      {SORT_NAME, 0, {"..", "a.A", "B.C", "C.B", "D"}},
      {SORT_NAME, 1, {"..", "D", "C.B", "B.C", "a.A"}},  // Z before A, ".." still first
      {SORT_EXTENSION, 0, {"..", "D", "a.A", "C.B", "B.C"}},
      {SORT_DATE, 0, {"..", "a.A", "C.B", "D", "B.C"}},
      {SORT_SIZE, 0, {"..", "B.C", "D", "C.B", "a.A"}},  // ties by name; 4 GiB last
      {SORT_SIZE, 1, {"..", "a.A", "C.B", "D", "B.C"}},
      {SORT_ATTRIBUTES, 1, {"..", "D", "a.A", "B.C", "C.B"}},
      {SORT_NONE, 0, {"..", "C.B", "B.C", "a.A", "D"}},
      {9, 0, {"..", "C.B", "B.C", "a.A", "D"}},  // no key sort
      {9, 1, {"..", "D", "a.A", "B.C", "C.B"}},  // reversal only
  };
  for (const Case& c : cases) {
    // Mask 0 leaves out the grouping stage, so the result shows the key sort and the reversal
    // alone.
    const SortState state{c.type, c.order, 0, 1};
    EXPECT_EQ(Sorted(entries, state), c.expected) << "type " << c.type << " order " << c.order;
  }
}

TEST(SortListing, SameDateSortsByTimeThenByName) {
  const std::vector<FileEntry> entries = InReadOrder({
      Dated("C", 0x2100, 0x0200), Dated("A", 0x2100, 0x0200), Dated("B", 0x2100, 0x0100), Dated("D", 0x2000, 0x0900),
  });
  // D comes first by date in spite of its late time, then B by its earlier time. A and C agree in
  // both, and the name pass has already put A before C.
  EXPECT_EQ(Sorted(entries, SortState{SORT_DATE, 0, 0, 1}), (Names{"D", "B", "A", "C"}));
}

TEST(SortListing, NamesEqualButForCaseKeepTheirOrder) {
  const std::vector<FileEntry> entries = InReadOrder({
      MakeEntry("readme"), MakeEntry("B"), MakeEntry("README"), MakeEntry("ReadMe"), MakeEntry("A"),
  });
  // The three spellings fold to the same name, so they stay as read: readme, README, ReadMe.
  EXPECT_EQ(Sorted(entries, SortState{SORT_NAME, 0, 0, 1}), (Names{"A", "B", "readme", "README", "ReadMe"}));
  // Descending reverses the whole list, ties included.
  EXPECT_EQ(Sorted(entries, SortState{SORT_NAME, 1, 0, 1}), (Names{"ReadMe", "README", "readme", "B", "A"}));
}

TEST(SortListing, GroupingKeepsTheOrderWithinEachGroup) {
  const std::vector<FileEntry> entries = InReadOrder({
      Parent(),
      MakeEntry("Z.TXT"),
      MakeEntry("SUB2", ATTR_DIRECTORY),
      MakeEntry("H.SYS", ATTR_HIDDEN | ATTR_SYSTEM),
      MakeEntry("RUN.EXE", CLASS_EXEC),
      MakeEntry("SYS.DAT", ATTR_SYSTEM),
      MakeEntry("SUB1", ATTR_DIRECTORY),
      MakeEntry("X.LZH", CLASS_PACKED),
      MakeEntry("HIDE", ATTR_DIRECTORY | ATTR_HIDDEN | ATTR_SYSTEM),
      MakeEntry("R.TXT", ATTR_READONLY),
      MakeEntry("U.HLP", CLASS_USER1),
      MakeEntry("A.TXT", ATTR_ARCHIVE),
  });
  const uint32_t all = 0x0FF00C17;
  struct Case {
    int16_t type, byAttributes, dirTop;
    uint32_t mask;
    Names expected;
  };
  // With every group and directories on top the ranks fall from HIDE 0x1C0000 over SUB2 and SUB1
  // 0x100000, H.SYS 0xC0000, SYS.DAT 0x80000 and R.TXT 0x20000 to X.LZH 0x200, RUN.EXE 0x100 and
  // U.HLP 0x80. Z.TXT and A.TXT have rank 0 and close the list as read. With the directory bit
  // alone HIDE ranks the same as SUB2 and SUB1 and so stays behind them.
  const std::vector<Case> cases = {
      // Read order, directories first, then the rest as read.
      {SORT_ATTRIBUTES, 1, 1, ATTR_DIRECTORY,
       {"..", "SUB2", "SUB1", "HIDE", "Z.TXT", "H.SYS", "RUN.EXE", "SYS.DAT", "X.LZH", "R.TXT", "U.HLP", "A.TXT"}},
      // Every group; directories on top.
      {SORT_ATTRIBUTES, 1, 1, all,
       {"..", "HIDE", "SUB2", "SUB1", "H.SYS", "SYS.DAT", "R.TXT", "X.LZH", "RUN.EXE", "U.HLP", "Z.TXT", "A.TXT"}},
      // Directories below read-only; the hidden system directory (0xD0000)
      // above the plain system file.
      {SORT_ATTRIBUTES, 1, 0, all,
       {"..", "HIDE", "H.SYS", "SYS.DAT", "R.TXT", "SUB2", "SUB1", "X.LZH", "RUN.EXE", "U.HLP", "Z.TXT", "A.TXT"}},
      // Without file attribute grouping only directories are grouped.
      {SORT_NAME, 0, 1, all,
       {"..", "HIDE", "SUB1", "SUB2", "A.TXT", "H.SYS", "R.TXT", "RUN.EXE", "SYS.DAT", "U.HLP", "X.LZH", "Z.TXT"}},
      // Type "none" ignores every group.
      {SORT_NONE, 1, 1, all,
       {"..", "Z.TXT", "SUB2", "H.SYS", "RUN.EXE", "SYS.DAT", "SUB1", "X.LZH", "HIDE", "R.TXT", "U.HLP", "A.TXT"}},
  };
  for (const Case& c : cases) {
    const SortState state{c.type, 0, c.mask, c.byAttributes};
    EXPECT_EQ(Sorted(entries, state, LISTING_DIRECTORY, c.dirTop), c.expected)
        << "type " << c.type << " byAttributes " << c.byAttributes << " dirTop " << c.dirTop;
  }
}

TEST(SortListing, ArchiveListingsNeverGroupDirectories) {
  // This parent has no directory bit, so its place at the top rests on its name and not on a
  // directory rank.
  FileEntry parent = MakeEntry("..", CLASS_PACKED | CLASS_PARENT);
  const std::vector<FileEntry> entries = InReadOrder({
      parent, MakeEntry("B.TXT", ATTR_DIRECTORY), MakeEntry("C.EXE", CLASS_EXEC), MakeEntry("D.ZIP", CLASS_PACKED),
      MakeEntry("A.TXT"), MakeEntry("E.HLP", CLASS_USER2),
  });
  const SortState state{SORT_NAME, 0, 0x0FF00C17, 1};
  // B.TXT carries the directory attribute, but the archive mode takes that bit out of the mask.
  // Its rank is 0 and it stays behind A.TXT by name; the same entries as a directory listing put
  // it right after the parent.
  EXPECT_EQ(Sorted(entries, state, LISTING_ARCHIVE), (Names{"..", "D.ZIP", "C.EXE", "E.HLP", "A.TXT", "B.TXT"}));
  EXPECT_EQ(Sorted(entries, state, LISTING_DIRECTORY), (Names{"..", "B.TXT", "D.ZIP", "C.EXE", "E.HLP", "A.TXT"}));
}

TEST(SortListing, NothingIsInsertedInFrontOfANameWithABackslash) {
  // B\X holds its place: A and C.TXT, which sort before it, land behind it.
  const std::vector<FileEntry> entries = InReadOrder({
      MakeEntry("B\\X"), MakeEntry("D"), MakeEntry("A"), MakeEntry("C.TXT"),
  });
  EXPECT_EQ(Sorted(entries, SortState{SORT_NAME, 0, 0, 1}, LISTING_ARCHIVE), (Names{"B\\X", "A", "C.TXT", "D"}));
  // Reversed, the backslash name comes last and is moved to the front.
  EXPECT_EQ(Sorted(entries, SortState{SORT_NAME, 1, 0, 1}, LISTING_ARCHIVE), (Names{"B\\X", "D", "C.TXT", "A"}));
  // Without the anchor it would be a plain sort.
  const std::vector<FileEntry> plain = InReadOrder({
      MakeEntry("B/X"), MakeEntry("D"), MakeEntry("A"), MakeEntry("C.TXT"),
  });
  // With a slash the name is no anchor, so A moves in front of it.
  EXPECT_EQ(Sorted(plain, SortState{SORT_NAME, 0, 0, 1}, LISTING_ARCHIVE), (Names{"A", "B/X", "C.TXT", "D"}));
}

TEST(SortListing, AnAnchorInTheMiddleOnlyStopsWhatWouldLandRightBeforeIt) {
  // The list grows as M, S\B, P, T and, after A, as A, M, S\B, P, T. The result is not in name
  // order, since S\B stands before N and P, so a plain stable sort cannot replace the insertion
  // rule.
  const std::vector<FileEntry> entries = InReadOrder({
      MakeEntry("M"), MakeEntry("S\\B"), MakeEntry("P"), MakeEntry("T"), MakeEntry("A"), MakeEntry("N"),
  });
  // P would land right before S\B, so it stays behind it; A passes the
  // anchor on its way to the front; N, stopped by M, lands behind S\B.
  EXPECT_EQ(Sorted(entries, SortState{SORT_NAME, 0, 0, 1}, LISTING_ARCHIVE),
            (Names{"A", "M", "S\\B", "N", "P", "T"}));
}

TEST(SortListing, TheCursorEndsOnTheFirstEntry) {
  Listing listing;
  FillListing(listing, InReadOrder({MakeEntry("B"), MakeEntry("C"), MakeEntry("A")}));
  // The cursor starts at the end, so index 1 afterwards must come from the sort itself.
  listing.GoTo(3);
  ASSERT_TRUE(SortListing(listing, SortState{SORT_NAME, 0, 0, 1}, Settings()));
  EXPECT_EQ(listing.index(), 1);
  EXPECT_STREQ(listing.current()->name, "A");
  EXPECT_EQ(listing.count(), 3);
  // The ends of the list must be right in both directions: the tail is the last entry by name,
  // nothing follows it and nothing precedes the head.
  EXPECT_EQ(listing.tail()->entry.name, std::string("C"));
  EXPECT_EQ(listing.tail()->next, nullptr);
  EXPECT_EQ(listing.head()->prev, nullptr);
}

}  // namespace
