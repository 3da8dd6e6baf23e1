/*
 * Owns one object for each archiver library and picks among them by kind, extension or
 * self-extracting mark. LoadArchivers fills the objects and then tells classification what can be
 * opened; UnloadArchivers takes both back. The choosing functions end in a test of `available`, so
 * a library that did not load yields null or 0.
 */
#include "archive/archiver_set.h"

#include "archive/archive_listing.h"
#include "listing/classify.h"
#include "win16/kernel.h"

#include <cstring>

namespace {

// Extension of the last component of `path` (after its last dot), or "".
const char* ExtensionOf(const char* path) {
  const char* dot = nullptr;
  for (const char* p = path; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // These ranges are Shift_JIS lead bytes. The trail byte may equal a backslash, as in 0x83
    // 0x5C, so the pair is skipped whole; a lead byte at the very end is not skipped past, which
    // keeps the loop from missing the terminator.
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      if (p[1]) ++p;
      continue;
    }
    if (c == '\\' || c == '/' || c == ':') {
      // A dot in a directory name does not count: "C:\A.B\FILE" has no extension.
      dot = nullptr;
    } else if (c == '.') {
      dot = p;
    }
  }
  return dot ? dot + 1 : "";
}

// Only `ext` is folded to capitals, so `wanted` must be given in capitals. Both must end together:
// "LZ" does not match "LZH".
bool SameExtension(const char* ext, const char* wanted) {
  for (; *ext && *wanted; ++ext, ++wanted) {
    char c = *ext;
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (c != *wanted) return false;
  }
  return *ext == '\0' && *wanted == '\0';
}

}  // namespace

LhaArchiver& LhaObject() {
  static LhaArchiver object;
  return object;
}

ZipArchiver& ZipObject() {
  static ZipArchiver object;
  return object;
}

ArjArchiver& ArjObject() {
  static ArjArchiver object;
  return object;
}

IshArchiver& IshObject() {
  static IshArchiver object;
  return object;
}

int LoadArchivers() {
  int loaded = 0;
  for (Archiver* archiver : {static_cast<Archiver*>(&LhaObject()), static_cast<Archiver*>(&ZipObject()),
                             static_cast<Archiver*>(&ArjObject()), static_cast<Archiver*>(&IshObject())})
    if (archiver->Load()) ++loaded;
  // Runs after the loop because it passes on the `available` flags Load has just set.
  SetOpenableArchiveFormats(LhaObject().available, ZipObject().available, ArjObject().available);
  InstallArchiveListingReader();
  return loaded;
}

void UnloadArchivers() {
  LhaObject().Unload();
  ZipObject().Unload();
  ArjObject().Unload();
  IshObject().Unload();
  SetOpenableArchiveFormats(false, false, false);
}

// Load and Unload leave `owner` alone, so this may be called before or after either.
void SetArchiverOwner(HWND owner) {
  LhaObject().owner = owner;
  ZipObject().owner = owner;
  ArjObject().owner = owner;
  IshObject().owner = owner;
}

Archiver* ArchiverOfKind(int kind) {
  Archiver* archiver = kind == ARCHIVE_LZH   ? static_cast<Archiver*>(&LhaObject())
                       : kind == ARCHIVE_ZIP ? static_cast<Archiver*>(&ZipObject())
                       : kind == ARCHIVE_ARJ ? static_cast<Archiver*>(&ArjObject())
                       : kind == ARCHIVE_ISH ? static_cast<Archiver*>(&IshObject())
                                             : nullptr;
  return archiver && archiver->available ? archiver : nullptr;
}

Archiver* ArchiverByExtension(const char* path) {
  if (!path) return nullptr;
  const char* ext = ExtensionOf(path);
  // Kind 0 stands for an extension not listed here, and ArchiverOfKind turns it into null.
  int kind = 0;
  if (SameExtension(ext, "LZH") || SameExtension(ext, "EXE")) kind = ARCHIVE_LZH;
  else if (SameExtension(ext, "ZIP")) kind = ARCHIVE_ZIP;
  else if (SameExtension(ext, "ARJ")) kind = ARCHIVE_ARJ;
  return ArchiverOfKind(kind);
}

int ArchiverKindByName(const char* path) {
  Archiver* archiver = ArchiverByExtension(path);
  return archiver && archiver->CheckArchive(path, 0) ? archiver->kind() : 0;
}

int IsSelfExtracting(const char* path) {
  static const char kMark[] = "LHA's SFX";
  constexpr size_t kMarkLength = sizeof kMark - 1;
  OFSTRUCT of;
  HFILE file = OpenFile(path, &of, OF_READ | OF_SHARE_DENY_NONE);
  if (file == HFILE_ERROR) return 0;
  char head[48];
  UINT read = _lread(file, head, sizeof head);
  _lclose(file);
  if (read != sizeof head) return 0;
  // The mark has 9 characters, so the last comparison covers bytes 38 to 46 and stays inside the
  // 48 read.
  for (size_t offset = 0; offset <= 38; ++offset)
    if (std::memcmp(head + offset, kMark, kMarkLength) == 0) return 1;
  return 0;
}

Archiver* ArchiverForName(const char* path, bool bySelfExtractingMark) {
  // The mark alone decides here: neither the extension nor the library's check is asked.
  if (bySelfExtractingMark) return IsSelfExtracting(path) && LhaObject().available ? &LhaObject() : nullptr;
  return ArchiverOfKind(ArchiverKindByName(path));
}
