// The window, instance and system commands.
#include "base/main_window_class.h"
#include "views/window_pickers.h"
#include "framework/w_enumw.h"
#include "framework/w_lib.h"
#include "base/drives.h"
#include "views/file_list_win.h"
#include "views/instance_messages.h"
#include "views/list_dispatcher.h"
#include "win16/kernel.h"
#include "win16/menu.h"
#include "win16/messages.h"
#include "win16/user.h"
#include "win16/window.h"

#include <vector>

namespace {

// "Kovraの ﾃﾞｨﾚｸﾄﾘ が不適切です"
const char kBadHome[] = "Kovra\x82\xCC \xC3\xDE\xA8\xDA\xB8\xC4\xD8 \x82\xAA\x95s\x93K\x90\xD8\x82\xC5\x82\xB7";
// "Windowsを再起動します"
const char kRestart[] = "Windows\x82\xF0\x8D\xC4\x8BN\x93\xAE\x82\xB5\x82\xDC\x82\xB7";
// "Windowsを終了します"
const char kExit[] = "Windows\x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB7";
// "ｼｽﾃﾑ ｼｬｯﾄﾀﾞｳﾝ の権限がありません。"
const char kNoShutdown[] =
    "\xBC\xBD\xC3\xD1 \xBC\xAC\xAF\xC4\xC0\xDE\xB3\xDD \x82\xCC\x8C\xA0\x8C\xC0\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9"
    "\x82\xF1\x81" "B";
const char kProgramFile[] = "KOVRA16.EXE";

// The first id of the task switcher's items, and how many it can hold.
constexpr UINT kPopupFirstId = 41188;
constexpr size_t kPopupMaxItems = 384;

// Another program's window or this one's: brought up, and the keyboard with it.
void BringUp(HWND hwnd) {
  if (IsIconic(hwnd)) OpenIcon(hwnd);
  BringWindowToTop(hwnd);
  SetActiveWindow(hwnd);
}

void NextInstance(FileListWin& w) {
  const std::vector<HWND> windows = InstanceMainWindows();
  if (windows.size() < 2) return;
  HWND own = ParentWindow(w);
  BringUp(windows[0] == own ? windows[1] : windows[0]);
}

void ChooseInstance(FileListWin& w) {
  HWND chosen = nullptr;
  if (DialogGetInstance(ParentObject(w), &chosen) && chosen) BringUp(chosen);
}

void NewInstance(FileListWin& w) {
  if (!ChangeDirectory(w.environment().homeDir, true)) {
    MessageBox(w.Handle(), kBadHome, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  WinExec(kProgramFile, SW_SHOWNORMAL);
  // Back to the listed folder, which relative names mean.
  ChangeDirectory(w.path, false);
}

void TaskSwitcher(FileListWin& w) {
  WindowList all;
  EnumerateWindows(nullptr, &all);
  std::vector<HWND> shown;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const WindowRecord& record : all) {
    if (shown.size() >= kPopupMaxItems) break;
    if (!IsWindowVisible(record.hwnd) || !record.text[0]) continue;
    AppendMenu(menu, MF_STRING, kPopupFirstId + static_cast<UINT>(shown.size()), record.text);
    shown.push_back(record.hwnd);
  }
  if (!shown.empty()) {
    const UINT chosen = TrackPopupAt(menu, ParentObject(w), PopupPosition(w));
    if (chosen >= kPopupFirstId && chosen - kPopupFirstId < shown.size()) BringUp(shown[chosen - kPopupFirstId]);
  }
  DestroyMenu(menu);
}

// Every instance that agrees to end closes; one that refuses stays.
void QuitAll() {
  for (const auto& [hwnd, answer] : SendToAllInstances(WM_QUERYENDSESSION, 0, 0)) {
    if (answer) PostMessage(hwnd, WM_CLOSE, 0, 0);
  }
}

void EndWindows(FileListWin& w, bool restart) {
  if (MessageBox(w.Handle(), restart ? kRestart : kExit, "Windows", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
  SendToAllInstances(WM_QUERYENDSESSION, 0, 0);
  if (ExitWindows(restart ? EW_RESTARTWINDOWS : 0, 0)) {
    // The session is the desktop the instances share: all of them end.
    PostToAllInstances(WM_CLOSE, 0, 0);
  } else {
    MessageBox(w.Handle(), kNoShutdown, nullptr, MB_OK | MB_ICONEXCLAMATION);
  }
}

}  // namespace

bool RunWindowCommand(FileListWin& w, CommandCode code, WORD, LRESULT* result) {
  HWND parent = ParentWindow(w);
  switch (code) {
    case CMD_MAXIMIZE:
      if (parent) ShowWindow(parent, IsZoomed(parent) ? SW_RESTORE : SW_MAXIMIZE);
      return true;
    case CMD_MINIMIZE:
      if (!w.browseMode && parent) CloseWindow(parent);
      return true;
    case CMD_MINIMIZE_ALL:
      if (!w.browseMode) {
        PostToAllInstances(WM_COMMAND, CMD_MINIMIZE, 0);
        *result = 1;
      }
      return true;
    default: return false;
  }
}

bool RunInstanceCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  switch (code) {
    case CMD_NEXT_INSTANCE:
    case CMD_CHOOSE_INSTANCE:
    case CMD_NEW_INSTANCE:
    case CMD_TASK_SWITCHER: break;
    default: return false;
  }
  if (w.browseMode) return true;
  switch (code) {
    case CMD_NEXT_INSTANCE: NextInstance(w); break;
    case CMD_CHOOSE_INSTANCE: ChooseInstance(w); break;
    case CMD_NEW_INSTANCE: NewInstance(w); break;
    default: TaskSwitcher(w); break;
  }
  return true;
}

bool RunSystemCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  if (code < CMD_QUIT || code > CMD_QUIT_DIALOG) return false;
  if (w.browseMode) return true;
  HWND parent = ParentWindow(w);
  switch (code) {
    case CMD_QUIT:
      if (parent) PostMessage(parent, WM_CLOSE, 0, 0);
      break;
    case CMD_QUIT_ALL: QuitAll(); break;
    case CMD_RESTART_WINDOWS: EndWindows(w, true); break;
    case CMD_EXIT_WINDOWS: EndWindows(w, false); break;
    case CMD_QUIT_DIALOG:
      if (!w.environment().quitDialog) break;
      if (const UINT chosen = w.environment().quitDialog(ParentObject(w))) {
        PostMessage(w.Handle(), WM_COMMAND, chosen, MAKELONG(HANDLE_VALUE(w.Handle()), 0));
      }
      break;
    default: break;  // log off: nothing
  }
  return true;
}
