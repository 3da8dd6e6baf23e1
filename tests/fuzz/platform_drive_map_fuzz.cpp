// Loads arbitrary bytes as a drive map file: the result is a success or a
// malformed line named by a number inside the file with a reason, every
// mapped drive's root resolves to a clean absolute folder (or reports the
// drive not ready) with a label of at most 11 bytes, and loading the same
// file again gives the same drives.
#include "tests/support/temp_folder.h"
#include "win16/dos.h"
#include "win16/host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct DriveView {
  UINT type = 0;
  unsigned resolved = 0;
  std::string root;
  std::string label;
};

DriveView ViewOf(int drive) {
  DriveView view;
  view.type = GetDriveType(drive);
  if (view.type < DRIVE_REMOVABLE) return view;
  char root[] = "?:\\";
  root[0] = static_cast<char>('A' + drive);
  view.resolved = HostPathFromDos(root, view.root);
  if (view.resolved == 0) {
    const std::string& p = view.root;
    if (p.empty() || p[0] != '/' || p.find("//") != std::string::npos || (p.size() > 1 && p.back() == '/'))
      std::abort();
  }
  char pattern[] = "?:\\*.*";
  pattern[0] = root[0];
  find_t found{};
  if (_dos_findfirst(pattern, _A_VOLID, &found) == 0) {
    // Eleven bytes, with the dot DOS shows after the eighth.
    if (strnlen(found.name, sizeof found.name) > 12) std::abort();
    view.label = found.name;
    _dos_findclose(&found);
  }
  return view;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TempFolder folder("kovra-fuzz-map");
  static const bool quiet = [] {
    SetErrorMode(SEM_FAILCRITICALERRORS);
    HostSetMessageBoxHook([](HWND, const char*, const char*, UINT) { return 2; });
    return true;
  }();
  (void)quiet;
  const std::string file = folder / "drives.map";
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  int lines = 1;
  for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';

  DriveView first[26];
  for (int round = 0; round < 2; ++round) {
    int bad = 0;
    std::string reason;
    unsigned result = HostLoadDriveMap(file, &bad, &reason);
    if (result != 0 && result != ERROR_BAD_FORMAT) std::abort();
    if ((result == ERROR_BAD_FORMAT) != (bad > 0) || (bad > 0) == reason.empty() || bad > lines) std::abort();
    for (int drive = 0; drive < 26; ++drive) {
      DriveView view = ViewOf(drive);
      if (round == 0) {
        first[drive] = view;
      } else if (view.type != first[drive].type || view.resolved != first[drive].resolved ||
                 view.root != first[drive].root || view.label != first[drive].label) {
        std::abort();
      }
    }
  }
  return 0;
}
