// Reads arbitrary bytes as the number launcher file KOVRA16.NPG: a file with
// its header gives exactly ten entries, every field ends inside its buffer,
// and the list, written and read again, comes back unchanged.
#include "tests/fuzz/fuzz_drive.h"
#include "tests/fuzz/launch_fuzz.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("KOVRA16.NPG", data, size);
  NumLauncherList read("F:\\");
  bool loaded = LoadNumLauncherFile(read);
  CheckList(read);
  if (!loaded) {
    // A wrong header leaves the list as it was.
    if (read.Count() != 0) std::abort();
    return 0;
  }
  if (read.Count() != NumLauncherList::kEntries) std::abort();
  if (!SaveNumLauncherFile(read)) std::abort();
  NumLauncherList again("F:\\");
  if (!LoadNumLauncherFile(again)) std::abort();
  CheckSameLists(read, again);
  return 0;
}
