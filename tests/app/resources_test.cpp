// The program's resource script (app/resources/kovra16.rc), compiled into this
// test: the main menu, the file list's popup and the dialog templates read
// back through FindResource and the template readers.
#include "app/resources/menu_ids.h"
#include "base/command_codes.h"
#include "commands/command_table.h"
#include "support/resource_bytes.h"
#include "support/sandbox.h"
#include "tests/app/dialog_tables.h"
#include "win16/resources.h"
#include "win16/styles.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// EXPECT is used here because an ASSERT needs a function that returns void. A missing or
// unreadable menu is therefore recorded as a failure, but the function still returns what was
// read, so callers check the size before they index the result.
std::vector<MenuTemplateItem> Menu(LPCSTR name) {
  std::string bytes = ResourceBytes(name, RT_MENU);
  std::vector<MenuTemplateItem> items;
  EXPECT_FALSE(bytes.empty()) << "no menu " << name;
  EXPECT_TRUE(ReadMenuTemplate(bytes.data(), DWORD(bytes.size()), &items)) << "menu " << name;
  return items;
}

// Every command item below `items`, popups descended into, in menu order.
void CollectCommands(const std::vector<MenuTemplateItem>& items, std::vector<const MenuTemplateItem*>* out) {
  // The pointers pushed to `out` refer into `items` itself, so the vector passed in must outlive
  // them and must not be changed meanwhile. A popup contributes its children but not its own row.
  for (const MenuTemplateItem& item : items) {
    if (item.flags & MF_POPUP) {
      CollectCommands(item.items, out);
    } else if (!(item.flags & MF_SEPARATOR)) {
      out->push_back(&item);
    }
  }
}

std::vector<const MenuTemplateItem*> AppMenuCommands() {
  // Static, because the returned pointers point into this vector and would dangle if it were
  // destroyed on return. It also means the menu is parsed once, so a failure to read it is
  // reported by the test that happens to call first.
  static const std::vector<MenuTemplateItem> menu = Menu("AppMenu");
  std::vector<const MenuTemplateItem*> commands;
  CollectCommands(menu, &commands);
  return commands;
}

// ---- menu_ids.h against the command codes -----------------------------------

struct IdPair {
  // Spelled as in menu_ids.h, since it is the key under which the header's lines are looked up.
  const char* name;
  int scriptValue;
  int code;
};

// PAIR(COPY) becomes {"IDM_COPY", IDM_COPY, CMD_COPY}. The string is built from the same word as
// the two constants, so name and values cannot drift apart, and a word lacking either constant
// does not compile.
#define PAIR(x) {"IDM_" #x, IDM_##x, CMD_##x}
// A #define added to menu_ids.h needs an entry here, or MenuIds.EveryDefineEqualsItsCommandCode
// fails. For a range, the _FIRST and _LAST entries compare just its two ends.
const IdPair kIdPairs[] = {
    PAIR(QUIT_DIALOG), PAIR(QUIT), PAIR(QUIT_ALL), PAIR(LOG_OFF), PAIR(RESTART_WINDOWS), PAIR(EXIT_WINDOWS),
    PAIR(VIEW), PAIR(EDIT), PAIR(VIEW_DEFAULT), PAIR(EDIT_DEFAULT), PAIR(OPEN_WITH), PAIR(DROP_OPEN),
    PAIR(COMMAND_LINE), PAIR(RUN_CONFIRM), PAIR(RUN_AT_ONCE), PAIR(AUTO_VIEW_CONFIRM), PAIR(AUTO_EDIT_CONFIRM),
    PAIR(AUTO_VIEW_RUN), PAIR(AUTO_EDIT_RUN), PAIR(COPY), PAIR(COPY_BROWSE), PAIR(COPY_TREE), PAIR(MOVE),
    PAIR(MOVE_BROWSE), PAIR(MOVE_TREE), PAIR(DELETE), PAIR(COMPRESS), PAIR(COMPRESS_BROWSE), PAIR(COMPRESS_TREE),
    PAIR(EXTRACT), PAIR(EXTRACT_BROWSE), PAIR(EXTRACT_TREE), PAIR(MAKE_SFX), PAIR(SFX_TO_ARCHIVE), PAIR(ISH_MAKE),
    PAIR(ISH_RESTORE), PAIR(SPLIT), PAIR(JOIN), PAIR(RENAME), PAIR(ATTRIBUTES), PAIR(TIME_STAMP), PAIR(DETAILS),
    PAIR(CLIP_FULL_PATHS), PAIR(CLIP_NAMES), PAIR(CLIP_LISTING), PAIR(MARK), PAIR(MARK_ALL), PAIR(INVERT_MARKS),
    PAIR(MARK_WILDCARD), PAIR(SEARCH_START), PAIR(MAKE_DIR), PAIR(CHANGE_DRIVE), PAIR(CHANGE_DIR),
    PAIR(PARENT_DIR), PAIR(ROOT_DIR), PAIR(TREE), PAIR(JUMP), PAIR(NUMBER_JUMP_FIRST), PAIR(NUMBER_JUMP_LAST),
    PAIR(VOLUME_LABEL), PAIR(SORT), PAIR(WILDCARD), PAIR(DISPLAY_ITEMS_FIRST), PAIR(DISPLAY_ITEMS_LAST),
    PAIR(REFRESH), PAIR(FILE_SEARCH), PAIR(LAUNCHER), PAIR(NUMBER_LAUNCHER_FIRST), PAIR(NUMBER_LAUNCHER_LAST),
    PAIR(TASK_SWITCHER), PAIR(ARCHIVER_COMMAND), PAIR(NEXT_INSTANCE), PAIR(CHOOSE_INSTANCE), PAIR(NEW_INSTANCE),
    PAIR(MAXIMIZE), PAIR(MINIMIZE), PAIR(MINIMIZE_ALL), PAIR(ARRANGE_STACKED), PAIR(ARRANGE_SIDE_BY_SIDE),
    PAIR(TILE), PAIR(CASCADE), PAIR(OPT_FILE_OPERATIONS), PAIR(OPT_PATHS), PAIR(OPT_WINDOW), PAIR(OPT_DISPLAY),
    PAIR(OPT_DEFAULT_SORT), PAIR(OPT_VIEWER_EDITOR), PAIR(OPT_KEYS), PAIR(OPT_COLORS), PAIR(OPT_LAUNCHER),
    PAIR(OPT_NUMBER_LAUNCHER), PAIR(OPT_JUMP), PAIR(OPT_NUMBER_JUMP), PAIR(OPT_EXTENSIONS), PAIR(OPT_INFO_FONT),
    PAIR(OPT_LIST_FONT), PAIR(OPT_TREE_FONT), PAIR(OPT_UNLHA), PAIR(OPT_UNZIP), PAIR(OPT_UNARJ),
    PAIR(OPT_ISH_MAKE), PAIR(OPT_ISH_RESTORE), PAIR(HELP), PAIR(QUICK_HELP), PAIR(ABOUT), PAIR(DLL_VERSIONS),
};
#undef PAIR

}  // namespace

