// The help document KOVRA16.HLP: an HTML page in Japanese made from the
// command table and the default key map, so its lists of commands and keys
// are always the program's own.
#include "app/install/help_document.h"

#include "commands/command_table.h"
#include "commands/key_dialogs.h"
#include "commands/key_map.h"
#include "commands/key_names.h"
#include "win16/text.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Text of the program (cp932) as HTML in UTF-8, with <, > and & escaped.
std::string Html(const char* cp932) {
  // A null text becomes an empty one. Escaping byte by byte after the conversion is sound because
  // the bytes of a multi-byte UTF-8 character are all 0x80 or above and cannot match the three
  // markup characters. Quotes are left as they are, so the result suits element content, not
  // attribute values.
  std::string utf8 = Cp932ToUtf8(cp932 ? cp932 : "");
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += c;
    }
  }
  return out;
}

// Takes its argument by value and shortens that copy. Only trailing blanks go; a text of nothing
// but blanks becomes empty.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Indexed by the modifier number that GetKeySlot takes, so the order must match the key map's and
// that of kModifierTitles in HelpDocument.
const char* const kModifierNames[KEYMOD_COUNT] = {"", "Shift+", "Ctrl+", "Ctrl+Shift+"};

// Every key bound to a named command in `map`, by code: "Ctrl+C" ...
std::map<DWORD, std::vector<std::string>> KeysByCode(const KeyMap& map, const CommandTable& table) {
  // Keys are gathered group by group in list order, within a group by modifier, then by key. That
  // is the order in which a command's keys appear in its table row: in one group, an unmodified
  // key comes before a Ctrl key.
  std::map<DWORD, std::vector<std::string>> keys;
  for (int listIndex = 0; listIndex < KEYGROUP_COUNT; ++listIndex) {
    int group = KeyGroupAtListIndex(listIndex);
    for (int modifier = 0; modifier < KEYMOD_COUNT; ++modifier) {
      for (int k = 0; k < KeyGroupSize(group); ++k) {
        // Only the low word of a slot is the command code; HelpDocument reduces an entry's code
        // the same way before it searches this map.
        DWORD code = LOWORD(GetKeySlot(map, group, modifier, k));
        // A slot may hold a code that the command table does not name. Such a key is left out here
        // and in the key tables of HelpDocument, so the two lists agree.
        if (!IsBoundSlot(code) || !table.Find(code).found) continue;
        // The key name is escaped here, so users of the map must not escape it again. Trailing
        // blanks are still in it and are trimmed on output.
        keys[code].push_back(std::string(kModifierNames[modifier]) + Html(KeyName(group, k)));
      }
    }
  }
  return keys;
}

