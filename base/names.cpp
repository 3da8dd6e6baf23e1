#include "base/names.h"

#include "base/drives.h"
#include "base/paths.h"
#include "win16/text.h"
#include "win16/types.h"

#include <cstdio>
#include <cstring>

namespace {

// True when `name` exists in `directory`; a candidate whose path does not fit
// counts as taken, since it could never be created there.
bool TakenIn(const char* directory, const char* name) {
  char path[DOS_PATH_SIZE];
  return !JoinPath(path, directory, name) || Exists(path);
}

// Writes `name` (quoted when it needs it) to `out`, which has `room` bytes.
bool PutQuoted(char* out, size_t room, const char* name) {
  size_t length = std::strlen(name);
  bool quote = NeedsQuotes(name);
  size_t needed = length + (quote ? 2 : 0) + 1;
  if (needed > room) return false;
  size_t at = 0;
  if (quote) out[at++] = '"';
  std::memcpy(out + at, name, length);
  at += length;
  if (quote) out[at++] = '"';
  out[at] = '\0';
  return true;
}

}  // namespace

bool TempName(char* out, const char* directory) {
  for (int number = 0; number < 100000; ++number) {
    std::snprintf(out, DOS_NAME_SIZE, "~kv%05d.tmp", number);
    if (!TakenIn(directory, out)) return true;
  }
  out[0] = '\0';
  return false;
}

bool NumberedName(char* out, const char* name, const char* directory) {
  const char* dot = Cp932FindLastByte(name, '.');
  size_t stemLength = dot ? static_cast<size_t>(dot - name) : std::strlen(name);
  // The stem and ".nnn" must fit in one name; a cut stem would be another name.
  if (stemLength + 4 >= DOS_NAME_SIZE) {
    out[0] = '\0';
    return false;
  }
  for (int number = 0; number < 999; ++number) {
    std::memcpy(out, name, stemLength);
    std::snprintf(out + stemLength, DOS_NAME_SIZE - stemLength, ".%03d", number);
    if (!TakenIn(directory, out)) return true;
  }
  out[0] = '\0';
  return false;
}

bool NumberedSibling(char* out, const char* path) {
  char directory[DOS_PATH_SIZE];
  char name[DOS_NAME_SIZE];
  char numbered[DOS_NAME_SIZE];
  out[0] = '\0';
  if (!NearestExistingAncestor(directory, path, false)) return false;
  // The last component, with any trailing backslash left out.
  char last[DOS_PATH_SIZE];
  Cp932CopyCut(last, path, sizeof last);
  size_t length = std::strlen(last);
  while (length > 0 && EndsWithBackslash(last)) last[--length] = '\0';
  const char* slash = Cp932FindLastByte(last, '\\');
  const char* component = slash ? slash + 1 : last;
  size_t componentLength = std::strlen(component);
  if (componentLength == 0 || componentLength >= sizeof name) return false;
  std::memcpy(name, component, componentLength + 1);
  if (!NumberedName(numbered, name, directory)) return false;
  return JoinPath(out, directory, numbered);
}

bool NeedsQuotes(const char* name) {
  if (name[0] == '"') return false;
  for (size_t i = 0; name[i] != '\0'; i = Cp932Next(name, i)) {
    if (IsDBCSLeadByte(static_cast<BYTE>(name[i]))) continue;
    if (std::strchr(" ,+=[];", name[i])) return true;
  }
  return false;
}

bool QuoteName(char* out, size_t size, const char* name) {
  if (size == 0) return false;
  if (PutQuoted(out, size, name)) return true;
  out[0] = '\0';
  return false;
}

bool AppendQuoted(char* buffer, size_t size, const char* name) {
  size_t used = std::strlen(buffer);
  if (used >= size) return false;
  return PutQuoted(buffer + used, size - used, name);
}
