// ShellExecute and FindExecutable: a program started as WinExec starts it, a
// document opened with the program WIN.INI names for its extension or with
// the desktop's own application (shell/desktop_apps.h).
#include "shell/desktop_apps.h"

#include "win16/dos.h"
#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/shell.h"
#include "win16/text.h"

#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

HINSTANCE Answer(UINT code) { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(code)); }

constexpr UINT kNotExecutable = 11;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsFullPath(const char* path) { return path[0] && path[1] == ':' && path[2] == '\\'; }

// The last component's extension (without the dot), or empty.
std::string ExtensionOf(const std::string& path) {
  const char* text = path.c_str();
  const char* slash = Cp932FindLastByte(text, '\\');
  const char* name = slash ? slash + 1 : text;
  const char* dot = Cp932FindLastByte(name, '.');
  return dot ? std::string(dot + 1) : std::string();
}

// The full DOS path and host path of `file`, relative to `directory` or the
// current directory. Returns 0 or the code to answer.
UINT Locate(LPCSTR file, LPCSTR directory, std::string& path, std::string& host) {
  if (!file || !file[0]) return SE_ERR_FNF;
  path = file;
  if (!IsFullPath(file)) {
    char base[DOS_PATH_SIZE] = {};
    if (directory && IsFullPath(directory)) {
      Cp932CopyCut(base, directory, sizeof base);
    } else if (_dos_getdcwd(0, base, sizeof base) != 0) {
      return SE_ERR_PNF;
    }
    path = base;
    if (path.back() != '\\') path += '\\';
    path += file;
  }
  if (HostPathFromDos(path.c_str(), host) != 0) return SE_ERR_PNF;
  struct stat info;
  if (stat(host.c_str(), &info) != 0) return SE_ERR_FNF;
  return 0;
}

// The host folder a document's application starts in: `directory`, else the
// current directory (empty when neither maps).
std::string WorkingFolder(LPCSTR directory) {
  char base[DOS_PATH_SIZE] = {};
  if (directory && IsFullPath(directory)) {
    Cp932CopyCut(base, directory, sizeof base);
  } else if (_dos_getdcwd(0, base, sizeof base) != 0) {
    return std::string();
  }
  std::string host;
  return HostPathFromDos(base, host) == 0 ? host : std::string();
}

enum class Kind { Program, Batch, Document };