// The check runs twice: first on the constants as compiled, then on the text of the header. The
// first pass sees only what kIdPairs lists; the second finds the names that the table lacks.
TEST(MenuIds, EveryDefineEqualsItsCommandCode) {
  std::map<std::string, const IdPair*> known;
  for (const IdPair& pair : kIdPairs) {
    EXPECT_EQ(pair.scriptValue, pair.code) << pair.name;
    known[pair.name] = &pair;
  }
  // Every #define of the header is checked, so a code added there without a
  // counterpart here fails.
  std::ifstream header(std::string(KOVRA_SOURCE_DIR) + "/app/resources/menu_ids.h");
  // The header is read from the source tree while the test runs, so the sources must be present at
  // KOVRA_SOURCE_DIR. Stopping here gives the true cause; otherwise the loop would read nothing
  // and the count at the end would fail instead.
  ASSERT_TRUE(header) << "cannot read menu_ids.h";
  std::string line;
  int defines = 0;
  while (std::getline(header, line)) {
    std::istringstream words(line);
    std::string directive, name;
    words >> directive >> name;
    // Blank lines, comments and other directives fail the first comparison. The include guard is
    // skipped by name because it has no command code. A directive written "# define" would split
    // into two words and not be recognised.
    if (directive != "#define" || name == "KOVRA_MENU_IDS_H") continue;
    ++defines;
    auto found = known.find(name);
    if (found == known.end()) {
      ADD_FAILURE() << name << " is not compared with its command code";
      continue;
    }
    // Extraction into an int reads decimal digits, so the header must write plain decimal numbers.
    // A value such as 0xB400 would be read as 0 and reported as a mismatch.
    int written = 0;
    words >> written;
    EXPECT_EQ(written, found->second->code) << name;
  }
  // This catches the opposite gap: a pair whose name has no #define line in the header leaves
  // `known` larger than the count. Unknown names are counted too, but each of those has already
  // been reported above.
  EXPECT_EQ(defines, int(known.size())) << "a pair of the test has no #define";
}

// ---- AppMenu ----------------------------------------------------------------

TEST(AppMenu, HasTheSevenTopMenusInOrder) {
  const std::vector<MenuTemplateItem> menu = Menu("AppMenu");
  // Initialising a const char* from a u8 literal works up to C++17; from C++20 on these literals
  // have type char8_t, and the tables here would not compile unless that type is switched off.
  const char* const kTitles[] = {u8"システム(&S)", u8"ファイル(&F)", u8"ディレクトリ(&D)", u8"ツール(&T)",
                                 u8"ウインドウ(&W)", u8"オプション(&O)", u8"ヘルプ(&H)"};
  // Must be fatal: the loop runs to menu.size() and indexes kTitles with the same counter, so a
  // menu with an extra entry would read past the array.
  ASSERT_EQ(menu.size(), std::size(kTitles));
  for (size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].text, sj(kTitles[i])) << "top menu " << i;
    EXPECT_TRUE(menu[i].flags & MF_POPUP) << "top menu " << i;
    EXPECT_FALSE(menu[i].items.empty()) << "top menu " << i;
  }
}

TEST(AppMenu, EveryItemIsANamedCommandAndAppearsOnce) {
  std::unique_ptr<CommandTable> table = CommandTable::Build();
  std::set<WORD> seen;
  for (const MenuTemplateItem* item : AppMenuCommands()) {
    EXPECT_TRUE(table->Find(item->id).found) << "menu item " << item->id << " is not in the command table";
    // insert() returns false in `second` when the id is already in the set, so the failure falls
    // on the later of two equal items.
    EXPECT_TRUE(seen.insert(item->id).second) << "menu item " << item->id << " appears twice";
    // Both ends of the range are excluded from the menu: 41060 and 41082 fail, while 41059 and
    // 41083 pass.
    EXPECT_FALSE(item->id >= 41060 && item->id <= 41082) << item->id << " is a frame command";
    EXPECT_NE(item->id, CMD_NONE);
    EXPECT_FALSE(item->text.empty()) << item->id;
  }
}

