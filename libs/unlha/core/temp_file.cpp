/*
 * Writes a file under a random name in its target folder and publishes it under the final name in
 * a single step. Create opens the descriptor, the write methods fill it while size_ tracks the
 * end, and Commit sets the attributes, closes and renames. As long as path_ is set the temporary
 * name belongs to the object, so Abort unlinks it, whether called directly, by the destructor or
 * by the next Create.
 */
#include "unlha/core/temp_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace unlha {

TempFile::~TempFile() { Abort(); }

bool TempFile::Create(const std::string& folder) {
  Abort();
  static std::mt19937_64 rng{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[40];
    std::snprintf(name, sizeof name, "/.unlha-%016llx.tmp", static_cast<unsigned long long>(rng()));
    std::string path = folder + name;
    // O_EXCL turns a name collision into EEXIST, which the loop answers with a new random name;
    // other errors end it.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      path_ = path;
      size_ = 0;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

bool TempFile::Write(const void* data, size_t size) {
  if (!WriteAt(size_, data, size)) return false;
  return true;
}

bool TempFile::WriteAt(uint64_t offset, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    // pwrite may take fewer bytes than asked, so the loop resumes at `done`.
    ssize_t n = pwrite(fd_, p + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Patching inside the file keeps the end: with size_ 100, 10 bytes at 20 leave 100, while 10
  // bytes at 95 give 105.
  if (offset + size > size_) size_ = offset + size;
  return true;
}

bool TempFile::Truncate(uint64_t size) {
  if (ftruncate(fd_, static_cast<off_t>(size)) != 0) return false;
  size_ = size;
  return true;
}

bool TempFile::Sync() { return fsync(fd_) == 0; }

bool TempFile::Commit(const std::string& finalPath, int64_t mtime, unsigned mode, bool noReplace) {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  // fchmod ignores the process mask, so it is applied here: 0666 under mask 022 gives 0644.
  if (fchmod(fd_, mode & 07777 & ~CreationMask()) != 0) return false;
  if (mtime >= 0) {
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(mtime);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    if (futimens(fd_, times) != 0) return false;
  }
  int fd = fd_;
  // Forgotten before close, so that Abort cannot close the same number twice; path_ stays set
  // until the rename succeeds.
  fd_ = -1;
  if (close(fd) != 0) return false;  // a full disk may show only here
  if (noReplace) {
    // Unlike rename, link fails with EEXIST when the final name is taken.
    if (link(path_.c_str(), finalPath.c_str()) != 0) return false;
    unlink(path_.c_str());
  } else if (rename(path_.c_str(), finalPath.c_str()) != 0) {
    return false;
  }
  path_.clear();
  return true;
}

void TempFile::Abort() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (!path_.empty()) {
    unlink(path_.c_str());
    path_.clear();
  }
}

bool IsDiskFull(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

unsigned CreationMask() {
  static const unsigned mask = [] {
    // The mask can only be read by setting it, so the old value is put back at once.
    mode_t m = umask(022);
    umask(m);
    return static_cast<unsigned>(m);
  }();
  return mask;
}

}  // namespace unlha
