// The dialog class with its control map: values shown when the dialog opens,
// read back on OK only, the radio group's index convention, the focus
// control, entries the template lacks, missing templates, and the routing of
// owner-drawn items.
#include "dialog_support.h"

#include "framework/w_odraw.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

using dlg::Fixture;
using dlg::Key;
using dlg::WhileShown;

// The variables BindDialog's controls are bound to.
struct Record {
  // Check box 101, 1 for checked and 0 for unchecked.
  int16_t hidden;
  int16_t order;     // radio group 110: buttons 111..113
  int16_t kinds[3];  // check group 120: boxes 121..123
  char label[32];
};

// Each row names the factory for the control object, the control's id, where its variable lies in
// Record, and a size. For text and the single check box the size is in bytes; for the groups it is
// the number of buttons, whose ids follow the group's own. The row with a null factory ends the
// map, and its id is the control that gets the focus.
const W_ControlMapEntry kMap[] = {
    {MakeControl<W_CheckBox>, 101, offsetof(Record, hidden), 2},
    {MakeControl<W_RadioGroup>, 110, offsetof(Record, order), 3},
    {MakeControl<W_CheckGroup>, 120, offsetof(Record, kinds), 3},
    {MakeControl<W_StaticText>, 130, offsetof(Record, label), sizeof(Record::label)},
    {nullptr, 112, 0, 0},
};

Record Sample() {
  Record r{};
  r.hidden = 1;
  r.order = 2;
  r.kinds[0] = 0;
  r.kinds[1] = 1;
  r.kinds[2] = 1;
  std::strcpy(r.label, "A&B");
  return r;
}

// Compares field by field, and the label only up to its zero, so that leftover bytes behind the
// text do not matter.
bool Same(const Record& a, const Record& b) {
  return a.hidden == b.hidden && a.order == b.order && std::memcmp(a.kinds, b.kinds, sizeof a.kinds) == 0 &&
         std::strcmp(a.label, b.label) == 0;
}

// What the controls of BindDialog show.
struct Shown {
  // IsDlgButtonChecked gives 0, 1 or 2, so a 9 that is left over shows that the dialog was never
  // looked at.
  UINT hidden = 9;
  UINT radios[3] = {9, 9, 9};
  UINT kinds[3] = {9, 9, 9};
  std::string label;
  int focus = 0;
};

// Call it from a step while the dialog is open. The groups' buttons are numbered from one above
// the group's id, so index i is 111 + i for the radio buttons and 121 + i for the boxes.
Shown Look(HWND d) {
  Shown s;
  s.hidden = IsDlgButtonChecked(d, 101);
  for (int i = 0; i < 3; ++i) {
    s.radios[i] = IsDlgButtonChecked(d, 111 + i);
    s.kinds[i] = IsDlgButtonChecked(d, 121 + i);
  }
  char text[64] = {};
  GetDlgItemText(d, 130, text, sizeof text);
  s.label = text;
  s.focus = dlg::FocusId();
  return s;
}

// Changes every bound control of BindDialog.
void ChangeEverything(HWND d) {
  // Every button ends up in another state than Sample gives it: after OK, hidden goes from 1 to 0,
  // order from 2 to 0, and kinds from 0,1,1 to 1,0,0. The static text is left as it is.
  CheckDlgButton(d, 101, BST_UNCHECKED);
  CheckRadioButton(d, 111, 113, 111);
  CheckDlgButton(d, 121, BST_CHECKED);
  CheckDlgButton(d, 122, BST_UNCHECKED);
  CheckDlgButton(d, 123, BST_UNCHECKED);
}

// WhileShown takes a list of steps here, which run one after the other while the modal Create is
// waiting. The last step has to end the dialog, or Create does not return. The usual pattern is
// one step that changes the controls and one that leaves.
class DialogBinding : public Fixture {};

