// The critical-error mode and the drive-not-ready check that honours it.
#include "dos/dos_internal.h"

#include "win16/dos.h"
#include "win16/user.h"

#include <sys/stat.h>

namespace dos {
namespace {

// Holds one process-wide error mode and uses it to decide whether a missing drive folder fails at
// once or asks the user. CheckDriveReady repeats the silent test of DriveIsReady until the folder
// appears or the user gives up.
UINT g_errorMode = 0;

}  // namespace

void ResetErrorMode() { g_errorMode = 0; }

bool DriveIsReady(int drive) {
  const Drive* mapped = DriveAt(drive);
  struct stat info;
  return mapped && stat(mapped->folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

unsigned CheckDriveReady(int drive) {
  // An unmapped letter must leave here, since DriveIsReady would fail for it on every retry.
  if (!DriveAt(drive)) return ERROR_INVALID_DRIVE;
  while (!DriveIsReady(drive)) {
    if (g_errorMode & SEM_FAILCRITICALERRORS) return ERROR_NOT_READY;
    // "ドライブ X: の準備ができていません。" / "システム エラー"
    std::string text = "\x83\x68\x83\x89\x83\x43\x83\x75 ";
    text += static_cast<char>('A' + drive);
    text +=
        ": \x82\xcc\x8f\x80\x94\xf5\x82\xaa\x82\xc5\x82\xab\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81\x42";
    const char* caption = "\x83\x56\x83\x58\x83\x65\x83\x80 \x83\x47\x83\x89\x81\x5b";
    int answer = MessageBox(nullptr, text.c_str(), caption, MB_RETRYCANCEL | MB_ICONHAND | MB_SYSTEMMODAL);
    // Any answer but Retry counts as giving up.
    if (answer != IDRETRY) return ERROR_NOT_READY;
  }
  return 0;
}

}  // namespace dos

// Returns the old mode so that a caller can put it back afterwards.
UINT SetErrorMode(UINT mode) {
  UINT previous = dos::g_errorMode;
  dos::g_errorMode = mode;
  return previous;
}
