// Host files for the ISH commands: reading a whole file, and writing a group
// of files so that none appears unless all of them were written completely.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// Reads the regular file at `hostPath` (at most `limit` bytes) into `data`;
// `info` receives its stat. Returns ARC_OK, ARC_FILE_NOT_FOUND,
// ARC_CANNOT_READ (not a regular file, read error) or ARC_NO_MEMORY (larger
// than `limit`).
int ReadHostFile(const std::string& hostPath, size_t limit, std::vector<uint8_t>& data, struct stat* info = nullptr);

// Reads at most the first `limit` bytes of the regular file at `hostPath`;
// returns ARC_OK, ARC_FILE_NOT_FOUND or ARC_CANNOT_READ.
int ReadHostFileStart(const std::string& hostPath, size_t limit, std::vector<uint8_t>& data);

// Files written together. Each is written to a new temporary file beside its
// final place and renamed into place by Commit; whatever is not committed is
// removed when the set is destroyed. A symbolic link at a final place is
// replaced, never written through.
class OutputFileSet {
 public:
  OutputFileSet() = default;
  ~OutputFileSet();
  OutputFileSet(const OutputFileSet&) = delete;
  OutputFileSet& operator=(const OutputFileSet&) = delete;

  // Refuses to replace the file with this identity (a source being read).
  void Protect(const struct stat& info) { protected_.push_back(info); }

  // Writes `size` bytes to a temporary file for `hostPath`, with modification
  // time `mtime` unless it is -1. Returns ARC_OK, ARC_READONLY_TARGET (a
  // read-only file is in the way), ARC_CANNOT_WRITE (a folder or a protected
  // file is in the way, or the folder is not writable), ARC_DISK_FULL.
  int Add(const std::string& hostPath, const void* data, size_t size, time_t mtime);

  // Renames every temporary file into place; returns ARC_OK or ARC_CANNOT_WRITE.
  int Commit();

 private:
  struct Pending {
    std::string temp, final;
  };
  std::vector<Pending> pending_;
  std::vector<struct stat> protected_;
};
