// Member paths inside archives: separators and the safety of extraction.
#pragma once

#include <string>

// Turns every separator of a cp932 member path into "/": "\" only where it is
// a character of its own (never the trail byte of 表, ソ, 能), "/" itself, and
// with `lzhSeparator` also the 0xFF byte of LZH directory fields.
std::string NormalizeMemberPath(const std::string& cp932Path, bool lzhSeparator);

// True when a normalized member path is safe to extract below a target folder:
// not empty, no leading "/", no drive prefix "X:", no empty, "." or ".."
// component. A trailing "/" (a directory member) is allowed.
bool IsSafeMemberPath(const std::string& normalizedPath);
