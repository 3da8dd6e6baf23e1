// Command lines: a file or program named on one (quoted as QuoteName does,
// never past the longest line a program is started with), the "dos" shorthand,
// and running a line in a folder with the execution dialog first.
#pragma once

#include <cstddef>
#include <string>

class LaunchHost;

// The longest command line a program is started with.
constexpr size_t OPEN_LINE_LIMIT = 607;
// The size of a command line buffer, its NUL included.
constexpr size_t OPEN_LINE_SIZE = OPEN_LINE_LIMIT + 1;

// A box text: `format` with its "%s" replaced by `argument`.
std::string WithArgument(const char* format, const char* argument);

// Appends `name` to the line in `buffer` (OPEN_LINE_SIZE bytes), in double
// quotes when it holds a blank or another separator. False, the line
// unchanged, when it would pass OPEN_LINE_LIMIT bytes or `name` holds a
// double quote (which no quoting can carry).
bool AppendName(char* buffer, const char* name);

// Appends `text` as it is. False, the line unchanged, when it would pass
// OPEN_LINE_LIMIT bytes.
bool AppendText(char* buffer, const char* text);

// `program` quoted, a blank, `options` and a blank when not empty, and
// `file` quoted, into `out` (OPEN_LINE_SIZE bytes). False, `out` empty, when
// the line would pass OPEN_LINE_LIMIT bytes or a name holds a double quote.
bool BuildOpenLine(char* out, const char* program, const char* options, const char* file);

// The line with "dos" alone or "dos" and a blank at its start (any case)
// turned into "command.com /k" and the rest, into `out` (OPEN_LINE_SIZE
// bytes). False, `out` empty, when it would not fit; a line without the
// shorthand is copied unchanged.
bool RewriteDosCommand(const char* line, char* out);

// True when the program the line names (its first word) is a batch file or
// a PIF, which this system never hands to a command interpreter.
bool NamesBatchFile(const char* line);

// Runs `line` in `directory` (empty: the window's folder): with `confirm`
// the execution dialog shows it first (Cancel is no failure). A folder that
// cannot be entered, a batch file, a line too long and a start that fails
// are each reported in a box. True unless something asked for did not start.
bool RunCommandLine(LaunchHost& host, const char* line, const char* directory, bool confirm);