// Every named command has a menu item except the ones that only make sense on
// a key: cursor movement, range marking, "none", and the codes without effect.
TEST(AppMenu, EveryNamedCommandWithAnEffectHasAnItem) {
  // The set works in both directions: a code listed here must be absent from the menu, and a named
  // command not listed must be present. Giving one of these commands a menu item therefore also
  // means taking it out of this set.
  const std::set<DWORD> keyOnly = {
      CMD_NONE,          CMD_CURSOR_FIRST,      CMD_CURSOR_LAST,         CMD_SCREEN_TOP,
      CMD_SCREEN_END,    CMD_CURSOR_UP,         CMD_CURSOR_DOWN,         CMD_COLUMN_BACK,
      CMD_COLUMN_FORWARD, CMD_PAGE_BACK,        CMD_PAGE_FORWARD,        CMD_MARK_UP,
      CMD_MARK_DOWN,     CMD_MARK_COLUMN_BACK,  CMD_MARK_COLUMN_FORWARD, CMD_MARK_PAGE_BACK,
      CMD_MARK_PAGE_FORWARD, CMD_OPT_ZIPJ,      CMD_OPT_TAR,             CMD_OPT_CAB,
      CMD_OPT_UNRAR,     CMD_SHELL_INFO};
  std::set<DWORD> inMenu;
  for (const MenuTemplateItem* item : AppMenuCommands()) inMenu.insert(item->id);
  std::unique_ptr<CommandTable> table = CommandTable::Build();
  for (const CommandCategory& category : table->categories()) {
    // A code found in several categories is simply checked again, which does no harm because
    // `inMenu` is a set.
    for (const CommandEntry& entry : category.entries) {
      if (keyOnly.count(entry.code)) {
        EXPECT_FALSE(inMenu.count(entry.code)) << std::hex << entry.code << " has no place in the menu";
      } else {
        EXPECT_TRUE(inMenu.count(entry.code)) << "no menu item for 0x" << std::hex << entry.code;
      }
    }
  }
}

// The items whose texts the program names itself.
TEST(AppMenu, ItemsNamedByTheProgramHaveTheirTexts) {
  struct Case {
    WORD id;
    const char* text;
    bool grayed;  // enabled only while its archiver library is loaded
  };
  const Case kCases[] = {
      {48192, u8"UNLHA 設定...", true},
      {48193, u8"UNZIP 設定...", true},
      {48197, u8"UNARJ 設定...", true},
      {48198, u8"ISH作成設定...", true},
      {48199, u8"ISH復元設定...", true},
      {48133, u8"ﾌｧｲﾙの並べ方の設定...", false},
      {46352, u8"表示項目：ユーザー設定状態", false},
      {46353, u8"表示項目：ファイル名", false},
      {46354, u8"表示項目：ファイル名＋サイズ", false},
      {46355, u8"表示項目：ファイル名＋サイズ＋日付", false},
      {46356, u8"表示項目：ファイル名＋サイズ＋日付＋時刻", false},
      {46357, u8"表示項目：ファイル名＋サイズ＋日付＋時刻＋属性", false},
      {46358, u8"表示項目：全項目表示＆ファイル１列", false},
  };
  // Later items would replace earlier ones with the same id;
  // AppMenu.EveryItemIsANamedCommandAndAppearsOnce is what establishes that ids are unique.
  std::map<WORD, const MenuTemplateItem*> byId;
  for (const MenuTemplateItem* item : AppMenuCommands()) byId[item->id] = item;
  for (const Case& c : kCases) {
    auto found = byId.find(c.id);
    // Fatal because the next lines dereference `found`. The cases after a missing id are then not
    // examined.
    ASSERT_NE(found, byId.end()) << c.id;
    EXPECT_EQ(found->second->text, sj(c.text)) << c.id;
    // Compared for equality, so an item that is grayed without being marked so in the table fails
    // just like one that should be grayed and is not.
    EXPECT_EQ(bool(found->second->flags & MF_GRAYED), c.grayed) << c.id;
  }
}

