// The fast sort against the literal insertion procedure on random listings.
#include "listing/sort.h"

#include "sort_reference.h"
#include "support/sort_entries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Pieces of names: ASCII of both cases, dots, backslashes, and double-byte
// characters whose trail byte is 0x5C "\", a lower-case letter or in the lead
// byte range.
const char* const kPieces[] = {
    "A", "a", "B", "b", "Z", "z", "0", "9", "_", "~", ".", ".", "\\", "/",
    "\x95\x5C",  // 表 (trail 0x5C)
    "\x83\x5C",  // ソ (trail 0x5C)
    "\x94\x5C",  // 能 (trail 0x5C)
    "\x82\x9F",  // ぁ (trail in the lead range)
    "\x88\x9F",  // 亜 (trail in the lead range)
    "\x82\x61",  // Ｂ (trail "a")
    "\x82\x41",  // trail "A"
    "\xB1",      // ｱ half-width
    "\xE0\x40",  // a lead byte from the upper range
};

// All draws come from one engine, so a seed fixes the whole run. Adding, removing or reordering a
// draw changes every listing generated after it. The standard leaves the algorithm of
// uniform_int_distribution open, so another library may give other listings for the same seed.
struct Generator {
  explicit Generator(uint32_t seed) : rng(seed) {}

  // The bounds of the distribution are inclusive, hence n - 1. n must be at least 1: for 0 the
  // upper bound wraps to the largest uint32_t.
  uint32_t Below(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng); }
  bool Chance(uint32_t percent) { return Below(100) < percent; }

  std::string Name(bool allowBackslash) {
    // Any entry can get this name, so parents turn up in the middle of a listing and more than
    // once, not just in front.
    if (Chance(4)) return "..";
    std::string name;
    const uint32_t length = 1 + Below(6);
    for (uint32_t i = 0; i < length; ++i) {
      const char* piece = kPieces[Below(sizeof kPieces / sizeof kPieces[0])];
      // Only the backslash piece is replaced. Double-byte pieces with a 0x5C trail byte stay, so
      // listings without real backslashes still check that such a byte does not make an anchor.
      if (!allowBackslash && std::strcmp(piece, "\\") == 0) piece = "C";
      name += piece;
    }
    return name;
  }

  uint32_t Attributes() {
    static const uint32_t bits[] = {ATTR_READONLY, ATTR_HIDDEN, ATTR_SYSTEM, ATTR_DIRECTORY, ATTR_ARCHIVE,
                                    CLASS_PACKED,  CLASS_EXEC,  CLASS_USER1, CLASS_USER3,    CLASS_USER8};
    uint32_t word = 0;
    // Zero to two picks, and the same bit may come twice. With no pick the word is 0 and becomes
    // CLASS_NORMAL.
    const uint32_t picks = Below(3);
    for (uint32_t i = 0; i < picks; ++i) word |= bits[Below(sizeof bits / sizeof bits[0])];
    return word ? word : CLASS_NORMAL;
  }

  // The bits are drawn independently, so the mask may be 0, which skips the grouping stage, and
  // may name classes that Attributes never sets, such as CLASS_USER2.
  uint32_t Mask() {
    static const uint32_t bits[] = {ATTR_DIRECTORY, ATTR_SYSTEM, ATTR_HIDDEN, ATTR_READONLY,
                                    CLASS_PACKED,   CLASS_EXEC,  CLASS_USER1, CLASS_USER2,
                                    CLASS_USER3,    CLASS_USER4, CLASS_USER5, CLASS_USER6,
                                    CLASS_USER7,    CLASS_USER8};
    uint32_t mask = 0;
    for (uint32_t bit : bits)
      if (Chance(40)) mask |= bit;
    return mask;
  }

  // A listing of `n` entries; small pools of names, dates and sizes make
  // equal keys common. Each entry carries its identity in methodText.
  std::vector<FileEntry> Entries(uint32_t n, bool allowBackslash) {
    std::vector<std::string> pool;
    // Between 1 and n + 1 names, so the pool is never empty, even for n = 0. A small pool gives
    // many entries the same name, which is where stability shows.
    const uint32_t poolSize = 1 + Below(n + 1);
    for (uint32_t i = 0; i < poolSize; ++i) pool.push_back(Name(allowBackslash));
    // The values sit around 2 GiB and 4 GiB. A signed 32-bit comparison would put 0x80000000 below
    // 0, and one cut to 32 bits would take 0x100000000 for 0.
    static const uint64_t sizes[] = {0, 1, 512, 0x7FFFFFFF, 0x80000000ull, 0xFFFFFFFFull, 0x100000000ull,
                                     0x123456789ull};
    std::vector<FileEntry> entries;
    for (uint32_t i = 0; i < n; ++i) {
      FileEntry e = MakeEntry(pool[Below(poolSize)], Attributes());
      if (std::strcmp(e.name, "..") == 0) e.attributes |= CLASS_PARENT | ATTR_DIRECTORY;
      e.date = static_cast<uint16_t>(Below(3) * 0x2000 + Below(2));
      // The product 2 * 0x8000 wraps to 0 in 16 bits, so the times are 0, 1, 0x8000 and 0x8001.
      // The last two have the top bit set and sort last only when compared unsigned.
      e.time = static_cast<uint16_t>(Below(3) * 0x8000 + Below(2));
      e.size = sizes[Below(sizeof sizes / sizeof sizes[0])];
      // One entry in five draws its order from 0 to 3, so equal order values occur as well.
      e.order = static_cast<int32_t>(Chance(80) ? i : Below(4));
      // The index is unique within the listing, so two entries with equal name, date and size can
      // still be told apart after sorting.
      std::snprintf(e.methodText, sizeof e.methodText, "%08x", i);
      entries.push_back(e);
    }
    // Read order is mostly a shuffle of the positions.
    if (Chance(50)) {
      // Only the order values change places, the entries stay where they are; duplicates drawn
      // above survive the shuffle.
      for (uint32_t i = n; i > 1; --i) std::swap(entries[i - 1].order, entries[Below(i)].order);
    }
    return entries;
  }

  std::mt19937 rng;
};

