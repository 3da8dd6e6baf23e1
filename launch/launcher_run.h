// Running a launcher entry: its options with the macros filled from the
// window's folder, cursor and marks, the files its flags add, once or once
// per marked file, each through the execution dialog when asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LaunchHost;

// The launcher entry flag bits.
constexpr uint32_t LAUNCH_CONFIRM = 0x0001;         // show the line in the execution dialog
constexpr uint32_t LAUNCH_FULL_PATH = 0x0010;       // pass the cursor file's (or marked files') full path
constexpr uint32_t LAUNCH_NAME = 0x0020;            // pass the cursor file's name
constexpr uint32_t LAUNCH_ALL_MARKED = 0x0100;      // pass every marked file at once
constexpr uint32_t LAUNCH_EACH_MARKED = 0x0200;     // run once for each marked file

// What a launcher entry is run on.
struct LaunchSubject {
  std::string path;               // the window's folder (or archive)
  bool hasCursor = false;         // the listing has a cursor entry
  bool cursorIsParent = false;    // and it is ".."
  std::string cursor;             // its name
  std::vector<std::string> marked;  // the marked names, in list order
};

// Why an argument text could not be built.
enum class LaunchLineError { NONE, TOO_LONG, QUOTE_IN_NAME };

// The argument text of one run into `out`: the options with "$$", "$C",
// "$X", "$D", "$P", "$T" and "$t" replaced (names quoted as QuoteName does),
// then the files the flags add. NONE, or why it cannot be built.
LaunchLineError BuildLauncherArguments(const std::string& options, const LaunchSubject& subject, uint32_t flags,
                                       std::string& out);

// The command line of one run: `program` quoted, and a blank and the
// argument text when there is one. NONE, or why it cannot be built.
LaunchLineError BuildLauncherLine(const std::string& program, const std::string& options,
                                  const LaunchSubject& subject, uint32_t flags, std::string& out);

// Runs the entry (`program`, `options`, working `directory`, `flags`) on
// `subject`: with LAUNCH_EACH_MARKED and marks, once per marked file as if
// the cursor stood on it; else once. A line that cannot be built is
// reported. True when every run started or was declined in the dialog.
bool RunLauncherEntry(LaunchHost& host, const LaunchSubject& subject, const char* program, const char* options,
                      const char* directory, uint32_t flags);
