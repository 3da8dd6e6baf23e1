// The table-driven reader and writer of `key value` settings files: a static
// table, one row per line, describes the exact key text, the conversion and
// the field of the record each line fills.
#pragma once

#include "base/text_file.h"

#include <cstddef>
#include <cstdint>

enum SettingsEntryKind : int16_t {
  ENTRY_VALUE = 0,   // "key value"
  ENTRY_HEADER = 1,  // a fixed first line
  ENTRY_BLANK = 2,   // an empty line
  ENTRY_FOOTER = 3,  // a fixed last line, ignored when read
  ENTRY_END = 4,     // the end of the table
};

// One row of a settings table.
struct SettingsEntry {
  int16_t kind;        // SettingsEntryKind
  const char* key;     // the exact text that begins the line, blanks and "=" included
  const char* format;  // the value conversion ("%d", "c%hd", "%06lx", "%c", "%S" ...), or null
  uint16_t offset;     // the field's byte position in the record
  int16_t size;        // the field's size in bytes (the buffer size of a "%S" text)
};

// Table rows for the common field kinds; `size` is the field's real size, so
// a conversion never writes more bytes than the field holds.
#define SETTINGS_VALUE(key, format, Record, field) \
  SettingsEntry { ENTRY_VALUE, key, format, static_cast<uint16_t>(offsetof(Record, field)), \
                  static_cast<int16_t>(sizeof(Record::field)) }
#define SETTINGS_HEADER(text) SettingsEntry { ENTRY_HEADER, text, nullptr, 0, 0 }
#define SETTINGS_FOOTER(text) SettingsEntry { ENTRY_FOOTER, text, nullptr, 0, 0 }
#define SETTINGS_BLANK() SettingsEntry { ENTRY_BLANK, "", nullptr, 0, 0 }
#define SETTINGS_END() SettingsEntry { ENTRY_END, nullptr, nullptr, 0, 0 }

// One settings file bound to its table and record (neither is owned).
class SettingsFile {
 public:
  // Binds `path` (at most 303 bytes) to `table` and `record`. When no file
  // exists at `path` an empty one is created at once (a failure shows the
  // open-error box); the record is not touched. Never returns null.
  static SettingsFile* Create(const char* path, const SettingsEntry* table, void* record);
  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // Reads every line of the file into the record; fields whose key does not
  // occur keep their values. Returns false when there is no table or the file
  // cannot be opened (the open-error box is shown), true otherwise.
  bool Load();

  // Rewrites the whole file from the record, every row in table order with
  // CR LF line ends, through a temporary file renamed into place. Returns
  // false when there is no table or the file cannot be written.
  bool Save();

  const char* path() const { return path_; }

  // Writes the file at `path` from `record` once, whole, through one
  // temporary renamed into place; unlike Create nothing is made before, so a
  // missing file appears only whole, and a failed write leaves the old file
  // (or none) as it was. Returns false when it could not be written.
  static bool WriteWhole(const char* path, const SettingsEntry* table, const void* record);

 private:
  SettingsFile(const char* path, const SettingsEntry* table, void* record);
  // The first row whose key begins `line`, or null.
  const SettingsEntry* MatchRow(const char* line) const;
  void StoreValue(const SettingsEntry& row, const char* value);
  // Writes one row's line; false when the write came up short.
  bool WriteRow(const SettingsEntry& row);

  static constexpr int kLineLimit = 250;

  TextFile file_;
  char path_[DOS_PATH_SIZE] = {};
  char line_[1024] = {};
  const SettingsEntry* table_;
  unsigned char* record_;
};