// Follows the next links from the head and leaves the cursor alone, so the check of index() after
// it still sees what the sort left.
std::vector<std::string> IdentitiesOf(const EntryList& list) {
  std::vector<std::string> ids;
  for (const EntryNode* node = list.head(); node; node = node->next) ids.push_back(node->entry.methodText);
  return ids;
}

std::string Describe(const std::vector<FileEntry>& entries) {
  std::string text;
  for (const FileEntry& e : entries) {
    char line[400];
    std::snprintf(line, sizeof line, "  [%s] name=\"%s\" attr=%#x date=%u time=%u size=%llu order=%d\n",
                  e.methodText, e.name, e.attributes, e.date, e.time,
                  static_cast<unsigned long long>(e.size), e.order);
    text += line;
  }
  return text;
}

SettingsRecord Settings(int16_t dirTop) {
  SettingsRecord settings;
  std::memset(&settings, 0, sizeof settings);
  settings.SortDirTop = dirTop;
  return settings;
}

TEST(SortDifferential, WholeSortMatchesTheInsertionProcedureOnRandomListings) {
  Generator gen(20240611);
  for (int round = 0; round < 6000; ++round) {
    // Mostly 0 to 39 entries, otherwise 40 to 239. Empty listings are included, so the false
    // result is compared too.
    const uint32_t n = gen.Chance(90) ? gen.Below(40) : 40 + gen.Below(200);
    const bool archive = gen.Chance(40);
    // Archive listings always may hold backslashes; for them the || skips the second draw.
    const std::vector<FileEntry> entries = gen.Entries(n, archive || gen.Chance(30));
    SortState state;
    state.sortType = static_cast<int16_t>(static_cast<int>(gen.Below(8)) - 1);  // -1 ... 6
    // 0 to 2, because any value other than 0 reverses the list, not just 1.
    state.sortOrder = static_cast<int16_t>(gen.Below(3));
    state.groupMask = gen.Mask();
    state.groupByFileAttributes = static_cast<int16_t>(gen.Below(2));
    const SettingsRecord settings = Settings(static_cast<int16_t>(gen.Below(2)));
    const int16_t mode = archive ? LISTING_ARCHIVE : LISTING_DIRECTORY;

    // Both sorts work in place, so each gets its own listing filled from the same entries.
    Listing fast, slow;
    FillListing(fast, entries, mode);
    FillListing(slow, entries, mode);
    const bool fastResult = SortListing(fast, state, settings);
    const bool slowResult = reference::SortListing(slow, state, settings);
    ASSERT_EQ(fastResult, slowResult);
    ASSERT_EQ(IdentitiesOf(fast), IdentitiesOf(slow))
        << "round " << round << " type " << state.sortType << " order " << state.sortOrder << " mask "
        << std::hex << state.groupMask << std::dec << " byAttr " << state.groupByFileAttributes << " dirTop "
        << settings.SortDirTop << " mode " << mode << "\n"
        << Describe(entries);
    ASSERT_EQ(fast.count(), static_cast<int32_t>(n));
    if (n > 0) {
      EXPECT_EQ(fast.index(), 1);
    }
  }
}

