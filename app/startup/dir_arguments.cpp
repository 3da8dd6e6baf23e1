#include "app/startup/dir_arguments.h"

#include "base/attributes.h"
#include "base/drives.h"
#include "base/names.h"
#include "listing/classify.h"
#include "listing/file_entry.h"
#include "win16/text.h"

#include <cstring>

std::vector<std::string> CommandWords(const char* commandLine) {
  std::vector<std::string> words;
  if (!commandLine) return words;
  const char* p = commandLine;
  for (;;) {
    while (*p == ' ') ++p;
    if (*p == '\0') break;
    if (*p != '/' && *p != '-') {
      const char* begin = p;
      char stop = ' ';
      if (*p == '"') {
        ++begin;
        stop = '"';
      }
      size_t length = 0;
      while (begin[length] != '\0' && begin[length] != stop) length = Cp932Next(begin, length);
      words.emplace_back(begin, Cp932CutLength(begin, length, COMMAND_WORD_LIMIT));
    }
    const char* blank = Cp932FindByte(p, ' ');
    if (!blank) break;
    p = blank;
  }
  return words;
}

bool IsDirectoryArgument(const char* word) {
  size_t length = std::strlen(word);
  if (length == 3 && word[1] == ':' && word[2] == '\\') {
    char letter = word[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    return letter >= 'A' && letter <= 'Z' && CheckDrive(letter - 'A' + 1, false, nullptr);
  }
  // A start directory is a path buffer; anything longer can name nothing.
  if (length == 0 || length >= DOS_PATH_SIZE) return false;
  FileEntry entry;
  return FindEntry(&entry, word, MASK_ALL) && (entry.attributes & (ATTR_DIRECTORY | CLASS_PACKED)) != 0;
}

std::vector<std::string> DirectoryArguments(const char* commandLine) {
  std::vector<std::string> accepted;
  for (std::string& word : CommandWords(commandLine)) {
    if (IsDirectoryArgument(word.c_str())) accepted.push_back(std::move(word));
  }
  return accepted;
}

int UseDirectoryArguments(const std::vector<std::string>& words, char* startDir, const InstanceStarter& starter) {
  int started = 0;
  for (const std::string& word : words) {
    if (startDir[0] == '\0') {
      Cp932CopyCut(startDir, word.c_str(), DOS_PATH_SIZE);
      continue;
    }
    // The new instance reads its command line word by word too, so a word
    // with blanks must stay one word there.
    char argument[COMMAND_WORD_LIMIT + 3];
    if (!QuoteName(argument, sizeof argument, word.c_str())) continue;
    // Counted before the call and whatever the starter returns, so the result is requests made,
    // not instances running.
    ++started;
    if (starter) starter(argument);
  }
  return started;
}