// The commands of each top menu run where the main window expects them: the
// System, File, Directory and Tools menus in the file list window (the main
// window passes their codes on), Window, Options and Help in the main window,
// except the maximize and the two minimize commands of the Window menu.
TEST(AppMenu, TopMenusRunWhereTheMainWindowSendsThem) {
  // A new command in the Window, Options or Help menu has to be added here, or to `windowPassedOn`
  // if the main window hands it on; otherwise it is reported as running in the file list.
  const std::set<WORD> mainWindowOwn = {
      CMD_ARRANGE_STACKED, CMD_ARRANGE_SIDE_BY_SIDE, CMD_CASCADE, CMD_TILE,
      CMD_OPT_FILE_OPERATIONS, CMD_OPT_PATHS, CMD_OPT_WINDOW, CMD_OPT_DISPLAY, CMD_OPT_DEFAULT_SORT,
      CMD_OPT_VIEWER_EDITOR, CMD_OPT_KEYS, CMD_OPT_COLORS, CMD_OPT_LAUNCHER, CMD_OPT_NUMBER_LAUNCHER,
      CMD_OPT_JUMP, CMD_OPT_NUMBER_JUMP, CMD_OPT_EXTENSIONS, CMD_OPT_INFO_FONT, CMD_OPT_LIST_FONT,
      CMD_OPT_TREE_FONT, CMD_OPT_UNLHA, CMD_OPT_UNZIP, CMD_OPT_UNARJ, CMD_OPT_ISH_MAKE, CMD_OPT_ISH_RESTORE,
      CMD_QUICK_HELP, CMD_HELP, CMD_ABOUT, CMD_DLL_VERSIONS};
  const std::set<WORD> windowPassedOn = {CMD_MAXIMIZE, CMD_MINIMIZE, CMD_MINIMIZE_ALL};
  const std::vector<MenuTemplateItem> menu = Menu("AppMenu");
  // The indexes below depend on this order of menus: 0 to 3 are System, File, Directory and Tools,
  // 4 is Window, 5 and 6 are Options and Help.
  ASSERT_EQ(menu.size(), 7u);
  for (size_t top = 0; top < menu.size(); ++top) {
    std::vector<const MenuTemplateItem*> commands;
    CollectCommands(menu[top].items, &commands);
    for (const MenuTemplateItem* item : commands) {
      bool own = mainWindowOwn.count(item->id) > 0;
      if (top < 4) {
        EXPECT_FALSE(own) << "menu " << top << " item " << item->id << " runs in the main window";
      } else if (top == 4 && windowPassedOn.count(item->id)) {
        EXPECT_FALSE(own) << item->id;
      } else {
        EXPECT_TRUE(own) << "menu " << top << " item " << item->id << " would run in the file list";
      }
    }
  }
}

// ---- FileMenu ---------------------------------------------------------------

namespace {

// One row of the popup: depth 0 is its first level; a popup row is followed
// by its items one level deeper; id 0 with an empty text is a separator.
struct PopupRow {
  int depth;
  // Popup rows carry 0 here as well, so an id of 0 alone does not mark a separator.
  WORD id;
  const char* text;
  bool popup;
};

// Texts are compared exactly, including what stands before the tab: " \t" with a space and "\t"
// without one are different texts. Changing the script's popup means changing the row at the same
// position here.
const PopupRow kFileMenu[] = {
    {0, 0, u8"&O\t開く", true},
    {1, 46162, u8"&V\t閲覧", false},
    {1, 46160, u8"&E\t編集", false},
    {1, 46163, u8" \tﾃﾞﾌｫﾙﾄﾋﾞｭﾜｰで閲覧", false},
    {1, 46161, u8" \tﾃﾞﾌｫﾙﾄｴﾃﾞｨﾀｰで編集", false},
    {1, 46165, u8"&O\t動作中のアプリで開く...", false},
    {0, 46164, u8" \t選択して閲覧 ...", false},
    {0, 0, "", false},
    {0, 46193, u8"&R\tﾌｧｲﾙ実行", false},
    {0, 46080, u8"&C\tｺﾋﾟｰ", false},
    {0, 46085, u8"&M\t移動", false},
    {0, 46086, u8"&D\t削除", false},
    {0, 0, "", false},
    {0, 46112, u8"&P\t圧縮", false},
    {0, 46128, u8"&U\t解凍", false},
    {0, 46132, u8"\t自己解凍ﾌｧｲﾙに変換", false},
    {0, 0, u8"\tその他のﾌｧｲﾙ処理", true},
    {1, 46208, u8"&N\t名前変更", false},
    {1, 46337, u8"&A\t属性変更", false},
    {1, 46209, u8"&T\tﾀｲﾑｽﾀﾝﾌﾟ変更", false},
    {1, 0, "", false},
    {1, 46144, u8"&B\t分割", false},
    {1, 46145, u8" \t結合", false},
    {1, 0, "", false},
    {1, 46149, u8"&I\tISH形式に変換", false},
    {1, 46150, u8" \tISH形式の復元", false},
    {0, 0, "", false},
    {0, 46881, u8" \tﾌｧｲﾙ名をｸﾘｯﾌﾟﾎﾞｰﾄﾞへ", false},
    {0, 46880, u8"&L\tﾌﾙﾊﾟｽ名をｸﾘｯﾌﾟﾎﾞｰﾄﾞへ", false},
    {0, 46882, u8" \t全ﾌｧｲﾙ情報をｸﾘｯﾌﾟﾎﾞｰﾄﾞへ", false},
    {0, 0, "", false},
    {0, 46210, u8"&F\t詳細情報表示", false},
    {0, 0, "", false},
    {0, 0, u8"&R\tﾃﾞｨﾚｸﾄﾘ", true},
    {1, 46592, u8"&L\tﾄﾞﾗｲﾌﾞ変更", false},
    {1, 46593, u8"&H\tﾃﾞｨﾚｸﾄﾘ変更", false},
    {1, 46625, u8"&J\tｼﾞｬﾝﾌﾟ", false},
    {1, 46624, u8"&T\tﾂﾘｰ", false},
    {1, 46598, u8"&K\tﾃﾞｨﾚｸﾄﾘ作成", false},
    {1, 0, "", false},
    {1, 46336, u8"&S\t並べ替え", false},
    {1, 46338, u8"&Y\tﾜｲﾙﾄﾞｶｰﾄﾞ設定", false},
};

// Walks depth first, putting a popup before its children, which is the order in which kFileMenu is
// written. Unlike CollectCommands it keeps popups and separators, because their positions are
// compared too. The first popup yields a row of depth 0, then its five items at depth 1, then
// 46164 at depth 0 again. The pointers refer into `items`.
void Flatten(const std::vector<MenuTemplateItem>& items, int depth, std::vector<std::pair<int, const MenuTemplateItem*>>* out) {
  for (const MenuTemplateItem& item : items) {
    out->push_back({depth, &item});
    if (item.flags & MF_POPUP) Flatten(item.items, depth + 1, out);
  }
}

}  // namespace

