// The jump and launcher popups: item texts, identifiers, order and column
// breaks, the boxes for empty lists, and the entry a chosen item hands back.
#include "launch/list_popups.h"

#include "box_recorder.h"
#include "framework/w_app.h"
#include "framework/w_win.h"
#include "win16/host.h"
#include "win16/keys.h"
#include "win16/menu.h"
#include "win16/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A plain copy of one menu entry, so that a whole popup can be compared with a literal list in a
// single EXPECT_EQ. operator== takes in all three fields, so a wrong column break fails the
// comparison just as a wrong text does.
struct Item {
  UINT id;
  std::string text;
  bool newColumn;
  bool operator==(const Item& o) const { return id == o.id && text == o.text && newColumn == o.newColumn; }
};

// Googletest picks this up to print the items of a failed comparison; " |" after the text marks an
// item that starts a column.
std::ostream& operator<<(std::ostream& out, const Item& i) {
  return out << i.id << " '" << i.text << "'" << (i.newColumn ? " |" : "");
}

// Reads the popup back through the menu calls by position, not by identifier, so the order of the
// vector is the order on screen and a wrong identifier shows up as a wrong value instead of a
// missing item.
std::vector<Item> Items(HMENU menu) {
  std::vector<Item> out;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[1100] = {};
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    out.push_back({GetMenuItemID(menu, i), text, (state & MF_MENUBARBREAK) != 0});
  }
  return out;
}

// A plain overlapped window to own the popups. A test has to call Create() before it hands the
// window to a chooser, and Destroy() at its end.
class Owner : public W_Win {
 public:
  Owner() : W_Win("LaunchPopupOwner", nullptr, 0) {
    create_.style = WS_OVERLAPPEDWINDOW;
    create_.x = 10;
    create_.y = 10;
    create_.right = 300;
    create_.bottom = 200;
  }
};

class PopupTest : public ::testing::Test {
 protected:
  // The window system is reset before the W_App is built and again after it is deleted, so the app
  // never lives across a reset.
  void SetUp() override {
    HostResetWindowSystem();
    app = new W_App;
  }
  void TearDown() override {
    delete app;
    HostResetWindowSystem();
  }
  // Queues a press and a release for each key. It is called before the chooser, because the
  // chooser returns only when its menu is closed and the test gets no turn in between.
  void Keys(std::vector<int> keys) {
    for (int vk : keys) {
      HostHeadlessKey(vk, true);
      HostHeadlessKey(vk, false);
    }
  }
  W_App* app = nullptr;
  BoxRecorder boxes;
  JumpList jumps{"C:\\KOVRA"};
  LauncherList launcher{"C:\\KOVRA"};
};

}  // namespace

TEST(ItemsPerColumn, DividesTheDesktopHeightByTheItemHeightLessTwo) {
  struct Case {
    int desktop, menu, expected;
  };
  // The rule is height / (item height - 2), rounded down: 480 / 16 = 30 and 768 / 18 = 42. With no
  // usable height 479 / 16 = 29, and 10 / 16 = 0 is raised to 1.
  const Case cases[] = {
      {480, 18, 30}, {768, 20, 42}, {0, 18, 29},  // no height: 479 is assumed
      {-5, 18, 29},  {10, 18, 1},                 // never less than one item
      {480, 2, 480},                              // an item height of 2 or less counts as 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.desktop) + "/" + std::to_string(c.menu));
    EXPECT_EQ(ItemsPerColumn(c.desktop, c.menu), c.expected);
  }
}

// With two items to a column, items 2 and 4 start a new one. In the jump list '-' is a key like
// the others: item 4 shows it, and its break comes from its position alone. '*' stands for no key
// and gives four blanks, as wide in characters as "A : " without the mark 1E.
TEST_F(PopupTest, JumpItemsShowTheKeyOrFourBlanksAndBreakColumnsEveryNthItem) {
  jumps.Append(MakeJumpEntry("C:\\A", 'A'));
  jumps.Append(MakeJumpEntry("C:\\\x95\x5C", '*'));
  jumps.Append(MakeJumpEntry("D:\\", '1'));
  jumps.Append(MakeJumpEntry("E:\\", '-'));
  jumps.Append(MakeJumpEntry("F:\\", 'F'));
  HMENU menu = BuildJumpPopup(jumps, 2);
  // Identifiers count up from 41189 in list order. The literal is split after \x1E where a hex
  // digit follows, since "\x1EA" would be read as one longer escape; '-' is no hex digit and needs
  // no split.
  EXPECT_EQ(Items(menu), (std::vector<Item>{{41189, "\x1E" "A : C:\\A", false},
                                            {41190, "    C:\\\x95\x5C", true},
                                            {41191, "\x1E" "1 : D:\\", false},
                                            {41192, "\x1E- : E:\\", true},
                                            {41193, "\x1E" "F : F:\\", false}}));
  DestroyMenu(menu);
}

