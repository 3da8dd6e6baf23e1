// The command strings of the main entry point, parsed and carried out.
#pragma once

#include "common/output_text.h"
#include "unlha/core/edit.h"

#include <string>

namespace unlha {

// Sets the prompt that "n" asks for a new name (none: "n" is cancelled).
void SetRenamePrompt(RenamePrompt prompt);

// Runs one command string ("x -c0 A.LZH C:\OUT\ NAME ...", "u", "m", "d", "n",
// "s", "j", "t", "l"). Returns 0 or an ArchiverResult; ARC_BAD_COMMAND for an
// unknown command or switch.
int RunCommand(const std::string& commandLine, OutputText& out);

}  // namespace unlha