TEST_F(DialogBinding, OpeningShowsEveryBoundValueAndOkReadsTheChangesBack) {
  Record r = Sample();
  W_Dlg d("BindDialog", owner, kMap, &r);
  Shown shown;
  // Starts at 1 so that the FALSE expected later must have been read from the open dialog.
  BOOL doneWhileOpen = 1;
  WhileShown({[&](HWND h) {
                shown = Look(h);
                doneWhileOpen = d.TransferDone();
                ChangeEverything(h);
              },
              [](HWND) { Key(VK_RETURN); }});
  // Create runs the dialog to its end, so from here on the record holds whatever OK has stored.
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(shown.hidden, 1u);
  EXPECT_EQ(shown.radios[0], 0u);
  EXPECT_EQ(shown.radios[1], 0u);
  // The stored order of 2 is an index from 0, so it checks the third button, 113.
  EXPECT_EQ(shown.radios[2], 1u);
  EXPECT_EQ(shown.kinds[0], 0u);
  EXPECT_EQ(shown.kinds[1], 1u);
  EXPECT_EQ(shown.kinds[2], 1u);
  EXPECT_EQ(shown.label, "A&B");  // shown as it is, no prefix
  EXPECT_EQ(shown.focus, 112);    // the map's terminator names the focus
  EXPECT_FALSE(doneWhileOpen);

  EXPECT_EQ(d.result, IDOK);
  EXPECT_TRUE(d.TransferDone());
  EXPECT_EQ(r.hidden, 0);
  EXPECT_EQ(r.order, 0);
  EXPECT_EQ(r.kinds[0], 1);
  EXPECT_EQ(r.kinds[1], 0);
  EXPECT_EQ(r.kinds[2], 0);
  EXPECT_STREQ(r.label, "A&B");
  EXPECT_TRUE(probe::Boxes().empty());
}

TEST_F(DialogBinding, ARadioGroupBoundOutOfRangeShowsNoneAndOkStoresMinusOne) {
  // Values on both sides of the valid range 0 to 2, including 3, the first one past the end.
  for (int16_t value : {int16_t{-1}, int16_t{3}, int16_t{7}, int16_t{-5}}) {
    SCOPED_TRACE(value);
    Record r = Sample();
    r.order = value;
    W_Dlg d("BindDialog", owner, kMap, &r);
    Shown shown;
    WhileShown({[&](HWND h) { shown = Look(h); }, [](HWND h) { PostMessage(h, WM_COMMAND, IDOK, 0); }});
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(shown.radios[0] + shown.radios[1] + shown.radios[2], 0u);
    EXPECT_EQ(d.result, IDOK);
    // With no button checked the group reads back as -1, whatever was stored before: a 7 comes
    // back as -1, not as 7.
    EXPECT_EQ(r.order, -1);
  }
}

TEST_F(DialogBinding, EachRadioButtonReadsBackAsItsPosition) {
  for (int chosen = 0; chosen < 3; ++chosen) {
    SCOPED_TRACE(chosen);
    Record r = Sample();
    W_Dlg d("BindDialog", owner, kMap, &r);
    // Button 111 + chosen is checked and must read back as chosen, so 113 gives 2.
    WhileShown({[&](HWND h) { CheckRadioButton(h, 111, 113, 111 + chosen); },
                [](HWND h) { PostMessage(h, WM_COMMAND, IDOK, 0); }});
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(r.order, chosen);
  }
}

// Every way out of the dialog that is not OK.
struct WayOut {
  const char* name;
  // The step that leaves the dialog; it is given the dialog's window.
  std::function<void(HWND)> leave;
};

