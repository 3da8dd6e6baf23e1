// Modal and modeless dialogs from resources or memory, and the modal loop:
// the owner (for a system-modal dialog every other top-level window) is
// disabled while the dialog runs and active again once it is gone.
#include "user/dialog_internal.h"
#include "user/user_internal.h"

#include <vector>

namespace user {
namespace {

// The windows a modal dialog disables: its owner, or with DS_SYSMODAL every
// other top-level window; only those enabled before.
std::vector<HWND> WindowsToDisable(HWND dialog, HWND owner, bool everyWindow) {
  std::vector<HWND> out;
  if (everyWindow) {
    for (Window* t : Desktop()->children) {
      if (t->handle != dialog && !(t->style & WS_DISABLED)) out.push_back(t->handle);
    }
    return out;
  }
  if (owner && IsWindowEnabled(owner)) out.push_back(owner);
  return out;
}

int RunModal(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
  Window* ownerWindow = Find(owner);
  Window* ownerTop = ownerWindow ? TopLevelOf(ownerWindow) : nullptr;
  owner = ownerTop ? ownerTop->handle : nullptr;
  HWND focusBefore = GetFocus();
  // A modal dialog always shows, whatever its template says, but only once
  // its owner is disabled.
  DialogTemplate hidden = t;
  hidden.style &= ~WS_VISIBLE;
  HWND hwnd = CreateDialogFrom(instance, hidden, owner, proc, param, true);
  if (!hwnd) return -1;
  Dialog* d = DialogOf(hwnd);
  std::vector<HWND> disabled = WindowsToDisable(hwnd, owner, (t.style & DS_SYSMODAL) != 0);
  for (HWND w : disabled) EnableWindow(w, FALSE);

  bool quit = false;
  WPARAM quitCode = 0;
  if (d && !d->ended) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // Shown before any input is acted on.
    UpdateWindow(hwnd);
  }
  while ((d = DialogOf(hwnd)) && !d->ended && IsWindow(hwnd)) {
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      quit = true;
      quitCode = msg.wParam;
      break;
    }
    if (!IsDialogMessage(hwnd, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  d = DialogOf(hwnd);
  int result = d && d->ended ? d->result : 0;

  // The owners come back before the dialog goes, so activation returns to them.
  for (auto it = disabled.rbegin(); it != disabled.rend(); ++it) {
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
  }
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  if (owner && IsWindow(owner)) {
    SetActiveWindow(owner);
    Window* before = Find(focusBefore);
    bool keep = before && IsWithin(before, Find(owner)) && IsWindowVisible(focusBefore) &&
                IsWindowEnabled(focusBefore);
    if (keep) SetFocus(focusBefore);
  }
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
  return result;
}

}  // namespace
}  // namespace user

int DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  DialogTemplate t;
  if (!user::LoadDialogTemplate(instance, name, &t)) return -1;
  return user::RunModal(instance, t, owner, proc, param);
}

int DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, name, owner, proc, 0);
}

int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC proc, LPARAM param) {
  const void* bytes = dialogTemplate ? GlobalLock(dialogTemplate) : nullptr;
  if (!bytes) return -1;
  DialogTemplate t;
  DWORD size = GlobalSize(dialogTemplate);
  DWORD length = user::DialogTemplateLength(bytes, size);
  bool ok = length > 0 && ReadDialogTemplate(bytes, length, &t);
  GlobalUnlock(dialogTemplate);
  if (!ok) return -1;
  return user::RunModal(instance, t, owner, proc, param);
}

int DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC proc) {
  return DialogBoxIndirectParam(instance, dialogTemplate, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  DialogTemplate t;
  if (!user::LoadDialogTemplate(instance, name, &t)) return nullptr;
  return user::CreateDialogFrom(instance, t, owner, proc, param, false);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
  return CreateDialogParam(instance, name, owner, proc, 0);
}

HWND CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc) {
  return CreateDialogIndirectParam(instance, dialogTemplate, owner, proc, 0);
}

BOOL EndDialog(HWND dialog, int result) {
  user::Dialog* d = user::DialogOf(dialog);
  if (!d) return FALSE;
  d->ended = true;
  d->result = result;
  if (d->modal) {
    // The loop sees the end once this message returns; wake it.
    PostMessage(dialog, WM_NULL, 0, 0);
  } else {
    ShowWindow(dialog, SW_HIDE);
  }
  return TRUE;
}
