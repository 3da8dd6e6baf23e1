// Loads arbitrary bytes as KOVRA16.INI and checks that no field was written
// past its size: the record sits between guard bytes, and every text field
// stays terminated inside its buffer.
#include "config/settings_record.h"

#include "tests/fuzz/fuzz_drive.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzFile("KOVRA16.INI", data, size);

  static Guarded<SettingsRecord> g;
  g.Arm();
  g.value = CreateDefaultSettings("F:\\", DesktopRect{0, 0, 640, 480});
  SettingsFile* file = SettingsFile::Create(path.c_str(), kMainSettingsTable, &g.value);
  file->Load();
  delete file;
  g.Check();
  for (const SettingsEntry* row = kMainSettingsTable; row->kind != ENTRY_END; ++row) {
    if (!row->format || std::strcmp(row->format, "%S") != 0) continue;
    const char* field = reinterpret_cast<const char*>(&g.value) + row->offset;
    if (strnlen(field, static_cast<size_t>(row->size)) >= static_cast<size_t>(row->size)) std::abort();
  }
  return 0;
}
