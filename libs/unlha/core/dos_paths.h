// DOS paths of the command strings and their host forms.
#pragma once

#include <string>

namespace unlha {

// True when cp932 `path` ends in a "\" or "/" that is a character of its own
// (not the trail byte of a double-byte character), or in ":" (a drive).
bool EndsWithSeparator(const std::string& path);

// `folder` joined with a "/"-separated relative member path, as a DOS path
// with "\" separators.
std::string JoinDos(const std::string& folder, const std::string& relative);

// The host path of a DOS path (the layer's resolution); false when it cannot
// be resolved.
bool HostOf(const std::string& dosPath, std::string& host);

// The current directory of the current drive as a DOS path ("C:\WORK").
std::string CurrentDosFolder();

// The host folder of host path `path` (everything before its last "/").
std::string HostParent(const std::string& path);

// The part of cp932 `path` after its last separator.
std::string LastComponent(const std::string& path);

// True when DOS path `path` is absolute: starts with a drive ("X:") or a "\".
bool IsAbsoluteDos(const std::string& path);

}  // namespace unlha
