/*
 * Derives the path forms shown to callers from a header's stored path and decides which members a
 * command's names select. FullNormalPath normalizes the stored path, NormalPath and LinkTarget cut
 * it at the link separator, and DisplayPath converts the result. IsNamed expects names that have
 * passed through NormalizeNames, because it compares them directly with normalized member paths.
 * The scans step over cp932 double-byte characters whole.
 */
#include "unlha/core/member_names.h"

#include "common/dos_time.h"
#include "common/member_path.h"
#include "win16/text.h"

namespace unlha {

namespace {

// The stored path with its separators turned into "/", cp932-aware.
std::string FullNormalPath(const lzh::Header& h) {
  std::string path = NormalizeMemberPath(h.StoredPath(), true);
  // Links are left without the slash because it would land at the end of the target text, after
  // the "|".
  if (h.IsDirectoryEntry() && !path.empty() && path.back() != '/' && !IsSymlink(h)) path += '/';
  return path;
}

// The position of the "|" that separates a link from its target (never a trail byte).
size_t PipeOf(const std::string& path) {
  for (size_t i = 0; i < path.size(); ++i) {
    // 0x7C, the code of "|", is also a valid cp932 trail byte, so the pair is skipped whole.
    if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
      ++i;
    } else if (path[i] == '|') {
      return i;
    }
  }
  return std::string::npos;
}

unsigned FoldAscii(unsigned c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

// The character at `i` (one or two bytes) and its length.
unsigned CharAt(const std::string& s, size_t i, size_t& length) {
  auto c = static_cast<unsigned char>(s[i]);
  if (IsDBCSLeadByte(c) && i + 1 < s.size()) {
    length = 2;
    // Bytes 0x83 0x41 give 0x8341, unfolded, so a trail byte that looks like a letter keeps its
    // value.
    return c << 8 | static_cast<unsigned char>(s[i + 1]);
  }
  length = 1;
  return FoldAscii(c);
}

bool MatchFrom(const std::string& p, size_t pi, const std::string& t, size_t ti) {
  while (pi < p.size()) {
    if (p[pi] == '*') {
      while (pi < p.size() && p[pi] == '*') ++pi;
      if (pi == p.size()) return true;
      // Tries the rest of the pattern at each remaining character, the end of the text included.
      // With "a*b" and "AXB" the rest "b" fails at X and matches at B. "/" gets no special
      // treatment, so "*.c" also matches "src/a.c".
      for (size_t k = ti; k <= t.size();) {
        if (MatchFrom(p, pi, t, k)) return true;
        if (k == t.size()) break;
        size_t len;
        CharAt(t, k, len);
        k += len;
      }
      return false;
    }
    if (ti >= t.size()) return false;
    size_t plen, tlen;
    unsigned pc = CharAt(p, pi, plen), tc = CharAt(t, ti, tlen);
    if (!(p[pi] == '?' && plen == 1) && pc != tc) return false;
    pi += plen;
    ti += tlen;
  }
  return ti == t.size();
}

bool HasWildcard(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(s[i])) && i + 1 < s.size()) ++i;
    else if (s[i] == '*' || s[i] == '?') return true;
  }
  return false;
}

}  // namespace

bool IsSymlink(const lzh::Header& h) {
  if (!h.IsDirectoryEntry()) return false;
  if (h.hasUnixMode && (h.unixMode & 0170000) == 0120000) return true;
  // Reads the path without FullNormalPath, which itself calls IsSymlink and would recurse without
  // end.
  return PipeOf(NormalizeMemberPath(h.StoredPath(), true)) != std::string::npos;
}

std::string NormalPath(const lzh::Header& h) {
  std::string path = FullNormalPath(h);
  if (IsSymlink(h)) {
    size_t pipe = PipeOf(path);
    if (pipe != std::string::npos) path.resize(pipe);
  }
  return path;
}

std::string LinkTarget(const lzh::Header& h) {
  if (!IsSymlink(h)) return {};
  std::string path = FullNormalPath(h);
  size_t pipe = PipeOf(path);
  return pipe == std::string::npos ? std::string() : path.substr(pipe + 1);
}

std::string DisplayPath(const lzh::Header& h) {
  std::string path = NormalPath(h);
  for (char& c : path)
    if (c == '/') c = '\\';  // "/" is never a trail byte
  return path;
}

uint32_t MemberDosDateTime(const lzh::Header& h) {
  // Below level 2 a Unix time of 0 counts as absent and the DOS time is used. MemberHostTime
  // applies the same test so that both agree.
  if (h.hasUnixTime && (h.level >= 2 || h.unixTime != 0)) return DosDateTimeFromHost(static_cast<time_t>(h.unixTime));
  return h.dosDateTime;
}

int64_t MemberHostTime(const lzh::Header& h) {
  if (h.hasUnixTime && (h.level >= 2 || h.unixTime != 0)) return h.unixTime;
  return HostTimeFromDosDateTime(h.dosDateTime);
}

int MemberDosAttributes(const lzh::Header& h) {
  bool dosFamily = (h.level == 0 && h.osId == 0) || h.osId == 'M' || h.osId == '2' || h.osId == 'w' ||
                   h.osId == 'W' || h.osId == ' ';
  // The mask drops bits 0x08 and 0x10, so a directory bit never shows in the result.
  return dosFamily ? h.attribute & 0x27 : -1;
}

std::string AttributeText(uint8_t a) {
  std::string t = "----";
  if (a & 0x01) t[0] = 'R';
  if (a & 0x02) t[1] = 'H';
  if (a & 0x04) t[2] = 'S';
  if (a & 0x20) t[3] = 'A';
  return t;
}

bool WildcardMatch(const std::string& pattern, const std::string& text) {
  // Without this shortcut "*.*" would demand a dot and miss a name such as "README".
  if (pattern == "*" || pattern == "*.*") return true;
  return MatchFrom(pattern, 0, text, 0);
}

bool SamePath(const std::string& a, const std::string& b) {
  return a.size() == b.size() && lstrcmpi(a.c_str(), b.c_str()) == 0;
}

std::vector<std::string> NormalizeNames(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& n : names) {
    std::string p = NormalizeMemberPath(n, false);
    while (!p.empty() && p[0] == '/') p.erase(0, 1);
    if (!p.empty()) out.push_back(p);
  }
  return out;
}

bool IsNamed(const std::string& path, const std::vector<std::string>& names) {
  if (names.empty()) return true;
  for (const std::string& n : names) {
    if (HasWildcard(n)) {
      if (WildcardMatch(n, path)) return true;
      continue;
    }
    // Names must not be empty here, which NormalizeNames ensures. "docs" becomes "docs/", which
    // selects "docs/a.txt" but not "docs2/a.txt".
    std::string dir = n.back() == '/' ? n : n + "/";
    if (SamePath(n, path) || SamePath(dir, path)) return true;
    if (path.size() > dir.size() && SamePath(dir, path.substr(0, dir.size())) &&
        !IsDBCSTrailByte(path.c_str(), dir.size() - 1))
      return true;
  }
  return false;
}

}  // namespace unlha
