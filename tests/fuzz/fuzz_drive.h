// Support for fuzz targets that read files through the layer: a temporary
// folder mapped to drive F: (made once per process and removed when it ends,
// with every message box answered at once), and records kept between guard
// bytes.
#pragma once

#include "tests/support/temp_folder.h"
#include "win16/host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

// Writes the input as the file `name` on the fuzz drive and returns its DOS
// path ("F:\NAME").
inline std::string WriteFuzzFile(const char* name, const uint8_t* data, size_t size) {
  static const TempFolder folder("kovra-fuzz");
  static const bool mapped = [] {
    if (folder.path().empty() || !HostMapDrive('F', folder.path(), DriveKind::Fixed)) std::abort();
    HostSetMessageBoxHook([](HWND, const char*, const char*, UINT) { return 1; });
    return true;
  }();
  (void)mapped;
  std::string host = folder / name;
  FILE* f = std::fopen(host.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return std::string("F:\\") + name;
}

// A record between guard bytes: Arm() fills the guards, Check() aborts when
// anything wrote past the record.
template <class T>
struct Guarded {
  unsigned char before[64];
  T value;
  unsigned char after[64];

  void Arm() {
    std::memset(before, 0xA5, sizeof before);
    std::memset(after, 0x5A, sizeof after);
  }
  void Check() const {
    for (unsigned char b : before)
      if (b != 0xA5) std::abort();
    for (unsigned char b : after)
      if (b != 0x5A) std::abort();
  }
};
