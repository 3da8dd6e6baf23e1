#include "views/tree_file.h"

#include "base/attributes.h"
#include "base/text_file.h"
#include "win16/dos.h"
#include "win16/text.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A tree file larger than this is not a tree file of any drive a 303-byte
// path can name (it would hold millions of folders): it is not read.
constexpr size_t kLargestTreeFile = 256u * 1024 * 1024;

// True when `text` (`length` bytes) is whole cp932 without control
// characters: every lead byte has its trail byte.
bool CleanCp932(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (IsDBCSLeadByte(c)) {
      if (i + 1 >= length) return false;
      unsigned char t = static_cast<unsigned char>(text[i + 1]);
      if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
      ++i;
    }
  }
  return true;
}

// Components of a path below its root ("\A\B" has 2), counting backslashes
// that are not trail bytes; a doubled or trailing backslash makes it -1.
int Components(const char* path, size_t length) {
  if (length == 1) return 0;  // "\"
  int count = 0;
  bool lastWasSlash = false;
  for (size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (IsDBCSLeadByte(c)) {
      ++i;
      lastWasSlash = false;
      continue;
    }
    if (c == '\\') {
      if (lastWasSlash) return -1;
      ++count;
      lastWasSlash = true;
    } else {
      lastWasSlash = false;
    }
  }
  return lastWasSlash ? -1 : count;
}

// One line (without its line end) as a node, when it is one.
bool ParseLine(const char* line, size_t length, char letter, TreeNode& node) {
  if (length > kTreeFileLineMax || length < 5) return false;
  size_t i = 0;
  while (i < length && line[i] == ' ') ++i;
  if (i >= length || line[i] < '0' || line[i] > '9') return false;
  unsigned depth = 0;
  while (i < length && line[i] >= '0' && line[i] <= '9') {
    depth = depth * 10 + static_cast<unsigned>(line[i] - '0');
    if (depth > 1000) return false;
    ++i;
  }
  // The path starts at the fifth byte, right after the three-column depth
  // and its blank; a wider depth runs into it and the line is no node.
  if (i > 3 || line[3] != ' ') return false;
  const char* path = line + 4;
  size_t pathLength = length - 4;
  if (path[0] != '\\' || pathLength + 2 > DOS_PATH_SIZE - 1) return false;
  if (!CleanCp932(path, pathLength)) return false;
  if (Components(path, pathLength) != static_cast<int>(depth)) return false;
  char full[DOS_PATH_SIZE];
  full[0] = letter;
  full[1] = ':';
  std::memcpy(full + 2, path, pathLength);
  full[pathLength + 2] = '\0';
  node = TreeNode{};
  node.SetPath(full);
  node.depth = static_cast<uint16_t>(depth);
  return true;
}

}  // namespace

bool HomeTreeFilePath(char* out, const char* homeDir, int drive) {
  size_t length = std::strlen(homeDir);
  bool slash = length > 0 && homeDir[length - 1] != '\\';
  int written = std::snprintf(out, DOS_PATH_SIZE, "%s%skovra_%c.dir", homeDir, slash ? "\\" : "",
                              'a' + drive - 1);
  if (written < 0 || written >= DOS_PATH_SIZE) {
    out[0] = '\0';
    return false;
  }
  return true;
}

void DriveTreeFilePath(char* out, int drive) { std::snprintf(out, DOS_PATH_SIZE, "%c:\\Kovra.dir", 'A' + drive - 1); }

bool ParseTreeFile(const char* data, size_t size, char letter, TreeList& tree) {
  tree.Clear();
  size_t headerLength = sizeof kTreeFileHeader - 1;
  if (size < headerLength || std::memcmp(data, kTreeFileHeader, headerLength) != 0) return false;
  const char* end = data + size;
  const char* line = static_cast<const char*>(std::memchr(data, '\n', size));
  if (!line) return false;
  ++line;
  while (line < end) {
    const char* next = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
    const char* stop = next ? next : end;
    // The line ends at its first CR: what follows a CR that no LF follows is
    // not part of the path.
    const char* cr = static_cast<const char*>(std::memchr(line, '\r', static_cast<size_t>(stop - line)));
    size_t length = static_cast<size_t>((cr ? cr : stop) - line);
    TreeNode node;
    if (static_cast<size_t>(stop - line) <= kTreeFileLineMax + 2 && ParseLine(line, length, letter, node))
      tree.Append(node);
    line = next ? next + 1 : end;
  }
  return tree.count() > 0;
}

bool LoadTreeFile(TreeList& tree, int drive, const char* homeDir) {
  tree.Clear();
  char path[DOS_PATH_SIZE];
  DriveTreeFilePath(path, drive);
  unsigned attributes = 0;
  if (_dos_getfileattr(path, &attributes) != 0 || (attributes & _A_SUBDIR)) {
    if (!HomeTreeFilePath(path, homeDir, drive)) return false;
  }
  TextFile file;
  if (!file.Open(path, TextFile::MODE_READ, false)) return false;
  std::string data;
  char block[65536];
  while (true) {
    UINT got = file.Read(block, sizeof block);
    if (got == static_cast<UINT>(HFILE_ERROR) || got == 0) break;
    data.append(block, got);
    if (data.size() > kLargestTreeFile) {
      file.Close();
      return false;
    }
  }
  file.Close();
  bool loaded = ParseTreeFile(data.data(), data.size(), static_cast<char>('A' + drive - 1), tree);
  tree.drive = drive;
  return loaded;
}

bool WriteTreeFile(const TreeList& tree, const char* path) {
  TextFile file;
  if (!file.Open(path, TextFile::MODE_CREATE, true)) return false;
  // Written in large blocks: one Printf per node would cost a call each.
  std::string text;
  text.reserve(64 * 1024);
  text += kTreeFileHeader;
  text += "\r\n";
  bool whole = true;
  char line[DOS_PATH_SIZE + 16];
  for (const TreeNode& node : tree.nodes()) {
    int length = std::snprintf(line, sizeof line, "%3u %s\r\n", static_cast<unsigned>(node.depth),
                               std::strlen(node.path) > 2 ? node.path + 2 : "");
    text.append(line, static_cast<size_t>(length));
    if (text.size() >= 60 * 1024) {
      whole = whole && file.Write(text.data(), static_cast<UINT>(text.size())) == text.size();
      text.clear();
    }
  }
  if (!text.empty()) whole = whole && file.Write(text.data(), static_cast<UINT>(text.size())) == text.size();
  return file.Close() && whole;
}
