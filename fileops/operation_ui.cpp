#include "fileops/operation_ui.h"

#include "win16/user.h"

#include <cstdio>

int OperationUi::ReportError(const char* format, ...) {
  // The boxes of the file operations name a path or two: 1024 bytes hold
  // two 303-byte paths with the longest of their texts.
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return Ask(text, "Error!", MB_OK | MB_ICONEXCLAMATION);
}

int OperationUi::Warn(const char* text) { return Ask(text, nullptr, MB_OK | MB_ICONEXCLAMATION); }

int OperationUi::Note(const char* text) { return Ask(text, nullptr, MB_OK | MB_ICONINFORMATION); }

bool OperationUi::AskYesNo(const char* text, const char* caption, UINT icon) {
  return Ask(text, caption, MB_YESNO | icon) == IDYES;
}
