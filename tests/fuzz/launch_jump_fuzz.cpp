// Reads arbitrary bytes as the jump file KOVRA16.JMP: every path ends inside
// its field, and the list, written and read again, comes back unchanged.
#include "tests/fuzz/fuzz_drive.h"
#include "tests/fuzz/launch_fuzz.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("KOVRA16.JMP", data, size);
  JumpList read("F:\\");
  if (!LoadJumpFile(read)) std::abort();
  CheckList(read);
  if (!SaveJumpFile(read)) std::abort();
  JumpList again("F:\\");
  if (!LoadJumpFile(again)) std::abort();
  CheckSameLists(read, again);
  return 0;
}
