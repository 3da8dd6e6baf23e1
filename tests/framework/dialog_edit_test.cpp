// The edit control object in a dialog: the typing limit of size - 1 bytes,
// a longer stored text shown whole and read back cut at a character
// boundary, select-all on focus, and the accepted-character filter.
#include "dialog_support.h"

#include "support/sandbox.h"

#include <cstring>

namespace {

using dlg::Key;

// The tests type into edits of a running dialog and compare the text on screen with the text left
// in the bound buffer. Input and reading are separate steps given to WhileShown, which must be
// called before Create, and the buffer is checked after Create returns. The edits come either from
// a control map or from a dialog class that builds one with an accepted-character set. Sizes count
// bytes including the terminating zero, and a double-byte character takes two.
std::string TextOf(HWND d, int id) {
  char text[256] = {};
  GetDlgItemText(d, id, text, sizeof text);
  return text;
}

// One edit case: what the variable holds, the size it is bound with, what
// is typed, what the edit shows before the end, and what OK stores.
struct EditCase {
  const char* name;
  std::string stored;
  int size;
  std::string typed;
  std::string shown;
  std::string readBack;
};

class DialogEdit : public dlg::Fixture {};

TEST_F(DialogEdit, TheBoundSizeLimitsTypingAndTheReadBackButNeverTheStoredText) {
  // The limit is size - 1 bytes, but whole characters win. With size 5 there is room for 4 bytes:
  // "abcあい" has あ in bytes 4 and 5, so the cut falls back to "abc". With size 6 the 5 bytes of
  // "aあい" fit exactly.
  const EditCase cases[] = {
      {"typing stops at size - 1 bytes", "", 5, "abcdef", "abcd", "abcd"},
      {"a longer stored text is shown whole and read back cut", "abcdefgh", 5, "", "abcdefgh", "abcd"},
      {"the cut never takes half a double-byte character", sj(u8"abcあい"), 5, "", sj(u8"abcあい"), "abc"},
      {"a double-byte character that does not fit is not typed at all", "", 5, sj(u8"abあい"), sj(u8"abあ"),
       sj(u8"abあ")},
      {"double-byte characters fill the limit exactly", "", 6, sj(u8"aあいう"), sj(u8"aあい"), sj(u8"aあい")},
      {"a trail byte of 0x5C stays with its lead byte", sj(u8"表示"), 3, "", sj(u8"表示"), sj(u8"表")},
      {"typing replaces the selected stored text", "old", 8, "new", "new", "new"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Larger than any bound size in the table, so a stored text can be longer than its limit, as
    // the 8 bytes of "abcdefgh" are with size 5.
    char buffer[32] = {};
    std::strcpy(buffer, c.stored.c_str());
    // Built anew for each case because the bound size is part of the entry. Offset 0 is the start
    // of buffer.
    const W_ControlMapEntry map[] = {
        {MakeControl<W_EditCtrl>, 401, 0, c.size},
        {nullptr, 401, 0, 0},
    };
    W_Dlg d("EditDialog", owner, map, buffer);
    std::string shown;
    dlg::WhileShown({[&](HWND) {
                       // Goes to whichever control has the focus. The edit's text is selected at
                       // that point, which is why typing "new" replaces "old" and does not extend
                       // it.
                       if (!c.typed.empty()) HostHeadlessChars(c.typed);
                     },
                     [&](HWND h) {
                       // Must be read before Return: the edit may show more than OK stores, and
                       // the window is gone after Create.
                       shown = TextOf(h, 401);
                       Key(VK_RETURN);
                     }});
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.result, IDOK);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(std::string(buffer), c.readBack);
    // Leaves room for the terminating zero within the bound size, whatever the case stored.
    EXPECT_LT(std::strlen(buffer), static_cast<size_t>(c.size));
  }
}

TEST_F(DialogEdit, CancelAfterTypingLeavesTheTextAsItWas) {
  char name[16] = "keep";
  char number[8] = "12";
  struct Pair {
    char name[16];
    char number[8];
  };
  Pair p{};
  std::strcpy(p.name, name);
  std::strcpy(p.number, number);
  const W_ControlMapEntry map[] = {
      {MakeControl<W_EditCtrl>, 401, offsetof(Pair, name), sizeof(Pair::name)},
      {MakeControl<W_EditCtrl>, 402, offsetof(Pair, number), sizeof(Pair::number)},
      {nullptr, 0, 0, 0},
  };
  W_Dlg d("EditDialog", owner, map, &p);
  // Both edits are changed before Escape, with Tab moving from the first to the second, so a
  // Cancel that restored or skipped just one of them would fail.
  dlg::WhileShown({[](HWND) { HostHeadlessChars("xyz"); }, [](HWND) { Key(VK_TAB); },
                   [](HWND) { HostHeadlessChars("99"); }, [](HWND) { Key(VK_ESCAPE); }});
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.result, IDCANCEL);
  EXPECT_STREQ(p.name, "keep");
  EXPECT_STREQ(p.number, "12");
}

