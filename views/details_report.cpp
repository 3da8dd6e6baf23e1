/*
 * Builds a text report on a drive, directory or file and shows it in an edit box. DetailsReport
 * chooses by the shape of the path: a bare drive root gets the drive figures, while other paths
 * are first looked up on disk. Associations, the LZH check and drive state come through the
 * callbacks of DetailsSources, which ProgramDetailsSources fills for the running program; an empty
 * callback is skipped or replaced by a default.
 */
#include "views/details_report.h"

#include "archive/archiver_set.h"
#include "base/busy_cursor.h"
#include "base/dir_walker.h"
#include "base/drives.h"
#include "base/paths.h"
#include "fileops/edit_box.h"
#include "framework/w_win.h"
#include "launch/list_files.h"
#include "launch/open_file.h"
#include "listing/classify.h"
#include "views/details_texts.h"
#include "views/info_format.h"
#include "views/picker_environment.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/shell.h"
#include "win16/text.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace details_text;

namespace {

// Declared apart from its definition because GCC does not accept the format attribute, which has
// the arguments checked, on a definition.
std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char* format, ...) {
  // Longer output is cut to 511 characters; paths are appended to the report directly and do not
  // pass through here.
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// Drives are numbered from A = 1. The system query reports success as 0, so its result is turned
// into a bool.
bool DiskFree(const DetailsSources& sources, int drive, diskfree_t* out) {
  if (sources.diskFree) return sources.diskFree(drive, out);
  return _dos_getdiskfree(static_cast<unsigned>(drive), out) == 0;
}

bool HasExtension(const char* path, const char* extension) {
  return lstrcmpi(ExtensionOf(path), extension) == 0;
}

// The whole tree below `path`: every item counted, its bytes summed, and
// its bytes rounded up to whole clusters of `cluster` bytes.
struct TreeTotals {
  unsigned long items = 0;
  double bytes = 0;
  double clusterBytes = 0;
};
// A `cluster` of 0 means the size is unknown: clusterBytes then stays 0 and the report leaves out
// its line. A walk that cannot start gives all zeros.
TreeTotals WalkTotals(const char* path, uint64_t cluster) {
  TreeTotals totals;
  DirWalker walker;
  if (!walker.Create(path, "*.*", MASK_ALL)) return totals;
  walker.SetStoredBitsUnneeded();
  uint64_t size = 0;
  while (walker.Next(nullptr, nullptr, &size, nullptr)) {
    ++totals.items;
    totals.bytes += static_cast<double>(size);
    // Rounds up in integers: 5000 bytes in 4096-byte clusters give 9095 / 4096 = 2 clusters, so
    // 8192. An empty file adds 0.
    if (cluster) totals.clusterBytes += static_cast<double>((size + cluster - 1) / cluster * cluster);
  }
  return totals;
}

std::string FileOrDirectoryReport(const char* path, const find_t& found, const DetailsSources& sources) {
  const bool directory = (found.attrib & _A_SUBDIR) != 0;
  std::string text = std::string(directory ? kDirectoryName : kFileName) + found.name + "\r\n\r\n";
  text += std::string(kFullPath) + path + "\r\n\r\n";
  text += kAttributes;
  struct Bit {
    unsigned bit;
    const char* name;
  };
  const Bit bits[] = {{_A_RDONLY, kReadOnly}, {_A_HIDDEN, kHidden}, {_A_SYSTEM, kSystem},
                      {_A_ARCH, kArchive},    {_A_SUBDIR, kDirectory}};
  bool any = false;
  for (const Bit& b : bits)
    if (found.attrib & b.bit) {
      text += b.name;
      any = true;
    }
  if (!any) text += kNone;
  text += "\r\n";
  if (!directory) {
    text += std::string(kSize) + FormatWithDigitGroups(static_cast<double>(found.size)) + " byte\r\n";
  } else {
    // The cast keeps a negative char, such as a cp932 lead byte, out of toupper, where it would be
    // undefined. Both "c" and "C" give 3.
    int drive = std::toupper(static_cast<unsigned char>(path[0])) - 'A' + 1;
    diskfree_t disk{};
    bool known = DiskFree(sources, drive, &disk);
    // Widened before multiplying. An unknown disk gives 0, which also makes the capacity line
    // below print 0 whatever `disk` holds.
    uint64_t cluster = known ? uint64_t{disk.bytes_per_sector} * disk.sectors_per_cluster : 0;
    TreeTotals totals = WalkTotals(path, cluster);
    text += Printed(kFileCount, totals.items) + "\r\n";
    text += std::string(kTotalSize) + FormatWithDigitGroups(totals.bytes) + " byte \r\n";
    if (totals.clusterBytes != 0)
      text += std::string(kClusterSize) + FormatWithDigitGroups(totals.clusterBytes) + " byte \r\n";
    text += std::string(kDriveCapacity) +
            FormatWithDigitGroups(static_cast<double>(disk.total_clusters) * static_cast<double>(cluster)) +
            " byte \r\n";
  }
  text += "\r\n";
  // Packed DOS date: 7 bits of years since 1980, 4 of month, 5 of day. 0x5A21 gives 45, 1 and 1,
  // printed as 2025.01.01.
  text += Printed(kLastWrite, 1980 + (found.wr_date >> 9), (found.wr_date >> 5) & 15u, found.wr_date & 31u,
                  found.wr_time >> 11, (found.wr_time >> 5) & 63u, (found.wr_time & 31u) * 2);
  text += "\r\n";
  text += kMore;
  bool more = false;
  if (!directory) {
    FileEntry entry;
    EntryFromFind(entry, found, 0);
    if (entry.attributes & CLASS_EXEC) {
      // Indexed by the result of ExecutableKind, 0 to 3, so the order must follow its return
      // values.
      const char* const kinds[] = {kUnknownExe, kDosExe, kWin16Exe, kWin32Exe};
      text += kinds[ExecutableKind(path)];
      more = true;
    }
    // The check in mode 2 runs only after mode 0 returned 1, and both must accept the file before
    // it is listed as LZH.
    int headers = sources.lzhCheck ? sources.lzhCheck(path, 0) : -1;
    if (headers == 1 && sources.lzhCheck(path, 2) == 1) {
      text += kLzh;
      more = true;
    } else if (HasExtension(path, "LZH")) {
      text += kLzhDamaged;
    }
    // One buffer serves the three lookups below; its text counts only after a call that returned
    // true.
    char program[DOS_PATH_SIZE] = {};
    if (sources.association && sources.association(path, false, program)) {
      text += std::string(kViewer) + program + "\r\n";
      more = true;
    }
    if (sources.association && sources.association(path, true, program)) {
      text += std::string(kEditor) + program + "\r\n";
      more = true;
    }
    // Windows names an executable as its own program, so a result equal to the path adds nothing
    // and is dropped.
    if (sources.windowsAssociation && sources.windowsAssociation(path, program) && lstrcmpi(program, path) != 0) {
      text += std::string(kWindowsAssociation) + program + "\r\n";
      more = true;
    }
  }
  if (!more) text += kNoMore;
  return text;
}

std::string DriveReport(const char* path, const DetailsSources& sources) {
  int drive = std::toupper(static_cast<unsigned char>(path[0])) - 'A' + 1;
  int kind = 0;
  // A number outside 1 to 26 keeps kind 0 and is reported as an absent drive without asking the
  // source.
  if (drive >= 1 && drive <= 26) kind = sources.driveKind ? sources.driveKind(drive) : PickerDriveKind(drive);
  if (kind == 0) return std::string(kDriveAbsent) + kDriveAbsentName + path + "\r\n";
  std::string text = std::string(kDrive) + path + "\r\n\r\n";
  const char* name = kKindUnknown;
  switch (kind) {
    case 1: name = kKindFixed; break;
    case 2: name = kKindRemovable; break;
    case 4: name = kKindRemote; break;
    case 8: name = kKindCdRom; break;
    case 16: name = kKindRamDisk; break;
  }
  text += std::string(kDriveKind) + name + "\r\n";
  // A drive that is not ready still gets its kind line, but its disk figures are not queried.
  if (sources.driveReady && !sources.driveReady(drive)) return text;
  diskfree_t disk{};
  if (!DiskFree(sources, drive, &disk)) return text;
  // Computed in double so that large disks do not overflow an integer. With 64 sectors of 512
  // bytes a cluster has 32768; 1000 clusters, 250 of them free, give 32768000 and 8192000 bytes
  // and a usage of 75.0 %.
  double clusterBytes = static_cast<double>(disk.sectors_per_cluster) * disk.bytes_per_sector;
  double capacity = static_cast<double>(disk.total_clusters) * clusterBytes;
  double free = static_cast<double>(disk.avail_clusters) * clusterBytes;
  text += "\r\n";
  // Without a sector size the four geometry lines are left out. clusterBytes is then 0 too, so
  // capacity and free space show 0 and the usage line drops out.
  if (disk.bytes_per_sector != 0) {
    text += Printed(kBytesPerSector, static_cast<unsigned long>(disk.bytes_per_sector));
    text += Printed(kSectorsPerCluster, static_cast<unsigned long>(disk.sectors_per_cluster));
    text += Printed(kClusters, static_cast<unsigned long>(disk.total_clusters));
    text += Printed(kFreeClusters, static_cast<unsigned long>(disk.avail_clusters));
  }
  text += Printed(kCapacity, FormatWithDigitGroups(capacity).c_str());
  text += Printed(kFree, FormatWithDigitGroups(free).c_str());
  // No capacity, no share of it in use.
  if (capacity != 0) text += Printed(kUsage, (1 - free / capacity) * 100);
  return text;
}

}  // namespace

