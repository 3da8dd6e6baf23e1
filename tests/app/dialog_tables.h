// The dialog templates of the program's resource script as the resource test
// expects them: for each template its name, caption and every control's id,
// kind and text (UTF-8 here; the test converts them to cp932).
#pragma once

#include "win16/types.h"

#include <vector>

// What a control is, as its class and style make it.
enum class Kind { Push, DefPush, Check, Radio, Group, OwnerDraw, Static, Icon, Edit, ListBox, ComboBox, Custom };

// One expected control. `id` 0xFFFF is a label without an id, matched by its
// text; `text` null means the program sets the text (any is accepted);
// `className` names the class of a Custom control.
struct ControlSpec {
  // Ids are meaningful only within one dialog: 5191 is a check box in DialogSetSortType, the
  // button that adds the current directory in DialogSetJumpList and the one that assigns a viewer
  // in DialogSetExtDataList. Look a control up by dialog and id together.
  WORD id;
  // The kind has to be stated because the id does not settle it: 5181 is a Check in
  // DialogSetSortType, a Push in DialogGetWildCard and a DefPush in DialogTreeSave.
  Kind kind;
  // Includes the "&" that marks the access key. Half-width and full-width katakana are different
  // characters, so ｷｬﾝｾﾙ must not be normalised to its full-width form. An omitted text is null,
  // which is not the same as an empty string.
  const char* text = nullptr;
  // Comes last, so a Custom entry has to spell out its text to reach it, as in {5400,
  // Kind::Custom, nullptr, "TreeListWin"}.
  const char* className = nullptr;
};

// One expected dialog template.
struct DialogSpec {
  // Only a pointer is stored. The tables below use string literals, which live as long as the
  // program; a temporary string's buffer would dangle once the table is built.
  const char* name;
  // Both special cases occur in ProgressDialogs: DialogOpening has null and DialogCopyStatus has
  // an empty caption.
  const char* caption;  // null: no caption bar; empty: set by the program
  // Held by value, so copying a DialogSpec copies its controls. Builders below must finish a
  // dialog before pushing it, since later changes to the local one do not reach the stored copy.
  std::vector<ControlSpec> controls;
};

// The 16-bit form of -1. Several controls of one dialog may carry it, five in DialogCheckOverWrite
// for instance, so it cannot serve as a lookup key. Writing -1 directly in a braced WORD would be
// a narrowing error.
constexpr WORD kNoId = 0xFFFF;

// The sort dialogs.
inline const std::vector<DialogSpec>& SortDialogs() {
  // Built on the first call and shared by later ones; because the function is inline, every source
  // file that includes the header sees the same object. The two dialogs reuse most ids, but their
  // texts are not interchangeable: 5011 has a blank before "(&N)" in the first and none in the
  // second, and 5030 names a different group. The user-defined extensions 5201 to 5208 are labels
  // in the first, while the second has edit fields 5111 to 5118.
  static const std::vector<DialogSpec> dialogs = {
      {"DialogSetSortType",
       u8"並べ替え",
       {
           {5010, Kind::Group, u8"並べ替え方法"},
           {5011, Kind::Radio, u8"名前順 (&N)"},
           {5012, Kind::Radio, u8"拡張子順 (&E)"},
           {5013, Kind::Radio, u8"日付順 (&D)"},
           {5014, Kind::Radio, u8"ｻｲｽﾞ (&S)"},
           {5015, Kind::Radio, u8"属性のみ (&A)"},
           {5016, Kind::Radio, u8"なし (&C)"},
           {5020, Kind::Group, u8"並べ替え順"},
           {5021, Kind::Radio, u8"昇順 (&F)"},
           {5022, Kind::Radio, u8"降順 (&B)"},
           {5181, Kind::Check, u8"ﾃﾞｨﾚｸﾄﾘ(&I)"},
           {5182, Kind::Check, u8"ﾌｧｲﾙ属性(&L)"},
           {5183, Kind::Check, u8"ｼｽﾃﾑ(&M)"},
           {5184, Kind::Check, u8"隠しﾌｧｲﾙ(&H)"},
           {5185, Kind::Check, u8"書込禁止(&W)"},
           {5186, Kind::Check, u8"圧縮ﾌｧｲﾙ(&P)"},
           {5187, Kind::Check, u8"実行ﾌｧｲﾙ(&X)"},
           {5191, Kind::Check, "&1:"},
           {5192, Kind::Check, "&2:"},
           {5193, Kind::Check, "&3:"},
           {5194, Kind::Check, "&4:"},
           {5195, Kind::Check, "&5:"},
           {5196, Kind::Check, "&6:"},
           {5197, Kind::Check, "&7:"},
           {5198, Kind::Check, "&8:"},
           {5201, Kind::Static},
           {5202, Kind::Static},
           {5203, Kind::Static},
           {5204, Kind::Static},
           {5205, Kind::Static},
           {5206, Kind::Static},
           {5207, Kind::Static},
           {5208, Kind::Static},
           {5030, Kind::Group, u8"属性分類"},
           {1, Kind::DefPush, "&OK"},
           {2, Kind::Push, u8"ｷｬﾝｾﾙ"},
       }},
      {"DialogSetDefSort",
       u8"ﾃﾞﾌｫﾙﾄのﾌｧｲﾙの並べ方",
       {
           {5010, Kind::Group, u8"方法"},
           {5011, Kind::Radio, u8"名前順(&N)"},
           {5012, Kind::Radio, u8"拡張子順(&E)"},
           {5013, Kind::Radio, u8"日付順(&D)"},
           {5014, Kind::Radio, u8"ｻｲｽﾞ(&S)"},
           {5015, Kind::Radio, u8"属性のみ(&A)"},
           {5016, Kind::Radio, u8"なし(&C)"},
           {5020, Kind::Group, u8"順"},
           {5021, Kind::Radio, u8"昇順(&F)"},
           {5022, Kind::Radio, u8"降順(&B)"},
           {5030, Kind::Group, u8"属性順"},
           {5031, Kind::Radio, u8"ｼｽﾃﾑ･隠し属性が先頭"},
           {5032, Kind::Radio, u8"ﾃﾞｨﾚｸﾄﾘが先頭"},
           {5181, Kind::Check, u8"ﾃﾞｨﾚｸﾄﾘ(&I)"},
           {5182, Kind::Check, u8"ﾌｧｲﾙ属性(&L)"},
           {5183, Kind::Check, u8"ｼｽﾃﾑ(&M)"},
           {5184, Kind::Check, u8"隠しﾌｧｲﾙ(&H)"},
           {5185, Kind::Check, u8"書込禁止(&W)"},
           {5186, Kind::Check, u8"圧縮ﾌｧｲﾙ(&P)"},
           {5187, Kind::Check, u8"実行ﾌｧｲﾙ(&X)"},
           {5191, Kind::Check, "&1:"},
           {5192, Kind::Check, "&2:"},
           {5193, Kind::Check, "&3:"},
           {5194, Kind::Check, "&4:"},
           {5195, Kind::Check, "&5:"},
           {5196, Kind::Check, "&6:"},
           {5197, Kind::Check, "&7:"},
           {5198, Kind::Check, "&8:"},
           {5111, Kind::Edit}, {5112, Kind::Edit}, {5113, Kind::Edit}, {5114, Kind::Edit},
           {5115, Kind::Edit}, {5116, Kind::Edit}, {5117, Kind::Edit}, {5118, Kind::Edit},
           {5301, Kind::OwnerDraw}, {5302, Kind::OwnerDraw}, {5303, Kind::OwnerDraw},
           {5304, Kind::OwnerDraw}, {5305, Kind::OwnerDraw}, {5306, Kind::OwnerDraw},
           {5311, Kind::OwnerDraw}, {5312, Kind::OwnerDraw}, {5313, Kind::OwnerDraw}, {5314, Kind::OwnerDraw},
           {5315, Kind::OwnerDraw}, {5316, Kind::OwnerDraw}, {5317, Kind::OwnerDraw}, {5318, Kind::OwnerDraw},
           {kNoId, Kind::Static, u8"方法「なし」では属性分類は無効"},
           {kNoId, Kind::Static, u8"ﾕｰｻﾞｰ定義拡張子"},
           {1, Kind::DefPush, "&OK"},
           {2, Kind::Push, u8"ｷｬﾝｾﾙ"},
       }},
  };
  // The reference stays valid until the program ends, so callers may keep it or pointers to its
  // entries. The table is const and never grows after it is built.
  return dialogs;
}

