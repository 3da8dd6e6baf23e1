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

// "Kovra ｴﾗｰ"
const char kErrorCaption[] = "Kovra \xB4\xD7\xB0";
// 環境ファイル "Kovra.ext" のバージョンが古い可能性があり、読み込めません。\n
// このまま続けると以前の環境ファイルが消去されます。\n
// バックアップをとる場合には、すぐに Kovra を終了して下さい。\n\n今すぐ環境ファイルを更新しますか？
const char kOldExtFile[] =
    "\x8A\xC2\x8B\xAB\x83t\x83@\x83" "C\x83\x8B \"Kovra.ext\" \x82\xCC\x83o\x81[\x83W\x83\x87\x83\x93\x82\xAA"
    "\x8C\xC3\x82\xA2\x89\xC2\x94\x5C\x90\xAB\x82\xAA\x82\xA0\x82\xE8\x81" "A\x93\xC7\x82\xDD\x8D\x9E\x82\xDF"
    "\x82\xDC\x82\xB9\x82\xF1\x81" "B\n\x82\xB1\x82\xCC\x82\xDC\x82\xDC\x91\xB1\x82\xAF\x82\xE9\x82\xC6\x88\xC8"
    "\x91O\x82\xCC\x8A\xC2\x8B\xAB\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x8F\xC1\x8B\x8E\x82\xB3\x82\xEA\x82\xDC"
    "\x82\xB7\x81" "B\n\x83o\x83" "b\x83N\x83" "A\x83" "b\x83v\x82\xF0\x82\xC6\x82\xE9\x8F\xEA\x8D\x87\x82\xC9"
    "\x82\xCD\x81" "A\x82\xB7\x82\xAE\x82\xC9 Kovra \x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2"
    "\x81" "B\n\n\x8D\xA1\x82\xB7\x82\xAE\x8A\xC2\x8B\xAB\x83t\x83@\x83" "C\x83\x8B\x82\xF0\x8DX\x90V\x82\xB5"
    "\x82\xDC\x82\xB7\x82\xA9\x81H";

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
    if (MessageBox(nullptr, kOldExtFile, kErrorCaption, MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES)
      SaveExtFile(list);
    return false;
  }
  for (;;) {
    int16_t length = file.ReadLine(line, kGroupLine);
    if (length < 0 || line[0] != '[') break;
    // The brackets (the first and the last character) go.
    size_t end = length > 1 ? Cp932Prev(line, static_cast<size_t>(length)) : 1;
    line[end] = '\0';
    ExtGroup group;
    group.SetExtension(line + 1);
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
