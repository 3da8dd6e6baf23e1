/*
 * Splits a command string in one pass, then sorts the words into command, switches and operands.
 * Quotes are gone by the time words are sorted, so a quoted word beginning with the switch
 * character still counts as a switch.
 */
#include "common/command_line.h"

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      // A quote opens a word by itself, so "" yields an empty word instead of none.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool ParseCommandLine(const std::string& commandLine, char switchChar, bool commandIsSwitch,
                      ParsedCommand& out) {
  out = ParsedCommand{};
  std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.empty()) return false;
  size_t i = 0;
  if (!commandIsSwitch) {
    out.command = words[i++];
  }
  for (; i < words.size(); ++i) {
    const std::string& w = words[i];
    // A lone switch character is an operand.
    if (w.size() > 1 && w[0] == switchChar) {
      if (commandIsSwitch && out.command.empty()) out.command = w;
      else out.switches.push_back(w);
    } else {
      out.operands.push_back(w);
    }
  }
  return !out.command.empty();
}
