// WinExec: starting a host program from a DOS command line, directly with an
// argument vector (never through a shell), without waiting for it.
#include "kernel/kernel_internal.h"

#include "shell/desktop_apps.h"

#include "dos/dos_internal.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace {

// WinExec's answers below 32.
constexpr UINT kOutOfMemory = 0;
constexpr UINT kFileNotFound = 2;
constexpr UINT kPathNotFound = 3;
constexpr UINT kNotExecutable = 11;
constexpr UINT kStarted = 33;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a command line into words: blanks separate them, and a double quote
// starts or ends a stretch in which blanks belong to the word. A backslash is
// a path separator, never an escape, so "C:\MY DIR\" is one whole word.
std::vector<std::string> SplitWords(const char* line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (line[i]) {
    while (IsBlank(line[i])) ++i;
    if (!line[i]) break;
    std::string word;
    bool quoted = false;
    while (line[i] && (quoted || !IsBlank(line[i]))) {
      if (line[i] == '"') {
        quoted = !quoted;
        ++i;
        continue;
      }
      size_t next = Cp932Next(line, i);
      word.append(line + i, next - i);
      i = next;
    }
    words.push_back(word);
  }
  return words;
}

// True when the last component of a DOS path has no extension.
bool LacksExtension(const std::string& path) {
  const char* text = path.c_str();
  const char* slash = Cp932FindLastByte(text, '\\');
  const char* name = slash ? slash + 1 : (path.size() >= 2 && path[1] == ':' ? text + 2 : text);
  return Cp932FindByte(name, '.') == nullptr;
}

// Finds the host executable that the first word names: as given, then with
// ".EXE" and ".COM" added when it has no extension. Returns 0 or WinExec's error.
UINT FindProgram(const std::string& word, std::string& host) {
  std::vector<std::string> candidates{word};
  if (LacksExtension(word)) {
    candidates.push_back(word + ".EXE");
    candidates.push_back(word + ".COM");
  }
  unsigned firstError = 0;
  for (const std::string& candidate : candidates) {
    dos::HostTarget target;
    unsigned error = dos::Resolve(candidate.c_str(), dos::Need::Existing, target);
    struct stat info;
    if (!error && stat(target.host.c_str(), &info) != 0) error = ERROR_FILE_NOT_FOUND;
    if (error) {
      if (!firstError) firstError = error;
      continue;
    }
    // A batch file or PIF that is not itself a host executable is refused
    // here, never handed to a shell.
    if (!S_ISREG(info.st_mode) || !(info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))) return kNotExecutable;
    host = target.host;
    return 0;
  }
  return firstError == ERROR_FILE_NOT_FOUND ? kFileNotFound : kPathNotFound;
}

// An argument that is a path on a mapped drive reaches a host program as its
// host path; any other argument as its text in UTF-8.
std::string HostArgument(const std::string& word) {
  bool drivePath = word.size() >= 3 && ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z')) &&
                   word[1] == ':' && word[2] == '\\';
  std::string host;
  if (drivePath && HostPathFromDos(word.c_str(), host) == 0) return host;
  return Cp932ToUtf8(word);
}

// The Windows programs a user of Windows 3.1 names by habit, and the kind of
// document whose desktop application stands in for each: "notepad.exe
// C:\\A.TXT" opens A.TXT in the desktop's text editor.
struct SystemProgram {
  const char* name;  // upper case, without its folder
  const char* type;  // the MIME type whose default application runs
};
constexpr SystemProgram kSystemPrograms[] = {
    {"NOTEPAD.EXE", "text/plain"}, {"NOTEPAD", "text/plain"}, {"WRITE.EXE", "text/plain"},
    {"WRITE", "text/plain"},       {"PBRUSH.EXE", "image/bmp"}, {"PBRUSH", "image/bmp"},
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The stand-in's MIME type when `word` names a system program by its bare
// name or in the Windows or system folder; null otherwise.
const char* SystemProgramType(const std::string& word) {
  const char* text = word.c_str();
  const char* slash = Cp932FindLastByte(text, '\\');
  std::string name = Upper(slash ? slash + 1 : text);
  if (slash) {
    std::string folder = Upper(word.substr(0, static_cast<size_t>(slash - text)));
    char windows[DOS_PATH_SIZE] = {}, system[DOS_PATH_SIZE] = {};
    GetWindowsDirectory(windows, sizeof windows);
    GetSystemDirectory(system, sizeof system);
    if (folder != Upper(windows) && folder != Upper(system)) return nullptr;
  }
  for (const SystemProgram& program : kSystemPrograms) {
    if (name == program.name) return program.type;
  }
  return nullptr;
}

// Opens the files a system program's command line names (options such as
// "/p" left out) with the desktop's application for `type`.
UINT RunStandIn(const char* type, const std::vector<std::string>& words, const std::string& current,
                const std::string& folder) {
  std::vector<std::string> files;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.empty() || word[0] == '/') continue;
    std::string path = word;
    if (!(word.size() >= 2 && word[1] == ':')) {
      path = current;
      if (path.back() != '\\') path += '\\';
      path += word;
    }
    std::string host;
    if (HostPathFromDos(path.c_str(), host) == 0) files.push_back(host);
  }
  unsigned answer = shell::OpenWithDesktopApp(type, files, folder);
  return answer > 32 ? kStarted : kFileNotFound;
}

