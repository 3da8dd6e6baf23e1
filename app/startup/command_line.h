// The options of the program's command line. Each option is found by a
// substring search in four spellings ("/D=", "/d=", "-D=", "-d="), so it may
// stand anywhere, also inside another word.
#pragma once

#include "config/status_file.h"
#include "win16/types.h"

#include <cstddef>

// The first position of `pattern` in `text` that starts a character (never
// the trail byte of a double-byte character), or null.
const char* FindText(const char* text, const char* pattern);

// The first spelling of option `name` found in `commandLine`, trying "/NAME",
// "/name", "-NAME", "-name" in that order (`name` is given in upper case, as
// "D=" or "MX"). Returns the position of the spelling's first byte, or null.
const char* FindOption(const char* commandLine, const char* name);

// The value of a "X=" option that stands at `option`: after the three bytes
// and an optional double quote, up to the closing double quote of a quoted
// value, or to the first blank or double quote of a plain one. Copies it
// into `out` of `size` bytes, cut without splitting a character.
void OptionValue(char* out, size_t size, const char* option);

// What the options of one command line ask for.
struct StartOptions {
  bool hasDirectory;                // "/D=" was given
  char directory[DOS_PATH_SIZE];    // its value
  bool hasPosition;                 // "/P=" was given
  int left, top, right, bottom;     // its numbers (0 where missing)
  bool maximize;                    // "/MX"
  bool minimize;                    // "/MN"
};

// The options "/D=", "/P=", "/MX" and "/MN" of `commandLine`. The numbers of
// "/P=" are read as "%d,%d,%d,%d" from the second character after its "=".
StartOptions ReadStartOptions(const char* commandLine);

// Lets `options` override the saved state `start`: the directory, the
// rectangle (only when its right edge is above 0) and the two flags.
void ApplyStartOptions(const StartOptions& options, StatusRecord* start);