TEST(FileMenu, FirstSubmenuMatchesThePopupItemByItem) {
  const std::vector<MenuTemplateItem> menu = Menu("FileMenu");
  ASSERT_FALSE(menu.empty());
  // The popup proper is the submenu of the template's first entry. That entry's own text is not
  // compared, and the rows start with its children at depth 0.
  ASSERT_TRUE(menu[0].flags & MF_POPUP);
  std::vector<std::pair<int, const MenuTemplateItem*>> rows;
  Flatten(menu[0].items, 0, &rows);
  // Fatal for the sake of the indexing below, and because one inserted or dropped row would shift
  // those after it and bury the cause under follow-up failures.
  ASSERT_EQ(rows.size(), std::size(kFileMenu));
  for (size_t i = 0; i < rows.size(); ++i) {
    const PopupRow& want = kFileMenu[i];
    const MenuTemplateItem& got = *rows[i].second;
    // Derived rather than stored: a popup row also has id 0, so the popup flag has to be looked at
    // as well.
    bool separator = want.id == 0 && !want.popup;
    EXPECT_EQ(rows[i].first, want.depth) << "row " << i;
    EXPECT_EQ(got.id, want.id) << "row " << i;
    EXPECT_EQ(got.text, sj(want.text)) << "row " << i;
    // A masked flag keeps its bit value, so MF_POPUP gives 16, not 1. The bool conversion is
    // needed before comparing it with a bool.
    EXPECT_EQ(bool(got.flags & MF_POPUP), want.popup) << "row " << i;
    EXPECT_EQ(bool(got.flags & MF_SEPARATOR), separator) << "row " << i;
    EXPECT_FALSE(got.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) << "row " << i;
  }
}

// ---- Dialog templates ---------------------------------------------------------

namespace {

// Reduces a control's class and style to the Kind used in the dialog tables. A class given by name
// rather than by a predefined ordinal has ordinal 0 and counts as Custom; so does a button type
// not listed below.
Kind KindOf(const DialogItemTemplate& item) {
  if (item.className.ordinal == 0) return Kind::Custom;
  switch (item.className.ordinal) {
    case CTLCLASS_BUTTON:
      // The low four bits of a button's style hold its type as a number, not as separate flags, so
      // they are masked out and compared whole. A style of 0x50010009 gives 9, BS_AUTORADIOBUTTON,
      // and so Radio. Testing single bits would confuse the types.
      switch (item.style & 0xF) {
        case BS_PUSHBUTTON: return Kind::Push;
        case BS_DEFPUSHBUTTON: return Kind::DefPush;
        case BS_CHECKBOX:
        // The automatic and the plain variant share one Kind, so the tables do not tell which of
        // the two a template uses.
        case BS_AUTOCHECKBOX: return Kind::Check;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return Kind::Radio;
        case BS_GROUPBOX: return Kind::Group;
        case BS_OWNERDRAW: return Kind::OwnerDraw;
        default: return Kind::Custom;
      }
    case CTLCLASS_STATIC: return (item.style & 0xF) == SS_ICON ? Kind::Icon : Kind::Static;
    case CTLCLASS_EDIT: return Kind::Edit;
    case CTLCLASS_LISTBOX: return Kind::ListBox;
    case CTLCLASS_COMBOBOX: return Kind::ComboBox;
    default: return Kind::Custom;
  }
}

// The height a control takes on the dialog: a drop-down combo box's list
// opens over the controls below it.
short ShownHeight(const DialogItemTemplate& item) {
  // A combo box 60 units high counts as 12, one of 10 stays 10. The template argument is spelled
  // out because `cy` and the literal 12 have different types, from which std::min could not deduce
  // one.
  return KindOf(item) == Kind::ComboBox ? std::min<short>(item.cy, 12) : item.cy;
}

// Every dialog the test knows, from all the tables.
std::vector<const DialogSpec*> AllDialogs() {
  // The pointers lead into the tables themselves and are kept as test parameters, so the table
  // functions must return references to objects that live as long as the tests run. A new table
  // has to be added to this list, or its dialogs go untested.
  std::vector<const DialogSpec*> all;
  for (const auto* group : {&SortDialogs(), &ProgressDialogs(), &InputDialogs(), &OptionDialogs(),
                            &PickerAndFileDialogs(), &KeyAndListDialogs(),
                            &ArchiveDialogs()}) {
    for (const DialogSpec& spec : *group) all.push_back(&spec);
  }
  return all;
}

class DialogTemplates : public ::testing::TestWithParam<const DialogSpec*> {
 protected:
  // Runs before each parameterised test, so the bodies find `dialog_` already filled. A fatal
  // failure in SetUp makes GoogleTest skip the body, which therefore need not cope with a
  // half-read template.
  void SetUp() override {
    std::string bytes = ResourceBytes(GetParam()->name, RT_DIALOG);
    ASSERT_FALSE(bytes.empty()) << "no dialog template " << GetParam()->name;
    ASSERT_TRUE(ReadDialogTemplate(bytes.data(), DWORD(bytes.size()), &dialog_));
  }
  DialogTemplate dialog_;
};

// GoogleTest appends this to the test's name and accepts only letters, digits and underscores,
// without duplicates. A dialog name in the tables has to keep to that.
std::string NameOf(const ::testing::TestParamInfo<const DialogSpec*>& info) { return info.param->name; }

}  // namespace

