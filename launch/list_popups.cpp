/*
 * Turns a jump or launcher list into a popup menu, tracks it and copies the chosen entry's fields
 * out to the caller. Each choose call builds a fresh menu and hands it to the list through
 * SetPopup, which owns it from then on, and only afterwards tests for an empty list. An item's
 * identifier is kListPopupBase plus its 1-based list position, and that sum is the sole link from
 * a tracked result back to its entry, so building and tracking must use the same unchanged list.
 */
#include "launch/list_popups.h"

#include "framework/w_lib.h"
#include "framework/w_win.h"
#include "launch/list_fields.h"
#include "win16/menu.h"
#include "win16/user.h"
#include "win16/window.h"

#include <string>

namespace {

// ディレクトリーが登録されていません
const char kNoDirectories[] =
    "\x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A\x81[\x82\xAA\x93o\x98^\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9"
    "\x82\xF1";
// プログラムが登録されていません
const char kNoPrograms[] =
    "\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xAA\x93o\x98^\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1";

// The item text: four blanks before an entry without a key (`blank`),
// otherwise the key marker 0x1E, the key and " : ".
std::string ItemText(char key, bool blank, const char* text) {
  std::string item;
  if (blank) item = "    ";
  else {
    item = "\x1E";
    item += key;
    item += " : ";
  }
  return item + text;
}

// Positions count from 1, so with 20 items per column the breaks fall before items 20, 40 and so
// on: the first column holds 19 items and later full ones 20. `perColumn` is a divisor and must
// not be 0.
void AppendItem(HMENU menu, size_t position, int perColumn, bool breakHere, const std::string& text) {
  UINT flags = MF_STRING;
  if (position % static_cast<size_t>(perColumn) == 0 || breakHere) flags |= MF_MENUBARBREAK;
  AppendMenu(menu, flags, kListPopupBase + static_cast<UINT>(position), text.c_str());
}

int ScreenItemsPerColumn() {
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  return ItemsPerColumn(desktop.bottom - desktop.top, GetSystemMetrics(SM_CYMENU));
}

// The list position the user chose, or 0.
size_t Track(HMENU menu, W_Win* owner, POINT point, size_t count) {
  UINT chosen = TrackPopupAt(menu, owner, point);
  // Testing against the base first keeps the unsigned subtraction from wrapping, and also turns a
  // result of 0 into no choice. Identifier 41191 gives position 3, which counts only if the list
  // has at least 3 entries.
  if (chosen <= kListPopupBase || chosen - kListPopupBase > count) return 0;
  return chosen - kListPopupBase;
}

}  // namespace

int ItemsPerColumn(int desktopHeight, int menuHeight) {
  if (desktopHeight <= 0) desktopHeight = 479;
  // A tiny desktop or item height would give no column at all, and a modulo by zero.
  int itemHeight = menuHeight - 2;
  if (itemHeight < 1) itemHeight = 1;
  // A desktop of 480 with a menu height of 20 gives 480 / 18, so 26 items.
  int perColumn = desktopHeight / itemHeight;
  return perColumn < 1 ? 1 : perColumn;
}

HMENU BuildJumpPopup(const JumpList& list, int perColumn) {
  HMENU menu = CreatePopupMenu();
  for (size_t p = 1; p <= list.Count(); ++p)
    AppendItem(menu, p, perColumn, false, ItemText(list.At(p).key, list.At(p).key == '*', list.At(p).path));
  return menu;
}

// Takes the base list type, so a number launcher list can be shown as well as a launcher list.
HMENU BuildLauncherPopup(const OrderedList<LauncherEntry>& list, int perColumn) {
  HMENU menu = CreatePopupMenu();
  for (size_t p = 1; p <= list.Count(); ++p) {
    const LauncherEntry& entry = list.At(p);
    AppendItem(menu, p, perColumn, entry.key == '-', ItemText(entry.key, entry.key == '*' || entry.key == '-', entry.title));
  }
  return menu;
}

bool ChooseJump(JumpList& list, W_Win* owner, POINT point, char* outPath) {
  list.SetPopup(BuildJumpPopup(list, ScreenItemsPerColumn()));
  if (list.Count() == 0) {
    MessageBox(nullptr, kNoDirectories, "Error!!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  size_t position = Track(list.Popup(), owner, point, list.Count());
  if (position == 0) return false;
  CopyField(outPath, 304, list.At(position).path);
  return true;
}

bool ChooseLauncherEntry(LauncherList& list, W_Win* owner, POINT point, char* outProgram, char* outOptions,
                         char* outDirectory, uint16_t* outFlags) {
  list.SetPopup(BuildLauncherPopup(list, ScreenItemsPerColumn()));
  if (list.Count() == 0) {
    MessageBox(owner ? owner->Handle() : nullptr, kNoPrograms, "Message!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  size_t position = Track(list.Popup(), owner, point, list.Count());
  if (position == 0) return false;
  const LauncherEntry& entry = list.At(position);
  CopyField(outProgram, 304, entry.program);
  CopyField(outOptions, 304, entry.options);
  CopyField(outDirectory, 304, entry.directory);
  *outFlags = entry.flags;
  return true;
}
