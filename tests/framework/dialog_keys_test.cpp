// Keyboard navigation of program dialogs (the sort dialog, the file name
// dialog) through the framework's dialog and control classes: Tab order,
// arrows inside a group, mnemonics, Space, Enter and Esc, with the bound
// values read back on OK.
#include "dialog_support.h"

#include <cstddef>
#include <cstring>

namespace {

using dlg::Press;

// The sort dialog's variables.
struct Sort {
  // Zero-based index of the checked button: 2 stands for 5013.
  int16_t method;  // radio group 5010: 5011..5016
  int16_t order;   // radio group 5020: 5021..5022
  int16_t directories;
  int16_t attributes;
  int16_t system;
  int16_t user1;
  char user1Text[8];
};

constexpr int kMethod = 5013;  // the third method, checked at the start

// Builds just the closing entry of a control map: the null factory ends the table, and its
// identifier names the control that gets the focus when the dialog opens.
W_ControlMapEntry SortMap(int focus) {
  return W_ControlMapEntry{nullptr, focus, 0, 0};
}

// The values every row starts from. They differ from zero where a row must show that a value was
// kept: method 2 is button 5013, and directories is checked.
Sort Start() {
  Sort s{};
  s.method = 2;
  s.order = 0;
  s.directories = 1;
  s.attributes = 0;
  s.system = 0;
  s.user1 = 0;
  std::strcpy(s.user1Text, "TXT");
  return s;
}

// One row: keys typed with the focus on `from`, where the focus is then,
// the key that ends the dialog, and what the variables hold afterwards.
struct Row {
  const char* name;
  // Goes into the map's closing entry, so the dialog itself sets this focus; no key is spent on
  // reaching it.
  int from;
  std::vector<Press> keys;
  // Read after the last of `keys` but before `endKey`, while the dialog still exists.
  int focusAfter;
  int endKey;
  int result;
  int16_t method, order, directories;
};

class DialogKeys : public dlg::Fixture {};

TEST_F(DialogKeys, TheSortDialogAnswersItsKeysThroughTheFrameworkClasses) {
  // The arrows check the button they reach, so focus and method move together. Four times Down
  // from 5013 passes 5014, 5015 and 5016 and wraps to 5011, which is method 0. Right, Right, Left
  // ends on 5014, method 3. In the cancelling rows the controls do change, yet method stays 2,
  // because the variables are written on OK only.
  const Row rows[] = {
      {"Tab leaves the radio group for the next group's checked button", kMethod, {{VK_TAB}}, 5021, VK_RETURN,
       IDOK, 2, 0, 1},
      {"Tab twice reaches the first check box", kMethod, {{VK_TAB}, {VK_TAB}}, 5181, VK_RETURN, IDOK, 2, 0, 1},
      {"Shift+Tab wraps to the last stop", kMethod, {{VK_TAB, VK_SHIFT}}, IDCANCEL, VK_ESCAPE, IDCANCEL, 2, 0, 1},
      {"Tab from the last stop wraps to the first", IDCANCEL, {{VK_TAB}}, kMethod, VK_RETURN, IDOK, 2, 0, 1},
      {"Down chooses the next method", kMethod, {{VK_DOWN}}, 5014, VK_RETURN, IDOK, 3, 0, 1},
      {"Up chooses the previous method", kMethod, {{VK_UP}}, 5012, VK_RETURN, IDOK, 1, 0, 1},
      {"Right and Left stay inside the group", kMethod, {{VK_RIGHT}, {VK_RIGHT}, {VK_LEFT}}, 5014, VK_RETURN, IDOK,
       3, 0, 1},
      {"Arrows wrap inside the group", kMethod, {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_DOWN}}, 5011, VK_RETURN, IDOK,
       0, 0, 1},
      {"A mnemonic chooses its radio button", kMethod, {{'E'}}, 5012, VK_RETURN, IDOK, 1, 0, 1},
      {"Alt and a mnemonic choose in another group", kMethod, {{'B', VK_MENU}}, 5022, VK_RETURN, IDOK, 2, 1, 1},
      {"A check box's mnemonic toggles it", kMethod, {{'I'}}, 5181, VK_RETURN, IDOK, 2, 0, 0},
      {"Space toggles the focused check box", kMethod, {{VK_TAB}, {VK_TAB}, {VK_SPACE}}, 5181, VK_RETURN, IDOK, 2,
       0, 0},
      {"Esc after changes keeps every value", kMethod, {{VK_DOWN}, {'I'}, {'B'}}, 5022, VK_ESCAPE, IDCANCEL, 2, 0,
       1},
      {"Enter on the focused Cancel button cancels", kMethod, {{VK_DOWN}, {VK_TAB, VK_SHIFT}}, IDCANCEL, VK_RETURN,
       IDCANCEL, 2, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Built anew for each row because the closing entry carries the row's focus. The offsets are
    // relative to the Sort passed to W_Dlg. In a radio group's entry the last number matches its
    // count of buttons, six for 5011 to 5016; in the other entries it matches the variable's size
    // in bytes.
    const W_ControlMapEntry map[] = {
        {MakeControl<W_RadioGroup>, 5010, offsetof(Sort, method), 6},
        {MakeControl<W_RadioGroup>, 5020, offsetof(Sort, order), 2},
        {MakeControl<W_CheckBox>, 5181, offsetof(Sort, directories), 2},
        {MakeControl<W_CheckBox>, 5182, offsetof(Sort, attributes), 2},
        {MakeControl<W_CheckBox>, 5183, offsetof(Sort, system), 2},
        {MakeControl<W_CheckBox>, 5191, offsetof(Sort, user1), 2},
        {MakeControl<W_StaticText>, 5201, offsetof(Sort, user1Text), sizeof(Sort::user1Text)},
        SortMap(row.from),
    };
    Sort s = Start();
    W_Dlg d("DialogSetSortType", owner, map, &s);
    int startFocus = 0, focusAfter = 0;
    // The order is the opening focus, one step for each key, then the final focus and the end key.
    // The focus has to be read before the end key is typed, since afterwards there may be no
    // dialog to ask.
    dlg::WhileShown(dlg::Then(dlg::Then({[&](HWND) { startFocus = dlg::FocusId(); }}, dlg::KeySteps(row.keys)),
                              {[&](HWND) {
                                focusAfter = dlg::FocusId();
                                dlg::Key(row.endKey);
                              }}));
    // Runs the dialog to its end and is true for Cancel as well; how it ended is in d.result.
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(startFocus, row.from);
    EXPECT_EQ(focusAfter, row.focusAfter);
    EXPECT_EQ(d.result, row.result);
    EXPECT_EQ(s.method, row.method);
    EXPECT_EQ(s.order, row.order);
    EXPECT_EQ(s.directories, row.directories);
    // Bound to controls that no row touches, so a change here would mean a transfer to the wrong
    // offset.
    EXPECT_EQ(s.system, 0);
    EXPECT_STREQ(s.user1Text, "TXT");
  }
  EXPECT_TRUE(probe::Boxes().empty());
}

TEST_F(DialogKeys, TheSortDialogShowsItsBoundValuesWhenItOpens) {
  const W_ControlMapEntry map[] = {
      {MakeControl<W_RadioGroup>, 5010, offsetof(Sort, method), 6},
      {MakeControl<W_RadioGroup>, 5020, offsetof(Sort, order), 2},
      {MakeControl<W_CheckBox>, 5181, offsetof(Sort, directories), 2},
      {MakeControl<W_StaticText>, 5201, offsetof(Sort, user1Text), sizeof(Sort::user1Text)},
      {nullptr, 0, 0, 0},
  };
  Sort s = Start();
  // Moves the check to 5022, so that the second group is not tested with its zero default.
  s.order = 1;
  W_Dlg d("DialogSetSortType", owner, map, &s);
  std::vector<UINT> methods, orders;
  // Not a button state, so it cannot pass for a real answer if the step never runs.
  UINT directories = 9;
  char label[16] = {};
  int focus = 0;
  dlg::WhileShown({[&](HWND h) {
    for (int id = 5011; id <= 5016; ++id) methods.push_back(IsDlgButtonChecked(h, id));
    for (int id = 5021; id <= 5022; ++id) orders.push_back(IsDlgButtonChecked(h, id));
    directories = IsDlgButtonChecked(h, 5181);
    GetDlgItemText(h, 5201, label, sizeof label);
    focus = dlg::FocusId();
    dlg::Key(VK_ESCAPE);
  }});
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(methods, (std::vector<UINT>{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(orders, (std::vector<UINT>{0, 1}));
  EXPECT_EQ(directories, 1u);
  EXPECT_STREQ(label, "TXT");
  // No focus control named: the dialog manager's first stop.
  EXPECT_EQ(focus, 5011);
  EXPECT_EQ(d.result, IDCANCEL);
}


// One row on the file name dialog: steps typed with the focus in the edit,
// where the focus is then, the key that ends the dialog and the name after.
struct NameRow {
  const char* name;
  // Ready-made steps instead of Press values, because these rows mix typed text with keys.
  std::vector<dlg::Step> steps;
  int focusAfter;
  int endKey;
  int result;
  const char* after;
};

// Only the pointer is captured, so the text must outlive the step; the rows pass string literals.
dlg::Step Chars(const char* text) {
  return [text](HWND) { HostHeadlessChars(text); };
}

// The key is captured by value because the argument is gone by the time the step runs.
dlg::Step Keys(dlg::Press p) {
  return [p](HWND) { dlg::Type(p); };
}

TEST_F(DialogKeys, TheFileNameDialogsEditTakesTextAndItsLabelsMnemonicBringsTheFocusBack) {
  // The name is selected when the dialog opens, so "f" replaces all of it. End drops the selection
  // first, which is why Space then gives "OLD.TXT " with the name kept. Alt+F selects the name
  // again on the way back from OK, so "X" stands alone.
  const NameRow rows[] = {
      {"typing replaces the selected name", {Chars("NEW.TXT")}, 5110, VK_RETURN, IDOK, "NEW.TXT"},
      {"a mnemonic letter in the edit is typed, not obeyed", {Chars("f")}, 5110, VK_RETURN, IDOK, "f"},
      {"Space in the edit is typed", {Keys({VK_END}), Keys({VK_SPACE})}, 5110, VK_RETURN, IDOK, "OLD.TXT "},
      {"Tab goes to OK and Alt+F brings the focus back with the name selected",
       {Keys({VK_TAB}), Keys({'F', VK_MENU}), Chars("X")}, 5110, VK_RETURN, IDOK, "X"},
      {"Enter in the edit is OK", {}, 5110, VK_RETURN, IDOK, "OLD.TXT"},
      {"Shift+Tab wraps to Cancel and Enter there cancels", {Chars("Y"), Keys({VK_TAB, VK_SHIFT})}, IDCANCEL,
       VK_RETURN, IDCANCEL, "OLD.TXT"},
      {"Esc after typing keeps the name", {Chars("Z")}, 5110, VK_ESCAPE, IDCANCEL, "OLD.TXT"},
  };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(row.name);
    char name[16] = "OLD.TXT";
    // The offset is 0 because the data handed to W_Dlg is the name buffer itself, not a structure.
    // The closing entry puts the focus in the edit.
    const W_ControlMapEntry map[] = {
        {MakeControl<W_EditCtrl>, 5110, 0, sizeof name},
        {nullptr, 5110, 0, 0},
    };
    W_Dlg d("DialogGetFileName", owner, map, name);
    int focusAfter = 0;
    dlg::WhileShown(dlg::Then(row.steps, {[&](HWND) {
                                focusAfter = dlg::FocusId();
                                dlg::Key(row.endKey);
                              }}));
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(focusAfter, row.focusAfter);
    EXPECT_EQ(d.result, row.result);
    EXPECT_STREQ(name, row.after);
  }
}

}  // namespace
