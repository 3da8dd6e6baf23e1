// The library's own settings: what an encode command uses when it names no
// variant ("/s"), no volume size and no line end. Kept for the life of the
// process and changed through the settings dialog.
#pragma once

#include "ish/ish_variant.h"

#include <cstdint>
#include <string>

struct IshEncodeSettings {
  IshVariant variant = IshVariant::Jis7;
  uint32_t volumeLines = 0;  // lines per volume, 0 for one file
  bool crlf = true;          // CR LF line ends; false for bare LF
};

// The settings in force (one set per process).
IshEncodeSettings& CurrentIshEncodeSettings();

// The switches that ask for `settings` explicitly ("/s8 /mv=2000 /lf"): the
// option text the settings dialog hands back for encoding.
std::string IshEncodeSwitches(const IshEncodeSettings& settings);
