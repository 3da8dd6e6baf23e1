// Profile files: reading and writing "[section]" / "key=value" text files,
// WIN.INI in the Windows folder and private files anywhere.
//
// Matching of section and key names folds ASCII letters only; lines starting
// with ';' are comments; blanks around names, "=" and values are dropped.
// Every change is written to a new file beside the old one and renamed over
// it, so a reader sees the old file or the new one, whole, and a failed
// write leaves the old file as it was.
//
// No printer is ever configured on this system: WIN.INI gets no
// [windows] device= entry from the layer, so asking for it gives the
// caller's default.
#include "kernel/kernel_internal.h"

#include "dos/dos_internal.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kWinIni[] = "WIN.INI";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text) {
  size_t start = 0, end = text.size();
  while (start < end && IsBlank(text[start])) ++start;
  while (end > start && IsBlank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

// One line of a profile file as it is understood.
struct Line {
  enum Kind { Other, Section, Entry } kind = Other;
  std::string name;   // section or key name, trimmed
  std::string value;  // an entry's value, trimmed
};

Line Parse(const std::string& raw) {
  Line line;
  std::string text = Trim(raw);
  if (text.empty() || text[0] == ';') return line;
  if (text[0] == '[') {
    const char* close = Cp932FindByte(text.c_str() + 1, ']');
    if (close) {
      line.kind = Line::Section;
      line.name = Trim(text.substr(1, static_cast<size_t>(close - (text.c_str() + 1))));
    }
    return line;
  }
  const char* equals = Cp932FindByte(text.c_str(), '=');
  if (!equals) return line;
  size_t at = static_cast<size_t>(equals - text.c_str());
  line.kind = Line::Entry;
  line.name = Trim(text.substr(0, at));
  line.value = Trim(text.substr(at + 1));
  return line;
}

bool SameName(const std::string& a, const char* b) { return lstrcmpi(a.c_str(), b) == 0; }

// A profile file's lines without their line ends.
struct Profile {
  std::vector<std::string> lines;

  // The range [begin, end) of the lines of the first section named `section`
  // after its header (begin is the header's index + 1); false when there is none.
  bool FindSection(const char* section, size_t* begin, size_t* end) const {
    for (size_t i = 0; i < lines.size(); ++i) {
      Line l = Parse(lines[i]);
      if (l.kind != Line::Section || !SameName(l.name, section)) continue;
      size_t j = i + 1;
      while (j < lines.size() && Parse(lines[j]).kind != Line::Section) ++j;
      *begin = i + 1;
      *end = j;
      return true;
    }
    return false;
  }

  // The index of the first entry `key` in [begin, end), or `end`.
  size_t FindEntry(size_t begin, size_t end, const char* key) const {
    for (size_t i = begin; i < end; ++i) {
      Line l = Parse(lines[i]);
      if (l.kind == Line::Entry && SameName(l.name, key)) return i;
    }
    return end;
  }
};

// The DOS path a profile name stands for: a bare file name lives in the
// Windows folder, anything with a drive or a folder is used as it is.
bool ProfilePath(LPCSTR file, std::string* path) {
  if (!file || !*file) return false;
  if (Cp932FindByte(file, '\\') || Cp932FindByte(file, ':') || Cp932FindByte(file, '/')) {
    *path = file;
    return true;
  }
  std::string folder;
  if (!kernel::WindowsDosFolder(folder)) return false;
  if (folder.empty() || folder.back() != '\\' || IsDBCSTrailByte(folder.c_str(), folder.size() - 1)) folder += '\\';
  *path = folder + file;
  return true;
}

// Reads a profile; a file that is missing or cannot be read reads as empty.
Profile Load(LPCSTR file) {
  Profile profile;
  std::string path;
  dos::HostTarget target;
  if (!ProfilePath(file, &path) || dos::Resolve(path.c_str(), dos::Need::Existing, target) != 0) return profile;
  if (!S_ISREG(target.info.st_mode) && !S_ISLNK(target.info.st_mode)) return profile;
  std::ifstream in(target.host, std::ios::binary);
  if (!in) return profile;
  std::ostringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  // A DOS end-of-file mark ends the text.
  size_t eof = text.find('\x1A');
  if (eof != std::string::npos) text.resize(eof);
  size_t start = 0;
  while (start < text.size()) {
    size_t newline = text.find('\n', start);
    size_t stop = newline == std::string::npos ? text.size() : newline;
    std::string line = text.substr(start, stop - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    profile.lines.push_back(line);
    start = stop + 1;
  }
  return profile;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes `profile` as file `file` through a new file renamed into place.
// Returns false, leaving any old file untouched, when that cannot be done.
bool Store(LPCSTR file, const Profile& profile) {
  std::string path;
  dos::HostTarget target;
  if (!ProfilePath(file, &path) || dos::Resolve(path.c_str(), dos::Need::ParentOnly, target) != 0) return false;
  mode_t mode = 0644;
  if (target.exists) {
    struct stat info;
    if (stat(target.host.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // A read-only profile stays as it is, as DOS would refuse to write it.
    if (!(info.st_mode & S_IWUSR)) {
      kernel::SetLastDosError(ERROR_ACCESS_DENIED);
      return false;
    }
    mode = info.st_mode & 07777;
  }
  std::string text;
  for (const std::string& line : profile.lines) text += line + "\r\n";
  std::string temp = target.host + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(name.data(), target.host.c_str()) == 0;
  if (!ok) unlink(name.data());
  return ok;
}

// Copies `text` into the caller's buffer, cut at a character boundary.
// Returns the bytes copied.
int CopyOut(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  return static_cast<int>(Cp932CopyCut(buffer, text.c_str(), static_cast<size_t>(size)));
}

// Copies `names` as NUL-ended strings followed by one more NUL. When they
// do not fit, the list is cut (the last name between characters) and
// size - 2 is returned, as Windows does; otherwise the bytes before the
// final NUL.
int CopyNames(const std::vector<std::string>& names, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  if (size < 2) {
    buffer[0] = 0;
    return 0;
  }
  size_t room = static_cast<size_t>(size) - 1;  // the final NUL always fits
  size_t used = 0;                               // never more than room
  for (const std::string& name : names) {
    if (used + name.size() + 1 > room) {
      // What room is left takes the name cut (with its NUL); when the names
      // before filled it, only the final NUL follows them.
      size_t left = room - used;
      size_t cut = left > 0 ? Cp932CutLength(name.c_str(), name.size(), left - 1) : 0;
      std::memcpy(buffer + used, name.data(), cut);
      std::memset(buffer + used + cut, 0, static_cast<size_t>(size) - used - cut);
      return size - 2;
    }
    std::memcpy(buffer + used, name.data(), name.size());
    used += name.size();
    buffer[used++] = 0;
  }
  buffer[used] = 0;
  // An empty list is still a list: two NULs.
  if (used == 0) buffer[1] = 0;
  return static_cast<int>(used);
}

// The value of `key` in `section`, or false when there is none.
bool Lookup(LPCSTR section, LPCSTR key, LPCSTR file, std::string* value) {
  Profile profile = Load(file);
  size_t begin, end;
  if (!profile.FindSection(section, &begin, &end)) return false;
  size_t at = profile.FindEntry(begin, end, key);
  if (at == end) return false;
  *value = Parse(profile.lines[at]).value;
  return true;
}

// The decimal number at the start of `text` (a leading '-' allowed), 0 when
// it starts with none.
int LeadingNumber(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (value < 0x7FFFFFFFL) value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (value > 0x7FFFFFFFL) value = 0x7FFFFFFFL;
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size, LPCSTR file) {
  if (!defaultText) defaultText = "";
  if (!section) return CopyOut("", buffer, size);
  if (!key) {
    Profile profile = Load(file);
    std::vector<std::string> names;
    size_t begin, end;
    if (profile.FindSection(section, &begin, &end)) {
      for (size_t i = begin; i < end; ++i) {
        Line l = Parse(profile.lines[i]);
        if (l.kind == Line::Entry) names.push_back(l.name);
      }
    }
    return CopyNames(names, buffer, size);
  }
  std::string value;
  if (!Lookup(section, key, file, &value)) value = defaultText;
  return CopyOut(value, buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file) {
  std::string value;
  if (!section || !key || !Lookup(section, key, file, &value)) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(LeadingNumber(value));
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  if (!section) return FALSE;
  std::string path;
  if (!ProfilePath(file, &path)) return FALSE;
  Profile profile = Load(file);
  size_t begin, end;
  bool hasSection = profile.FindSection(section, &begin, &end);
  if (!key) {
    // The whole section goes, its header included.
    if (!hasSection) return TRUE;
    profile.lines.erase(profile.lines.begin() + static_cast<long>(begin - 1),
                        profile.lines.begin() + static_cast<long>(end));
    return Store(file, profile) ? TRUE : FALSE;
  }
  size_t at = hasSection ? profile.FindEntry(begin, end, key) : 0;
  bool hasEntry = hasSection && at != end;
  if (!value) {
    if (!hasEntry) return TRUE;
    profile.lines.erase(profile.lines.begin() + static_cast<long>(at));
    return Store(file, profile) ? TRUE : FALSE;
  }
  if (hasEntry) {
    // The key keeps the spelling it already has in the file.
    profile.lines[at] = Parse(profile.lines[at]).name + "=" + value;
  } else if (hasSection) {
    // A new key goes after the section's last line that is not blank.
    size_t after = end;
    while (after > begin && Trim(profile.lines[after - 1]).empty()) --after;
    profile.lines.insert(profile.lines.begin() + static_cast<long>(after), std::string(key) + "=" + value);
  } else {
    while (!profile.lines.empty() && Trim(profile.lines.back()).empty()) profile.lines.pop_back();
    if (!profile.lines.empty()) profile.lines.push_back("");
    profile.lines.push_back("[" + std::string(section) + "]");
    profile.lines.push_back(std::string(key) + "=" + value);
  }
  return Store(file, profile) ? TRUE : FALSE;
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size) {
  return GetPrivateProfileString(section, key, defaultText, buffer, size, kWinIni);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
  return GetPrivateProfileInt(section, key, defaultValue, kWinIni);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileString(section, key, value, kWinIni);
}