int ExecutableKind(const char* path) {
  OFSTRUCT of;
  HFILE file = OpenFile(path, &of, OF_READ);
  if (file == HFILE_ERROR) return 0;
  // Zeroed because a failed _lread returns HFILE_ERROR, a huge UINT that passes the length test
  // below; the empty header then shows no MZ.
  unsigned char header[64] = {};
  UINT got = _lread(file, header, sizeof header);
  int kind = 0;
  if (got >= 2 && header[0] == 'M' && header[1] == 'Z') {
    kind = 1;
    if (got == sizeof header) {
      // The little-endian offset of the newer header: bytes 80 00 00 00 give 128. The top byte is
      // cast first so that its shift cannot run into the sign bit of an int.
      uint32_t offset = header[0x3C] | header[0x3D] << 8 | header[0x3E] << 16 | static_cast<uint32_t>(header[0x3F]) << 24;
      unsigned char mark[2] = {};
      // The newer header must start after the 64 bytes already read. If it is not found there, or
      // bears another mark, the file stays MS-DOS, kind 1.
      if (offset >= sizeof header && _llseek(file, static_cast<LONG>(offset), 0) == static_cast<LONG>(offset) &&
          _lread(file, mark, 2) == 2) {
        if (mark[0] == 'N' && mark[1] == 'E') kind = 2;
        if (mark[0] == 'P' && mark[1] == 'E') kind = 3;
      }
    }
  } else if (HasExtension(path, "COM")) {
    // A COM program has no signature of its own, so without MZ the extension decides.
    kind = 1;
  }
  _lclose(file);
  return kind;
}

