/*
 * Maps an option command to its archiver and opens that library's settings dialog; both public
 * functions rely on the same mapping, so an unknown code gives false in each.
 */
#include "archive/library_settings.h"

#include "archive/archiver_set.h"

namespace {

Archiver* ArchiverOfCommand(UINT code) {
  switch (code) {
    case 48192: return ArchiverOfKind(ARCHIVE_LZH);
    case 48193: return ArchiverOfKind(ARCHIVE_ZIP);
    case 48197: return ArchiverOfKind(ARCHIVE_ARJ);
    case 48198:
    case 48199: return ArchiverOfKind(ARCHIVE_ISH);
    default: return nullptr;
  }
}

}  // namespace

bool ShowLibrarySettings(UINT code) {
  Archiver* archiver = ArchiverOfCommand(code);
  if (!archiver) return false;
  // The two ISH codes share one archiver and differ only in the mode passed.
  if (code == 48198 || code == 48199) {
    char buffer[256] = {};
    return archiver->ShowSettings(buffer, code == 48198 ? 2 : 1);
  }
  char buffer[640] = {};
  return archiver->ShowSettings(buffer, 1);
}

bool LibrarySettingsAvailable(UINT code) { return ArchiverOfCommand(code) != nullptr; }
