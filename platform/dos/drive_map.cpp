// The drive map: which host folder each drive letter stands for, its kind and
// its volume label; the map file and the start-up choice of map.
#include "dos/dos_internal.h"

#include "win16/dos.h"
#include "win16/host.h"
#include "win16/text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace dos {
namespace {

// Keeps a 26-slot table, slot 0 for A: to slot 25 for Z:, and answers lookups in both directions:
// drive to folder, and host path to drive. The table is filled from a map file, from a mount list,
// or one drive at a time, and SetDrive is the one place that writes a slot. Lookups call
// EnsureLoaded first, so the start-up map is chosen on the first use unless a host call has
// already installed a map. A slot whose kind is None is unmapped.
std::array<Drive, 26> g_drives;
bool g_loaded = false;

// Removes empty and "." components and a trailing "/", lexically.
std::string NormalFolder(const std::string& folder) {
  // For example, "/mnt//data/./" becomes "/mnt/data", and an empty string becomes "/". A ".." is
  // kept like any other component. The result starts with "/" even for relative input, so
  // ParseLine, HostMapDrive and DriveOfHostPath test for the leading slash before calling.
  std::string out;
  size_t i = 0;
  while (i < folder.size()) {
    size_t end = folder.find('/', i);
    if (end == std::string::npos) end = folder.size();
    std::string_view part(folder.data() + i, end - i);
    if (!part.empty() && part != ".") {
      out += '/';
      out += part;
    }
    i = end + 1;
  }
  return out.empty() ? "/" : out;
}

// The cp932 form of a UTF-8 label; false when it has none or passes 11 bytes.
bool LabelToCp932(const std::string& utf8, std::string& cp932, std::string* reason) {
  cp932.clear();
  if (utf8.empty()) return true;
  if (!Utf8ToCp932Exact(utf8, cp932)) {
    if (reason) *reason = "the label \"" + utf8 + "\" has no cp932 form";
    return false;
  }
  // The limit counts bytes, not characters: six double-byte characters make 12 bytes and are
  // refused.
  if (cp932.size() > 11) {
    if (reason) *reason = "the label \"" + utf8 + "\" is longer than 11 cp932 bytes";
    return false;
  }
  return true;
}

// Does no range check, so callers must pass 0 to 25. ResetCurrentDir follows each replacement,
// because a current directory belongs to the folder mapped before.
void SetDrive(int drive, Drive value) {
  g_drives[drive] = std::move(value);
  ResetCurrentDir(drive);
}

void ClearDrives() {
  for (int drive = 0; drive < 26; ++drive) SetDrive(drive, Drive{});
}

// The default map of the mounts `text` lists (as /proc/self/mountinfo).
void ApplyDefaultMapOf(const std::string& text) {
  ClearDrives();
  // Numbering starts at slot 2, so A: and B: stay unmapped and at most 24 mounts get a letter;
  // further ones are dropped.
  int next = 2;  // C:
  for (const DefaultDrive& found : DefaultDrives(text)) {
    if (next >= 26) break;
    Drive drive;
    drive.folder = NormalFolder(found.folder);
    drive.kind = found.kind;
    std::string label;
    // A mount folder's name is only a courtesy label: one without a cp932 form
    // leaves the drive unlabelled, a long one is cut.
    if (Utf8ToCp932Exact(found.label, label)) {
      label.resize(Cp932CutLength(label.data(), label.size(), 11));
      drive.label = label;
    }
    SetDrive(next++, std::move(drive));
  }
}

void ApplyDefaultMap() {
  std::string text;
  std::ifstream in("/proc/self/mountinfo");
  if (in) {
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  ApplyDefaultMapOf(text);
}

// One line of a map file, split; false with `reason` when it is malformed.
bool ParseLine(const std::string& line, int& letter, Drive& drive, std::string& reason) {
  // The index i moves through the line across all the steps below. For example, d: "/mnt/My Disk"
  // CDROM Backup 1 gives letter 3, folder /mnt/My Disk, kind CdRom and label "Backup 1". On
  // failure, letter and drive may already be partly filled, so the caller must discard them.
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  };
  auto word = [&] {
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    return line.substr(start, i - start);
  };
  skipBlanks();
  std::string letterWord = word();
  char c = letterWord.empty() ? 0 : letterWord[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // "C" and "c:" pass; "CD" and "C:/" do not.
  bool letterOk = c >= 'A' && c <= 'Z' &&
                  (letterWord.size() == 1 || (letterWord.size() == 2 && letterWord[1] == ':'));
  if (!letterOk) {
    reason = "\"" + letterWord + "\" is not a drive letter";
    return false;
  }
  letter = c - 'A';

  skipBlanks();
  std::string folder;
  // Quotes let a folder contain blanks; without them the folder ends at the first blank or tab.
  if (i < line.size() && line[i] == '"') {
    size_t close = line.find('"', i + 1);
    if (close == std::string::npos) {
      reason = "the folder's quote is not closed";
      return false;
    }
    folder = line.substr(i + 1, close - i - 1);
    i = close + 1;
    if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      reason = "text follows the folder's closing quote";
      return false;
    }
  } else {
    folder = word();
  }
  if (folder.empty()) {
    reason = "no folder";
    return false;
  }
  if (folder[0] != '/') {
    reason = "the folder \"" + folder + "\" is not an absolute path";
    return false;
  }

  skipBlanks();
  std::string kind = word();
  for (char& k : kind)
    if (k >= 'A' && k <= 'Z') k = static_cast<char>(k - 'A' + 'a');
  if (kind == "fixed") {
    drive.kind = DriveKind::Fixed;
  } else if (kind == "removable") {
    drive.kind = DriveKind::Removable;
  } else if (kind == "remote") {
    drive.kind = DriveKind::Remote;
  } else if (kind == "cdrom") {
    drive.kind = DriveKind::CdRom;
  } else {
    reason = kind.empty() ? "no drive kind" : "unknown drive kind \"" + kind + "\"";
    return false;
  }

  skipBlanks();
  // The label is the whole rest of the line with inner blanks kept, so a "#" here belongs to the
  // label and starts no comment.
  std::string label = line.substr(i);
  while (!label.empty() && (label.back() == ' ' || label.back() == '\t')) label.pop_back();
  if (!LabelToCp932(label, drive.label, &reason)) return false;
  drive.folder = NormalFolder(folder);
  return true;
}

std::string ProgramFolder() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  // readlink writes no terminating zero, so the length it returned sets the string's end.
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

unsigned LoadMap(const std::string& hostFile, int* badLine, std::string* reason) {
  struct stat info;
  int err = 0;
  if (stat(hostFile.c_str(), &info) != 0)
    err = errno == ENOENT || errno == ENOTDIR ? ENOENT : EACCES;
  else if (!S_ISREG(info.st_mode))
    err = EACCES;
  // Only a regular file is opened; a folder or a pipe is reported as access denied without an
  // attempt to read it.
  bool isFile = err == 0;
  std::ifstream in;
  if (isFile) {
    in.open(hostFile, std::ios::binary);
    if (!in) err = EACCES;
  }
  // An unreadable file still replaces the current map, with the defaults, while a readable one
  // with bad lines keeps whatever lines were good.
  if (err) {
    ApplyDefaultMap();
    return err == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
  }
  ClearDrives();
  std::array<bool, 26> seen{};
  unsigned result = 0;
  std::string line;
  // Blank and comment lines are counted too, so badLine matches the number an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    int letter = -1;
    Drive drive;
    std::string why;
    bool ok = ParseLine(line, letter, drive, why);
    // The first mapping of a letter wins; a later one counts as a bad line.
    if (ok && seen[letter]) {
      ok = false;
      why = std::string("drive ") + static_cast<char>('A' + letter) + ": is mapped twice";
    }
    if (!ok) {
      // Only the first bad line is reported, and reading goes on so that later valid lines still
      // take effect.
      if (result == 0) {
        result = ERROR_BAD_FORMAT;
        if (badLine) *badLine = number;
        if (reason) *reason = why;
      }
      continue;
    }
    seen[letter] = true;
    SetDrive(letter, std::move(drive));
  }
  return result;
}

