// Random-access byte sources that the LZH reader works on: an open host file
// or a block of memory (fuzzing, tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lzh {

// Bytes that can be read at any offset.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Copies up to `length` bytes at `offset` into `buffer`; returns the number
  // copied (fewer at the end of the source, 0 past it or on a read error).
  virtual size_t ReadAt(uint64_t offset, void* buffer, size_t length) = 0;
  // The total size in bytes.
  virtual uint64_t Size() const = 0;
  // True after a read failed for another reason than the end of the source.
  virtual bool Failed() const { return false; }
};

// A block of memory (not copied: it must outlive the source).
class MemorySource : public ByteSource {
 public:
  MemorySource(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  size_t ReadAt(uint64_t offset, void* buffer, size_t length) override;
  uint64_t Size() const override { return size_; }

 private:
  const uint8_t* data_;
  size_t size_;
};

// A host file opened for reading (pread, so several readers may share it).
class FileSource : public ByteSource {
 public:
  FileSource() = default;
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  // Opens `hostPath`; returns false (errno set) when it cannot be opened or is
  // not a regular file.
  bool Open(const std::string& hostPath);
  size_t ReadAt(uint64_t offset, void* buffer, size_t length) override;
  uint64_t Size() const override { return size_; }
  bool Failed() const override { return failed_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
  bool failed_ = false;
};

}  // namespace lzh
