// Loads arbitrary bytes as KOVRA16.INI and checks that no field was written
// past its size: the record sits between guard bytes, and every text field
// stays terminated inside its buffer.
#include "config/settings_record.h"

#include "win16/host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

struct Guarded {
  unsigned char before[64];
  SettingsRecord record;
  unsigned char after[64];
};

std::string g_folder;

void Setup() {
  if (!g_folder.empty()) return;
  char pattern[] = "/tmp/kovra-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  g_folder = pattern;
  HostMapDrive('F', g_folder, DriveKind::Fixed);
  HostSetMessageBoxHook([](HWND, const char*, const char*, UINT) { return 1; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  std::string host = g_folder + "/KOVRA16.INI";
  FILE* f = std::fopen(host.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  static Guarded g;
  std::memset(g.before, 0xA5, sizeof g.before);
  std::memset(g.after, 0x5A, sizeof g.after);
  g.record = CreateDefaultSettings("F:\\", DesktopRect{0, 0, 640, 480});
  SettingsFile* file = SettingsFile::Create("F:\\KOVRA16.INI", kMainSettingsTable, &g.record);
  file->Load();
  delete file;
  for (unsigned char b : g.before) if (b != 0xA5) std::abort();
  for (unsigned char b : g.after) if (b != 0x5A) std::abort();
  for (const SettingsEntry* row = kMainSettingsTable; row->kind != ENTRY_END; ++row) {
    if (!row->format || std::strcmp(row->format, "%S") != 0) continue;
    const char* field = reinterpret_cast<const char*>(&g.record) + row->offset;
    if (strnlen(field, static_cast<size_t>(row->size)) >= static_cast<size_t>(row->size)) std::abort();
  }
  return 0;
}
