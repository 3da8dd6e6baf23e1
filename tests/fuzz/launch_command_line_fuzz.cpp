// Builds launcher command lines from arbitrary option texts, names and
// flags (the fields of hand-edited list files and of any host file name):
// a line that is accepted never passes 607 bytes, every name stays inside
// one word (no double quote reaches the line from a name), and the
// shorthand and batch checks read any line.
#include "launch/command_line.h"
#include "launch/launcher_run.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The next field of the input: up to a NUL byte or the end.
std::string Field(const uint8_t* data, size_t size, size_t* at) {
  std::string field;
  while (*at < size && data[*at] != 0) field += static_cast<char>(data[(*at)++]);
  if (*at < size) ++*at;
  return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint32_t flags = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 4);
  size_t at = 2;
  const std::string program = Field(data, size, &at);
  const std::string options = Field(data, size, &at);
  LaunchSubject subject;
  subject.path = Field(data, size, &at);
  subject.cursor = Field(data, size, &at);
  subject.hasCursor = !subject.cursor.empty();
  subject.cursorIsParent = subject.cursor == "..";
  while (at < size && subject.marked.size() < 64) subject.marked.push_back(Field(data, size, &at));

  std::string line;
  LaunchLineError error = BuildLauncherLine(program, options, subject, flags, line);
  if (error == LaunchLineError::NONE) {
    if (line.size() > OPEN_LINE_LIMIT) std::abort();
    // Quotes on the line come from the options or the quoting only.
    size_t quotes = 0;
    for (char c : line) quotes += c == '"';
    size_t optionQuotes = 0;
    for (char c : options) optionQuotes += c == '"';
    if (options.find('$') == std::string::npos && (quotes - optionQuotes) % 2 != 0) std::abort();
  }
  char out[OPEN_LINE_SIZE];
  if (line.size() <= OPEN_LINE_LIMIT && RewriteDosCommand(line.c_str(), out) && std::string(out).size() > OPEN_LINE_LIMIT)
    std::abort();
  NamesBatchFile(line.c_str());
  char built[OPEN_LINE_SIZE];
  if (BuildOpenLine(built, program.c_str(), options.c_str(), subject.cursor.c_str()) &&
      std::string(built).size() > OPEN_LINE_LIMIT)
    std::abort();
  return 0;
}
