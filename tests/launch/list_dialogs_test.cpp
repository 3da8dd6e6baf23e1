// The list-editing dialogs: the working copy's moves, cut, copy and paste
// and the viewer and editor marks; shortcuts and list lines; the entry
// dialogs' checks (the "|" refusals, empty title or program), the browse
// button's fill-in; OK replacing the list, Cancel leaving it.
#include "config/dialog_services.h"
#include "framework/dialog_support.h"
#include "launch/list_dialog_texts.h"
#include "launch/list_dialogs.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using dlg::Step;
using dlg::WhileShown;
using namespace list_dialog;

// Presses the control with the mouse at its centre, in screen coordinates, so the click takes the
// route of real input instead of a ready-made WM_COMMAND. Moving to the corner afterwards keeps
// the pointer from resting on the control. The tests look at the outcome in a later step.
void Click(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  HostHeadlessMouse(x, y);
  HostHeadlessMouse(x, y, HostMouseButton::Left, true);
  HostHeadlessMouse(x, y, HostMouseButton::Left, false);
  HostHeadlessMouse(0, 0);
}

std::string Text(HWND dialog, int id) {
  // Longer text would be cut off silently, and the tests put in titles of 1023 characters.
  char text[1100] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::vector<std::string> Lines(HWND dialog) {
  std::vector<std::string> lines;
  int n = static_cast<int>(SendDlgItemMessage(dialog, kList, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    // LB_GETTEXT takes no buffer size, so the buffer must be longer than any line shown. List
    // lines are cut at 255 characters, as the ListLines test checks.
    char line[300] = {};
    SendDlgItemMessage(dialog, kList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
    lines.push_back(line);
  }
  return lines;
}

void Select(HWND dialog, int index) {
  SendDlgItemMessage(dialog, kList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // LB_SETCURSEL does not notify the dialog, so the selection change has to be sent by hand. It is
  // packed the 16-bit way, with the control id in wParam and the notification code in the high
  // word of lParam.
  SendMessage(dialog, WM_COMMAND, kList, static_cast<LPARAM>(LBN_SELCHANGE) << 16);
}

// ---- The working copy -------------------------------------------------------

ListEditor<int> Editor(std::vector<int> items, int selected) {
  ListEditor<int> e;
  // The paste buffer and the two marks keep the values that ListEditor itself gives them.
  e.items = std::move(items);
  e.selected = selected;
  return e;
}

// A move takes the selection along, while a cut keeps its index unless the last line went. Paste
// inserts at the selected index: {1,2,3,4} with 0 cut is {2,3,4}, and pasting at 2 puts the 1
// before the 4. The buffer keeps its content, so it can be pasted repeatedly. Once the list is
// empty the selection is -1, and a further delete does nothing.
TEST(ListEditor, MovesCutCopyAndPasteFollowTheSelection) {
  struct Case {
    const char* what;
    std::vector<int> items;
    int selected;
    std::vector<const char*> actions;
    std::vector<int> after;
    int selectedAfter;
  } cases[] = {
      {"last down does nothing", {1, 2, 3}, 2, {"down"}, {1, 2, 3}, 2},
      {"first up does nothing", {1, 2, 3}, 0, {"up"}, {1, 2, 3}, 0},
      {"down", {1, 2, 3}, 0, {"down"}, {2, 1, 3}, 1},
      {"up", {1, 2, 3}, 2, {"up"}, {1, 3, 2}, 1},
      {"cut keeps the line", {1, 2, 3}, 1, {"cut"}, {1, 3}, 1},
      {"cut of the last goes to the new last", {1, 2, 3}, 2, {"cut"}, {1, 2}, 1},
      {"cut and paste moves", {1, 2, 3, 4}, 0, {"cut", "sel2", "paste"}, {2, 3, 1, 4}, 2},
      {"paste twice gives two copies", {1, 2}, 1, {"copy", "paste", "paste"}, {1, 2, 2, 2}, 1},
      {"paste with an empty buffer", {1, 2}, 0, {"paste"}, {1, 2}, 0},
      {"delete", {1, 2, 3}, 1, {"delete"}, {1, 3}, 1},
      {"delete the only one", {1}, 0, {"delete", "delete"}, {}, -1},
  };
  for (const Case& c : cases) {
    ListEditor<int> e = Editor(c.items, c.selected);
    for (const char* a : c.actions) {
      // Made a std::string so that == compares the text and not the pointers.
      std::string act = a;
      if (act == "down") e.MoveDown();
      if (act == "up") e.MoveUp();
      if (act == "cut") e.Cut();
      if (act == "copy") e.Copy();
      if (act == "paste") e.Paste();
      if (act == "delete") e.Remove();
      // Sets the field directly, without any range check, so it suits only a case whose list still
      // has at least three items at that moment.
      if (act == "sel2") e.selected = 2;
    }
    EXPECT_EQ(e.items, c.after) << c.what;
    EXPECT_EQ(e.selected, c.selectedAfter) << c.what;
  }
}

// The marks are indexes into the items, -1 for none, so every insertion, removal or swap has to
// adjust them or they would point at another entry.
TEST(ListEditor, TheViewerAndEditorMarksStayOnTheirEntries) {
  ListEditor<int> e = Editor({10, 20, 30}, 1);
  e.edit = 1;
  e.MarkSelected(true);  // the editor becomes the viewer
  EXPECT_EQ(e.view, 1);
  EXPECT_EQ(e.edit, -1);
  // The steps below continue from the state before them, with 20 as the viewer at index 1 and no
  // editor.
  e.selected = 2;
  e.MarkSelected(false);
  // The swap changes both marks: 30 goes from 2 to 1 as the editor, and 20, which was not
  // selected, is pushed from 1 to 2 as the viewer.
  e.MoveUp();  // 10 30 20: the editor moves with its entry
  EXPECT_EQ(e.view, 2);
  EXPECT_EQ(e.edit, 1);
  e.selected = 0;
  e.Copy();
  // Inserting at 0 shifts both marks up by one. The new copy carries no role.
  e.Paste();  // 10 10 30 20
  EXPECT_EQ(e.view, 3);
  EXPECT_EQ(e.edit, 2);
  e.selected = 3;
  e.Remove();  // removing the viewer clears it
  EXPECT_EQ(e.view, -1);
  // The editor lies below the removed index 3, so its mark stays.
  EXPECT_EQ(e.edit, 2);
  e.selected = 2;
  e.UnmarkSelected();
  EXPECT_EQ(e.edit, -1);
}

// The editor counts from 0 with -1 for none, the group from 1 with 0 for none, so each conversion
// has to shift by one.
TEST(ListEditor, AGroupGoesThroughTheEditorWithItsRoles) {
  ExtGroup group;
  group.SetExtension("txt");
  group.Add(MakeExtEntry("A", "a.exe", "", "", 0), ExtGroup::PLAIN);
  group.Add(MakeExtEntry("B", "b.exe", "", "", 0), ExtGroup::VIEW);
  group.Add(MakeExtEntry("C", "c.exe", "", "", 0), ExtGroup::EDIT);
  ListEditor<ExtEntry> e = GroupEditor(group);
  EXPECT_EQ(e.view, 1);
  EXPECT_EQ(e.edit, 2);
  e.selected = 2;
  // C takes over as viewer, so B loses that role and the editor's place is empty. Index 2 becomes
  // position 3, and -1 becomes 0.
  e.MarkSelected(true);
  // The extension is passed separately because it is not taken from the entries being edited.
  ExtGroup back = GroupFromEditor("TXT", e);
  EXPECT_STREQ(back.Extension(), "TXT");
  EXPECT_EQ(back.Count(), 3u);
  EXPECT_EQ(back.ViewPosition(), 3u);
  EXPECT_EQ(back.EditPosition(), 0u);
}

// Letters are stored in upper case and digits as they are. Anything else, including an empty field
// and the first byte of a double-byte character, becomes '*', which stands for no shortcut.
TEST(ListLines, ShortcutsAndLinesAreShownAsStored) {
  struct Key {
    const char* typed;
    char stored;
  } keys[] = {{"a", 'A'}, {"Z", 'Z'}, {"#", '*'}, {"", '*'}, {"5", '5'}, {"\x82\xa0", '*'}, {" ", '*'}};
  for (const Key& k : keys) EXPECT_EQ(ShortcutKey(k.typed), k.stored) << k.typed;
  EXPECT_EQ(LauncherLine(MakeLauncherEntry("Memo", "", "n.exe", "", 'N', 0)), "N   Memo");
  // '*' is shown as a blank, so titles line up whether or not there is a key.
  EXPECT_EQ(LauncherLine(MakeLauncherEntry("Memo", "", "n.exe", "", '*', 0)), "    Memo");
  EXPECT_EQ(JumpLine(MakeJumpEntry("C:\\DOS", '3')), "3   C:\\DOS");
  ExtEntry e = MakeExtEntry("View", "v.exe", "", "", 0);
  EXPECT_EQ(ExtEntryLine(e, true, false), "[V]  View");
  EXPECT_EQ(ExtEntryLine(e, false, true), "[E]  View");
  // Five blanks are as wide as "[V]  ", which keeps unmarked titles in the same column.
  EXPECT_EQ(ExtEntryLine(e, false, false), "     View");
  std::string longTitle(1023, 'T');
  // Four characters of key column and 1023 of title would make 1027; the line is cut to 255.
  EXPECT_EQ(LauncherLine(MakeLauncherEntry(longTitle.c_str(), "", "x", "", '*', 0)).size(), 255u);
}

// ---- The dialogs --------------------------------------------------------------

class ListDialogs : public dlg::Fixture {
 protected:
  void TearDown() override {
    // The services are shared by the whole program and may point at a test's local objects, such
    // as the path history. Resetting them keeps the next test from using something already
    // destroyed.
    SetDialogServices(DialogServices{});
    dlg::Fixture::TearDown();
  }
};

TEST_F(ListDialogs, TheProgramEntryRefusesEmptyFieldsAndBarsThenStoresTheFields) {
  LauncherEntry entry = MakeLauncherEntry("", "", "", "", '*', 0x0001 | 0x0010);
  std::string longTitle(1023, 'T');
  // Filled at the start of the step after each refused OK, because only then does it show whether
  // the dialog stayed open.
  std::vector<bool> openAfter;
  // The steps are handed over before the dialog is run, since that call returns only when the
  // dialog has closed. Each step is given the window to work on, and the results are compared
  // afterwards.
  WhileShown({[](HWND d) { Click(d, IDOK); },  // both empty
              [&](HWND d) {
                openAfter.push_back(IsWindow(d) != FALSE);
                SetDlgItemText(d, kTitle, longTitle.c_str());
                SetDlgItemText(d, kProgram, "C:\\A|B.EXE");
                Click(d, IDOK);
              },
              [&](HWND d) {
                openAfter.push_back(IsWindow(d) != FALSE);
                SetDlgItemText(d, kProgram, "C:\\AB.EXE");
                SetDlgItemText(d, kDirectory, "C:\\W|X");
                Click(d, IDOK);
              },
              [&](HWND d) {
                openAfter.push_back(IsWindow(d) != FALSE);
                SetDlgItemText(d, kDirectory, "C:\\WORK");
                // Options may hold a bar, unlike the program and the folder: the text is stored
                // unchanged.
                SetDlgItemText(d, kOptions, "%F | more");
                SetDlgItemText(d, kShortcut, "m");
                Click(d, kEditCommandLine);
              },
              [](HWND d) { Click(d, kPassGroup + 3); }, [](HWND d) { Click(d, kMarkedGroup + 2); },
              [](HWND d) { Click(d, IDOK); }});
  ASSERT_TRUE(RunProgramDataDialog(owner, entry, true));
  EXPECT_EQ(openAfter, std::vector<bool>(3, true));
  std::vector<std::string> texts;
  for (const probe::Box& b : probe::Boxes()) texts.push_back(b.text);
  // One box per refused OK, in the order of the attempts. The first has a single box although both
  // fields were empty.
  EXPECT_EQ(texts, (std::vector<std::string>{list_dialog_text::kNeedTitleAndProgram, list_dialog_text::kProgramHasBar,
                                             list_dialog_text::kDirectoryHasBar}));
  EXPECT_EQ(std::string(entry.title), longTitle);
  EXPECT_STREQ(entry.program, "C:\\AB.EXE");
  EXPECT_STREQ(entry.directory, "C:\\WORK");
  EXPECT_STREQ(entry.options, "%F | more");
  EXPECT_EQ(entry.key, 'M');
  // The edit box is cleared, the others rebuilt: all other bits gone.
  // The records are packed: their fields are read by value.
  EXPECT_EQ(static_cast<int>(entry.flags), 0x0020 | 0x0100);
}

TEST_F(ListDialogs, TheProgramBrowseFillsTheEmptyFolderAndTitle) {
  DialogServices services;
  // Stands in for the file dialog and picks the same program for both cases. The folder and the
  // title are then derived from that path: C:\TOOLS without its last backslash, and GREP without
  // its extension.
  services.browse = [](W_Win*, const char*, const char*, char* out, bool, const RECT*) {
    std::strcpy(out, "C:\\TOOLS\\GREP.EXE");
    return true;
  };
  SetDialogServices(services);
  struct Case {
    // The second case has both fields filled already, and the button must leave them alone.
    const char *title, *directory, *chosenTitle, *chosenDir;
  } cases[] = {{"", "", "GREP", "C:\\TOOLS"}, {"Mine", "D:\\", "Mine", "D:\\"}};
  for (const Case& c : cases) {
    std::string program, title, dir;
    WhileShown({[&](HWND d) {
      SetDlgItemText(d, kTitle, c.title);
      SetDlgItemText(d, kDirectory, c.directory);
      Click(d, kBrowse);
    },
                [&](HWND d) {
                  // The fields have to be read before the click on Cancel, because the controls
                  // are gone once the dialog closes.
                  program = Text(d, kProgram);
                  title = Text(d, kTitle);
                  dir = Text(d, kDirectory);
                  Click(d, IDCANCEL);
                }});
    LauncherEntry entry = MakeLauncherEntry("", "", "", "", '*', 0);
    EXPECT_FALSE(RunProgramDataDialog(owner, entry, false));
    EXPECT_EQ(program, "C:\\TOOLS\\GREP.EXE");
    EXPECT_EQ(title, c.chosenTitle);
    EXPECT_EQ(dir, c.chosenDir);
  }
}

TEST_F(ListDialogs, TheLauncherListAddsMovesAndPastesAndOnlyOkReplacesTheList) {
  SandboxDrive drive{'S'};
  // Both rounds do the same edits on a fresh list and differ only in the last button, so any
  // difference in the stored titles comes from OK.
  for (bool ok : {false, true}) {
    LauncherList list(drive.dos().c_str());
    list.Append(MakeLauncherEntry("One", "", "1.exe", "", 'A', 0));
    list.Append(MakeLauncherEntry("Two", "", "2.exe", "", '*', 0));
    std::vector<std::string> shown;
    std::vector<bool> enabledAtOpen;
    WhileShown({[&](HWND d) {
                  // Checked before anything is edited: Paste, sixth in this row, is the one button
                  // disabled, since nothing has been copied yet.
                  for (int id : {kEdit, kUp, kDown, kCut, kCopy, kPaste, kDelete})
                    enabledAtOpen.push_back(IsWindowEnabled(GetDlgItem(d, id)) != FALSE);
                  Click(d, kNew);
                },
                [](HWND d) {  // the entry dialog over the list
                  SetDlgItemText(d, kTitle, "Three");
                  SetDlgItemText(d, kProgram, "3.exe");
                  // Not a letter or digit, so the entry is stored without a shortcut and its line
                  // starts with blanks.
                  SetDlgItemText(d, kShortcut, "#");
                  Click(d, IDOK);
                },
                [](HWND d) { Click(d, kUp); },
                [](HWND d) {
                  // By now New has put Three at the end and Up has moved it before Two, giving
                  // One, Three, Two. Copying the first line and pasting it at the same place makes
                  // One, One, Three, Two.
                  Select(d, 0);
                  Click(d, kCopy);
                },
                [](HWND d) { Click(d, kPaste); },
                [&](HWND d) {
                  shown = Lines(d);
                  Click(d, ok ? IDOK : IDCANCEL);
                }});
    EXPECT_EQ(RunProgramListDialog(owner, list), ok);
    EXPECT_EQ(enabledAtOpen, (std::vector<bool>{true, true, true, true, true, false, true}));
    // The same in both rounds, because the lines are read from the working copy before the last
    // button is clicked.
    EXPECT_EQ(shown, (std::vector<std::string>{"A   One", "A   One", "    Three", "    Two"}));
    std::vector<std::string> titles;
    // The stored lists count from 1.
    for (size_t i = 1; i <= list.Count(); ++i) titles.push_back(list.At(i).title);
    EXPECT_EQ(titles, ok ? (std::vector<std::string>{"One", "One", "Three", "Two"})
                         : (std::vector<std::string>{"One", "Two"}));
  }
}

TEST_F(ListDialogs, TheJumpListAddsTheCurrentDirectoryAndTheEntryDialogSetsPathAndKey) {
  SandboxDrive drive{'S'};
  JumpList list(drive.dos().c_str());
  list.Append(MakeJumpEntry("C:\\DOS", 'D'));
  std::vector<std::string> shown;
  // Adding the current directory also selects the new line, so Edit opens on C:\CURRENT, and the
  // step after it works in the entry dialog.
  WhileShown({[](HWND d) { Click(d, kAddCurrent); },
              [](HWND d) { Click(d, kEdit); },
              [](HWND d) {
                SetDlgItemText(d, kJumpCombo, "C:\\WORK\\NEW");
                SetDlgItemText(d, kJumpKey, "w");
                Click(d, IDOK);
              },
              [&](HWND d) {
                shown = Lines(d);
                Click(d, IDOK);
              }});
  EXPECT_TRUE(RunJumpListDialog(owner, list, "C:\\CURRENT"));
  // The edited line replaces C:\CURRENT, and C:\DOS keeps its place and key.
  EXPECT_EQ(shown, (std::vector<std::string>{"D   C:\\DOS", "W   C:\\WORK\\NEW"}));
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_STREQ(list.At(2).path, "C:\\WORK\\NEW");
  EXPECT_EQ(list.At(2).key, 'W');
}

// What the jump entry's pickers were asked.
struct PickerCalls {
  // Starts at a point that the real position should not match, so a picker that was not called
  // shows up in the comparison.
  POINT jumpAt{-1, -1};
  int trees = 0;
};
// The pickers capture nothing, so they note their calls in this one object. It outlives a test,
// which is why the test clears it first.
PickerCalls& Calls() {
  static PickerCalls calls;
  return calls;
}

TEST_F(ListDialogs, TheJumpEntryOffersThePathHistoryAndTheInstancesAndItsPickersFillThePath) {
  Calls() = PickerCalls{};
  // Older paths are added first, and the box is expected to offer the latest one at the top.
  HistoryList history("C:\\KOVRA16.PHS");
  history.Add("C:\\OLDER");
  history.Add("C:\\RECENT");
  DialogServices services;
  // The services hold a pointer to this local list, so it must exist for as long as the dialog
  // runs.
  services.pathHistory = &history;
  services.instanceDirectories = [] { return std::vector<std::string>{"D:\\OTHER", "C:\\OWN"}; };
  services.pickFromJumpList = [](W_Win*, POINT at, char* out) {
    Calls().jumpAt = at;
    std::strcpy(out, "C:\\JUMPED");
    return true;
  };
  services.pickFromTree = [](W_Win*, char* out) {
    ++Calls().trees;
    std::strcpy(out, "C:\\FROM\\TREE");
    return true;
  };
  SetDialogServices(services);
  std::vector<std::string> offered, instances;
  std::string afterJump, afterLine, afterTree;
  RECT combo{};
  WhileShown({[&](HWND d) {
                HWND box = GetDlgItem(d, kJumpCombo);
                int n = static_cast<int>(SendMessage(box, CB_GETCOUNT, 0, 0));
                for (int i = 0; i < n; ++i) {
                  char line[300] = {};
                  SendMessage(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
                  offered.push_back(line);
                }
                instances = Lines(d);
                // Taken before the click that opens the picker, in screen coordinates, to be
                // compared with the point which the picker is given.
                GetWindowRect(box, &combo);
                Click(d, kJumpJump);
              },
              [&](HWND d) {
                afterJump = Text(d, kJumpCombo);
                Select(d, 0);
              },
              [&](HWND d) {
                afterLine = Text(d, kJumpCombo);
                Click(d, kJumpTree);
              },
              [&](HWND d) {
                afterTree = Text(d, kJumpCombo);
                Click(d, IDOK);
              }});
  JumpEntry entry = MakeJumpEntry("C:\\START", '*');
  ASSERT_TRUE(RunJumpDataDialog(owner, entry));
  EXPECT_EQ(offered, (std::vector<std::string>{"C:\\RECENT", "C:\\OLDER"}));
  EXPECT_EQ(instances, (std::vector<std::string>{"D:\\OTHER", "C:\\OWN"}));
  EXPECT_EQ(afterJump, "C:\\JUMPED");
  // The picker's corner belongs at the lower left of the path box, so it takes the left edge and
  // the bottom of the same rectangle.
  EXPECT_EQ(Calls().jumpAt.x, combo.left);
  EXPECT_EQ(Calls().jumpAt.y, combo.bottom) << "just below the path box";
  EXPECT_EQ(afterLine, "D:\\OTHER");
  EXPECT_EQ(afterTree, "C:\\FROM\\TREE");
  // Each pick overwrites the one before, and OK stores the last.
  EXPECT_STREQ(entry.path, "C:\\FROM\\TREE");
}

TEST_F(ListDialogs, TheAssociationEntryRefusesABarKeystrokeAndKeepsTheTitle) {
  ExtGroup group;
  group.SetExtension("txt");
  group.Add(MakeExtEntry("Edit", "e.exe", "", "", 1), ExtGroup::EDIT);
  std::string titleAfter;
  std::vector<std::string> shown;
  WhileShown({[](HWND d) {
                SendMessage(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, kTitle)), TRUE);
                // Moving the focus can select the whole text, and a typed letter would then
                // replace it. Both halves of lParam hold 0x7FFF, the 16-bit form of start and end,
                // which puts the caret behind the last character, so the r makes "Editr".
                SendDlgItemMessage(d, kTitle, EM_SETSEL, 0, static_cast<LPARAM>(0x7FFF7FFF));
              },
              [](HWND) { HostHeadlessChars("r"); },
              [](HWND) { HostHeadlessChars("|"); },
              [&](HWND d) {
                // Read after the bar was typed: the keystroke brought up the box but left the text
                // as it was.
                titleAfter = Text(d, kTitle);
                Click(d, kMarkViewer);  // the editor becomes the viewer
              },
              [](HWND d) { Click(d, kNew); },
              [](HWND d) { Click(d, kBareName); },
              [&](HWND d) {
                // The first line already has the title typed above. New adds its line at the end
                // and selects it, since the bare-name click then changes that entry.
                shown = Lines(d);
                SetDlgItemText(d, kExtension, "DOC");
                Click(d, IDOK);
              }});
  ASSERT_TRUE(RunExtDataDialog(owner, group));
  EXPECT_EQ(titleAfter, "Editr");
  ASSERT_EQ(probe::Boxes().size(), 1u);
  EXPECT_EQ(probe::Boxes()[0].text, list_dialog_text::kTitleHasBar);
  EXPECT_EQ(shown, (std::vector<std::string>{"[V]  Editr", "     -- New Application --"}));
  EXPECT_STREQ(group.Extension(), "DOC");
  ASSERT_EQ(group.Count(), 2u);
  EXPECT_STREQ(group.At(1).title, "Editr");
  EXPECT_EQ(group.ViewPosition(), 1u);
  // 0 means no editor: the group's former editor became its viewer.
  EXPECT_EQ(group.EditPosition(), 0u);
  // Nothing was typed into the new entry, so this is the program that New gives it.
  EXPECT_STREQ(group.At(2).program, "*.exe");
  EXPECT_EQ(static_cast<uint32_t>(group.At(2).flags), EXT_PASS_BARE_NAME);
}

// Controls 5182 and 5202 both belong to the second slot: the button opens its entry, and the label
// shows its title once the entry is stored.
TEST_F(ListDialogs, TheNumberLauncherSetsASlotAndOkRefillsTheList) {
  SandboxDrive drive{'S'};
  NumLauncherList list(drive.dos().c_str());
  for (int i = 0; i < 10; ++i) list.Append(MakeLauncherEntry("-", "", "", "", '*', 0));
  std::string label;
  // Starts as true so that the check below fails if the step never runs.
  bool shortcutShown = true;
  WhileShown({[](HWND d) { Click(d, 5182); },
              [&](HWND d) {
                shortcutShown = IsWindowVisible(GetDlgItem(d, kShortcut)) != FALSE;
                SetDlgItemText(d, kTitle, "Second");
                SetDlgItemText(d, kProgram, "two.exe");
                Click(d, IDOK);
              },
              [&](HWND d) {
                label = Text(d, 5202);
                Click(d, IDOK);
              }});
  ASSERT_TRUE(RunNumLauncherDialog(owner, list));
  EXPECT_FALSE(shortcutShown);
  EXPECT_EQ(label, "Second");
  // Still ten: OK fills the list anew and does not append to it.
  ASSERT_EQ(list.Count(), 10u);
  EXPECT_STREQ(list.At(2).title, "Second");
  EXPECT_STREQ(list.At(1).title, "-");
}

}  // namespace
