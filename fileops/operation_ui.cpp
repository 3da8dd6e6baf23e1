#include "fileops/operation_ui.h"

#include "win16/user.h"

#include <cstdio>
#include <cstring>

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

bool OperationUi::AskFolder(char* path, const char* caption, const char*, const char* text) {
  // The name box holds 261 bytes: a longer directory is not offered cut.
  char name[262] = {};
  if (std::strlen(path) < sizeof name) std::memcpy(name, path, std::strlen(path) + 1);
  if (!AskName(name, caption, text)) return false;
  std::memcpy(path, name, std::strlen(name) + 1);
  return true;
}
