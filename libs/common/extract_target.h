// Writing extracted members below a target folder on the host: folders made
// component by component without following symbolic links, existing names
// matched ignoring ASCII case as the DOS view does, and every file written to
// a temporary name and renamed into place only once it is complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// What a member path names below the target right now.
struct ExistingEntry {
  enum Kind { None, File, Directory, Other } kind = None;
  bool readOnly = false;      // owner write bit clear (the layer's read-only bit)
  uint32_t dosDateTime = 0;   // last write, DOS date (high word) and time
};

class ExtractTarget;

// A file being extracted: its bytes go to a temporary file beside the final
// name. Destroying it without Commit removes the temporary file.
class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Appends bytes; returns 0, ARC_DISK_FULL or ARC_CANNOT_WRITE.
  int Write(const void* data, size_t length);
  // Sets the time (DOS date/time, local; 0 keeps the current time) and the
  // read-only bit, then renames the file over the final name (a symbolic link
  // there is replaced, never followed). Returns 0 or an ArchiverResult.
  int Commit(uint32_t dosDateTime, bool readOnly);
  // Removes the temporary file.
  void Abort();

 private:
  friend class ExtractTarget;
  ExtractTarget* target_ = nullptr;
  int fd_ = -1;
  std::string tempPath_;
  std::string finalPath_;
  std::string finalName_;
  std::string folder_;
};

class ExtractTarget {
 public:
  // Opens the target folder (host path). A missing last component is created;
  // returns 0, ARC_FILE_NOT_FOUND (its parent is missing), ARC_CANNOT_MAKE_DIR.
  int Open(const std::string& hostFolder);

  // What the normalized member path ("/" separators, cp932) names now.
  ExistingEntry Find(const std::string& memberPath);

  // Makes every folder of `memberPath` (a trailing "/" is ignored); a symbolic
  // link in the way is removed and replaced by a folder. Returns 0,
  // ARC_CANNOT_MAKE_DIR or ARC_DISK_FULL.
  int MakeFolders(const std::string& memberPath);

  // Starts writing the file `memberPath` (its folders are made first).
  // Returns 0 or an ArchiverResult.
  int BeginFile(const std::string& memberPath, PendingFile& file);

  // Sets the time of a folder member made or found (after its files are in,
  // as writing them changes the time). Returns false when it is missing.
  bool SetFolderTime(const std::string& memberPath, uint32_t dosDateTime);

  // The host path of a member path (existing components in their host spelling).
  std::string HostPath(const std::string& memberPath);

 private:
  friend class PendingFile;
  // Host name of `cp932Name` inside host folder `folder`: an existing entry
  // whose name matches ignoring ASCII case, else the UTF-8 form.
  std::string HostName(const std::string& folder, const std::string& cp932Name);
  void Remember(const std::string& folder, const std::string& hostName);
  std::unordered_map<std::string, std::string>& Names(const std::string& folder);

  std::string root_;
  // Per host folder: folded cp932 name -> host name, read on first use.
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> names_;
};

// Splits a normalized member path into its components (no empty ones).
std::vector<std::string> MemberPathParts(const std::string& memberPath);
