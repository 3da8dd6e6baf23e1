// KOVRA16.PRG and KOVRA16.NPG: a header line, then two lines per program,
// "<title>=<key> <flags>" and "<directory>|<program>|<options>".
#include "launch/list_files.h"

#include "base/text_file.h"
#include "launch/list_fields.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstring>

namespace {

const char kLauncherHeader[] = "[KovraLauncherFile 2.4]";
const char kNumLauncherHeader[] = "[KovraNumLauncherFile 2.5]";
constexpr int kHeaderLine = 256;
// Longer than the longest line the writer makes (a 1023-byte title, "=", the
// key, a blank and five digits of flags), so that line's end is read with it.
// The second line is shorter (three 303-byte fields and two bars).
constexpr int kEntryLine = 1023 + 1 + 1 + 1 + 5 + 1;

const char kSetupCaption[] = "Kovra:Setup";
// 既存のﾗﾝﾁｬｰ環境ﾌｧｲﾙが無いもしくは無効なので、ﾃﾞﾌｫﾙﾄ設定します
const char kDefaultsNote[] =
    "\x8A\xF9\x91\xB6\x82\xCC\xD7\xDD\xC1\xAC\xB0\x8A\xC2\x8B\xAB\xCC\xA7\xB2\xD9\x82\xAA\x96\xB3\x82\xA2\x82\xE0"
    "\x82\xB5\x82\xAD\x82\xCD\x96\xB3\x8C\xF8\x82\xC8\x82\xCC\x82\xC5\x81" "A\xC3\xDE\xCC\xAB\xD9\xC4\x90\xDD\x92\xE8"
    "\x82\xB5\x82\xDC\x82\xB7";
// 未登録
const char kUnregistered[] = "\x96\xA2\x93o\x98^";

struct DefaultProgram {
  const char* title;
  const char* program;
  char key;
};
const DefaultProgram kDefaultPrograms[] = {
    {"\x83\x81\x83\x82\x92\xA0", "notepad.exe", 'N'},     // メモ帳
    {"\x93" "d\x91\xEC", "calc.exe", 'C'},                // 電卓
    {"\x83y\x83" "C\x83\x93\x83g", "pbrush.exe", 'P'},   // ペイント
    {"DOS\x91\x8B", "dosprmpt.pif", 'D'},                 // DOS窓
};

// Reads one entry's two lines. Returns false (at the end of the file or on a
// malformed entry) when there is no entry to take.
bool ReadLauncherEntry(TextFile& file, LauncherEntry* out) {
  char first[kEntryLine + 1];
  char second[kEntryLine + 1];
  if (file.ReadLine(first, kEntryLine) < 0) return false;
  // The title ends at the last "=", so a title may hold "=" itself.
  const char* equals = Cp932FindLastByte(first, '=');
  if (!equals) return false;
  if (file.ReadLine(second, kEntryLine) < 0) return false;
  const char* bar1 = Cp932FindByte(second, '|');
  if (!bar1) return false;
  const char* bar2 = Cp932FindByte(bar1 + 1, '|');
  if (!bar2) return false;

  LauncherEntry entry{};
  CopyField(entry.title, sizeof entry.title, first, static_cast<size_t>(equals - first));
  entry.key = equals[1] ? equals[1] : '*';
  entry.flags = static_cast<uint16_t>(equals[1] ? ParseUnsigned(equals + 2, 10) : 0);
  CopyField(entry.directory, sizeof entry.directory, second, static_cast<size_t>(bar1 - second));
  CopyField(entry.program, sizeof entry.program, bar1 + 1, static_cast<size_t>(bar2 - bar1 - 1));
  CopyField(entry.options, sizeof entry.options, bar2 + 1);
  *out = entry;
  return true;
}

// Opens the file and reads its header. Returns 0 when the file did not open,
// 1 when the header is `header`, 2 when it is something else.
int OpenWithHeader(TextFile& file, const char* path, const char* header) {
  if (!file.Open(path, TextFile::MODE_READ, false)) return 0;
  char line[kHeaderLine + 1];
  return file.ReadLine(line, kHeaderLine) >= 0 && IsHeader(line, header) ? 1 : 2;
}

bool SaveEntries(const char* path, const char* header, const OrderedList<LauncherEntry>& list) {
  TextFile file;
  if (!file.Open(path, TextFile::MODE_CREATE, true)) return false;
  file.Printf("%s\r\n", header);
  for (size_t p = 1; p <= list.Count(); ++p) {
    const LauncherEntry& entry = list.At(p);
    file.Printf("%s=%c %u\r\n", entry.title, entry.key, static_cast<unsigned>(entry.flags));
    file.Printf("%s|%s|%s\r\n", entry.directory, entry.program, entry.options);
  }
  return FinishSave(file, path);
}

}  // namespace

bool LoadLauncherFile(LauncherList& list) {
  bool rewrite = false;
  TextFile file;
  int opened = OpenWithHeader(file, list.FilePath(), kLauncherHeader);
  if (opened != 0) list.Clear();
  if (opened == 1) {
    LauncherEntry entry;
    while (ReadLauncherEntry(file, &entry)) list.Append(entry);
  } else if (opened == 2) {
    std::string text = OldListFileText("Kovra.prg", true);
    rewrite = MessageBox(nullptr, text.c_str(), kListErrorCaption, MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) ==
              IDYES;
  }
  file.Close();
  if (opened != 1 && MessageBox(nullptr, kDefaultsNote, kSetupCaption, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK) {
    for (const DefaultProgram& program : kDefaultPrograms)
      list.Append(MakeLauncherEntry(program.title, "", program.program, "", program.key, 0));
    rewrite = true;
  }
  if (rewrite) SaveLauncherFile(list);
  return opened == 1;
}

bool LoadNumLauncherFile(NumLauncherList& list) {
  TextFile file;
  int opened = OpenWithHeader(file, list.FilePath(), kNumLauncherHeader);
  if (opened == 0) {
    list.Clear();
    for (size_t i = 0; i < NumLauncherList::kEntries; ++i)
      list.Append(MakeLauncherEntry(kUnregistered, "", "", "", '*', 0));
    return false;
  }
  if (opened == 2) {
    file.Close();
    MessageBox(nullptr, OldListFileText("Kovra.npg", false).c_str(), "Message!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  list.Clear();
  bool reading = true;
  for (size_t i = 0; i < NumLauncherList::kEntries; ++i) {
    LauncherEntry entry;
    // Once an entry cannot be read, the rest of the ten are empty.
    if (reading && ReadLauncherEntry(file, &entry)) list.Append(entry);
    else {
      reading = false;
      list.Append(MakeLauncherEntry("", "", "", "", '*', 0));
    }
  }
  file.Close();
  return true;
}

bool SaveLauncherFile(const LauncherList& list) { return SaveEntries(list.FilePath(), kLauncherHeader, list); }

bool SaveNumLauncherFile(const NumLauncherList& list) {
  return SaveEntries(list.FilePath(), kNumLauncherHeader, list);
}
