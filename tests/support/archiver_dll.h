// Test support for the archiver libraries: a built library loaded with
// dlopen, its command entry point run with an output buffer, and the member
// record of FindFirst/FindNext read back.
#pragma once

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
  void Bind(F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(handle, name));
  }

  void* handle;
};

// Runs a command entry point (command line, output buffer, its size) with a
// buffer of `size` bytes; the text goes to `text`. Returns the entry's result.
template <typename Entry>
int RunArchiverCommand(Entry entry, const std::string& command, std::string* text = nullptr, size_t size = 65536) {
  std::string buffer(size + 1, '\0');
  int result = entry(command.c_str(), buffer.data(), static_cast<uint32_t>(size));
  if (text) *text = buffer.c_str();
  return result;
}

// The fields of one member record as the program reads them.
struct MemberRecordFields {
  std::string path;
  uint32_t unpacked = 0, packed = 0;
  uint16_t ratio = 0, date = 0, time = 0;
  std::string attributes, method;
};

// Reads the fields of a member record at their byte offsets.
inline MemberRecordFields ParseMemberRecord(const unsigned char* r) {
  MemberRecordFields out;
  out.path = reinterpret_cast<const char*>(r);
  std::memcpy(&out.unpacked, r + 131, 4);
  std::memcpy(&out.packed, r + 135, 4);
  std::memcpy(&out.ratio, r + 139, 2);
  std::memcpy(&out.date, r + 141, 2);
  std::memcpy(&out.time, r + 143, 2);
  out.attributes.assign(reinterpret_cast<const char*>(r + 149), strnlen(reinterpret_cast<const char*>(r + 149), 5));
  out.method.assign(reinterpret_cast<const char*>(r + 154), strnlen(reinterpret_cast<const char*>(r + 154), 8));
  return out;
}
