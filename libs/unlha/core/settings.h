// The library's own settings: what "u", "a" and "m" use when their command
// names no method or header level. Kept for the life of the process and
// changed through the settings dialog.
#pragma once

#include <string>

namespace unlha {

struct Settings {
  int method = 5;  // 5 lh5, 6 lh6, 7 lh7
  int level = 2;   // header level of new members: 0, 1 or 2
};

// The settings in force (one set per process).
Settings& CurrentSettings();

// The switches that ask for `settings` explicitly ("-jm2 -h2" for lh5 at
// level 2): the option text the settings dialog hands back.
std::string SettingsSwitches(const Settings& settings);

}  // namespace unlha
