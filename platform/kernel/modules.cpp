// The program's own module: its path and its folder, as DOS paths.
#include "kernel/kernel_internal.h"

#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <unistd.h>

#include <string>

namespace kernel {

std::string ProgramHostPath() {
  std::string path(4096, '\0');
  for (;;) {
    ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return std::string();
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool ProgramDosFolder(std::string& dosFolder) {
  char path[DOS_PATH_SIZE];
  if (!HostPathToDos(ProgramHostPath(), path, sizeof path)) return false;
  char* slash = Cp932FindLastByte(path, '\\');
  if (!slash) return false;
  // A program in a drive's root keeps the root's backslash.
  slash[slash == path + 2 ? 1 : 0] = '\0';
  dosFolder = path;
  return true;
}

}  // namespace kernel

int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  std::string dosPath;
  // Any handle that names no loaded library is the program's own instance.
  if (!module || !kernel::LibraryDosPath(module, dosPath)) {
    char path[DOS_PATH_SIZE];
    if (!HostPathToDos(kernel::ProgramHostPath(), path, sizeof path)) return 0;
    dosPath = path;
  }
  return static_cast<int>(Cp932CopyCut(buffer, dosPath.c_str(), static_cast<size_t>(size)));
}