TEST_F(DialogBinding, LeavingWithoutOkAfterChangingEveryControlKeepsEveryVariable) {
  const WayOut ways[] = {
      {"Esc", [](HWND) { Key(VK_ESCAPE); }},
      {"Cancel button", [](HWND h) { PostMessage(h, WM_COMMAND, IDCANCEL, 0); }},
      {"WM_CLOSE", [](HWND h) { PostMessage(h, WM_CLOSE, 0, 0); }},
      {"system menu Close", [](HWND h) { PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    Record r = Sample();
    W_Dlg d("BindDialog", owner, kMap, &r);
    // The controls are changed first, so an unchanged record shows that the values were not read
    // back, not merely that there was nothing to read.
    WhileShown({ChangeEverything, way.leave});
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.result, IDCANCEL);
    EXPECT_FALSE(d.TransferDone());
    EXPECT_TRUE(Same(r, Sample()));
  }
}

// A dialog that refuses to close while `allowed` is clear.
class Stubborn : public W_Dlg {
 public:
  Stubborn(W_Win* owner, Record* r) : W_Dlg("BindDialog", owner, kMap, r) {}
  // The dialog asks this before it lets a cancel through.
  BOOL CanClose() override { return allowed; }
  BOOL allowed = 0;
};

TEST_F(DialogBinding, CancelIsRefusedWhileTheDialogCannotClose) {
  Record r = Sample();
  Stubborn d(owner, &r);
  BOOL openAfterEsc = 0;
  WhileShown({[](HWND) { Key(VK_ESCAPE); },
              [&](HWND h) {
                // The second step finds the dialog still up after the first Esc, then lets it
                // close. Without that change the second Esc would be refused as well and Create
                // would not return.
                openAfterEsc = IsWindowVisible(h);
                d.allowed = 1;
                Key(VK_ESCAPE);
              }});
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(openAfterEsc);
  EXPECT_EQ(d.result, IDCANCEL);
}

// A dialog with a button of its own that ends it with the button's code.
class WithOwnButton : public W_Dlg {
 public:
  WithOwnButton(W_Win* owner, Record* r) : W_Dlg("BindDialog", owner, kMap, r) {}
  // Sets result before Destroy ends the dialog, and returns 1 to say the command is handled. Other
  // commands, OK and Cancel among them, go to the base class, which is where the values are read
  // back on OK.
  BOOL OnCommand(UINT id, UINT code, LRESULT* out) override {
    if (id == 140) {
      result = 140;
      Destroy();
      return 1;
    }
    return W_Dlg::OnCommand(id, code, out);
  }
};

TEST_F(DialogBinding, ADialogsOwnCommandEndsItWithThatCodeAndReadsNothing) {
  Record r = Sample();
  WithOwnButton d(owner, &r);
  WhileShown({ChangeEverything, [](HWND h) { PostMessage(h, WM_COMMAND, 140, 0); }});
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.result, 140);
  EXPECT_TRUE(Same(r, Sample()));
}

TEST_F(DialogBinding, WithoutADataRecordTheControlsAreMadeButUnbound) {
  W_Dlg d("BindDialog", owner, kMap, nullptr);
  W_Ctrl* check = nullptr;
  WhileShown({[&](HWND) { check = d.ControlObject(101); }, [](HWND h) { PostMessage(h, WM_COMMAND, IDOK, 0); }});
  ASSERT_TRUE(d.Create());
  ASSERT_NE(check, nullptr);
  // The control object can still be asked after Create has returned, because it lives as long as
  // the dialog object and not just as long as the window.
  EXPECT_EQ(check->Data(), nullptr);
  EXPECT_EQ(d.result, IDOK);
}

TEST_F(DialogBinding, AMapEntryTheTemplateLacksShowsTheErrorAndIsSkipped) {
  const W_ControlMapEntry map[] = {
      {MakeControl<W_CheckBox>, 101, offsetof(Record, hidden), 2},
      {MakeControl<W_CheckBox>, 999, offsetof(Record, order), 2},
      {MakeControl<W_CheckGroup>, 120, offsetof(Record, kinds), 3},
      {nullptr, 0, 0, 0},
  };
  Record r = Sample();
  W_Dlg d("BindDialog", owner, map, &r);
  WhileShown({ChangeEverything, [](HWND h) { PostMessage(h, WM_COMMAND, IDOK, 0); }});
  ASSERT_TRUE(d.Create());
  ASSERT_EQ(probe::Boxes().size(), 1u);
  EXPECT_EQ(probe::Boxes()[0].caption, "Error!");
  EXPECT_EQ(probe::Boxes()[0].text, "Error: ID 999 is in control map but not dialog!");
  // The entries around it still work; the skipped one's variable is untouched.
  EXPECT_EQ(r.hidden, 0);
  EXPECT_EQ(r.kinds[0], 1);
  // Still the value from Sample: the row for id 999 was bound to order but never got a control to
  // read it from.
  EXPECT_EQ(r.order, 2);
}

