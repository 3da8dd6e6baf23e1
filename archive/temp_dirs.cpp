/*
 * Makes extraction directories, checks and joins member paths, and deletes the directories again.
 * The root, instance number, name counter and handed-over list are shared by the whole process, so
 * ConfigureExtractionDirs must run before the one-argument MakeExtractionDir can succeed. A
 * directory stays in its window's list until RemoveTempDirs deletes it or HandOverTempDir moves it
 * to the list dealt with at the program's end. Critical-error boxes are turned off around the disk
 * work, and the previous mode is restored afterwards.
 */
#include "archive/temp_dirs.h"

#include "base/paths.h"
#include "fileops/delete.h"
#include "fileops/quiet_operation_ui.h"
#include "win16/dos.h"
#include "win16/types.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Names in a row that may be taken by other runs before one is free.
constexpr int kNamesTried = 4096;

// Folds ASCII letters for the containment test of a path.
bool StartsWithFolded(const char* path, const char* prefix) {
  // A path shorter than the prefix stops at its terminator, which differs from the prefix byte, so
  // nothing past its end is read.
  for (; *prefix; ++path, ++prefix) {
    char a = *path, b = *prefix;
    if (a >= 'a' && a <= 'z') a -= 32;
    if (b >= 'a' && b <= 'z') b -= 32;
    if (a != b) return false;
  }
  return true;
}

std::string configuredRoot;
int configuredInstance = 0;
int programCounter = 0;
std::vector<std::string> handedOver;

}  // namespace

void ConfigureExtractionDirs(const char* tempRoot, int instanceNumber) {
  configuredRoot = tempRoot ? tempRoot : "";
  configuredInstance = instanceNumber;
}

const char* ExtractionRoot() { return configuredRoot.c_str(); }

int ExtractionInstanceNumber() { return configuredInstance; }

size_t CollectLeftoverTempDirs(const char* tempRoot, std::vector<std::string>& list) {
  size_t found = 0;
  char pattern[DOS_PATH_SIZE];
  if (!tempRoot || !tempRoot[0] || !JoinPath(pattern, tempRoot, "kov*.*")) return 0;
  UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
  find_t f;
  // Only the folders directly in the root: what they hold goes with them.
  for (unsigned rc = _dos_findfirst(pattern, _A_SUBDIR | _A_HIDDEN | _A_SYSTEM, &f); rc == 0; rc = _dos_findnext(&f)) {
    // The attribute mask adds folders to the search but does not shut out plain files, so those
    // are dropped here.
    if (!(f.attrib & _A_SUBDIR) || f.name[0] == '.') continue;
    char path[DOS_PATH_SIZE];
    if (!JoinPath(path, tempRoot, f.name)) continue;
    list.emplace_back(path);
    ++found;
  }
  _dos_findclose(&f);
  SetErrorMode(previous);
  return found;
}

bool MakeExtractionDir(char* out) {
  if (configuredRoot.empty()) {
    out[0] = '\0';
    return false;
  }
  return MakeExtractionDir(out, configuredRoot.c_str(), configuredInstance, programCounter);
}

bool MakeExtractionDir(char* out, const char* tempRoot, int instanceNumber, int& counter) {
  out[0] = '\0';
  UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
  bool made = false;
  for (int tries = 0; tries < kNamesTried && !made; ++tries) {
    char name[32];
    // The masks keep the name at eight characters, a plain DOS name: instance 5 with counter 18
    // gives kov05012.
    std::snprintf(name, sizeof name, "kov%02x%03x", instanceNumber & 0xFF, counter & 0xFFF);
    // The counter moves on before the directory is tried, so a taken name is not tried again at
    // once. Names show only its low 12 bits, so 4096 tries go through each possible name once.
    counter = (counter + 1) & 0x7FFF;
    if (!JoinPath(out, tempRoot, name)) break;
    // mkdir fails for a name that exists: the directory is ours only if made now.
    made = _dos_mkdir(out) == 0;
  }
  SetErrorMode(previous);
  // The last name tried is still in the buffer and must not pass for a directory that was made.
  if (!made) out[0] = '\0';
  return made;
}

