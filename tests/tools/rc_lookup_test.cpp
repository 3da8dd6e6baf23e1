// The test script (fixtures/kovra_test.rc), compiled into this test by
// kovra_add_resources, read back through FindResource, LoadString and the
// template readers.
#include "support/resource_bytes.h"
#include "support/sandbox.h"
#include "tools/fixtures/kovra_test_ids.h"
#include "win16/kernel.h"
#include "win16/resources.h"
#include "win16/styles.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads a dialog from the program's own resources and returns it by value. The check is an EXPECT
// because the ASSERT macros need a function returning void. After a failed read the caller
// therefore still gets a template, perhaps an incomplete one, and has to assert the number of
// items before it indexes them.
DialogTemplate Dialog(LPCSTR name) {
  std::string bytes = ResourceBytes(name, RT_DIALOG);
  DialogTemplate dialog;
  EXPECT_TRUE(ReadDialogTemplate(bytes.data(), DWORD(bytes.size()), &dialog)) << "dialog template " << name;
  return dialog;
}

// Gives the first control with this id as a pointer into `dialog.items`. The template must be a
// named variable that outlives the pointer; a temporary would leave it dangling. A missing id is
// recorded as a failure here, so callers need the null check only to avoid a crash.
const DialogItemTemplate* Item(const DialogTemplate& dialog, WORD id) {
  for (const DialogItemTemplate& item : dialog.items) {
    if (item.id == id) return &item;
  }
  ADD_FAILURE() << "no control " << id;
  return nullptr;
}

// Returns the top level of the menu; the contents of a popup hang below it in that item's own
// `items`. As in Dialog, a failed read is reported but does not stop the caller, so sizes are
// asserted before indexing.
std::vector<MenuTemplateItem> Menu(LPCSTR name) {
  std::string bytes = ResourceBytes(name, RT_MENU);
  std::vector<MenuTemplateItem> items;
  EXPECT_TRUE(ReadMenuTemplate(bytes.data(), DWORD(bytes.size()), &items)) << "menu " << name;
  return items;
}

// The base that most expected control styles build on. A control that is not visible has to spell
// out WS_CHILD alone, as the third one of DialogTree does.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

}  // namespace

// ---- FindResource ------------------------------------------------------------

TEST(FindResource, NamesAreFoundWhateverTheirAsciiCase) {
  // The handle serves as the reference: the other spellings must give the same handle, not merely
  // some handle.
  HRSRC written = FindResource(nullptr, "DialogSetSortType", RT_DIALOG);
  ASSERT_NE(written, nullptr);
  for (const char* spelling : {"DIALOGSETSORTTYPE", "dialogsetsorttype", "dIaLoGsEtSoRtTyPe"}) {
    EXPECT_EQ(FindResource(nullptr, spelling, RT_DIALOG), written) << spelling;
  }
  // One character short, one too many and a leading space: the whole name has to match, so neither
  // a prefix nor a trimmed name will do.
  for (const char* other : {"DialogSetSortTyp", "DialogSetSortTypeX", " DialogSetSortType"}) {
    EXPECT_EQ(FindResource(nullptr, other, RT_DIALOG), nullptr) << other;
  }
}

TEST(FindResource, NumberedResourcesAnswerToMakeIntResourceAndHashStrings) {
  HRSRC byNumber = FindResource(nullptr, MAKEINTRESOURCE(IDD_NUMBERED), RT_DIALOG);
  ASSERT_NE(byNumber, nullptr);
  EXPECT_EQ(FindResource(nullptr, "#300", RT_DIALOG), byNumber);
  // The type takes the hash form as well: RT_DIALOG is the number 5, so "#5" names the same type.
  EXPECT_EQ(FindResource(nullptr, "#300", "#5"), byNumber);
  EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(IDI_NUMBERED), RT_ICON), nullptr);
  // A number is not a name, and "#" needs digits.
  EXPECT_EQ(FindResource(nullptr, "300", RT_DIALOG), nullptr);
  EXPECT_EQ(FindResource(nullptr, "#", RT_DIALOG), nullptr);
  EXPECT_EQ(FindResource(nullptr, "#30x", RT_DIALOG), nullptr);
}

TEST(FindResource, TheTypeMustMatch) {
  EXPECT_NE(FindResource(nullptr, "AppMenu", RT_MENU), nullptr);
  EXPECT_EQ(FindResource(nullptr, "AppMenu", RT_DIALOG), nullptr);
  EXPECT_NE(FindResource(nullptr, "AppIcon", RT_ICON), nullptr);
  EXPECT_EQ(FindResource(nullptr, "AppIcon", RT_CURSOR), nullptr);
  // RT_MENU is a number, so the text "MENU" is the name of a different type and must not be taken
  // as a synonym.
  EXPECT_EQ(FindResource(nullptr, "AppMenu", "MENU"), nullptr);
}

