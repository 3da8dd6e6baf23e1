#include "config/settings_file.h"

#include "win16/dos.h"
#include "win16/text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The parts of a single printf/scanf conversion that decide the field type.
struct Conversion {
  char letter = 0;      // d i o u x X c s e f g E F G S
  bool isLong = false;  // "l" or "L" before the letter
  bool byteFlag = false;// the format starts with "c": only the low byte is kept
};

Conversion ParseConversion(const char* format) {
  Conversion c;
  if (format[0] == 'c') {
    c.byteFlag = true;
    ++format;
  }
  const char* percent = std::strchr(format, '%');
  if (!percent) return c;
  const char* p = percent + 1;
  while (*p && std::strchr("0123456789.-+ #", *p)) ++p;
  while (*p == 'h' || *p == 'l' || *p == 'L') {
    if (*p != 'h') c.isLong = true;
    ++p;
  }
  c.letter = *p;
  return c;
}

// The conversion of `format` with its length modifiers replaced by
// `modifier`; with `scan` the flags are dropped and only the width kept (the
// six digits of "%06lx" still limit what is read).
std::string Respecified(const char* format, const char* modifier, bool scan) {
  const char* percent = std::strchr(format, '%');
  std::string conversion = "%";
  const char* p = percent + 1;
  while (*p && std::strchr("0123456789.-+ #", *p)) {
    if (!scan || (*p >= '0' && *p <= '9' && !(conversion.size() == 1 && *p == '0'))) conversion += *p;
    ++p;
  }
  while (*p == 'h' || *p == 'l' || *p == 'L') ++p;
  return conversion + modifier + *p;
}

// Stores `value` into a field of `size` bytes (1, 2, 4 or 8), keeping the low bytes.
void StoreInteger(unsigned char* field, int size, unsigned long long value) {
  for (int i = 0; i < size && i < 8; ++i) field[i] = static_cast<unsigned char>(value >> (8 * i));
}

unsigned long long LoadUnsigned(const unsigned char* field, int size) {
  unsigned long long v = 0;
  for (int i = 0; i < size && i < 8; ++i) v |= static_cast<unsigned long long>(field[i]) << (8 * i);
  return v;
}

long long LoadSigned(const unsigned char* field, int size) {
  unsigned long long v = LoadUnsigned(field, size);
  if (size > 0 && size < 8 && (v >> (8 * size - 1)) & 1) v |= ~0ULL << (8 * size);
  return static_cast<long long>(v);
}

// Copies a text value into a field of `size` bytes: leading blanks dropped
// (at most size - 1 of them), then bytes up to NUL, CR or LF, at most size - 1
// of them and never half a double-byte character.
void StoreText(unsigned char* field, int size, const char* value) {
  if (size <= 0) return;
  int skipped = 0;
  while (*value == ' ' && skipped < size - 1) {
    ++value;
    ++skipped;
  }
  size_t length = std::strcspn(value, "\r\n");
  length = Cp932CutLength(value, length, static_cast<size_t>(size - 1));
  std::memcpy(field, value, length);
  field[length] = '\0';
}

// The text stored in a field of `size` bytes (stopping at its end even when
// the field holds no NUL).
std::string FieldText(const unsigned char* field, int size) {
  const char* text = reinterpret_cast<const char*>(field);
  size_t length = size > 0 ? strnlen(text, static_cast<size_t>(size)) : 0;
  return std::string(text, length);
}

}  // namespace

SettingsFile::SettingsFile(const char* path, const SettingsEntry* table, void* record)
    : table_(table), record_(static_cast<unsigned char*>(record)) {
  Cp932CopyCut(path_, path, sizeof path_);
}

SettingsFile* SettingsFile::Create(const char* path, const SettingsEntry* table, void* record) {
  auto* file = new SettingsFile(path, table, record);
  find_t found;
  if (_dos_findfirst(file->path_, _A_HIDDEN | _A_SYSTEM | _A_RDONLY | _A_ARCH, &found) == 0) {
    _dos_findclose(&found);
  } else if (file->file_.Open(file->path_, TextFile::MODE_CREATE, true)) {
    file->file_.Close();
  }
  return file;
}

bool SettingsFile::WriteWhole(const char* path, const SettingsEntry* table, const void* record) {
  // Save only reads the record.
  SettingsFile file(path, table, const_cast<void*>(record));
  return file.Save();
}

SettingsFile::~SettingsFile() {
  if (file_.handle()) file_.Close();
}

const SettingsEntry* SettingsFile::MatchRow(const char* line) const {
  for (const SettingsEntry* row = table_; row->kind != ENTRY_END; ++row) {
    // A row without key text (a blank row) would begin every line; it never matches.
    if (!row->key || !row->key[0]) continue;
    if (std::strncmp(line, row->key, std::strlen(row->key)) == 0) return row;
  }
  return nullptr;
}

