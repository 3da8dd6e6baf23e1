/*
 * Turns directory search results and archive member records into FileEntry values: a name, a stem
 * cut from its extension, and an attribute word with class bits added. Both kinds of source end in
 * ClassifyEntry, which picks the class from the extension and so needs the stem split first. It
 * reads the openable formats and the settings held in this file's globals, so these must be set
 * before entries are built; a later change does not touch entries already made. The path lookups
 * build a scratch entry the same way to test it against a mask.
 */
#include "listing/classify.h"

#include "base/attributes.h"
#include "win16/text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

bool g_lzhOpenable = false;
bool g_zipOpenable = false;
bool g_arjOpenable = false;
// Borrowed, not copied: the record must stay alive while bound. While this is null, no user class
// is given.
const SettingsRecord* g_settings = nullptr;

// Compares two extensions, ASCII letters folded; a double-byte character is
// compared whole and unfolded, so its trail byte is never taken for a letter.
bool SameExtension(const char* a, const char* b) {
  size_t i = 0;
  for (;;) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (IsDBCSLeadByte(ca)) {
      if (ca != cb || a[i + 1] != b[i + 1]) return false;
      // Both texts end inside a double-byte character here; stepping on by two would read past the
      // terminator.
      if (a[i + 1] == 0) return true;
      i += 2;
      continue;
    }
    if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 'a' + 'A');
    if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 'a' + 'A');
    if (ca != cb) return false;
    if (ca == 0) return true;
    ++i;
  }
}

// The compared part of a user extension setting ("*.hlp" gives "hlp"), or
// null for a setting too short to have one.
const char* UserExtension(const char* setting) {
  if (setting[0] == 0 || setting[1] == 0) return nullptr;
  // The two skipped characters are not checked. A setting of just "*." gives an empty text, which
  // matches an empty extension.
  return setting + 2;
}

// Cuts `stem` at its last "." and returns the extension offset; a "." before
// a separator belongs to a folder, not to the last component.
int16_t SplitStem(char* stem) {
  size_t length = std::strlen(stem);
  char* dot = Cp932FindLastByte(stem, '.');
  if (!dot) return static_cast<int16_t>(length);
  // "/" can never be a trail byte, so a plain search will do; a backslash can be one and needs the
  // cp932 search.
  if (std::strchr(dot, '/') || Cp932FindByte(dot, '\\')) return static_cast<int16_t>(length);
  *dot = 0;
  // "readme.txt" becomes "readme", NUL, "txt" and gives 7. Without a usable dot the offset is that
  // of the terminator, so the extension is empty.
  return static_cast<int16_t>(dot - stem + 1);
}

// Copies at most `limit` bytes of the NUL-terminated-or-not text at byte
// `offset` of the member record into `dest` (which holds limit + 1 bytes) and
// terminates it. A text without its NUL runs on into the next field.
void CopyField(char* dest, const ArchiverMember& member, size_t offset, size_t limit) {
  const char* source = reinterpret_cast<const char*>(&member) + offset;
  limit = std::min(limit, sizeof member - offset);
  size_t i = 0;
  for (; i < limit && source[i]; ++i) dest[i] = source[i];
  dest[i] = 0;
}

bool Contains(const char* text, char upper, char lower) {
  return std::strchr(text, upper) || std::strchr(text, lower);
}

// The shared part of FindEntry and PathExists: one find-first, closed again.
bool FindOne(find_t& found, FileEntry& entry, const char* path, uint32_t mask) {
  // DOS takes only the low 16 bits; class bits in the mask count in the test below. Only the first
  // match is looked at, even for a wildcard path.
  if (_dos_findfirst(path, mask & 0xFFFF, &found) != 0) return false;
  _dos_findclose(&found);
  EntryFromFind(entry, found, 0);
  // The search also returns plain files that the mask did not ask for, so the entry must share a
  // bit with it. A mask of 0 matches nothing.
  return (entry.attributes & mask) != 0;
}

}  // namespace

void SetOpenableArchiveFormats(bool lzh, bool zip, bool arj) {
  g_lzhOpenable = lzh;
  g_zipOpenable = zip;
  g_arjOpenable = arj;
}

void BindListingSettings(const SettingsRecord* settings) { g_settings = settings; }

const SettingsRecord* ListingSettings() { return g_settings; }

bool ClassifyEntry(FileEntry& entry, uint32_t attributeWord) {
  // A word with no bit other than ATTR_LINK counts as a normal file, so it never stays without a
  // bit to match.
  entry.attributes = attributeWord & ~ATTR_LINK ? attributeWord : attributeWord | CLASS_NORMAL;
  const char* ext = entry.ext();
  if ((g_lzhOpenable && SameExtension(ext, "LZH")) || (g_zipOpenable && SameExtension(ext, "ZIP")) ||
      (g_arjOpenable && SameExtension(ext, "ARJ"))) {
    entry.attributes |= CLASS_PACKED;
    return true;
  }
  static const char* const kExecutable[] = {"EXE", "COM", "PIF", "BAT", "CMD"};
  for (const char* exec : kExecutable) {
    if (SameExtension(ext, exec)) {
      entry.attributes |= CLASS_EXEC;
      return true;
    }
  }
  if (!g_settings) return true;
  const char* const settings[] = {g_settings->SortUserS1, g_settings->SortUserS2, g_settings->SortUserS3,
                                  g_settings->SortUserS4, g_settings->SortUserS5, g_settings->SortUserS6,
                                  g_settings->SortUserS7, g_settings->SortUserS8};
  for (int k = 0; k < 8; ++k) {
    const char* user = UserExtension(settings[k]);
    if (user && SameExtension(ext, user)) {
      // The user bits run downward from CLASS_USER1: SortUserS3 (k = 2) gives the bit two places
      // lower. When two settings hold the same extension, the lower-numbered one wins.
      entry.attributes |= CLASS_USER1 >> k;
      return true;
    }
  }
  return true;
}