// Opens the page and its body, which kFiles closes. The four links of the navigation list need
// matching ids: "keys" and "commands" are written in HelpDocument, "options" in kOptions and
// "files" in kFiles. This text goes out unescaped, so it must be valid markup in UTF-8 as it
// stands.
const char kHead[] = R"(<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<title>Kovra ヘルプ</title>
<style>
body { font-family: sans-serif; margin: 2em; line-height: 1.6; max-width: 60em; }
h1 { border-bottom: 2px solid #336; }
h2 { margin-top: 2em; border-left: 6px solid #336; padding-left: .5em; }
table { border-collapse: collapse; margin: .5em 0 1em; }
th, td { border: 1px solid #999; padding: .2em .6em; text-align: left; vertical-align: top; }
th { background: #eef; }
code, kbd { font-family: monospace; }
nav li { display: inline; margin-right: 1em; }
</style>
</head>
<body>
<h1>Kovra ヘルプ</h1>
<p>Kovra はキーボードで操作するファイルマネージャーです。ファイル一覧のカーソルを動かし、
キー一つでコピー・移動・削除・閲覧・編集・実行などを行います。マウスでも操作できます。
このページの「キー操作」と「コマンド一覧」は、プログラムのコマンド表と既定のキー配置から作られています。
キーの割り当てはメニューの「オプション」→「キーカスタマイズ...」で変えられます。
いま使っているキー配置は F1 の「簡易操作ヘルプ」で確かめられます。</p>
<nav><ul>
<li><a href="#keys">キー操作</a></li>
<li><a href="#commands">コマンド一覧</a></li>
<li><a href="#options">設定ダイアログ</a></li>
<li><a href="#files">プログラムが使うファイル</a></li>
</ul></nav>
)";

// Written by hand, unlike the key and command lists: a change to an option dialog does not show up
// here by itself.
const char kOptions[] = R"(<h2 id="options">設定ダイアログ</h2>
<p>メニューの「オプション」から開きます。どのダイアログも［OK］で閉じたときだけ設定が変わり、
環境ファイル KOVRA16.INI に保存されて、動作中のほかの Kovra もすぐに同じ設定を読み込みます。
［キャンセル］で閉じれば何も変わりません。</p>
<table>
<tr><th>ダイアログ</th><th>設定する内容</th></tr>
<tr><td>ファイル操作設定</td><td>上書きするときの処理方法（タイムスタンプの新しい時だけ・常に上書き・名前変更・番号付け自動改名・上書きしない）と、それを毎回確認するか。削除の確認、ディレクトリーや特殊属性ファイルを削除するときの確認、移動元の削除の確認、圧縮ファイルの扱い、CD-ROM からコピーしたファイルの書込禁止属性。</td></tr>
<tr><td>パス操作設定</td><td>ディレクトリーを入力するときに最初に出す方法（通常入力・他の Kovra・参照・ツリー・ジャンプ）、入力欄が空のまま [Enter] を押したときの動作、パス履歴に残すディレクトリー。</td></tr>
<tr><td>ウインドウ・その他の設定</td><td>起動時に前回の状態に戻すか、アクティブになったときに画面を更新するか、スクロールの量、カーソルが先頭と末尾をまたぐか、参照とツリーの窓の大きさを覚えるか。「現在のウインドウ位置を既定値に登録」を押して［OK］で閉じると、今のウインドウの位置と大きさが次からの既定になります。</td></tr>
<tr><td>表示設定</td><td>システムファイル・隠しファイルを表示するか、拡張子を分けて表示するか、複数列表示か一列表示か、一覧に出す項目（サイズ・日付・時刻・属性）、ディレクトリー名の後に付ける記号（空にすると付きません）、情報欄の形、時計、ツール・バー、ドライブ・バー、チップヘルプ。</td></tr>
<tr><td>ファイルの並べ方の設定</td><td>新しいウインドウで使う並べ方と、グループごとに並べるときのグループと色。</td></tr>
<tr><td>ビュワー／エディター設定</td><td>既定のビュワーとエディターのプログラムとオプション、拡張子対応と既定のどちらを優先するか。</td></tr>
<tr><td>キーカスタマイズ</td><td>キー一つ一つに割り当てるコマンド。Shift・Ctrl との組み合わせごとに設定でき、別の名前のキーマップファイルに保存したり読み込んだりできます。</td></tr>
<tr><td>色設定</td><td>情報欄とファイル一覧の文字と背景の色、ユーザー定義の拡張子の色。</td></tr>
<tr><td>ランチャー設定・ナンバーランチャー設定</td><td>ランチャーに出すプログラムと、数字キーで呼び出す九つのプログラム。</td></tr>
<tr><td>ジャンプ設定・ナンバージャンプ設定</td><td>ジャンプ先のディレクトリーの一覧と、数字で呼び出す九つのディレクトリー。</td></tr>
<tr><td>拡張子対応設定</td><td>拡張子ごとに、そのファイルを開くプログラム。閲覧に使うもの［V］と編集に使うもの［E］を指定できます。</td></tr>
<tr><td>フォント設定</td><td>情報欄・ファイル一覧・ツリーの文字の書体と大きさ。</td></tr>
</table>
)";

// Ends with the closing body and html tags, so it has to be the last part appended.
const char kFiles[] = R"(<h2 id="files">プログラムが使うファイル</h2>
<p>どれもプログラムと同じフォルダーにあります。書き換えるときはいつも一時ファイルに全部を書いてから置き換えるので、
途中で止まっても前の内容は失われません。</p>
<table>
<tr><th>ファイル</th><th>内容</th></tr>
<tr><td><code>KOVRA16.INI</code></td><td>環境ファイル：すべての設定。</td></tr>
<tr><td><code>KOVRA16.KEY</code></td><td>キーマップファイル：キーとコマンドの対応。キーカスタマイズで別の名前（<code>名前.key</code>）に保存したものも使えます。</td></tr>
<tr><td><code>KOVRA16.PRG</code></td><td>ランチャーのプログラム一覧。</td></tr>
<tr><td><code>KOVRA16.NPG</code></td><td>ナンバーランチャーのプログラム。</td></tr>
<tr><td><code>KOVRA16.JMP</code></td><td>ジャンプ先のディレクトリー一覧。</td></tr>
<tr><td><code>KOVRA16.EXT</code></td><td>拡張子対応の一覧。</td></tr>
<tr><td><code>KOVRA16.PHS</code>・<code>KOVRA16.EHS</code></td><td>パス履歴と実行履歴。</td></tr>
<tr><td><code>KOVRA16.HLP</code></td><td>このヘルプ。</td></tr>
<tr><td><code>kov_temp</code> フォルダー</td><td>圧縮ファイルの中を見るときの一時ファイルと、動作中の Kovra の番号。</td></tr>
</table>
</body>
</html>
)";

}  // namespace