// What the started process reports through its close-on-exec pipe when it
// could not become the program.
struct StartFailure {
  int stage;  // 0 fork, 1 change of folder, 2 exec
  int error;  // errno
};

void Report(int fd, int stage, int error) {
  StartFailure failure{stage, error};
  ssize_t ignored = write(fd, &failure, sizeof failure);
  (void)ignored;
}

UINT AnswerFor(const StartFailure& failure) {
  if (failure.stage == 1) return kPathNotFound;
  switch (failure.error) {
    case ENOMEM:
    case EAGAIN:
      return kOutOfMemory;
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ELOOP:
      return kPathNotFound;
    default:
      return kNotExecutable;
  }
}

// Runs `program` in `folder` as a grandchild, so that it is never left a
// zombie of this process, and waits only until it has started.
UINT Start(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder) {
  // Everything the child needs is built before fork: after it only
  // async-signal-safe calls are made.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (quiet < 0) return kOutOfMemory;
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) {
    close(quiet);
    return kOutOfMemory;
  }
  pid_t child = fork();
  if (child < 0) {
    close(quiet);
    close(channel[0]);
    close(channel[1]);
    return kOutOfMemory;
  }
  if (child == 0) {
    close(channel[0]);
    pid_t grandchild = fork();
    if (grandchild < 0) {
      Report(channel[1], 0, errno);
      _exit(127);
    }
    if (grandchild > 0) _exit(0);
    // The started program is on its own, as a program started from Windows
    // is: its own session, default signal handling, nothing blocked.
    setsid();
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    sigaction(SIGPIPE, &defaults, nullptr);
    sigaction(SIGCHLD, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Its standard streams are its own, not this program's.
    dup2(quiet, 0);
    dup2(quiet, 1);
    dup2(quiet, 2);
    if (chdir(folder.c_str()) != 0) {
      Report(channel[1], 1, errno);
      _exit(127);
    }
    execve(program.c_str(), argv.data(), environ);
    Report(channel[1], 2, errno);
    _exit(127);
  }
  close(quiet);
  close(channel[1]);
  int status;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  StartFailure failure{};
  ssize_t got;
  do {
    got = read(channel[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  close(channel[0]);
  if (got == static_cast<ssize_t>(sizeof failure)) return AnswerFor(failure);
  return kStarted;
}

}  // namespace

UINT WinExec(LPCSTR commandLine, UINT showCommand) {
  (void)showCommand;  // windows of host programs are shown by their own desktop
  if (!commandLine) return kFileNotFound;
  std::vector<std::string> words = SplitWords(commandLine);
  if (words.empty() || words[0].empty()) return kFileNotFound;
  char current[DOS_PATH_SIZE];
  std::string folder;
  if (_dos_getdcwd(0, current, sizeof current) != 0 || HostPathFromDos(current, folder) != 0) return kPathNotFound;
  std::string program;
  if (UINT error = FindProgram(words[0], program)) {
    const char* type = error != kNotExecutable ? SystemProgramType(words[0]) : nullptr;
    return type ? RunStandIn(type, words, current, folder) : error;
  }
  // A program of this window system reads DOS paths as a Windows program
  // does; a host program gets them as host paths.
  bool dosArguments = kernel::IsLayerProgram(program);
  std::vector<std::string> arguments;
  for (size_t i = 1; i < words.size(); ++i) {
    arguments.push_back(dosArguments ? Cp932ToUtf8(words[i]) : HostArgument(words[i]));
  }

  return Start(program, arguments, folder);
}