// A factory that fails, in the form the control map expects.
W_Ctrl* NoControl(W_Dlg*, UINT) { return nullptr; }

TEST_F(DialogBinding, AFactoryThatMakesNoObjectIsAnAssertionAndTheEntryIsSkipped) {
  const W_ControlMapEntry map[] = {
      {NoControl, 101, offsetof(Record, hidden), 2},
      {MakeControl<W_RadioGroup>, 110, offsetof(Record, order), 3},
      {nullptr, 0, 0, 0},
  };
  Record r = Sample();
  W_Dlg d("BindDialog", owner, map, &r);
  dlg::WhileShown({ChangeEverything, [](HWND) { Key(VK_RETURN); }});
  ASSERT_TRUE(d.Create());
  ASSERT_EQ(probe::Boxes().size(), 1u);
  EXPECT_EQ(probe::Boxes()[0].caption, "ASSERTION FAILURE");
  EXPECT_NE(probe::Boxes()[0].text.find("in file W_DLG.CPP: \"ctl\""), std::string::npos);
  EXPECT_EQ(d.ControlObject(101), nullptr);
  // The box was unchecked in the dialog, but with no object for 101 its variable keeps the 1 from
  // Sample. The radio group in the next row is still read back.
  EXPECT_EQ(r.hidden, 1);
  EXPECT_EQ(r.order, 0);
}

TEST_F(DialogBinding, ARadioGroupWithAMissingButtonIsAnAssertion) {
  const W_ControlMapEntry map[] = {
      {MakeControl<W_RadioGroup>, 210, 0, 3},
      {nullptr, 0, 0, 0},
  };
  // The bound record is this one variable, hence the offset 0 in the map. Its value 1 stands for
  // the second button, 212, in a group that runs from 211 to 213.
  int16_t order = 1;
  W_Dlg d("ShortGroupDialog", owner, map, &order);
  UINT secondChecked = 0;
  WhileShown({[&](HWND h) { secondChecked = IsDlgButtonChecked(h, 212); },
              [](HWND h) { PostMessage(h, WM_COMMAND, IDOK, 0); }});
  ASSERT_TRUE(d.Create());
  ASSERT_EQ(probe::Boxes().size(), 1u);
  EXPECT_EQ(probe::Boxes()[0].caption, "ASSERTION FAILURE");
  EXPECT_NE(probe::Boxes()[0].text.find("W_CTRL.CPP"), std::string::npos);
  EXPECT_NE(probe::Boxes()[0].text.find("\"butn\""), std::string::npos);
  // After OK on the assertion the buttons that exist still work.
  EXPECT_EQ(secondChecked, 1u);
  EXPECT_EQ(order, 1);
}

