#include "app/startup/command_line.h"

#include "win16/text.h"

#include <climits>
#include <cstdlib>
#include <cstring>

const char* FindText(const char* text, const char* pattern) {
  if (!text || !pattern) return nullptr;
  size_t length = std::strlen(pattern);
  for (size_t i = 0; text[i] != '\0'; i = Cp932Next(text, i)) {
    if (std::strncmp(text + i, pattern, length) == 0) return text + i;
  }
  return length == 0 ? text : nullptr;
}

const char* FindOption(const char* commandLine, const char* name) {
  char spelling[8];
  size_t length = std::strlen(name);
  if (length + 2 > sizeof spelling) return nullptr;
  for (char prefix : {'/', '-'}) {
    for (bool lower : {false, true}) {
      spelling[0] = prefix;
      for (size_t i = 0; i <= length; ++i) {
        char c = name[i];
        spelling[i + 1] = (lower && c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      }
      if (const char* found = FindText(commandLine, spelling)) return found;
    }
  }
  return nullptr;
}

void OptionValue(char* out, size_t size, const char* option) {
  if (size == 0) return;
  out[0] = '\0';
  if (!option) return;
  const char* value = option;
  for (int i = 0; i < 3 && *value != '\0'; ++i) ++value;
  bool quoted = *value == '"';
  if (quoted) ++value;
  // A quoted value keeps its blanks; a plain one ends at the first blank or
  // quote, so a quoted word later on the line is not swallowed.
  size_t end = 0;
  if (quoted) {
    const char* close = Cp932FindByte(value, '"');
    if (close) {
      end = static_cast<size_t>(close - value);
    } else {
      const char* blank = Cp932FindByte(value, ' ');
      end = blank ? static_cast<size_t>(blank - value) : std::strlen(value);
    }
  } else {
    while (value[end] != '\0' && value[end] != ' ' && value[end] != '"') end = Cp932Next(value, end);
  }
  size_t copy = Cp932CutLength(value, end, size - 1);
  std::memcpy(out, value, copy);
  out[copy] = '\0';
}

namespace {

// Reads up to four numbers "a,b,c,d" into left, top, right and bottom, as
// "%d,%d,%d,%d" does: blanks before a number are skipped, the commas must
// follow directly, and reading stops at the first mismatch. A number too
// large for an int is clamped instead of overflowing.
void ReadNumbers(const char* text, int* const (&fields)[4]) {
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (*text != ',') return;
      ++text;
    }
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text) return;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    *fields[i] = static_cast<int>(value);
    text = end;
  }
}

}  // namespace

StartOptions ReadStartOptions(const char* commandLine) {
  StartOptions options;
  std::memset(&options, 0, sizeof options);
  if (!commandLine) return options;
  if (const char* option = FindOption(commandLine, "D=")) {
    options.hasDirectory = true;
    OptionValue(options.directory, sizeof options.directory, option);
  }
  if (const char* option = FindOption(commandLine, "P=")) {
    options.hasPosition = true;
    // The first character after "=" is a separator and is skipped, but never
    // the terminator.
    const char* numbers = option + 3;
    numbers += Cp932Next(numbers, 0);
    int* const fields[4] = {&options.left, &options.top, &options.right, &options.bottom};
    ReadNumbers(numbers, fields);
  }
  options.maximize = FindOption(commandLine, "MX") != nullptr;
  options.minimize = FindOption(commandLine, "MN") != nullptr;
  return options;
}

void ApplyStartOptions(const StartOptions& options, StatusRecord* start) {
  if (options.hasDirectory) Cp932CopyCut(start->dirName, options.directory, sizeof start->dirName);
  if (options.hasPosition && options.right > 0) {
    start->left = static_cast<int16_t>(options.left);
    start->top = static_cast<int16_t>(options.top);
    start->right = static_cast<int16_t>(options.right);
    start->bottom = static_cast<int16_t>(options.bottom);
  }
  if (options.maximize) start->maximized = 1;
  if (options.minimize) start->minimized = 1;
}
