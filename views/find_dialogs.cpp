#include "views/find_dialogs.h"

#include "base/dialog_support.h"
#include "fileops/search_texts.h"
#include "framework/w_clipboard.h"
#include "framework/w_dlg.h"
#include "views/dir_name_dialog.h"
#include "win16/win16.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kPatternSize = 262;

char lastPattern[kPatternSize] = {};

class FindFileDialog : public DirectoryChooserDialog {
 public:
  FindFileDialog(W_Win* owner, int drive, const char* directory, const char* pattern)
      : DirectoryChooserDialog("DialogGetFindFile", owner, drive, directory, directory, nullptr,
                               search_text::kDirectoryLabel, nullptr, true) {
    followDefaultInput_ = false;
    std::snprintf(this->pattern, sizeof this->pattern, "%s", pattern);
  }

  void SetupControls() override {
    DirectoryChooserDialog::SetupControls();
    HWND self = Handle();
    HWND combo = GetDlgItem(self, kFindPatternComboId);
    SendMessage(combo, CB_LIMITTEXT, kPatternSize - 1, 0);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lastPattern));
    SetWindowText(combo, pattern);
    CheckDlgButton(self, kFindDirectoriesId, 0);
    SetFocus(combo);
    focusControl_ = kFindPatternComboId;
  }

  char pattern[kPatternSize] = {};
  bool includeDirectories = false;

 protected:
  bool AcceptExtras() override {
    HWND self = Handle();
    GetDlgItemText(self, kFindPatternComboId, pattern, sizeof pattern);
    includeDirectories = IsDlgButtonChecked(self, kFindDirectoriesId) != 0;
    return true;
  }
};

class FindListDialog : public W_Dlg {
 public:
  FindListDialog(W_Win* owner, const TransferList& hits) : W_Dlg("DialogFileFindList", owner), hits_(hits) {}

  void SetupControls() override {
    HWND list = GetDlgItem(Handle(), kFindListId);
    for (size_t i = 0; i < hits_.Count(); ++i)
      SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(hits_[i].path));
    SendMessage(list, LB_SETCURSEL, 0, 0);
    SetFocus(list);
    focusControl_ = kFindListId;
  }

  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override {
    HWND self = Handle();
    if (id == static_cast<UINT>(kFindListId)) {
      if (notifyCode == LBN_DBLCLK) return OnCommand(IDOK, 0, result);
      return TRUE;
    }
    if (id == static_cast<UINT>(kFindClipboardId)) {
      std::string text = HitsText(hits_);
      if (OpenClipboard(self)) {
        EmptyClipboard();
        SetClipboardBytes(CF_TEXT, text.c_str(), static_cast<DWORD>(text.size() + 1));
        CloseClipboard();
      }
      MessageBox(self, search_text::kCopied, "Message", MB_OK | MB_ICONINFORMATION);
      return TRUE;
    }
    if (id == IDOK) {
      LRESULT index = SendMessage(GetDlgItem(self, kFindListId), LB_GETCURSEL, 0, 0);
      if (index < 0 || static_cast<size_t>(index) >= hits_.Count()) return TRUE;
      std::snprintf(chosen, sizeof chosen, "%s", hits_[static_cast<size_t>(index)].path);
    }
    return W_Dlg::OnCommand(id, notifyCode, result);
  }

  char chosen[DOS_PATH_SIZE] = {};

 private:
  const TransferList& hits_;
};

}  // namespace

char* LastSearchPattern() { return lastPattern; }

bool DialogGetFindFile(W_Win* owner, int drive, char* pattern, char* directory, bool* includeDirectories) {
  bool ok = false;
  {
    FindFileDialog dialog(owner, drive, directory, pattern);
    if (dialog.Create() && dialog.result == IDOK) {
      std::memcpy(pattern, dialog.pattern, sizeof dialog.pattern);
      std::memcpy(directory, dialog.path, sizeof dialog.path);
      std::memcpy(lastPattern, dialog.pattern, sizeof lastPattern);
      *includeDirectories = dialog.includeDirectories;
      ok = true;
    }
  }
  RepaintMainWindow();
  return ok;
}

bool DialogFileFindList(W_Win* owner, const TransferList& hits, char* chosen) {
  bool ok = false;
  {
    FindListDialog dialog(owner, hits);
    if (dialog.Create() && dialog.result == IDOK) {
      std::memcpy(chosen, dialog.chosen, sizeof dialog.chosen);
      ok = true;
    }
  }
  RepaintMainWindow();
  return ok;
}

std::string HitsText(const TransferList& hits) {
  std::string text;
  for (size_t i = 0; i < hits.Count(); ++i) text += std::string(hits[i].path) + "\r\n";
  return text;
}