TEST(FindResource, MissingNamesAndNullArgumentsFindNothing) {
  EXPECT_EQ(FindResource(nullptr, "NoSuchDialog", RT_DIALOG), nullptr);
  EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(0), RT_DIALOG), nullptr);
  EXPECT_EQ(FindResource(nullptr, nullptr, RT_DIALOG), nullptr);
  EXPECT_EQ(FindResource(nullptr, "AppMenu", nullptr), nullptr);
}

TEST(FindResource, JapaneseNamesAreFoundByTheirCp932Bytes) {
  // The lookup compares bytes, so the name must be in the encoding of the compiled script; the
  // same name in UTF-8 finds nothing. The second byte of キ in CP932 is 0x4C, the ASCII letter L,
  // so folding of case has to treat the stored and the requested name alike.
  EXPECT_NE(FindResource(nullptr, sj(u8"キー配置").c_str(), RT_DIALOG), nullptr);
  EXPECT_EQ(FindResource(nullptr, u8"キー配置", RT_DIALOG), nullptr);
}

TEST(FindResource, AnyHandleThatNamesNoLibraryIsTheProgram) {
  HINSTANCE program = MAKE_HANDLE(HINSTANCE, 0x1234);
  // 0x1234 did not come from LoadLibrary, so the search falls back to the program's resources and
  // gives the same handle as a null module.
  EXPECT_EQ(FindResource(program, "FileMenu", RT_MENU), FindResource(nullptr, "FileMenu", RT_MENU));
}

// ---- Loading -------------------------------------------------------------------

TEST(LoadResource, GivesACopyThatLocksUnlocksAndFrees) {
  HRSRC found = FindResource(nullptr, "AppAccel", RT_ACCELERATOR);
  ASSERT_NE(found, nullptr);
  // Six accelerators of six bytes each, three words for flags, key and id. The 36 bytes compared
  // below are thus the whole resource.
  EXPECT_EQ(SizeofResource(nullptr, found), 6u * 6u);
  HGLOBAL first = LoadResource(nullptr, found);
  HGLOBAL second = LoadResource(nullptr, found);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Two loads of one resource must be two blocks, or the write to `a` below would show through
  // `b`.
  EXPECT_NE(first, second);
  BYTE* a = static_cast<BYTE*>(LockResource(first));
  BYTE* b = static_cast<BYTE*>(LockResource(second));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(std::memcmp(a, b, 36), 0);
  // Writing to one copy leaves the resource and the other copy alone.
  a[0] ^= 0xFF;
  EXPECT_NE(a[0], b[0]);
  // Fetches the resource afresh after the write, so this compares the stored bytes, not a copy
  // made earlier, with the untouched second block.
  EXPECT_EQ(ResourceBytes("AppAccel", RT_ACCELERATOR)[0], char(b[0]));
  // These calls follow the Win16 convention, where FALSE is the good result: UnlockResource
  // returns it when no lock remains, FreeResource when the block was freed. Hence the TRUE further
  // down, when the same handle is freed a second time.
  EXPECT_FALSE(UnlockResource(first));
  EXPECT_FALSE(FreeResource(first));
  EXPECT_EQ(LockResource(first), nullptr);
  EXPECT_TRUE(FreeResource(first));
  // The second block must still be there to unlock and free after the first has gone.
  UnlockResource(second);
  EXPECT_FALSE(FreeResource(second));
}

TEST(LoadResource, BadHandlesGiveNothing) {
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  // A non-null value that no FindResource call returned has to be turned down, not used as if it
  // pointed to an entry.
  EXPECT_EQ(LoadResource(nullptr, MAKE_HANDLE(HRSRC, 0xFFFFFF)), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
  EXPECT_EQ(LockResource(nullptr), nullptr);
  // TRUE means failure here, as there was nothing to free.
  EXPECT_TRUE(FreeResource(nullptr));
}

// ---- LoadString ------------------------------------------------------------------

TEST(LoadString, ReadsEveryStringOfTheTables) {
  struct Case {
    UINT id;
    std::string expected;
  } cases[] = {
      {IDS_FIRST, sj(u8"最初の文字列")},
      {IDS_CONCAT, "abcdef"},
      {IDS_ESCAPES, "tab\there\nquote\"s\\ \x81\x40 A"},
      {IDS_CUT, sj(u8"ab表")},
      {IDS_OTHER_BLOCK, sj(u8"ｺﾋﾟｰ先／移動先(&D)")},
      {IDS_LAST, "the last id"},
  };
  for (const Case& c : cases) {
    char buffer[256];
    // The filler has no zero byte, so the end found by std::string(buffer) below can only be a
    // terminator that LoadString wrote.
    std::memset(buffer, 'x', sizeof buffer);
    // The result counts bytes without the terminator, not characters: "ab表" gives 4.
    EXPECT_EQ(LoadString(nullptr, c.id, buffer, sizeof buffer), int(c.expected.size())) << c.id;
    EXPECT_EQ(std::string(buffer), c.expected) << c.id;
  }
}

TEST(LoadString, CutsToTheBufferWithoutSplittingACharacter) {
  // "ab表": 'a', 'b', then the two bytes of 表 (0x95 0x5C).
  struct Case {
    int size;
    // One byte always goes to the terminator. Size 4 leaves room for three, but the third would be
    // 0x95 without its second byte, so only "ab" is copied and the result stays 2. Size 5 is the
    // first that holds the four bytes, and size 6 adds nothing.
    int copied;
  } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {6, 4}};
  std::string whole = sj(u8"ab表");
  for (const Case& c : cases) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadString(nullptr, IDS_CUT, buffer, c.size), c.copied) << "size " << c.size;
    EXPECT_EQ(std::string(buffer), whole.substr(0, size_t(c.copied))) << "size " << c.size;
    // The byte just past the stated size must keep its filler. The sizes in the table have to stay
    // below the 8 bytes of `buffer` for this index to be valid.
    EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer with size " << c.size;
  }
}

