/*
 * Pins the content of the command table and the lookups on it: the order of categories and
 * entries, their names byte for byte, and the way from a code to its position and back. The two
 * constant arrays state the expected table apart from the code that builds the real one, so a
 * command added, moved or renamed there must be changed here as well. Each test builds its own
 * table and owns it through a unique_ptr. Positions count from 1 while arrays and vectors count
 * from 0, hence the shifts by one.
 */
#include "commands/command_table.h"

#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The categories and entries as the key dialogs must show them, written in
// UTF-8 and compared as cp932 bytes through the host's converter.
const char* const kExpectedCategories[] = {
    u8"システム",
    u8"ファイル閲覧／編集／実行",
    u8"ファイル操作",
    u8"ディレクトリ",
    u8"ドライブ／ディスク操作",
    u8"画面表示",
    u8"ツール",
    u8"クリップボード",
    u8"カーソル",
    u8"ウインドウ",
    u8"オプション",
    u8"ヘルプ",
};

// A row has no position of its own; that follows from its place among the rows of the same
// category.
struct ExpectedEntry {
  int category;  // 1-based
  DWORD code;
  const char* name;
};

// Rows must stay in table order within their category, which is not the order of the codes: 0xB905
// comes before 0xB900. The codes are written as numbers and not as CMD_ names, so that a changed
// constant makes the test fail.
const ExpectedEntry kExpectedEntries[] = {
    {1, 0xB00F, u8"（なし）"},
    {1, 0xB905, u8"終了確認ダイアログ"},
    {1, 0xB900, u8"終了"},
    {1, 0xB901, u8"全終了"},
    {1, 0xB902, u8"ログオフ"},
    {1, 0xB903, u8"Windows 再起動"},
    {1, 0xB904, u8"Windows 終了"},
    {2, 0xB452, u8"ファイル閲覧"},
    {2, 0xB450, u8"ファイル編集"},
    {2, 0xB453, u8"デフォルトビュワーで閲覧"},
    {2, 0xB451, u8"デフォルトエディターで編集"},
    {2, 0xB454, u8"アプリを選択して閲覧"},
    {2, 0xB455, u8"動作中のアプリで開く（ドロップオープン）"},
    {2, 0xB470, u8"コマンドライン入力実行"},
    {2, 0xB471, u8"ファイル実行（確認あり）"},
    {2, 0xB472, u8"ファイル実行（確認無し）"},
    {2, 0xB181, u8"自動（閲覧／確認付き実行）"},
    {2, 0xB182, u8"自動（編集／確認付き実行）"},
    {2, 0xB183, u8"自動（閲覧／即実行）"},
    {2, 0xB184, u8"自動（編集／即実行）"},
    {3, 0xB400, u8"ファイルコピー"},
    {3, 0xB401, u8"参照してコピー"},
    {3, 0xB402, u8"ツリーでコピー"},
    {3, 0xB405, u8"ファイル移動"},
    {3, 0xB403, u8"参照して移動"},
    {3, 0xB404, u8"ツリーで移動"},
    {3, 0xB406, u8"ファイル削除"},
    {3, 0xB420, u8"ファイル圧縮"},
    {3, 0xB421, u8"参照して圧縮"},
    {3, 0xB422, u8"ツリーで圧縮"},
    {3, 0xB430, u8"ファイル復元（形式自動判別）"},
    {3, 0xB431, u8"参照して復元（形式自動判別）"},
    {3, 0xB432, u8"ツリーで復元（形式自動判別）"},
    {3, 0xB434, u8"自己解凍ファイル作成"},
    {3, 0xB435, u8"自己解凍を通常圧縮ファイルへ"},
    {3, 0xB445, u8"Ishファイル作成"},
    {3, 0xB446, u8"Ishファイル復元"},
    {3, 0xB440, u8"ファイル分割"},
    {3, 0xB441, u8"ファイル結合"},
    {3, 0xB480, u8"ファイル名変更"},
    {3, 0xB501, u8"ファイル属性変更"},
    {3, 0xB481, u8"タイムスタンプ変更"},
    {3, 0xB482, u8"詳細情報"},
    {4, 0xB606, u8"ディレクトリ作成"},
    {4, 0xB600, u8"ドライブ変更"},
    {4, 0xB601, u8"ディレクトリ変更"},
    {4, 0xB602, u8"親ディレクトリへ"},
    {4, 0xB604, u8"ルートディレクトリへ"},
    {4, 0xB620, u8"ツリー"},
    {4, 0xB621, u8"ジャンプ"},
    {4, 0xB651, u8"ナンバージャンプ -1"},
    {4, 0xB652, u8"ナンバージャンプ -2"},
    {4, 0xB653, u8"ナンバージャンプ -3"},
    {4, 0xB654, u8"ナンバージャンプ -4"},
    {4, 0xB655, u8"ナンバージャンプ -5"},
    {4, 0xB656, u8"ナンバージャンプ -6"},
    {4, 0xB657, u8"ナンバージャンプ -7"},
    {4, 0xB658, u8"ナンバージャンプ -8"},
    {4, 0xB659, u8"ナンバージャンプ -9"},
    {5, 0xB608, u8"ボリュームラベルの変更"},
    {6, 0xB500, u8"ファイルの並べ方指定"},
    {6, 0xB502, u8"ワイルドカードの指定"},
    {6, 0xB510, u8"表示項目：ユーザー設定状態"},
    {6, 0xB511, u8"表示項目：ファイル名"},
    {6, 0xB512, u8"表示項目：ファイル名＋サイズ"},
    {6, 0xB513, u8"表示項目：ファイル名＋サイズ＋日付"},
    {6, 0xB514, u8"表示項目：ファイル名＋サイズ＋日付＋時刻"},
    {6, 0xB515, u8"表示項目：ファイル名＋サイズ＋日付＋時刻＋属性"},
    {6, 0xB516, u8"表示項目：全項目表示＆ファイル１列"},
    {6, 0xB100, u8"画面を最新情報に更新"},
    {7, 0xB623, u8"ファイル検索"},
    {7, 0xBB00, u8"ランチャー"},
    {7, 0xBB11, u8"ナンバーランチャー -1"},
    {7, 0xBB12, u8"ナンバーランチャー -2"},
    {7, 0xBB13, u8"ナンバーランチャー -3"},
    {7, 0xBB14, u8"ナンバーランチャー -4"},
    {7, 0xBB15, u8"ナンバーランチャー -5"},
    {7, 0xBB16, u8"ナンバーランチャー -6"},
    {7, 0xBB17, u8"ナンバーランチャー -7"},
    {7, 0xBB18, u8"ナンバーランチャー -8"},
    {7, 0xBB19, u8"ナンバーランチャー -9"},
    {7, 0xB803, u8"タスクスイッチャー"},
    {7, 0xB700, u8"圧縮ツールコマンド実行"},
    {7, 0xB800, u8"次の Kovra をアクティブ化"},
    {7, 0xB801, u8"他の Kovra を選択してアクティブ化"},
    {7, 0xB802, u8"新規 Kovra 起動"},
    {8, 0xB720, u8"フルパス名をクリップボードへ"},
    {8, 0xB721, u8"ファイル名をクリップボードへ"},
    {8, 0xB722, u8"ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘ全ﾌｧｲﾙ情報をｸﾘｯﾌﾟﾎﾞｰﾄﾞへ"},
    {9, 0xB210, u8"先頭へ"},
    {9, 0xB211, u8"末尾へ"},
    {9, 0xB212, u8"画面先頭へ"},
    {9, 0xB213, u8"画面末尾へ"},
    {9, 0xB200, u8"上へ"},
    {9, 0xB201, u8"下へ"},
    {9, 0xB202, u8"１列前へ"},
    {9, 0xB203, u8"１列後へ"},
    {9, 0xB204, u8"１画面前へ"},
    {9, 0xB205, u8"１画面後へ"},
    {9, 0xB300, u8"マークして前へ"},
    {9, 0xB301, u8"マークして後へ"},
    {9, 0xB302, u8"マークして１列前へ"},
    {9, 0xB303, u8"マークして１列後へ"},
    {9, 0xB304, u8"マークして１画面前へ"},
    {9, 0xB305, u8"マークして１画面後へ"},
    {9, 0xB310, u8"マーク"},
    {9, 0xB311, u8"全ファイルマーク"},
    {9, 0xB312, u8"マーク反転"},
    {9, 0xB313, u8"ワイルドカードでマーク"},
    {9, 0xB350, u8"インクリメンタルサーチ ON"},
    {10, 0xBA00, u8"最大化"},
    {10, 0xBA01, u8"最小化"},
    {10, 0xBA02, u8"全最小化"},
    {10, 0xBA10, u8"縦に並べる"},
    {10, 0xBA11, u8"横に並べる"},
    {10, 0xBA13, u8"並べて表示"},
    {10, 0xBA12, u8"重ねて表示"},
    {11, 0xBC01, u8"ファイル操作設定"},
    {11, 0xBC02, u8"パス操作設定"},
    {11, 0xBC03, u8"ウインドウ設定"},
    {11, 0xBC04, u8"表示設定"},
    {11, 0xBC05, u8"デフォルトのファイルの並べ方の設定"},
    {11, 0xBC06, u8"ビュワー／エディター設定"},
    {11, 0xBC07, u8"キーカスタマイズ"},
    {11, 0xBC08, u8"色設定"},
    {11, 0xBC10, u8"ランチャー設定"},
    {11, 0xBC11, u8"ナンバーランチャー設定"},
    {11, 0xBC12, u8"ジャンプ設定"},
    {11, 0xBC13, u8"ナンバージャンプ設定"},
    {11, 0xBC14, u8"拡張子対応設定"},
    {11, 0xBC20, u8"情報一覧フォント設定"},
    {11, 0xBC21, u8"ファイル一覧フォント設定"},
    {11, 0xBC22, u8"ツリーフォント設定"},
    {11, 0xBC40, u8"UNLHA 設定"},
    {11, 0xBC41, u8"UNZIP 設定"},
    {11, 0xBC42, u8"ZIP/J 設定"},
    {11, 0xBC43, u8"TAR 設定"},
    {11, 0xBC44, u8"CAB 設定"},
    {11, 0xBC45, u8"UNARJ 設定"},
    {11, 0xBC48, u8"UNRAR 設定"},
    {11, 0xBC46, u8"ISH 作成設定"},
    {11, 0xBC47, u8"ISH 復元設定"},
    {12, 0xBD01, u8"ヘルプ"},
    {12, 0xBD00, u8"簡易操作ヘルプ"},
    {12, 0xBD02, u8"Kovra バージョン情報"},
    {12, 0xBD10, u8"圧縮／解凍 DLL のバージョン情報"},
    {12, 0xBD11, u8"シェル情報"},
};

