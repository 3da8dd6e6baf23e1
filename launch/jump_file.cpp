// KOVRA16.JMP: a header line, then "<key> <path>" per directory.
#include "launch/list_files.h"

#include "base/text_file.h"
#include "launch/list_fields.h"

namespace {

const char kJumpHeader[] = "[KovraJumpFile]";
constexpr int kHeaderLine = 256;
// Longer than the longest line the writer makes (key, blank and a 303-byte
// path), so that line's end is read with it.
constexpr int kJumpLine = 2 + 303 + 1;

}  // namespace

bool LoadJumpFile(JumpList& list) {
  TextFile file;
  if (!file.Open(list.FilePath(), TextFile::MODE_READ, false)) return false;
  list.Clear();
  char line[kJumpLine + 1];
  if (file.ReadLine(line, kHeaderLine) >= 0 && IsHeader(line, kJumpHeader)) {
    int16_t length;
    while ((length = file.ReadLine(line, kJumpLine)) >= 0) {
      // A line too short to hold a path (an empty line) names no directory,
      // nor one whose path comes out empty (a NUL or a broken character
      // where it starts).
      if (length < 3) continue;
      JumpEntry entry = MakeJumpEntry(line + 2, line[0]);
      if (entry.path[0] != '\0') list.Append(entry);
    }
  }
  file.Close();
  return true;
}

bool SaveJumpFile(const JumpList& list) {
  TextFile file;
  if (!file.Open(list.FilePath(), TextFile::MODE_CREATE, true)) return false;
  file.Printf("%s\r\n", kJumpHeader);
  for (size_t p = 1; p <= list.Count(); ++p) file.Printf("%c %s\r\n", list.At(p).key, list.At(p).path);
  return FinishSave(file, list.FilePath());
}
