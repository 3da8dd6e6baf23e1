// The detailed information of a file, directory or drive, and the file
// search. Neither changes files, so the other instances are not told.
#include "fileops/input_dialogs.h"
#include "listing/file_entry.h"
#include "views/details_report.h"
#include "views/details_texts.h"
#include "views/file_list_search.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "views/list_full_path.h"
#include "win16/text.h"

#include <cstdio>

namespace {

void Details(FileListWin& w) {
  if (RefusedInArchiveView(w)) return;
  char text[kFileNameSize] = {};
  if (HasCursorEntry(w)) {
    const FileEntry* entry = w.listing.current();
    Cp932CopyCut(text, (entry->attributes & CLASS_PARENT) ? w.path : entry->name, sizeof text);
  }
  if (!DialogGetFileName(ParentObject(w), text, details_text::kCaption, details_text::kPrompt)) return;
  char path[DOS_PATH_SIZE];
  if (!FullPathOf(w, text, w.path, path)) return;
  ShowDetails(ParentObject(w), path, ProgramDetailsSources(w.environment().homeDir));
}

}  // namespace

bool RunFindCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  switch (code) {
    case CMD_DETAILS: Details(w); return true;
    case CMD_FILE_SEARCH: SearchFiles(w); return true;
    default: return false;
  }
}
