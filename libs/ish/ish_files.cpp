/*
 * Reads regular files into memory and writes output files in two stages. Both readers share one
 * routine and differ in how a file above the limit is treated. Add writes an output's bytes to a
 * temporary file and queues it; Commit renames the queued files into place, and the destructor
 * deletes whatever is still queued. Sources must be registered with Protect before Add, which is
 * where they are checked.
 */
#include "ish/ish_files.h"

#include "common/archiver_common.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace {

int WriteErrorCode(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG ? ARC_DISK_FULL : ARC_CANNOT_WRITE; }

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

namespace {

int Read(const std::string& hostPath, size_t limit, bool whole, std::vector<uint8_t>& data, struct stat* info) {
  data.clear();
  // O_NONBLOCK keeps open from hanging on a FIFO that has no writer; the fstat check below then
  // rejects it.
  int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ARC_FILE_NOT_FOUND : ARC_CANNOT_READ;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return ARC_CANNOT_READ;
  }
  if (whole && static_cast<uint64_t>(st.st_size) > limit) {
    close(fd);
    return ARC_NO_MEMORY;
  }
  if (info) *info = st;
  data.resize(static_cast<uint64_t>(st.st_size) < limit ? static_cast<size_t>(st.st_size) : limit);
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = read(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
  // A file that shrank while being read is read as far as it went.
  data.resize(done);
  return ARC_OK;
}

}  // namespace

int ReadHostFile(const std::string& hostPath, size_t limit, std::vector<uint8_t>& data, struct stat* info) {
  return Read(hostPath, limit, true, data, info);
}

int ReadHostFileStart(const std::string& hostPath, size_t limit, std::vector<uint8_t>& data) {
  return Read(hostPath, limit, false, data, nullptr);
}

OutputFileSet::~OutputFileSet() {
  for (const Pending& p : pending_) unlink(p.temp.c_str());
}

int OutputFileSet::Add(const std::string& hostPath, const void* data, size_t size, time_t mtime) {
  struct stat st;
  if (lstat(hostPath.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return ARC_CANNOT_WRITE;
    // rename needs write permission on the folder, not on the file, so a read-only target would be
    // replaced without this check.
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) return ARC_READONLY_TARGET;
    for (const struct stat& p : protected_) {
      // Device and inode identify the file itself, so a source reached by another path or a hard
      // link is recognised too.
      if (p.st_dev == st.st_dev && p.st_ino == st.st_ino) return ARC_CANNOT_WRITE;
    }
  }
  for (const Pending& p : pending_) {
    if (p.final == hostPath) return ARC_CANNOT_WRITE;
  }
  // The temporary file shares the target's folder because rename cannot move a file across file
  // systems.
  const std::string folder = FolderOf(hostPath);
  static std::mt19937_64 random{std::random_device{}()};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char name[40];
    std::snprintf(name, sizeof name, "/.ish%012llx.tmp", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    temp = folder + name;
    // O_EXCL makes open fail on a name already taken, and the loop then draws another; any other
    // error ends the attempt.
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return WriteErrorCode(errno);
  }
  if (fd < 0) return ARC_CANNOT_WRITE;
  const char* p = static_cast<const char*>(data);
  size_t done = 0;
  int result = ARC_OK;
  while (done < size) {
    ssize_t n = write(fd, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      result = WriteErrorCode(n < 0 ? errno : ENOSPC);
      break;
    }
    done += static_cast<size_t>(n);
  }
  // Data is forced to disk before the rename can expose it; EINVAL means the file does not support
  // syncing and is tolerated.
  if (result == ARC_OK && fsync(fd) != 0 && errno != EINVAL) result = WriteErrorCode(errno);
  if (result == ARC_OK && mtime != static_cast<time_t>(-1)) {
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_NOW;
    times[1].tv_sec = mtime;
    times[1].tv_nsec = 0;
    futimens(fd, times);
  }
  // close can report a delayed write error; an earlier error keeps priority.
  if (close(fd) != 0 && result == ARC_OK) result = WriteErrorCode(errno);
  if (result != ARC_OK) {
    unlink(temp.c_str());
    return result;
  }
  pending_.push_back({temp, hostPath});
  return ARC_OK;
}

int OutputFileSet::Commit() {
  int result = ARC_OK;
  // A failed rename does not stop the loop: the remaining files are still moved, and the queue is
  // emptied either way.
  for (const Pending& p : pending_) {
    // rename replaces a symbolic link itself, never the file it points to.
    if (rename(p.temp.c_str(), p.final.c_str()) != 0) {
      result = ARC_CANNOT_WRITE;
      unlink(p.temp.c_str());
    }
  }
  pending_.clear();
  return result;
}
