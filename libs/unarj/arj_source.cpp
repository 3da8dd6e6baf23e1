/*
 * Serves bytes by absolute offset from memory or a host file. Both Read methods return fewer bytes
 * than asked only at the end of the data, and FileSource returns -1 on an error.
 */
#include "unarj/arj_source.h"

#include "common/archiver_common.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

long long MemorySource::Read(uint64_t offset, void* buffer, size_t length) {
  // Also keeps size_ - offset from wrapping below zero. With 10 bytes held, asking for 4 at offset
  // 8 gives 2.
  if (offset >= size_) return 0;
  size_t n = static_cast<size_t>(std::min<uint64_t>(length, size_ - offset));
  std::memcpy(buffer, data_ + offset, n);
  return static_cast<long long>(n);
}

FileSource::~FileSource() {
  if (fd_ >= 0) close(fd_);
}

int FileSource::Open(const std::string& hostPath) {
  if (fd_ >= 0) close(fd_);
  fd_ = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return errno == ENOENT || errno == ENOTDIR ? ARC_FILE_NOT_FOUND : ARC_CANNOT_READ;
  struct stat st;
  // A directory can be opened read-only, so it is this type check that turns it away.
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd_);
    fd_ = -1;
    return ARC_CANNOT_READ;
  }
  size_ = static_cast<uint64_t>(st.st_size);
  return ARC_OK;
}

long long FileSource::Read(uint64_t offset, void* buffer, size_t length) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = pread(fd_, static_cast<char*>(buffer) + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<long long>(done);
}
