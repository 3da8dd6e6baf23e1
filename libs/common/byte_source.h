// Random-access byte sources that the archive readers work on: an open host
// file or a block of memory (fuzzing, tests). No layer calls: the static
// self-extractor stub builds this file too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Bytes that can be read at any offset. A read that fails for another reason
// than the end of the source keeps what it copied before the failure and marks
// the source failed; the mark stays until a file source is opened again.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The total size in bytes.
  virtual uint64_t Size() const = 0;
  // Copies up to `length` bytes at `offset` into `buffer`; returns the number
  // copied: fewer at the end of the source, 0 past it, and fewer (perhaps 0)
  // when the read fails.
  size_t ReadAt(uint64_t offset, void* buffer, size_t length);
  // The same read for callers that tell a failed read from a short one on the
  // spot: returns the number copied, or -1 when this read failed (whatever it
  // copied before the failure is not counted).
  long long Read(uint64_t offset, void* buffer, size_t length);
  // True once a read has failed.
  bool Failed() const { return failed_; }

 protected:
  // Copies what it can of the range into `buffer` and stores the count in
  // `copied`; returns false when the read failed.
  virtual bool Fetch(uint64_t offset, void* buffer, size_t length, size_t& copied) = 0;
  // Forgets an earlier failure (a source that was opened again).
  void ClearFailure() { failed_ = false; }

 private:
  bool failed_ = false;
};

// A block of memory (not copied: it must outlive the source). Never fails.
class MemorySource : public ByteSource {
 public:
  MemorySource(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  // The size of the block.
  uint64_t Size() const override { return size_; }

 protected:
  bool Fetch(uint64_t offset, void* buffer, size_t length, size_t& copied) override;

 private:
  const uint8_t* data_;
  size_t size_;
};

// A host file opened for reading (pread, so several readers may share it).
// Reads go to the host as asked, not cut to the size at the opening: one at an
// offset the host cannot address fails.
class FileSource : public ByteSource {
 public:
  FileSource() = default;
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  // Opens `hostPath` (closing any file opened before) and clears the failure
  // mark; returns false with errno set when it cannot be opened (ENOENT,
  // ENOTDIR, EACCES ... from the open) or is not a regular file (EISDIR for a
  // folder, EINVAL for anything else).
  bool Open(const std::string& hostPath);
  // The size the file had when it was opened (0 before).
  uint64_t Size() const override { return size_; }

 protected:
  bool Fetch(uint64_t offset, void* buffer, size_t length, size_t& copied) override;

 private:
  bool ReadThrough(uint64_t offset, char* out, size_t length, size_t& copied);

  int fd_ = -1;
  uint64_t size_ = 0;
  // Small reads (headers one after another) are served from one window read
  // ahead of them, so a walk over many small members is not a system call
  // per header.
  std::vector<char> window_;
  uint64_t windowAt_ = 0;
  size_t windowLength_ = 0;
};
