// Writing extracted members below a target folder on the host: folders made
// component by component without following symbolic links, existing names
// matched as the DOS view matches them (the exact host spelling first, else
// ignoring ASCII case), every file written to a temporary name and renamed
// into place only once it is complete, and DOS attributes given through the
// layer, which alone knows where they are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The DOS attribute bits an extracted member may carry (read-only, hidden,
// system, archive).
constexpr unsigned kExtractedAttributeBits = 0x27;

// What a member path names below the target right now.
struct ExistingEntry {
  enum Kind { None, File, Directory, Other } kind = None;
  bool readOnly = false;      // owner write bit clear (the layer's read-only bit)
  uint32_t dosDateTime = 0;   // last write, DOS date (high word) and time
};

// What an extracted file or folder gets besides its bytes.
struct MemberFinish {
  int64_t hostTime = -1;   // modification time, seconds since 1970; < 0 leaves the current time
  unsigned mode = 0666;    // permission bits of a file, before the creation mask
  int dosAttributes = -1;  // DOS attributes (kExtractedAttributeBits) to give; < 0 for none stored
};

// The finish of a member known by its DOS date/time (local) only.
MemberFinish FinishFromDos(uint32_t dosDateTime, int dosAttributes);

class ExtractTarget;

// A file being extracted: its bytes go to a temporary file beside the final
// name, unnamed until it is whole where the file system allows. Destroying it
// without Commit removes the temporary file.
class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Appends bytes; returns 0, ARC_DISK_FULL or ARC_CANNOT_WRITE.
  int Write(const void* data, size_t length);
  // Sets the time and permission bits, renames the file over the final name
  // (a symbolic link there is replaced, never followed), then gives the DOS
  // attributes through the layer, so read-only comes last of all. Returns 0
  // or an ArchiverResult.
  int Commit(const MemberFinish& finish);
  // Removes the temporary file.
  void Abort();

 private:
  friend class ExtractTarget;
  ExtractTarget* target_ = nullptr;
  int fd_ = -1;
  // The temporary file's folder while it has no name (made with O_TMPFILE,
  // so a process killed while writing leaves nothing); else empty.
  std::string unnamedIn_;
  std::string tempPath_;
  std::string finalPath_;
  std::string memberPath_;
};

class ExtractTarget {
 public:
  // Opens DOS folder `dosFolder` ("T:\OUT\", "T:\OUT", "OUT\", "T:") as the
  // target. A missing last component is made. Returns 0, ARC_FILE_NOT_FOUND
  // (the path cannot be resolved or its parent is missing) or ARC_CANNOT_MAKE_DIR.
  int Open(const std::string& dosFolder);

  // What the normalized member path ("/" separators, cp932) names now. A
  // path through a symbolic link or a missing folder names nothing yet: the
  // link is replaced by a folder before anything is written there.
  ExistingEntry Find(const std::string& memberPath);

  // Makes every folder of `memberPath` (a trailing "/" is ignored); a symbolic
  // link in the way is removed and replaced by a folder. Returns 0,
  // ARC_CANNOT_MAKE_DIR (also for a name with no host form) or ARC_DISK_FULL.
  int MakeFolders(const std::string& memberPath);

  // Starts writing the file `memberPath` (its folders are made first).
  // Returns 0 or an ArchiverResult.
  int BeginFile(const std::string& memberPath, PendingFile& file);

  // Gives a folder member made or found its time and attributes (after its
  // files are in, as writing them changes the time; a read-only bit is left
  // out, as a host folder without its write bit would refuse new files where
  // DOS takes them). Returns false when the folder is missing.
  bool FinishFolder(const std::string& memberPath, const MemberFinish& finish);

  // The DOS path of a member path below the target.
  std::string DosPath(const std::string& memberPath) const;

 private:
  friend class PendingFile;
  struct Folder {
    std::unordered_set<std::string> exact;                // host names
    std::unordered_map<std::string, std::string> folded;  // upper-cased cp932 name -> host name
  };
  Folder& Read(const std::string& hostFolder);
  // Host path of `cp932Name` inside host folder `hostFolder`; false when the
  // name has no exact host form.
  bool Child(const std::string& hostFolder, const std::string& cp932Name, std::string& host);
  // Notes that host path `host` inside `hostFolder` now exists.
  void Created(const std::string& hostFolder, const std::string& host);
  // Walks the first `count` folders of `parts` from the root, giving the
  // host path of the last in `host`. With `make` missing folders are made and
  // links replaced by folders; without, a link or a missing folder gives
  // ARC_FILE_NOT_FOUND. Returns 0, ARC_CANNOT_MAKE_DIR (also for a name with
  // no host form) or ARC_DISK_FULL.
  int WalkFolders(const std::vector<std::string>& parts, size_t count, bool make, std::string& host);

  std::string root_;
  std::string dosRoot_;
  // Per host folder, read on first use and kept up to date with what is made.
  std::unordered_map<std::string, Folder> folders_;
  // Host folders known to be real folders (made or checked in this command).
  std::unordered_set<std::string> realFolders_;
};

// Splits a normalized member path into its components (no empty ones).
std::vector<std::string> MemberPathParts(const std::string& memberPath);
