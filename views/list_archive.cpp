#include "views/list_archive.h"

#include "views/file_list_win.h"

const char* ListArchiveWindow::WindowPath() const { return window_.path; }

Listing& ListArchiveWindow::WindowListing() { return window_.listing; }

const FileEntry* ListArchiveWindow::CursorEntry() {
  if (!window_.listing.GoTo(window_.cursor)) return nullptr;
  return window_.listing.current();
}

std::vector<std::string>& ListArchiveWindow::TempDirs() { return window_.tempList; }

void ListArchiveWindow::Reread() { window_.Refresh(true, false, true); }

void ListArchiveWindow::LeaveArchive() { window_.ChangeWindowPath(nullptr, true); }

HWND ListArchiveWindow::Owner() const { return window_.Handle(); }
