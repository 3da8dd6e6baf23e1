#include "base/dir_walker.h"

#include "base/paths.h"
#include "win16/text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The find-first attribute of a mask: its low byte.
unsigned FindAttribute(uint32_t mask) { return mask & 0xFF; }

bool IsDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

DirWalker::~DirWalker() { Destroy(); }

bool DirWalker::Create(const char* root, const char* pattern, uint32_t mask) {
  Destroy();
  mask_ = mask == 0 ? MASK_ALL : mask;
  phase_ = PHASE_FILES;
  if (!pattern || pattern[0] == '\0') pattern = "*.*";
  size_t rootLength = std::strlen(root);
  size_t patternLength = std::strlen(pattern);
  bool separator = !EndsWithBackslash(root);
  rootPrefix_ = rootLength + (separator ? 1 : 0);
  if (rootLength >= sizeof root_ || patternLength >= sizeof pattern_ ||
      rootPrefix_ + patternLength >= DOS_PATH_SIZE) {
    root_[0] = '\0';
    return false;
  }
  std::memcpy(root_, root, rootLength + 1);
  std::memcpy(pattern_, pattern, patternLength + 1);
  std::memcpy(current_.searchPath, root_, rootLength);
  if (separator) current_.searchPath[rootLength] = '\\';
  std::memcpy(current_.searchPath + rootPrefix_, pattern_, patternLength + 1);
  active_ = true;
  return true;
}

size_t DirWalker::DirectoryLength() const {
  const char* slash = Cp932FindLastByte(current_.searchPath, '\\');
  return slash ? static_cast<size_t>(slash - current_.searchPath) + 1 : 0;
}

bool DirWalker::Restart(const char* directory, size_t length, const char* tail) {
  size_t tailLength = std::strlen(tail);
  if (length + tailLength >= DOS_PATH_SIZE) return false;
  char path[DOS_PATH_SIZE];
  std::memcpy(path, directory, length);
  std::memcpy(path + length, tail, tailLength + 1);
  // The old position now belongs to a saved level or has run out; it is not
  // closed here.
  current_ = Enumeration{};
  std::memcpy(current_.searchPath, path, length + tailLength + 1);
  return true;
}

bool DirWalker::TestName(const char* name, void* context) {
  auto* self = static_cast<DirWalker*>(context);
  // The folder part stays in `testPath_` for the whole find: only the name is
  // copied after it.
  size_t length = self->testFolderLength_;
  size_t nameLength = std::strlen(name);
  // A name too long for its path is left to the walk, which counts it.
  if (length + nameLength >= DOS_PATH_SIZE) return true;
  std::memcpy(self->testPath_ + length, name, nameLength + 1);
  return self->test_(self->testPath_, self->testContext_);
}

bool DirWalker::Advance(unsigned attrib, bool files) {
  if (current_.finished) return false;
  unsigned error;
  if (!current_.started) {
    current_.started = true;
    // The walk never reports "." and "..".
    unsigned options = files ? _FIND_NODOTS : _FIND_NODOTS | _FIND_DIRSONLY;
    const unsigned every = _A_HIDDEN | _A_SYSTEM;
    if (noStored_ && (attrib & every) == every) options |= _FIND_NOSTORED;
    if (files && test_) {
      size_t directory = DirectoryLength();
      testFolderLength_ = directory - std::min(directory, rootPrefix_);
      std::memcpy(testPath_, current_.searchPath + rootPrefix_, testFolderLength_);
    }
    error = _dos_findfirstex(current_.searchPath, attrib, options, files && test_ ? TestName : nullptr, this,
                             &current_.find);
  } else {
    error = _dos_findnext(&current_.find);
  }
  if (error != 0) {
    current_.finished = true;
    current_.find.handle = nullptr;
    return false;
  }
  return true;
}

void DirWalker::Report(const find_t& found, int depth, bool isDirectory, char* relativePathOut,
                       uint32_t* attributesOut, uint64_t* sizeOut, int* depthOut) const {
  if (attributesOut) {
    // Until the listing classifies entries, a bare file is only CLASS_NORMAL.
    *attributesOut = found.attrib & ~ATTR_LINK ? found.attrib : found.attrib | CLASS_NORMAL;
  }
  if (sizeOut) *sizeOut = found.size;
  if (depthOut) *depthOut = depth;
  if (!relativePathOut) return;
  const char* relative = current_.searchPath + rootPrefix_;
  const char* slash = Cp932FindLastByte(relative, '\\');
  if (!slash) {
    Cp932CopyCut(relativePathOut, found.name, DOS_PATH_SIZE);
    return;
  }
  size_t length = static_cast<size_t>(slash - relative);
  if (isDirectory) {
    std::memcpy(relativePathOut, relative, length);
    relativePathOut[length] = '\0';
    return;
  }
  // Next skips a file whose full path would not fit, so this always fits.
  std::memcpy(relativePathOut, relative, length + 1);
  Cp932CopyCut(relativePathOut + length + 1, found.name, DOS_PATH_SIZE - length - 1);
}

