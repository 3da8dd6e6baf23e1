// The command strings of UNZIP.DLL: "-v <archive>" (the listing text),
// "-u"/"-x" <archive> <target\> [<member>...] (extract, replacing existing
// files only when newer / always).
#pragma once

#include "common/output_text.h"

#include <string>

// What a command produced.
struct ZipCommandOutcome {
  int result = 0;        // 0 or an ArchiverResult
  bool listing = false;  // the text is a listing that must fit the caller's buffer whole
};

// Runs one command string, writing its text to `output`.
ZipCommandOutcome RunZipCommand(const std::string& commandLine, OutputText& output);

// True when the DOS path names a ZIP archive libzip can read (`strict`: with
// its consistency check).
bool ZipCheckArchive(const std::string& dosPath, bool strict);
