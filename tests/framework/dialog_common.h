// Test support for the common dialogs: answers given through the layer's
// test hook, and a copy of what the program asked each time.
#pragma once

#include "win16/commdlg.h"
#include "win16/host.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace dlg {

// What the program asked of a common dialog, copied while the call ran.
struct Asked {
  CommonDialogKind kind{};
  DWORD flags = 0;
  HWND owner = nullptr;
  COLORREF color = 0;
  std::vector<COLORREF> custom;
  std::string face;
  int height = 0;
  int charSet = 0;
  int sizeMin = 0, sizeMax = 0;
  std::string filter;  // description and pattern pairs joined with '|'
  std::string initialName;
  DWORD maxFile = 0;
};

// Answers the common dialogs in place of a user while it lives.
class CommonDialogs {
 public:
  CommonDialogs() = default;
  CommonDialogs(const CommonDialogs&) = delete;
  CommonDialogs& operator=(const CommonDialogs&) = delete;
  ~CommonDialogs() { HostSetCommonDialogHook({}); }

  // Answers the next dialogs with `answers` in turn, then Cancel, recording each request.
  void Answer(std::vector<CommonDialogAnswer> answers) {
    asked.clear();
    HostSetCommonDialogHook([this, answers = std::move(answers)](const CommonDialogRequest& r) {
      asked.push_back(Copy(r));
      size_t n = asked.size() - 1;
      return n < answers.size() ? answers[n] : CommonDialogAnswer{};
    });
  }

  std::vector<Asked> asked;

 private:
  static Asked Copy(const CommonDialogRequest& r) {
    Asked a;
    a.kind = r.kind;
    if (r.color) {
      a.flags = r.color->Flags;
      a.owner = r.color->hwndOwner;
      a.color = r.color->rgbResult;
      if (r.color->lpCustColors) a.custom.assign(r.color->lpCustColors, r.color->lpCustColors + 16);
    }
    if (r.font) {
      a.flags = r.font->Flags;
      a.owner = r.font->hwndOwner;
      if (r.font->lpLogFont) {
        a.face = r.font->lpLogFont->lfFaceName;
        a.height = r.font->lpLogFont->lfHeight;
        a.charSet = r.font->lpLogFont->lfCharSet;
      }
      a.sizeMin = r.font->nSizeMin;
      a.sizeMax = r.font->nSizeMax;
    }
    if (r.file) {
      a.flags = r.file->Flags;
      a.owner = r.file->hwndOwner;
      for (const char* p = r.file->lpstrFilter; p && *p; p += std::strlen(p) + 1) {
        a.filter += std::string(a.filter.empty() ? "" : "|") + p;
      }
      if (r.file->lpstrFile) a.initialName = r.file->lpstrFile;
      a.maxFile = r.file->nMaxFile;
    }
    return a;
  }
};

// An OK answer of the colour dialog with colour `c`.
inline CommonDialogAnswer ColourAnswer(COLORREF c) {
  CommonDialogAnswer a;
  a.ok = true;
  a.color = c;
  return a;
}

}  // namespace dlg