TEST_F(DialogBinding, AMissingTemplateShowsTheErrorAndTheAssertionAndTheProgramGoesOn) {
  Record r = Sample();
  {
    // The inner block destroys the dialog before the boxes are counted, so anything its destructor
    // showed would be noticed too.
    W_Dlg missing("NoSuchDialog", owner, kMap, &r);
    EXPECT_FALSE(missing.Create());
    // A dialog that could not be created has the result -1, which differs from both IDOK and
    // IDCANCEL.
    EXPECT_EQ(missing.result, -1);
  }
  ASSERT_EQ(probe::Boxes().size(), 2u);
  EXPECT_EQ(probe::Boxes()[0].caption, "Error!");
  EXPECT_EQ(probe::Boxes()[0].text, "Couldn't load dialog: NoSuchDialog.");
  EXPECT_EQ(probe::Boxes()[1].caption, "ASSERTION FAILURE");
  EXPECT_NE(probe::Boxes()[1].text.find("in file W_DLG.CPP: \"FALSE\""), std::string::npos);
  EXPECT_TRUE(Same(r, Sample()));
  // The failure must not leave the owner disabled, or the user could no longer reach the program's
  // window.
  EXPECT_TRUE(IsWindowEnabled(owner->Handle()));

  // The next dialog runs as usual.
  W_Dlg next("BindDialog", owner, kMap, &r);
  WhileShown({ChangeEverything, [](HWND) { Key(VK_RETURN); }});
  ASSERT_TRUE(next.Create());
  EXPECT_EQ(next.result, IDOK);
  EXPECT_EQ(r.order, 0);
}

TEST_F(DialogBinding, TheObjectRunIsTheOneAttachedEvenWhenAnotherWasMadeAfterIt) {
  Record first = Sample(), second = Sample();
  W_Dlg a("BindDialog", owner, kMap, &first);
  W_Dlg b("BindDialog", owner, kMap, &second);
  WhileShown({ChangeEverything, [](HWND) { Key(VK_RETURN); }});
  // The dialog made first is run while the second only exists. The window must be tied to the
  // object whose Create is running, not to the one constructed last, so the changes land in first
  // alone.
  ASSERT_TRUE(a.Create());
  EXPECT_EQ(first.order, 0);
  EXPECT_TRUE(Same(second, Sample()));
  // The pointer is used only while a window is being attached and must be null again afterwards.
  EXPECT_EQ(DialogUnderConstruction(), nullptr);
}

TEST_F(DialogBinding, AWmInitDialogWithoutADialogObjectIsAnAssertionAndTheDialogStillRuns) {
  // Nothing handles its commands, so the step ends it.
  BOOL shown = 0;
  WhileShown({[&](HWND h) {
    shown = IsWindowVisible(h);
    EndDialog(h, 5);
  }});
  // The dialog procedure is started directly, without a W_Dlg, so there is no object to attach.
  // The 5 passed to EndDialog comes back as the result of DialogBox.
  EXPECT_EQ(DialogBox(nullptr, "BindDialog", owner->Handle(), W_DLGPROC), 5);
  EXPECT_TRUE(shown);
  ASSERT_EQ(probe::Boxes().size(), 1u);
  EXPECT_NE(probe::Boxes()[0].text.find("in file W_LIB.CPP: \"dlg\""), std::string::npos);
}

TEST_F(DialogBinding, TheControlObjectsGoWithTheDialogAndNothingIsLeftCounted) {
  long before = app->globalCount;
  Record r = Sample();
  auto* d = new W_Dlg("BindDialog", owner, kMap, &r);
  WhileShown({[](HWND) { Key(VK_RETURN); }});
  ASSERT_TRUE(d->Create());
  // The dialog object accounts for one block, so more than before + 1 means that control objects
  // were counted as well.
  EXPECT_GT(app->globalCount, before + 1);  // the dialog and its control objects
  delete d;
  EXPECT_EQ(app->globalCount, before);
  EXPECT_TRUE(probe::Boxes().empty());
}

// An owner-drawn item that records the messages it is given.
class Recorder : public W_OwnerDrawItem {
 public:
  explicit Recorder(UINT id) : W_OwnerDrawItem(id) {}
  BOOL Handle(MessageRecord& r) override {
    seen.push_back(r.message);
    // Only WM_DRAWITEM carries a DRAWITEMSTRUCT in lParam, so the cast must not be made for other
    // messages.
    if (r.message == WM_DRAWITEM) marks.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(r.lParam)->itemData);
    return 1;
  }
  std::vector<UINT> seen;
  std::vector<DWORD> marks;  // itemData of each WM_DRAWITEM
};