TEST(LoadString, MissingAndEmptyStringsGiveZeroAndAnEmptyBuffer) {
  // A missing string and an empty one look the same to the caller: 0 and a cleared buffer. The id
  // 0x10000 does not fit in 16 bits; cut to a WORD it would turn into 0.
  for (UINT id : {UINT(IDS_EMPTY), UINT(6), UINT(16), UINT(18), UINT(1000), UINT(0x10000)}) {
    char buffer[8] = "old";
    EXPECT_EQ(LoadString(nullptr, id, buffer, sizeof buffer), 0) << id;
    EXPECT_STREQ(buffer, "") << id;
  }
  char untouched[4] = "old";
  // With size 0 there is no room even for a terminator, so the buffer must keep its old text,
  // unlike the cases above.
  EXPECT_EQ(LoadString(nullptr, IDS_FIRST, untouched, 0), 0);
  EXPECT_STREQ(untouched, "old");
  EXPECT_EQ(LoadString(nullptr, IDS_FIRST, nullptr, 10), 0);
}

// ---- Dialog templates ---------------------------------------------------------------

TEST(DialogTemplate, TheSortDialogReadsBackAsWritten) {
  DialogTemplate dialog = Dialog("DialogSetSortType");
  // DS_SETFONT goes with the point size and face name checked below. In the template format these
  // are present only when that bit is set, so a dialog without a font has neither.
  EXPECT_EQ(dialog.style, DWORD(DS_MODALFRAME | WS_POPUP | WS_SYSMENU | WS_CAPTION | DS_SETFONT));
  EXPECT_EQ(dialog.exStyle, 0u);
  EXPECT_EQ(dialog.x, 20);
  EXPECT_EQ(dialog.y, 20);
  EXPECT_EQ(dialog.cx, 236);
  EXPECT_EQ(dialog.cy, 150);
  EXPECT_EQ(dialog.caption, sj(u8"並べ替え"));
  EXPECT_EQ(dialog.pointSize, 9);
  EXPECT_EQ(dialog.faceName, sj(u8"ＭＳ ゴシック"));
  // Menus, classes and texts can be given by number or by name. An ordinal of 0 with an empty text
  // means that none was given.
  EXPECT_EQ(dialog.menu.ordinal, 0);
  EXPECT_EQ(dialog.menu.text, "");
  EXPECT_EQ(dialog.className.text, "");
  ASSERT_EQ(dialog.items.size(), 36u);

  // The controls stay in the order written, which is the tab order.
  EXPECT_EQ(dialog.items.front().id, 5010);
  EXPECT_EQ(dialog.items.back().id, IDCANCEL);

  struct Case {
    WORD id;
    // Held in UTF-8 and converted with sj at the comparison, since the template holds CP932 bytes.
    const char* text;
    DWORD style;
  } cases[] = {
      {5010, u8"並べ替え方法", kChild | BS_GROUPBOX},
      {5011, u8"名前順 (&N)", kChild | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
      {5012, u8"拡張子順 (&E)", kChild | BS_AUTORADIOBUTTON | WS_TABSTOP},
      {5016, u8"なし (&C)", kChild | BS_AUTORADIOBUTTON | WS_TABSTOP},
      {5022, u8"降順 (&B)", kChild | BS_AUTORADIOBUTTON | WS_TABSTOP},
      {5182, u8"ﾌｧｲﾙ属性(&L)", kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
      {5187, u8"実行ﾌｧｲﾙ(&X)", kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
      {5198, u8"&8:", kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
      {5030, u8"属性分類", kChild | BS_GROUPBOX},
      {5208, u8"", kChild | SS_LEFT | WS_GROUP | SS_NOPREFIX},
      {IDOK, u8"&OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
      {IDCANCEL, u8"ｷｬﾝｾﾙ", kChild | BS_PUSHBUTTON | WS_TABSTOP},
  };
  for (const Case& c : cases) {
    const DialogItemTemplate* item = Item(dialog, c.id);
    // Item has already recorded the failure, so the remaining controls can still be checked.
    if (!item) continue;
    EXPECT_EQ(item->text.text, sj(c.text)) << c.id;
    EXPECT_EQ(item->text.ordinal, 0) << c.id;
    // std::hex affects only the failure message, where the id is printed in hexadecimal too: 5011
    // appears as 1393.
    EXPECT_EQ(item->style, c.style) << std::hex << c.id << ": " << item->style;
    // In this table only 5208 falls in the range 5200 to 5299 and is a static. Group boxes, check
    // boxes, radio buttons and push buttons share the BUTTON class and differ in style alone. A
    // new row needs an id that fits this rule.
    EXPECT_EQ(item->className.ordinal, c.id >= 5200 && c.id < 5300 ? CTLCLASS_STATIC : CTLCLASS_BUTTON) << c.id;
  }
  const DialogItemTemplate* name = Item(dialog, 5011);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->x, 10);
  EXPECT_EQ(name->y, 16);
  EXPECT_EQ(name->cx, 64);
  EXPECT_EQ(name->cy, 10);
  EXPECT_EQ(name->exStyle, 0u);
  EXPECT_TRUE(name->creationData.empty());
}

TEST(DialogTemplate, TheDestinationDialogReadsBackAsWritten) {
  DialogTemplate dialog = Dialog("dialoggetdirname");
  EXPECT_EQ(dialog.caption, sj(u8"ﾌｧｲﾙ の ｺﾋﾟｰ／移動"));
  ASSERT_EQ(dialog.items.size(), 10u);
  // 0xFFFF is an id of -1 held in 16 bits. It is kept as it is and can be looked up like the
  // others.
  const WORD order[] = {5201, 5202, 5251, 0xFFFF, 5140, 5181, 5182, 5183, IDOK, IDCANCEL};
  for (size_t i = 0; i < dialog.items.size(); ++i) EXPECT_EQ(dialog.items[i].id, order[i]) << i;

  const DialogItemTemplate* label = Item(dialog, 5202);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text.text, sj(u8"ｺﾋﾟｰ先／移動先(&D)"));
  EXPECT_EQ(label->className.ordinal, CTLCLASS_STATIC);
  const DialogItemTemplate* combo = Item(dialog, 5251);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->className.ordinal, CTLCLASS_COMBOBOX);
  EXPECT_EQ(combo->style, DWORD(kChild | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL));
  EXPECT_EQ(combo->text.text, "");
  const DialogItemTemplate* list = Item(dialog, 5140);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->className.ordinal, CTLCLASS_LISTBOX);
  EXPECT_EQ(list->style, DWORD(kChild | LBS_NOTIFY | WS_BORDER | WS_VSCROLL));
  const DialogItemTemplate* unnamed = Item(dialog, 0xFFFF);
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(unnamed->text.text, sj(u8"動作中の Kovra(&P)"));
  const DialogItemTemplate* jump = Item(dialog, 5183);
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(jump->text.text, sj(u8"ｼﾞｬﾝﾌﾟﾃﾞｨﾚｸﾄﾘ(&J)"));
}

TEST(DialogTemplate, EveryControlStatementHasItsDefaultStyle) {
  DialogTemplate dialog = Dialog("DialogAllControls");
  // No STYLE, CAPTION or FONT: a bordered popup with a system menu.
  EXPECT_EQ(dialog.style, DWORD(WS_POPUP | WS_BORDER | WS_SYSMENU));
  EXPECT_EQ(dialog.pointSize, 0);
  EXPECT_EQ(dialog.faceName, "");
  struct Case {
    WORD id;
    WORD atom;
    // Only what is added to kChild; the loop below puts the two together.
    DWORD style;
  } cases[] = {
      {1, CTLCLASS_STATIC, SS_LEFT | WS_GROUP},
      {2, CTLCLASS_STATIC, SS_RIGHT | WS_GROUP},
      {3, CTLCLASS_STATIC, SS_CENTER | WS_GROUP},
      {4, CTLCLASS_BUTTON, BS_PUSHBUTTON | WS_TABSTOP},
      {5, CTLCLASS_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {6, CTLCLASS_BUTTON, BS_CHECKBOX | WS_TABSTOP},
      {7, CTLCLASS_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP},
      {8, CTLCLASS_BUTTON, BS_3STATE | WS_TABSTOP},
      {9, CTLCLASS_BUTTON, BS_AUTO3STATE | WS_TABSTOP},
      {10, CTLCLASS_BUTTON, BS_RADIOBUTTON | WS_TABSTOP},
      {11, CTLCLASS_BUTTON, BS_AUTORADIOBUTTON | WS_TABSTOP},
      {12, CTLCLASS_BUTTON, BS_GROUPBOX},
      {13, CTLCLASS_EDIT, ES_LEFT | WS_BORDER | WS_TABSTOP},
      {14, CTLCLASS_LISTBOX, LBS_NOTIFY | WS_BORDER},
      {15, CTLCLASS_COMBOBOX, CBS_SIMPLE | WS_TABSTOP},
      {16, CTLCLASS_SCROLLBAR, SBS_HORZ},
      {17, CTLCLASS_STATIC, SS_ICON},
      {18, CTLCLASS_STATIC, SS_ICON | SS_NOPREFIX},
      {19, CTLCLASS_EDIT, ES_LEFT | ES_AUTOHSCROLL},
      {20, CTLCLASS_BUTTON, BS_OWNERDRAW | WS_TABSTOP | WS_DISABLED},
      {21, CTLCLASS_COMBOBOX, CBS_DROPDOWNLIST},
      // A kind given replaces the statement's default kind.
      {22, CTLCLASS_COMBOBOX, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
      {23, CTLCLASS_COMBOBOX, CBS_DROPDOWNLIST | WS_TABSTOP},
      {24, CTLCLASS_BUTTON, BS_AUTORADIOBUTTON | WS_TABSTOP},  // not the radio's 4 added in
      {25, CTLCLASS_STATIC, SS_CENTER | WS_GROUP | SS_NOPREFIX},  // a flag keeps the default kind
  };
  // The loop pairs controls and rows by index, so the counts must agree before `cases[i]` is read,
  // and a new control needs its row at the same place.
  ASSERT_EQ(dialog.items.size(), sizeof cases / sizeof cases[0]);
  for (size_t i = 0; i < dialog.items.size(); ++i) {
    const DialogItemTemplate& item = dialog.items[i];
    EXPECT_EQ(item.id, cases[i].id);
    EXPECT_EQ(item.className.ordinal, cases[i].atom) << item.id;
    EXPECT_EQ(item.style, kChild | cases[i].style) << std::hex << item.id << ": " << item.style;
  }
  // An icon control names its icon, by name or by number; its size is optional.
  EXPECT_EQ(dialog.items[16].text.text, "AppIcon");
  // The ids run from 1, so index 16 is control 17. An omitted size reads back as 0.
  EXPECT_EQ(dialog.items[16].cx, 0);
  // An icon given by number arrives in `ordinal`, one given by name in `text`.
  EXPECT_EQ(dialog.items[17].text.ordinal, IDI_NUMBERED);
  EXPECT_EQ(dialog.items[17].x, 5);
  EXPECT_EQ(dialog.items[17].cy, 8);
  EXPECT_EQ(dialog.items[18].exStyle, DWORD(WS_EX_ACCEPTFILES));
  // Positions are signed 16-bit values: -1 must not come back as 65535.
  EXPECT_EQ(dialog.items[19].x, -1);
  EXPECT_EQ(dialog.items[19].y, -2);
  EXPECT_EQ(dialog.items[19].cx, 30000);
}

TEST(DialogTemplate, ControlStatementsNameCustomAndBuiltInClasses) {
  DialogTemplate dialog = Dialog("DialogTree");
  EXPECT_EQ(dialog.style, DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
  ASSERT_EQ(dialog.items.size(), 3u);
  // A custom class is stored by name with ordinal 0, while a built-in one becomes its class
  // number, as the next two controls show.
  EXPECT_EQ(dialog.items[0].className.ordinal, 0);
  EXPECT_EQ(dialog.items[0].className.text, "TreeListWin");
  EXPECT_EQ(dialog.items[0].style, DWORD(kChild | WS_VSCROLL | WS_TABSTOP | WS_BORDER));
  EXPECT_EQ(dialog.items[1].className.ordinal, CTLCLASS_BUTTON);
  EXPECT_EQ(dialog.items[1].style, DWORD(kChild | BS_DEFPUSHBUTTON | WS_TABSTOP));
  EXPECT_EQ(dialog.items[2].className.ordinal, CTLCLASS_STATIC);
  // WS_CHILD alone: neither WS_VISIBLE nor the WS_GROUP that the plain static statements get may
  // be added here.
  EXPECT_EQ(dialog.items[2].style, DWORD(WS_CHILD | SS_LEFT | SS_NOPREFIX));
  EXPECT_EQ(dialog.items[2].exStyle, DWORD(WS_EX_TRANSPARENT));
}

TEST(DialogTemplate, ExtendedDialogsKeepClassMenuAndExtendedStyles) {
  DialogTemplate dialog = Dialog(MAKEINTRESOURCE(IDD_NUMBERED));
  EXPECT_EQ(dialog.style, DWORD(WS_POPUP | WS_CAPTION | DS_SETFONT));
  EXPECT_EQ(dialog.exStyle, DWORD(WS_EX_TOPMOST));
  EXPECT_EQ(dialog.caption, "ex dialog");
  EXPECT_EQ(dialog.pointSize, 8);
  EXPECT_EQ(dialog.faceName, "System");
  EXPECT_EQ(dialog.className.text, "MyDialogClass");
  EXPECT_EQ(dialog.menu.text, "AppMenu");
  ASSERT_EQ(dialog.items.size(), 1u);
  EXPECT_EQ(dialog.items[0].exStyle, DWORD(WS_EX_TRANSPARENT));

  DialogTemplate empty = Dialog(sj(u8"キー配置").c_str());
  // The menu is given by number here and by name in the dialog above; both forms must survive. A
  // dialog without controls is valid too.
  EXPECT_EQ(empty.menu.ordinal, IDM_NUMBERED);
  EXPECT_TRUE(empty.items.empty());
}

TEST(DialogTemplate, TruncatedOrOverlongDataIsRefused) {
  std::string bytes = ResourceBytes("DialogGetDirName", RT_DIALOG);
  ASSERT_FALSE(bytes.empty());
  DialogTemplate dialog;
  // Tries each shorter length, from 0 to one byte less than the whole, so a missing bounds check
  // at one field would show as an accepted template or a read past the stated size.
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(ReadDialogTemplate(bytes.data(), DWORD(length), &dialog)) << length;
  }
  std::string longer = bytes + '\0';
  // Reading must end exactly at the stated size; a single spare byte is enough for a refusal.
  EXPECT_FALSE(ReadDialogTemplate(longer.data(), DWORD(longer.size()), &dialog));
  EXPECT_FALSE(ReadDialogTemplate(nullptr, 100, &dialog));
  EXPECT_FALSE(ReadDialogTemplate(bytes.data(), DWORD(bytes.size()), nullptr));
  // The same `dialog` has been through the failed reads, and a good read into it must still
  // succeed.
  EXPECT_TRUE(ReadDialogTemplate(bytes.data(), DWORD(bytes.size()), &dialog));
}

// ---- Menu templates ------------------------------------------------------------------

TEST(MenuTemplate, TheFileListPopupReadsBackInOrder) {
  std::vector<MenuTemplateItem> top = Menu("FileMenu");
  ASSERT_EQ(top.size(), 1u);
  ASSERT_EQ(top[0].flags, MF_POPUP);
  // A reference into `top`, which has to stay alive and unchanged while the items are checked.
  const std::vector<MenuTemplateItem>& items = top[0].items;
  // (id, text) in order; 0 with "" is a separator, 0 with a text a popup.
  struct Case {
    WORD id;
    const char* text;
  } cases[] = {
      {0, u8"&O\t開く"}, {46164, u8" \t選択して閲覧 ..."}, {0, ""}, {46193, u8"&R\tﾌｧｲﾙ実行"},
      {46080, u8"&C\tｺﾋﾟｰ"}, {46085, u8"&M\t移動"}, {46086, u8"&D\t削除"}, {0, ""},
      {46112, u8"&P\t圧縮"}, {46128, u8"&U\t解凍"}, {46132, u8"\t自己解凍ﾌｧｲﾙに変換"},
      {0, u8"\tその他のﾌｧｲﾙ処理"}, {0, ""}, {46881, u8" \tﾌｧｲﾙ名をｸﾘｯﾌﾟﾎﾞｰﾄﾞへ"},
      {46880, u8"&L\tﾌﾙﾊﾟｽ名をｸﾘｯﾌﾟﾎﾞｰﾄﾞへ"}, {46882, u8" \t全ﾌｧｲﾙ情報をｸﾘｯﾌﾟﾎﾞｰﾄﾞへ"}, {0, ""},
      {46210, u8"&F\t詳細情報表示"}, {0, ""}, {0, u8"&R\tﾃﾞｨﾚｸﾄﾘ"},
  };
  ASSERT_EQ(items.size(), sizeof cases / sizeof cases[0]);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].id, cases[i].id) << i;
    EXPECT_EQ(items[i].text, sj(cases[i].text)) << i;
    // The table has no column for the flags, so they follow from the other two: 46164 is a string,
    // 0 with "&O\t開く" a popup, 0 with "" a separator.
    WORD kind = cases[i].id ? MF_STRING : *cases[i].text ? MF_POPUP : MF_SEPARATOR;
    EXPECT_EQ(items[i].flags, kind) << i;
    // Popups must have contents and the other kinds must not.
    EXPECT_EQ(items[i].items.empty(), kind != MF_POPUP) << i;
  }
  ASSERT_EQ(items[0].items.size(), 5u);
  EXPECT_EQ(items[0].items[0].id, 46162);
  EXPECT_EQ(items[0].items[4].text, sj(u8"&O\t動作中のアプリで開く..."));
  ASSERT_EQ(items[11].items.size(), 9u);
  EXPECT_EQ(items[11].items[3].flags, MF_SEPARATOR);
  EXPECT_EQ(items[11].items[8].id, 46150);
  ASSERT_EQ(items[19].items.size(), 8u);
  EXPECT_EQ(items[19].items[7].text, sj(u8"&Y\tﾜｲﾙﾄﾞｶｰﾄﾞ設定"));
}

