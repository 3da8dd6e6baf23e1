// The file dialogs' model: filters, listings through the DOS services, typed
// names and the path written back. Every path here is a cp932 DOS path.
#include "commdlg/file_model.h"

#include "win16/dos.h"
#include "win16/text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace commdlg {

namespace {

// In cp932 the byte 0x5C is also a possible second half of a double-byte character, so a final
// backslash counts only when it is not a trail byte. Without that test JoinPath would leave out
// the separator after a folder name ending in such a character.
bool EndsWithBackslash(const std::string& s) {
  if (s.empty() || s.back() != '\\') return false;
  return !IsDBCSTrailByte(s.c_str(), s.size() - 1);
}

bool HasWildcard(const std::string& s) {
  return Cp932FindByte(s.c_str(), '*') != nullptr || Cp932FindByte(s.c_str(), '?') != nullptr;
}

// Empty pieces are skipped and blanks are dropped wherever they stand, so "*.TXT; ;*.DOC" gives
// "*.TXT" and "*.DOC".
std::vector<std::string> SplitPatterns(const std::string& patterns) {
  std::vector<std::string> out;
  std::string current;
  for (size_t i = 0; i < patterns.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(patterns[i]);
    if (IsDBCSLeadByte(c) && i + 1 < patterns.size()) {
      current += patterns.substr(i, 2);
      ++i;
      continue;
    }
    if (c == ';') {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else if (c != ' ') {
      current += static_cast<char>(c);
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

void SortUnique(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return lstrcmpi(a.c_str(), b.c_str()) < 0; });
  // unique compares only neighbours, byte for byte, so the sort must come first. ListFiles needs
  // this because a file that matches two patterns is collected twice.
  names.erase(std::unique(names.begin(), names.end()), names.end());
}

bool IsRoot(const std::string& dir) { return dir.size() == 3 && dir[1] == ':' && dir[2] == '\\'; }

// Characters MS-DOS never takes in a name.
bool BadNameCharacter(unsigned char c) {
  // "*" and "?" are not in this set: ReadTyped looks for them separately, since they can turn the
  // text into a pattern.
  return c < 0x20 || std::strchr("<>|\"/:", c) != nullptr;
}

bool GoodName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    // A trail byte can have the value of "|" (0x7C), so a double-byte character is stepped over
    // whole and its second byte is not tested.
    if (IsDBCSLeadByte(c) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (BadNameCharacter(c)) return false;
  }
  return true;
}

std::string Trim(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  size_t end = text.size();
  // 0x20 is never a trail byte, so trailing blanks come off byte by byte.
  while (end > start && text[end - 1] == ' ') --end;
  return text.substr(start, end - start);
}

// The full form of `text` typed while `dir` is shown; false when it cannot be had.
bool Resolve(const std::string& dir, const std::string& text, std::string* full) {
  std::string combined;
  // With "C:\WORK" shown, "A:X.TXT" is taken as it is, "\DATA" borrows the drive and becomes
  // "C:\DATA", and "X.TXT" becomes "C:\WORK\X.TXT". The middle case needs `dir` to begin with a
  // drive.
  if (text.size() >= 2 && text[1] == ':') {
    combined = text;
  } else if (!text.empty() && text[0] == '\\') {
    combined = dir.substr(0, 2) + text;
  } else {
    combined = JoinPath(dir, text);
  }
  char buffer[DOS_PATH_SIZE];
  if (_dos_fullpath(buffer, combined.c_str(), sizeof buffer) != 0) return false;
  *full = buffer;
  return true;
}

}  // namespace

std::vector<FileFilter> ParseFilters(const char* filters) {
  std::vector<FileFilter> out;
  if (!filters) return out;
  const char* p = filters;
  // An empty string where a description or a pattern should start ends the walk, so the list must
  // close with a second NUL. "Text\0*.TXT\0\0" gives one pair, "Text\0\0" none.
  while (*p) {
    FileFilter f;
    f.description = p;
    p += f.description.size() + 1;
    if (!*p) break;
    f.pattern = p;
    p += f.pattern.size() + 1;
    out.push_back(f);
  }
  return out;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  // A backslash put before the name here would turn a relative name into one that starts at the
  // root.
  if (dir.empty()) return name;
  return EndsWithBackslash(dir) ? dir + name : dir + "\\" + name;
}

std::string ParentOf(const std::string& path) {
  const char* last = Cp932FindLastByte(path.c_str(), '\\');
  // With no backslash, "A:X.TXT" gives "A:\" and a bare "X.TXT" gives an empty string.
  if (!last) return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) + "\\" : "";
  size_t at = static_cast<size_t>(last - path.c_str());
  // The root keeps its backslash: "C:\X.TXT" has it at 2 and gives "C:\", while "C:\WORK\X.TXT"
  // has its last at 7 and gives "C:\WORK".
  if (at <= 2) return path.substr(0, 3);
  return path.substr(0, at);
}

// The result is always the tail of `path`; ReadTyped and WriteChosenPath subtract the two lengths
// to find where the name starts.
std::string NameOf(const std::string& path) {
  const char* last = Cp932FindLastByte(path.c_str(), '\\');
  if (last) return std::string(last + 1);
  return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
}

std::vector<std::string> ListFiles(const std::string& dir, const std::string& patterns) {
  std::vector<std::string> names;
  for (const std::string& pattern : SplitPatterns(patterns)) {
    find_t found{};
    std::string query = JoinPath(dir, pattern);
    for (unsigned rc = _dos_findfirst(query.c_str(), _A_NORMAL | _A_RDONLY | _A_ARCH, &found); rc == 0;
         rc = _dos_findnext(&found)) {
      if (!(found.attrib & (_A_SUBDIR | _A_VOLID))) names.push_back(found.name);
    }
    _dos_findclose(&found);
  }
  SortUnique(names);
  return names;
}

