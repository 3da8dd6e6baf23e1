// A depth-first walk below a root directory: every directory gives first its
// files, then its subdirectories one by one, each announced before its own
// contents, in the order the file system returns them. A link to a folder
// (ATTR_LINK with ATTR_DIRECTORY) is announced among the subdirectories and
// never descended.
#pragma once

#include "base/attributes.h"
#include "win16/dos.h"
#include "win16/types.h"

#include <cstdint>
#include <vector>

class DirWalker {
 public:
  // Phases of the walk in one directory: its files, then its subdirectories.
  static constexpr int PHASE_FILES = 256;
  static constexpr int PHASE_DIRS = 16;

  DirWalker() = default;
  ~DirWalker();
  DirWalker(const DirWalker&) = delete;
  DirWalker& operator=(const DirWalker&) = delete;

  // Starts a walk below `root` for files matching `pattern` (null or empty:
  // "*.*") with the attribute mask `mask` (0: MASK_ALL). Returns false when
  // the root and pattern do not fit in one path; Next then finds nothing.
  bool Create(const char* root, const char* pattern, uint32_t mask);

  // The next entry: its path relative to the root into the 304-byte
  // `relativePathOut`, its attribute word, its size and its depth (0 for
  // entries directly in the root; a directory has the depth of the one that
  // holds it). Each output may be null. Returns false when the walk is over.
  bool Next(char* relativePathOut, uint32_t* attributesOut, uint64_t* sizeOut, int* depthOut);

  // Files whose path relative to the root `test` refuses are left out, and
  // their metadata never read (a search for a few names among many files).
  // Directories are walked whatever it says. Set before the first Next.
  void SetNameTest(bool (*test)(const char* relativePath, void* context), void* context) {
    test_ = test;
    testContext_ = context;
  }

  // The caller wants sizes and kinds only: stored attributes are not read,
  // so hidden comes from dot names alone and system and archive bits are
  // missing. Only for a walk whose mask takes hidden and system entries
  // (otherwise ignored). Set before the first Next.
  void SetStoredBitsUnneeded() { noStored_ = true; }

  // Right after Next reported a directory: leaves that directory's contents
  // out, so the walk goes on with what follows it. Does nothing otherwise.
  void SkipSubtree();

  // Ends the walk, closing every open enumeration.
  void Destroy();

  // The entries left out so far because their path would pass 303 bytes (a
  // caller that must see the whole tree stops when this is not 0).
  size_t Skipped() const { return skipped_; }

 private:
  // One directory's enumeration, kept whole so that it resumes where it was.
  struct Enumeration {
    char searchPath[DOS_PATH_SIZE] = {};  // directory, backslash and pattern
    find_t find{};                        // the position of the enumeration
    bool started = false;                 // the find-first has been made
    bool finished = false;                // the enumeration has run out
    // The subdirectories the files' enumeration met, when it saw them all
    // (pattern "*.*" with every attribute): the directories' phase goes
    // through these instead of reading the directory a second time.
    std::vector<find_t> subdirs;
    size_t nextSubdir = 0;
    bool subdirsKnown = false;
  };
  // The next subdirectory candidate of the directories' phase into `out`.
  bool NextDirectoryEntry(find_t& out);

  // The next result of `current_` found with `attrib`, among the files and
  // directories (`files`) or the directories alone; false when exhausted.
  bool Advance(unsigned attrib, bool files);
  // The find's name test: `test_` on the name's path relative to the root.
  static bool TestName(const char* name, void* context);
  // Points `current_` at a new search: the first `length` bytes of
  // `directory` (ending in its backslash), then `tail`; false when it does
  // not fit.
  bool Restart(const char* directory, size_t length, const char* tail);
  // Length of the directory part of the current search path.
  size_t DirectoryLength() const;
  // Fills the caller's outputs for `found`, reported at `depth`.
  void Report(const find_t& found, int depth, bool isDirectory, char* relativePathOut,
              uint32_t* attributesOut, uint64_t* sizeOut, int* depthOut) const;

  std::vector<Enumeration> saved_;      // the levels above the current one
  char root_[DOS_PATH_SIZE] = {};       // the root of the walk
  size_t rootPrefix_ = 0;               // bytes of the root and its separator
  char pattern_[DOS_NAME_SIZE] = {};    // the file pattern
  uint32_t mask_ = MASK_ALL;            // the attribute mask
  Enumeration current_;                 // the enumeration being read
  int phase_ = PHASE_FILES;             // PHASE_FILES or PHASE_DIRS
  bool active_ = false;                 // a walk is in progress
  size_t skipped_ = 0;                  // entries whose path would not fit
  bool entered_ = false;                // the last report was a directory just entered
  bool (*test_)(const char*, void*) = nullptr;  // the files' name test, or null
  void* testContext_ = nullptr;
  char testPath_[DOS_PATH_SIZE] = {};   // the tested names' folder, relative to the root
  size_t testFolderLength_ = 0;         // bytes of that folder in testPath_
  bool noStored_ = false;               // stored attributes are not read
};