TEST_P(DialogTemplates, IsFoundWhateverTheCaseOfItsName) {
  std::string upper = GetParam()->name;
  // The cast matters because std::toupper is undefined for negative values other than EOF, which a
  // plain char above 127 can be.
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_NE(FindResource(nullptr, upper.c_str(), RT_DIALOG), nullptr) << upper;
}

TEST_P(DialogTemplates, HasItsCaptionAndTheSystemFont) {
  const DialogSpec& spec = *GetParam();
  // A null caption and an empty one mean different things: null stands for a dialog without a
  // title bar, "" for one that has a bar with no text in it yet.
  if (spec.caption) {
    // An empty caption is one the program sets when the dialog opens.
    EXPECT_EQ(dialog_.caption, sj(spec.caption));
    EXPECT_TRUE(dialog_.style & WS_CAPTION);
  } else {
    // WS_CAPTION combines two bits, WS_BORDER and WS_DLGFRAME, so a dialog without a caption must
    // have neither of these frames.
    EXPECT_FALSE(dialog_.style & WS_CAPTION);
  }
  // The width estimate in OneLineTextsFitTheirControls rests on this fixed-pitch font; with
  // another face its 4 units a byte would no longer hold.
  EXPECT_EQ(dialog_.pointSize, 9);
  EXPECT_EQ(dialog_.faceName, sj(u8"ＭＳ ゴシック"));
}

TEST_P(DialogTemplates, HasEveryControlWithItsKindAndText) {
  const DialogSpec& spec = *GetParam();
  for (const ControlSpec& want : spec.controls) {
    // A null text in the table means the text is not compared; an empty string is compared and
    // demands an empty text.
    std::string text = want.text ? sj(want.text) : std::string();
    const DialogItemTemplate* found = nullptr;
    for (const DialogItemTemplate& item : dialog_.items) {
      if (item.id != want.id) continue;
      // Controls without an id are told apart by their kind and text.
      if (want.id == kNoId && (KindOf(item) != want.kind || (want.text && item.text.text != text))) continue;
      found = &item;
      break;
    }
    if (!found) {
      // Not fatal, so one run lists all the missing controls of the dialog.
      ADD_FAILURE() << "no control " << want.id << (want.text ? std::string(" ") + want.text : std::string());
      continue;
    }
    // Converted to int so that a failure prints two readable numbers.
    EXPECT_EQ(int(KindOf(*found)), int(want.kind)) << "control " << want.id;
    if (want.text) {
      EXPECT_EQ(found->text.text, text) << "control " << want.id;
    }
    if (want.className) {
      EXPECT_EQ(found->className.text, want.className) << "control " << want.id;
    }
  }
}

TEST_P(DialogTemplates, HasNoControlOutsideTheTableAndNoIdTwice) {
  std::set<WORD> expected;
  for (const ControlSpec& want : GetParam()->controls) expected.insert(want.id);
  std::set<WORD> seen;
  for (const DialogItemTemplate& item : dialog_.items) {
    // kNoId may occur on many controls, so it can be neither looked up in the table nor required
    // to be unique.
    if (item.id == kNoId) continue;
    EXPECT_TRUE(expected.count(item.id)) << "control " << item.id << " is not in the table";
    EXPECT_TRUE(seen.insert(item.id).second) << "control " << item.id << " appears twice";
  }
}

// The dialog manager walks a radio group from the button with WS_GROUP to the
// next control with WS_GROUP: the buttons g+1 ... g+n of group box g must
// follow each other, only the first starting a group, the next control
// starting another.
TEST_P(DialogTemplates, RadioGroupsAreSeparateGroupsInTabOrder) {
  const std::vector<DialogItemTemplate>& items = dialog_.items;
  for (size_t i = 0; i < items.size(); ++i) {
    if (KindOf(items[i]) != Kind::Radio) continue;
    // A group breaks at a control of another kind or at a gap in the ids. With radios 5011, 5012,
    // 5021 in a row, 5011 and 5021 are first and must have WS_GROUP, while 5012 must not. Without
    // the id comparison two adjoining groups would be taken for one.
    bool first = i == 0 || KindOf(items[i - 1]) != Kind::Radio || items[i - 1].id + 1 != items[i].id;
    EXPECT_EQ(bool(items[i].style & WS_GROUP), first) << "radio " << items[i].id;
    bool last = i + 1 == items.size() || KindOf(items[i + 1]) != Kind::Radio || items[i].id + 1 != items[i + 1].id;
    // When the radio button is the last control of the template there is no following one that
    // could close the group.
    if (last && i + 1 < items.size()) {
      EXPECT_TRUE(items[i + 1].style & WS_GROUP) << "control " << items[i + 1].id << " after radio " << items[i].id;
    }
  }
}

