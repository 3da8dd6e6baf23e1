// Host names in the DOS view: the shown cp932 name where one exists exactly,
// else a stable alias of the form ABC~1F2E.EXT.
#include "dos/dos_internal.h"

#include "win16/text.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace dos {
namespace {

// Gives the entries of one folder names that a DOS program can show and type, and builds the
// case-folded keys those names are compared by. AssignDosNames keeps a host name that converts
// exactly; the others get an alias made from a short stem, a hash and an extension, once the
// convertible names have claimed their keys. It needs the whole folder at once, because an alias
// can depend on its neighbours' names.
constexpr size_t kMaxName = 261;

bool AliasChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  for (char allowed : std::string_view("_-$!#%&'()@^{}"))
    if (c == static_cast<unsigned char>(allowed)) return true;
  return false;
}

// Up to three alias characters of `part`, upper-cased.
std::string AliasPart(std::string_view part) {
  std::string out;
  for (unsigned char c : part) {
    if (out.size() == 3) break;
    // Bytes of a multi-byte UTF-8 character are skipped here too, so the result is ASCII and may
    // be empty: "résumé" gives RSU.
    if (!AliasChar(c)) continue;
    out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return out;
}

// FNV-1a of the host name, folded to 16 bits.
unsigned AliasHash(std::string_view host) {
  uint32_t h = 2166136261u;
  for (unsigned char c : host) {
    h ^= c;
    h *= 16777619u;
  }
  return ((h >> 16) ^ h) & 0xFFFF;
}

std::string MakeAlias(const std::string& stem, unsigned hash, const std::string& ext) {
  static const char kHex[] = "0123456789ABCDEF";
  // A name with no usable character before its dot still gets a stem: hash 0x1F2E without an
  // extension gives _~1F2E.
  std::string alias = stem.empty() ? "_" : stem;
  alias += '~';
  for (int shift = 12; shift >= 0; shift -= 4) alias += kHex[(hash >> shift) & 0xF];
  if (!ext.empty()) alias += '.' + ext;
  return alias;
}

std::string FoldAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

bool ShownName(std::string_view host, std::string& cp932) {
  bool ascii = true;
  for (unsigned char c : host) {
    // Control characters and backslashes cannot be typed in a DOS path.
    if (c < 0x20 || c == '\\') return false;
    if (c >= 0x80) ascii = false;
  }
  if (ascii) {
    if (host.size() > kMaxName) return false;
    cp932.assign(host);
    return true;
  }
  // The limit counts cp932 bytes, not the UTF-8 bytes of the host name.
  return Utf8ToCp932Exact(host, cp932) && cp932.size() <= kMaxName;
}

std::string NameKey(std::string_view cp932) {
  std::string utf8;
  Cp932ToUtf8(cp932, utf8);
  // Folding comes after the conversion, since a cp932 trail byte can lie in a-z and would be
  // altered.
  return FoldAscii(utf8);
}

std::string EntryKey(const FolderEntry& entry) {
  // Aliases are ASCII; a shown name converts back to its host name exactly.
  bool ascii = std::all_of(entry.dos.begin(), entry.dos.end(), [](char c) { return (c & 0x80) == 0; });
  return FoldAscii(ascii ? entry.dos : entry.host);
}

void AssignDosNames(std::vector<FolderEntry>& entries) {
  std::vector<size_t> needAlias;
  for (size_t i = 0; i < entries.size(); ++i)
    if (!ShownName(entries[i].host, entries[i].dos)) needAlias.push_back(i);
  if (needAlias.empty()) return;

  std::unordered_set<std::string> taken;
  std::vector<bool> aliased(entries.size(), false);
  for (size_t i : needAlias) aliased[i] = true;
  for (size_t i = 0; i < entries.size(); ++i)
    if (!aliased[i]) taken.insert(EntryKey(entries[i]));
  // Clashing aliases are settled in host name order, so the outcome does not depend on the order
  // in which the folder was read.
  std::sort(needAlias.begin(), needAlias.end(),
            [&](size_t a, size_t b) { return entries[a].host < entries[b].host; });
  for (size_t i : needAlias) {
    const std::string& host = entries[i].host;
    size_t dot = host.rfind('.');
    std::string stem = AliasPart(std::string_view(host).substr(0, dot == std::string::npos ? host.size() : dot));
    std::string ext = dot == std::string::npos ? std::string() : AliasPart(std::string_view(host).substr(dot + 1));
    unsigned hash = AliasHash(host);
    std::string alias = MakeAlias(stem, hash, ext);
    // On a clash the hash steps up by one, wrapping from FFFF to 0000, and the loop ends after
    // 65536 steps at most.
    for (unsigned tries = 0; tries < 0x10000 && taken.count(alias); ++tries) {
      hash = (hash + 1) & 0xFFFF;
      alias = MakeAlias(stem, hash, ext);
    }
    taken.insert(alias);
    entries[i].dos = alias;
  }
}

}  // namespace dos
