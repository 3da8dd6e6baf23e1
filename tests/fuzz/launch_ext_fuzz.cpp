// Reads arbitrary bytes as the extension association file KOVRA16.EXT:
// every extension and field ends inside its buffer, each group has at most
// one view and one edit entry, and the list, written and read again, comes
// back unchanged.
#include "tests/fuzz/fuzz_drive.h"
#include "tests/fuzz/launch_fuzz.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("KOVRA16.EXT", data, size);
  ExtList read("F:\\");
  if (!LoadExtFile(read)) return 0;
  CheckList(read);
  for (size_t g = 1; g <= read.Count(); ++g) {
    const ExtGroup& group = read.At(g);
    if (group.ViewPosition() > group.Count() || group.EditPosition() > group.Count()) std::abort();
    if (group.ViewPosition() != 0 && group.ViewPosition() == group.EditPosition()) std::abort();
  }
  if (!SaveExtFile(read)) std::abort();
  ExtList again("F:\\");
  if (!LoadExtFile(again)) std::abort();
  CheckSameLists(read, again);
  return 0;
}