TEST(SortDifferential, EachStageMatchesTheInsertionProcedureWithManyAnchors) {
  // Archive-like listings where most names hold a backslash: every insertion
  // meets anchors, so the replay rather than the plain stable sort decides.
  Generator gen(77);
  const SortKey keys[] = {SortKey::Name, SortKey::Extension, SortKey::Date, SortKey::Size, SortKey::Order};
  for (int round = 0; round < 3000; ++round) {
    // At least two entries, since the insertion procedure starts at the second.
    const uint32_t n = 2 + gen.Below(60);
    std::vector<FileEntry> entries = gen.Entries(n, true);
    for (FileEntry& e : entries) {
      // The limit leaves room for the three characters put in front, such as "DA\".
      if (gen.Chance(50) && std::strlen(e.name) < 250) {
        std::string path = std::string("D") + static_cast<char>('A' + gen.Below(3)) + "\\" + e.name;
        FileEntry moved = MakeEntry(path, e.attributes);
        moved.date = e.date, moved.time = e.time, moved.size = e.size, moved.order = e.order;
        // The identity must move along with the entry, or the two results could not be matched up.
        std::memcpy(moved.methodText, e.methodText, sizeof moved.methodText);
        e = moved;
      }
    }
    // 0 to 4 index keys, 5 reverses and 6 groups. Each stage runs alone on the unsorted entries,
    // so a difference points to that stage.
    const int stage = static_cast<int>(gen.Below(7));
    EntryList fast, slow;
    for (const FileEntry& e : entries) {
      fast.Append(e);
      slow.Append(e);
    }
    if (stage < 5) {
      ASSERT_TRUE(SortByKey(fast, keys[stage]));
      reference::KeySort(slow, keys[stage]);
    } else if (stage == 5) {
      ASSERT_TRUE(ReverseListing(fast));
      reference::Reverse(slow);
    } else {
      const uint32_t mask = gen.Mask();
      const bool dirTop = gen.Chance(50);
      ASSERT_TRUE(GroupListing(fast, mask, dirTop));
      reference::Group(slow, mask, dirTop);
    }
    ASSERT_EQ(IdentitiesOf(fast), IdentitiesOf(slow)) << "round " << round << " stage " << stage << "\n"
                                                       << Describe(entries);
  }
}

TEST(SortDifferential, LargeListingsWithAnchorsMatchTheInsertionProcedure) {
  // Deep trees: a few thousand entries through the replay, both ways round.
  Generator gen(4242);
  for (int round = 0; round < 4; ++round) {
    // The reference walks back one entry at a time, so its work can grow with the square of n;
    // four rounds keep that bearable.
    const std::vector<FileEntry> entries = gen.Entries(2500, true);
    // Rounds 0 to 3 take sort types 0 to 3, and rounds 1 and 3 also reverse.
    SortState state{static_cast<int16_t>(round % 4), static_cast<int16_t>(round & 1), 0x0FF00F17, 1};
    const SettingsRecord settings = Settings(static_cast<int16_t>(round & 1));
    Listing fast, slow;
    FillListing(fast, entries, LISTING_ARCHIVE);
    FillListing(slow, entries, LISTING_ARCHIVE);
    ASSERT_TRUE(SortListing(fast, state, settings));
    ASSERT_TRUE(reference::SortListing(slow, state, settings));
    ASSERT_EQ(IdentitiesOf(fast), IdentitiesOf(slow)) << "round " << round;
  }
}

}  // namespace
