// A file written under a temporary name in its target folder and renamed into
// place only when complete, so a failure never leaves a partial file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace unlha {

class TempFile {
 public:
  TempFile() = default;
  ~TempFile();  // removes the temporary file unless it was committed
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Creates a new temporary file in host folder `folder` (never following or
  // replacing anything there). Returns false with errno set.
  bool Create(const std::string& folder);
  // Writes all bytes; false with errno set (ENOSPC for a full disk).
  bool Write(const void* data, size_t size);
  // Writes at an absolute offset (patching a header written earlier).
  bool WriteAt(uint64_t offset, const void* data, size_t size);
  // The number of bytes written so far (the current end).
  uint64_t size() const { return size_; }
  // Cuts the file back to `size` bytes.
  bool Truncate(uint64_t size);
  // Flushes the data to the disk.
  bool Sync();
  // Sets the modification time (seconds since 1970; ignored when < 0) and
  // permission bits, closes the file and renames it to `finalPath`, which may
  // replace a file or a symbolic link there (never writing through it).
  // With `noReplace` an existing `finalPath` is never replaced (EEXIST).
  bool Commit(const std::string& finalPath, int64_t mtime, unsigned mode, bool noReplace = false);
  // Removes the temporary file.
  void Abort();
  const std::string& path() const { return path_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  std::string path_;
  uint64_t size_ = 0;
};

// True when errno `err` means the disk (or quota) is full.
bool IsDiskFull(int err);

// The process's file-creation mask, read once.
unsigned CreationMask();

}  // namespace unlha
