// The command strings ISH.DLL accepts (see the table in ish_command_line.cpp).
#pragma once

#include "ish/ish_variant.h"

#include <cstdint>
#include <string>
#include <vector>

// One parsed command: what to do, with which files, where to.
struct IshCommand {
  enum class Kind { Decode, Encode, Test, Help } kind = Kind::Help;
  IshVariant variant = IshVariant::Jis7;  // encode: the variant to write
  uint32_t volumeLines = 0;               // encode: lines per volume, 0 for one file
  bool crlf = true;                       // encode: CR LF line ends
  bool hasTarget = false;                 // /f= given
  std::string target;                     // cp932 DOS folder
  std::vector<std::string> files;         // cp932 DOS paths, at least one
};

// Parses a command string. Returns ARC_OK, or ARC_BAD_COMMAND with the
// reason (one line of text) in `error`.
int ParseIshCommand(const std::string& commandLine, IshCommand& command, std::string& error);

// The usage text shown for "/?" and after a malformed command.
const char* IshUsageText();
