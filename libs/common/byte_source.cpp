/*
 * Reads byte ranges from memory or a host file through one virtual Fetch. ReadAt and Read share it
 * and both set the failure mark; they differ only in whether a failed read returns its partial
 * count or -1.
 */
#include "common/byte_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

size_t ByteSource::ReadAt(uint64_t offset, void* buffer, size_t length) {
  size_t copied = 0;
  if (!Fetch(offset, buffer, length, copied)) failed_ = true;
  return copied;
}

long long ByteSource::Read(uint64_t offset, void* buffer, size_t length) {
  size_t copied = 0;
  if (!Fetch(offset, buffer, length, copied)) {
    failed_ = true;
    return -1;
  }
  return static_cast<long long>(copied);
}

bool MemorySource::Fetch(uint64_t offset, void* buffer, size_t length, size_t& copied) {
  copied = 0;
  if (offset >= size_) return true;
  // The offset was tested above, so this cannot wrap below zero.
  size_t left = static_cast<size_t>(size_ - offset);
  copied = left < length ? left : length;
  std::memcpy(buffer, data_ + offset, copied);
  return true;
}

FileSource::~FileSource() {
  if (fd_ >= 0) close(fd_);
}

bool FileSource::Open(const std::string& hostPath) {
  if (fd_ >= 0) close(fd_);
  fd_ = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st;
  int err = 0;
  if (fstat(fd_, &st) != 0) err = errno;
  else if (!S_ISREG(st.st_mode)) err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (err != 0) {
    close(fd_);
    fd_ = -1;
    // close may change errno, so the cause is kept in `err` and restored after it.
    errno = err;
    return false;
  }
  size_ = static_cast<uint64_t>(st.st_size);
  ClearFailure();
  return true;
}

bool FileSource::Fetch(uint64_t offset, void* buffer, size_t length, size_t& copied) {
  copied = 0;
  auto* out = static_cast<char*>(buffer);
  while (copied < length) {
    // One pread may deliver less than asked, so the loop resumes after the bytes already copied
    // until the range is full or the file ends.
    ssize_t n = pread(fd_, out + copied, length - copied, static_cast<off_t>(offset + copied));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    copied += static_cast<size_t>(n);
  }
  return true;
}
