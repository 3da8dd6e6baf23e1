/*
 * Composes command lines in fixed buffers and starts them from a chosen folder. AppendText
 * enforces the length limit for the other builders, which empty their output first and add to it
 * piece by piece. RunCommandLine enters the folder, lets the user edit the line if asked to,
 * expands the shorthand, turns batch files away and then starts the program, so expansion and
 * batch check work on the text as edited.
 */
#include "launch/command_line.h"

#include "base/names.h"
#include "launch/launch_host.h"
#include "launch/launch_texts.h"
#include "win16/text.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace launch_text;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Folds just the letters A to Z, so the answer does not depend on the locale. Callers check the
// lengths beforehand, since the loop does not stop at a NUL that both texts share.
bool SameLetters(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string WithArgument(const char* format, const char* argument) {
  std::string text = format;
  size_t at = text.find("%s");
  // The first "%s" alone is replaced, and percent signs in the argument stay plain text.
  if (at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

bool AppendName(char* buffer, const char* name) {
  if (std::strchr(name, '"')) return false;
  char quoted[OPEN_LINE_SIZE];
  if (!QuoteName(quoted, sizeof quoted, name)) return false;
  return AppendText(buffer, quoted);
}

bool AppendText(char* buffer, const char* text) {
  size_t used = std::strlen(buffer);
  size_t length = std::strlen(text);
  // The limit leaves room for the NUL: 600 bytes used and 7 more give 607, and the NUL copied with
  // them takes the last of the 608.
  if (used + length > OPEN_LINE_LIMIT) return false;
  std::memcpy(buffer + used, text, length + 1);
  return true;
}

bool BuildOpenLine(char* out, const char* program, const char* options, const char* file) {
  out[0] = '\0';
  bool fits = AppendName(out, program) && AppendText(out, " ");
  if (fits && options && options[0]) fits = AppendText(out, options) && AppendText(out, " ");
  if (fits) fits = AppendName(out, file);
  if (!fits) out[0] = '\0';
  return fits;
}

bool RewriteDosCommand(const char* line, char* out) {
  out[0] = '\0';
  // "dos dir" becomes "command.com /k dir", the blank coming from the rest of the line, while
  // "dosprmpt" stays as it is because its fourth byte is neither a blank nor the end.
  bool shorthand = std::strlen(line) >= 3 && SameLetters(line, "dos", 3) && (line[3] == '\0' || line[3] == ' ');
  if (!shorthand) return AppendText(out, line);
  return AppendText(out, "command.com /k") && AppendText(out, line + 3);
}

bool NamesBatchFile(const char* line) {
  while (IsBlank(*line)) ++line;
  // The first word, a quoted stretch holding its blanks.
  std::string word;
  bool quoted = false;
  for (size_t i = 0; line[i] && (quoted || !IsBlank(line[i]));) {
    if (line[i] == '"') {
      quoted = !quoted;
      ++i;
      continue;
    }
    size_t next = Cp932Next(line, i);
    word.append(line + i, next - i);
    i = next;
  }
  const char* slash = Cp932FindLastByte(word.c_str(), '\\');
  // The dot is looked for after the last backslash, so a folder named like a batch file does not
  // make the program inside it count as one.
  const char* name = slash ? slash + 1 : word.c_str();
  const char* dot = Cp932FindLastByte(name, '.');
  if (!dot) return false;
  return std::strlen(dot) == 4 && (SameLetters(dot, ".bat", 4) || SameLetters(dot, ".pif", 4));
}

bool RunCommandLine(LaunchHost& host, const char* line, const char* directory, bool confirm) {
  if (!directory || !directory[0]) directory = host.WindowPath();
  if (!host.EnterDirectory(directory)) {
    host.Warn(WithArgument(kBadRunDirectory, directory).c_str(), "Error!");
    return false;
  }
  char edited[OPEN_LINE_SIZE] = {};
  if (std::strlen(line) > OPEN_LINE_LIMIT) {
    host.Warn(kLineTooLong, "Error!");
    return false;
  }
  std::strcpy(edited, line);
  if (confirm && !host.EditCommandLine(edited, sizeof edited)) return true;
  char command[OPEN_LINE_SIZE];
  if (!RewriteDosCommand(edited, command)) {
    host.Warn(kLineTooLong, "Error!");
    return false;
  }
  if (NamesBatchFile(command)) {
    host.Warn(WithArgument(kBatchNotRun, command).c_str(), "Error!");
    return false;
  }
  // The dialog may have moved the current directory (its file browser).
  if (confirm && !host.EnterDirectory(directory)) {
    host.Warn(WithArgument(kBadRunDirectory, directory).c_str(), "Error!");
    return false;
  }
  if (host.Start(command) > 32) return true;
  host.Warn(WithArgument(kCannotRun, command).c_str(), "Error!");
  return false;
}