// A host executable: a regular file with an execute bit that is an ELF file
// or a script ("#!").
bool IsHostExecutable(const std::string& host) {
  struct stat info;
  if (stat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (!(info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))) return false;
  char head[4] = {};
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ssize_t got = read(fd, head, sizeof head);
  close(fd);
  return (got >= 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') ||
         (got >= 2 && head[0] == '#' && head[1] == '!');
}

Kind KindOf(const std::string& extension, const std::string& host) {
  if (extension == "exe" || extension == "com") return Kind::Program;
  // Batch files and PIFs would need a DOS command interpreter: they are
  // never handed to a host shell.
  if (extension == "bat" || extension == "pif") return Kind::Batch;
  return IsHostExecutable(host) ? Kind::Program : Kind::Document;
}

// The WIN.INI [extensions] entry of `extension` (lower case), or empty.
std::string ExtensionEntry(const std::string& extension) {
  if (extension.empty()) return std::string();
  char entry[260] = {};
  GetProfileString("extensions", extension.c_str(), "", entry, sizeof entry);
  return entry;
}

std::string FirstWord(const std::string& command) { return command.substr(0, command.find(' ')); }

// WinExec of `line` with `directory` (when a full path) as the current
// directory it starts in; the current drive and that drive's directory are
// put back afterwards.
UINT StartIn(const std::string& line, LPCSTR directory, UINT showCommand) {
  if (!directory || !IsFullPath(directory)) return WinExec(line.c_str(), showCommand);
  unsigned drive = static_cast<unsigned>(std::toupper(static_cast<unsigned char>(directory[0])) - 'A' + 1);
  unsigned previousDrive = 0, drives = 0;
  _dos_getdrive(&previousDrive);
  char previousDir[DOS_PATH_SIZE] = {};
  bool known = _dos_getdcwd(drive, previousDir, sizeof previousDir) == 0;
  _dos_setdrive(drive, &drives);
  if (_dos_chdir(directory) != 0) {
    _dos_setdrive(previousDrive, &drives);
    return SE_ERR_PNF;
  }
  UINT answer = WinExec(line.c_str(), showCommand);
  if (known) _dos_chdir(previousDir);
  _dos_setdrive(previousDrive, &drives);
  return answer;
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, int showCommand) {
  if (operation && lstrcmpi(operation, "open") != 0) return Answer(file && file[0] ? SE_ERR_NOASSOC : SE_ERR_FNF);
  std::string path, host;
  if (UINT error = Locate(file, directory, path, host)) return Answer(error);

  std::string extension = Lower(ExtensionOf(path));
  std::string quoted = "\"" + path + "\"";
  switch (KindOf(extension, host)) {
    case Kind::Program: {
      std::string line = quoted;
      if (parameters && parameters[0]) line += std::string(" ") + parameters;
      return Answer(StartIn(line, directory, static_cast<UINT>(showCommand)));
    }
    case Kind::Batch:
      return Answer(kNotExecutable);
    case Kind::Document:
      break;
  }
  std::string command = ExtensionEntry(extension);
  if (command.empty()) return Answer(shell::OpenWithDesktopApp("", {host}, WorkingFolder(directory)));
  if (Lower(FirstWord(command)) == "browser") {
    return Answer(shell::OpenWithDesktopApp("text/html", {host}, WorkingFolder(directory)));
  }
  // "^" is the document's path without its extension; the word holding it
  // is quoted, so a path with blanks stays one word.
  std::string stem = path.substr(0, path.size() - extension.size() - 1);
  std::string closed;
  size_t start = 0;
  while (start <= command.size()) {
    size_t end = command.find(' ', start);
    if (end == std::string::npos) end = command.size();
    std::string word = command.substr(start, end - start);
    size_t caret = word.find('^');
    if (caret != std::string::npos) word = "\"" + word.substr(0, caret) + stem + word.substr(caret + 1) + "\"";
    if (!closed.empty() && !word.empty()) closed += ' ';
    closed += word;
    start = end + 1;
  }
  if (parameters && parameters[0]) closed += std::string(" ") + parameters;
  return Answer(StartIn(closed, directory, static_cast<UINT>(showCommand)));
}

HINSTANCE FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result) {
  if (result) result[0] = '\0';
  std::string path, host;
  if (UINT error = Locate(file, directory, path, host)) return Answer(error);
  std::string extension = Lower(ExtensionOf(path));
  std::string program;
  switch (KindOf(extension, host)) {
    case Kind::Program:
      program = path;
      break;
    case Kind::Batch:
      return Answer(SE_ERR_NOASSOC);
    case Kind::Document: {
      std::string command = ExtensionEntry(extension);
      std::string word = FirstWord(command);
      shell::DesktopApp app;
      if (!command.empty() && Lower(word) != "browser") {
        program = word;
        break;
      }
      app = shell::DesktopAppFor(host, command.empty() ? "" : "text/html");
      if (app.id.empty() || app.executable.empty()) return Answer(SE_ERR_NOASSOC);
      char dos[DOS_PATH_SIZE];
      if (app.executable[0] == '/' && HostPathToDos(app.executable, dos, sizeof dos)) {
        program = dos;
      } else {
        // A program on no mapped drive is named by its file name alone.
        std::string name = app.executable.substr(app.executable.rfind('/') + 1);
        program = Utf8ToCp932(name);
      }
      break;
    }
  }
  if (program.size() >= DOS_PATH_SIZE) return Answer(SE_ERR_NOASSOC);
  if (result) memcpy(result, program.c_str(), program.size() + 1);
  return Answer(33);
}
