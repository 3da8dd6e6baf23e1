// The system's version, tick count, and the Windows folder with its system
// folder.
#include "kernel/kernel_internal.h"

#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// The Windows folder on the host: the one the environment names, else the
// parent of the folder that holds the layer's own shared object (the layer
// lives in the system folder, windows/system/).
std::string WindowsHostFolder() {
  const char* configured = std::getenv("KOVRA_WINDOWS_DIR");
  if (configured && *configured) {
    std::string folder = configured;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&GetWindowsDirectory), &info) && info.dli_fname && *info.dli_fname) {
    char* real = realpath(info.dli_fname, nullptr);
    std::string library = real ? real : info.dli_fname;
    std::free(real);
    size_t slash = library.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
      std::string system = library.substr(0, slash);
      size_t parent = system.find_last_of('/');
      if (parent != std::string::npos) return parent == 0 ? "/" : system.substr(0, parent);
    }
  }
  return KOVRA_BUILD_WINDOWS_DIR;
}

bool ToDos(const std::string& host, std::string& dos) {
  char path[DOS_PATH_SIZE];
  if (!HostPathToDos(host, path, sizeof path)) return false;
  dos = path;
  return true;
}

// Copies a folder into a caller's buffer: the length copied, or the size the
// buffer needs when it is too small (as GetWindowsDirectory reports it).
UINT CopyFolder(const std::string& folder, LPSTR buffer, UINT size) {
  if (buffer && size > 0) Cp932CopyCut(buffer, folder.c_str(), size);
  if (folder.size() >= size) return static_cast<UINT>(folder.size() + 1);
  return static_cast<UINT>(folder.size());
}

// Callers take the first three bytes of the answer as a drive root.
const char kFallbackFolder[] = "C:\\";

}  // namespace

namespace kernel {

bool WindowsDosFolder(std::string& dosFolder) { return ToDos(WindowsHostFolder(), dosFolder); }

bool SystemDosFolder(std::string& dosFolder) {
  std::string windows = WindowsHostFolder();
  return ToDos(windows + (windows.back() == '/' ? "" : "/") + "system", dosFolder);
}

}  // namespace kernel

DWORD GetVersion() {
  // MS-DOS 5.0 in the high word; Windows 3.10 in the low word, minor in the high byte.
  return 0x05000A03u;
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  std::string folder;
  if (!kernel::WindowsDosFolder(folder)) folder = kFallbackFolder;
  return CopyFolder(folder, buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
  std::string folder;
  if (!kernel::SystemDosFolder(folder)) folder = kFallbackFolder;
  return CopyFolder(folder, buffer, size);
}

