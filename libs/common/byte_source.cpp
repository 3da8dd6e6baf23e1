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
    errno = err;
    return false;
  }
  size_ = static_cast<uint64_t>(st.st_size);
  windowAt_ = 0;
  windowLength_ = 0;
  ClearFailure();
  return true;
}

namespace {

constexpr size_t kWindowSize = 16384;
constexpr size_t kSmallRead = 1024;

}  // namespace

bool FileSource::Fetch(uint64_t offset, void* buffer, size_t length, size_t& copied) {
  copied = 0;
  auto* out = static_cast<char*>(buffer);
  if (length > kSmallRead) return ReadThrough(offset, out, length, copied);
  if (offset < windowAt_ || length > windowLength_ || offset - windowAt_ > windowLength_ - length) {
    window_.resize(kWindowSize);
    size_t got = 0;
    windowLength_ = 0;
    if (!ReadThrough(offset, window_.data(), window_.size(), got)) return false;
    windowAt_ = offset;
    windowLength_ = got;
  }
  size_t inside = static_cast<size_t>(offset - windowAt_);
  size_t available = windowLength_ - inside;
  copied = available < length ? available : length;
  std::memcpy(out, window_.data() + inside, copied);
  return true;
}

bool FileSource::ReadThrough(uint64_t offset, char* out, size_t length, size_t& copied) {
  copied = 0;
  while (copied < length) {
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
