/*
 * Serves positioned reads from a memory block or an open file, both giving a short count at the
 * end of the data.
 */
#include "unlha/format/lzh_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lzh {

size_t MemorySource::ReadAt(uint64_t offset, void* buffer, size_t length) {
  // Must come first: past the end, the unsigned subtraction below would wrap to a huge count.
  if (offset >= size_) return 0;
  size_t n = static_cast<size_t>(size_ - offset) < length ? static_cast<size_t>(size_ - offset) : length;
  std::memcpy(buffer, data_ + offset, n);
  return n;
}

FileSource::~FileSource() {
  if (fd_ >= 0) close(fd_);
}

bool FileSource::Open(const std::string& hostPath) {
  if (fd_ >= 0) close(fd_);
  fd_ = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st;
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    close(fd_);
    fd_ = -1;
    errno = err;
    return false;
  }
  size_ = static_cast<uint64_t>(st.st_size);
  failed_ = false;
  return true;
}

// Repeats pread until the request is filled, the file ends or a read fails. An error and a plain
// end both give a short count, and only failed_ tells them apart.
size_t FileSource::ReadAt(uint64_t offset, void* buffer, size_t length) {
  size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < length) {
    ssize_t n = pread(fd_, out + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      break;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace lzh