std::vector<std::string> ListFolders(const std::string& dir) {
  std::vector<std::string> names;
  find_t found{};
  std::string query = JoinPath(dir, "*.*");
  for (unsigned rc = _dos_findfirst(query.c_str(), _A_SUBDIR | _A_RDONLY | _A_ARCH, &found); rc == 0;
       rc = _dos_findnext(&found)) {
    std::string name = found.name;
    // The attribute mask adds folders to the ordinary files a DOS search returns, so files still
    // have to be filtered out here.
    if ((found.attrib & _A_SUBDIR) && name != "." && name != "..") names.push_back("[" + name + "]");
  }
  _dos_findclose(&found);
  SortUnique(names);
  // Inserted after the sort, so that it stays on top whatever the folder names are.
  if (!IsRoot(dir)) names.insert(names.begin(), "[..]");
  return names;
}

bool IsFolder(const std::string& path, bool* isFile) {
  unsigned attrib = 0;
  bool exists = _dos_getfileattr(path.c_str(), &attrib) == 0;
  // When the attributes cannot be read, both this and the return value are false, which is how a
  // caller tells a missing path from a file.
  if (isFile) *isFile = exists && !(attrib & _A_SUBDIR);
  return exists && (attrib & _A_SUBDIR);
}

// The order of the tests decides the kind: a drive alone, a wildcard in the last component, an
// existing folder, and only then a file. The file itself need not exist, but its folder must.
Typed ReadTyped(const std::string& dir, const std::string& input, const char* defExt) {
  Typed out;
  std::string text = Trim(input);
  if (text.empty()) return out;
  if (text.size() == 2 && text[1] == ':') {
    // A drive alone shows that drive's current directory.
    char buffer[DOS_PATH_SIZE];
    // "A" gives 1 and "C" gives 3. A character below "@" wraps round to a huge unsigned value, so
    // the test for more than 26 refuses it too.
    unsigned drive = static_cast<unsigned>(std::toupper(static_cast<unsigned char>(text[0])) - 'A' + 1);
    if (drive < 1 || drive > 26 || _dos_getdcwd(drive, buffer, sizeof buffer) != 0) {
      out.kind = Typed::BadPath;
      return out;
    }
    out.kind = Typed::Folder;
    out.path = buffer;
    return out;
  }
  std::string name = NameOf(text);
  if (HasWildcard(name)) {
    // "SUB\*.TXT" splits into the head "SUB\" and the name "*.TXT". With no head, the pattern
    // applies to the directory already shown.
    std::string head = text.substr(0, text.size() - name.size());
    std::string folder = dir;
    if (!head.empty() && (!Resolve(dir, head, &folder) || !IsFolder(folder))) {
      out.kind = Typed::BadPath;
      return out;
    }
    out.kind = Typed::Pattern;
    out.path = folder;
    out.pattern = name;
    return out;
  }
  std::string full;
  if (!Resolve(dir, text, &full)) {
    out.kind = Typed::BadPath;
    return out;
  }
  // This comes before GoodName because the last component of a root such as "C:\" is empty, which
  // GoodName refuses.
  if (IsFolder(full)) {
    out.kind = Typed::Folder;
    out.path = full;
    return out;
  }
  std::string leaf = NameOf(full);
  // The whole text is searched, since a wildcard in the directory part passes the earlier test,
  // which saw only the last component.
  if (!GoodName(leaf) || HasWildcard(text)) {
    out.kind = Typed::BadName;
    return out;
  }
  if (!IsFolder(ParentOf(full))) {
    out.kind = Typed::BadPath;
    return out;
  }
  if (defExt && *defExt && !Cp932FindByte(leaf.c_str(), '.')) {
    bool isFile = false;
    IsFolder(full, &isFile);
    // A name that exists as typed keeps its spelling.
    if (!isFile) full += "." + std::string(defExt).substr(0, 3);
  }
  // Resolve has already kept the path within the limit, but the extension may have added up to
  // four bytes since.
  if (full.size() >= DOS_PATH_SIZE) {
    out.kind = Typed::BadName;
    return out;
  }
  out.kind = Typed::File;
  out.path = full;
  return out;
}

DWORD WriteChosenPath(OPENFILENAME* ofn, const std::string& path) {
  size_t needed = path.size() + 1;
  if (!ofn->lpstrFile || needed > ofn->nMaxFile) {
    // As the system does, the first two bytes tell the caller what it needs.
    if (ofn->lpstrFile && ofn->nMaxFile >= 2) {
      // Low byte first: a need of 300 bytes (0x012C) is stored as 0x2C, 0x01.
      ofn->lpstrFile[0] = static_cast<char>(needed & 0xFF);
      ofn->lpstrFile[1] = static_cast<char>((needed >> 8) & 0xFF);
    }
    return FNERR_BUFFERTOOSMALL;
  }
  std::memcpy(ofn->lpstrFile, path.c_str(), needed);
  std::string name = NameOf(path);
  UINT offset = static_cast<UINT>(path.size() - name.size());
  ofn->nFileOffset = offset;
  const char* dot = Cp932FindLastByte(name.c_str(), '.');
  // For "C:\WORK\A.TXT" the name starts at 8 and the extension at 10, just after the dot. Without
  // a dot the offset is the path's length, where the NUL stands. Only the name is searched, so a
  // dot in a folder name does not count.
  ofn->nFileExtension = dot ? offset + static_cast<UINT>(dot - name.c_str()) + 1 : static_cast<UINT>(path.size());
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) Cp932CopyCut(ofn->lpstrFileTitle, name.c_str(), ofn->nMaxFileTitle);
  return 0;
}

}  // namespace commdlg
