// The command strings that the program hands to an archiver library.
#pragma once

#include <string>
#include <vector>

// Splits a command string into words: blanks (space and tab) separate words;
// a double quote starts or ends a quoted run that may hold blanks (the quotes
// are removed). A backslash is never an escape: "C:\MY DIR\" is one word
// ending in a backslash. Words are cp932 bytes as given.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The parsed form: the command word (for example "x", "u", "-v"), the switches
// in order (words starting with `switchChar`, as written, without merging),
// and the other words (archive, target, names) in order.
struct ParsedCommand {
  std::string command;
  std::vector<std::string> switches;
  std::vector<std::string> operands;
};

// Parses a command string. With `commandIsSwitch` the first switch-like word
// is the command itself (UNZIP's "-v", "-u", "-x"; ISH's "/q", "/s"). Returns
// false for an empty command string.
bool ParseCommandLine(const std::string& commandLine, char switchChar, bool commandIsSwitch,
                      ParsedCommand& out);
