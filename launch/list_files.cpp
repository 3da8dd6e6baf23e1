#include "launch/list_files.h"

#include "base/paths.h"
#include "base/text_file.h"
#include "launch/list_fields.h"
#include "win16/menu.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstdio>
#include <cstring>

namespace {

// "ﾌｧｲﾙがｵｰﾌﾟﾝ出来ません : %s"
const char kCannotSave[] =
    "\xCC\xA7\xB2\xD9\x82\xAA\xB5\xB0\xCC\xDF\xDD\x8F\x6F\x97\x88\x82\xDC\x82\xB9\x82\xF1 : %s";

}  // namespace

bool FinishSave(TextFile& file, const char* path) {
  if (file.Close()) return true;
  char text[sizeof kCannotSave + 304];
  std::snprintf(text, sizeof text, kCannotSave, path);
  MessageBox(nullptr, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void CopyField(char* dest, size_t size, const char* source, size_t length) {
  size_t kept = Cp932CutLength(source, length, size - 1);
  // A lead byte left at the end without its trail byte is no character: it
  // goes, so that a written field never runs into the separator after it.
  if (kept > 0 && IsDBCSLeadByte(static_cast<BYTE>(source[kept - 1])) &&
      Cp932CutLength(source, kept, kept - 1) == kept - 1)
    --kept;
  std::memcpy(dest, source, kept);
  dest[kept] = '\0';
}

void CopyField(char* dest, size_t size, const char* source) { CopyField(dest, size, source, std::strlen(source)); }

uint32_t ParseUnsigned(const char* text, int base) {
  while (*text == ' ' || *text == '\t') ++text;
  uint32_t value = 0;
  for (;; ++text) {
    int digit;
    char c = *text;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    // "1F|" in base 16 gives 1, then 1 * 16 + 15 = 31, and stops at the bar. Too many digits wrap
    // modulo 2^32.
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  return value;
}

bool IsHeader(const char* line, const char* header) { return lstrcmpi(line, header) == 0; }

std::string OldListFileText(const char* fileName, bool askRewrite) {
  // 環境ファイル "NAME" のバージョンが古い可能性があり、読み込めません。\n
  // このまま続けると以前の環境ファイルが消去されます。\n
  // バックアップをとる場合には、すぐに Kovra を終了して下さい。\n
  std::string text = "\x8A\xC2\x8B\xAB\x83t\x83@\x83" "C\x83\x8B \"";
  text += fileName;
  text +=
      "\" \x82\xCC\x83o\x81[\x83W\x83\x87\x83\x93\x82\xAA"
      "\x8C\xC3\x82\xA2\x89\xC2\x94\x5C\x90\xAB\x82\xAA\x82\xA0\x82\xE8\x81" "A\x93\xC7\x82\xDD\x8D\x9E\x82\xDF"
      "\x82\xDC\x82\xB9\x82\xF1\x81" "B\n\x82\xB1\x82\xCC\x82\xDC\x82\xDC\x91\xB1\x82\xAF\x82\xE9\x82\xC6\x88\xC8"
      "\x91O\x82\xCC\x8A\xC2\x8B\xAB\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x8F\xC1\x8B\x8E\x82\xB3\x82\xEA\x82\xDC"
      "\x82\xB7\x81" "B\n\x83o\x83" "b\x83N\x83" "A\x83" "b\x83v\x82\xF0\x82\xC6\x82\xE9\x8F\xEA\x8D\x87\x82\xC9"
      "\x82\xCD\x81" "A\x82\xB7\x82\xAE\x82\xC9 Kovra \x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2"
      "\x81" "B\n";
  // \n今すぐ環境ファイルを更新しますか？
  if (askRewrite)
    text += "\n\x8D\xA1\x82\xB7\x82\xAE\x8A\xC2\x8B\xAB\x83t\x83@\x83" "C\x83\x8B\x82\xF0\x8DX\x90V\x82\xB5"
            "\x82\xDC\x82\xB7\x82\xA9\x81H";
  return text;
}

ListFileBinding::ListFileBinding(const char* homeDir, const char* name) { JoinPath(filePath_, homeDir, name); }

ListFileBinding::~ListFileBinding() { SetPopup(nullptr); }

void ListFileBinding::SetPopup(HMENU menu) {
  // The binding owns its popup: replacing it destroys the old menu, while passing the same handle
  // again keeps it alive.
  if (popup_ && popup_ != menu) DestroyMenu(popup_);
  popup_ = menu;
}

JumpList::JumpList(const char* homeDir) : ListFileBinding(homeDir, "KOVRA16.JMP") {}
LauncherList::LauncherList(const char* homeDir) : ListFileBinding(homeDir, "KOVRA16.PRG") {}
NumLauncherList::NumLauncherList(const char* homeDir) : ListFileBinding(homeDir, "KOVRA16.NPG") {}
ExtList::ExtList(const char* homeDir) : ListFileBinding(homeDir, "KOVRA16.EXT") {}

const ExtGroup* ExtList::Find(const char* extension) const {
  // Positions count from 1, and the first matching group wins.
  for (size_t p = 1; p <= Count(); ++p)
    if (At(p).Matches(extension)) return &At(p);
  return nullptr;
}

bool NumberedLauncherEntry(NumLauncherList& list, int number, LauncherEntry* out) {
  if (number < 1 || number > 9) return false;
  // The digit is the list position itself; Seek moves the list's current position, which Get then
  // reads.
  return list.Seek(static_cast<size_t>(number)) && list.Get(out);
}

JumpEntry MakeJumpEntry(const char* path, char key) {
  JumpEntry entry{};
  CopyField(entry.path, sizeof entry.path, path);
  entry.key = key;
  return entry;
}

LauncherEntry MakeLauncherEntry(const char* title, const char* directory, const char* program,
                                const char* options, char key, uint16_t flags) {
  LauncherEntry entry{};
  CopyField(entry.title, sizeof entry.title, title);
  CopyField(entry.directory, sizeof entry.directory, directory);
  CopyField(entry.program, sizeof entry.program, program);
  CopyField(entry.options, sizeof entry.options, options);
  entry.key = key;
  entry.flags = flags;
  return entry;
}

// The directory comes last here but second in MakeLauncherEntry; swapped strings would still
// compile.
ExtEntry MakeExtEntry(const char* title, const char* program, const char* options, const char* directory,
                      uint32_t flags) {
  ExtEntry entry{};
  CopyField(entry.title, sizeof entry.title, title);
  CopyField(entry.program, sizeof entry.program, program);
  CopyField(entry.options, sizeof entry.options, options);
  CopyField(entry.directory, sizeof entry.directory, directory);
  entry.flags = flags;
  return entry;
}
