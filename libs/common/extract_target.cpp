/*
 * Puts members below one root folder on the host. Open sets the root and empties the caches;
 * member paths are then split into parts and walked folder by folder, with Child choosing the host
 * spelling from cached listings. BeginFile gives a PendingFile its temporary file, Write fills it,
 * and Commit renames it into place and tells the target about the new name. Commit works through a
 * pointer to the target, so the target must still exist then. FinishFolder belongs after the
 * files, whose creation changes folder times.
 */
#include "common/extract_target.h"

#include "common/archiver_common.h"
#include "common/dos_time.h"
#include "common/extract_rules.h"
#include "win16/dos.h"
#include "win16/text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace {

std::string Fold(const std::string& cp932) {
  std::string folded = cp932;
  AnsiUpper(folded.data());
  return folded;
}

// EFBIG counts as a full disk too, so a file that outgrows the host's limit also ends the whole
// command.
bool IsDiskFull(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

int WriteError(int err) { return IsDiskFull(err) ? ARC_DISK_FULL : ARC_CANNOT_WRITE; }

int FolderError(int err) { return IsDiskFull(err) ? ARC_DISK_FULL : ARC_CANNOT_MAKE_DIR; }

// The process id separates running programs and the counter separates files within one, as in
// .kvx4120-0.tmp and .kvx4120-1.tmp. A leftover file can still hold a name, so callers try again
// on EEXIST.
std::string TempName() {
  static std::atomic<unsigned> counter{0};
  char name[64];
  std::snprintf(name, sizeof name, ".kvx%u-%u.tmp", static_cast<unsigned>(getpid()), counter++);
  return name;
}

// umask can be read only by setting it, so it is changed and put back at once. The static keeps
// this to a single time; a later change of the process mask is not seen here.
mode_t CreationMask() {
  static const mode_t mask = [] {
    mode_t m = umask(022);
    umask(m);
    return m;
  }();
  return mask;
}

// Access and modification times both at `when` (seconds since 1970).
void TimesAt(int64_t when, struct timespec (&times)[2]) {
  times[0].tv_sec = static_cast<time_t>(when);
  times[0].tv_nsec = 0;
  times[1] = times[0];
}

// The layer keeps hidden, system and archive beside the file; a fresh file has
// none of them and is writable, so only a member with some bit set needs it.
// A name the DOS view cannot reach keeps the host's defaults: the data is in
// place, and the attributes are not worth failing the member over.
void GiveAttributes(const std::string& dosPath, int attributes) {
  if (attributes <= 0) return;
  unsigned bits = static_cast<unsigned>(attributes) & kExtractedAttributeBits;
  if (bits) _dos_setfileattr(dosPath.c_str(), bits);
}

}  // namespace

MemberFinish FinishFromDos(uint32_t dosDateTime, int dosAttributes) {
  MemberFinish finish;
  // A zero or impossible date leaves hostTime at -1, which keeps the time of writing.
  if (dosDateTime) {
    time_t when = HostTimeFromDosDateTime(dosDateTime);
    if (when != static_cast<time_t>(-1)) finish.hostTime = when;
  }
  finish.dosAttributes = dosAttributes;
  return finish;
}

// "A/B/" gives "A" and "B": the last round starts at the end of the string, finds an empty piece
// and drops it, as happens with doubled separators.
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

// One write may take only part of the data, so the loop goes on from where it stopped. After an
// error the bytes already written stay in the temporary file until Abort or the destructor removes
// it.
int PendingFile::Write(const void* data, size_t length) {
  const char* p = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t n = ::write(fd_, p, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return WriteError(errno);
    }
    // Without this, a write that takes nothing would repeat forever.
    if (n == 0) return ARC_DISK_FULL;
    p += n;
    length -= static_cast<size_t>(n);
  }
  return ARC_OK;
}

