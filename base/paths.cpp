#include "base/paths.h"

#include "win16/dos.h"
#include "win16/text.h"

#include <cstring>
#include <new>

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True when `path` is a drive letter, a colon and a backslash, with or
// without more after them.
bool StartsWithDriveRoot(const char* path) { return HasDriveLetter(path) && path[2] == '\\'; }

// Drops trailing backslashes of `path` (which has `length` bytes), never
// shortening it below `keep` bytes; returns the new length.
size_t DropTrailingBackslashes(char* path, size_t length, size_t keep) {
  while (length > keep && EndsWithBackslash(path)) path[--length] = '\0';
  return length;
}

// Cuts `path` at its last backslash the way ParentOf does.
void CutLastComponent(char* path) {
  char* last = Cp932FindLastByte(path, '\\');
  if (!last) return;
  // The backslash after a drive colon is the root itself and stays.
  if (last > path && last[-1] == ':')
    last[1] = '\0';
  else
    *last = '\0';
}

bool IsExistingDirectory(const char* path) {
  unsigned attrib = 0;
  return _dos_getfileattr(path, &attrib) == 0 && (attrib & _A_SUBDIR) != 0;
}

}  // namespace

bool HasDriveLetter(const char* path) { return path && IsAsciiLetter(path[0]) && path[1] == ':'; }

bool EndsWithBackslash(const char* path) {
  size_t length = path ? std::strlen(path) : 0;
  return length > 0 && path[length - 1] == '\\' && !IsDBCSTrailByte(path, length - 1);
}

bool RootOf(char* out, const char* path) {
  char root[DOS_PATH_SIZE];
  size_t length = 0;
  if (HasDriveLetter(path)) {
    root[0] = path[0];
    root[1] = ':';
    length = 2;
  } else if (path && path[0] == '\\' && path[1] == '\\') {
    const char* end = Cp932FindByte(path + 2, '\\');
    length = end ? static_cast<size_t>(end - path) : std::strlen(path);
    // No server name, or no room for the backslash after it.
    if (length == 2 || length + 1 >= DOS_PATH_SIZE) length = 0;
    if (length != 0) std::memcpy(root, path, length);
  }
  if (length == 0) {
    out[0] = '\0';
    return false;
  }
  root[length] = '\\';
  root[length + 1] = '\0';
  std::memcpy(out, root, length + 2);
  return true;
}

bool JoinPath(char* out, const char* directory, const char* name) {
  char joined[DOS_PATH_SIZE];
  size_t nameLength = std::strlen(name);
  size_t length = 0;
  if (!(StartsWithDriveRoot(name) && nameLength > 3)) {
    size_t dirLength = std::strlen(directory);
    bool separator = dirLength > 0 && !EndsWithBackslash(directory);
    if (dirLength + (separator ? 1 : 0) + nameLength >= DOS_PATH_SIZE) {
      out[0] = '\0';
      return false;
    }
    std::memcpy(joined, directory, dirLength);
    length = dirLength;
    if (separator) joined[length++] = '\\';
  } else if (nameLength >= DOS_PATH_SIZE) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(joined + length, name, nameLength + 1);
  std::memcpy(out, joined, length + nameLength + 1);
  return true;
}

void ParentOf(char* out, const char* path) {
  char parent[DOS_PATH_SIZE];
  Cp932CopyCut(parent, path, sizeof parent);
  size_t length = std::strlen(parent);
  if (length > 3 && EndsWithBackslash(parent)) parent[length - 1] = '\0';
  CutLastComponent(parent);
  std::strcpy(out, parent);
}

bool NearestExistingAncestor(char* out, const char* path, bool addBackslash) {
  size_t length = path ? std::strlen(path) : 0;
  if (!StartsWithDriveRoot(path) || length <= 3 || length >= DOS_PATH_SIZE) {
    out[0] = '\0';
    return false;
  }
  char rest[DOS_PATH_SIZE];
  std::memcpy(rest, path, length + 1);
  length = DropTrailingBackslashes(rest, length, 3);
  if (length <= 3) {
    out[0] = '\0';
    return false;
  }
  // The path itself is never the answer: a caller asks for the place that
  // would hold it.
  do {
    CutLastComponent(rest);
  } while (std::strlen(rest) > 3 && !IsExistingDirectory(rest));
  length = std::strlen(rest);
  if (length == 0) {
    out[0] = '\0';
    return false;
  }
  if (addBackslash && !EndsWithBackslash(rest)) {
    rest[length++] = '\\';
    rest[length] = '\0';
  }
  std::memcpy(out, rest, length + 1);
  return true;
}

void SplitName(const char* path, char* nameOut, char* extOut) {
  const char* component = path;
  for (size_t i = 0; path[i] != '\0'; i = Cp932Next(path, i)) {
    if (path[i] == '\\' || path[i] == '/' || path[i] == ':') component = path + i + 1;
  }
  const char* dot = Cp932FindLastByte(component, '.');
  size_t stemLength = dot ? static_cast<size_t>(dot - component) : std::strlen(component);
  if (nameOut) {
    size_t cut = Cp932CutLength(component, stemLength, DOS_NAME_SIZE - 1);
    std::memcpy(nameOut, component, cut);
    nameOut[cut] = '\0';
  }
  if (extOut) {
    if (dot)
      Cp932CopyCut(extOut, dot, DOS_NAME_SIZE);
    else
      extOut[0] = '\0';
  }
}

char* AppendGrowing(char* buffer, size_t* capacity, const char* text) {
  size_t used = buffer ? std::strlen(buffer) : 0;
  size_t combined = used + std::strlen(text);
  size_t grown = *capacity;
  while (grown <= combined) grown += 256;
  if (grown != *capacity || !buffer) {
    char* larger = new (std::nothrow) char[grown];
    if (!larger) return nullptr;
    if (buffer) std::memcpy(larger, buffer, used);
    larger[used] = '\0';
    delete[] buffer;
    buffer = larger;
    *capacity = grown;
  }
  std::memcpy(buffer + used, text, combined - used + 1);
  return buffer;
}
