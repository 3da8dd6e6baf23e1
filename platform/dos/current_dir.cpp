// The current drive and one current directory per drive, kept by the layer
// (the host process's own working directory is never changed).
#include "dos/dos_internal.h"

#include "win16/dos.h"
#include "win16/host.h"
#include "win16/text.h"

#include <unistd.h>

#include <array>
#include <cstring>

namespace dos {
namespace {

int g_current = 2;  // C:
// One entry per drive, A: at index 0, holding host names joined by '/' relative to the drive's
// folder, with no leading slash; empty means the root.
std::array<std::string, 26> g_dirs;
bool g_started = false;

std::string Join(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

// At first use the host's working directory, when a drive holds it, gives the
// current drive and its directory.
void EnsureStarted() {
  if (g_started) return;
  // Set before the work, so a failed attempt is not repeated and the defaults stay: C: and its
  // root.
  g_started = true;
  char buffer[4096];
  if (!getcwd(buffer, sizeof buffer)) return;
  std::string rest;
  int drive = DriveOfHostPath(buffer, rest);
  if (drive < 0 || DosPathOf(drive, rest).size() > 303) return;
  g_current = drive;
  g_dirs[drive] = rest;
}

// The host path relative to drive `drive`'s folder of a resolved target.
std::string RelativeOf(int drive, const std::string& host) {
  // The drive must be mapped and the host path must lie in its folder, as neither is checked here.
  // With folder "/srv/c", 7 characters are skipped and "/srv/c/GAMES/X" gives "GAMES/X"; the
  // folder itself gives an empty string.
  const std::string& folder = DriveAt(drive)->folder;
  size_t skip = folder == "/" ? 1 : folder.size() + 1;
  return host.size() > skip ? host.substr(skip) : std::string();
}

// The size must leave room for the final NUL: "C:\" needs 4. Length is tested first, so an
// overlong path gets its own error whatever the buffer, and on failure the buffer is untouched.
unsigned CopyOut(const std::string& text, char* buffer, size_t size) {
  if (text.size() > 303) return ERROR_FILENAME_EXCED_RANGE;
  if (!buffer || text.size() >= size) return ERROR_INVALID_PARAMETER;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}

}  // namespace

int CurrentDrive() {
  EnsureStarted();
  return g_current;
}

// The index is not checked, so it must be 0 to 25. The reference is to the live entry, which a
// later directory change alters.
const std::string& CurrentHostDir(int drive) {
  EnsureStarted();
  return g_dirs[drive];
}

void ResetCurrentDir(int drive) { g_dirs[drive].clear(); }

std::string DosPathOf(int drive, const std::string& rel) {
  const Drive* mapped = DriveAt(drive);
  std::string dos = std::string(1, static_cast<char>('A' + drive)) + ":\\";
  if (!mapped) return dos;
  std::string dir = mapped->folder;
  size_t i = 0;
  while (i < rel.size()) {
    size_t end = rel.find('/', i);
    if (end == std::string::npos) end = rel.size();
    std::string name = rel.substr(i, end - i);
    if (i > 0) dos += '\\';
    dos += DosNameIn(dir, name);
    // The walk goes on by the host name, not the DOS name just appended, because the next lookup
    // needs the real host folder.
    dir = Join(dir, name);
    i = end + 1;
  }
  return dos;
}

}  // namespace dos

void _dos_getdrive(unsigned* drive) {
  if (drive) *drive = static_cast<unsigned>(dos::CurrentDrive() + 1);
}

void _dos_setdrive(unsigned drive, unsigned* drives) {
  // Must come first: a later first use would otherwise replace the drive chosen here.
  dos::EnsureStarted();
  if (drive >= 1 && drive <= 26) dos::g_current = static_cast<int>(drive - 1);
  if (drives) *drives = 26;
}

unsigned _dos_chdir(const char* path) {
  dos::HostTarget target;
  unsigned error = dos::Resolve(path, dos::Need::Existing, target);
  if (error == ERROR_FILE_NOT_FOUND) return ERROR_PATH_NOT_FOUND;
  if (error) return error;
  struct stat info;
  // stat follows links, so a link to a directory is accepted.
  if (stat(target.host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return ERROR_PATH_NOT_FOUND;
  std::string rel = dos::RelativeOf(target.drive, target.host);
  // The directory must stay nameable in a DOS path buffer.
  if (dos::DosPathOf(target.drive, rel).size() > 303) return ERROR_FILENAME_EXCED_RANGE;
  // Stored only after every check, so a failure keeps the old directory. The current drive stays
  // as it is, even when the path names another one.
  dos::g_dirs[target.drive] = rel;
  return 0;
}

unsigned _dos_getdcwd(unsigned drive, char* buffer, size_t size) {
  int d = drive == 0 ? dos::CurrentDrive() : static_cast<int>(drive) - 1;
  if (!dos::DriveAt(d)) return ERROR_INVALID_DRIVE;
  return dos::CopyOut(dos::DosPathOf(d, dos::CurrentHostDir(d)), buffer, size);
}

unsigned _dos_fullpath(char* buffer, const char* path, size_t size) {
  dos::DosPath parsed;
  if (unsigned error = dos::ParseDosPath(path, parsed)) return error;
  int drive = parsed.drive >= 0 ? parsed.drive : dos::CurrentDrive();
  const dos::Drive* mapped = dos::DriveAt(drive);
  if (!mapped) return ERROR_INVALID_DRIVE;

  // Names from the current directory are already host names; typed ones must still be looked up on
  // disk.
  struct Step {
    std::string text;
    bool typed;
  };
  std::vector<Step> steps;
  if (!parsed.absolute) {
    const std::string& rel = dos::CurrentHostDir(drive);
    size_t i = 0;
    while (i < rel.size()) {
      size_t end = rel.find('/', i);
      if (end == std::string::npos) end = rel.size();
      steps.push_back({rel.substr(i, end - i), false});
      i = end + 1;
    }
  }
  for (const std::string& part : parsed.parts) {
    if (part == ".") continue;
    if (part == "..") {
      // At the root ".." is dropped. From "a/b", "..\c" leaves the steps a and c.
      if (!steps.empty()) steps.pop_back();
      continue;
    }
    steps.push_back({part, true});
  }

  // Without the drive's folder the path is only made canonical as typed; no
  // box is shown for a question that needs no disk.
  bool known = dos::DriveIsReady(drive);
  std::string dir = mapped->folder;
  std::string result = std::string(1, static_cast<char>('A' + drive)) + ":\\";
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) result += '\\';
    std::string name = steps[i].text;
    // After the first typed name that is not found, it and all later ones are copied as typed,
    // since there is no host folder left to search.
    if (steps[i].typed && known && dos::FindInFolder(dir, steps[i].text, name, nullptr) != 0) known = false;
    if (steps[i].typed && !known) {
      result += steps[i].text;
      continue;
    }
    result += dos::DosNameIn(dir, name);
    dir = dos::Join(dir, name);
  }
  return dos::CopyOut(result, buffer, size);
}

void HostResetDosState() {
  // Counts as started, so the host's working directory is not taken up again after a reset.
  dos::g_started = true;
  dos::g_current = 2;
  for (std::string& dir : dos::g_dirs) dir.clear();
  dos::ResetErrorMode();
}
