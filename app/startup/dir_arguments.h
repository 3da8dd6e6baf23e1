// The words of the command line that are not options: directories, archives
// and drive roots to show. The first fills this instance's start directory;
// each further one opens in a new instance.
#pragma once

#include "app/startup/instances.h"

#include <cstddef>
#include <string>
#include <vector>

// The longest word taken from the command line, in bytes.
constexpr size_t COMMAND_WORD_LIMIT = 1023;

// The words of `commandLine` that are not options ("/..." or "-..."), in
// order: blanks are skipped; a word opening with a double quote runs to the
// next one, any other to the next blank, cut at COMMAND_WORD_LIMIT bytes. The
// next word is looked for from the first blank after a word's start, so the
// rest of a quoted word with blanks comes back as further words.
std::vector<std::string> CommandWords(const char* commandLine);

// True when `word` names an existing directory, an archive the program can
// open, or is exactly a drive root "X:\" of a drive that answers (checked
// without the retry box).
bool IsDirectoryArgument(const char* word);

// The words of `commandLine` that IsDirectoryArgument accepts.
std::vector<std::string> DirectoryArguments(const char* commandLine);

// Gives each of `words` its place: into the 304-byte `startDir` while that
// is empty, else to a new instance through `starter` (quoted when it holds a
// blank or another separator). Returns the number of instances asked for.
int UseDirectoryArguments(const std::vector<std::string>& words, char* startDir, const InstanceStarter& starter);