// The progress dialogs, the overwrite question and the opening picture.
inline const std::vector<DialogSpec>& ProgressDialogs() {
  // A status line the program fills, such as 5201, is listed without text, while 5207 in
  // DialogCopyStatus has the fixed start text "000 %". The dialogs that can be stopped have id 2
  // as their default button instead of an &OK. DialogStatus has no button at all, and
  // DialogOpening consists of one owner-drawn control.
  static const std::vector<DialogSpec> dialogs = {
      {"DialogStatus", u8"処理中", {{5201, Kind::Static}, {5202, Kind::Static}}},
      {"DialogDeleteStatus",
       u8"削除",
       {{kNoId, Kind::Group, u8"削除中"}, {5201, Kind::Static}, {2, Kind::DefPush, u8"中断"}}},
      {"DialogPathSearchStatus",
       u8"検索",
       {{5010, Kind::Group, u8"検索中"}, {kNoId, Kind::Static, "Path:"}, {5201, Kind::Static},
        {2, Kind::DefPush, u8"中断"}}},
      {"DialogFileSearchStatus",
       u8"検索",
       {{5010, Kind::Group, u8"検索中"}, {kNoId, Kind::Static, "Path:"}, {5201, Kind::Static},
        {kNoId, Kind::Static, "File:"}, {5202, Kind::Static}, {2, Kind::DefPush, u8"中断"}}},
      {"DialogCopyStatus",
       "",
       {{5201, Kind::Static}, {5202, Kind::Static}, {5203, Kind::Static}, {5204, Kind::Static},
        {5205, Kind::Static}, {5206, Kind::Static}, {5207, Kind::Static, "000 %"}, {5208, Kind::Static},
        {5209, Kind::Static}, {5210, Kind::Static}, {5301, Kind::OwnerDraw}, {5302, Kind::OwnerDraw},
        {kNoId, Kind::Static, u8"ﾌｧｲﾙ 数："}, {kNoId, Kind::Static, u8"空き容量："},
        {2, Kind::DefPush, u8"中止"}}},
      {"DialogOpening", nullptr, {{5301, Kind::OwnerDraw}}},
      {"DialogCheckOverWrite",
       u8"ﾌｧｲﾙ上書き",
       {{kNoId, Kind::Static, u8"既存ﾌｧｲﾙ への上書き確認"},
        {kNoId, Kind::Static, u8"元 :"},
        {kNoId, Kind::Static, u8"先 :"},
        {5201, Kind::Static}, {5202, Kind::Static}, {5203, Kind::Static}, {5204, Kind::Static},
        {5205, Kind::Static},
        {5206, Kind::Static, u8"自動改名↑"},
        {kNoId, Kind::Static, u8"上書きﾌｧｲﾙを"},
        {kNoId, Kind::Static, u8"既存ﾌｧｲﾙを"},
        {5010, Kind::Group},
        {5011, Kind::Radio, u8"ﾀｲﾑｽﾀﾝﾌﾟの新しい時 (&T)"},
        {5012, Kind::Radio, u8"常に上書き (&V)"},
        {5013, Kind::Radio, u8"名前変更 (&N)"},
        {5014, Kind::Radio, u8"番号付け自動改名 (&M)"},
        {5015, Kind::Radio, u8"名前変更 (&R)"},
        {5016, Kind::Radio, u8"番号付け自動改名 (&B)"},
        {5017, Kind::Radio, u8"上書きしない (&C)"},
        {5020, Kind::Group, u8"以降設定"},
        {5021, Kind::Radio, u8"ﾌｧｲﾙ毎指定 (&F)"},
        {5022, Kind::Radio, u8"以降同設定 (&A)"},
        {1, Kind::DefPush, "&OK"},
        {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}},
  };
  // Adding a dialog to this list is enough for callers that walk the returned vector; no separate
  // count has to be kept in step.
  return dialogs;
}

// The shared input dialogs.
inline const std::vector<DialogSpec>& InputDialogs() {
  // Ids 1 and 2 are the usual IDOK and IDCANCEL. The default button is not always id 1:
  // DialogTreeSave makes 5181 the default and has no &OK, and DialogQuit makes 47360 the default.
  // The button ids of DialogQuit lie above 32767, so they fit an unsigned WORD but not a signed
  // 16-bit type. Its icon, like the one in DialogAbout, has neither id nor text, which leaves the
  // kind as its only description.
  static const std::vector<DialogSpec> dialogs = {
      {"DialogGetFileName",
       u8"ﾌｧｲﾙ名指定",
       {{5201, Kind::Static, u8"ﾌｧｲﾙ 名(&F)"}, {5110, Kind::Edit}, {1, Kind::DefPush, "&OK"},
        {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}},
      {"DialogGetWildCard",
       u8"ワイルドカード指定",
       {{kNoId, Kind::Static, u8"ワイルドカード(&W)   「;」区切りで複数指定可能"}, {5251, Kind::ComboBox},
        {5181, Kind::Push, u8"全てのファイル(*.*) (&A)"}, {1, Kind::DefPush, "&OK"},
        {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}},
      {"DialogGetExecCmd",
       u8"実行",
       {{kNoId, Kind::Static, u8"実行 ｺﾏﾝﾄﾞ 入力(&C)"}, {5251, Kind::ComboBox},
        {5181, Kind::Push, u8"ﾌｧｲﾙ参照(&B)..."}, {1, Kind::DefPush, "&OK"}, {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}},
      {"DialogFileOpen",
       u8"ﾌｧｲﾙ の ﾄﾞﾛｯﾌﾟｵｰﾌﾟﾝ",
       {{kNoId, Kind::Static, u8"ﾌｧｲﾙ を ﾄﾞﾛｯﾌﾟｵｰﾌﾟﾝ する ｱﾌﾟﾘｹｰｼｮﾝ を指定"}, {5140, Kind::ListBox},
        {1, Kind::DefPush, "&OK"}, {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}},
      {"DialogGetInstance",
       u8"Kovra 一覧",
       {{5140, Kind::ListBox}, {5181, Kind::Push, u8"新規 Kovra の起動(&N)"}, {1, Kind::DefPush, "&OK"},
        {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}},
      {"DialogTreeSave",
       u8"ﾂﾘｰ 情報 ﾌｧｲﾙ 保存",
       {{kNoId, Kind::Group, u8"ﾂﾘｰ情報のﾘﾑｰﾊﾞﾌﾞﾙﾒﾃﾞｨｱへの保存方法"}, {5201, Kind::Static},
        {5181, Kind::DefPush, u8"ﾃﾞｨｽｸのﾙｰﾄﾃﾞｨﾚｸﾄﾘ&R)"}, {5182, Kind::Push, u8"Kovra ﾃﾞｨﾚｸﾄﾘ(&P)"},
        {2, Kind::Push, u8"ｷｬﾝｾﾙ(&N)"}}},
      {"DialogEditBox", u8"情報", {{5110, Kind::Edit}, {1, Kind::DefPush, "&OK"}, {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}},
      {"DialogQuit",
       u8"終了",
       {{kNoId, Kind::Icon},
        {kNoId, Kind::Static, u8"Kovra を終了します"},
        {47360, Kind::DefPush, u8"終了 (&Q)"},
        {47361, Kind::Push, u8"全終了 (&A)"},
        {47363, Kind::Push, u8"Windows再起動(&R)"},
        {47364, Kind::Push, u8"Windows 終了(&S)"},
        {47617, Kind::Push, u8"最小化(&M)"},
        {47618, Kind::Push, u8"全最小化(&N)"},
        {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}},
      {"DialogAbout", u8"Kovra バージョン情報", {{kNoId, Kind::Icon}, {1, Kind::DefPush, "&OK"}}},
  };
  // Nine dialogs, in the order written above; each owns its vector of controls, while the names
  // and texts point to literals.
  return dialogs;
}

// The option dialogs.
inline const std::vector<DialogSpec>& OptionDialogs() {
  // A lambda called on the spot lets loops and shared entries build the table while the result is
  // still const. It runs once, on the first call; later calls skip it.
  static const std::vector<DialogSpec> dialogs = [] {
    // Copied into each dialog that uses it. Changing the text here changes the expectation for all
    // eight option dialogs at once, but not for the tables of the other functions, which write
    // their own entry.
    const ControlSpec ok = {1, Kind::DefPush, "&OK"};
    const ControlSpec cancel = {2, Kind::Push, u8"ｷｬﾝｾﾙ"};
    // Growing this vector may move its elements, so no reference to a pushed dialog is kept. The
    // longer dialogs are completed in a local variable and then copied in.
    std::vector<DialogSpec> all;
    // The radio buttons 5011 to 5017 carry the same texts as in DialogCheckOverWrite, so a wording
    // change there usually concerns both tables. Two pairs differ only in the access key: 5013 and
    // 5015 end in (&N) and (&R), 5014 and 5016 in (&M) and (&B). The groups have no text here, so
    // any is accepted. The blanks at the end of 5031, 5032, 5041 and 5042 are part of the
    // literals; trimming them would change the expected text.
    all.push_back({"DialogSetFileTask",
                   u8"ファイル操作設定",
                   {{5151, Kind::Check, u8"上書き処理方法を確認する"},
                    {5010, Kind::Group},
                    {5011, Kind::Radio, u8"ﾀｲﾑｽﾀﾝﾌﾟの新しい時 (&T)"},
                    {5012, Kind::Radio, u8"常に上書き (&V)"},
                    {5013, Kind::Radio, u8"名前変更 (&N)"},
                    {5014, Kind::Radio, u8"番号付け自動改名 (&M)"},
                    {5015, Kind::Radio, u8"名前変更 (&R)"},
                    {5016, Kind::Radio, u8"番号付け自動改名 (&B)"},
                    {5017, Kind::Radio, u8"上書きしない (&C)"},
                    {5020, Kind::Group},
                    {5021, Kind::Radio, u8"ﾌｧｲﾙ毎指定 (&F)"},
                    {5022, Kind::Radio, u8"以降同設定 (&A)"},
                    {5155, Kind::Check, u8"解凍・圧縮時に状況表示"},
                    {5156, Kind::Check, u8"被圧縮ﾌｧｲﾙの編集に注意ﾒｯｾｰｼﾞ"},
                    {5157, Kind::Check, u8"自己解凍圧縮ﾌｧｲﾙの直視機能有効"},
                    {5050, Kind::Group},
                    {5051, Kind::Radio, u8"ｷｬﾝｾﾙ"},
                    {5052, Kind::Radio, u8"ｺﾞﾐ箱"},
                    {5053, Kind::Radio, u8"削除"},
                    {5030, Kind::Group},
                    {5031, Kind::Radio, u8"削除しない "},
                    {5032, Kind::Radio, u8"削除 "},
                    {5040, Kind::Group},
                    {5041, Kind::Radio, u8"ﾌｧｲﾙ毎指定 "},
                    {5042, Kind::Radio, u8"以降同設定 "},
                    {5152, Kind::Check, u8"ﾃﾞｨﾚｸﾄﾘｰ削除時に確認"},
                    {5153, Kind::Check, u8"特殊属性ﾌｧｲﾙ削除時に確認"},
                    {5158, Kind::Check, u8"ﾌｧｲﾙ移動で元ﾌｧｲﾙ削除時に確認"},
                    {5159, Kind::Check, u8"[Home]でﾃﾞｨﾚｸﾄﾘもﾏｰｸ"},
                    {5160, Kind::Check, u8"CD-ROMからのｺﾋﾟｰは書込禁止属性をｸﾘｱ"},
                    ok,
                    cancel}});
    // The same two choices appear under different ids in different groups: 参照 is 5013 in the first
    // group and 5021 in the second, ﾂﾘｰ is 5014 and 5022. The group decides which setting a button
    // belongs to, so ids cannot be swapped between them.
    all.push_back({"DialogSetPathTask",
                   u8"パス操作設定",
                   {{5010, Kind::Group, u8"ﾃﾞｨﾚｸﾄﾘ入力時のﾃﾞﾌｫﾙﾄ"},
                    {5011, Kind::Radio, u8"通常入力"},
                    {5012, Kind::Radio, u8"他の Kovra"},
                    {5013, Kind::Radio, u8"参照"},
                    {5014, Kind::Radio, u8"ﾂﾘｰ"},
                    {5015, Kind::Radio, u8"ｼﾞｬﾝﾌﾟ"},
                    {5020, Kind::Group, u8"入力欄無記入で [Enter] の処理"},
                    {5021, Kind::Radio, u8"参照"},
                    {5022, Kind::Radio, u8"ﾂﾘｰ"},
                    {5030, Kind::Group, u8"ﾊﾟｽ履歴に登録されるﾃﾞｨﾚｸﾄﾘ"},
                    {5031, Kind::Radio, u8"ｺﾋﾟｰなどの作業をしたﾃﾞｨﾚｸﾄﾘのみ"},
                    {5032, Kind::Radio, u8"ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘなど全て"},
                    ok,
                    cancel}});
    // The check boxes run from 5151 to 5158 and have nothing to do with the same ids in the
    // neighbouring option dialogs. For example 5155 is the remembered size of a window here, but
    // the file size column in DialogSetViewInfo.
    all.push_back({"DialogSetWindow",
                   u8"ウインドウ・その他の設定",
                   {{5151, Kind::Check, u8"起動時に前回状態に復帰"},
                    {5152, Kind::Check, u8"アクティブ時に画面更新"},
                    {5153, Kind::Check, u8"一列表示時のｽｸﾛｰﾙは半画面"},
                    {5154, Kind::Check, u8"ファイルカーソルは先頭-末尾を移動可能"},
                    {5155, Kind::Check, u8"参照の窓の大きさを記憶"},
                    {5156, Kind::Check, u8"ツリーの窓の大きさを記憶"},
                    {5157, Kind::Check, u8"ツリーに圧縮ﾌｧｲﾙも表示する"},
                    {5158, Kind::Check, u8"スクロールは半画面"},
                    {5181, Kind::Push, u8"現在のウインドウ位置を既定値に登録"},
                    ok,
                    cancel}});
    // The edit fields carry ids and no text, since their content is set at run time. Their
    // captions are separate labels without ids, listed right after the field they describe: 5111
    // and 5112 for the two character counts, 5113 for the mark at the end of directory names.
    all.push_back({"DialogSetViewInfo",
                   u8"表示設定",
                   {{5151, Kind::Check, u8"ｼｽﾃﾑﾌｧｲﾙの表示"},
                    {5152, Kind::Check, u8"隠しﾌｧｲﾙの表示"},
                    {5153, Kind::Check, u8"字数自動調整"},
                    {5154, Kind::Check, u8"拡張子を分離"},
                    {5111, Kind::Edit},
                    {kNoId, Kind::Static, u8"ﾌｧｲﾙ名字数"},
                    {5112, Kind::Edit},
                    {kNoId, Kind::Static, u8"拡張子字数"},
                    {5010, Kind::Group, u8"表示情報"},
                    {5011, Kind::Radio, u8"複数列表示"},
                    {5012, Kind::Radio, u8"一列表示"},
                    {5155, Kind::Check, u8"ﾌｧｲﾙｻｲｽﾞ"},
                    {5156, Kind::Check, u8"日付"},
                    {5157, Kind::Check, u8"時刻"},
                    {5158, Kind::Check, u8"属性"},
                    {5113, Kind::Edit},
                    {kNoId, Kind::Static, u8"ﾃﾞｨﾚｸﾄﾘ末尾の記号（指定無しで表示 OFF）"},
                    {5020, Kind::Group, u8"情報欄"},
                    {5021, Kind::Radio, u8"標準"},
                    {5022, Kind::Radio, u8"ｺﾝﾊﾟｸﾄ"},
                    {5023, Kind::Radio, u8"非表示"},
                    {5159, Kind::Check, u8"時計を表示"},
                    {5160, Kind::Check, u8"ﾂｰﾙ･ﾊﾞｰの表示"},
                    {5161, Kind::Check, u8"ﾄﾞﾗｲﾌﾞ･ﾊﾞｰの表示"},
                    {5162, Kind::Check, u8"ﾁｯﾌﾟﾍﾙﾌﾟを表示"},
                    {5163, Kind::Check, u8"ﾀﾞｲｱﾛｸﾞでCTL3DV2.DLL を使用"},
                    ok,
                    cancel}});
    // Starts with no controls; the loops below add 6 groups of 3 controls, 4 edit fields and 2
    // browse buttons, and the shared pair brings the total to 26.
    DialogSpec viewer = {"DialogSetViewer", u8"ﾋﾞｭﾜｰ / ｴﾃﾞｨﾀｰ", {}};
    // The step of 10 leaves room for the radio buttons of each group: 5010 owns 5011 and 5012,
    // 5020 owns 5021 and 5022, and so on up to 5060 with 5061 and 5062.
    for (WORD group = 5010; group <= 5060; group += 10) {
      // Selects the groups whose second choice is the default viewer. For 5020 the last radio
      // button 5022 gets the viewer text; for 5030 the test is false and 5032 gets the editor
      // text. The viewer groups are not consecutive, so the list cannot be turned into a simple
      // range.
      bool view = group == 5010 || group == 5020 || group == 5050;
      viewer.controls.push_back({group, Kind::Group});
      // Adding to a WORD yields an int, and a braced initialiser rejects the narrowing back to
      // WORD, hence the cast. The sums stay far below 65535.
      viewer.controls.push_back({WORD(group + 1), Kind::Radio, u8"拡張子対応優先"});
      viewer.controls.push_back({WORD(group + 2), Kind::Radio, view ? u8"ﾃﾞﾌｫﾙﾄﾋﾞｭﾜｰ" : u8"ﾃﾞﾌｫﾙﾄｴﾃﾞｨﾀｰ"});
    }
    // Four fields, 5111 to 5114. They get no text, so whatever the program puts there is accepted.
    for (WORD id = 5111; id <= 5114; ++id) viewer.controls.push_back({id, Kind::Edit});
    viewer.controls.push_back({5181, Kind::Push, u8"参照..."});
    viewer.controls.push_back({5182, Kind::Push, u8"参照..."});
    viewer.controls.push_back(ok);
    viewer.controls.push_back(cancel);
    // Pushed only after the last control was added, because this stores a copy.
    all.push_back(viewer);
    // Ends up with 50 controls: 16 colour fields with a label each, 8 further pairs, and the two
    // buttons.
    DialogSpec color = {"DialogSetColor", u8"色設定", {}};
    // A table rather than a counting loop, because the ids have gaps: 5301 to 5306, 5311 to 5318,
    // then 5321 and 5322. The array itself goes away when the lambda returns, but the label
    // pointers copied from it refer to literals and stay valid.
    const std::pair<WORD, const char*> kLabelled[] = {
        {5301, u8"通常文字"}, {5302, u8"情報ﾀｲﾄﾙ"},      {5303, u8"ﾜｲﾙﾄﾞｶｰﾄﾞ"}, {5304, u8"ﾎﾞﾘｭｰﾑﾗﾍﾞﾙ"},
        {5305, u8"ﾃﾞｨﾚｸﾄﾘ情報ﾀｲﾄﾙ"}, {5306, u8"時計文字"}, {5311, u8"通常ﾌｧｲﾙ"}, {5312, u8"ﾘｰﾄﾞｵﾝﾘｰ"},
        {5313, u8"隠しﾌｧｲﾙ"}, {5314, u8"ｼｽﾃﾑﾌｧｲﾙ"},      {5315, u8"ﾃﾞｨﾚｸﾄﾘ"},   {5316, u8"ﾏｰｸ"},
        {5317, u8"背景"},     {5318, u8"圧縮ﾓｰﾄﾞ背景"}, {5321, u8"圧縮ﾌｧｲﾙ"},   {5322, u8"実行ﾌｧｲﾙ"}};
    for (const auto& [id, label] : kLabelled) {
      color.controls.push_back({id, Kind::OwnerDraw});
      // The label has no id, so it is tied to its colour field only by being listed next to it. It
      // can be matched by its text alone, which is why two labels with the same text would be hard
      // to tell apart.
      color.controls.push_back({kNoId, Kind::Static, label});
    }
    // Pairs an owner-drawn field with a static text for eight entries: n = 0 gives 5331 and 5201,
    // n = 7 gives 5338 and 5208. These statics have ids and no fixed text, unlike the labels
    // above.
    for (WORD n = 0; n < 8; ++n) {
      color.controls.push_back({WORD(5331 + n), Kind::OwnerDraw});
      color.controls.push_back({WORD(5201 + n), Kind::Static});
    }
    color.controls.push_back(ok);
    color.controls.push_back(cancel);
    all.push_back(color);
    // Built side by side with the launcher dialog, since both have nine rows and the same button
    // ids 5181 to 5189. What differs is the other control of a row and the button's text.
    DialogSpec jump = {"DialogSetNumJump", u8"ﾅﾝﾊﾞｰｼﾞｬﾝﾌﾟ設定", {}};
    DialogSpec launcher = {"DialogSetNumLauncher", u8"ﾅﾝﾊﾞｰﾗﾝﾁｬｰ設定", {}};
    // One text per row, used with n as index, so the array must have at least as many entries as
    // the loop below has rounds. The access key is the row number: kSet[0] shows &1 and kSet[8]
    // shows &9.
    static const char* const kSet[] = {u8"設定(&1)...", u8"設定(&2)...", u8"設定(&3)...",
                                       u8"設定(&4)...", u8"設定(&5)...", u8"設定(&6)...",
                                       u8"設定(&7)...", u8"設定(&8)...", u8"設定(&9)..."};
    // For n = 8 the jump dialog gets the edit field 5119 and the button 5189; the launcher dialog
    // gets the static 5209 and the same button id with the text for row 9. Each dialog thus gains
    // 18 controls here.
    for (WORD n = 0; n < 9; ++n) {
      jump.controls.push_back({WORD(5111 + n), Kind::Edit});
      jump.controls.push_back({WORD(5181 + n), Kind::Push, u8"参照..."});
      launcher.controls.push_back({WORD(5201 + n), Kind::Static});
      launcher.controls.push_back({WORD(5181 + n), Kind::Push, kSet[n]});
    }
    // Iterates over pointers so that the buttons are added to the two dialogs themselves. They are
    // added before the copy into the result, giving 20 controls each, and the jump dialog is
    // stored first.
    for (DialogSpec* spec : {&jump, &launcher}) {
      spec->controls.push_back(ok);
      spec->controls.push_back(cancel);
      all.push_back(*spec);
    }
    // The finished vector becomes the initial value of the static above; the local pieces it was
    // built from are no longer needed.
    return all;
  }();
  return dialogs;
}

// The destination chooser shared by the copy dialog and the dialogs built on
// it, with the label `label` (5202).
inline std::vector<ControlSpec> ChooserControls(const char* label) {
  // Returns a fresh vector of nine controls that the caller may extend without affecting the other
  // dialogs. Its &OK and ｷｬﾝｾﾙ are already included, so callers must not add them again; whatever
  // they append follows those two in the vector. A null label means that any text is accepted for
  // 5202, which DialogGetPackFile relies on. The ids 5140, 5181 to 5183, 5202 and 5251 are taken,
  // so additions need others.
  return {{5202, Kind::Static, label},
          {5251, Kind::ComboBox},
          {kNoId, Kind::Static, u8"動作中の Kovra(&P)"},
          {5140, Kind::ListBox},
          {5181, Kind::Push, u8"参照(&B)"},
          {5182, Kind::Push, u8"ﾂﾘｰ(&T)"},
          {5183, Kind::Push, u8"ｼﾞｬﾝﾌﾟﾃﾞｨﾚｸﾄﾘ(&J)"},
          {1, Kind::DefPush, "&OK"},
          {2, Kind::Push, u8"ｷｬﾝｾﾙ"}};
}

// The pickers and the questions of the file operations.
inline const std::vector<DialogSpec>& PickerAndFileDialogs() {
  // Also built once by a lambda, because several dialogs here start from ChooserControls and then
  // grow.
  static const std::vector<DialogSpec> dialogs = [] {
    std::vector<DialogSpec> all;
    // The list itself is a window class of the program, so it is a Custom control identified by
    // class name. The null before "TreeListWin" only fills the text position.
    all.push_back({"DialogTree",
                   u8"ﾃﾞｨﾚｸﾄﾘ選択",
                   {{5400, Kind::Custom, nullptr, "TreeListWin"},
                    {5201, Kind::Static},
                    {1, Kind::DefPush, "&OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"},
                    {5181, Kind::Push, u8"ﾄﾞﾗｲﾌﾞ変更(&L)"},
                    {5182, Kind::Push, u8"ﾌｧｲﾙ名で並替(&S)"},
                    {5183, Kind::Push, u8"ﾃﾞｨﾚｸﾄﾘ作成(&K)"},
                    {5184, Kind::Push, u8"ﾂﾘｰ再読込(&R)"},
                    {5185, Kind::Push, u8"ﾂﾘｰ情報保存(&W)"}}});
    // Shares id 5400 with DialogTree but with a different class, so the class name tells the two
    // lists apart. Button ids do not carry over either: 5182 sorts by file name in the tree dialog
    // and opens the jump list here.
    all.push_back({"DialogBrowse",
                   u8"ﾃﾞｨﾚｸﾄﾘ選択",
                   {{5400, Kind::Custom, nullptr, "BrowseListWin"},
                    {5201, Kind::Static},
                    {5202, Kind::Static},
                    {1, Kind::DefPush, "&OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"},
                    {5181, Kind::Push, u8"ﾄﾞﾗｲﾌﾞ(&L)"},
                    {5182, Kind::Push, u8"ｼﾞｬﾝﾌﾟ(&J)"},
                    {5183, Kind::Push, u8"並べ替え(&S)"},
                    {5184, Kind::Push, u8"検索(&F)"},
                    {5185, Kind::Push, u8"ﾃﾞｨﾚｸﾄﾘ作成(&K)"},
                    {5186, Kind::Push, u8"ﾌｧｲﾙ名変更(&N)"},
                    {5187, Kind::Push, u8"ﾌｧｲﾙ削除(&D)"}}});
    // The nine chooser controls plus the static 5201 make ten. The label names both the copy and
    // the move destination, since one dialog serves both.
    DialogSpec dirName = {"DialogGetDirName", u8"ﾌｧｲﾙ の ｺﾋﾟｰ／移動", ChooserControls(u8"ｺﾋﾟｰ先／移動先(&D)")};
    dirName.controls.push_back({5201, Kind::Static});
    all.push_back(dirName);
    all.push_back({"DialogGetDrive",
                   u8"ﾄﾞﾗｲﾌﾞ 指定",
                   {{kNoId, Kind::Static, u8"ﾄﾞﾗｲﾌﾞ(&D)"},
                    {5251, Kind::ComboBox},
                    {1, Kind::DefPush, "&OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}});
    // The default button is the cancelling one, id 2, so the default choice deletes nothing. Its
    // text has an access key (&N) here, unlike the plain ｷｬﾝｾﾙ of most dialogs, and the two
    // deleting buttons have ids of their own instead of 1.
    all.push_back({"DialogConfirmDetele",
                   u8"ﾌｧｲﾙ削除確認",
                   {{kNoId, Kind::Icon},
                    {5201, Kind::Static},
                    {5181, Kind::Push, u8"ｺﾞﾐ箱へ(&R)"},
                    {5182, Kind::Push, u8"削除(&Y)"},
                    {2, Kind::DefPush, u8"ｷｬﾝｾﾙ(&N)"}}});
    // Two independent choices: 5011 and 5012 say what happens to this file, 5021 and 5022 whether
    // the answer also holds for the following ones. Unlike the confirmation above, &OK is the
    // default here, and the radio buttons decide what it does.
    all.push_back({"DialogCheckDelete",
                   u8"ﾌｧｲﾙ削除",
                   {{5201, Kind::Static},
                    {5202, Kind::Static},
                    {5203, Kind::Static},
                    {5010, Kind::Group, u8"削除方法指定"},
                    {5011, Kind::Radio, u8"削除しない (&C)"},
                    {5012, Kind::Radio, u8"削除 (&D)"},
                    {5020, Kind::Group, u8"以降設定"},
                    {5021, Kind::Radio, u8"ﾌｧｲﾙ毎指定 (&F)"},
                    {5022, Kind::Radio, u8"以降同設定 (&A)"},
                    {1, Kind::DefPush, "&OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}});
    // Nine shared controls and the nine added below give 18.
    DialogSpec divide = {"DialogGetDivideDir", u8"ﾌｧｲﾙ の分割", ChooserControls(u8"分割先(&D)")};
    // The vector type must be written out, since a loop cannot deduce an element type from nested
    // braces. The temporary lives until the loop ends. Its 5184 is a check box and lies just past
    // the chooser's buttons 5181 to 5183, so no id is used twice.
    for (ControlSpec control : std::vector<ControlSpec>{{5201, Kind::Static},
                                                        {5010, Kind::Group, u8"分割 ｻｲｽﾞ"},
                                                        {5011, Kind::Radio, u8"1.&4MB (1.44M FDD用)"},
                                                        {5012, Kind::Radio, u8"1.&20MB (1.2M FDD用)"},
                                                        {5013, Kind::Radio, u8"&700kB (720kB FDD用)"},
                                                        {5014, Kind::Radio, u8"&620kB (640kB FDD用)"},
                                                        {5015, Kind::Radio, u8"任意(&F)"},
                                                        {5111, Kind::Edit},
                                                        {5184, Kind::Check, u8"結合用ﾊﾞｯﾁﾌｧｲﾙ作成(&A)"}}) {
      divide.controls.push_back(control);
    }
    all.push_back(divide);
    // One check box per attribute, 5151 to 5154. Their ids follow the order in the dialog and are
    // not attribute bits.
    all.push_back({"DialogGetAttr",
                   u8"属性変更",
                   {{5201, Kind::Static},
                    {kNoId, Kind::Group, u8"ﾌｧｲﾙ 属性"},
                    {5151, Kind::Check, u8"書き込み禁止 (&R)"},
                    {5152, Kind::Check, u8"隠しﾌｧｲﾙ (&H)"},
                    {5153, Kind::Check, u8"ｼｽﾃﾑ (&S)"},
                    {5154, Kind::Check, u8"ｱｰｶｲﾌﾞ (&A)"},
                    {1, Kind::DefPush, "&OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}});
    // Begins with the static 5201; six field and unit pairs and two buttons bring it to 15
    // controls.
    DialogSpec stamp = {"DialogSetTimeStamp", u8"ﾀｲﾑｽﾀﾝﾌﾟ変更", {{5201, Kind::Static}}};
    // The order has to match the edit fields: entry 0 (year) belongs to 5111 and entry 5 (second)
    // to 5116. Reordering the units would change only the list order of the labels, since they
    // have no ids, but it would mislead readers about the fields.
    const char* const kUnits[] = {u8"年", u8"月", u8"日", u8"時", u8"分", u8"秒"};
    for (WORD n = 0; n < 6; ++n) {
      stamp.controls.push_back({WORD(5111 + n), Kind::Edit});
      stamp.controls.push_back({kNoId, Kind::Static, kUnits[n]});
    }
    stamp.controls.push_back({1, Kind::DefPush, "&OK"});
    stamp.controls.push_back({2, Kind::Push, u8"ｷｬﾝｾﾙ"});
    all.push_back(stamp);
    // Thirteen controls in the end: the nine of the chooser and four for the search pattern. The
    // chooser's combo box is 5251, so the pattern gets 5252.
    DialogSpec find = {"DialogGetFindFile", u8"ﾌｧｲﾙ 検索", ChooserControls(u8"ﾃﾞｨﾚｸﾄﾘ(&D)")};
    for (ControlSpec control :
         std::vector<ControlSpec>{{kNoId, Kind::Static, u8"↓  「;」区切りで複数ワイルドカード指定可能"},
                                  {kNoId, Kind::Static, u8"検索ﾌｧｲﾙ名(&F)"},
                                  {5252, Kind::ComboBox},
                                  {5151, Kind::Check, u8"ﾃﾞｨﾚｸﾄﾘ名も検索対象にする(&R)"}}) {
      find.controls.push_back(control);
    }
    all.push_back(find);
    // The result list uses 5140, the id the chooser gives its list of running instances; the two
    // never meet in one dialog.
    all.push_back({"DialogFileFindList",
                   u8"ﾌｧｲﾙ 検索",
                   {{kNoId, Kind::Static, u8"検索 ﾌｧｲﾙ 一覧"},
                    {5140, Kind::ListBox},
                    {5181, Kind::Push, u8"ｸﾘｯﾌﾟﾎﾞｰﾄﾞﾍ(&C)"},
                    {1, Kind::DefPush, "&OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}});
    return all;
  }();
  return dialogs;
}

// The buttons every list dialog shares (list box 5140); `upDown` are the texts
// of 5183 and 5184, `withSettings` adds 5182.
inline std::vector<ControlSpec> ListControls(const char* up, const char* down, bool withSettings) {
  // Without settings this gives ten controls, with settings eleven. The id 5182 is skipped in the
  // list and added at the end, after &OK and ｷｬﾝｾﾙ, so the vector is not sorted by id. As with
  // ChooserControls, callers must not add the two closing buttons again.
  std::vector<ControlSpec> controls = {{5140, Kind::ListBox},
                                       {5181, Kind::Push, u8"新規追加(&N)..."},
                                       {5183, Kind::Push, up},
                                       {5184, Kind::Push, down},
                                       {5185, Kind::Push, u8"ｶｯﾄ(&X)"},
                                       {5186, Kind::Push, u8"ｺﾋﾟｰ(&C)"},
                                       {5187, Kind::Push, u8"張り付け(&V)"},
                                       {5188, Kind::Push, u8"削除(&D)"},
                                       {1, Kind::DefPush, "&OK"},
                                       {2, Kind::Push, u8"ｷｬﾝｾﾙ"}};
  // DialogSetExtDataList passes false and has no such button; the three lists with one pass true.
  if (withSettings) controls.push_back({5182, Kind::Push, u8"設定(&S)..."});
  return controls;
}

// The key dialogs and the list dialogs.
inline const std::vector<DialogSpec>& KeyAndListDialogs() {
  // Filled by a lambda so that the dialogs built on ListControls and ChooserControls can add their
  // own controls before they are stored.
  static const std::vector<DialogSpec> dialogs = [] {
    // Used by both key dialogs below, so their expected notes cannot drift apart. The label has no
    // id and is matched by this text.
    const char* const kNote = u8"↑ 106/109ｷｰﾎﾞｰﾄﾞ以外はｷｰの配列が異なる場合があります";
    std::vector<DialogSpec> all;
    // Two near misses in the texts are intended by the table: the closing button is "OK" without
    // the "&" used elsewhere, and the first check box reads "&Control" where DialogKeyHelp has
    // "&Ctrl". Each of the two halves has its own combo box and list box, 5251 with 5141 for the
    // key and 5252 with 5142 for the action.
    all.push_back({"DialogSetKey",
                   u8"キーカスタマイズ",
                   {{kNoId, Kind::Static, u8"ｷｰﾏｯﾌﾟﾌｧｲﾙ(&F)"},
                    {5201, Kind::Static},
                    {5181, Kind::Push, u8"読み込み(&O)"},
                    {5182, Kind::Push, u8"新規保存(&A)"},
                    {kNoId, Kind::Group, u8"キー"},
                    {5251, Kind::ComboBox},
                    {5141, Kind::ListBox},
                    {5151, Kind::Check, "&Control"},
                    {5152, Kind::Check, "&Shift"},
                    {kNoId, Kind::Group, u8"処理"},
                    {5252, Kind::ComboBox},
                    {5142, Kind::ListBox},
                    {kNoId, Kind::Static, kNote},
                    {1, Kind::DefPush, "OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}});
    // Has no button with id 2; besides &OK there is only the help button 48385, an id that again
    // needs the unsigned range of WORD.
    all.push_back({"DialogKeyHelp",
                   u8"キー配置",
                   {{5110, Kind::Edit},
                    {5151, Kind::Check, "&Ctrl"},
                    {5152, Kind::Check, "&Shift"},
                    {kNoId, Kind::Static, kNote},
                    {1, Kind::DefPush, "&OK"},
                    {48385, Kind::Push, u8"詳細ﾍﾙﾌﾟ(&H)"}}});
    all.push_back({"DialogSetProgramList", u8"ﾗﾝﾁｬｰ設定", ListControls(u8"一つ上へ", u8"一つ下へ", true)});
    // Eleven controls from ListControls plus the button below make twelve. The other two lists
    // stored around it take the shared set unchanged.
    DialogSpec jump = {"DialogSetJumpList", u8"ｼﾞｬﾝﾌﾟ設定", ListControls(u8"一つ上へ", u8"一つ下へ", true)};
    jump.controls.push_back({5191, Kind::Push, u8"ｶﾚﾝﾄ追加(&A)"});
    all.push_back(jump);
    all.push_back({"DialogSetExtList", u8"拡張子対応設定", ListControls(u8"一つ上へ", u8"一つ下へ", true)});
    // 5201 has both an id and a fixed text, so unlike in most dialogs its text is expected as
    // written. The field captions without ids are found by text instead. The groups 5010 and 5020
    // both start with a なし button, 5011 and 5021, which share a text and can be told apart only by
    // id.
    all.push_back({"DialogSetProgramData",
                   u8"ﾌﾟﾛｸﾞﾗﾑ登録・編集",
                   {{kNoId, Kind::Static, u8"ﾌﾟﾛｸﾞﾗﾑﾀｲﾄﾙ"},
                    {5111, Kind::Edit},
                    {kNoId, Kind::Static, u8"実行ﾌｧｲﾙ名"},
                    {5112, Kind::Edit},
                    {kNoId, Kind::Static, u8"ｵﾌﾟｼｮﾝ"},
                    {5113, Kind::Edit},
                    {kNoId, Kind::Static, u8"実行時ﾃﾞｨﾚｸﾄﾘ"},
                    {5114, Kind::Edit},
                    {kNoId, Kind::Static, u8"↑指定しない場合はｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘで実行"},
                    {5201, Kind::Static, u8"起動ｼｮｰﾄｶｯﾄｷｰ"},
                    {5115, Kind::Edit},
                    {5151, Kind::Check, u8"実行時にｺﾏﾝﾄﾞﾗｲﾝを編集"},
                    {5010, Kind::Group, u8"ﾌｧｲﾙ名をわたす"},
                    {5011, Kind::Radio, u8"なし"},
                    {5012, Kind::Radio, u8"ﾌﾙﾊﾟｽ"},
                    {5013, Kind::Radio, u8"ﾌｧｲﾙ名のみ"},
                    {5020, Kind::Group, u8"ﾏｰｸﾌｧｲﾙをわたす"},
                    {5021, Kind::Radio, u8"なし"},
                    {5022, Kind::Radio, u8"ﾏｰｸﾌｧｲﾙを一度にわたす"},
                    {5023, Kind::Radio, u8"ﾏｰｸﾌｧｲﾙ毎に個別実行"},
                    {5181, Kind::Push, u8"参照(&B)..."},
                    {1, Kind::DefPush, "&OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}});
    // Twelve controls: the chooser's nine, a static, an edit field and its label. The label is
    // listed after the field it describes.
    DialogSpec jumpData = {"DialogSetJumpData", u8"ｼﾞｬﾝﾌﾟﾃﾞｨﾚｸﾄﾘ設定", ChooserControls(u8"ﾃﾞｨﾚｸﾄﾘ(&D)")};
    jumpData.controls.push_back({5201, Kind::Static});
    jumpData.controls.push_back({5110, Kind::Edit});
    jumpData.controls.push_back({kNoId, Kind::Static, u8"ｼｮｰﾄｶｯﾄ(&C):"});
    all.push_back(jumpData);
    // Passes the shorter texts 上へ and 下へ and no settings button, so it starts from ten controls;
    // the nineteen added below make 29.
    DialogSpec ext = {"DialogSetExtDataList", u8"拡張子対応登録", ListControls(u8"上へ", u8"下へ", false)};
    // These ids avoid 5140, 5181 and 5183 to 5188, which ListControls has already used. The browse
    // button is 5194 and is listed before 5191 to 5193, so the entries are not in id order.
    for (ControlSpec control : std::vector<ControlSpec>{{5110, Kind::Edit},
                                                        {kNoId, Kind::Static, u8"拡張子(&E)"},
                                                        {5010, Kind::Group, u8"各ｱﾌﾟﾘｹｰｼｮﾝの情報"},
                                                        {5111, Kind::Edit},
                                                        {kNoId, Kind::Static, u8"名前(&T)"},
                                                        {5112, Kind::Edit},
                                                        {kNoId, Kind::Static, u8"ﾌｧｲﾙ(&F)"},
                                                        {5113, Kind::Edit},
                                                        {kNoId, Kind::Static, u8"ｵﾌﾟｼｮﾝ(&P)"},
                                                        {5114, Kind::Edit},
                                                        {kNoId, Kind::Static, u8"実行時ﾃﾞｨﾚｸﾄﾘ"},
                                                        {kNoId, Kind::Static, u8"ﾌｧｲﾙ名のわたし方 :"},
                                                        {5011, Kind::Radio, u8"ﾌﾙﾊﾟｽ"},
                                                        {5012, Kind::Radio, u8"ﾌｧｲﾙ名のみ"},
                                                        {kNoId, Kind::Static, u8"↑無指定時はｶﾚﾝﾄ"},
                                                        {5194, Kind::Push, u8"参照(&B)..."},
                                                        {5191, Kind::Push, u8"ﾋﾞｭﾜｰに指定↑"},
                                                        {5192, Kind::Push, u8"ｴﾃﾞｨﾀｰに指定↑"},
                                                        {5193, Kind::Push, u8"指定解除↑"}}) {
      ext.controls.push_back(control);
    }
    all.push_back(ext);
    return all;
  }();
  return dialogs;
}

// The archive dialogs.
inline const std::vector<DialogSpec>& ArchiveDialogs() {
  // Same pattern as above: a local vector is filled once and then becomes the constant table.
  static const std::vector<DialogSpec> dialogs = [] {
    std::vector<DialogSpec> all;
    // The default button is 5181, which views the archive, not the one that runs it. There is no
    // &OK; each action has its own id.
    all.push_back({"DialogConfirmViewPacked",
                   u8"圧縮ﾌｧｲﾙ 操作確認",
                   {{kNoId, Kind::Icon},
                    {kNoId, Kind::Static, u8"自己解凍形式圧縮ファイルです"},
                    {5201, Kind::Static},
                    {5181, Kind::DefPush, u8"直視(&V)"},
                    {5182, Kind::Push, u8"実行(&E)"},
                    {5183, Kind::Push, u8"LZHﾌｧｲﾙへ変換(&P)"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}});
    all.push_back({"DialogConfirmEditPacked",
                   u8"圧縮ﾌｧｲﾙ編集確認",
                   {{kNoId, Kind::Static, u8"現在は圧縮ファイルの直視中です"},
                    {5201, Kind::Static},
                    {kNoId, Kind::Static, u8"編集結果は圧縮ファイルには反映されません"},
                    {5151, Kind::Check, u8"次回以降このメッセージを表示しない(&M)"},
                    {1, Kind::DefPush, "&OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}});
    // The ids do not mean the same as in DialogCheckOverWrite: 5013 is "do not overwrite" here but
    // a renaming choice there, where 5017 stands for not overwriting. Code shared by the two
    // dialogs would have to translate between them.
    all.push_back({"DialogCheckOverWritePacked",
                   u8"ﾌｧｲﾙ 上書き（圧縮ﾌｧｲﾙ）",
                   {{kNoId, Kind::Static, u8"既存 ﾌｧｲﾙ への上書き確認（圧縮ﾌｧｲﾙ）"},
                    {kNoId, Kind::Static, u8"ﾌｧｲﾙ名:"},
                    {5201, Kind::Static},
                    {5010, Kind::Group},
                    {5011, Kind::Radio, u8"ﾀｲﾑｽﾀﾝﾌﾟの新しい時 (&T)"},
                    {5012, Kind::Radio, u8"常に上書き (&V)"},
                    {5013, Kind::Radio, u8"上書きしない (&C)"},
                    {1, Kind::DefPush, "&OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}});
    // A null label leaves the text of 5202 open, and the controls added below have no texts
    // either. For this dialog mainly the ids and kinds are pinned down. It comes to 15 controls.
    DialogSpec pack = {"DialogGetPackFile", u8"ﾌｧｲﾙ の圧縮", ChooserControls(nullptr)};
    for (ControlSpec control : std::vector<ControlSpec>{{5201, Kind::Static},
                                                        {5111, Kind::Edit},
                                                        {5010, Kind::Group},
                                                        {5011, Kind::Radio},
                                                        {5012, Kind::Radio},
                                                        {5151, Kind::Check}}) {
      pack.controls.push_back(control);
    }
    all.push_back(pack);
    // The three formats share the group 5010. The first text is plain ASCII and needs no u8
    // prefix, since its UTF-8 bytes are the same.
    all.push_back({"DialogPackToExeType",
                   u8"自己解凍ﾌｧｲﾙの作成",
                   {{kNoId, Kind::Static, u8"対象ﾌｧｲﾙ："},
                    {5201, Kind::Static},
                    {5010, Kind::Group, u8"実行ﾌｧｲﾙ形式"},
                    {5011, Kind::Radio, "DOS"},
                    {5012, Kind::Radio, u8"Windows（通常）"},
                    {5013, Kind::Radio, u8"Windows（詳細設定あり）"},
                    {1, Kind::DefPush, "&OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}});
    // One radio button per library in a single group, 5011 to 5018. The access keys L, Z, A, R, H,
    // I, T and B are all different and also differ from the O of &OK; a new entry should keep it
    // that way.
    all.push_back({"DialogGetArchiveCmd",
                   u8"ｱｰｶｲﾊﾞDLL ｺﾏﾝﾄﾞ実行",
                   {{5010, Kind::Group, u8"ｱｰｶｲﾊﾞ DLL"},
                    {5011, Kind::Radio, "UN&LHA"},
                    {5012, Kind::Radio, "UN&ZIP"},
                    {5013, Kind::Radio, "UN&ARJ"},
                    {5014, Kind::Radio, "UN&RAR"},
                    {5015, Kind::Radio, "IS&H"},
                    {5016, Kind::Radio, "&InfoZIP"},
                    {5017, Kind::Radio, "&TAR"},
                    {5018, Kind::Radio, "CA&B"},
                    {5111, Kind::Edit},
                    {1, Kind::DefPush, "&OK"},
                    {2, Kind::Push, u8"ｷｬﾝｾﾙ"}}});
    return all;
  }();
  // As in the other table functions, the caller gets a reference to the one shared table and must
  // not expect a copy of its own.
  return dialogs;
}