// Builds the page in one string from a fresh command table and the default key map, so keys that a
// user has changed have no influence. The key map is walked twice: KeysByCode collects keys per
// command for the second section, while the first section lists commands per key.
std::string HelpDocument() {
  std::unique_ptr<CommandTable> table = CommandTable::Build();
  KeyMap map;
  SetDefaultKeyMap(&map);
  std::map<DWORD, std::vector<std::string>> keys = KeysByCode(map, *table);

  std::string html = kHead;
  html += "<h2 id=\"keys\">キー操作</h2>\n<p>既定のキー配置です。</p>\n";
  // Headings for the same modifier numbers as kModifierNames: 0 plain, 1 Shift, 2 Ctrl, 3 both.
  const char* const kModifierTitles[KEYMOD_COUNT] = {"修飾キーなし", "Shift を押しながら", "Ctrl を押しながら",
                                                     "Ctrl と Shift を押しながら"};
  // One table per modifier. The modifier is the outer loop here, but an inner one in KeysByCode,
  // because each modifier gets its own heading.
  for (int modifier = 0; modifier < KEYMOD_COUNT; ++modifier) {
    html += std::string("<h3>") + kModifierTitles[modifier] + "</h3>\n<table>\n<tr><th>キー</th><th>コマンド</th></tr>\n";
    for (int listIndex = 0; listIndex < KEYGROUP_COUNT; ++listIndex) {
      int group = KeyGroupAtListIndex(listIndex);
      for (int k = 0; k < KeyGroupSize(group); ++k) {
        DWORD code = LOWORD(GetKeySlot(map, group, modifier, k));
        if (!IsBoundSlot(code)) continue;
        // The lookup yields a position, category and entry, from which the name is fetched below;
        // the position means something only when found is set.
        CommandPosition at = table->Find(code);
        if (!at.found) continue;
        html += "<tr><td><kbd>" + std::string(kModifierNames[modifier]) + Trimmed(Html(KeyName(group, k))) +
                "</kbd></td><td>" + Html(table->NameAt(at.category, at.entry)) + "</td></tr>\n";
      }
    }
    html += "</table>\n";
  }

  html += "<h2 id=\"commands\">コマンド一覧</h2>\n<p>キーカスタマイズで選べるコマンドを分類ごとに並べています。"
          "「既定のキー」が空のコマンドは、キーを割り当てるかメニューから使います。</p>\n";
  for (const CommandCategory& category : table->categories()) {
    html += "<h3>" + Html(category.name) + "</h3>\n<table>\n<tr><th>コマンド</th><th>既定のキー</th></tr>\n";
    for (const CommandEntry& entry : category.entries) {
      // The entry that stands for no command gets no row.
      if (entry.code == CMD_NONE) continue;
      std::string bound;
      // find rather than operator[], which would add an empty list for each command without a key.
      auto found = keys.find(LOWORD(entry.code));
      if (found != keys.end()) {
        for (const std::string& key : found->second) {
          // The separator goes before each key but the first, so two keys read "Ctrl+C、F5" and a
          // single key has none.
          if (!bound.empty()) bound += "、";
          bound += "<kbd>" + Trimmed(key) + "</kbd>";
        }
      }
      // A command without a default key keeps its row with an empty second cell, which the
      // introductory paragraph above explains to the reader.
      html += "<tr><td>" + Html(entry.name) + "</td><td>" + bound + "</td></tr>\n";
    }
    html += "</table>\n";
  }
  // The fixed sections follow in the order of the navigation list.
  html += kOptions;
  html += kFiles;
  return html;
}
