// The entry points of UNLHA.DLL.
#include "common/archiver_common.h"
#include "common/output_text.h"
#include "unlha/config_dialog.h"
#include "unlha/rename_dialog.h"
#include "unlha/core/commands.h"
#include "unlha/core/listing.h"

#include <cstring>
#include <new>

namespace {

BusyFlag& Busy() {
  static BusyFlag flag;
  return flag;
}

bool& BackgroundMode() {
  static bool mode = false;
  return mode;
}

constexpr WORD kVersion = 62;  // 0.62: lh6 and lh7 without warnings

// "n" asks for the new name in the library's own dialog unless a test has
// set its own prompt.
void UseRenameDialog() { unlha::SetRenamePrompt(AskNewMemberName); }
[[maybe_unused]] const bool kRenameDialogSet = (UseRenameDialog(), true);

}  // namespace

// Runs a command string; the output text goes to `output` (cut to
// `outputSize`, none when null). Returns 0 or an error code.
ARCHIVER_EXPORT int Unlha(LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  BusyScope busy(Busy());
  if (!busy.held()) return ARC_BUSY;
  OutputText out;
  int rc;
  try {
    rc = unlha::RunCommand(commandLine ? commandLine : "", out);
  } catch (const std::bad_alloc&) {
    rc = ARC_NO_MEMORY;
  }
  if (output && outputSize) out.CopyTo(output, outputSize);
  return rc;
}

// The version times 100.
ARCHIVER_EXPORT WORD UnlhaGetVersion() { return kVersion; }

// TRUE while a command runs.
ARCHIVER_EXPORT BOOL UnlhaGetRunning() { return Busy().IsSet() ? TRUE : FALSE; }

// Remembers the background mode; TRUE (it always succeeds).
ARCHIVER_EXPORT BOOL UnlhaSetBackGroundMode(BOOL mode) {
  BackgroundMode() = mode != 0;
  return TRUE;
}

// The background mode last set.
ARCHIVER_EXPORT BOOL UnlhaGetBackGroundMode() { return BackgroundMode() ? TRUE : FALSE; }

// TRUE when `path` is an LZH archive (mode 0 quick, 1 all headers, 2 all data).
ARCHIVER_EXPORT BOOL UnlhaCheckArchive(LPCSTR path, int mode) {
  if (!path) return FALSE;
  try {
    return unlha::CheckArchive(path, mode) ? TRUE : FALSE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

// The settings dialog (every mode alike): TRUE on OK with the buffer holding
// the chosen switches, FALSE on Cancel with nothing changed.
ARCHIVER_EXPORT BOOL UnlhaConfigDialog(HWND owner, LPSTR buffer, int) {
  try {
    return RunUnlhaConfigDialog(owner, buffer);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

// A listing handle of the archive, or null.
ARCHIVER_EXPORT HANDLE UnlhaOpenArchive(HWND, LPCSTR path, DWORD) {
  if (!path) return nullptr;
  try {
    return unlha::OpenListing(path);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The first member matching `pattern` into `record`: 0, or -1 when none.
ARCHIVER_EXPORT int UnlhaFindFirst(HANDLE archive, LPCSTR pattern, ArchiverMember* record) {
  return unlha::FindFirstMember(archive, pattern, record);
}

// The next matching member into `record`: 0, or -1 at the end.
ARCHIVER_EXPORT int UnlhaFindNext(HANDLE archive, ArchiverMember* record) { return unlha::FindNextMember(archive, record); }

// Releases a listing handle: 0.
ARCHIVER_EXPORT int UnlhaCloseArchive(HANDLE archive) { return unlha::CloseListing(archive); }

// For tests: the new name that "n" gets, asked through `prompt` instead of
// the library's dialog (return FALSE to cancel); null brings the dialog back.
ARCHIVER_EXPORT void UnlhaSetRenamePromptForTests(ArchiverRenamePrompt* prompt) {
  if (!prompt) {
    UseRenameDialog();
    return;
  }
  unlha::SetRenamePrompt([prompt](const std::string& oldPath, std::string& newPath) {
    char buffer[DOS_PATH_SIZE] = {};
    if (!prompt(oldPath.c_str(), buffer, sizeof buffer)) return false;
    buffer[sizeof buffer - 1] = '\0';
    newPath = buffer;
    return true;
  });
}
