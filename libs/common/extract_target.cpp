#include "common/extract_target.h"

#include "common/archiver_common.h"
#include "common/dos_time.h"
#include "win16/text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

std::string Fold(const std::string& cp932) {
  std::string folded = cp932;
  AnsiUpper(folded.data());
  return folded;
}

int WriteError(int err) { return (err == ENOSPC || err == EDQUOT) ? ARC_DISK_FULL : ARC_CANNOT_WRITE; }

int FolderError(int err) { return (err == ENOSPC || err == EDQUOT) ? ARC_DISK_FULL : ARC_CANNOT_MAKE_DIR; }

std::string TempName() {
  static std::atomic<unsigned> counter{0};
  char name[64];
  std::snprintf(name, sizeof name, ".kvx%u-%u.tmp", static_cast<unsigned>(getpid()), counter++);
  return name;
}

}  // namespace

std::vector<std::string> MemberPathParts(const std::string& memberPath) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= memberPath.size()) {
    // Normalized paths use "/" only, and a trail byte is never "/".
    size_t end = memberPath.find('/', start);
    if (end == std::string::npos) end = memberPath.size();
    if (end > start) parts.push_back(memberPath.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// ---- PendingFile ---------------------------------------------------------

PendingFile::~PendingFile() { Abort(); }

int PendingFile::Write(const void* data, size_t length) {
  const char* p = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t n = ::write(fd_, p, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return WriteError(errno);
    }
    p += n;
    length -= static_cast<size_t>(n);
  }
  return ARC_OK;
}

int PendingFile::Commit(uint32_t dosDateTime, bool readOnly) {
  if (fd_ < 0) return ARC_CANNOT_WRITE;
  time_t when = dosDateTime ? HostTimeFromDosDateTime(dosDateTime) : -1;
  if (when != -1) {
    struct timespec times[2];
    times[0].tv_sec = when;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    futimens(fd_, times);
  }
  if (readOnly) {
    struct stat st;
    if (fstat(fd_, &st) == 0) fchmod(fd_, st.st_mode & ~static_cast<mode_t>(0222));
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    int result = WriteError(errno);
    unlink(tempPath_.c_str());
    tempPath_.clear();
    return result;
  }
  struct stat st;
  if (lstat(finalPath_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    unlink(tempPath_.c_str());
    tempPath_.clear();
    return ARC_CANNOT_WRITE;
  }
  // rename replaces a symbolic link at the final name itself, never its target.
  if (rename(tempPath_.c_str(), finalPath_.c_str()) != 0) {
    int result = WriteError(errno);
    unlink(tempPath_.c_str());
    tempPath_.clear();
    return result;
  }
  tempPath_.clear();
  if (target_) target_->Remember(folder_, finalName_);
  return ARC_OK;
}

void PendingFile::Abort() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!tempPath_.empty()) {
    unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

// ---- ExtractTarget ---------------------------------------------------------

int ExtractTarget::Open(const std::string& hostFolder) {
  root_ = hostFolder;
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  names_.clear();
  struct stat st;
  if (stat(root_.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? ARC_OK : ARC_CANNOT_MAKE_DIR;
  if (errno != ENOENT) return ARC_CANNOT_MAKE_DIR;
  size_t slash = root_.rfind('/');
  std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : root_.substr(0, slash));
  if (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ARC_FILE_NOT_FOUND;
  if (mkdir(root_.c_str(), 0777) != 0) return FolderError(errno);
  return ARC_OK;
}

std::unordered_map<std::string, std::string>& ExtractTarget::Names(const std::string& folder) {
  auto found = names_.find(folder);
  if (found != names_.end()) return found->second;
  auto& names = names_[folder];
  if (DIR* dir = opendir(folder.c_str())) {
    while (struct dirent* entry = readdir(dir)) {
      std::string host = entry->d_name;
      if (host == "." || host == "..") continue;
      std::string cp932;
      Utf8ToCp932(host, cp932);
      names.emplace(Fold(cp932), host);
    }
    closedir(dir);
  }
  return names;
}

std::string ExtractTarget::HostName(const std::string& folder, const std::string& cp932Name) {
  std::string exact = Cp932ToUtf8(cp932Name);
  struct stat st;
  if (lstat((folder + "/" + exact).c_str(), &st) == 0) return exact;
  auto& names = Names(folder);
  auto found = names.find(Fold(cp932Name));
  if (found == names.end()) return exact;
  // The cached spelling may be stale when something else removed the entry.
  if (lstat((folder + "/" + found->second).c_str(), &st) != 0) return exact;
  return found->second;
}

void ExtractTarget::Remember(const std::string& folder, const std::string& hostName) {
  std::string cp932;
  Utf8ToCp932(hostName, cp932);
  Names(folder).emplace(Fold(cp932), hostName);
}

std::string ExtractTarget::HostPath(const std::string& memberPath) {
  std::string path = root_;
  for (const std::string& part : MemberPathParts(memberPath)) path += "/" + HostName(path, part);
  return path;
}

ExistingEntry ExtractTarget::Find(const std::string& memberPath) {
  ExistingEntry entry;
  struct stat st;
  if (lstat(HostPath(memberPath).c_str(), &st) != 0) return entry;
  // A symbolic link counts as a file of its own: replacing it replaces the
  // link, and what it points to is never looked at or written.
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) entry.kind = ExistingEntry::File;
  else if (S_ISDIR(st.st_mode)) entry.kind = ExistingEntry::Directory;
  else entry.kind = ExistingEntry::Other;
  entry.readOnly = !S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
  entry.dosDateTime = DosDateTimeFromHost(st.st_mtime);
  return entry;
}

int ExtractTarget::MakeFolders(const std::string& memberPath) {
  std::string path = root_;
  for (const std::string& part : MemberPathParts(memberPath)) {
    std::string name = HostName(path, part);
    std::string next = path + "/" + name;
    struct stat st;
    if (lstat(next.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode)) {
        // Never extract through a link: it is replaced by a real folder.
        if (unlink(next.c_str()) != 0) return ARC_CANNOT_MAKE_DIR;
        if (mkdir(next.c_str(), 0777) != 0) return FolderError(errno);
      } else if (!S_ISDIR(st.st_mode)) {
        return ARC_CANNOT_MAKE_DIR;
      }
    } else {
      if (mkdir(next.c_str(), 0777) != 0) return FolderError(errno);
      Remember(path, name);
    }
    path = next;
  }
  return ARC_OK;
}

int ExtractTarget::BeginFile(const std::string& memberPath, PendingFile& file) {
  file.Abort();
  std::vector<std::string> parts = MemberPathParts(memberPath);
  if (parts.empty()) return ARC_CANNOT_WRITE;
  std::string folderPart;
  for (size_t i = 0; i + 1 < parts.size(); ++i) folderPart += parts[i] + "/";
  int result = MakeFolders(folderPart);
  if (result != ARC_OK) return result;
  std::string folder = HostPath(folderPart);
  file.target_ = this;
  file.folder_ = folder;
  file.finalName_ = HostName(folder, parts.back());
  file.finalPath_ = folder + "/" + file.finalName_;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = folder + "/" + TempName();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file.fd_ = fd;
      file.tempPath_ = temp;
      return ARC_OK;
    }
    if (errno != EEXIST) return WriteError(errno);
  }
  return ARC_CANNOT_WRITE;
}

bool ExtractTarget::SetFolderTime(const std::string& memberPath, uint32_t dosDateTime) {
  std::string path = HostPath(memberPath);
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  time_t when = HostTimeFromDosDateTime(dosDateTime);
  if (when == -1) return true;
  struct timespec times[2];
  times[0].tv_sec = when;
  times[0].tv_nsec = 0;
  times[1] = times[0];
  utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
  return true;
}
