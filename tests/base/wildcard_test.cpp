// The wildcard matcher: earliest-occurrence "*", single-byte "?", the added
// ".", ASCII and full-width folding, and ";"-separated lists.
#include "base/wildcard.h"

#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WildcardCase {
  std::string name;
  std::string pattern;
  bool match;
};

TEST(MatchWildcard, FollowsTheMatchingRules) {
  const WildcardCase cases[] = {
      {"readme", "*.", true},
      {"README.TXT", "*.", false},
      {"A.C.C", "*.C", false},  // the first ".C" is taken and never revised
      {"A.B.C", "*.C", true},   // ".C" first occurs at the end here
      {"A.C", "*.C", true},
      {"ABC.TXT", "A?C.*", true},
      {"ABC.TXT", "*.*", true},
      {"DATA", "*.*", true},
      {"ABC", "ABC", true},
      {"abc", "ABC", true},
      {"ABC", "abc", true},
      {"ABCD", "ABC", false},
      {"AB", "ABC", false},
      {"ABC.TXT", "abc.txt", true},
      {"ABC.TXT", "*", true},
      {"ABC.TXT", "*TXT", true},
      {"ABC.TXT", "*.TX", false},
      {"ABC.TXT", "*.TX?", true},
      {"ABC.TXT", "???.TXT", true},
      {"AB.TXT", "???.TXT", false},
      {"ABC.TXT", "*?.TXT", true},  // "?" right after "*" is skipped with it
      {"", "*", true},
      {"", "", true},               // the empty name is "." after step 1
      {"README", "", false},
      {"C:\\WORK\\NOTE.TXT", "NOTE.*", true},  // only the last component counts
      {"C:\\WORK.D\\NOTE", "*.", true},
      {"NOTE.TXT", "*.TXT*", true},
      {"NOTE.TXT", "N*T*T", false},  // the first "T" is the one of NOTE
      {sj(u8"ａｂｃ.txt"), sj(u8"ＡＢＣ.TXT"), true},  // full-width letters fold
      {sj(u8"ＡＢＣ.txt"), sj(u8"ａｂｃ.*"), true},
      {sj(u8"表.TXT"), sj(u8"表.TXT"), true},      // trail byte 0x5C is no separator
      {sj(u8"表.TXT"), "*.TXT", true},
      {sj(u8"ソ"), sj(u8"ソ"), true},
      {sj(u8"ア"), sj(u8"ソ"), false},
      // A trail byte in the range of ASCII small letters is not folded:
      // ヂ is 0x83 0x61, ア is 0x83 0x41.
      {sj(u8"ヂ"), sj(u8"ア"), false},
      {sj(u8"ア"), sj(u8"ヂ"), false},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(MatchWildcard(c.name.c_str(), c.pattern.c_str()), c.match) << c.name << " vs " << c.pattern;
  }
}

TEST(MatchWildcardList, MatchesWhenAnyPieceMatches) {
  const WildcardCase cases[] = {
      {"A.TXT", "*.TXT;*.DOC", true},
      {"A.DOC", "*.TXT;*.DOC", true},
      {"A.XLS", "*.TXT;*.DOC", false},
      {"README", "*.TXT;*.", true},
      {"A.DOC", "*.TXT;;*.DOC", true},  // an empty piece is only an empty pattern
      {"A.XLS", "*.TXT;", false},
      {"A.XLS", ";", false},
      {"", ";", true},
      {"A.XLS", "", false},
      {"A.TXT", "*.*", true},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(MatchWildcardList(c.name.c_str(), c.pattern.c_str()), c.match) << c.name << " vs " << c.pattern;
  }
}

TEST(MatchWildcardList, FortyPatternsWithDoubleByteCharactersAreEachTried) {
  // 表 and ソ end in the byte of a backslash;
  // neither splits a piece.
  std::string list;
  for (int i = 0; i < 38; ++i) list += "*.X" + std::to_string(i) + ";";
  list += "\x95\x5C*.TXT;*\x83\x5C";
  struct Case {
    const char* name;
    bool match;
  } const cases[] = {
      {"A.X0", true},         {"B.X37", true},        {"C.X38", false},
      {"\x95\x5C" "1.TXT", true}, {"\x95\x5C" "1.DOC", false}, {"NAME.\x83\x5C", true},
      {"\x82\x81.X5", true},   {"X5", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchWildcardList(c.name, list.c_str()), c.match) << c.name;
  }
  // One pattern folded once matches as the call does.
  const Wildcard fullWidth("\x82\x60*");  // Ａ*
  EXPECT_TRUE(fullWidth.Matches("\x82\x81" "BC"));  // ａBC
  EXPECT_EQ(fullWidth.Matches("\x82\x82"), MatchWildcard("\x82\x82", "\x82\x60*"));
}

TEST(MatchWildcard, OverlongNamesAndPatternsAreRefusedWithoutOverrun) {
  std::string longName(600, 'A');
  std::string longPattern(600, 'A');
  EXPECT_TRUE(MatchWildcard(longName.c_str(), "*"));
  EXPECT_FALSE(MatchWildcard("AAA", longPattern.c_str()));
  EXPECT_FALSE(MatchWildcard(longName.c_str(), ("*" + longPattern).c_str()));
}

}  // namespace
