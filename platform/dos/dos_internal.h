// Internal interface of the DOS view of the host, for the rest of the layer
// (KERNEL's file handles, modules and program start) and for the files of
// platform/dos/ among themselves. Not part of the API.
#pragma once

#include "win16/host.h"
#include "win16/types.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

struct inotify_event;

namespace dos {

// ---- Resolution (resolve.cpp) ---------------------------------------------

// A folder kept open (O_PATH) by the resolutions that reached it, so calls
// on an entry in it need not walk its path again.
struct FolderHandle {
  int fd = -1;
  explicit FolderHandle(int descriptor) : fd(descriptor) {}
  ~FolderHandle();
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
};

// A DOS path resolved to the host.
struct HostTarget {
  std::string host;      // host path, bytes as on disk
  int drive = -1;        // 0 = A
  bool exists = false;   // the last component exists (lstat succeeded)
  bool root = false;     // the path names the drive's root folder
  struct stat info {};   // lstat of the last component when it exists
  // When set, the open folder that `host` lies in and the last component's
  // name there: `host` relative to `folder->fd`.
  std::shared_ptr<FolderHandle> folder;
  std::string leaf;
};

// How much of the path must exist.
enum class Need {
  Existing,      // every component must exist: else ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND
  ParentOnly,    // the folder must exist; the last component may be missing (create)
  FolderOnly,    // only the folder holding the last component is looked up: `host`
                 // is that folder, a "/" and the last component as typed, `exists` false
};

// Resolves a cp932 DOS path (absolute, drive-relative or relative), checking the
// length limits (303 bytes for a path, 261 for a component), the drive mapping
// and readiness (honouring the error mode), the spelling of each component and
// aliases. A missing last component is appended in the UTF-8 form of what was
// typed; a name that has no exact UTF-8 form is refused with ERROR_PATH_NOT_FOUND
// rather than written under another spelling. Returns 0 or the DOS error.
unsigned Resolve(const char* dosPath, Need need, HostTarget& out);

// A DOS path split into its parts, before anything touches the disk.
struct DosPath {
  int drive = -1;                  // 0 = A; -1 when the path names none
  bool absolute = false;           // starts at the root ("\..." after the drive)
  std::vector<std::string> parts;  // cp932 components as typed, "." and ".." kept
  bool trailingSeparator = false;  // ends with "\" (or "/")
};

// Splits `path` (double-byte aware, "\" and "/" both separate) after checking
// its length limits. Returns 0, ERROR_FILENAME_EXCED_RANGE or ERROR_PATH_NOT_FOUND
// (a null or empty path).
unsigned ParseDosPath(const char* path, DosPath& out);

// Finds the entry that typed cp932 name `typed` names in host folder `dir`: the
// exact spelling first, else the DOS name that matches ignoring ASCII case
// (first in byte order), else an alias. Returns 0 with its host name and lstat,
// ERROR_FILE_NOT_FOUND when there is none, or the DOS error of reading the folder.
// `dirInfo` and `fresh` as for WithFolderListing; `dirFd`, when not -1, is
// `dir` open.
unsigned FindInFolder(const std::string& dir, std::string_view typed, std::string& hostName,
                      struct stat* info, const struct stat* dirInfo = nullptr, bool fresh = true, int dirFd = -1);

// ---- Watched paths (path_watch.cpp) -------------------------------------

// Reads every inotify event waiting on non-blocking descriptor `fd`, handing
// each to `each`, and returns once none is left.
void ReadInotifyEvents(int fd, const std::function<void(const struct inotify_event&)>& each);

// True when host folder `dir` lies on a file system whose every change
// passes through this kernel (tmpfs, ext2-4, xfs, btrfs, f2fs, vfat, exfat,
// ntfs3), so inotify hears of all of them.
bool ChangesAllHeard(const std::string& dir);

// Starts watching absolute host folder path `host` (no links in it, on local
// file systems): returns a token, or 0 when the path cannot be watched.
uint64_t WatchPath(const std::string& host);
// True while nothing happened since WatchPath that could make `host` lead
// elsewhere or nowhere (a folder on it renamed, removed, replaced or changed
// in its permissions, a mount or unmount anywhere). False for token 0.
bool PathUnchanged(uint64_t token);
// Stops watching (token 0 is ignored).
void UnwatchPath(uint64_t token);

// ---- Names (names.cpp, folder_names.cpp, wildcard.cpp) ------------------

// The cp932 name under which host name `host` is shown as it is, whatever its
// folder holds: it converts exactly (and so converts back to `host`), holds no backslash or
// control character and fits in 261 bytes. Returns false when it needs an alias.
bool ShownName(std::string_view host, std::string& cp932);
// The cp932 form of host name `host` when its only inexact characters are
// well-known variants (then it is shown so unless its folder holds that form
// twice); false otherwise.
bool VariantName(std::string_view host, std::string& cp932);

// One entry of a host folder with the name the DOS view gives it.
struct FolderEntry {
  std::string host;          // host name, bytes as on disk
  std::string dos;           // cp932 name as shown, or its alias
  unsigned char type = 0;    // readdir's d_type (DT_UNKNOWN when the host gives none)
  bool shownAsIs = false;    // `dos` is the exact cp932 form of `host` (set by AssignDosNames)
};

// Gives every entry its DOS name: the shown name; for a name whose only
// inexact characters are well-known variants (WAVE DASH for 0x8160...), its
// cp932 form unless another name of the folder has that form too; else a
// stable alias free of clashes with the folder's other names (assigned in
// byte order of the host names, so the result never depends on readdir order).
void AssignDosNames(std::vector<FolderEntry>& entries);

// The comparison key of a DOS name: its Unicode form (UTF-8) with ASCII letters
// upper-cased, so cp932's duplicate codes and ASCII case compare equal.
std::string NameKey(std::string_view cp932);
// The key of an entry after AssignDosNames (cheaper than NameKey of its name).
std::string EntryKey(const FolderEntry& entry);

// Reads the names of host folder `dir` (without "." and "..") in readdir order.
// Returns 0 or the DOS error.
unsigned ReadFolder(const std::string& dir, std::vector<FolderEntry>& out);
// The same for the folder open as `dirFd` (read from the descriptor itself).
unsigned ReadFolderAt(int dirFd, std::vector<FolderEntry>& out);

// The names of one host folder, by their host names with ASCII letters
// upper-cased (which is the key of a name shown as it is).
struct FolderListing {
  std::unordered_multimap<std::string, std::string> folded;  // folded host name -> host name
  static std::string Fold(const std::string& host);
  // The entries, without DOS names, in no particular order.
  std::vector<FolderEntry> Entries() const;
};

// Calls `use` with the names of host folder `dir`: a listing kept from an
// earlier call while it is known to be true (folder_listing.cpp), else read
// now. `dirInfo`, when given, is a stat of `dir`: just taken when `fresh`,
// else one that still names it (device and inode). Returns 0 or the DOS
// error of reading the folder (`use` is not called then).
unsigned WithFolderListing(const std::string& dir, const std::function<void(const FolderListing&)>& use,
                           const struct stat* dirInfo = nullptr, bool fresh = true);

// The DOS name of host entry `hostName` in host folder `dir` (an alias found by
// reading the folder when it needs one).
std::string DosNameIn(const std::string& dir, const std::string& hostName);

// True when cp932 `name` matches the pattern (`*` and `?`, double-byte aware,
// ASCII case ignored; "*.*" matches every name, a trailing "." only names
// without a dot, a trailing ".*" also a name without an extension).
bool WildcardMatch(std::string_view pattern, std::string_view name);
// True when cp932 `name` holds "*" or "?" outside double-byte characters.
bool HasWildcards(std::string_view name);

// ---- Drives (drive_map.cpp, default_drives.cpp, error_mode.cpp) ----------

// One mapped drive letter.
struct Drive {
  std::string folder;              // host folder, absolute, no trailing "/"
  DriveKind kind = DriveKind::None;
  std::string label;               // volume label in cp932 (at most 11 bytes), or empty
};

// The mapping of drive `drive` (0 = A), or null when the letter is not mapped.
// The first call loads the start-up drive map.
const Drive* DriveAt(int drive);

// The longest mapped drive whose folder holds absolute host path `hostPath`
// (lexically), with the rest of the path ("a/b", empty for the root) in
// `rest`. Returns the drive (0 = A) or -1.
int DriveOfHostPath(const std::string& hostPath, std::string& rest);

// The default drives: C: for "/" and the mounted media under /media, /run/media
// and /mnt, in mount order, as (folder, kind, UTF-8 label) triples.
struct DefaultDrive {
  std::string folder;
  DriveKind kind;
  std::string label;
};
// Whether `path` lies at or under a mount root (/media, /run/media, /mnt),
// where the default map finds its media.
bool UnderMountRoot(const std::string& path);
std::vector<DefaultDrive> DefaultDrives(const std::string& mountInfoText);

// Checks that drive `drive`'s folder is there. When it is not, asks Retry or
// Cancel in a system message box unless the error mode holds
// SEM_FAILCRITICALERRORS. Returns 0, ERROR_INVALID_DRIVE or ERROR_NOT_READY.
unsigned CheckDriveReady(int drive);
// True when drive `drive`'s folder is there, asking nothing.
bool DriveIsReady(int drive);
// Sets the error mode back to 0 (HostResetDosState).
void ResetErrorMode();

// ---- Walk boundaries (walk_bounds.cpp) -------------------------------------

// One folder a walk of a drive stays out of: its host path and WALK_BOUND_*.
struct WalkBound {
  std::string host;
  unsigned kind;
};
// The walk boundaries below (or at) host folder `folder` from the mount table
// `mountInfoText` (the text of /proc/self/mountinfo): system file systems,
// mounts at one of `driveFolders` other than `folder` itself, and mounts of
// the same device as the mount that holds their parent folder. In mount order.
std::vector<WalkBound> WalkBounds(const std::string& mountInfoText, const std::string& folder,
                                  const std::vector<std::string>& driveFolders);
// Undoes mountinfo's octal escapes ("\040" for a blank).
std::string UnescapeMountField(const std::string& field);

// ---- Current directories (current_dir.cpp) --------------------------------

// The current drive (0 = A).
int CurrentDrive();
// The current directory of drive `drive` as a host path relative to its folder
// ("a/b", empty for the root).
const std::string& CurrentHostDir(int drive);
// Resets drive `drive`'s current directory to its root (after a new mapping).
void ResetCurrentDir(int drive);
// The DOS path ("X:\A\B", or "X:\" for the root) of host path `rel` relative
// to drive `drive`'s folder, each component under its DOS name.
std::string DosPathOf(int drive, const std::string& rel);

// ---- Attributes, errors and dates -----------------------------------------

// The DOS error for a host errno. ENOENT gives ERROR_FILE_NOT_FOUND, or
// ERROR_PATH_NOT_FOUND when `folder` says a folder was looked for.
unsigned ErrorFromErrno(int err, bool folder = false);

// The attribute byte of a host entry (from its lstat and stored bits). A link
// to a regular file answers for its target; a link to a folder answers for the
// folder with _A_LINK; a dangling link is a plain file with _A_LINK; sockets,
// pipes and devices (and links to them, with _A_LINK) are system files.
unsigned AttributesOf(const std::string& hostPath, const struct stat& info);

// The hidden, system and archive bits stored for host path `hostPath` in its
// extended attribute (following a link when `follow`), or 0. `unsupported`, when
// given, is set when the file system keeps no extended attributes.
unsigned StoredAttributes(const char* hostPath, bool follow, bool* unsupported = nullptr);
// The same for `name` in the folder open as `dirFd` (host path `dirPath`,
// ending in "/", used with `scratch` where the kernel cannot read it by the
// folder's descriptor).
unsigned StoredAttributesAt(int dirFd, const std::string& dirPath, const std::string& name, bool follow,
                            bool* unsupported, std::string& scratch);
// The attribute byte of an entry from its effective mode (a link's target's,
// or the link's own when it dangles), its stored bits, whether its name starts
// with a dot and whether the entry is a symbolic link; entries that are
// neither files nor folders are system files.
unsigned AttributeByte(mode_t mode, unsigned stored, bool dotName, bool link);

// Sets the archive bit of a file that was created or changed, as MS-DOS does
// (nothing where the file system keeps no extended attributes).
void MarkChanged(int fd);
// The same for a file just made, which has no stored bits yet.
void MarkNew(int fd);

// The drive kind answer of GetDriveType for drive `drive` (0 = A).
BOOL DriveIsFixed(int drive);

// The MS-DOS date and time of a host time, in local time, clamped to 1980-2107.
void DosDateTime(time_t when, WORD* date, WORD* time);
// The host time of an MS-DOS date and time, in local time.
time_t HostTime(WORD date, WORD time);

}  // namespace dos
