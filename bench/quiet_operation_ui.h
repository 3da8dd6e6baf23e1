// The user of the benchmarks' file operations: says yes, replaces what is
// in the way, and never asks to stop; a report box is printed on stderr.
#pragma once

#include "fileops/quiet_operation_ui.h"
#include "win16/user.h"

#include <cstdio>

namespace bench {

class QuietUi : public QuietOperationUi {
 public:
  int Ask(const char* text, const char*, UINT style) override {
    if ((style & MB_TYPEMASK) == MB_OK) std::fprintf(stderr, "box: %s\n", text);
    return IDYES;
  }
  bool AskConflict(ConflictQuestion& q) override {
    q.method = OW_ALWAYS;
    return true;
  }
  bool AskDelete(DeleteQuestion& q) override {
    q.answer = 1;
    return true;
  }
};

}  // namespace bench
