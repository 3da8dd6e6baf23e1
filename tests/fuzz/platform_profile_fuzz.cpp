// Reads arbitrary bytes as a private profile file through the profile calls:
// key lists and values never pass the caller's buffer and a cut list is the
// whole list's start; a value written comes back as written and leaves every
// section's keys as they were; a key deleted leaves its section's other keys.
#include "tests/fuzz/fuzz_drive.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

const char kFile[] = "F:\\FUZZ.INI";

// The first names between "[" and "]" at the start of a line: candidates
// only, the profile calls decide what a section is. (Every call reads the
// file again: a few names keep the fuzzer quick.)
std::vector<std::string> SectionNames(const uint8_t* data, size_t size) {
  std::set<std::string> names;
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start < text.size() && names.size() < 4) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t open = text.find_first_not_of(" \t", start);
    if (open < end && text[open] == '[') {
      size_t close = text.find(']', open);
      if (close < end) {
        std::string name = text.substr(open + 1, close - open - 1);
        size_t a = name.find_first_not_of(" \t"), b = name.find_last_not_of(" \t");
        if (a != std::string::npos && name.find('\0') == std::string::npos) names.insert(name.substr(a, b - a + 1));
      }
    }
    start = end + 1;
  }
  names.insert("FuzzNew");
  return {names.begin(), names.end()};
}

// The key list of `section` with a buffer of `size` bytes, checked against
// the guard bytes after it.
std::string KeyList(const std::string& section, int size, int* returned) {
  std::vector<char> buffer(static_cast<size_t>(size) + 64, '\x5A');
  *returned = GetPrivateProfileString(section.c_str(), nullptr, "", buffer.data(), size, kFile);
  for (size_t i = static_cast<size_t>(size); i < buffer.size(); ++i)
    if (buffer[i] != '\x5A') std::abort();
  return std::string(buffer.data(), static_cast<size_t>(size));
}

// The names of a whole key list.
std::vector<std::string> Keys(const std::string& section) {
  int n = 0;
  std::string list = KeyList(section, 1 << 16, &n);
  if (n < 0 || n > (1 << 16) - 2) std::abort();
  std::vector<std::string> keys;
  for (size_t at = 0; at < static_cast<size_t>(n);) {
    size_t end = list.find('\0', at);
    keys.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  if (list[static_cast<size_t>(n)] != '\0' || (n > 0 && list[static_cast<size_t>(n) - 1] != '\0')) std::abort();
  return keys;
}

std::string Value(const std::string& section, const std::string& key, int size) {
  std::vector<char> buffer(static_cast<size_t>(size) + 64, '\x5A');
  int n = GetPrivateProfileString(section.c_str(), key.c_str(), "(none)", buffer.data(), size, kFile);
  for (size_t i = static_cast<size_t>(size); i < buffer.size(); ++i)
    if (buffer[i] != '\x5A') std::abort();
  if (n < 0 || n >= size || buffer[static_cast<size_t>(n)] != '\0' || std::strlen(buffer.data()) != static_cast<size_t>(n))
    std::abort();
  return std::string(buffer.data(), static_cast<size_t>(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("FUZZ.INI", data, size);
  std::vector<std::string> sections = SectionNames(data, size);
  std::vector<std::vector<std::string>> before;
  for (const std::string& section : sections) {
    std::vector<std::string> keys = Keys(section);
    before.push_back(keys);
    int whole = 0;
    std::string all = KeyList(section, 1 << 16, &whole);
    // A list that fits is the whole one; a cut one (size - 2 returned) is its
    // start, with NULs where a name was cut, and ends in two NULs.
    for (int cut : {1, 2, 7}) {
      int n = 0;
      std::string part = KeyList(section, cut, &n);
      if (cut == 1) {
        if (n != 0 || part[0] != '\0') std::abort();
      } else if (whole >= cut) {
        if (n != cut - 2 || part[static_cast<size_t>(cut) - 1] != '\0' || part[static_cast<size_t>(cut) - 2] != '\0')
          std::abort();
        for (int i = 0; i < cut; ++i)
          if (part[static_cast<size_t>(i)] != '\0' && part[static_cast<size_t>(i)] != all[static_cast<size_t>(i)])
            std::abort();
      } else if (n != whole || part.compare(0, static_cast<size_t>(whole) + 1, all, 0, static_cast<size_t>(whole) + 1) != 0) {
        std::abort();
      }
    }
    for (size_t k = 0; k < keys.size() && k < 3; ++k) {
      std::string value = Value(section, keys[k], 1 << 16);
      for (int cut : {1, 3}) {
        std::string part = Value(section, keys[k], cut);
        if (value.compare(0, part.size(), part) != 0) std::abort();
      }
      GetPrivateProfileInt(section.c_str(), keys[k].c_str(), 7, kFile);
    }
  }
  // A value written over the first key of the first sections with keys, and
  // a new key in a new section, come back as written; no key list changes
  // but for the new section's. (Each write goes to the disk: a few per input
  // keep the fuzzer quick.)
  const char kValue[] = "fuzz value";
  int writes = 0;
  for (size_t s = 0; s < sections.size(); ++s) {
    const std::string key = before[s].empty() ? std::string("k") : before[s][0];
    if (before[s].empty() ? sections[s] != "FuzzNew" : ++writes > 1) continue;
    if (!WritePrivateProfileString(sections[s].c_str(), key.c_str(), kValue, kFile)) std::abort();
    if (Value(sections[s], key, 64) != kValue) std::abort();
    if (sections[s] == "FuzzNew" && before[s].empty()) before[s].push_back(key);
    for (size_t o = 0; o < sections.size(); ++o) {
      if (lstrcmpi(sections[o].c_str(), sections[s].c_str()) == 0) continue;
      if (Keys(sections[o]) != before[o]) std::abort();
    }
    if (Keys(sections[s]) != before[s]) std::abort();
  }
  // The first key deleted: the section keeps the others, in order.
  for (size_t s = 0; s < sections.size(); ++s) {
    if (before[s].empty()) continue;
    if (!WritePrivateProfileString(sections[s].c_str(), before[s][0].c_str(), nullptr, kFile)) std::abort();
    std::vector<std::string> rest(before[s].begin() + 1, before[s].end());
    if (Keys(sections[s]) != rest) std::abort();
    break;
  }
  return 0;
}
