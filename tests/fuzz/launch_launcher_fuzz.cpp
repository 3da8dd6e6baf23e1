// Reads arbitrary bytes as the launcher file KOVRA16.PRG (a wrong header
// puts in the default programs, as the user is asked to allow): every field
// ends inside its buffer, and the list, written and read again, comes back
// unchanged.
#include "tests/fuzz/fuzz_drive.h"
#include "tests/fuzz/launch_fuzz.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("KOVRA16.PRG", data, size);
  LauncherList read("F:\\");
  LoadLauncherFile(read);
  CheckList(read);
  if (!SaveLauncherFile(read)) std::abort();
  LauncherList again("F:\\");
  if (!LoadLauncherFile(again)) std::abort();
  CheckSameLists(read, again);
  return 0;
}
