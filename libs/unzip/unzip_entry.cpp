// The exported entry points of UNZIP.DLL.
#include "common/archiver_common.h"
#include "common/output_text.h"
#include "unzip/config_dialog.h"
#include "unzip/zip_command.h"

#include <new>

namespace {

constexpr WORD kVersion = 65;

BusyFlag busy;
BOOL backgroundMode = FALSE;

}  // namespace

// Runs a command string ("-v", "-u", "-x"); returns 0 or an ArchiverResult.
// The listing returns ARC_NO_MEMORY_2 when it does not fit the buffer whole.
ARCHIVER_EXPORT int UnZip(LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  BusyScope scope(busy);
  if (!scope.held()) return ARC_BUSY;
  OutputText text;
  ZipCommandOutcome outcome = RunZipCommand(commandLine ? commandLine : "", text);
  bool fitted = text.CopyTo(output, outputSize);
  // Without a buffer the text goes nowhere; only a listing cut short fails.
  if (outcome.result == ARC_OK && outcome.listing && !fitted && output && outputSize > 0) return ARC_NO_MEMORY_2;
  return outcome.result;
}

// The version times 100.
ARCHIVER_EXPORT WORD UnZipGetVersion() { return kVersion; }

// TRUE while a command runs.
ARCHIVER_EXPORT BOOL UnZipGetRunning() { return busy.IsSet() ? TRUE : FALSE; }

// Stores the background mode; always succeeds.
ARCHIVER_EXPORT BOOL UnZipSetBackGroundMode(BOOL mode) {
  backgroundMode = mode;
  return TRUE;
}

// The stored background mode.
ARCHIVER_EXPORT BOOL UnZipGetBackGroundMode() { return backgroundMode; }

// TRUE when `path` (a DOS path) is a readable ZIP archive; mode 1 also checks
// the archive's consistency.
ARCHIVER_EXPORT BOOL UnZipCheckArchive(LPCSTR path, int mode) {
  if (!path) return FALSE;
  return ZipCheckArchive(path, mode == 1) ? TRUE : FALSE;
}

// The settings dialog (every mode alike): the version and a note, as there
// is nothing to set. TRUE on OK with an empty option text in the buffer,
// FALSE on Cancel with the buffer left alone.
ARCHIVER_EXPORT BOOL UnZipConfigDialog(HWND owner, LPSTR buffer, int mode) {
  (void)mode;
  try {
    return RunUnzipConfigDialog(owner, buffer, kVersion);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}
