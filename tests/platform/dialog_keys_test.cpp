// The dialog's keyboard interface on the headless display: Tab order, group
// arrows, mnemonics, Enter, Esc and Space, the default button's look moving
// with the focus, and a control that wants every key.
#include "dialog_support.h"

#include "win16/keys.h"

namespace {

using dlgtest::Fixture;
using dlgtest::Key;
using dlgtest::S;
using dlgtest::WithKey;

enum Press { Tab, ShiftTab, Up, Down, Left, Right };

void Do(Press p) {
  switch (p) {
    case Tab: Key(VK_TAB); break;
    case ShiftTab: WithKey(VK_SHIFT, VK_TAB); break;
    case Up: Key(VK_UP); break;
    case Down: Key(VK_DOWN); break;
    case Left: Key(VK_LEFT); break;
    case Right: Key(VK_RIGHT); break;
  }
}

class DialogKeys : public Fixture {
 protected:
  // Each test gets its own NavDialog. A fatal failure here makes GoogleTest skip the test body, so
  // the bodies may use dlg_ unchecked.
  void SetUp() override {
    Fixture::SetUp();
    dlg_ = Modeless("NavDialog");
    ASSERT_NE(dlg_, nullptr);
  }
  void Run(Press p) {
    Do(p);
    Pump(dlg_);
  }
  UINT Check(int id) { return IsDlgButtonChecked(dlg_, id); }
  bool LooksDefault(int id) {
    // The low four bits of a button's style hold its type and the rest are flags, so the mask must
    // come before the comparison.
    return (GetWindowLong(GetDlgItem(dlg_, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
  }
  HWND dlg_ = nullptr;
};

TEST_F(DialogKeys, TheFirstTabStopHasTheFocusAndItsTextIsSelected) {
  EXPECT_EQ(FocusId(), 101);
  EXPECT_EQ(GetActiveWindow(), dlg_);
  ASSERT_FALSE(S().editLog.empty());
  EXPECT_EQ(S().editLog.back(), "setsel");
}

struct TabCase {
  const char* name;
  int checkedRadio;  // 0 for none
  int disabled;      // 0 for none
  // keys and focus run in parallel and need the same length, because the loop reads focus[i] for
  // each key.
  std::vector<Press> keys;
  std::vector<int> focus;  // the focused id after each key
};

TEST_F(DialogKeys, TabAndShiftTabVisitTheStopsAndEnterARadioGroupAtItsCheckedButton) {
  // With no radio button checked, Tab enters the group at its first button, 111, and Shift+Tab at
  // its last, 113. With 112 checked, both directions land on 112. Either way the group is a single
  // stop.
  const TabCase cases[] = {
      {"forward around", 0, 0, {Tab, Tab, Tab, Tab, Tab, Tab, Tab}, {111, 120, 121, 130, IDOK, IDCANCEL, 101}},
      {"backward around", 0, 0, {ShiftTab, ShiftTab, ShiftTab, ShiftTab, ShiftTab, ShiftTab, ShiftTab},
       {IDCANCEL, IDOK, 130, 121, 120, 113, 101}},
      {"into the checked radio", 112, 0, {Tab, Tab, ShiftTab}, {112, 120, 112}},
      {"a disabled stop is passed", 0, 120, {Tab, Tab}, {111, 121}},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one dialog, so each one resets it. An id of 0 matches none of 111 to 113 and
    // leaves the whole group unchecked.
    CheckRadioButton(dlg_, 111, 113, c.checkedRadio);
    EnableWindow(GetDlgItem(dlg_, 120), TRUE);
    if (c.disabled) EnableWindow(GetDlgItem(dlg_, c.disabled), FALSE);
    // With TRUE in lParam, wParam is the window to focus rather than a direction.
    SendMessage(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, 101)), TRUE);
    ASSERT_EQ(FocusId(), 101);
    for (size_t i = 0; i < c.keys.size(); ++i) {
      Run(c.keys[i]);
      EXPECT_EQ(FocusId(), c.focus[i]) << "after key " << i;
    }
  }
  EXPECT_TRUE(S().commands.empty());
}

TEST_F(DialogKeys, ArrowsMoveInsideTheRadioGroupAndChooseTheButton) {
  struct Step {
    Press key;
    int focus;
    int checked;
  };
  // The group wraps at both ends: the third step goes down from 113 to 111, and the fourth goes up
  // from 111 to 113.
  const Step steps[] = {{Down, 112, 112}, {Right, 113, 113}, {Down, 111, 111}, {Up, 113, 113}, {Left, 112, 112}};
  Run(Tab);
  ASSERT_EQ(FocusId(), 111);
  for (const Step& s : steps) {
    Run(s.key);
    EXPECT_EQ(FocusId(), s.focus);
    for (int id = 111; id <= 113; ++id) EXPECT_EQ(Check(id), id == s.checked ? 1u : 0u) << "button " << id;
  }
  EXPECT_EQ(S().commands, (std::vector<int>{112, 113, 111, 113, 112}));
  EXPECT_EQ(S().notifications, (std::vector<WORD>(5, BN_CLICKED)));
}

TEST_F(DialogKeys, ArrowsStayInsideTheCheckBoxGroupWithoutChangingIt) {
  Run(Tab);
  Run(Tab);
  ASSERT_EQ(FocusId(), 120);
  Run(Down);
  EXPECT_EQ(FocusId(), 121);
  // 121 ends the group, so this wraps to 120 instead of going on to 130.
  Run(Down);
  EXPECT_EQ(FocusId(), 120);
  EXPECT_EQ(Check(120), 0u);
  EXPECT_EQ(Check(121), 0u);
}

TEST_F(DialogKeys, MnemonicsClickButtonsAndALabelFocusesTheControlAfterIt) {
  struct Case {
    const char* name;
    int startFocus;
    bool alt;
    char letter;
    int focus;                  // afterwards
    std::vector<int> commands;  // the dialog procedure got
    int checked;                // a control expected checked, 0 for none
  };
  // Focus and click are separate results: radio buttons and check boxes take the focus when
  // clicked this way, push buttons do not, and a label sends no command but passes the focus on,
  // here from 130 to 101.
  const Case cases[] = {
      {"Alt on a radio button", 101, true, 'R', 111, {111}, 111},
      {"Alt on a check box", 101, true, 'H', 120, {120}, 120},
      {"Alt on a push button keeps the focus", 101, true, 'W', 101, {130}, 0},
      {"Alt on OK", 120, true, 'O', 120, {IDOK}, 0},
      {"Alt on a label", 130, true, 'N', 101, {}, 0},
      {"a plain letter away from an edit", 130, false, 'G', 112, {112}, 112},
      {"a letter no control has", 130, true, 'Z', 130, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S().commands.clear();
    CheckRadioButton(dlg_, 111, 113, 0);
    CheckDlgButton(dlg_, 120, BST_UNCHECKED);
    SendMessage(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, c.startFocus)), TRUE);
    if (c.alt) {
      WithKey(VK_MENU, c.letter);
    } else {
      Key(c.letter);
    }
    Pump(dlg_);
    EXPECT_EQ(FocusId(), c.focus);
    EXPECT_EQ(S().commands, c.commands);
    if (c.checked) {
      EXPECT_EQ(Check(c.checked), 1u);
    }
  }
}

TEST_F(DialogKeys, LettersTypedIntoAnEditLikeControlAreItsOwn) {
  // Gaining the focus has already logged "setsel", which must not mix with the character expected
  // below.
  S().editLog.clear();
  Key('G');
  Pump(dlg_);
  EXPECT_EQ(S().editLog, (std::vector<std::string>{"char g"}));
  EXPECT_TRUE(S().commands.empty());
  // G is the mnemonic of 112, so a check here would mean the dialog had taken the letter.
  EXPECT_EQ(Check(112), 0u);
}

TEST_F(DialogKeys, TheSecondByteOfADoubleByteCharacterIsNoMnemonic) {
  // The focus must be away from the edit, where a plain letter would be text and no mnemonic would
  // be tried.
  SendMessage(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, 130)), TRUE);
  // 0x83 0x48 is one character whose second byte is "H", the check box's mnemonic.
  HostHeadlessChars("\x83\x48");
  Pump(dlg_);
  EXPECT_EQ(Check(120), 0u);
  EXPECT_TRUE(S().commands.empty());
  // The same letter by itself does click the check box, which shows that the silence above came
  // from the pairing and not from the focus or the mnemonic.
  HostHeadlessChars("h");
  Pump(dlg_);
  EXPECT_EQ(Check(120), 1u);
}

