// The combo box in a dialog: its list filled from a history list with each
// element's value, its text bound with the typing limit, the read-back cut
// at a character boundary, and a list choice read back on OK only.
#include "dialog_support.h"

#include "framework/w_ctrl_fill.h"
#include "support/sandbox.h"

#include <cstring>

namespace {

using dlg::Key;

// ComboDialog with its list filled from `history` and its text bound to
// `text` of `size` bytes.
class ComboDlg : public W_Dlg {
 public:
  ComboDlg(W_Win* owner, const std::vector<std::string>& history, char* text, int size)
      : W_Dlg("ComboDialog", owner), history_(history), text_(text), size_(size) {}
  void SetupControls() override {
    auto* combo = new W_ComboText(this, 601);
    AdoptControl(combo);
    combo->SetData(text_, size_);
    W_StringListSource source(history_);
    filled = FillComboBox(combo->Handle(), source, -1, TRUE);
    focusControl_ = 601;
  }
  int filled = 0;

 private:
  const std::vector<std::string>& history_;
  char* text_;
  int size_;
};

// An execution history's entries, the most recent first.
std::vector<std::string> Commands() { return {sj(u8"表示.EXE"), "NOTEPAD.EXE", "LHA.EXE l", "EDIT.EXE"}; }

std::vector<std::string> Items(HWND combo) {
  std::vector<std::string> out;
  int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[W_ListSource::kTextSize] = {};
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out.push_back(text + std::string("=") + std::to_string(SendMessage(combo, CB_GETITEMDATA, i, 0)));
  }
  return out;
}

class DialogCombo : public dlg::Fixture {};

TEST_F(DialogCombo, TheListComesFromTheHistoryMostRecentFirstWithItsPositions) {
  const std::vector<std::string> history = Commands();
  char text[64] = "LHA.EXE x";
  ComboDlg d(owner, history, text, sizeof text);
  std::vector<std::string> items;
  std::string shown;
  dlg::WhileShown({[&](HWND h) {
    items = Items(GetDlgItem(h, 601));
    char now[64] = {};
    GetDlgItemText(h, 601, now, sizeof now);
    shown = now;
    Key(VK_ESCAPE);
  }});
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.filled, 4);
  EXPECT_EQ(items, (std::vector<std::string>{sj(u8"表示.EXE") + "=0", "NOTEPAD.EXE=1", "LHA.EXE l=2",
                                             "EDIT.EXE=3"}));
  // The bound text, not a list item, is what the box shows.
  EXPECT_EQ(shown, "LHA.EXE x");
}

TEST_F(DialogCombo, TheTextIsLimitedWhileTypedAndCutOnlyWhenReadBack) {
  struct Case {
    const char* name;
    std::string stored;
    int size;
    std::vector<dlg::Step> steps;
    int endKey;
    std::string after;
  };
  const Case cases[] = {
      {"typing stops at size - 1 bytes", "", 5, {[](HWND) { HostHeadlessChars("abcdef"); }}, VK_RETURN, "abcd"},
      {"a longer stored text reads back cut", "abcdefgh", 5, {}, VK_RETURN, "abcd"},
      {"never half a double-byte character", sj(u8"abcあい"), 5, {}, VK_RETURN, "abc"},
      {"a list choice is read back", "", 32, {[](HWND) { Key(VK_DOWN); }, [](HWND) { Key(VK_DOWN); }}, VK_RETURN,
       "NOTEPAD.EXE"},
      {"Cancel keeps the text", "keep", 32, {[](HWND) { HostHeadlessChars("zz"); }, [](HWND) { Key(VK_DOWN); }},
       VK_ESCAPE, "keep"},
  };
  const std::vector<std::string> history = Commands();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char text[64] = {};
    std::strcpy(text, c.stored.c_str());
    ComboDlg d(owner, history, text, c.size);
    dlg::WhileShown(dlg::Then(c.steps, {[&](HWND) { Key(c.endKey); }}));
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(std::string(text), c.after);
  }
}

}  // namespace
