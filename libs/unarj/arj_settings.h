// The library's own settings: what an existing file at the target gets when
// a command gives neither -u nor -c. Kept for the life of the process and
// changed through the settings dialog.
#pragma once

#include "common/extract_rules.h"

#include <string>

struct ArjSettings {
  OverwriteMode existingFiles = OverwriteMode::Never;
};

// The settings in force (one set per process).
inline ArjSettings& CurrentArjSettings() {
  static ArjSettings settings;
  return settings;
}

// The switch that asks for `settings` explicitly ("-u", "-c", or nothing for
// keeping existing files): the option text the settings dialog hands back.
inline std::string ArjSettingsSwitches(const ArjSettings& settings) {
  switch (settings.existingFiles) {
    case OverwriteMode::IfNewer: return "-u";
    case OverwriteMode::Always: return "-c";
    default: return "";
  }
}
