// The program's arguments as the desktop or a shell hands them over, made
// into the words the program reads: host paths become DOS paths.
#pragma once

#include <string>
#include <vector>

// True when `argument` is in one of the program's option forms: "/" or "-"
// followed by "D=", "P=" or "H=" (and a value), or exactly "MX" or "MN", in
// either case. Such an argument keeps its meaning even where a host file of
// that spelling exists.
bool IsOptionForm(const std::string& argument);

// One argument after conversion.
struct ProgramArgument {
  std::string text;      // cp932, as the program reads it
  bool refused = false;  // a host path no drive reaches: `text` is its UTF-8 form, to be reported
};

// Each of `arguments` (UTF-8 as given): an option form as it is; a path
// naming an existing host file or folder (absolute, or relative to the
// process's folder) as its DOS path; anything else converted to cp932 where
// it can be, else left as given.
std::vector<ProgramArgument> ProgramArguments(const std::vector<std::string>& arguments);

// The text of the box that refuses host path `utf8Path` (cp932).
std::string UnreachablePathText(const std::string& utf8Path);
