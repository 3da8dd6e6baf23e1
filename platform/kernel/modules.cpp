// The program's own module: its path and its folder, as DOS paths.
#include "kernel/kernel_internal.h"

#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kernel {

namespace {

// The program file as its executable was read: the kernel's own answer,
// with every link resolved.
std::string ExecutableHostPath() {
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

// The path the program was started by, made absolute against the folder the
// process started in (taken when the layer is loaded, before anything can
// change it); "" when there is none.
std::string StartedAs() {
  const char* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (!name || !*name) return std::string();
  std::string path = name;
  if (path[0] != '/') {
    char folder[4096];
    if (!getcwd(folder, sizeof folder)) return std::string();
    path = std::string(folder) + "/" + path;
  }
  // "." and ".." go by the text, so a link on the way stays a link.
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

const std::string startedAs = StartedAs();

}  // namespace

std::string ProgramHostPath() {
  // A program started through a link (the per-user program folder links the
  // installed program) lives where the link is, as a Windows program lives
  // where it was started from: its folder is its home.
  std::string executable = ExecutableHostPath();
  struct stat link, file;
  if (!startedAs.empty() && stat(startedAs.c_str(), &link) == 0 && stat(executable.c_str(), &file) == 0 &&
      link.st_dev == file.st_dev && link.st_ino == file.st_ino)
    return startedAs;
  return executable;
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
