#include "unlha/core/settings.h"

namespace unlha {

Settings& CurrentSettings() {
  static Settings settings;
  return settings;
}

std::string SettingsSwitches(const Settings& settings) {
  // "-jm2" is lh5, "-jm3" lh6, "-jm4" lh7: the method number less three.
  int jm = settings.method >= 5 && settings.method <= 7 ? settings.method - 3 : 2;
  return "-jm" + std::to_string(jm) + " -h" + std::to_string(settings.level);
}

}  // namespace unlha