TEST_F(DialogKeys, EnterChoosesTheFocusedPushButtonElseTheDefaultOne) {
  struct Case {
    const char* name;
    int focus;
    int defId;  // DM_SETDEFID first, 0 for the template's
    bool disableTarget;
    std::vector<int> commands;
  };
  const Case cases[] = {
      {"from the edit: the template's default", 101, 0, false, {IDOK}},
      {"from a push button: that button", 130, 0, false, {130}},
      {"from a check box after DM_SETDEFID", 120, IDCANCEL, false, {IDCANCEL}},
      {"a disabled default only beeps", 101, 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S().commands.clear();
    // A defId of 0 sets IDOK again, undoing an earlier case's DM_SETDEFID.
    SendMessage(dlg_, DM_SETDEFID, c.defId ? c.defId : IDOK, 0);
    EnableWindow(GetDlgItem(dlg_, IDOK), !c.disableTarget);
    SendMessage(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, c.focus)), TRUE);
    unsigned beeps = HostBeepCount();
    Key(VK_RETURN);
    Pump(dlg_);
    EXPECT_EQ(S().commands, c.commands);
    EXPECT_EQ(HostBeepCount() - beeps, c.disableTarget ? 1u : 0u);
  }
}

TEST_F(DialogKeys, EscapeIsCancel) {
  Key(VK_ESCAPE);
  Pump(dlg_);
  EXPECT_EQ(S().commands, (std::vector<int>{IDCANCEL}));
  EXPECT_EQ(S().notifications, (std::vector<WORD>{BN_CLICKED}));
}