TEST_F(DialogEdit, AnEditSelectsItsWholeTextWhenItGetsTheFocus) {
  struct Pair {
    char name[16];
    char number[8];
  };
  // The two lengths differ, 5 and 3 bytes, so the selection ends tell which edit was measured.
  Pair p{"first", "345"};
  const W_ControlMapEntry map[] = {
      {MakeControl<W_EditCtrl>, 401, offsetof(Pair, name), sizeof(Pair::name)},
      {MakeControl<W_EditCtrl>, 402, offsetof(Pair, number), sizeof(Pair::number)},
      {nullptr, 402, 0, 0},
  };
  W_Dlg d("EditDialog", owner, map, &p);
  DWORD atOpen = 0, afterSetFocus = 0;
  int focusAtOpen = 0;
  dlg::WhileShown({[&](HWND h) {
                     focusAtOpen = dlg::FocusId();
                     // EM_GETSEL packs the start into the low word and the end into the high word,
                     // so the whole of "345" reads as MAKELONG(0, 3).
                     atOpen = static_cast<DWORD>(SendDlgItemMessage(h, 402, EM_GETSEL, 0, 0));
                     // A focus given straight to the control, not by the dialog's keys.
                     SendDlgItemMessage(h, 401, EM_SETSEL, 0, MAKELONG(2, 2));
                     // The selection was just collapsed to position 2, so a range of 0 to 5
                     // afterwards can only come from this focus change.
                     SetFocus(GetDlgItem(h, 401));
                     afterSetFocus = static_cast<DWORD>(SendDlgItemMessage(h, 401, EM_GETSEL, 0, 0));
                   },
                   [](HWND) { Key(VK_ESCAPE); }});
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(focusAtOpen, 402);
  EXPECT_EQ(atOpen, static_cast<DWORD>(MAKELONG(0, 3)));
  EXPECT_EQ(afterSetFocus, static_cast<DWORD>(MAKELONG(0, 5)));
}

// An edit of digits only, made by the dialog's set-up.
class DigitsDlg : public W_Dlg {
 public:
  // The text and the accepted set are kept as pointers, so the caller's buffers must outlive the
  // dialog.
  DigitsDlg(W_Win* owner, char* text, int size, const char* accepted)
      : W_Dlg("EditDialog", owner), text_(text), size_(size), accepted_(accepted) {}
  // Does by hand what a map entry does for the other dialogs: makes the control, hands it over and
  // binds the buffer. The focus is set to 402 because typed characters go to the focused control.
  void SetupControls() override {
    auto* edit = new W_EditCtrl(this, 402, accepted_);
    AdoptControl(edit);
    edit->SetData(text_, size_);
    focusControl_ = 402;
  }

 private:
  char* text_;
  int size_;
  const char* accepted_;
};

struct FilterCase {
  const char* name;
  std::string accepted;
  std::string typed;
  std::string kept;
  unsigned beeps;
};

TEST_F(DialogEdit, TypedCharactersOutsideTheAcceptedSetAreRefusedWithABeep) {
  // Beeps count refused characters, not bytes: "1a2-3" gives 2, while the two bytes of あ give 1.
  const FilterCase cases[] = {
      {"digits only", "0123456789", "1a2-3", "123", 2},
      {"a refused double-byte character goes whole", "0123456789", sj(u8"4あ5"), "45", 1},
      // The katakana's second byte is 'A': it must not slip in on its own.
      {"a trail byte that looks accepted stays out", "AB", sj(u8"AアB"), "AB", 1},
      {"a double-byte character in the set is taken", sj(u8"0123456789０"), sj(u8"1０2"), sj(u8"1０2"), 0},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    char text[16] = "";
    DigitsDlg d(owner, text, sizeof text, c.accepted.c_str());
    unsigned beeps = 0;
    dlg::WhileShown({[&](HWND) {
                       // Holds the count before typing and is turned into the difference in the
                       // next step, so beeps from earlier cases do not matter.
                       beeps = HostBeepCount();
                       HostHeadlessChars(c.typed);
                     },
                     [&](HWND) {
                       beeps = HostBeepCount() - beeps;
                       Key(VK_RETURN);
                     }});
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(std::string(text), c.kept);
    EXPECT_EQ(beeps, c.beeps);
  }
}

// Backspace is not among the accepted digits, yet it must still delete: "123" becomes "12".
TEST_F(DialogEdit, ControlKeysStillWorkWithAnAcceptedSet) {
  char text[16] = "";
  DigitsDlg d(owner, text, sizeof text, "0123456789");
  dlg::WhileShown({[](HWND) { HostHeadlessChars("123"); }, [](HWND) { Key(VK_BACK); },
                   [](HWND) { Key(VK_RETURN); }});
  ASSERT_TRUE(d.Create());
  EXPECT_STREQ(text, "12");
}

}  // namespace