// A null name becomes visible text, because building a std::string from a null pointer is
// undefined. The comparison then fails with a readable message.
std::string Bytes(const char* text) { return text ? std::string(text) : std::string("(null)"); }

}  // namespace

TEST(CommandTable, HoldsEveryCategoryAndEntryInBuildOrderWithItsNameByteForByte) {
  std::unique_ptr<CommandTable> table = CommandTable::Build();
  // The count comes from the array, so a further expected category needs no second change here.
  const int categories = static_cast<int>(sizeof kExpectedCategories / sizeof kExpectedCategories[0]);
  ASSERT_EQ(table->CategoryCount(), categories);
  for (int c = 1; c <= categories; ++c) {
    EXPECT_EQ(Bytes(table->CategoryAt(c)->name), sj(kExpectedCategories[c - 1])) << "category " << c;
  }
  // Holds the next expected position of each category, starting at 1. Slot 0 stays unused so that
  // the 1-based category can be the index.
  std::vector<int> next(static_cast<size_t>(categories) + 1, 1);
  for (const ExpectedEntry& expected : kExpectedEntries) {
    // The first row of category 1 asks for entry 1 and leaves 2 behind for the next row, whatever
    // rows of other categories come between.
    int position = next[static_cast<size_t>(expected.category)]++;
    const CommandEntry* entry = table->EntryAt(expected.category, position);
    // This must stop the test, as the next lines read through the pointer.
    ASSERT_NE(entry, nullptr) << "category " << expected.category << " entry " << position;
    EXPECT_EQ(entry->code, expected.code) << "category " << expected.category << " entry " << position;
    EXPECT_EQ(Bytes(entry->name), sj(expected.name)) << std::hex << expected.code;
  }
  for (int c = 1; c <= categories; ++c) {
    // After the walk each slot is one past the last expected position: category 1 has seven rows,
    // its slot ends at 8, and the table must hold exactly 7 entries. Without this check an extra
    // entry at the end of a category would go unnoticed.
    EXPECT_EQ(static_cast<int>(table->CategoryAt(c)->entries.size()), next[static_cast<size_t>(c)] - 1)
        << "category " << c << " has entries the table does not expect";
  }
}

