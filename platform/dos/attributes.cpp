// DOS attributes of host entries: read-only from the owner write bit, hidden
// from a leading dot or the stored bit, system and archive stored in the
// extended attribute "user.DOSATTRIB" as the text "0x21" (the form Samba
// reads). Where the file system has no extended attributes, only read-only and
// the leading-dot hidden bit exist; setting the others quietly keeps nothing.
#include "dos/dos_internal.h"

#include "win16/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace dos {
namespace {

constexpr const char* kAttrName = "user.DOSATTRIB";
constexpr unsigned kStoredBits = _A_HIDDEN | _A_SYSTEM | _A_ARCH;
// A folder keeps its read-only bit stored too: DOS lets files be made in a
// read-only folder, so the bit never takes the host folder's write bit.
constexpr unsigned kFolderStoredBits = kStoredBits | _A_RDONLY;

// "0x21", possibly followed by a NUL and more (newer Samba appends a binary
// record after the text).
unsigned ParseStored(const char* value, ssize_t length) {
  ssize_t i = 0;
  if (length >= 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) i = 2;
  unsigned bits = 0;
  for (; i < length && value[i] != 0; ++i) {
    char c = value[i];
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      return 0;
    bits = (bits << 4 | digit) & 0xFFFF;
  }
  return bits & kFolderStoredBits;
}

std::string FormatStored(unsigned bits) {
  char text[16];
  int n = std::snprintf(text, sizeof text, "0x%x", bits);
  return std::string(text, static_cast<size_t>(n));
}

// Reads the stored bits; false with errno when the attribute cannot be read for
// a reason other than its absence.
bool ReadStored(const char* path, bool follow, unsigned* bits) {
  char value[256];
  ssize_t n = follow ? getxattr(path, kAttrName, value, sizeof value) : lgetxattr(path, kAttrName, value, sizeof value);
  if (n < 0) {
    *bits = 0;
    return errno == ENODATA || errno == ERANGE;
  }
  *bits = ParseStored(value, n);
  return true;
}

// Stores `bits` (removing the attribute for none); true on success or where the
// file system keeps no extended attributes.
bool WriteStored(const char* path, unsigned bits) {
  int r;
  if (bits) {
    std::string text = FormatStored(bits);
    r = setxattr(path, kAttrName, text.data(), text.size(), 0);
  } else {
    r = removexattr(path, kAttrName);
    if (r != 0 && errno == ENODATA) r = 0;
  }
  return r == 0 || errno == ENOTSUP;
}

// getxattrat (Linux 6.13): the attribute of `name` in the folder open as
// `dirFd`, without walking the folder's whole path again. -1 with ENOSYS where
// the kernel (or a sandbox's system call filter) lacks it.
#if defined(__x86_64__) || defined(__aarch64__)
constexpr long kGetxattrat = 464;
#else
constexpr long kGetxattrat = -1;
#endif
std::atomic<bool> g_noGetxattrat{kGetxattrat < 0};

struct XattrArgs {
  uint64_t value;
  uint32_t size;
  uint32_t flags;
};

ssize_t ReadStoredAt(int dirFd, const char* name, bool follow, char* value, size_t size) {
  if (g_noGetxattrat.load(std::memory_order_relaxed)) {
    errno = ENOSYS;
    return -1;
  }
  XattrArgs args{reinterpret_cast<uintptr_t>(value), static_cast<uint32_t>(size), 0};
  long n = syscall(kGetxattrat, dirFd, name, follow ? 0 : AT_SYMLINK_NOFOLLOW, kAttrName, &args, sizeof args);
  // A reading of a user attribute is never refused as such: EPERM is a
  // sandbox's filter that does not know the call. Both mean the path form.
  if (n < 0 && (errno == ENOSYS || errno == EPERM)) {
    g_noGetxattrat.store(true, std::memory_order_relaxed);
    errno = ENOSYS;
  }
  return n;
}

bool DotName(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  return hostPath.size() > slash + 1 && hostPath[slash + 1] == '.';
}

}  // namespace

unsigned StoredAttributes(const char* hostPath, bool follow, bool* unsupported) {
  unsigned bits = 0;
  if (!ReadStored(hostPath, follow, &bits) && unsupported && errno == ENOTSUP) *unsupported = true;
  return bits;
}

unsigned StoredAttributesAt(int dirFd, const std::string& dirPath, const std::string& name, bool follow,
                            bool* unsupported, std::string& scratch) {
  char value[256];
  ssize_t n = ReadStoredAt(dirFd, name.c_str(), follow, value, sizeof value);
  if (n < 0 && errno == ENOSYS) {
    scratch.assign(dirPath).append(name);
    return StoredAttributes(scratch.c_str(), follow, unsupported);
  }
  if (n >= 0) return ParseStored(value, n);
  if (unsupported && errno == ENOTSUP) *unsupported = true;
  return 0;
}

