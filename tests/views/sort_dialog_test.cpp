// The sort dialogs on the program's templates: what they show on opening,
// each radio group, check box, edit and colour button bound to its field,
// the file-attribute box enabling the attribute groups, OK and Cancel.
#include "framework/dialog_common.h"
#include "framework/dialog_support.h"
#include "views/sort_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace sort_dialog;
using dlg::Key;
using dlg::Step;
using dlg::WhileShown;

// The ids of the 13 controls that 5182 enables.
std::vector<int> AttributeGroupIds() {
  std::vector<int> ids{kSystem, kHidden, kReadOnly, kPacked, kExec};
  for (int i = 0; i < 8; ++i) ids.push_back(kUser1 + i);
  return ids;
}

// The ids of the checked buttons of `dialog`, in child order.
std::vector<int> CheckedIds(HWND dialog) {
  std::vector<int> ids;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (SendMessage(c, BM_GETCHECK, 0, 0) == BST_CHECKED) ids.push_back(GetDlgCtrlID(c));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Which of the attribute-group controls are enabled.
std::vector<bool> GroupsEnabled(HWND dialog) {
  std::vector<bool> on;
  for (int id : AttributeGroupIds()) on.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE);
  return on;
}

std::string Text(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

void Click(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  HostHeadlessMouse(x, y);
  HostHeadlessMouse(x, y, HostMouseButton::Left, true);
  HostHeadlessMouse(x, y, HostMouseButton::Left, false);
}

// Moves the focus to control `id` as Tab does (an edit's text gets selected).
void FocusOn(HWND dialog, int id) {
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

Step Alt(int vk) {
  return [vk](HWND) { dlg::WithKey(VK_MENU, vk); };
}

bool operator==(const SortState& a, const SortState& b) {
  return a.sortType == b.sortType && a.sortOrder == b.sortOrder && a.groupMask == b.groupMask &&
         a.groupByFileAttributes == b.groupByFileAttributes;
}

class SortDialogs : public dlg::Fixture {
 protected:
  void SetUp() override {
    dlg::Fixture::SetUp();
    std::memset(&settings, 0, sizeof settings);
    const char* patterns[8] = {"*.hlp", "*.doc", "", "*.c", "readme", "*.", "*.bak", "*.\x95\x5c"};  // *.表
    for (int i = 0; i < 8; ++i) std::strcpy(PatternOf(settings, i), patterns[i]);
  }
  static char* PatternOf(SettingsRecord& s, int i) {
    char* fields[8] = {s.SortUserS1, s.SortUserS2, s.SortUserS3, s.SortUserS4,
                       s.SortUserS5, s.SortUserS6, s.SortUserS7, s.SortUserS8};
    return fields[i];
  }
  SettingsRecord settings;
};

// ---- The per-window dialog -----------------------------------------------

TEST_F(SortDialogs, TheWindowDialogShowsTheStateAndTheUserExtensions) {
  SortState state{SORT_DATE, 1, ATTR_DIRECTORY | ATTR_HIDDEN | CLASS_PACKED | CLASS_USER3, 1};
  std::vector<int> checked;
  std::vector<std::string> texts;
  std::vector<bool> enabled;
  char caption[64] = {};
  WhileShown({[&](HWND d) {
    GetWindowText(d, caption, sizeof caption);
    checked = CheckedIds(d);
    for (int i = 0; i < 8; ++i) texts.push_back(Text(d, kUserText1 + i));
    enabled = GroupsEnabled(d);
    Key(VK_ESCAPE);
  }});
  EXPECT_FALSE(ShowSortDialog(owner, state, settings));
  EXPECT_STREQ(caption, "\x95\xc0\x82\xd7\x91\xd6\x82\xa6");  // 並べ替え
  EXPECT_EQ(checked, (std::vector<int>{5013, 5022, kDirectories, kFileAttributes, kHidden, kPacked, kUser1 + 2}));
  EXPECT_EQ(texts, (std::vector<std::string>{"hlp", "doc", "", "c", "readme", "", "bak", "\x95\x5c"}));
  EXPECT_EQ(enabled, std::vector<bool>(13, true));
}

TEST_F(SortDialogs, TheFileAttributeBoxEnablesTheAttributeGroupsOnOpeningAndWhenItChanges) {
  SortState state{SORT_NAME, 0, ATTR_SYSTEM, 0};
  std::vector<bool> atOpen, afterTick, afterUntick;
  bool directoriesEnabled = false;
  WhileShown({[&](HWND d) {
                atOpen = GroupsEnabled(d);
                directoriesEnabled = IsWindowEnabled(GetDlgItem(d, kDirectories)) != FALSE;
              },
              Alt('L'), [&](HWND d) { afterTick = GroupsEnabled(d); }, [](HWND d) { Click(d, kFileAttributes); },
              [&](HWND d) { afterUntick = GroupsEnabled(d); }, [](HWND) { Key(VK_ESCAPE); }});
  EXPECT_FALSE(ShowSortDialog(owner, state, settings));
  EXPECT_EQ(atOpen, std::vector<bool>(13, false));
  EXPECT_TRUE(directoriesEnabled);
  EXPECT_EQ(afterTick, std::vector<bool>(13, true));
  EXPECT_EQ(afterUntick, std::vector<bool>(13, false));
}

TEST_F(SortDialogs, EachControlOfTheWindowDialogBindsItsFieldOnOk) {
  // Bit 31 is shown by no control: it stays whatever the dialog does.
  const SortState base{SORT_SIZE, 0, ATTR_HIDDEN | CLASS_USER8 | 0x80000000u, 1};
  struct Case {
    int key;
    SortState after;
  } cases[] = {
      {'N', {SORT_NAME, 0, base.groupMask, 1}},
      {'E', {SORT_EXTENSION, 0, base.groupMask, 1}},
      {'D', {SORT_DATE, 0, base.groupMask, 1}},
      {'A', {SORT_ATTRIBUTES, 0, base.groupMask, 1}},
      {'C', {SORT_NONE, 0, base.groupMask, 1}},
      {'B', {SORT_SIZE, 1, base.groupMask, 1}},
      {'L', {SORT_SIZE, 0, base.groupMask, 0}},
      {'I', {SORT_SIZE, 0, base.groupMask | ATTR_DIRECTORY, 1}},
      {'M', {SORT_SIZE, 0, base.groupMask | ATTR_SYSTEM, 1}},
      {'H', {SORT_SIZE, 0, base.groupMask & ~ATTR_HIDDEN, 1}},
      {'W', {SORT_SIZE, 0, base.groupMask | ATTR_READONLY, 1}},
      {'P', {SORT_SIZE, 0, base.groupMask | CLASS_PACKED, 1}},
      {'X', {SORT_SIZE, 0, base.groupMask | CLASS_EXEC, 1}},
      {'1', {SORT_SIZE, 0, base.groupMask | CLASS_USER1, 1}},
      {'4', {SORT_SIZE, 0, base.groupMask | CLASS_USER4, 1}},
      {'8', {SORT_SIZE, 0, base.groupMask & ~CLASS_USER8, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.key));
    SortState state = base;
    WhileShown({Alt(c.key), [](HWND) { Key(VK_RETURN); }});
    EXPECT_TRUE(ShowSortDialog(owner, state, settings));
    EXPECT_TRUE(state == c.after) << state.sortType << " " << state.sortOrder << " " << std::hex << state.groupMask
                                  << " " << state.groupByFileAttributes;
  }
  // OK without a change keeps everything, and descending turns back to ascending.
  SortState state{SORT_NONE, 7, base.groupMask, 1};
  WhileShown({[](HWND) { Key(VK_RETURN); }});
  EXPECT_TRUE(ShowSortDialog(owner, state, settings));
  EXPECT_TRUE(state == (SortState{SORT_NONE, 1, base.groupMask, 1}));
  WhileShown({Alt('F'), [](HWND) { Key(VK_RETURN); }});
  EXPECT_TRUE(ShowSortDialog(owner, state, settings));
  EXPECT_EQ(state.sortOrder, 0);
}

TEST_F(SortDialogs, CancelLeavesTheWindowStateAsItWas) {
  const SortState before{SORT_EXTENSION, 0, ATTR_DIRECTORY | CLASS_USER2, 1};
  for (int end : {VK_ESCAPE, IDCANCEL}) {
    SCOPED_TRACE(end);
    SortState state = before;
    WhileShown({Alt('C'), Alt('B'), Alt('I'), Alt('M'), Alt('2'), Alt('L'), [end](HWND d) {
                  if (end == VK_ESCAPE) Key(VK_ESCAPE);
                  else Click(d, IDCANCEL);
                }});
    EXPECT_FALSE(ShowSortDialog(owner, state, settings));
    EXPECT_TRUE(state == before);
  }
}

TEST_F(SortDialogs, ASortTypeNoButtonShowsIsKeptOnOk) {
  SortState state{9, 0, 0, 1};
  std::vector<int> checked;
  WhileShown({[&](HWND d) { checked = CheckedIds(d); }, [](HWND) { Key(VK_RETURN); }});
  EXPECT_TRUE(ShowSortDialog(owner, state, settings));
  EXPECT_EQ(checked, (std::vector<int>{5021, kFileAttributes}));
  EXPECT_EQ(state.sortType, 9);
}

// ---- The defaults dialog -------------------------------------------------

TEST_F(SortDialogs, TheDefaultsDialogShowsTheSettings) {
  settings.SortType = SORT_EXTENSION;
  settings.SortOrder = 1;
  settings.SortDirTop = 1;
  settings.SortDirec = 1;
  settings.SortFileAtr = 1;
  settings.SortExe = 1;
  settings.SortUser5 = 1;
  std::vector<int> checked;
  std::vector<std::string> edits;
  char caption[64] = {};
  WhileShown({[&](HWND d) {
    GetWindowText(d, caption, sizeof caption);
    checked = CheckedIds(d);
    for (int i = 0; i < 8; ++i) edits.push_back(Text(d, kUserEdit1 + i));
    Key(VK_ESCAPE);
  }});
  EXPECT_FALSE(ShowDefaultSortDialog(owner, settings));
  // ﾃﾞﾌｫﾙﾄのﾌｧｲﾙの並べ方
  EXPECT_STREQ(caption, "\xc3\xde\xcc\xab\xd9\xc4\x82\xcc\xcc\xa7\xb2\xd9\x82\xcc\x95\xc0\x82\xd7\x95\xfb");
  EXPECT_EQ(checked, (std::vector<int>{5012, 5022, 5032, kDirectories, kFileAttributes, kExec, kUser1 + 4}));
  EXPECT_EQ(edits, (std::vector<std::string>{"hlp", "doc", "", "c", "readme", "", "bak", "\x95\x5c"}));
}

TEST_F(SortDialogs, EachControlOfTheDefaultsDialogBindsItsSettingOnOk) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::function<void(SettingsRecord&)> expect;  // applied to the settings before
  } cases[] = {
      {"type", {Alt('S')}, [](SettingsRecord& s) { s.SortType = SORT_SIZE; }},
      {"order", {Alt('B')}, [](SettingsRecord& s) { s.SortOrder = 1; }},
      {"directories first", {[](HWND d) { Click(d, 5032); }}, [](SettingsRecord& s) { s.SortDirTop = 1; }},
      {"directories", {Alt('I')}, [](SettingsRecord& s) { s.SortDirec = 1; }},
      {"file attributes", {Alt('L')}, [](SettingsRecord& s) { s.SortFileAtr = 0; }},
      {"system", {Alt('M')}, [](SettingsRecord& s) { s.SortSystem = 1; }},
      {"hidden", {Alt('H')}, [](SettingsRecord& s) { s.SortHidden = 1; }},
      {"read-only", {Alt('W')}, [](SettingsRecord& s) { s.SortRDOnly = 1; }},
      {"packed", {Alt('P')}, [](SettingsRecord& s) { s.SortPacked = 1; }},
      {"executable", {Alt('X')}, [](SettingsRecord& s) { s.SortExe = 1; }},
      {"user 1", {Alt('1')}, [](SettingsRecord& s) { s.SortUser1 = 1; }},
      {"user 8", {Alt('8')}, [](SettingsRecord& s) { s.SortUser8 = 1; }},
      {"extension 2",
       {[](HWND d) { FocusOn(d, kUserEdit1 + 1); }, [](HWND) { HostHeadlessChars("txt"); }},
       [](SettingsRecord& s) { std::strcpy(s.SortUserS2, "*.txt"); }},
      {"extension 5 cut to 30 bytes",
       {[](HWND d) { FocusOn(d, kUserEdit1 + 4); }, [](HWND) { HostHeadlessChars(std::string(40, 'q')); }},
       [](SettingsRecord& s) { std::strcpy(s.SortUserS5, ("*." + std::string(30, 'q')).c_str()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsRecord s = settings;
    s.SortType = SORT_NAME;
    s.SortFileAtr = 1;
    s.SortUser5 = 0;
    SettingsRecord expected = s;
    c.expect(expected);
    // Patterns that did not start with "*." come back with it.
    std::strcpy(expected.SortUserS3, "*.");
    if (std::string(c.name) != "extension 5 cut to 30 bytes") std::strcpy(expected.SortUserS5, "*.readme");
    std::vector<Step> steps = c.steps;
    steps.push_back([](HWND) { Key(VK_RETURN); });
    WhileShown(steps);
    EXPECT_TRUE(ShowDefaultSortDialog(owner, s));
    EXPECT_EQ(std::memcmp(&s, &expected, sizeof s), 0);
    EXPECT_EQ(s.SortType, expected.SortType);
    EXPECT_STREQ(s.SortUserS2, expected.SortUserS2);
    EXPECT_STREQ(s.SortUserS5, expected.SortUserS5);
  }
}

TEST_F(SortDialogs, AColourButtonChoosesItsGroupsColourWhichOkStores) {
  struct Case {
    int button;
    uint32_t SettingsRecord::*field;
  } cases[] = {
      {kColorFirst, &SettingsRecord::ColorDirec},     {kColorFirst + 1, &SettingsRecord::ColorSystem},
      {kColorFirst + 2, &SettingsRecord::ColorHidden}, {kColorFirst + 3, &SettingsRecord::ColorRDOnly},
      {kColorFirst + 4, &SettingsRecord::ColorPack},  {kColorFirst + 5, &SettingsRecord::ColorExec},
      {kUserColor1, &SettingsRecord::ColorUser1},     {kUserColor1 + 7, &SettingsRecord::ColorUser8},
  };
  dlg::CommonDialogs colours;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    for (int end : {VK_RETURN, VK_ESCAPE}) {
      SettingsRecord s = settings;
      s.*c.field = RGB(10, 20, 30);
      SettingsRecord expected = s;
      if (end == VK_RETURN) {
        expected.*c.field = RGB(200, 100, 50);
        std::strcpy(expected.SortUserS3, "*.");
        std::strcpy(expected.SortUserS5, "*.readme");
      }
      CommonDialogAnswer answer;
      answer.ok = true;
      answer.color = RGB(200, 100, 50);
      colours.Answer({answer});
      WhileShown({[&](HWND d) { Click(d, c.button); }, [end](HWND) { Key(end); }});
      EXPECT_EQ(ShowDefaultSortDialog(owner, s), end == VK_RETURN);
      ASSERT_EQ(colours.asked.size(), 1u);
      EXPECT_EQ(colours.asked[0].color, RGB(10, 20, 30));
      EXPECT_EQ(std::memcmp(&s, &expected, sizeof s), 0);
    }
  }
}

TEST_F(SortDialogs, CancelLeavesTheSettingsAsTheyWere) {
  SettingsRecord before = settings;
  WhileShown({Alt('D'), Alt('B'), Alt('L'), Alt('3'), [](HWND d) { Click(d, 5032); },
              [](HWND d) { FocusOn(d, kUserEdit1); }, [](HWND) { HostHeadlessChars("zzz"); },
              [](HWND) { Key(VK_ESCAPE); }});
  EXPECT_FALSE(ShowDefaultSortDialog(owner, settings));
  EXPECT_EQ(std::memcmp(&settings, &before, sizeof settings), 0);
}

}  // namespace