TEST(CommandTable, EveryNamedCodeLiesInTheCommandRange) {
  std::unique_ptr<CommandTable> table = CommandTable::Build();
  // This walks the built table and not the expected rows, so it also covers entries that were
  // added without a row above.
  for (const CommandCategory& category : table->categories()) {
    for (const CommandEntry& entry : category.entries) {
      // A code must fit in the low word. The checks below then bound its high byte: 0xB00F lies on
      // the lower limit and 0xBD11 on the upper one.
      EXPECT_EQ(HIWORD(entry.code), 0) << std::hex << entry.code;
      EXPECT_GE(HIBYTE(LOWORD(entry.code)), 0xB0) << std::hex << entry.code;
      EXPECT_LE(HIBYTE(LOWORD(entry.code)), 0xBD) << std::hex << entry.code;
    }
  }
}

TEST(CommandTable, FindGivesTheOneBasedPositionOfTheFirstMatch) {
  struct Case {
    DWORD code;
    bool found;
    int category;
    int entry;
  };
  // The positions follow from the rows above. Category 4 has seven entries before its nine number
  // jumps, so jump 9 is entry 16; category 7 has two before the number launchers, so launcher 1 is
  // entry 3. A code that is not in the table gives 0, 0, which cannot be mistaken for a place
  // because positions start at 1.
  const Case cases[] = {
      {CMD_NONE, true, 1, 1},          // "（なし）" heads the first category
      {CMD_QUIT_DIALOG, true, 1, 2},
      {CMD_SHELL_INFO, true, 12, 5},   // the last category, last position
      {CMD_REFRESH, true, 6, 10},      // re-read sits at the end of the display category
      {CMD_ATTRIBUTES, true, 3, 21},   // a 0xB5 code among the file commands
      {CMD_NUMBER_JUMP_BASE + 9, true, 4, 16},
      {CMD_NUMBER_LAUNCHER_BASE + 1, true, 7, 3},
      {CMD_ADD_PATH_HISTORY, false, 0, 0},  // Ctrl+H's default, internal
      {CMD_DISK_EJECT, false, 0, 0},        // Ctrl+M's default, internal
      {CMD_SEARCH_END, false, 0, 0},
      {0, false, 0, 0},
      {0x0001B00F, false, 0, 0},            // a high word makes it another value
  };
  std::unique_ptr<CommandTable> table = CommandTable::Build();
  for (const Case& c : cases) {
    CommandPosition position = table->Find(c.code);
    EXPECT_EQ(position.found, c.found) << std::hex << c.code;
    EXPECT_EQ(position.category, c.category) << std::hex << c.code;
    EXPECT_EQ(position.entry, c.entry) << std::hex << c.code;
    // Only a found position is turned back into an entry, which must carry the code that was
    // looked up.
    if (c.found) {
      EXPECT_EQ(table->EntryAt(position.category, position.entry)->code, c.code);
    }
  }
}

