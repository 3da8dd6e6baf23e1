// Wildcard patterns of DOS names: "*" and "?", double-byte aware, ASCII case
// ignored, with the MS-DOS readings of "*.*", a trailing "." and a trailing ".*".
#include "dos/dos_internal.h"

#include "win16/text.h"

namespace dos {
namespace {

// One code per character: a single byte, or lead << 8 | trail.
std::vector<unsigned> Characters(std::string_view text) {
  std::vector<unsigned> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsDBCSLeadByte(c) && i + 1 < text.size()) {
      out.push_back((c << 8) | static_cast<unsigned char>(text[i + 1]));
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool SameCharacter(unsigned a, unsigned b) {
  if (a == b) return true;
  if (a < 0x100 && b < 0x100) {
    if (a >= 'a' && a <= 'z') a -= 'a' - 'A';
    if (b >= 'a' && b <= 'z') b -= 'a' - 'A';
    return a == b;
  }
  if (a < 0x100 || b < 0x100) return false;
  // cp932's duplicate codes name the same character.
  char32_t ua = Cp932CharToUnicode(a);
  return ua != 0xFFFD && ua == Cp932CharToUnicode(b);
}

bool Match(const std::vector<unsigned>& p, const std::vector<unsigned>& n) {
  size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (pi < p.size() && (p[pi] == '?' || SameCharacter(p[pi], n[ni]))) {
      ++pi;
      ++ni;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace

// "*", "?" and "." are below 0x40, so they are never trail bytes and a plain
// byte search finds only real ones.
bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  bool nameHasDot = name.find('.') != std::string_view::npos;
  size_t size = pattern.size();
  if (size >= 2 && pattern.substr(size - 2) == ".*") {
    if (!nameHasDot && Match(Characters(pattern.substr(0, size - 2)), Characters(name))) return true;
    return Match(Characters(pattern), Characters(name));
  }
  if (size >= 1 && pattern[size - 1] == '.')
    return !nameHasDot && Match(Characters(pattern.substr(0, size - 1)), Characters(name));
  return Match(Characters(pattern), Characters(name));
}

}  // namespace dos