int PendingFile::Commit(const MemberFinish& finish) {
  if (fd_ < 0) return ARC_CANNOT_WRITE;
  // Also used while the file has no name yet: unlink on the empty path then merely fails.
  auto fail = [this](int result) {
    unlink(tempPath_.c_str());
    tempPath_.clear();
    return result;
  };
  int fd = fd_;
  // The descriptor is taken out of the object first, so that the destructor's Abort cannot close
  // it a second time.
  fd_ = -1;
  // fchmod does not apply the creation mask by itself, so it is applied here: 0666 under a mask of
  // 022 becomes 0644.
  bool finished = fchmod(fd, static_cast<mode_t>(finish.mode & 0777) & ~CreationMask()) == 0;
  // This follows the last write, which would otherwise reset the time. A failure to set it is
  // ignored and the file is kept.
  if (finished && finish.hostTime >= 0) {
    struct timespec times[2];
    TimesAt(finish.hostTime, times);
    futimens(fd, times);
  }
  if (finished && !unnamedIn_.empty()) {
    // Whole now: it gets a temporary name beside the final one, as below.
    std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    finished = false;
    // linkat cannot replace an existing name, so the file is linked under a temporary one and
    // renamed later. AT_SYMLINK_FOLLOW is needed because the /proc entry is itself a link to the
    // open file. Only a name clash is tried again.
    for (int attempt = 0; attempt < 100 && !finished; ++attempt) {
      std::string temp = unnamedIn_ + "/" + TempName();
      if (linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        tempPath_ = temp;
        finished = true;
      } else if (errno != EEXIST) {
        // Saved first, as close may change errno.
        int err = errno;
        ::close(fd);
        unnamedIn_.clear();
        return fail(WriteError(err));
      }
    }
    unnamedIn_.clear();
  }
  // A full disk may show only when the file is closed.
  if (::close(fd) != 0) return fail(WriteError(errno));
  if (!finished) return fail(ARC_CANNOT_WRITE);
  struct stat st;
  // lstat makes a link to a folder count as a link, which the rename may replace; only a real
  // folder is refused.
  if (lstat(finalPath_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(ARC_CANNOT_WRITE);
  // rename replaces a symbolic link at the final name itself, never its target.
  if (rename(tempPath_.c_str(), finalPath_.c_str()) != 0) return fail(WriteError(errno));
  tempPath_.clear();
  // The listing must learn the new name so that later members differing only in case find this
  // file. Attributes are set by DOS path, so the file has to be at its final name first.
  if (target_) {
    size_t slash = finalPath_.rfind('/');
    target_->Created(finalPath_.substr(0, slash), finalPath_);
    GiveAttributes(target_->DosPath(memberPath_), finish.dosAttributes);
  }
  return ARC_OK;
}

// Closing is enough to discard an unnamed file; a named one must be unlinked. The final name is
// not touched, and a second call or one after Commit finds nothing to do.
void PendingFile::Abort() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  unnamedIn_.clear();
  if (!tempPath_.empty()) {
    unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

// ---- ExtractTarget ---------------------------------------------------------

int ExtractTarget::Open(const std::string& dosFolder) {
  folders_.clear();
  realFolders_.clear();
  dosRoot_ = dosFolder;
  if (HostFolderFromDos(dosFolder, root_) != ARC_OK) return ARC_FILE_NOT_FOUND;
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  struct stat st;
  // stat follows links, so the target folder itself may be a symbolic link, unlike the folders
  // below it.
  if (stat(root_.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? ARC_OK : ARC_CANNOT_MAKE_DIR;
  if (errno != ENOENT) return ARC_CANNOT_MAKE_DIR;
  size_t slash = root_.rfind('/');
  // "/mnt/OUT" gives "/mnt", "/OUT" gives "/", and "OUT" gives the current folder. Only the last
  // component is ever made, so the parent must already be there.
  std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : root_.substr(0, slash));
  if (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ARC_FILE_NOT_FOUND;
  if (mkdir(root_.c_str(), 0777) != 0) return FolderError(errno);
  return ARC_OK;
}

std::string ExtractTarget::DosPath(const std::string& memberPath) const {
  std::string path = dosRoot_;
  // A cp932 trail byte can have the value of a backslash, so the last byte counts as a separator
  // only when it is not one. "T:" with "A/B" gives "T:A\B", while "T:\OUT" gives "T:\OUT\A\B".
  bool separated = !path.empty() && (path.back() == ':' || ((path.back() == '\\' || path.back() == '/') &&
                                                             !IsDBCSTrailByte(path.c_str(), path.size() - 1)));
  for (const std::string& part : MemberPathParts(memberPath)) {
    if (!path.empty() && !separated) path += '\\';
    path += part;
    separated = false;
  }
  return path;
}

ExtractTarget::Folder& ExtractTarget::Read(const std::string& hostFolder) {
  auto found = folders_.find(hostFolder);
  if (found != folders_.end()) return found->second;
  // The entry is made before the folder is opened, so a folder that cannot be listed is remembered
  // as empty.
  Folder& folder = folders_[hostFolder];
  if (DIR* dir = opendir(hostFolder.c_str())) {
    while (struct dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      folder.exact.insert(name);
      std::string cp932;
      // Names without an exact cp932 form are shown under aliases; members never name those.
      if (!Utf8ToCp932Exact(name, cp932)) continue;
      // Of several names that differ in case only, the DOS view takes the smallest.
      std::string key = Fold(cp932);
      auto known = folder.folded.find(key);
      if (known == folder.folded.end() || name < known->second) folder.folded[key] = name;
    }
    closedir(dir);
  }
  return folder;
}

bool ExtractTarget::Child(const std::string& hostFolder, const std::string& cp932Name, std::string& host) {
  std::string utf8;
  // A slash in the converted name would add a path component, so such a name is refused.
  if (Cp932ToUtf8(cp932Name, utf8) != TextConversion::Exact || utf8.find('/') != std::string::npos) return false;
  Folder& folder = Read(hostFolder);
  std::string name = utf8;
  // With "readme.txt" on the host, member "README.TXT" gets the host's spelling. If nothing
  // matches, the member's own spelling is used, so true does not mean that the entry exists.
  if (!folder.exact.count(utf8)) {
    auto known = folder.folded.find(Fold(cp932Name));
    if (known != folder.folded.end()) name = known->second;
  }
  host = hostFolder + "/" + name;
  return true;
}

void ExtractTarget::Created(const std::string& hostFolder, const std::string& host) {
  auto found = folders_.find(hostFolder);
  // A folder not listed yet needs no update, as Read will find the new entry on the host.
  if (found == folders_.end()) return;
  std::string name = host.substr(hostFolder.size() + 1), cp932;
  found->second.exact.insert(name);
  if (Utf8ToCp932Exact(name, cp932)) found->second.folded.emplace(Fold(cp932), name);
}

int ExtractTarget::WalkFolders(const std::vector<std::string>& parts, size_t count, bool make, std::string& host) {
  host = root_;
  for (size_t i = 0; i < count; ++i) {
    std::string next;
    if (!Child(host, parts[i], next)) return ARC_CANNOT_MAKE_DIR;
    // Folders already checked skip the lstat, which saves a system call per level for each further
    // member.
    if (!realFolders_.count(next)) {
      struct stat st;
      bool exists = lstat(next.c_str(), &st) == 0;
      // This precedes the link handling, so a lookup without make never removes anything.
      if (!make && !(exists && S_ISDIR(st.st_mode))) return ARC_FILE_NOT_FOUND;
      if (exists && S_ISLNK(st.st_mode)) {
        // Never extract through a link: it is replaced by a real folder, and
        // what was read through it is forgotten.
        if (unlink(next.c_str()) != 0) return ARC_CANNOT_MAKE_DIR;
        folders_.erase(next);
        exists = false;
      }
      if (!exists) {
        if (mkdir(next.c_str(), 0777) != 0) return FolderError(errno);
        Created(host, next);
      } else if (!S_ISDIR(st.st_mode)) {
        return ARC_CANNOT_MAKE_DIR;
      }
      realFolders_.insert(next);
    }
    host = next;
  }
  return ARC_OK;
}

ExistingEntry ExtractTarget::Find(const std::string& memberPath) {
  ExistingEntry entry;
  std::vector<std::string> parts = MemberPathParts(memberPath);
  std::string folder, host;
  if (parts.empty() || WalkFolders(parts, parts.size() - 1, false, folder) != ARC_OK || !Child(folder, parts.back(), host))
    return entry;
  struct stat st;
  if (lstat(host.c_str(), &st) != 0) return entry;
  // A symbolic link counts as a file of its own: replacing it replaces the
  // link, and what it points to is never looked at or written.
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) entry.kind = ExistingEntry::File;
  else if (S_ISDIR(st.st_mode)) entry.kind = ExistingEntry::Directory;
  else entry.kind = ExistingEntry::Other;
  // A link's own mode bits say nothing about write access, so a link is never reported as
  // read-only.
  entry.readOnly = !S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
  // Converting to DOS time compares both sides in two-second steps: a file written at 12:00:05
  // counts as 12:00:04, equal to a member of that time.
  entry.dosDateTime = DosDateTimeFromHost(st.st_mtime);
  return entry;
}

int ExtractTarget::MakeFolders(const std::string& memberPath) {
  std::vector<std::string> parts = MemberPathParts(memberPath);
  std::string host;
  return WalkFolders(parts, parts.size(), true, host);
}

int ExtractTarget::BeginFile(const std::string& memberPath, PendingFile& file) {
  // A reused PendingFile first drops what it still held.
  file.Abort();
  std::vector<std::string> parts = MemberPathParts(memberPath);
  if (parts.empty()) return ARC_CANNOT_WRITE;
  std::string folder;
  int result = WalkFolders(parts, parts.size() - 1, true, folder);
  if (result != ARC_OK) return result;
  std::string finalPath;
  if (!Child(folder, parts.back(), finalPath)) return ARC_CANNOT_WRITE;
  file.target_ = this;
  file.finalPath_ = finalPath;
  file.memberPath_ = memberPath;
  // Unnamed first (named later through /proc); a file system without
  // O_TMPFILE gets a named temporary.
  static const bool canName = access("/proc/self/fd", X_OK) == 0;
  // Commit names an unnamed file through /proc, so without that folder the open is not even tried.
  int unnamed = canName ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
  if (unnamed >= 0) {
    file.fd_ = unnamed;
    file.unnamedIn_ = folder;
    return ARC_OK;
  }
  if (errno == ENOSPC || errno == EDQUOT) return WriteError(errno);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = folder + "/" + TempName();
    // O_EXCL makes the open fail if the name exists, even as a link, so no other file is written
    // into. The mode is set again in Commit.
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

bool ExtractTarget::FinishFolder(const std::string& memberPath, const MemberFinish& finish) {
  std::vector<std::string> parts = MemberPathParts(memberPath);
  std::string host;
  if (WalkFolders(parts, parts.size(), false, host) != ARC_OK) return false;
  if (finish.hostTime >= 0) {
    struct timespec times[2];
    TimesAt(finish.hostTime, times);
    utimensat(AT_FDCWD, host.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  // An empty member path means the target folder itself, which may get a time but no attributes.
  if (!parts.empty() && finish.dosAttributes > 0)
    GiveAttributes(DosPath(memberPath), finish.dosAttributes & ~_A_RDONLY);
  return true;
}
