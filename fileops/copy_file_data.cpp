// The byte copy of one file: into an unnamed file beside the target, with the
// host's fastest copy in large steps, the progress and the stop button
// between steps, and the name given only to a whole, checked copy.
#include "fileops/transfer.h"

#include "base/drives.h"
#include "base/paths.h"
#include "fileops/fileop_texts.h"
#include "fileops/transfer_support.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/user.h"

using namespace fileop_text;

namespace {

// Bytes copied between two looks at the progress and the stop button: small
// enough to answer the button at once, large enough for the kernel's copy.
constexpr int64_t kStep = 4 << 20;

bool IsWriteError(unsigned error) {
  return error == ERROR_HANDLE_DISK_FULL || error == ERROR_WRITE_PROTECT || error == ERROR_WRITE_FAULT ||
         error == ERROR_ACCESS_DENIED;
}

// Closes a handle on every way out.
struct Handle {
  HFILE file = HFILE_ERROR;
  ~Handle() {
    if (file != HFILE_ERROR) _lclose(file);
  }
};

}  // namespace

TransferOutcome CopyFileData(OperationUi& ui, const char* source, const char* target, bool replace,
                             uint32_t attributes) {
  find_t sourceInfo;
  if (!transfer::Lookup(source, &sourceInfo)) {
    ui.ReportError(kCannotOpenFile, source);
    ui.ReportError(kSourceCannotOpen, source);
    return OUT_SOURCE_OPEN;
  }
  if ((sourceInfo.attrib & _A_SUBDIR) && !(sourceInfo.attrib & _A_LINK))
    return transfer::MakeTargetDirectory(target, attributes);
  if (!replace && transfer::Exists(target)) return OUT_EXISTS;
  transfer::RoomCache room;
  return transfer::CopyFileBody(ui, source, target, replace, attributes, room);
}

namespace transfer {

TransferOutcome CopyFileBody(OperationUi& ui, const char* source, const char* target, bool replace,
                             uint32_t attributes, RoomCache& room) {
  Handle in;
  in.file = _lopen(source, OF_READ | OF_SHARE_EXCLUSIVE);
  if (in.file == HFILE_ERROR) {
    ui.ReportError(kCannotOpenFile, source);
    ui.ReportError(kSourceCannotOpen, source);
    return OUT_SOURCE_OPEN;
  }
  int64_t total = _filelengthi64(in.file);
  if (static_cast<double>(total) > room.RoomFor(target)) return OUT_NO_SPACE;
  Handle out;
  out.file = CreateUnnamedFile(target);
  if (out.file == HFILE_ERROR) {
    ui.ReportError(kCannotOpenFile, target);
    ui.ReportError(kTargetCannotCreate, target);
    return OUT_TARGET_OPEN;
  }

  int64_t copied = 0;
  TransferOutcome outcome = OUT_DONE;
  while (copied < total) {
    int64_t step = total - copied < kStep ? total - copied : kStep;
    int64_t moved = CopyFileBytes(in.file, out.file, step);
    if (moved < 0) {
      unsigned error = GetLastDosError();
      if (IsWriteError(error)) {
        ui.ReportError(kWriteError, target);
      } else {
        ui.ReportError(kReadError, source);
      }
      outcome = OUT_STOP;
      break;
    }
    copied += moved;
    ui.ShowFileProgress(static_cast<uint64_t>(total), static_cast<uint64_t>(copied));
    if (ui.StopRequested()) {
      if (ui.AskYesNo(kStopCopyQuestion, kCopyVerb, MB_ICONEXCLAMATION)) {
        outcome = OUT_STOP;
        break;
      }
      ui.ClearStopRequest();
    }
    if (moved < step) break;  // the source ended early: the check below reports it
  }
  if (total == 0) {
    ui.ShowFileProgress(0, 0);
    if (ui.StopRequested()) {
      if (ui.AskYesNo(kStopCopyQuestion, kCopyVerb, MB_ICONEXCLAMATION)) outcome = OUT_STOP;
      else ui.ClearStopRequest();
    }
  }
  // The source must still have the length that was copied, and the copy the
  // length of the source, before the copy takes the target's name.
  // The time and the permission bits go over with that check.
  if (outcome == OUT_DONE && !CopyFileStamp(in.file, out.file, copied)) {
    ui.ReportError(kReadError, source);
    outcome = OUT_STOP;
  }
  if (outcome != OUT_DONE) return outcome;  // the unnamed copy goes as it closes

  if (replace) {
    // What is replaced may be read-only: the bits go, and come back when the
    // copy cannot take its place.
    unsigned old = 0;
    bool hadBits = _dos_getfileattr(target, &old) == 0 && (old & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM));
    if (hadBits) _dos_setfileattr(target, 0);
    if (!PublishFile(out.file, target, TRUE)) {
      if (hadBits) _dos_setfileattr(target, old & 0x27);
      return OUT_TARGET_OPEN | OUT_STOP;
    }
  } else if (!PublishFile(out.file, target, FALSE)) {
    // A file of that name appeared meanwhile: it stays.
    return GetLastDosError() == ERROR_FILE_EXISTS ? OUT_EXISTS : OUT_TARGET_OPEN;
  }
  _lclose(out.file);
  out.file = HFILE_ERROR;
  room.Took(static_cast<uint64_t>(copied));
  // A new file is writable and has the archive bit: only other bits need a call.
  unsigned wanted = attributes & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH);
  if (wanted != _A_ARCH || replace) _dos_setfileattr(target, wanted);
  return OUT_DONE;
}

}  // namespace transfer