unsigned AttributeByte(mode_t mode, unsigned stored, bool dotName, bool link) {
  unsigned bits = dotName ? _A_HIDDEN : 0;
  // A link to a regular file is that file; any other link is marked, and a
  // dangling one (its own mode is all there is) is a plain file.
  if (link && !S_ISREG(mode)) bits |= _A_LINK;
  if (S_ISLNK(mode)) return bits;
  if (!S_ISREG(mode) && !S_ISDIR(mode)) return bits | _A_SYSTEM;
  if (S_ISDIR(mode)) bits |= _A_SUBDIR | (stored & _A_RDONLY);
  if (!(mode & S_IWUSR)) bits |= _A_RDONLY;
  return bits | (stored & kStoredBits);
}

unsigned AttributesOf(const std::string& hostPath, const struct stat& info) {
  mode_t mode = info.st_mode;
  bool link = S_ISLNK(mode);
  if (link) {
    struct stat target;
    if (stat(hostPath.c_str(), &target) == 0) mode = target.st_mode;
  }
  unsigned stored = S_ISREG(mode) || S_ISDIR(mode) ? StoredAttributes(hostPath.c_str(), link) : 0;
  return AttributeByte(mode, stored, DotName(hostPath), link);
}

void MarkChanged(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
  char value[256];
  ssize_t n = fgetxattr(fd, kAttrName, value, sizeof value);
  unsigned bits = n >= 0 ? ParseStored(value, n) : 0;
  if (n < 0 && errno != ENODATA) return;
  if (bits & _A_ARCH) return;
  std::string text = FormatStored(bits | _A_ARCH);
  fsetxattr(fd, kAttrName, text.data(), text.size(), 0);
}

void MarkNew(int fd) { fsetxattr(fd, kAttrName, "0x20", 4, 0); }

}  // namespace dos

unsigned _dos_getfileattr(const char* path, unsigned* attrib) {
  dos::HostTarget target;
  if (unsigned error = dos::Resolve(path, dos::Need::Existing, target)) return error;
  unsigned bits = target.root ? _A_SUBDIR : dos::AttributesOf(target.host, target.info);
  if (attrib) *attrib = bits;
  return 0;
}

unsigned _dos_setfileattr(const char* path, unsigned attrib) {
  dos::HostTarget target;
  if (unsigned error = dos::Resolve(path, dos::Need::Existing, target)) return error;
  if (target.root) return ERROR_ACCESS_DENIED;
  const char* host = target.host.c_str();
  struct stat info = target.info;
  // A link to a regular file is that file; links elsewhere, sockets, pipes and
  // devices keep no attributes of their own, and nothing follows them (a
  // linked folder's bits belong to the folder, outside the link's tree).
  if (S_ISLNK(info.st_mode) && (stat(host, &info) != 0 || !S_ISREG(info.st_mode))) return 0;
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return 0;

  bool folder = S_ISDIR(info.st_mode);
  mode_t oldMode = info.st_mode & 07777;
  // A folder's read-only bit is stored; setting it leaves the host write bit,
  // clearing it gives the bit back where it was missing.
  mode_t newMode = (attrib & _A_RDONLY) ? (folder ? oldMode : oldMode & ~S_IWUSR) : (oldMode | S_IWUSR);
  unsigned oldStored = 0;
  bool readable = dos::ReadStored(host, true, &oldStored) || errno == ENOTSUP;
  if (!readable) return dos::ErrorFromErrno(errno);
  unsigned newStored = attrib & (folder ? dos::kFolderStoredBits : dos::kStoredBits);
  if (!folder) oldStored &= dos::kStoredBits;

  auto setMode = [&](mode_t mode) { return mode == oldMode || chmod(host, mode) == 0; };
  auto setStored = [&](unsigned bits) { return bits == oldStored || dos::WriteStored(host, bits); };
  // Writing the extended attribute needs write permission on the file, so the
  // write bit is given first and taken last.
  if (!(attrib & _A_RDONLY)) {
    if (!setMode(newMode)) return dos::ErrorFromErrno(errno);
    if (!setStored(newStored)) {
      int err = errno;
      chmod(host, oldMode);
      return dos::ErrorFromErrno(err);
    }
  } else {
    if (!setStored(newStored)) return dos::ErrorFromErrno(errno);
    if (!setMode(newMode)) {
      int err = errno;
      dos::WriteStored(host, oldStored);
      return dos::ErrorFromErrno(err);
    }
  }
  return 0;
}
