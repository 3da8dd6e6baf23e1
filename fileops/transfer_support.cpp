#include "fileops/transfer_support.h"

#include "base/attributes.h"
#include "base/paths.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <cstring>

namespace transfer {

bool Lookup(const char* path, find_t* out) {
  find_t found{};
  if (_dos_findfirst(path, _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_SUBDIR | _A_ARCH, &found) != 0) {
    // A drive root has no entry of its own.
    unsigned attributes = 0;
    if (_dos_getfileattr(path, &attributes) != 0) return false;
    if (out) {
      *out = find_t{};
      out->attrib = static_cast<BYTE>(attributes);
    }
    return true;
  }
  // A host name may hold "*" or "?": only the entry of exactly that name counts.
  const char* name = FileNamePart(path);
  while (lstrcmpi(found.name, name) != 0) {
    if (_dos_findnext(&found) != 0) {
      unsigned attributes = 0;
      if (_dos_getfileattr(path, &attributes) != 0) return false;
      if (out) {
        *out = find_t{};
        out->attrib = static_cast<BYTE>(attributes);
      }
      return true;
    }
  }
  _dos_findclose(&found);
  if (out) {
    *out = found;
    out->handle = nullptr;
  }
  return true;
}

bool Exists(const char* path) {
  unsigned attributes = 0;
  return _dos_getfileattr(path, &attributes) == 0;
}

bool SamePathText(const char* a, const char* b) {
  size_t i = 0, j = 0;
  while (a[i] && b[j]) {
    size_t ni = Cp932Next(a, i), nj = Cp932Next(b, j);
    unsigned ca = ni - i == 2 ? (static_cast<unsigned char>(a[i]) << 8 | static_cast<unsigned char>(a[i + 1]))
                              : static_cast<unsigned char>(a[i]);
    unsigned cb = nj - j == 2 ? (static_cast<unsigned char>(b[j]) << 8 | static_cast<unsigned char>(b[j + 1]))
                              : static_cast<unsigned char>(b[j]);
    if (Cp932FoldChar(ca, TRUE) != Cp932FoldChar(cb, TRUE)) return false;
    i = ni;
    j = nj;
  }
  return !a[i] && !b[j];
}

bool SameFile(const char* a, const char* b) { return SamePathText(a, b) || IsSameFile(a, b); }

double RoomCache::RoomFor(const char* target) {
  char folder[DOS_PATH_SIZE];
  ParentOf(folder, target);
  unsigned long now = GetTickCount();
  if (std::strcmp(folder, folder_) != 0 || now - tick_ > 250 || tick_ == 0) {
    std::strcpy(folder_, folder);
    room_ = FreeBytesAt(folder);
    tick_ = now ? now : 1;
  }
  return room_;
}

TransferOutcome MakeTargetDirectory(const char* target, uint32_t attributes) {
  unsigned existing = 0;
  if (_dos_getfileattr(target, &existing) == 0) return (existing & _A_SUBDIR) ? OUT_DONE : OUT_DIR_BLOCKED;
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  unsigned error = _dos_mkdir(target);
  SetErrorMode(oldMode);
  if (error) return OUT_DIR_NOT_MADE;
  // A folder's read-only bit is only stored, so files still go into it.
  _dos_setfileattr(target, attributes & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH));
  return OUT_DONE;
}

const char* FileNamePart(const char* path) {
  const char* slash = Cp932FindLastByte(path, '\\');
  return slash ? slash + 1 : path;
}

double FreeBytesAt(const char* path) {
  uint64_t bytes = 0;
  return _dos_getfolderfree(path, &bytes) == 0 ? static_cast<double>(bytes) : 0;
}

bool OnCdRom(const char* path) {
  if (!HasDriveLetter(path)) {
    unsigned drive = 0;
    _dos_getdrive(&drive);
    return drive > 0 && IsCdRomDrive(static_cast<int>(drive) - 1);
  }
  char letter = path[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return IsCdRomDrive(letter - 'A');
}

}  // namespace transfer