// Three items stay far below the 30 of a column, so the break at the third can only come from its
// '-' key. Unlike in the jump list, that key is not shown: the item gets the four blanks of an
// entry without a key.
TEST_F(PopupTest, LauncherItemsShowTitlesAndAMinusKeyStartsAColumn) {
  launcher.Append(MakeLauncherEntry("Editor", "", "E.EXE", "", 'E', 0));
  launcher.Append(MakeLauncherEntry("Plain", "", "P.EXE", "", '*', 0));
  launcher.Append(MakeLauncherEntry("Next", "", "N.EXE", "", '-', 0));
  HMENU menu = BuildLauncherPopup(launcher, 30);
  EXPECT_EQ(Items(menu), (std::vector<Item>{{41189, "\x1E" "E : Editor", false},
                                            {41190, "    Plain", false},
                                            {41191, "    Next", true}}));
  DestroyMenu(menu);
}

TEST_F(PopupTest, ColumnsBreakAtEveryMultipleOfTheItemsPerColumn) {
  for (int i = 0; i < 61; ++i) jumps.Append(MakeJumpEntry("C:\\", '*'));
  HMENU menu = BuildJumpPopup(jumps, ItemsPerColumn(480, 18));
  std::vector<Item> items = Items(menu);
  ASSERT_EQ(items.size(), 61u);
  // p counts from 1. Item 30 itself opens the second column, so the first holds 29 items, the
  // second items 30 to 59, and the third the last two.
  for (size_t p = 1; p <= items.size(); ++p) EXPECT_EQ(items[p - 1].newColumn, p == 30 || p == 60) << p;
  DestroyMenu(menu);
}

TEST_F(PopupTest, EmptyListsSayNothingIsRegisteredAndChooseNothing) {
  Owner owner;
  ASSERT_TRUE(owner.Create());
  // The outputs start with recognisable values, so the checks after each call show that a refused
  // choice leaves path and flags as they were.
  char path[304] = "unchanged";
  EXPECT_FALSE(ChooseJump(jumps, &owner, POINT{20, 20}, path));
  EXPECT_STREQ(path, "unchanged");
  char program[304] = {}, options[304] = {}, directory[304] = {};
  uint16_t flags = 7;
  EXPECT_FALSE(ChooseLauncherEntry(launcher, &owner, POINT{20, 20}, program, options, directory, &flags));
  EXPECT_EQ(flags, 7);
  // One box from each chooser, in the order of the calls; the two differ in caption as well as in
  // text.
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].caption, "Error!!");
  EXPECT_EQ(boxes.boxes[0].text, "\x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A\x81[\x82\xAA\x93o\x98^\x82\xB3\x82\xEA"
                                 "\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1");  // ディレクトリーが登録されていません
  EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(boxes.boxes[1].caption, "Message!");
  EXPECT_EQ(boxes.boxes[1].text, "\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xAA\x93o\x98^\x82\xB3\x82\xEA\x82\xC4\x82\xA2"
                                 "\x82\xDC\x82\xB9\x82\xF1");  // プログラムが登録されていません
  EXPECT_EQ(boxes.boxes[1].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  owner.Destroy();
}