bool EntryFromFind(FileEntry& entry, const find_t& found, int32_t order) {
  std::memset(&entry, 0, sizeof entry);
  entry.order = order;
  // The returned length leaves out the NUL, hence the + 1 in the copy to the stem.
  size_t length = Cp932CopyCut(entry.name, found.name, sizeof entry.name);
  std::memcpy(entry.stem, entry.name, length + 1);
  entry.extOffset = SplitStem(entry.stem);
  ClassifyEntry(entry, found.attrib);
  entry.date = found.wr_date;
  entry.time = found.wr_time;
  entry.size = found.size;
  return true;
}

void MemberFromRecord(ArchiveMember& member, const ArchiverMember& record) {
  std::memset(&member, 0, sizeof member);
  CopyField(member.path, record, offsetof(ArchiverMember, path), sizeof record.path - 1);
  CopyField(member.attributes, record, offsetof(ArchiverMember, attributes), sizeof record.attributes - 1);
  CopyField(member.method, record, offsetof(ArchiverMember, method), 8);
  member.unpackedSize = record.unpackedSize;
  member.packedSize = record.packedSize;
  member.ratio = record.ratio;
  member.dosDate = record.dosDate;
  member.dosTime = record.dosTime;
}

bool EntryFromMember(FileEntry& entry, const ArchiveMember& member, int32_t order) {
  std::memset(&entry, 0, sizeof entry);
  entry.order = order;
  size_t length = Cp932CopyCut(entry.name, member.path, sizeof entry.name);
  // A field filled to its end may stop inside a double-byte character.
  if (length > 0 && IsDBCSLeadByte(static_cast<BYTE>(entry.name[length - 1])) &&
      !IsDBCSTrailByte(entry.name, length - 1))
    entry.name[--length] = 0;
  bool directory = false;
  if (length > 0) {
    char last = entry.name[length - 1];
    directory = last == '/' || (last == '\\' && !IsDBCSTrailByte(entry.name, length - 1));
  }
  // A folder keeps its whole path as the stem, since nothing follows its last separator. For a
  // file, "docs/readme.txt" leaves "readme" and "txt"; a backslash is looked for only when there
  // is no "/".
  const char* start = entry.name;
  if (!directory) {
    if (const char* slash = std::strrchr(entry.name, '/'))
      start = slash + 1;
    else if (const char* backslash = Cp932FindLastByte(entry.name, '\\'))
      start = backslash + 1;
  }
  std::strcpy(entry.stem, start);
  entry.extOffset = SplitStem(entry.stem);
  // This assigns the attribute word afresh, so the letters below must be added after it.
  // CLASS_NORMAL stays set on a read-only member, unlike on a read-only file found on disk.
  ClassifyEntry(entry, directory ? ATTR_DIRECTORY : CLASS_NORMAL);

  Cp932CopyCut(entry.attrText, member.attributes, sizeof entry.attrText);
  Cp932CopyCut(entry.methodText, member.method, sizeof entry.methodText);
  if (Contains(entry.attrText, 'R', 'r')) entry.attributes |= ATTR_READONLY;
  if (Contains(entry.attrText, 'H', 'h')) entry.attributes |= ATTR_HIDDEN;
  if (Contains(entry.attrText, 'S', 's')) entry.attributes |= ATTR_SYSTEM;
  if (Contains(entry.attrText, 'A', 'a')) entry.attributes |= ATTR_ARCHIVE;
  entry.size = member.unpackedSize;
  entry.packedSize = member.packedSize;
  entry.ratio = static_cast<int16_t>(member.ratio);
  entry.date = member.dosDate;
  entry.time = member.dosTime;
  return true;
}

bool EntryFromArchiveMember(FileEntry& entry, const ArchiverMember& member, int32_t order) {
  ArchiveMember fields;
  MemberFromRecord(fields, member);
  return EntryFromMember(entry, fields, order);
}

bool FindEntry(FileEntry* entry, const char* path, uint32_t mask) {
  if (!path || !path[0] || !path[1] || !path[2]) return false;
  // A drive root has no directory entry of its own to find.
  if (path[1] == ':' && path[2] == '\\' && path[3] == 0) return false;
  find_t found;
  FileEntry scratch;
  if (!FindOne(found, scratch, path, mask)) return false;
  if (entry) *entry = scratch;
  return true;
}

bool PathExists(char* nameOut, const char* path, uint32_t mask) {
  if (!path) return false;
  find_t found;
  FileEntry scratch;
  if (!FindOne(found, scratch, path, mask)) return false;
  // `nameOut` must hold DOS_NAME_SIZE bytes; it is left alone when nothing matches.
  if (nameOut) Cp932CopyCut(nameOut, found.name, DOS_NAME_SIZE);
  return true;
}
