/*
 * Runs the file search of a list window from question to result. SearchFiles asks for a pattern
 * and a start folder, checks both, walks the tree into a list of hits and lets the user choose
 * one. HitFolder then splits the chosen path, and the window moves to that folder before the
 * cursor is set, because the name can be found only in the new listing.
 */
#include "views/file_list_search.h"

#include "base/paths.h"
#include "fileops/dialog_operation_ui.h"
#include "fileops/directories.h"
#include "fileops/file_search.h"
#include "fileops/search_texts.h"
#include "views/file_list_win.h"
#include "views/find_dialogs.h"
#include "views/list_dispatcher.h"
#include "win16/text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

using namespace search_text;

bool HitFolder(const char* hit, char* folder, char* name) {
  const char* slash = Cp932FindLastByte(hit, '\\');
  if (!slash) return false;
  Cp932CopyCut(name, slash + 1, DOS_NAME_SIZE);
  size_t length = static_cast<size_t>(slash - hit);
  // For "C:\X.TXT" the backslash is at 2, so it is kept and gives "C:\"; for "C:\A\X.TXT" it is at
  // 4 and the folder is "C:\A".
  if (length == 2) ++length;  // "X:" is the drive's root
  Cp932CopyCut(folder, hit, std::min<size_t>(length + 1, DOS_PATH_SIZE));
  return true;
}

bool SearchFiles(FileListWin& w) {
  char pattern[262] = {};
  char typed[DOS_PATH_SIZE];
  std::snprintf(typed, sizeof typed, "%s", w.path);
  bool includeDirectories = false;
  int drive = std::toupper(static_cast<unsigned char>(w.path[0])) - 'A' + 1;
  if (!DialogGetFindFile(ParentObject(w), drive, pattern, typed, &includeDirectories)) return false;
  // Trailing spaces are cut, so a pattern of spaces alone counts as empty below.
  for (size_t n = std::strlen(pattern); n > 0 && pattern[n - 1] == ' '; --n) pattern[n - 1] = '\0';
  DialogOperationUi ui(ParentObject(w));
  char directory[DOS_PATH_SIZE];
  if (std::strchr(typed, '*') || !ResolveDirectory(ui, w.path, typed, directory, false, false)) {
    ui.ReportError(kNoDirectory, typed);
    return false;
  }
  if (!pattern[0]) {
    ui.Warn(kNoPattern);
    return false;
  }
  const SettingsRecord& settings = w.settings();
  SearchRequest request;
  request.directory = directory;
  request.patterns = pattern;
  request.includeDirectories = includeDirectories;
  request.showHidden = settings.FileHidden != 0;
  request.showSystem = settings.FileSystem != 0;
  TransferList hits;
  {
    DialogSearchUi progress(ParentObject(w));
    SearchTree(progress, request, hits);
  }
  if (hits.Count() == 0) {
    char text[1024];
    std::snprintf(text, sizeof text, kNothingFound, pattern, directory);
    ui.Note(text);
    return false;
  }
  char chosen[DOS_PATH_SIZE];
  if (!DialogFileFindList(ParentObject(w), hits, chosen)) return false;
  // The hit's directory, with the cursor on it.
  char folder[DOS_PATH_SIZE], name[DOS_NAME_SIZE];
  if (!HitFolder(chosen, folder, name)) return false;
  if (!w.ChangeWindowPath(folder, true)) return false;
  w.CursorToName(name);
  return true;
}