TEST(CommandTable, PositionsOutsideTheTableGiveNothing) {
  std::unique_ptr<CommandTable> table = CommandTable::Build();
  EXPECT_EQ(table->CategoryAt(0), nullptr);
  // There are twelve categories, so 0 and 13 are the nearest positions outside on either side.
  EXPECT_EQ(table->CategoryAt(13), nullptr);
  EXPECT_EQ(table->NameAt(1, 0), nullptr);
  // Category 1 has seven entries and category 5 only one, so 8 and 2 are each one past the end.
  EXPECT_EQ(table->NameAt(1, 8), nullptr);
  EXPECT_EQ(table->NameAt(5, 2), nullptr);
  EXPECT_EQ(table->NameAt(-1, 1), nullptr);
  // The last valid position of category 5 still gives its name, so the limit does not cut off a
  // real entry.
  EXPECT_EQ(Bytes(table->NameAt(5, 1)), sj(u8"ボリュームラベルの変更"));
}

TEST(CommandTable, EachBuildIsANewTableOverTheSameConstantNames) {
  std::unique_ptr<CommandTable> first = CommandTable::Build();
  std::unique_ptr<CommandTable> second = CommandTable::Build();
  // Both tables are alive at this point, so different addresses do mean two objects.
  EXPECT_NE(first.get(), second.get());
  // Comparing two const char pointers compares addresses and not text. Equal addresses show that
  // the tables share the constant names and make no copies.
  EXPECT_EQ(first->NameAt(3, 1), second->NameAt(3, 1));
}
