// Test support: the bytes of a compiled resource of the program under test.
#pragma once

#include "win16/resources.h"

#include <string>

// The bytes of resource `name` of type `type` of this program, or an empty
// string when it has none.
inline std::string ResourceBytes(LPCSTR name, LPCSTR type) {
  HRSRC found = FindResource(nullptr, name, type);
  if (!found) return std::string();
  HGLOBAL loaded = LoadResource(nullptr, found);
  const char* bytes = static_cast<const char*>(LockResource(loaded));
  std::string copy(bytes, SizeofResource(nullptr, found));
  UnlockResource(loaded);
  FreeResource(loaded);
  return copy;
}
