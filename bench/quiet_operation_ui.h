// The user of the benchmarks' file operations: says yes, replaces what is
// in the way, and never asks to stop; a report box is printed on stderr.
#pragma once

#include "fileops/operation_ui.h"
#include "win16/user.h"

#include <cstdio>

namespace bench {

class QuietUi : public OperationUi {
 public:
  void OpenProgress(ProgressKind, const char*, int) override {}
  void CloseProgress() override {}
  void ShowNames(const char*, const char*) override {}
  void ShowFileProgress(uint64_t, uint64_t) override {}
  void ShowTotalProgress(uint64_t, uint64_t) override {}
  void CountItem() override {}
  void ShowFreeSpace(double) override {}
  bool StopRequested() override { return false; }
  void ClearStopRequest() override {}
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
  bool AskName(char*, const char*, const char*) override { return false; }
};

}  // namespace bench
