// What the file dialogs know without a window: the filters, the directory
// shown, its files and folders, what a typed name means, and writing the
// chosen path back into the caller's OPENFILENAME.
#pragma once

#include "win16/commdlg.h"

#include <string>
#include <vector>

namespace commdlg {

// One description and pattern pair of lpstrFilter.
struct FileFilter {
  std::string description;
  std::string pattern;  // one or more patterns separated by ";"
};

// The pairs of a filter list (description NUL pattern NUL ... NUL); a pair
// without its pattern ends the list.
std::vector<FileFilter> ParseFilters(const char* filters);

// A directory joined with a name: one "\" between them, double-byte aware.
std::string JoinPath(const std::string& dir, const std::string& name);
// The directory holding `path` ("T:\" for a file in the root).
std::string ParentOf(const std::string& path);
// The last component of `path`.
std::string NameOf(const std::string& path);

// The files of `dir` matching any of the ";"-separated `patterns` (hidden and
// system files left out), sorted ignoring ASCII case, each once.
std::vector<std::string> ListFiles(const std::string& dir, const std::string& patterns);
// The folders of `dir` as "[NAME]", sorted, after "[..]" unless it is a root.
std::vector<std::string> ListFolders(const std::string& dir);

// What a name typed into the dialog asks for.
struct Typed {
  enum Kind {
    Nothing,      // blank: nothing happens
    Folder,       // `path` is a directory to show
    Pattern,      // `path` is a directory to show with `pattern` as the filter
    File,         // `path` is the chosen file's full DOS path
    BadPath,      // the directory part does not exist
    BadName,      // the name cannot be a DOS file name
  } kind = Nothing;
  std::string path;
  std::string pattern;
};

// Reads `text` typed while `dir` is shown: a drive, a folder, a pattern, or a
// file (relative to `dir` unless it names a drive or starts at a root).
// `defExt` (may be null) is added to a file name that has no extension.
Typed ReadTyped(const std::string& dir, const std::string& text, const char* defExt);

// True when `path` names an existing directory; `isFile` (may be null) is
// set when it names an existing file instead.
bool IsFolder(const std::string& path, bool* isFile = nullptr);

// Writes `path` into ofn: lpstrFile, nFileOffset, nFileExtension and
// lpstrFileTitle (cut at a character boundary). Returns 0, or
// FNERR_BUFFERTOOSMALL when lpstrFile is too small (its first two bytes then
// hold the size needed, NUL included, when it has two).
DWORD WriteChosenPath(OPENFILENAME* ofn, const std::string& path);

}  // namespace commdlg
