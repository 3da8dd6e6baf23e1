// The program's own dialog templates through the dialog manager: every one
// is read, lies inside its dialog, is made with all its controls, and Tab
// goes round its stops and back. Classes another part of the system or the
// program supplies are stood in for by plain windows when missing.
#include "dialog_support.h"

#include "win16/keys.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using dlgtest::Fixture;
using dlgtest::Key;

// The names of the DIALOG statements in the program's scripts.
std::vector<std::string> TemplateNames() {
  std::vector<std::string> names;
  const std::regex statement(R"(^([A-Za-z_][A-Za-z_0-9]*)\s+DIALOG\b)");
  for (const auto& entry : std::filesystem::directory_iterator(KOVRA_SOURCE_DIR "/app/resources")) {
    if (entry.path().extension() != ".rc") continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, statement)) names.push_back(m[1]);
    }
  }
  return names;
}

bool ReadTemplate(const std::string& name, DialogTemplate* t) {
  HRSRC found = FindResource(nullptr, name.c_str(), RT_DIALOG);
  if (!found) return false;
  HGLOBAL loaded = LoadResource(nullptr, found);
  bool ok = ReadDialogTemplate(LockResource(loaded), SizeofResource(nullptr, found), t);
  UnlockResource(loaded);
  FreeResource(loaded);
  return ok;
}

LRESULT StandInProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_GETDLGCODE) return DLGC_WANTCHARS;
  return DefWindowProc(hwnd, msg, wp, lp);
}

BOOL PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class ProgramTemplates : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // Only where no real class of that name is registered yet.
    for (const char* name : {"EDIT", "LISTBOX", "COMBOBOX", "SCROLLBAR", "TreeListWin", "BrowseListWin"}) {
      WNDCLASS wc{};
      if (GetClassInfo(nullptr, name, &wc)) continue;
      wc.lpfnWndProc = StandInProc;
      wc.lpszClassName = name;
      RegisterClass(&wc);
    }
  }
};

TEST_F(ProgramTemplates, EveryTemplateIsMadeWithAllItsControlsAndTabGoesRoundItsStops) {
  std::vector<std::string> names = TemplateNames();
  ASSERT_GT(names.size(), 40u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    DialogTemplate t;
    ASSERT_TRUE(ReadTemplate(name, &t));
    for (const DialogItemTemplate& item : t.items) {
      // A combo box's height holds its drop-down list, which may hang below.
      bool combo = item.className.ordinal == CTLCLASS_COMBOBOX;
      EXPECT_TRUE(item.x >= 0 && item.y >= 0 && item.x + item.cx <= t.cx && (combo || item.y + item.cy <= t.cy))
          << "control " << item.id << " leaves the dialog";
    }
    HWND dlg = CreateDialog(nullptr, name.c_str(), main_, PlainProc);
    ASSERT_NE(dlg, nullptr);
    size_t children = 0, stops = 0;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      ++children;
      DWORD style = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE));
      stops += (style & WS_TABSTOP) && !(style & WS_DISABLED) ? 1 : 0;
    }
    EXPECT_EQ(children, t.items.size());
    ShowWindow(dlg, SW_SHOW);
    Pump(dlg);
    if (stops > 0) {
      HWND start = GetFocus();
      ASSERT_NE(start, nullptr);
      EXPECT_TRUE(IsChild(dlg, start));
      // Radio groups count once; going round never takes more presses than stops.
      bool back = false;
      for (size_t i = 0; i < stops && !back; ++i) {
        Key(VK_TAB);
        Pump(dlg);
        ASSERT_NE(GetFocus(), nullptr);
        back = GetFocus() == start;
      }
      EXPECT_TRUE(back);
    }
    DestroyWindow(dlg);
  }
}

}  // namespace
