// KOVRA16.EXT: a header line, then per extension a "[EXT]" line, one
// "<role>=<title>|<program>|<options>|<directory>|<flags>" line per program
// and an empty line.
#include "launch/list_files.h"

#include "base/text_file.h"
#include "launch/list_fields.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstring>
#include <vector>

namespace {

const char kExtHeader[] = "[KovraExtFile 2.4]";
constexpr int kHeaderLine = 256;
// Longer than a group line (the brackets around an extension of up to 30
// bytes), so its line end is read with it.
constexpr int kGroupLine = 1 + 30 + 1 + 1;
constexpr int kEntryLine = 1216;


// Splits an entry line from both ends: the title runs from the fourth byte to
// the first bar, the program to the second, the flags follow the last bar,
// the directory sits between the last two and the options (which may hold
// bars) between the second and the second-last. Returns false with fewer than
// four bars.
bool ParseExtEntry(const char* line, ExtEntry* out) {
  std::vector<size_t> bars;
  for (size_t i = 0; line[i]; i = Cp932Next(line, i))
    if (i >= 3 && line[i] == '|') bars.push_back(i);
  if (bars.size() < 4) return false;
  size_t first = bars[0], second = bars[1], secondLast = bars[bars.size() - 2], last = bars.back();
  ExtEntry entry{};
  CopyField(entry.title, sizeof entry.title, line + 3, first - 3);
  CopyField(entry.program, sizeof entry.program, line + first + 1, second - first - 1);
  CopyField(entry.options, sizeof entry.options, line + second + 1, secondLast - second - 1);
  CopyField(entry.directory, sizeof entry.directory, line + secondLast + 1, last - secondLast - 1);
  entry.flags = ParseUnsigned(line + last + 1, 16);
  *out = entry;
  return true;
}

// Reads the entries of one group after its "[EXT]" line. Returns false when
// the file ended.
bool ReadGroupEntries(TextFile& file, ExtGroup& group) {
  char line[kEntryLine + 1];
  for (;;) {
    int16_t length = file.ReadLine(line, kEntryLine);
    if (length < 0) return false;
    // The line that ends the entries (normally the empty one) is used up.
    if (length <= 3 || line[2] != '=') return true;
    ExtEntry entry;
    if (!ParseExtEntry(line, &entry)) return true;
    ExtGroup::Role role = line[0] == 'V' ? ExtGroup::VIEW : line[0] == 'E' ? ExtGroup::EDIT : ExtGroup::PLAIN;
    group.Add(entry, role);
  }
}

}  // namespace

bool LoadExtFile(ExtList& list) {
  TextFile file;
  if (!file.Open(list.FilePath(), TextFile::MODE_READ, false)) return false;
  list.Clear();
  char line[kHeaderLine + 1];
  if (file.ReadLine(line, kHeaderLine) < 0 || !IsHeader(line, kExtHeader)) {
    file.Close();
    std::string text = OldListFileText("Kovra.ext", true);
    if (MessageBox(nullptr, text.c_str(), kListErrorCaption, MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) ==
        IDYES)
      SaveExtFile(list);
    return false;
  }
  for (;;) {
    int16_t length = file.ReadLine(line, kGroupLine);
    if (length < 0 || line[0] != '[') break;
    // The brackets (the first and the last character) go.
    size_t end = length > 1 ? Cp932Prev(line, static_cast<size_t>(length)) : 1;
    line[end] = '\0';
    char extension[31];
    CopyField(extension, sizeof extension, line + 1);
    ExtGroup group;
    group.SetExtension(extension);
    bool more = ReadGroupEntries(file, group);
    list.Append(group);
    if (!more) break;
  }
  file.Close();
  return true;
}

bool SaveExtFile(const ExtList& list) {
  TextFile file;
  if (!file.Open(list.FilePath(), TextFile::MODE_CREATE, true)) return false;
  file.Printf("%s\r\n", kExtHeader);
  for (size_t g = 1; g <= list.Count(); ++g) {
    const ExtGroup& group = list.At(g);
    file.Printf("[%s]\r\n", group.Extension());
    for (size_t p = 1; p <= group.Count(); ++p) {
      const ExtEntry& entry = group.At(p);
      ExtGroup::Role role = group.RoleOf(p);
      const char* prefix = role == ExtGroup::VIEW ? "V =" : role == ExtGroup::EDIT ? "E =" : "--=";
      file.Printf("%s%s|%s|%s|%s|%04lx\r\n", prefix, entry.title, entry.program, entry.options, entry.directory,
                  static_cast<unsigned long>(entry.flags));
    }
    file.Printf("\r\n");
  }
  return FinishSave(file, list.FilePath());
}
