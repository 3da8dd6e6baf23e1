// Editing an archive's member list: "d" (delete), "n" (rename), and "j"
// (a self-extracting file back to a plain archive).
#pragma once

#include "common/output_text.h"

#include <functional>
#include <string>
#include <vector>

namespace unlha {

// Removes the named members (names as listed; a folder name removes what is
// below it). The other members are kept byte for byte; when none is left the
// archive file is deleted. Returns 0, ARC_NO_FILES when nothing matched, or
// an error (the archive is then unchanged).
int DeleteMembers(const std::string& archiveDos, const std::vector<std::string>& names, OutputText& out);

// Asks for the new path of member `oldPath` (cp932, "\" separators); returns
// false when the user cancelled.
using RenamePrompt = std::function<bool(const std::string& oldPath, std::string& newPath)>;

// Renames member `name` to the path the prompt gives: only that member's
// header is rewritten. Returns 0, ARC_CANCELLED (no prompt, or cancelled),
// ARC_NO_FILES, ARC_BAD_COMMAND (an unsafe or duplicate new path, or one the
// header level cannot hold) or an error.
int RenameMember(const std::string& archiveDos, const std::string& name, const RenamePrompt& prompt,
                 OutputText& out);

// Writes the archive inside self-extracting file `sfxDos` as a plain archive
// `newDos`, which must not exist yet. Returns 0, ARC_CANNOT_WRITE when it
// exists, or an error.
int SfxToArchive(const std::string& sfxDos, const std::string& newDos, OutputText& out);

}  // namespace unlha
