#include "app/startup/leftovers.h"

#include "base/paths.h"
#include "base/text_file.h"
#include "win16/dos.h"

#include <string>
#include <vector>

int RemoveLeftoverTemporaries(const char* folder) {
  char pattern[DOS_PATH_SIZE];
  if (!folder || !JoinPath(pattern, folder, kTextFileTemporaries)) return 0;
  // Collected first: deleting while the enumeration runs would change it.
  std::vector<std::string> names;
  find_t found;
  for (unsigned rc = _dos_findfirst(pattern, _A_HIDDEN | _A_SYSTEM, &found); rc == 0; rc = _dos_findnext(&found)) {
    if (!(found.attrib & (_A_SUBDIR | _A_LINK | _A_RDONLY | _A_SYSTEM))) names.push_back(found.name);
  }
  _dos_findclose(&found);
  int removed = 0;
  char path[DOS_PATH_SIZE];
  for (const std::string& name : names) {
    if (JoinPath(path, folder, name.c_str()) && _dos_delete(path) == 0) ++removed;
  }
  return removed;
}