void SettingsFile::StoreValue(const SettingsEntry& row, const char* value) {
  unsigned char* field = record_ + row.offset;
  Conversion c = ParseConversion(row.format);
  const char* scanFormat = c.byteFlag ? row.format + 1 : row.format;

  if (c.byteFlag) {
    long number = 0;
    // The number goes through a 16-bit temporary; its low byte is the field's.
    if (std::sscanf(value, "%ld", &number) == 1) field[0] = static_cast<unsigned char>(number & 0xFF);
    return;
  }
  switch (c.letter) {
    case 'S':
      StoreText(field, row.size, value);
      return;
    case 's': {
      while (*value == ' ' || *value == '\t') ++value;
      std::string word(value, std::strcspn(value, " \t\r\n"));
      StoreText(field, row.size, word.c_str());
      return;
    }
    case 'c':
      if (*value && row.size >= 1) field[0] = static_cast<unsigned char>(*value);
      return;
    case 'd':
    case 'i': {
      long number = 0;
      if (std::sscanf(value, "%ld", &number) == 1) StoreInteger(field, row.size, static_cast<unsigned long long>(number));
      return;
    }
    case 'o':
    case 'u':
    case 'x':
    case 'X': {
      std::string format = Respecified(scanFormat, "l", true);
      unsigned long number = 0;
      if (std::sscanf(value, format.c_str(), &number) == 1) StoreInteger(field, row.size, number);
      return;
    }
    case 'e': case 'f': case 'g': case 'E': case 'F': case 'G': {
      double number = 0;
      if (std::sscanf(value, "%lf", &number) == 1) {
        if (row.size == sizeof(double)) std::memcpy(field, &number, sizeof number);
        else if (row.size == sizeof(float)) {
          float f = static_cast<float>(number);
          std::memcpy(field, &f, sizeof f);
        }
      }
      return;
    }
    default:
      return;
  }
}

bool SettingsFile::Load() {
  if (!table_) return false;
  if (!file_.Open(path_, TextFile::MODE_READ, true)) return false;
  while (file_.ReadLine(line_, kLineLimit) >= 0) {
    const SettingsEntry* row = MatchRow(line_);
    if (!row || row->kind == ENTRY_FOOTER || !row->format) continue;
    size_t keyLength = std::strlen(row->key);
    // The writer puts exactly one blank between the key and the value.
    const char* value = line_[keyLength] ? line_ + keyLength + 1 : line_ + keyLength;
    StoreValue(*row, value);
  }
  file_.Close();
  return true;
}

bool SettingsFile::WriteRow(const SettingsEntry& row) {
  if (!row.format) {
    std::string line = row.kind == ENTRY_BLANK ? std::string() : std::string(row.key);
    line += "\r\n";
    return file_.Write(line.data(), static_cast<UINT>(line.size())) == line.size();
  }
  const unsigned char* field = record_ + row.offset;
  Conversion c = ParseConversion(row.format);
  char number[64] = "";
  std::string value;
  if (c.byteFlag) {
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(field[0]));
    value = number;
  } else {
    switch (c.letter) {
      case 'S':
      case 's':
        value = FieldText(field, row.size);
        break;
      case 'c':
        // A zero byte is written as nothing after the blank.
        if (field[0]) value.assign(1, static_cast<char>(field[0]));
        break;
      case 'd':
      case 'i':
        std::snprintf(number, sizeof number, "%lld", LoadSigned(field, row.size));
        value = number;
        break;
      case 'o':
      case 'u':
      case 'x':
      case 'X': {
        std::string format = Respecified(row.format, "ll", false);
        std::snprintf(number, sizeof number, format.c_str(), LoadUnsigned(field, row.size));
        value = number;
        break;
      }
      case 'e': case 'f': case 'g': case 'E': case 'F': case 'G': {
        double d = 0;
        if (row.size == sizeof(double)) std::memcpy(&d, field, sizeof d);
        else if (row.size == sizeof(float)) { float f; std::memcpy(&f, field, sizeof f); d = f; }
        std::string format = std::string("%") + c.letter;
        std::snprintf(number, sizeof number, format.c_str(), d);
        value = number;
        break;
      }
      default:
        break;
    }
  }
  std::string line = std::string(row.key) + " " + value + "\r\n";
  return file_.Write(line.data(), static_cast<UINT>(line.size())) == line.size();
}

bool SettingsFile::Save() {
  if (!table_) return false;
  if (!file_.Open(path_, TextFile::MODE_CREATE, true)) return false;
  bool ok = true;
  for (const SettingsEntry* row = table_; row->kind != ENTRY_END; ++row) ok = WriteRow(*row) && ok;
  // Close replaces the old file only when every line was written.
  return file_.Close() && ok;
}
