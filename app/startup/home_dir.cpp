#include "app/startup/home_dir.h"

#include "app/startup/command_line.h"
#include "app/startup/instance_data.h"
#include "base/drives.h"
#include "win16/dos.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstdio>
#include <cstring>

const char kProgramFileName[] = "KOVRA16.EXE";

namespace {

// "実行時ディレクトリーが正しくありません\n%s のあるディレクトリーから実行して下さい"
const char kHomeDirectoryError[] =
    "\x8E\xC0\x8Ds\x8E\x9E\x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A\x81[\x82\xAA\x90\xB3\x82\xB5\x82\xAD"
    "\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\n%s \x82\xCC\x82\xA0\x82\xE9\x83" "f\x83" "B\x83\x8C\x83N"
    "\x83g\x83\x8A\x81[\x82\xA9\x82\xE7\x8E\xC0\x8Ds\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2";

}  // namespace

void ResolveHomeDirectory(char* out, const char* commandLine, const char* modulePath) {
  out[0] = '\0';
  if (const char* option = FindOption(commandLine, "H=")) {
    OptionValue(out, DOS_PATH_SIZE, option);
  } else if (modulePath) {
    // A bare program name has no directory of its own: the current one is meant.
    if (const char* cut = Cp932FindLastByte(modulePath, '\\')) {
      size_t length = static_cast<size_t>(cut - modulePath);
      // Leaves room for a backslash and the terminator. A longer path leaves the buffer empty, so
      // the current directory is used.
      if (length + 2 <= DOS_PATH_SIZE) {
        std::memcpy(out, modulePath, length);
        out[length] = '\0';
        if (length < 3) {
          out[length] = '\\';
          out[length + 1] = '\0';
        }
      }
    }
  }
  // Also catches an "/H=" with an empty value.
  if (out[0] == '\0' && _dos_getdcwd(0, out, DOS_PATH_SIZE) != 0) out[0] = '\0';
}

HomeCheck CheckHomeDirectory(const char* home) {
  if (!ChangeDirectory(home, true)) return HomeCheck::CannotEnter;
  return Exists(kProgramFileName) ? HomeCheck::Usable : HomeCheck::ProgramMissing;
}

void ShowHomeDirectoryError() {
  char text[sizeof kHomeDirectoryError + 16];
  std::snprintf(text, sizeof text, kHomeDirectoryError, kProgramFileName);
  MessageBox(nullptr, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
}

bool EnterHomeDirectory(const char* commandLine, const char* modulePath) {
  char home[DOS_PATH_SIZE];
  ResolveHomeDirectory(home, commandLine, modulePath);
  // The order matters: the check changes the current directory, which SetHomeAndTempFromCurrent
  // then reads.
  if (CheckHomeDirectory(home) != HomeCheck::Usable || !SetHomeAndTempFromCurrent()) {
    ShowHomeDirectoryError();
    return false;
  }
  // The result is ignored, so start-up goes on even without a temporary directory.
  CreateTempDirectory();
  return true;
}
