// The program's home directory: where it comes from (the "/H=" option or the
// program file's own directory) and the check that the program lives there.
#pragma once

#include "win16/types.h"

// The program file's name, which the home directory must hold.
extern const char kProgramFileName[];  // "KOVRA16.EXE"

// The home directory for `commandLine` into the 304-byte `out`: the value of
// "/H=" when given, else `modulePath` cut at its last backslash (with a
// backslash appended when fewer than 3 bytes remain); an empty result becomes
// the current directory.
void ResolveHomeDirectory(char* out, const char* commandLine, const char* modulePath);

// Why a home directory cannot be used.
enum class HomeCheck {
  Usable,          // entered, and the program file is there
  CannotEnter,     // the directory could not be made current
  ProgramMissing,  // the program file is not in it
};

// Makes `home` the current directory (offering the drive retry box) and looks
// for the program file there.
HomeCheck CheckHomeDirectory(const char* home);

// Shows the box that tells the user to run the program from its own
// directory (caption "Error!", warning icon).
void ShowHomeDirectoryError();

// Resolves and checks the home directory of `commandLine`, then sets homeDir
// and tempDir and creates tempDir. On an unusable directory shows the error
// box and returns false; the program must then end without a window.
bool EnterHomeDirectory(const char* commandLine, const char* modulePath);
