// What opening and running files need of the window they start from: its
// settings and associations, its folder, the boxes and dialogs it shows, and
// the starts themselves. The file list window answers it on screen through
// the layer; tests answer it from a script and note what would have started.
#pragma once

#include "win16/types.h"

#include <cstddef>

class ExtList;
struct SettingsRecord;

class LaunchHost {
 public:
  virtual ~LaunchHost() = default;

  // The settings with the default viewer and editor.
  virtual const SettingsRecord& Settings() const = 0;
  // The program's own extension associations.
  virtual const ExtList& Associations() const = 0;
  // The folder the window lists (an archive's path in archive view).
  virtual const char* WindowPath() const = 0;

  // Makes `directory` the current directory, with the drive's retry box.
  virtual bool EnterDirectory(const char* directory) = 0;
  // The execution dialog over `line` (`size` bytes, in and out): false when
  // nothing is to run (Cancel, or an empty line, which it reports itself).
  virtual bool EditCommandLine(char* line, size_t size) = 0;
  // Asks Yes/No, No the default, whether a registry file may be run.
  virtual bool ConfirmRegistryUpdate() = 0;
  // A warning box with `text` and `caption` (null: the system's).
  virtual void Warn(const char* text, const char* caption) = 0;

  // Starts the command line `line` in the current directory: WinExec's answer.
  virtual UINT Start(const char* line) = 0;
  // The program Windows opens `name` (relative to `directory`) with, into
  // the 304-byte `program`: FindExecutable's answer.
  virtual UINT FindProgram(const char* name, const char* directory, char* program) = 0;
  // Opens the document `path` with its Windows association in `directory`:
  // ShellExecute's answer.
  virtual UINT OpenDocument(const char* path, const char* directory) = 0;
};