void DirWalker::SkipSubtree() {
  if (!entered_ || saved_.empty()) return;
  entered_ = false;
  // The directory's own enumeration has not started: nothing to close.
  current_ = std::move(saved_.back());
  saved_.pop_back();
  phase_ = PHASE_DIRS;
}

bool DirWalker::NextDirectoryEntry(find_t& out) {
  if (current_.subdirsKnown) {
    if (current_.nextSubdir >= current_.subdirs.size()) return false;
    out = current_.subdirs[current_.nextSubdir++];
    return true;
  }
  if (!Advance(FindAttribute(MASK_ALL), false)) return false;
  out = current_.find;
  return true;
}

bool DirWalker::Next(char* relativePathOut, uint32_t* attributesOut, uint64_t* sizeOut, int* depthOut) {
  entered_ = false;
  while (active_) {
    if (phase_ == PHASE_FILES) {
      // A search for everything meets every subdirectory on the way.
      const unsigned every = _A_SUBDIR | _A_HIDDEN | _A_SYSTEM;
      const bool collect = std::strcmp(pattern_, "*.*") == 0 && (FindAttribute(mask_) & every) == every;
      if (mask_ != ATTR_DIRECTORY) {
        while (Advance(FindAttribute(mask_), true)) {
          const find_t& found = current_.find;
          if (found.attrib & _A_SUBDIR) {
            if (collect && !IsDotEntry(found.name)) current_.subdirs.push_back(found);
            continue;
          }
          // A file whose full path would pass 303 bytes cannot be named; it is
          // left out rather than reported under a cut name.
          if (DirectoryLength() + std::strlen(found.name) >= DOS_PATH_SIZE) {
            ++skipped_;
            continue;
          }
          Report(found, static_cast<int>(saved_.size()), false, relativePathOut, attributesOut, sizeOut,
                 depthOut);
          return true;
        }
      }
      phase_ = PHASE_DIRS;
      if (collect && mask_ != ATTR_DIRECTORY) {
        current_.subdirsKnown = true;
      } else {
        char directory[DOS_PATH_SIZE];
        size_t length = DirectoryLength();
        std::memcpy(directory, current_.searchPath, length);
        if (!Restart(directory, length, "*.*")) current_.finished = true;
      }
    }

    bool descended = false;
    find_t found;
    while (!descended && NextDirectoryEntry(found)) {
      if (!(found.attrib & _A_SUBDIR) || IsDotEntry(found.name)) continue;
      if (found.attrib & _A_LINK) {
        // A linked folder is reported where it stands and never descended: what
        // it points at lies outside the tree.
        if (!(mask_ & ATTR_DIRECTORY)) continue;
        if (DirectoryLength() + std::strlen(found.name) >= DOS_PATH_SIZE) {
          ++skipped_;
          continue;
        }
        Report(found, static_cast<int>(saved_.size()), false, relativePathOut, attributesOut, sizeOut, depthOut);
        return true;
      }
      // The subdirectory's search: its path, a backslash and the pattern. One
      // that would not fit is skipped, never cut to another name.
      char tail[DOS_PATH_SIZE];
      size_t nameLength = std::strlen(found.name);
      size_t patternLength = std::strlen(pattern_);
      size_t length = DirectoryLength();
      if (length + nameLength + 1 + patternLength >= DOS_PATH_SIZE) {
        ++skipped_;
        continue;
      }
      std::memcpy(tail, found.name, nameLength);
      tail[nameLength] = '\\';
      std::memcpy(tail + nameLength + 1, pattern_, patternLength + 1);
      char directory[DOS_PATH_SIZE];
      std::memcpy(directory, current_.searchPath, length);

      int depth = static_cast<int>(saved_.size());
      saved_.push_back(std::move(current_));
      Restart(directory, length, tail);
      phase_ = PHASE_FILES;
      descended = true;
      if (mask_ & ATTR_DIRECTORY) {
        Report(found, depth, true, relativePathOut, attributesOut, sizeOut, depthOut);
        entered_ = true;
        return true;
      }
    }
    if (descended) continue;

    if (saved_.empty()) {
      active_ = false;
      return false;
    }
    current_ = std::move(saved_.back());
    saved_.pop_back();
  }
  return false;
}

void DirWalker::Destroy() {
  auto close = [](Enumeration& level) {
    if (level.started && !level.finished) _dos_findclose(&level.find);
    level = Enumeration{};
  };
  close(current_);
  for (Enumeration& level : saved_) close(level);
  saved_.clear();
  active_ = false;
  entered_ = false;
}
