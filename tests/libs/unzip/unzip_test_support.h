// Test support for UNZIP.DLL: the DLL's entry points through dlopen and the
// shared fixtures.
#pragma once

#include "common/dos_time.h"
#include "support/archiver_dll.h"
#include "support/host_files.h"
#include "support/sandbox.h"
#include "win16/types.h"

#include <gtest/gtest.h>

#include <string>

struct UnzipDll : LoadedLibrary {
  ArchiverCommand* UnZip = nullptr;
  ArchiverGetVersion* UnZipGetVersion = nullptr;
  ArchiverGetRunning* UnZipGetRunning = nullptr;
  ArchiverSetBackGroundMode* UnZipSetBackGroundMode = nullptr;
  ArchiverGetBackGroundMode* UnZipGetBackGroundMode = nullptr;
  ArchiverCheckArchive* UnZipCheckArchive = nullptr;
  ArchiverConfigDialog* UnZipConfigDialog = nullptr;

  UnzipDll() : LoadedLibrary(UNZIP_DLL_PATH) {
    if (!handle) return;
    Bind(UnZip, "UnZip");
    Bind(UnZipGetVersion, "UnZipGetVersion");
    Bind(UnZipGetRunning, "UnZipGetRunning");
    Bind(UnZipSetBackGroundMode, "UnZipSetBackGroundMode");
    Bind(UnZipGetBackGroundMode, "UnZipGetBackGroundMode");
    Bind(UnZipCheckArchive, "UnZipCheckArchive");
    Bind(UnZipConfigDialog, "UnZipConfigDialog");
  }

  // Runs a command with a buffer of `size` bytes; the text goes to `text`.
  int Run(const std::string& command, std::string* text = nullptr, size_t size = 65536) {
    return RunArchiverCommand(UnZip, command, text, size);
  }
};

inline std::string ZipFixture(const std::string& name) { return std::string(KOVRA_TESTDATA) + "/zip/" + name; }

// Copies a fixture into the sandbox (writable, so the test may remove it).
inline void CopyFixture(const SandboxDrive& drive, const std::string& fixture, const std::string& as) {
  drive.writeFile(as, ReadHostFile(ZipFixture(fixture)));
}