bool IsSafeMemberPath(const char* memberPath) {
  if (!memberPath || !memberPath[0]) return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(memberPath);
  if (p[0] == '/' || p[0] == '\\') return false;
  size_t componentStart = 0, i = 0;
  size_t length = std::strlen(memberPath);
  auto componentOk = [&](size_t start, size_t end) {
    size_t n = end - start;
    if (n == 0) return false;
    if (n == 1 && p[start] == '.') return false;
    if (n == 2 && p[start] == '.' && p[start + 1] == '.') return false;
    return true;
  };
  while (i < length) {
    unsigned char c = p[i];
    // Both bytes of a pair are skipped, so a trail byte equal to a backslash does not split a
    // component.
    if (IsLead(c) && i + 1 < length) {
      i += 2;
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == ':') return false;  // control bytes; a drive letter or stream
    if (c == '/' || c == '\\') {
      // A trailing separator (a directory member) follows a component too.
      if (!componentOk(componentStart, i)) return false;
      componentStart = i + 1;
    }
    ++i;
  }
  // A path such as "a/b/" has nothing left after its last separator and passes, while "a/.." still
  // has ".." to test and fails.
  if (componentStart < length && !componentOk(componentStart, length)) return false;
  return true;
}

bool MemberPathInside(char* out, const char* directory, const char* memberPath) {
  out[0] = '\0';
  if (!IsSafeMemberPath(memberPath)) return false;
  char relative[DOS_PATH_SIZE];
  size_t length = std::strlen(memberPath);
  if (length >= sizeof relative) return false;
  for (size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(memberPath[i]);
    relative[i] = c == '/' ? '\\' : static_cast<char>(c);
    // The trail byte is copied together with its lead, so it is never taken for a lead byte
    // itself.
    if (IsLead(c) && i + 1 < length) {
      relative[i + 1] = memberPath[i + 1];
      ++i;
    }
  }
  relative[length] = '\0';
  return JoinPath(out, directory, relative);
}

void RemoveTempDirs(std::vector<std::string>& list, const char* tempRoot) {
  std::vector<std::string> kept;
  // The root has to come without a closing backslash, since the byte right after it in an entry
  // must be one. With C:\TMP, C:\TMP\kov01000 is inside and C:\TMPX\kov01000 is not.
  size_t rootLength = std::strlen(tempRoot);
  UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
  QuietOperationUi quiet;
  for (const std::string& dir : list) {
    // Only what lies in the temporary root is ever removed.
    bool inside = rootLength > 0 && dir.size() < DOS_PATH_SIZE && dir.size() > rootLength + 1 &&
                  StartsWithFolded(dir.c_str(), tempRoot) && dir[rootLength] == '\\' &&
                  dir.find("\\..") == std::string::npos;
    // Only a failed deletion keeps an entry; one outside the root is left on disk and drops out of
    // the list.
    if (inside && !DeleteTree(quiet, dir.c_str(), true)) kept.push_back(dir);
  }
  SetErrorMode(previous);
  list.swap(kept);
}

void HandOverTempDir(std::vector<std::string>& windowList, const std::string& dir) {
  for (auto it = windowList.begin(); it != windowList.end(); ++it) {
    // A directory that is not in the window's list is ignored, so nothing joins the handed-over
    // list twice from one entry.
    if (*it != dir) continue;
    windowList.erase(it);
    handedOver.push_back(dir);
    return;
  }
}

const std::vector<std::string>& HandedOverTempDirs() { return handedOver; }

void RemoveHandedOverTempDirs(bool othersRunning) {
  // The directories stay on disk and are merely forgotten here; CollectLeftoverTempDirs can find
  // them by name later.
  if (othersRunning) {
    handedOver.clear();
    return;
  }
  RemoveTempDirs(handedOver, configuredRoot.c_str());
  handedOver.clear();
}
