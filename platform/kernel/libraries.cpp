// Libraries: LoadLibrary, GetProcAddress and FreeLibrary over the host's
// dynamic loader, with handles from the layer's own table.
#include "kernel/kernel_internal.h"

#include "dos/dos_internal.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One loaded library.
struct Library {
  void* host = nullptr;  // the dlopen handle; null for a free slot
  std::string real;      // the host file, links resolved (the library's identity)
  std::string dosPath;   // its full DOS path, for GetModuleFileName
  unsigned references = 0;
};

// Values below 32 are LoadLibrary's error numbers.
constexpr uintptr_t kFirstHandle = 32;
constexpr uintptr_t kNotFound = ERROR_FILE_NOT_FOUND;
constexpr uintptr_t kNotALibrary = ERROR_BAD_FORMAT;

std::mutex tableLock;
std::vector<Library> libraries;  // slot i is handle kFirstHandle + i

Library* Find(HINSTANCE module) {
  uintptr_t value = HANDLE_VALUE(module);
  if (value < kFirstHandle || value - kFirstHandle >= libraries.size()) return nullptr;
  Library& library = libraries[value - kFirstHandle];
  return library.host ? &library : nullptr;
}

// A name with a drive or a folder is a path; a bare name is searched.
bool IsPath(const char* name) {
  return Cp932FindByte(name, '\\') != nullptr || (name[0] && name[1] == ':');
}

// Where a bare name is looked for: the program's folder, then the system
// folder, then the Windows folder.
std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  std::string folder;
  if (kernel::ProgramDosFolder(folder)) folders.push_back(folder);
  if (kernel::SystemDosFolder(folder)) folders.push_back(folder);
  if (kernel::WindowsDosFolder(folder)) folders.push_back(folder);
  return folders;
}

std::string Join(const std::string& folder, const char* name) {
  std::string path = folder;
  if (path.empty() || path.back() != '\\' || IsDBCSTrailByte(path.c_str(), path.size() - 1)) path += '\\';
  return path + name;
}

// Finds the library file: its DOS path and resolved host target; false when
// no candidate exists.
bool Locate(const char* name, std::string& dosPath, dos::HostTarget& target) {
  std::vector<std::string> candidates;
  if (IsPath(name)) {
    candidates.push_back(name);
  } else {
    for (const std::string& folder : SearchFolders()) candidates.push_back(Join(folder, name));
  }
  for (const std::string& candidate : candidates) {
    dos::HostTarget found;
    if (dos::Resolve(candidate.c_str(), dos::Need::Existing, found) != 0 || !found.exists) continue;
    dosPath = candidate;
    target = found;
    return true;
  }
  return false;
}

}  // namespace

HINSTANCE LoadLibrary(LPCSTR name) {
  if (!name || !*name) return MAKE_HANDLE(HINSTANCE, kNotFound);
  std::string dosPath;
  dos::HostTarget target;
  if (!Locate(name, dosPath, target)) return MAKE_HANDLE(HINSTANCE, kNotFound);
  // Only a regular file is handed to the loader: opening a fifo would block.
  struct stat info;
  if (stat(target.host.c_str(), &info) != 0) return MAKE_HANDLE(HINSTANCE, kNotFound);
  if (!S_ISREG(info.st_mode)) return MAKE_HANDLE(HINSTANCE, kNotALibrary);
  char* resolved = realpath(target.host.c_str(), nullptr);
  std::string real = resolved ? resolved : target.host;
  std::free(resolved);
  char full[DOS_PATH_SIZE];
  if (_dos_fullpath(full, dosPath.c_str(), sizeof full) == 0) dosPath = full;

  std::lock_guard<std::mutex> guard(tableLock);
  for (size_t i = 0; i < libraries.size(); ++i) {
    if (libraries[i].host && libraries[i].real == real) {
      ++libraries[i].references;
      return MAKE_HANDLE(HINSTANCE, kFirstHandle + i);
    }
  }
  void* host = dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!host) return MAKE_HANDLE(HINSTANCE, kNotALibrary);
  size_t slot = 0;
  while (slot < libraries.size() && libraries[slot].host) ++slot;
  if (slot == libraries.size()) libraries.emplace_back();
  libraries[slot] = Library{host, real, dosPath, 1};
  return MAKE_HANDLE(HINSTANCE, kFirstHandle + slot);
}

FARPROC GetProcAddress(HINSTANCE module, LPCSTR name) {
  // A "name" below 0x10000 is an ordinal; the host's libraries export names only.
  if (reinterpret_cast<uintptr_t>(name) < 0x10000) return nullptr;
  std::lock_guard<std::mutex> guard(tableLock);
  Library* library = Find(module);
  if (!library) return nullptr;
  void* symbol = dlsym(library->host, name);
  return reinterpret_cast<FARPROC>(symbol);
}

void FreeLibrary(HINSTANCE module) {
  std::lock_guard<std::mutex> guard(tableLock);
  Library* library = Find(module);
  if (!library) return;
  if (--library->references > 0) return;
  dlclose(library->host);
  *library = Library{};
}

namespace kernel {

bool LibraryDosPath(HINSTANCE module, std::string& dosPath) {
  std::lock_guard<std::mutex> guard(tableLock);
  Library* library = Find(module);
  if (!library) return false;
  dosPath = library->dosPath;
  return true;
}

}  // namespace kernel
