// Where the ARJ reader gets its bytes: a file on the host or a block of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The total number of bytes.
  virtual uint64_t size() const = 0;
  // Copies up to `length` bytes from `offset`; returns the number copied
  // (fewer only at the end), or -1 on a read error.
  virtual long long Read(uint64_t offset, void* buffer, size_t length) = 0;
};

// Bytes in memory (not copied; they must outlive the source).
class MemorySource : public ByteSource {
 public:
  MemorySource(const void* data, size_t size) : data_(static_cast<const unsigned char*>(data)), size_(size) {}
  uint64_t size() const override { return size_; }
  long long Read(uint64_t offset, void* buffer, size_t length) override;

 private:
  const unsigned char* data_;
  size_t size_;
};

// A host file opened for reading.
class FileSource : public ByteSource {
 public:
  FileSource() = default;
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  // Opens the file; returns 0, ARC_FILE_NOT_FOUND or ARC_CANNOT_READ.
  int Open(const std::string& hostPath);
  uint64_t size() const override { return size_; }
  long long Read(uint64_t offset, void* buffer, size_t length) override;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};