TEST(MenuTemplate, ItemOptionsBecomeFlags) {
  std::vector<MenuTemplateItem> top = Menu("APPMENU");
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].flags, MF_POPUP | MF_HELP);
  EXPECT_EQ(top[0].text, "&File");
  ASSERT_EQ(top[0].items.size(), 3u);
  EXPECT_EQ(top[0].items[0].flags, MF_GRAYED);
  EXPECT_EQ(top[0].items[0].id, CMD_GRAYED);
  EXPECT_EQ(top[0].items[1].flags, MF_CHECKED | MF_DISABLED);
  EXPECT_EQ(top[0].items[2].flags, MF_MENUBARBREAK | MF_MENUBREAK);
  // An item placed directly in the menu bar: without MF_POPUP it carries a command id and has no
  // items.
  EXPECT_EQ(top[1].flags, MF_HELP);
  EXPECT_EQ(top[1].id, CMD_HELP);
  EXPECT_TRUE(top[1].items.empty());
}

TEST(MenuTemplate, TruncatedOrOverlongDataIsRefused) {
  std::string bytes = ResourceBytes("FileMenu", RT_MENU);
  ASSERT_FALSE(bytes.empty());
  std::vector<MenuTemplateItem> items;
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(ReadMenuTemplate(bytes.data(), DWORD(length), &items)) << length;
  }
  std::string longer = bytes + "xx";
  EXPECT_FALSE(ReadMenuTemplate(longer.data(), DWORD(longer.size()), &items));
  // A popup inside a popup inside ... without end.
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += std::string("\x10\0\0\0p\0", 6);
  EXPECT_FALSE(ReadMenuTemplate(deep.data(), DWORD(deep.size()), &items));
}

