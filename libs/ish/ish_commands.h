// Runs the command strings of ISH.DLL against files: decoding ISH text into
// files, encoding files into ISH text, testing.
#pragma once

#include "common/output_text.h"

#include <functional>
#include <string>

// Maps a cp932 DOS path (absolute or relative) to its host path; returns 0
// or a DOS error.
using IshPathResolver = std::function<unsigned(const std::string& dosPath, std::string& hostPath)>;

// The tag this library writes at the end of a title line.
extern const char* const kIshWriterTag;

// Runs `commandLine` (see ish_command_line.cpp), reporting in `out` with one
// line per file. Returns ARC_OK or the result code of the first failure;
// every file that could be done is done.
int RunIshCommand(const std::string& commandLine, const IshPathResolver& resolve, OutputText& out);

// True when the host file at `hostPath` is ISH text (holds a valid header line).
bool IsIshFile(const std::string& hostPath);
