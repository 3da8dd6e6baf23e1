// The file list window as the opener and the launcher see it: its settings,
// the association list read from its file at each use (so a change saved
// by any instance shows at once), its folder, boxes over the window, the
// execution dialog, and the starts through the layer.
#pragma once

#include "launch/launch_host.h"
#include "launch/launcher_run.h"
#include "launch/list_files.h"

class FileListWin;

class ListLaunchHost : public LaunchHost {
 public:
  explicit ListLaunchHost(FileListWin& window);

  const SettingsRecord& Settings() const override;
  const ExtList& Associations() const override { return associations_; }
  const char* WindowPath() const override;
  bool EnterDirectory(const char* directory) override;
  bool EditCommandLine(char* line, size_t size) override;
  bool ConfirmRegistryUpdate() override;
  void Warn(const char* text, const char* caption) override;
  UINT Start(const char* line) override;
  UINT FindProgram(const char* name, const char* directory, char* program) override;
  UINT OpenDocument(const char* path, const char* directory) override;

 private:
  FileListWin& window_;
  ExtList associations_;
};

// The window's folder, cursor entry and marked names, for a launcher entry.
LaunchSubject SubjectOf(FileListWin& window);