TEST_P(DialogTemplates, EveryControlLiesInsideTheDialog) {
  for (const DialogItemTemplate& item : dialog_.items) {
    EXPECT_GE(item.x, 0) << item.id;
    EXPECT_GE(item.y, 0) << item.id;
    // The right edge is exclusive, so equality is allowed: a control at x 100 with width 40 just
    // fits a dialog 140 wide. The sums are computed as int and cannot overflow a short.
    EXPECT_LE(item.x + item.cx, dialog_.cx) << item.id << " " << item.text.text;
    // A drop-down combo box's list may reach below the dialog; its box may not.
    EXPECT_LE(item.y + ShownHeight(item), dialog_.cy) << item.id << " " << item.text.text;
  }
}

// The program builds each dialog from the template of its class's name, and
// the templates run from DIALOGABOUT to DIALOGTREESAVE: 51 in all.
TEST(DialogNames, AreTheFiftyOneClassNamesFromAboutToTreeSave) {
  std::set<std::string> names;
  for (const DialogSpec* spec : AllDialogs()) {
    // Upper case for two reasons: resource names are matched without regard to case, so two
    // spellings would name the same template, and the set sorts by byte value, on which the first
    // and last name below depend.
    std::string upper = spec->name;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(names.insert(upper).second) << upper << " twice";
    // With a start position of 0, rfind can match at the very beginning only, which makes this a
    // prefix test.
    EXPECT_EQ(upper.rfind("DIALOG", 0), 0u) << upper;
  }
  // Fatal, because begin() and rbegin() of an empty set must not be dereferenced.
  ASSERT_EQ(names.size(), 51u);
  EXPECT_EQ(*names.begin(), "DIALOGABOUT");
  EXPECT_EQ(*names.rbegin(), "DIALOGTREESAVE");
}

// Controls the templates keep hidden or disabled until the program says
// otherwise.
TEST(DialogStates, HiddenAndDisabledControlsStartSo) {
  struct Case {
    const char* dialog;
    WORD id;
    bool visible;
    bool enabled;
  };
  const Case kCases[] = {
      {"DialogSetFileTask", 5052, true, false},     // no recycle bin
      {"DialogSetViewInfo", 5153, true, false},     // automatic name widths
      {"DialogSetViewInfo", 5111, true, false},
      {"DialogSetViewInfo", 5112, true, false},
      {"DialogConfirmDetele", 5181, false, false},  // never offered
      {"DialogCopyStatus", 5210, false, true},      // until the first overall update
      {"DialogCopyStatus", 5302, false, true},
      {"DialogGetPackFile", 5151, false, true},
      {"DialogGetArchiveCmd", 5014, true, false},   // UNRAR
      {"DialogGetArchiveCmd", 5016, false, true},
      {"DialogGetArchiveCmd", 5017, false, true},
      {"DialogGetArchiveCmd", 5018, false, true},
      {"DialogSetFileTask", 5051, true, true},
      {"DialogCopyStatus", 5301, true, true},
  };
  for (const Case& c : kCases) {
    std::string bytes = ResourceBytes(c.dialog, RT_DIALOG);
    DialogTemplate dialog;
    ASSERT_TRUE(ReadDialogTemplate(bytes.data(), DWORD(bytes.size()), &dialog)) << c.dialog;
    const DialogItemTemplate* item = nullptr;
    for (const DialogItemTemplate& each : dialog.items) {
      if (each.id == c.id) item = &each;
    }
    ASSERT_NE(item, nullptr) << c.dialog << " " << c.id;
    EXPECT_EQ(bool(item->style & WS_VISIBLE), c.visible) << c.dialog << " " << c.id;
    // The style bit says "disabled" while the table says "enabled", hence the negation. Visibility
    // has a positive bit and is compared directly.
    EXPECT_EQ(!(item->style & WS_DISABLED), c.enabled) << c.dialog << " " << c.id;
  }
}

// Modal dialogs have a frame for dialogs; the progress dialogs and the
// opening picture are shown as soon as they are made; the tree and browse
// dialogs can be resized.
TEST(DialogStates, FramesFollowTheDialogsUse) {
  // Both sets are compared with spec->name including its case, so the names must be spelled as in
  // the dialog tables.
  const std::set<std::string> modeless = {"DialogStatus", "DialogDeleteStatus", "DialogPathSearchStatus",
                                          "DialogFileSearchStatus", "DialogCopyStatus", "DialogOpening"};
  const std::set<std::string> resizable = {"DialogTree", "DialogBrowse"};
  for (const DialogSpec* spec : AllDialogs()) {
    std::string bytes = ResourceBytes(spec->name, RT_DIALOG);
    DialogTemplate dialog;
    ASSERT_TRUE(ReadDialogTemplate(bytes.data(), DWORD(bytes.size()), &dialog)) << spec->name;
    EXPECT_TRUE(dialog.style & WS_POPUP) << spec->name;
    EXPECT_EQ(bool(dialog.style & WS_VISIBLE), modeless.count(spec->name) > 0) << spec->name;
    EXPECT_EQ(bool(dialog.style & WS_THICKFRAME), resizable.count(spec->name) > 0) << spec->name;
    // What is in neither set counts as modal. DialogTree, for example, must have WS_THICKFRAME and
    // lack both WS_VISIBLE and DS_MODALFRAME; DialogCopyStatus must have WS_VISIBLE and neither
    // frame style.
    bool modal = !modeless.count(spec->name) && !resizable.count(spec->name);
    EXPECT_EQ(bool(dialog.style & DS_MODALFRAME), modal) << spec->name;
  }
}