void LoadStartupMap() {
  const char* named = std::getenv("KOVRA_DRIVEMAP");
  std::string file;
  // An empty variable counts as unset. A named file that is missing goes to LoadMap and is
  // reported, whereas a missing drives.map beside the program selects the defaults silently.
  if (named && *named) {
    file = named;
  } else {
    std::string folder = ProgramFolder();
    if (folder.empty() || access((folder + "/drives.map").c_str(), F_OK) != 0) {
      ApplyDefaultMap();
      return;
    }
    file = folder + "/drives.map";
  }
  int line = 0;
  std::string reason;
  unsigned result = LoadMap(file, &line, &reason);
  if (result == ERROR_BAD_FORMAT)
    std::fprintf(stderr, "kovra: drive map %s line %d: %s\n", file.c_str(), line, reason.c_str());
  else if (result != 0)
    std::fprintf(stderr, "kovra: drive map %s cannot be read; using the default drives\n", file.c_str());
}

void EnsureLoaded() {
  if (g_loaded) return;
  // Set before loading, so a nested call during the load returns at once instead of starting it
  // again.
  g_loaded = true;
  LoadStartupMap();
}

}  // namespace

const Drive* DriveAt(int drive) {
  EnsureLoaded();
  // The returned pointer refers to the live slot, so a later SetDrive changes what it shows.
  if (drive < 0 || drive >= 26 || g_drives[drive].kind == DriveKind::None) return nullptr;
  return &g_drives[drive];
}

