// What the archive view and the archive operations need of the file list
// window they work for, and of the user: the window's path, listing,
// cursor and temporary directories, and the archive questions (the packed
// overwrite dialog, the kind of self-extracting file, the edit warning).
// The file list window and the dialogs are one side of this; tests are
// another.
#pragma once

#include "listing/listing.h"
#include "win16/types.h"

class OperationUi;

#include <string>
#include <vector>

class ArchiveWindow {
 public:
  virtual ~ArchiveWindow() = default;
  // The window's current path: a directory, or the archive it shows.
  virtual const char* WindowPath() const = 0;
  // Its listing.
  virtual Listing& WindowListing() = 0;
  // The entry under its cursor, or null.
  virtual const FileEntry* CursorEntry() = 0;
  // Its temporary extraction directories.
  virtual std::vector<std::string>& TempDirs() = 0;
  // Reads its listing again.
  virtual void Reread() = 0;
  // Leaves the archive it shows for the directory holding it, and reads that.
  virtual void LeaveArchive() = 0;
  // The window, as owner of boxes (may be null).
  virtual HWND Owner() const { return nullptr; }
};

class ArchiveQuestions {
 public:
  virtual ~ArchiveQuestions() = default;
  // The packed overwrite dialog for the conflicting names `names`, `mode`
  // preselected: the chosen mode (4, 5 or 6), or 0 for Cancel.
  virtual int PackedOverwrite(const char* names, int mode) = 0;
  // The kind of self-extracting file to make of `path`: 1 DOS, 2 Windows,
  // 3 Windows with its settings, or 0 for Cancel.
  virtual int SelfExtractingType(const char* path) = 0;
  // The archiver command to run: the kind of its library (1 LZH, 2 ZIP,
  // 4 ARJ, 7 RAR, 15 ISH) into `kind` and its command line into `command`;
  // false for Cancel.
  virtual bool ArchiverCommand(int& kind, std::string& command) {
    (void)kind;
    (void)command;
    return false;
  }
  // Shows an archiver command's output.
  virtual void ShowOutput(const char* text) { (void)text; }
  // The interface the file operations a restore runs speak through (the
  // join of divided files), or null when there is none.
  virtual OperationUi* Operations() { return nullptr; }
};
