// The entry points of ISH.DLL, as the program looks them up by name.
#include "common/archiver_common.h"
#include "common/output_text.h"
#include "ish/ish_commands.h"
#include "ish/ish_config_dialog.h"
#include "win16/host.h"

#include <new>

namespace {

constexpr WORD kVersion = 34;

BusyFlag g_busy;
BOOL g_backgroundMode = FALSE;

unsigned ResolveDos(const std::string& dosPath, std::string& hostPath) {
  return HostPathFromDos(dosPath.c_str(), hostPath);
}

int RunCommand(LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  OutputText out;
  int result;
  {
    BusyScope busy(g_busy);
    if (!busy.held()) {
      result = ARC_BUSY;
    } else if (!commandLine) {
      result = ARC_BAD_COMMAND;
    } else {
      result = RunIshCommand(commandLine, ResolveDos, out);
    }
  }
  if (output && outputSize > 0) out.CopyTo(output, outputSize);
  return result;
}

}  // namespace

// Runs a command string without output text; returns 0 or a result code.
ARCHIVER_EXPORT int Ish(HWND owner, LPCSTR commandLine) {
  (void)owner;
  return RunCommand(commandLine, nullptr, 0);
}

// Runs a command string, its output text (bare LF lines) cut to the buffer;
// returns 0 or a result code.
ARCHIVER_EXPORT int IshEx(LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  return RunCommand(commandLine, output, outputSize);
}

// The version times 100.
ARCHIVER_EXPORT WORD IshGetVersion() { return kVersion; }

// TRUE while a command runs.
ARCHIVER_EXPORT BOOL IshGetRunning() { return g_busy.IsSet() ? TRUE : FALSE; }

// Records the background mode; returns TRUE (success).
ARCHIVER_EXPORT BOOL IshSetBackGroundMode(BOOL mode) {
  g_backgroundMode = mode ? TRUE : FALSE;
  return TRUE;
}

// The background mode last set.
ARCHIVER_EXPORT BOOL IshGetBackGroundMode() { return g_backgroundMode; }

// TRUE when the file at the DOS path is ISH text (modes 0 and 1 alike).
ARCHIVER_EXPORT BOOL IshCheckArchive(LPCSTR path, int mode) {
  (void)mode;
  if (!path) return FALSE;
  std::string host;
  if (HostPathFromDos(path, host) != 0) return FALSE;
  return IsIshFile(host) ? TRUE : FALSE;
}

// The settings dialog: mode 2 for encoding (the defaults of "/s"), any other
// for restoring. TRUE on OK with the buffer holding the chosen switches,
// FALSE on Cancel with nothing changed.
ARCHIVER_EXPORT BOOL IshConfigDialog(HWND owner, LPSTR buffer, int mode) {
  try {
    return RunIshConfigDialog(owner, buffer, mode, kVersion);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}
