/*
 * Offers windows in a list box and hands back the one whose line is selected when OK is pressed.
 * Each picker function builds pairs of line and window, moves them into the box, and reads the
 * choice only after an IDOK result. The window handle travels as the item data of its line, so the
 * text is never parsed to find the window again.
 */
#include "views/window_pickers.h"

#include "base/command_codes.h"
#include "base/dialog_support.h"
#include "base/main_window_class.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// A list of (line, window) in list order; the first line starts selected,
// and whatever the list reports while nothing is selected selects it again.
class WindowPickerBox : public W_Dlg {
 public:
  WindowPickerBox(const char* templateName, W_Win* owner, std::vector<std::pair<std::string, HWND>> lines)
      : W_Dlg(templateName, owner), lines_(std::move(lines)) {}

  void SetupControls() override {
    HWND list = GetDlgItem(Handle(), kPickerListId);
    if (!list) return;
    for (const auto& line : lines_) {
      LRESULT index = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.first.c_str()));
      // The returned index is used instead of a counter because a sorting list box may insert the
      // line elsewhere; a negative index means the line was not added.
      if (index >= 0) {
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(HANDLE_VALUE(line.second)));
      }
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
  }

  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override {
    if (id == static_cast<UINT>(kPickerListId)) {
      if (notifyCode != LBN_KILLFOCUS && SendDlgItemMessage(Handle(), kPickerListId, LB_GETCURSEL, 0, 0) == LB_ERR) {
        SendDlgItemMessage(Handle(), kPickerListId, LB_SETCURSEL, 0, 0);
      }
      return 1;
    }
    if (id == IDOK) {
      LRESULT selected = SendDlgItemMessage(Handle(), kPickerListId, LB_GETCURSEL, 0, 0);
      // An empty list has no selection, so the data is 0 and no window is chosen, though the
      // dialog can still end with IDOK.
      LRESULT data = selected == LB_ERR
                         ? 0
                         : SendDlgItemMessage(Handle(), kPickerListId, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
      chosen = data == LB_ERR ? nullptr : MAKE_HANDLE(HWND, data);
    }
    if (id == static_cast<UINT>(kPickerNewInstanceId) && std::strcmp(TemplateName(), "DialogGetInstance") == 0) {
      // Posted, not sent, so this handler doesn't wait for the new instance; ending as IDCANCEL
      // then makes DialogGetInstance return false, leaving the caller's handle untouched.
      if (Owner() && Owner()->Handle()) PostMessage(Owner()->Handle(), WM_COMMAND, CMD_NEW_INSTANCE, 0);
      return W_Dlg::OnCommand(IDCANCEL, notifyCode, resultOut);
    }
    return W_Dlg::OnCommand(id, notifyCode, resultOut);
  }

  HWND chosen = nullptr;

 private:
  std::vector<std::pair<std::string, HWND>> lines_;
};

}  // namespace

const char* InstanceLine(const char* title) {
  if (!title) return "";
  size_t length = std::strlen(title);
  // The result points into the title and lives only as long as it does; a title of exactly 8 bytes
  // gives its terminator, an empty line.
  return length < 8 ? "" : title + 8;
}

HWND DialogFileOpen(W_Win* owner, const WindowList& windows) {
  HWND self = MainWindowHandle();
  std::vector<std::pair<std::string, HWND>> lines;
  for (const WindowRecord& record : windows) {
    if (!self || record.hwnd != self) lines.emplace_back(record.text, record.hwnd);
  }
  HWND chosen = nullptr;
  {
    // The inner block destroys the box before the main window is repainted.
    WindowPickerBox dialog("DialogFileOpen", owner, std::move(lines));
    if (dialog.Create() && dialog.result == IDOK) chosen = dialog.chosen;
  }
  RepaintMainWindow();
  return chosen;
}

bool DialogGetInstance(W_Win* owner, HWND* handle) {
  HWND self = MainWindowHandle();
  WindowList windows;
  EnumerateWindows(nullptr, &windows, kMainWindowClass);
  std::vector<std::pair<std::string, HWND>> lines;
  for (const WindowRecord& record : windows) {
    // This instance is skipped here and appended after the loop, so another one, if running, heads
    // the lines.
    if (record.hwnd != self) lines.emplace_back(InstanceLine(record.text), record.hwnd);
  }
  if (self) {
    char title[512] = {};
    GetWindowText(self, title, sizeof title);
    lines.emplace_back(InstanceLine(title), self);
  }
  bool ok = false;
  {
    WindowPickerBox dialog("DialogGetInstance", owner, std::move(lines));
    if (dialog.Create() && dialog.result == IDOK) {
      ok = true;
      if (handle) *handle = dialog.chosen;
    }
  }
  RepaintMainWindow();
  return ok;
}