// ---- Accelerators, bitmaps, icons and cursors ---------------------------------------------

TEST(AcceleratorTable, KeysFlagsAndCommandsReadBack) {
  std::string bytes = ResourceBytes("AppAccel", RT_ACCELERATOR);
  std::vector<AcceleratorEntry> table;
  ASSERT_TRUE(ReadAcceleratorTable(bytes.data(), DWORD(bytes.size()), &table));
  struct Case {
    // Without FVIRTKEY the key is a character and its case is kept, hence 'a' and 'x' beside 'A'.
    WORD flags, key, id;
  } cases[] = {
      {0, 'a', 100},
      {0, 3, CMD_COPY},  // "^C" is Ctrl+C, character 3
      {FALT, 'A', 101},
      {FVIRTKEY | FSHIFT | FCONTROL, 'V', CMD_VIEW},  // virtual keys of letters are upper case
      {FVIRTKEY | FNOINVERT | FALT, 0x79, 102},
      {0, 'x', 103},
  };
  ASSERT_EQ(table.size(), sizeof cases / sizeof cases[0]);
  for (size_t i = 0; i < table.size(); ++i) {
    // The format marks the last entry in its flags word. That mark must not reach the caller: the
    // last entry reads back with flags 0.
    EXPECT_EQ(table[i].flags, cases[i].flags) << i;
    EXPECT_EQ(table[i].key, cases[i].key) << i;
    EXPECT_EQ(table[i].id, cases[i].id) << i;
  }
  // Without the last entry, 30 bytes remain, five whole entries, and yet the table is refused
  // because its end mark is gone. A size divisible by six is not enough. The next line cuts into
  // an entry instead.
  EXPECT_FALSE(ReadAcceleratorTable(bytes.data(), DWORD(bytes.size() - 6), &table));
  EXPECT_FALSE(ReadAcceleratorTable(bytes.data(), DWORD(bytes.size() - 1), &table));
}

