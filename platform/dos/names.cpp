// Host names in the DOS view: the shown cp932 name where one exists exactly
// (or with only well-known variant characters and no clash in its folder),
// else a stable alias: the name's cp932 characters, "~1F2E", its extension.
#include "dos/dos_internal.h"

#include "win16/text.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace dos {
namespace {

// Gives the entries of one folder names that a DOS program can show and type, and builds the
// case-folded keys those names are compared by. AssignDosNames keeps a host name that converts
// exactly; the others get an alias made from a short stem, a hash and an extension, once the
// convertible names have claimed their keys. It needs the whole folder at once, because an alias
// can depend on its neighbours' names.
constexpr size_t kMaxName = 261;

// FNV-1a of the host name, folded to 16 bits.
unsigned AliasHash(std::string_view host) {
  uint32_t h = 2166136261u;
  for (unsigned char c : host) {
    h ^= c;
    h *= 16777619u;
  }
  return ((h >> 16) ^ h) & 0xFFFF;
}

std::string FoldAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The cp932 form of a host name as far as it goes: exact characters and
// variants as cp932, every other character, backslash and control character
// as "_".
std::string AliasBase(std::string_view host) {
  std::string cp932;
  Utf8ToCp932Name(host, cp932, '_');
  for (size_t i = 0; i < cp932.size();) {
    unsigned char c = static_cast<unsigned char>(cp932[i]);
    if (IsDBCSLeadByte(c) && i + 1 < cp932.size()) {
      i += 2;
      continue;
    }
    if (c < 0x20 || c == '\\' || c == 0x7F) cp932[i] = '_';
    ++i;
  }
  return cp932;
}

// The alias of a host name: its cp932 stem, "~", four hex digits, its
// extension, cut to the name limit without splitting a character.
class AliasMaker {
 public:
  explicit AliasMaker(std::string_view host) {
    std::string base = AliasBase(host);
    size_t dot = base.rfind('.');  // "." is never a trail byte
    // A leading dot starts a hidden name, not an extension.
    if (dot != std::string::npos && dot > 0 && base.size() - dot <= 64) {
      ext_ = base.substr(dot);
      base.resize(dot);
    }
    size_t room = kMaxName - 5 - ext_.size();
    stem_ = base.substr(0, Cp932CutLength(base.data(), base.size(), room));
    if (stem_.empty()) stem_ = "_";
  }
  std::string operator()(unsigned hash) const {
    static const char kHex[] = "0123456789ABCDEF";
    std::string alias = stem_;
    alias += '~';
    for (int shift = 12; shift >= 0; shift -= 4) alias += kHex[(hash >> shift) & 0xF];
    return alias + ext_;
  }

 private:
  std::string stem_, ext_;
};

// How a host name is named in the DOS view, before the folder is considered.
enum class Form { Exact, Variant, Alias };

Form FormOf(std::string_view host, std::string& cp932) {
  bool ascii = true;
  for (unsigned char c : host) {
    // Control characters and backslashes cannot be typed in a DOS path.
    if (c < 0x20 || c == '\\') return Form::Alias;
    if (c >= 0x80) ascii = false;
  }
  if (ascii) {
    if (host.size() > kMaxName) return Form::Alias;
    cp932.assign(host);
    return Form::Exact;
  }
  NameConversion result = Utf8ToCp932Name(host, cp932);
  if (result == NameConversion::Replaced || cp932.size() > kMaxName) return Form::Alias;
  return result == NameConversion::Exact ? Form::Exact : Form::Variant;
}

}  // namespace

bool ShownName(std::string_view host, std::string& cp932) {
  return FormOf(host, cp932) == Form::Exact;
}

namespace {

// True when UTF-8 `host` holds one of the variants' sequences: U+00A2,
// U+00A3, U+00A6, U+00AC, U+2014, U+2016, U+2212 or U+301C.
bool HoldsVariant(std::string_view host) {
  const auto* s = reinterpret_cast<const unsigned char*>(host.data());
  for (size_t i = 0; i + 1 < host.size(); ++i) {
    if (s[i] == 0xC2 && (s[i + 1] == 0xA2 || s[i + 1] == 0xA3 || s[i + 1] == 0xA6 || s[i + 1] == 0xAC)) return true;
    if (i + 2 >= host.size()) continue;
    if (s[i] == 0xE2 && s[i + 1] == 0x80 && (s[i + 2] == 0x94 || s[i + 2] == 0x96)) return true;
    if (s[i] == 0xE2 && s[i + 1] == 0x88 && s[i + 2] == 0x92) return true;
    if (s[i] == 0xE3 && s[i + 1] == 0x80 && s[i + 2] == 0x9C) return true;
  }
  return false;
}

}  // namespace

bool VariantName(std::string_view host, std::string& cp932) {
  // A name without a variant's sequence is skipped unconverted.
  return HoldsVariant(host) && FormOf(host, cp932) == Form::Variant;
}

std::string NameKey(std::string_view cp932) {
  std::string utf8;
  Cp932ToUtf8(cp932, utf8);
  // Folding comes after the conversion, since a cp932 trail byte can lie in a-z and would be
  // altered.
  return FoldAscii(utf8);
}

std::string EntryKey(const FolderEntry& entry) {
  // A name shown as it is converts back to its host name exactly.
  if (entry.shownAsIs) return FoldAscii(entry.host);
  bool ascii = std::all_of(entry.dos.begin(), entry.dos.end(), [](char c) { return (c & 0x80) == 0; });
  return ascii ? FoldAscii(entry.dos) : NameKey(entry.dos);
}

void AssignDosNames(std::vector<FolderEntry>& entries) {
  std::vector<Form> forms(entries.size());
  bool variants = false, aliases = false;
  for (size_t i = 0; i < entries.size(); ++i) {
    forms[i] = FormOf(entries[i].host, entries[i].dos);
    entries[i].shownAsIs = forms[i] == Form::Exact;
    variants = variants || forms[i] == Form::Variant;
    aliases = aliases || forms[i] == Form::Alias;
  }
  if (variants) {
    // A name with a variant character is shown in its cp932 form only when no
    // other name of the folder has that form: the exact spelling keeps it, and
    // two variants of one name both get aliases.
    std::unordered_map<std::string, unsigned> uses;
    for (size_t i = 0; i < entries.size(); ++i)
      if (forms[i] != Form::Alias) ++uses[EntryKey(entries[i])];
    for (size_t i = 0; i < entries.size(); ++i)
      if (forms[i] == Form::Variant && uses[EntryKey(entries[i])] > 1) {
        forms[i] = Form::Alias;
        aliases = true;
      }
  }
  if (!aliases) return;

  std::vector<size_t> needAlias;
  std::unordered_set<std::string> taken;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (forms[i] == Form::Alias)
      needAlias.push_back(i);
    else
      taken.insert(EntryKey(entries[i]));
  }
  std::sort(needAlias.begin(), needAlias.end(),
            [&](size_t a, size_t b) { return entries[a].host < entries[b].host; });
  for (size_t i : needAlias) {
    const std::string& host = entries[i].host;
    AliasMaker make(host);
    unsigned hash = AliasHash(host);
    std::string alias = make(hash);
    for (unsigned tries = 0; tries < 0x10000 && taken.count(NameKey(alias)); ++tries) {
      hash = (hash + 1) & 0xFFFF;
      alias = make(hash);
    }
    taken.insert(NameKey(alias));
    entries[i].dos = alias;
    entries[i].shownAsIs = false;
  }
}

}  // namespace dos
