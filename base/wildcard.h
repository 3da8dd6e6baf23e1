// The wildcard matcher that filters listings and marks entries: "*" and "?"
// against the last component of a name, ASCII and full-width letters folded.
#pragma once

#include <string>

// True when the part of `name` after its last "\" matches `pattern`. A name
// without "." is matched as if it ended in one, so "*." matches names without
// an extension. A "*" takes the earliest occurrence of the literal text after
// it and never backs up, so A.C.C does not match *.C.
bool MatchWildcard(const char* name, const char* pattern);

// One pattern folded once, for matching many names as MatchWildcard does.
class Wildcard {
 public:
  explicit Wildcard(const char* pattern);
  bool Matches(const char* name) const;

 private:
  std::string folded_;
  bool valid_;
};

// True when `name` matches one of the ";"-separated patterns of `patternList`
// (an empty piece is tried as an empty pattern).
bool MatchWildcardList(const char* name, const char* patternList);

// A pattern list folded once, for matching many names as MatchWildcardList does.
class WildcardList {
 public:
  explicit WildcardList(const char* patternList);
  bool Matches(const char* name) const;

 private:
  std::string folded_;
  bool valid_;
};