// A dialog that registers two owner-drawn items when it sets up.
class Drawn : public W_Dlg {
 public:
  explicit Drawn(W_Win* owner) : W_Dlg("BindDialog", owner) {}
  // Runs while the dialog sets itself up. It registers the addresses of members, so the items last
  // as long as the dialog that refers to them.
  void SetupControls() override {
    AddOwnerDrawItem(&a);
    AddOwnerDrawItem(&b);
  }
  Recorder a{140}, b{141};
};

TEST_F(DialogBinding, OwnerDrawnMessagesGoToTheItemOfTheirControl) {
  Drawn d(owner);
  WhileShown({[&](HWND h) {
                // The mark 0x1234 in itemData tells this hand-made message from the real paint
                // messages that the same buttons receive.
                DRAWITEMSTRUCT draw{ODT_BUTTON, 141, 0, ODA_DRAWENTIRE, 0, GetDlgItem(h, 141), nullptr, {}, 0x1234};
                SendMessage(h, WM_DRAWITEM, 141, reinterpret_cast<LPARAM>(&draw));
                // A DELETEITEMSTRUCT begins with the control type and the control id. These two
                // values are all the routing needs here, and 777 is an id for which no item is
                // registered.
                UINT other[2] = {ODT_BUTTON, 777};
                SendMessage(h, WM_DELETEITEM, 0, reinterpret_cast<LPARAM>(other));
              },
              [](HWND) { Key(VK_ESCAPE); }});
  ASSERT_TRUE(d.Create());
  // Both buttons were painted through their items; the message for 141 went
  // to its item only, and one for an unregistered control to none.
  EXPECT_NE(std::count(d.a.seen.begin(), d.a.seen.end(), WM_DRAWITEM), 0);
  EXPECT_EQ(std::count(d.b.marks.begin(), d.b.marks.end(), 0x1234u), 1);
  EXPECT_EQ(std::count(d.a.marks.begin(), d.a.marks.end(), 0x1234u), 0);
  EXPECT_EQ(std::count(d.a.seen.begin(), d.a.seen.end(), WM_DELETEITEM), 0);
  EXPECT_EQ(std::count(d.b.seen.begin(), d.b.seen.end(), WM_DELETEITEM), 0);
  EXPECT_EQ(d.OwnerDrawItemFor(140), &d.a);
  EXPECT_EQ(d.OwnerDrawItemFor(777), nullptr);
}


// The variables of EveryDialog, one per kind of control.
struct Every {
  int16_t check;
  int16_t radio;
  int16_t group[2];
  char edit[16];
  char combo[16];
  // Index of the selected line, counted from 0.
  int16_t list;
  uint32_t colour;
  char label[16];
};

// As in kMap, the last number is a byte size for a single value or text and a count for the
// groups. The closing row has the id 0 and so names no focus control.
const W_ControlMapEntry kEveryMap[] = {
    {MakeControl<W_CheckBox>, 701, offsetof(Every, check), 2},
    {MakeControl<W_RadioGroup>, 710, offsetof(Every, radio), 2},
    {MakeControl<W_CheckGroup>, 720, offsetof(Every, group), 2},
    {MakeControl<W_EditCtrl>, 731, offsetof(Every, edit), sizeof(Every::edit)},
    {MakeControl<W_ComboText>, 732, offsetof(Every, combo), sizeof(Every::combo)},
    {MakeControl<W_ListBoxSel>, 733, offsetof(Every, list), 2},
    {MakeControl<W_ColorButton>, 734, offsetof(Every, colour), sizeof(uint32_t)},
    {MakeControl<W_StaticText>, 735, offsetof(Every, label), sizeof(Every::label)},
    {nullptr, 0, 0, 0},
};

