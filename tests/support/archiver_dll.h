// Test support for the archiver libraries: a built library loaded with
// dlopen, its command entry point run with an output buffer, and the member
// record of FindFirst/FindNext read back.
#pragma once

#include "archiver/archiver_api.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <string>

// A shared object opened for the life of the object; `handle` is null when
// it cannot be loaded (dlerror() says why).
struct LoadedLibrary {
  explicit LoadedLibrary(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedLibrary() {
    if (handle) dlclose(handle);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  // Looks up the entry point `name` into `function` (null when missing).
  template <typename F>
  void Bind(F*& function, const char* name) {
    function = reinterpret_cast<F*>(dlsym(handle, name));
  }

  void* handle;
};

// Runs a command entry point (command line, output buffer, its size) with a
// buffer of `size` bytes; the text goes to `text`. Returns the entry's result.
inline int RunArchiverCommand(ArchiverCommand* entry, const std::string& command, std::string* text = nullptr,
                              size_t size = 65536) {
  std::string buffer(size + 1, '\0');
  int result = entry(command.c_str(), buffer.data(), static_cast<uint32_t>(size));
  if (text) *text = buffer.c_str();
  return result;
}

// The fields of one member record as texts and numbers.
struct MemberRecordFields {
  std::string path;
  uint32_t unpacked = 0, packed = 0;
  uint16_t ratio = 0, date = 0, time = 0;
  std::string attributes, method;
};

// Reads the fields of a member record, each text to its NUL or the end of its field.
inline MemberRecordFields ParseMemberRecord(const ArchiverMember& r) {
  MemberRecordFields out;
  out.path.assign(r.path, strnlen(r.path, sizeof r.path));
  out.unpacked = r.unpackedSize;
  out.packed = r.packedSize;
  out.ratio = r.ratio;
  out.date = r.dosDate;
  out.time = r.dosTime;
  out.attributes.assign(r.attributes, strnlen(r.attributes, sizeof r.attributes));
  out.method.assign(r.method, strnlen(r.method, sizeof r.method));
  return out;
}