std::string DetailsReport(const char* path, const DetailsSources& sources) {
  // Only the exact three-character form "C:\" means the drive; "C:" and "C:\X" go on to the
  // lookup.
  if (std::strlen(path) == 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
      path[2] == '\\')
    return DriveReport(path, sources);
  find_t found{};
  unsigned missing = _dos_findfirst(path, 0x37, &found);
  _dos_findclose(&found);
  if (missing) return std::string(kNotFound) + kNotFoundName + path + "\r\n";
  return FileOrDirectoryReport(path, found, sources);
}

DetailsSources ProgramDetailsSources(const char* homeDir) {
  DetailsSources sources;
  // Shared because the lambda outlives this function and std::function may copy it; all copies
  // then use the one list, read once here.
  auto list = std::make_shared<ExtList>(homeDir);
  if (Exists(list->FilePath())) LoadExtFile(*list);
  sources.association = [list](const char* path, bool edit, char* out) {
    ExtEntry entry{};
    if (!FindAssociation(*list, edit, ExtensionOf(path), &entry) || !entry.program[0]) return false;
    std::snprintf(out, DOS_PATH_SIZE, "%s", entry.program);
    return true;
  };
  sources.lzhCheck = [](const char* path, int mode) {
    LhaArchiver& lha = LhaObject();
    if (!lha.available) return -1;
    return lha.CheckArchive(path, mode) ? 1 : 0;
  };
  sources.windowsAssociation = [](const char* path, char* out) {
    char directory[DOS_PATH_SIZE];
    ParentOf(directory, path);
    // Cleared first, since the caller's buffer may still hold a program from an earlier lookup.
    // FindExecutable reports success with a value above 32.
    out[0] = '\0';
    return reinterpret_cast<uintptr_t>(FindExecutable(path, directory, out)) > 32 && out[0];
  };
  sources.driveKind = [](int drive) { return static_cast<int>(PickerDriveKind(drive)); };
  sources.driveReady = [](int drive) { return CheckDrive(drive, true, nullptr); };
  return sources;
}

void ShowDetails(W_Win* owner, const char* path, const DetailsSources& sources) {
  std::string text;
  {
    // The block ends the busy state before the text window opens, so the wait cursor does not last
    // while the user reads.
    BusyCursor busy(owner ? owner->Handle() : nullptr);
    text = DetailsReport(path, sources);
  }
  DialogEditBox(owner, text.c_str());
}
