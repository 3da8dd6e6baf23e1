// Disk figures from the host in 64 bits, and the drive kinds of GetDriveType.
#include "dos/dos_internal.h"

#include "win16/dos.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>

unsigned _dos_getdiskfree(unsigned drive, diskfree_t* info) {
  // Here 0 means the current drive and 1 means A, while DriveAt counts from 0 = A.
  int d = drive == 0 ? dos::CurrentDrive() : static_cast<int>(drive) - 1;
  const dos::Drive* mapped = dos::DriveAt(d);
  if (!mapped) return ERROR_INVALID_DRIVE;
  if (unsigned error = dos::CheckDriveReady(d)) return error;
  struct statvfs figures;
  if (statvfs(mapped->folder.c_str(), &figures) != 0) return dos::ErrorFromErrno(errno, true);
  // Clusters are the file system's fragments in 512-byte sectors.
  unsigned long fragment = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
  // A fragment of 4096 bytes gives 8 sectors; one below 512 still gives 1, so the cluster may
  // differ in size from the fragment.
  unsigned sectors = fragment / 512 > 0 ? static_cast<unsigned>(fragment / 512) : 1;
  unsigned __int128 cluster = static_cast<unsigned __int128>(sectors) * 512;
  if (info) {
    info->bytes_per_sector = 512;
    info->sectors_per_cluster = sectors;
    // Rescales fragments to clusters: 1000 fragments of 256 bytes become 500 clusters of 512. The
    // 128-bit product cannot overflow before the division.
    info->total_clusters = static_cast<uint64_t>(static_cast<unsigned __int128>(figures.f_blocks) * fragment / cluster);
    info->avail_clusters = static_cast<uint64_t>(static_cast<unsigned __int128>(figures.f_bavail) * fragment / cluster);
  }
  return 0;
}

unsigned _dos_getfolderfree(const char* path, uint64_t* freeBytes) {
  // Cleared first, so a failed call leaves 0 behind.
  if (freeBytes) *freeBytes = 0;
  dos::HostTarget target;
  unsigned error = dos::Resolve(path, dos::Need::Existing, target);
  std::string folder;
  if (error == 0) {
    folder = target.host;
    // For a file the folder holding it is asked: "/a/b.txt" becomes "/a/".
    if (!target.root && !S_ISDIR(target.info.st_mode)) folder = folder.substr(0, folder.find_last_of('/') + 1);
  } else if (dos::Resolve(path, dos::Need::ParentOnly, target) == 0) {
    // A name that does not exist yet is answered by its parent folder; if that fails too, the
    // caller gets the error of the first lookup.
    folder = target.host.substr(0, target.host.find_last_of('/') + 1);
  } else {
    return error;
  }
  if (folder.empty()) folder = "/";
  struct statvfs figures;
  if (statvfs(folder.c_str(), &figures) != 0) return dos::ErrorFromErrno(errno, true);
  unsigned long fragment = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
  if (freeBytes) *freeBytes = static_cast<uint64_t>(figures.f_bavail) * fragment;
  return 0;
}

// Takes 0 = A, unlike _dos_getdiskfree; an unmapped letter answers 0.
UINT GetDriveType(int drive) {
  const dos::Drive* mapped = dos::DriveAt(drive);
  if (!mapped) return 0;
  switch (mapped->kind) {
    case DriveKind::Fixed:
      return DRIVE_FIXED;
    case DriveKind::Removable:
      return DRIVE_REMOVABLE;
    case DriveKind::Remote:
    case DriveKind::CdRom:
      // CD-ROM drives answered as network drives under their redirector.
      return DRIVE_REMOTE;
    case DriveKind::None:
      break;
  }
  return 0;
}

// Tells CD-ROM drives from network drives, which GetDriveType reports alike.
BOOL IsCdRomDrive(int drive) {
  const dos::Drive* mapped = dos::DriveAt(drive);
  return mapped && mapped->kind == DriveKind::CdRom;
}