TEST(Bitmap, BmpFilesBecomePackedDibs) {
  std::string dib = ResourceBytes("ToolBarBmp", RT_BITMAP);
  // 40-byte header, no colour table, two rows of 3 pixels padded to 12 bytes.
  ASSERT_EQ(dib.size(), 40u + 24u);
  // Puts four bytes together, lowest first. The BYTE casts stop a char such as 0x80 from spreading
  // its sign over the higher bits, and the DWORD cast keeps the top byte from being shifted into
  // the sign of an int.
  auto dword = [&](size_t at) { return DWORD(BYTE(dib[at]) | BYTE(dib[at + 1]) << 8 | BYTE(dib[at + 2]) << 16 | DWORD(BYTE(dib[at + 3])) << 24); };
  EXPECT_EQ(dword(0), 40u);
  EXPECT_EQ(dword(4), 3u);
  EXPECT_EQ(dword(8), 2u);
  // The low byte of the 16-bit bit count is enough, as the depths here are below 256.
  EXPECT_EQ(BYTE(dib[14]), 24);
  EXPECT_EQ(dword(20), 24u);
  // The bottom row comes first: black, grey, white; then red, green, blue (BGR).
  EXPECT_EQ(dib.substr(40, 9), std::string("\0\0\0\x80\x80\x80\xFF\xFF\xFF", 9));
  // The second stored row starts at 40 + 12 = 52. Nine bytes are compared, leaving out the three
  // of padding.
  EXPECT_EQ(dib.substr(52, 9), std::string("\0\0\xFF\0\xFF\0\xFF\0\0", 9));

  std::string mask = ResourceBytes("ToolBarMask", RT_BITMAP);
  // One-bit rows: a two-colour table, then 4-byte rows.
  ASSERT_EQ(mask.size(), 40u + 8u + 8u);
  EXPECT_EQ(BYTE(mask[14]), 1);
  // The leftmost pixel is the highest bit: 0110 in the upper half of the byte is 0x60. The pixels
  // start at 48, after the 40-byte header and the 8-byte colour table.
  EXPECT_EQ(BYTE(mask[48]), 0x60);  // bottom row 0110
  EXPECT_EQ(BYTE(mask[52]), 0x90);  // top row 1001
}