int DriveOfHostPath(const std::string& hostPath, std::string& rest) {
  EnsureLoaded();
  if (hostPath.empty() || hostPath[0] != '/') return -1;
  std::string path = NormalFolder(hostPath);
  int best = -1;
  size_t bestLength = 0;
  for (int drive = 0; drive < 26; ++drive) {
    const Drive& d = g_drives[drive];
    if (d.kind == DriveKind::None) continue;
    const std::string& f = d.folder;
    // The slash test stops a folder from claiming a sibling: "/home/u" holds "/home/u/a" but not
    // "/home/u2".
    bool holds = f == "/" || path == f || (path.compare(0, f.size(), f) == 0 && path[f.size()] == '/');
    // The deepest folder wins, and on equal folders the lowest letter. With C: on "/" and D: on
    // "/home/u", "/home/u/a.txt" gives D: and the rest "a.txt".
    if (holds && (best < 0 || f.size() > bestLength)) {
      best = drive;
      bestLength = f.size();
    }
  }
  if (best < 0) return -1;
  const std::string& f = g_drives[best].folder;
  size_t skip = f == "/" ? 1 : f.size() + 1;
  rest = path.size() > skip ? path.substr(skip) : std::string();
  return best;
}

BOOL DriveIsFixed(int drive) {
  const Drive* d = DriveAt(drive);
  return d && d->kind == DriveKind::Fixed;
}

}  // namespace dos

BOOL HostMapDrive(char letter, const std::string& hostFolder, DriveKind kind, const std::string& label) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return FALSE;
  // Load first: otherwise the next lookup would load the start-up map, which clears every slot,
  // and lose this mapping.
  dos::EnsureLoaded();
  int drive = letter - 'A';
  if (hostFolder.empty() || kind == DriveKind::None) {
    dos::SetDrive(drive, dos::Drive{});
    return TRUE;
  }
  // The checks come before SetDrive, so a refused call leaves the old mapping in place.
  if (hostFolder[0] != '/') return FALSE;
  dos::Drive mapped;
  if (!dos::LabelToCp932(label, mapped.label, nullptr)) return FALSE;
  mapped.folder = dos::NormalFolder(hostFolder);
  mapped.kind = kind;
  dos::SetDrive(drive, std::move(mapped));
  return TRUE;
}

unsigned HostLoadDriveMap(const std::string& hostFile, int* badLine, std::string* reason) {
  // Marks the map as loaded, so that no later lookup runs the start-up choice over this one.
  dos::g_loaded = true;
  return dos::LoadMap(hostFile, badLine, reason);
}

void HostUseDefaultDriveMap() {
  dos::g_loaded = true;
  dos::ApplyDefaultMap();
}

void HostUseDefaultDriveMap(const std::string& mountInfo) {
  dos::g_loaded = true;
  dos::ApplyDefaultMapOf(mountInfo);
}

HostDrive HostDriveMapping(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  HostDrive out;
  if (letter < 'A' || letter > 'Z') return out;
  if (const dos::Drive* d = dos::DriveAt(letter - 'A')) {
    out.folder = d->folder;
    out.kind = d->kind;
    out.label = d->label;
  }
  return out;
}