// The keys drive the real menu loop: the popup opens with nothing selected, so the first Down
// lands on item 1, the second on item 2, and Return takes it. The second path holds a double-byte
// character with the trail byte 5C and must come back whole.
TEST_F(PopupTest, TheChosenItemHandsBackItsEntry) {
  Owner owner;
  ASSERT_TRUE(owner.Create());
  ShowWindow(owner.Handle(), SW_SHOW);
  jumps.Append(MakeJumpEntry("C:\\FIRST", 'A'));
  jumps.Append(MakeJumpEntry("C:\\\x95\x5C\\SECOND", 'B'));
  char path[304] = {};
  Keys({VK_DOWN, VK_DOWN, VK_RETURN});
  ASSERT_TRUE(ChooseJump(jumps, &owner, POINT{40, 40}, path));
  EXPECT_STREQ(path, "C:\\\x95\x5C\\SECOND");
  // The menu outlives the choice: the list still hands it out after ChooseJump has returned, with
  // one item for each entry.
  ASSERT_NE(jumps.Popup(), nullptr);
  EXPECT_EQ(GetMenuItemCount(jumps.Popup()), 2);

  // All four outputs are filled from the one entry. The '|' in the options and the flag bits must
  // come back exactly as they were put in.
  launcher.Append(MakeLauncherEntry("One", "C:\\WORK", "ONE.EXE", "-a|b", 'O', 0x0110));
  char program[304] = {}, options[304] = {}, directory[304] = {};
  uint16_t flags = 0;
  Keys({VK_DOWN, VK_RETURN});
  ASSERT_TRUE(ChooseLauncherEntry(launcher, &owner, POINT{40, 40}, program, options, directory, &flags));
  EXPECT_STREQ(program, "ONE.EXE");
  EXPECT_STREQ(options, "-a|b");
  EXPECT_STREQ(directory, "C:\\WORK");
  EXPECT_EQ(flags, 0x0110);

  // Escape gives false like an empty list does, but without a box: the recorder has seen none in
  // the whole test.
  Keys({VK_ESCAPE});
  EXPECT_FALSE(ChooseLauncherEntry(launcher, &owner, POINT{40, 40}, program, options, directory, &flags));
  EXPECT_TRUE(boxes.boxes.empty());
  owner.Destroy();
}

namespace {

// The observer captures nothing, so what it sees is gathered here at namespace scope; the test
// clears it before each round.
std::vector<std::string> menuTexts;
void RememberMenuText(const HostTextRecord& r) { menuTexts.emplace_back(r.bytes); }

}  // namespace

// A single key press is enough here, with no Down or Return: the character after the mark 1E
// selects and chooses its item at once. The mark is part of the item text but must not reach the
// drawn text.
TEST_F(PopupTest, TheKeyAfterTheMarkChoosesItsItemAndTheMarkIsNeverDrawn) {
  Owner owner;
  ASSERT_TRUE(owner.Create());
  ShowWindow(owner.Handle(), SW_SHOW);
  jumps.Append(MakeJumpEntry("C:\\FIRST", 'A'));
  jumps.Append(MakeJumpEntry("C:\\SECOND", 'b'));
  jumps.Append(MakeJumpEntry("C:\\THIRD", 'C'));
  launcher.Append(MakeLauncherEntry("One", "C:\\WORK", "ONE.EXE", "", 'O', 0));
  launcher.Append(MakeLauncherEntry("Two", "C:\\WORK", "TWO.EXE", "", '2', 0));
  struct Case {
    int vk;
    const char* path;  // null: nothing chosen
  } cases[] = {
      {'C', "C:\\THIRD"},
      {'B', "C:\\SECOND"},  // the key ignores ASCII case
      {'A', "C:\\FIRST"},
  };
  for (const Case& c : cases) {
    menuTexts.clear();
    HostSetTextObserver(RememberMenuText);
    char path[304] = {};
    Keys({c.vk});
    ASSERT_TRUE(ChooseJump(jumps, &owner, POINT{40, 40}, path)) << c.path;
    HostSetTextObserver(nullptr);
    EXPECT_STREQ(path, c.path);
    // Without this check the loop below would also pass if no text had been observed at all.
    ASSERT_FALSE(menuTexts.empty());
    for (const std::string& t : menuTexts) EXPECT_EQ(t.find('\x1E'), std::string::npos) << t;
  }
  // A key no item carries is ignored and the menu stays open for Escape.
  char program[304] = {}, options[304] = {}, directory[304] = {};
  uint16_t flags = 0;
  // Digits work as keys too: '2' picks the second launcher entry.
  Keys({'2'});
  ASSERT_TRUE(ChooseLauncherEntry(launcher, &owner, POINT{40, 40}, program, options, directory, &flags));
  EXPECT_STREQ(program, "TWO.EXE");
  Keys({'Z', VK_ESCAPE});
  EXPECT_FALSE(ChooseLauncherEntry(launcher, &owner, POINT{40, 40}, program, options, directory, &flags));
  owner.Destroy();
}