TEST_F(DialogKeys, SpaceClicksTheFocusedButtonThroughTheButton) {
  SendMessage(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, 121)), TRUE);
  // The fourth press shows the cycle starting over: from 0 to 1, 2, 0 and 1 again.
  const UINT cycle[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED};
  for (UINT expected : cycle) {
    Key(VK_SPACE);
    Pump(dlg_);
    EXPECT_EQ(Check(121), expected);
  }
  SendMessage(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, 130)), TRUE);
  S().commands.clear();
  // Press and release are sent apart so the state between them can be seen: the button is down but
  // no command has been sent.
  HostHeadlessKey(VK_SPACE, true);
  Pump(dlg_);
  EXPECT_TRUE(SendDlgItemMessage(dlg_, 130, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_TRUE(S().commands.empty()) << "the click comes with the release";
  HostHeadlessKey(VK_SPACE, false);
  Pump(dlg_);
  EXPECT_EQ(S().commands, (std::vector<int>{130}));
}

TEST_F(DialogKeys, TheDefaultLookFollowsTheFocusedPushButtonAndDmSetDefId) {
  struct Step {
    const char* name;
    int focus;  // moved there first, 0 to stay
    int setDef; // DM_SETDEFID, 0 for none
    int looksDefault;
  };
  // The steps build on each other. Focus changes only the look: moving from Cancel to the check
  // box brings the look back to OK, since the default id was never changed. In the last step 130
  // has the look while the default id stays IDCANCEL.
  const Step steps[] = {
      {"at the start", 0, 0, IDOK},
      {"on another push button", 130, 0, 130},
      {"on Cancel", IDCANCEL, 0, IDCANCEL},
      {"back on a check box", 120, 0, IDOK},
      {"DM_SETDEFID moves it", 0, IDCANCEL, IDCANCEL},
      {"a focused push button still wins", 130, 0, 130},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.focus) SendMessage(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, s.focus)), TRUE);
    if (s.setDef) SendMessage(dlg_, DM_SETDEFID, s.setDef, 0);
    Pump(dlg_);
    for (int id : {130, IDOK, IDCANCEL}) EXPECT_EQ(LooksDefault(id), id == s.looksDefault) << "button " << id;
  }
  EXPECT_EQ(LOWORD(SendMessage(dlg_, DM_GETDEFID, 0, 0)), IDCANCEL);
  EXPECT_EQ(HIWORD(SendMessage(dlg_, DM_GETDEFID, 0, 0)), DC_HASDEFID);
}

TEST_F(DialogKeys, NextDialogControlMessageMovesLikeTab) {
  // With FALSE in lParam, wParam is a direction: 0 goes to the next stop, 101 to 111, and a
  // nonzero value goes back.
  SendMessage(dlg_, WM_NEXTDLGCTL, 0, FALSE);
  EXPECT_EQ(FocusId(), 111);
  SendMessage(dlg_, WM_NEXTDLGCTL, 1, FALSE);
  EXPECT_EQ(FocusId(), 101);
}

TEST_F(DialogKeys, KeysStillWorkTheDialogWhenTheFocusedControlIsDisabled) {
  SendMessage(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, 130)), TRUE);
  // Disabling the focused control leaves no focus at all. Enter then falls to the default button,
  // and Tab starts over at the first stop, 101, rather than continuing after 130.
  EnableWindow(GetDlgItem(dlg_, 130), FALSE);
  ASSERT_EQ(GetFocus(), nullptr);
  Key(VK_RETURN);
  Pump(dlg_);
  EXPECT_EQ(S().commands, (std::vector<int>{IDOK}));
  Run(Tab);
  EXPECT_EQ(FocusId(), 101);
}

class WantAllKeys : public Fixture {};

TEST_F(WantAllKeys, AControlWantingAllKeysGetsEnterEscTabAndArrows) {
  HWND dlg = Modeless("WantAllDialog");
  ASSERT_NE(dlg, nullptr);
  ASSERT_EQ(FocusId(), 201);
  S().editLog.clear();
  // These keys would otherwise work the dialog: choose a button, cancel or move the focus. The log
  // shows their codes instead.
  for (int vk : {VK_RETURN, VK_ESCAPE, VK_TAB, VK_DOWN}) Key(vk);
  Pump(dlg);
  EXPECT_EQ(S().editLog, (std::vector<std::string>{"key 13", "key 27", "key 9", "key 40"}));
  EXPECT_TRUE(S().commands.empty());
  EXPECT_EQ(FocusId(), 201);
}

}  // namespace