TEST(Bitmap, XpmDrawingsBecomeTwentyFourBitDibs) {
  std::string dib = ResourceBytes("KovraSymbolS", RT_BITMAP);
  // Four pixels of three bytes make 12, already a multiple of four, so these rows need no padding.
  // The third stored row, the top one, starts at 40 + 2 * 12 = 64.
  ASSERT_EQ(dib.size(), 40u + 3u * 12u);
  EXPECT_EQ(BYTE(dib[4]), 4);
  EXPECT_EQ(BYTE(dib[8]), 3);
  EXPECT_EQ(BYTE(dib[14]), 24);
  // Bottom row "bgrr": blue, green, red, red.
  EXPECT_EQ(dib.substr(40, 12), std::string("\xFF\0\0\0\xFF\0\0\0\xFF\0\0\xFF", 12));
  // Top row "rgbw"; "#FFF" is white.
  EXPECT_EQ(dib.substr(64, 12), std::string("\0\0\xFF\0\xFF\0\xFF\0\0\xFF\xFF\xFF", 12));
}

TEST(Image, IconsAndCursorsKeepTransparencyAndTheHotSpot) {
  struct Case {
    LPCSTR name;
    LPCSTR type;
    WORD width, height, hotX, hotY;
    // The high byte is the opacity: 0x00000000 is transparent, 0xFF000000 solid black.
    DWORD topLeft, secondPixel;
  } cases[] = {
      {"AppIcon", RT_ICON, 4, 4, 0, 0, 0x00000000, 0xFF000000},
      {MAKEINTRESOURCE(IDI_NUMBERED), RT_ICON, 4, 4, 0, 0, 0x00000000, 0xFF000000},
      {"DRPFIL_SINGLE", RT_CURSOR, 3, 3, 1, 2, 0xFF000000, 0x00000000},
  };
  for (const Case& c : cases) {
    std::string bytes = ResourceBytes(c.name, c.type);
    ImageTemplate image;
    ASSERT_TRUE(ReadImageTemplate(bytes.data(), DWORD(bytes.size()), &image));
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.hotX, c.hotX);
    EXPECT_EQ(image.hotY, c.hotY);
    ASSERT_EQ(image.pixels.size(), size_t(c.width) * c.height);
    EXPECT_EQ(image.pixels[0], c.topLeft);
    EXPECT_EQ(image.pixels[1], c.secondPixel);
    // Comes after the checks on `image` because it passes the same variable to a read that fails.
    EXPECT_FALSE(ReadImageTemplate(bytes.data(), DWORD(bytes.size() - 1), &image));
  }
  std::string icon = ResourceBytes("AppIcon", RT_ICON);
  ImageTemplate image;
  ASSERT_TRUE(ReadImageTemplate(icon.data(), DWORD(icon.size()), &image));
  // Pixels run from the top row down, unlike in a DIB. With a width of 4, index 5 is the second
  // pixel of the second row.
  EXPECT_EQ(image.pixels[5], 0xFFC0C0C0u);  // "oo" in the second row
}

