#include "app/startup/saved_states.h"

#include "base/paths.h"
#include "win16/dos.h"

namespace {

const char kStatusPattern[] = "kov_*.pos";

// The full path of the first status file in `tempDir` into `out`; false when
// there is none.
bool FirstStatusFile(char* out, const char* tempDir) {
  char pattern[DOS_PATH_SIZE];
  if (!JoinPath(pattern, tempDir, kStatusPattern)) return false;
  find_t found;
  if (_dos_findfirst(pattern, _A_ARCH, &found) != 0) return false;
  _dos_findclose(&found);
  return JoinPath(out, tempDir, found.name);
}

}  // namespace

SavedStates TakeSavedStates(const char* tempDir, bool saveStatus, StatusRecord* start,
                            const InstanceStarter& starter) {
  SavedStates result{false, false, 0};
  char path[DOS_PATH_SIZE];
  while (FirstStatusFile(path, tempDir)) {
    if (saveStatus && result.taken) {
      if (starter) starter("");
      result.handedOn = true;
      break;
    }
    if (saveStatus) {
      *start = ReadStatusFile(path);
      result.taken = true;
    }
    // The same file would be found again and again (and handed on to an
    // endless line of new instances).
    if (_dos_delete(path) != 0) break;
    ++result.deleted;
  }
  return result;
}
