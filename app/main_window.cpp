// The main window: the start-up sequence in its constructor and its life as
// a frame window.
#include "app/main_window.h"

#include "framework/w_app.h"
#include "framework/w_lib.h"
#include "listing/drives.h"

#include <cstring>

namespace {

const char kProgramFile[] = "KOVRA16.EXE";

// The home directory options, in the order they are looked for.
const char* const kHomeOptions[] = {"/H=", "/h=", "-H=", "-h="};

// The first place `pattern` starts in `text` at a character boundary, or null.
const char* FindAtCharacter(const char* text, const char* pattern) {
  size_t n = std::strlen(pattern);
  for (size_t i = 0; text[i]; i = Cp932Next(text, i)) {
    if (std::strncmp(text + i, pattern, n) == 0) return text + i;
  }
  return nullptr;
}

// The home directory named by the command line, or the program file's own
// directory; an empty result means the current directory.
void HomeDirectoryFor(const char* commandLine, char* out) {
  out[0] = 0;
  for (const char* option : kHomeOptions) {
    const char* found = FindAtCharacter(commandLine, option);
    if (!found) continue;
    const char* value = found + 3;
    if (*value == '"') ++value;
    Cp932CopyCut(out, value, DOS_PATH_SIZE);
    if (char* quote = Cp932FindByte(out, '"')) {
      *quote = 0;
    } else if (char* blank = Cp932FindByte(out, ' ')) {
      *blank = 0;
    }
    return;
  }
  char module[DOS_PATH_SIZE] = {};
  GetModuleFileName(nullptr, module, sizeof module);
  char* slash = Cp932FindLastByte(module, '\\');
  if (slash) *slash = 0; else module[0] = 0;
  if (module[0] && std::strlen(module) < 3) std::strcat(module, "\\");
  std::strcpy(out, module);
}

// True when the home directory can be made current and holds the program.
bool EnterHome(const char* home) {
  char current[DOS_PATH_SIZE];
  const char* path = home;
  if (!home[0]) {
    unsigned drive = 0;
    _dos_getdrive(&drive);
    if (_dos_getdcwd(drive, current, sizeof current) != 0) return false;
    path = current;
  }
  if (!ChangeDirectory(path, true)) return false;
  return Exists(kProgramFile);
}

}  // namespace

KovraMainWin::KovraMainWin() : W_MainWin("KovraMainWin") {
  W_App* app = W_App::Current();
  const char* commandLine = app ? app->commandLine : "";

  // Home directory and its check.
  char home[DOS_PATH_SIZE];
  HomeDirectoryFor(commandLine, home);
  if (!EnterHome(home)) {
    // 実行時ディレクトリーが正しくありません\n%s のあるディレクトリーから実行して下さい
    ShowError("\x8e\xc0\x8d\x73\x8e\x9e\x83\x66\x83\x42\x83\x8c\x83\x4e\x83\x67\x83\x8a\x81\x5b\x82\xaa\x90\xb3"
              "\x82\xb5\x82\xad\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\n%s \x82\xcc\x82\xa0\x82\xe9\x83\x66\x83\x42"
              "\x83\x8c\x83\x4e\x83\x67\x83\x8a\x81\x5b\x82\xa9\x82\xe7\x8e\xc0\x8d\x73\x82\xb5\x82\xc4\x89\xba\x82"
              "\xb3\x82\xa2",
              kProgramFile);
    if (app) app->exitCode = 0;
    return;
  }

  // Still to come, in this order: homeDir and tempDir, the start status,
  // the settings, list files and histories, the reload and the key map.

  create_.classStyle |= CS_DBLCLKS;
  create_.classBackground = nullptr;
  create_.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  create_.title = "Kovra";
  Create();

  // Still to come: the 3D-controls check, the fixed font, the cascade
  // offset, the opening dialog, the drive table, saved states, command-line
  // options and directory arguments, the children and the saved placement.

  ShowWindow(Handle(), SW_SHOW);
}

KovraMainWin::~KovraMainWin() = default;
