// The file list window as the archive view and the archive operations see
// it: its path, listing, cursor and extraction directories.
#pragma once

#include "archive/archive_window.h"

class FileListWin;

class ListArchiveWindow : public ArchiveWindow {
 public:
  explicit ListArchiveWindow(FileListWin& window) : window_(window) {}
  const char* WindowPath() const override;
  Listing& WindowListing() override;
  const FileEntry* CursorEntry() override;
  std::vector<std::string>& TempDirs() override;
  void Reread() override;
  void LeaveArchive() override;
  HWND Owner() const override;

 private:
  FileListWin& window_;
};