// EveryDialog with its list filled before the values are written.
class EveryDlg : public W_Dlg {
 public:
  explicit EveryDlg(W_Win* owner, Every* e) : W_Dlg("EveryDialog", owner, kEveryMap, e) {}
  // The lines must be there first because a list index can only be selected once its line exists:
  // the starting value 2 stands for "three".
  void SetupControls() override {
    for (const char* item : {"one", "two", "three"}) {
      SendDlgItemMessage(Handle(), 733, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
  }
};

Every EveryStart() {
  Every e{};
  e.check = 1;
  e.radio = 1;
  e.group[0] = 1;
  e.group[1] = 0;
  std::strcpy(e.edit, "name");
  std::strcpy(e.combo, "cmd");
  e.list = 2;
  e.colour = RGB(10, 20, 30);
  std::strcpy(e.label, "label");
  return e;
}

// Moves each control except the static text away from the values in EveryStart. It needs the
// dialog object as well as the window, since the colour is set through the W_ColorButton object
// and not by a window message.
void ChangeEveryControl(W_Dlg& d, HWND h) {
  CheckDlgButton(h, 701, BST_UNCHECKED);
  CheckRadioButton(h, 711, 712, 711);
  CheckDlgButton(h, 721, BST_UNCHECKED);
  CheckDlgButton(h, 722, BST_CHECKED);
  SetDlgItemText(h, 731, "changed");
  SetDlgItemText(h, 732, "other");
  SendDlgItemMessage(h, 733, LB_SETCURSEL, 0, 0);
  dynamic_cast<W_ColorButton*>(d.ControlObject(734))->SetColor(RGB(1, 2, 3));
}

TEST_F(DialogBinding, EveryKindOfControlIsReadBackOnOkAndLeftAloneOtherwise) {
  const WayOut ways[] = {
      {"OK", [](HWND) { Key(VK_RETURN); }},
      {"Esc", [](HWND) { Key(VK_ESCAPE); }},
      {"Cancel button", [](HWND h) { PostMessage(h, WM_COMMAND, IDCANCEL, 0); }},
      {"WM_CLOSE", [](HWND h) { PostMessage(h, WM_CLOSE, 0, 0); }},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    Every e = EveryStart();
    EveryDlg d(owner, &e);
    dlg::WhileShown({[&](HWND h) { ChangeEveryControl(d, h); }, way.leave});
    ASSERT_TRUE(d.Create());
    // A fresh copy of the starting values, to compare with after every way out except OK.
    Every start = EveryStart();
    if (std::string(way.name) == "OK") {
      EXPECT_EQ(d.result, IDOK);
      EXPECT_EQ(e.check, 0);
      EXPECT_EQ(e.radio, 0);
      EXPECT_EQ(e.group[0], 0);
      EXPECT_EQ(e.group[1], 1);
      EXPECT_STREQ(e.edit, "changed");
      EXPECT_STREQ(e.combo, "other");
      EXPECT_EQ(e.list, 0);
      EXPECT_EQ(e.colour, RGB(1, 2, 3));
    } else {
      EXPECT_EQ(d.result, IDCANCEL);
      EXPECT_EQ(e.check, start.check);
      EXPECT_EQ(e.radio, start.radio);
      EXPECT_EQ(e.group[0], start.group[0]);
      EXPECT_EQ(e.group[1], start.group[1]);
      EXPECT_STREQ(e.edit, start.edit);
      EXPECT_STREQ(e.combo, start.combo);
      EXPECT_EQ(e.list, start.list);
      EXPECT_EQ(e.colour, start.colour);
    }
    // Checked for every way out: the label was not changed in the dialog, so reading it back on OK
    // gives the same text.
    EXPECT_STREQ(e.label, "label");
  }
}


// A dialog whose button 140 runs a second dialog over it.
class Outer : public W_Dlg {
 public:
  Outer(W_Win* owner, Record* outer, Record* inner) : W_Dlg("BindDialog", owner, kMap, outer), inner_(inner) {}
  // Button 140 runs the second dialog to its end inside this handler, with this dialog as the
  // owner. Everything else goes to the base class.
  BOOL OnCommand(UINT id, UINT code, LRESULT* out) override {
    if (id != 140) return W_Dlg::OnCommand(id, code, out);
    W_Dlg inner("BindDialog", this, kMap, inner_);
    innerRan = inner.Create() && inner.result == IDOK;
    // Taken after the inner Create has returned, so it tells whether this dialog is still disabled
    // once the other has closed. The test expects that it is not.
    innerOwnerWasDisabled = !IsWindowEnabled(Handle()) ? 1 : 0;
    return 1;
  }
  BOOL innerRan = 0;
  BOOL innerOwnerWasDisabled = 0;

 private:
  Record* inner_;
};

TEST_F(DialogBinding, ADialogRunOverAnotherKeepsEachOnesValuesApart) {
  Record outer = Sample(), inner = Sample();
  Outer d(owner, &outer, &inner);
  BOOL outerDisabledMeanwhile = 0;
  HWND outerWindow = nullptr;
  dlg::WhileShown({[&](HWND h) {
                     outerWindow = h;
                     // Posted so that this step can finish first. A sent command would run the
                     // second dialog inside the step.
                     PostMessage(h, WM_COMMAND, 140, 0);
                   },
                   // Inside the second dialog: change it and press OK.
                   [&](HWND h) {
                     // The window on top is now the second dialog, so the first one's handle has
                     // to be the one saved by the earlier step.
                     outerDisabledMeanwhile = !IsWindowEnabled(outerWindow);
                     ChangeEverything(h);
                     Key(VK_RETURN);
                   },
                   // Back in the first: change it too, then Esc.
                   [&](HWND h) {
                     EXPECT_EQ(h, outerWindow);
                     ChangeEverything(h);
                     Key(VK_ESCAPE);
                   }});
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.innerRan);
  EXPECT_TRUE(outerDisabledMeanwhile);
  EXPECT_FALSE(d.innerOwnerWasDisabled);
  EXPECT_EQ(d.result, IDCANCEL);
  // The first dialog was changed too but left with Esc, so its record keeps every value even
  // though the inner OK had stored the other record.
  EXPECT_TRUE(Same(outer, Sample()));
  EXPECT_EQ(inner.order, 0);
  EXPECT_EQ(inner.hidden, 0);
  EXPECT_TRUE(probe::Boxes().empty());
}


// A dialog that answers WM_USER + 5 with 42 and colours its controls with
// its own brush.
class Answering : public W_Dlg {
 public:
  explicit Answering(W_Win* owner) : W_Dlg("BindDialog", owner) {}
  // A true return means the message is handled and r.result is what the sender gets. For
  // WM_CTLCOLOR that value is the brush handle. Other messages go on to the base class.
  BOOL OnOtherMessage(MessageRecord& r) override {
    if (r.message == WM_USER + 5) {
      r.result = 42;
      return 1;
    }
    if (r.message == WM_CTLCOLOR) {
      r.result = reinterpret_cast<LRESULT>(brush);
      return 1;
    }
    return W_Dlg::OnOtherMessage(r);
  }
  // Kept for the life of the dialog object, because the window paints with it while open and the
  // test still compares the handle after Create.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ~Answering() override { DeleteObject(brush); }
};

TEST_F(DialogBinding, AHandlersResultIsWhatTheDialogAnswers) {
  Answering d(owner);
  // unhandled starts at 7, so the 0 expected for WM_USER + 6 must be the dialog's own answer.
  LRESULT handled = 0, unhandled = 7, colour = 0;
  dlg::WhileShown({[&](HWND h) {
    handled = SendMessage(h, WM_USER + 5, 0, 0);
    unhandled = SendMessage(h, WM_USER + 6, 0, 0);
    HDC dc = GetDC(h);
    // In the 16-bit form of this message the device context is in wParam and the kind of control
    // in the high word of lParam.
    colour = SendMessage(h, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc), MAKELONG(0, CTLCOLOR_BTN));
    ReleaseDC(h, dc);
    Key(VK_ESCAPE);
  }});
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(handled, 42);
  EXPECT_EQ(unhandled, 0);
  EXPECT_EQ(colour, reinterpret_cast<LRESULT>(d.brush));
}

}  // namespace
