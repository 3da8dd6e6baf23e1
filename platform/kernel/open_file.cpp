// OpenFile and the other calls that open or create a file by name: _lopen,
// _lcreat and _dos_creatnew.
#include "kernel/kernel_internal.h"

#include "dos/dos_internal.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The request of an OpenFile style or _lopen mode: access in the low bits,
// share mode in bits 4-6.
kernel::OpenRequest RequestOf(UINT style) {
  kernel::OpenRequest request;
  request.access = static_cast<kernel::Access>(style & 0x03);
  request.share = style & 0x70;
  request.create = (style & OF_CREATE) != 0;
  return request;
}

// MS-DOS creation takes an attribute byte; new and truncated files always
// carry the archive bit.
void ApplyCreationAttributes(const char* dosPath, unsigned attributes) {
  unsigned stored = (attributes & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM)) | _A_ARCH;
  if (stored == _A_ARCH) return;  // the open already set the archive bit
  char full[DOS_PATH_SIZE];
  if (_dos_fullpath(full, dosPath, sizeof full) == 0) _dos_setfileattr(full, stored);
}

// The MS-DOS date and time of an open file, packed as OFSTRUCT keeps them.
void StoreFileTime(HFILE file, OFSTRUCT* info) {
  unsigned date = 0, time = 0;
  if (_dos_getftime(file, &date, &time) != 0) return;
  info->reserved[0] = LOBYTE(date);
  info->reserved[1] = HIBYTE(date);
  info->reserved[2] = LOBYTE(time);
  info->reserved[3] = HIBYTE(time);
}

HFILE Fail(OFSTRUCT* info, unsigned error) {
  info->nErrCode = static_cast<WORD>(error);
  kernel::SetLastDosError(error);
  return HFILE_ERROR;
}

}  // namespace

HFILE OpenFile(LPCSTR path, OFSTRUCT* info, UINT style) {
  OFSTRUCT scratch;
  if (!info) info = &scratch;
  // With OF_REOPEN the name comes from the record that is about to be refilled.
  const char* source = (style & OF_REOPEN) ? info->szPathName : path;
  std::string typed = source ? std::string(source, strnlen(source, OFS_MAXPATHNAME * 2)) : std::string();

  // The record's size field is one byte; ours is larger than Windows 3.1's.
  info->cBytes = static_cast<BYTE>(std::min<size_t>(sizeof(OFSTRUCT), 0xFF));
  info->fFixedDisk = 0;
  info->nErrCode = 0;
  std::memset(info->reserved, 0, sizeof info->reserved);
  char full[DOS_PATH_SIZE];
  unsigned error = source ? _dos_fullpath(full, typed.c_str(), sizeof full) : ERROR_FILE_NOT_FOUND;
  Cp932CopyCut(info->szPathName, error ? typed.c_str() : full, sizeof info->szPathName);
  if (!error) info->fFixedDisk = dos::DriveIsFixed(full[0] - 'A') ? 1 : 0;

  if (style & OF_PARSE) return error ? Fail(info, error) : 0;
  if (error) return Fail(info, error);
  if (style & OF_DELETE) {
    if ((error = _dos_delete(full))) return Fail(info, error);
    return 1;
  }

  kernel::OpenRequest request = RequestOf(style);
  HFILE file = HFILE_ERROR;
  if ((error = kernel::OpenDosPath(full, request, &file))) return Fail(info, error);
  StoreFileTime(file, info);
  if (style & OF_EXIST) {
    // Tests for the file: the handle it was opened with is closed again and
    // returned only as a sign of success.
    _lclose(file);
  }
  return file;
}

HFILE _lopen(LPCSTR path, int mode) {
  HFILE file = HFILE_ERROR;
  kernel::OpenRequest request = RequestOf(static_cast<UINT>(mode) & 0x73);
  request.create = false;
  kernel::OpenDosPath(path, request, &file);
  return file;
}

HFILE _lcreat(LPCSTR path, int attribute) {
  HFILE file = HFILE_ERROR;
  kernel::OpenRequest request;
  request.access = kernel::Access::ReadWrite;
  request.create = true;
  if (kernel::OpenDosPath(path, request, &file) == 0) ApplyCreationAttributes(path, static_cast<unsigned>(attribute));
  return file;
}

unsigned _dos_creatnew(const char* path, unsigned attrib, HFILE* handle) {
  // Without a place for the handle the new file could never be closed.
  if (!handle) return kernel::SetLastDosError(ERROR_INVALID_PARAMETER);
  HFILE file = HFILE_ERROR;
  kernel::OpenRequest request;
  request.access = kernel::Access::ReadWrite;
  request.createNew = true;
  unsigned error = kernel::OpenDosPath(path, request, &file);
  *handle = file;
  if (error) return error;
  ApplyCreationAttributes(path, attrib);
  return 0;
}
