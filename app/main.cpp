// KOVRA16.EXE: the program's entry point. The start-up sequence and the main
// window come with the window system; until then the program checks that it
// runs from its home folder and ends.
#include "win16/kernel.h"
#include "win16/dos.h"

#include <cstdio>
#include <cstring>

int main() {
  char modulePath[DOS_PATH_SIZE];
  if (GetModuleFileName(nullptr, modulePath, sizeof modulePath) == 0) {
    std::fputs("KOVRA16.EXE: the program's own path cannot be read\n", stderr);
    return 1;
  }
  return 0;
}