// Visible controls never cover each other (group boxes frame others and are
// left out).
TEST_P(DialogTemplates, VisibleControlsDoNotOverlap) {
  std::vector<const DialogItemTemplate*> shown;
  for (const DialogItemTemplate& item : dialog_.items) {
    // Controls that start hidden are left out because they may share their place with another
    // control.
    if ((item.style & WS_VISIBLE) && KindOf(item) != Kind::Group) shown.push_back(&item);
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    // Starting at i + 1 compares a pair once and keeps a control from being compared with itself.
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const DialogItemTemplate& a = *shown[i];
      const DialogItemTemplate& b = *shown[j];
      // Two rectangles are clear of each other as soon as they are separated along one axis.
      // Touching edges count as apart: a control at x 10 with width 40 ends at 50, and another
      // starting at 50 passes.
      bool apart = a.x + a.cx <= b.x || b.x + b.cx <= a.x || a.y + ShownHeight(a) <= b.y ||
                   b.y + ShownHeight(b) <= a.y;
      EXPECT_TRUE(apart) << "controls " << a.id << " \"" << a.text.text << "\" and " << b.id << " \""
                         << b.text.text << "\" overlap";
    }
  }
}

// With the dialogs' fixed-pitch font a single-byte character is 4 dialog
// units wide and a double-byte one 8, so a text's width is 4 units a byte
// ("&" aside); check boxes and radio buttons add their box, push buttons and
// group boxes a margin. Texts wider than their control would be cut.
TEST_P(DialogTemplates, OneLineTextsFitTheirControls) {
  for (const DialogItemTemplate& item : dialog_.items) {
    Kind kind = KindOf(item);
    // An icon's text names the icon to load and is not drawn as text; a nonzero ordinal means the
    // control refers to a resource by number.
    if (kind == Kind::Icon || item.text.ordinal != 0 || item.text.text.empty()) continue;
    if (kind == Kind::Static && item.cy >= 16) continue;  // wraps onto a second line
    int bytes = 0;
    for (size_t i = 0; i < item.text.text.size(); ++i) {
      // A static control with SS_NOPREFIX draws "&" as an ordinary character, so there it takes up
      // room and is counted.
      if (item.text.text[i] == '&' && !(item.style & SS_NOPREFIX && kind == Kind::Static)) continue;
      ++bytes;
    }
    // A push button "&OK" has two bytes that count: 8 units plus the margin of 8 make 16, the
    // least width that passes. A check box with a six-byte text needs 24 + 12 = 36.
    int width = bytes * 4;
    switch (kind) {
      case Kind::Check:
      case Kind::Radio: width += 12; break;
      case Kind::Push:
      case Kind::DefPush:
      case Kind::Group: width += 8; break;
      default: break;
    }
    EXPECT_LE(width, item.cx) << "control " << item.id << " \"" << item.text.text << "\"";
  }
}

// Each radio button sits inside the group box whose id it continues.
TEST_P(DialogTemplates, RadioButtonsSitInsideTheirGroupBox) {
  for (const DialogItemTemplate& radio : dialog_.items) {
    if (KindOf(radio) != Kind::Radio) continue;
    const DialogItemTemplate* box = nullptr;
    for (const DialogItemTemplate& item : dialog_.items) {
      // Dropping the last decimal digit gives the box: radio 5013 belongs to group box 5010. Group
      // boxes with radio buttons therefore need ids that are multiples of ten and can hold at most
      // nine buttons.
      if (item.id == radio.id - radio.id % 10 && KindOf(item) == Kind::Group) box = &item;
    }
    ASSERT_NE(box, nullptr) << "radio " << radio.id << " has no group box";
    EXPECT_TRUE(radio.x >= box->x && radio.y >= box->y && radio.x + radio.cx <= box->x + box->cx &&
                radio.y + radio.cy <= box->y + box->cy)
        << "radio " << radio.id << " lies outside group box " << box->id;
  }
}

// Two visible controls of one dialog never share a mnemonic letter.
TEST_P(DialogTemplates, MnemonicsAreUniqueInADialog) {
  std::map<char, WORD> seen;
  for (const DialogItemTemplate& item : dialog_.items) {
    // Hidden controls may reuse a letter.
    if (!(item.style & WS_VISIBLE) || item.text.ordinal != 0) continue;
    if (KindOf(item) == Kind::Static && (item.style & SS_NOPREFIX)) continue;
    const std::string& text = item.text.text;
    size_t amp = text.find('&');
    // Skips texts without "&" and those that end in it, where there is no letter to read at amp +
    // 1.
    if (amp == std::string::npos || amp + 1 >= text.size()) continue;
    // Mnemonics work regardless of case, so "&a" and "&A" must collide.
    char letter = char(std::toupper(static_cast<unsigned char>(text[amp + 1])));
    // A failed insert leaves the map unchanged and returns the existing entry, so `where` names
    // the control that had the letter first.
    auto [where, fresh] = seen.insert({letter, item.id});
    EXPECT_TRUE(fresh) << "&" << letter << " of control " << item.id << " is also control " << where->second << "'s";
  }
}

// Runs each TEST_P above once per dialog, under names ending in the dialog's name, such as
// /DialogTree. AllDialogs() is called while GoogleTest registers the tests, before the first of
// them runs, so the tables must not depend on anything a test sets up.
INSTANTIATE_TEST_SUITE_P(Kovra16, DialogTemplates, ::testing::ValuesIn(AllDialogs()), NameOf);