// ---- The registry ------------------------------------------------------------------------

TEST(ResourceTable, RegisteredTablesAreFoundUntilTheyAreRemoved) {
  // Static storage keeps the bytes, the entries and the table alive for as long as they are
  // registered.
  static const BYTE kBytes[] = {'h', 'i'};
  // Type 10 is RT_RCDATA. The first entry goes by name with number 0, the second by number 7 with
  // no name. Both use the same bytes, so the sizes 2 and 1 show which one was found.
  static const ResourceEntry kEntries[] = {{10, 0, "TestData", kBytes, 2}, {10, 7, nullptr, kBytes, 1}};
  static const ResourceTable kTable = {kEntries, 2};
  EXPECT_EQ(FindResource(nullptr, "TestData", RT_RCDATA), nullptr);
  RegisterResourceTable(&kTable);
  RegisterResourceTable(&kTable);  // entered once
  HRSRC named = FindResource(nullptr, "testdata", RT_RCDATA);
  HRSRC numbered = FindResource(nullptr, MAKEINTRESOURCE(7), RT_RCDATA);
  ASSERT_NE(named, nullptr);
  ASSERT_NE(numbered, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, named), 2u);
  EXPECT_EQ(SizeofResource(nullptr, numbered), 1u);
  // One removal is enough although the table was registered twice, so registrations are not
  // counted.
  UnregisterResourceTable(&kTable);
  EXPECT_EQ(FindResource(nullptr, "TestData", RT_RCDATA), nullptr);
  // The old handles name nothing now.
  EXPECT_EQ(SizeofResource(nullptr, named), 0u);
  EXPECT_EQ(LoadResource(nullptr, named), nullptr);
  // Removing a table that is no longer registered must do nothing, in particular not take out
  // another one.
  UnregisterResourceTable(&kTable);
  // The script's own resources are untouched.
  EXPECT_NE(FindResource(nullptr, "AppMenu", RT_MENU), nullptr);
}
