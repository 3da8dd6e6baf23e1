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
  WORD id;
  Kind kind;
  const char* text = nullptr;
  const char* className = nullptr;
};

// One expected dialog template.
struct DialogSpec {
  const char* name;
  const char* caption;  // null: no caption bar; empty: set by the program
  std::vector<ControlSpec> controls;
};

constexpr WORD kNoId = 0xFFFF;

// The sort dialogs.
inline const std::vector<DialogSpec>& SortDialogs() {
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
  return dialogs;
}

// The progress dialogs, the overwrite question and the opening picture.
inline const std::vector<DialogSpec>& ProgressDialogs() {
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
  return dialogs;
}

// The shared input dialogs.
inline const std::vector<DialogSpec>& InputDialogs() {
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
  return dialogs;
}
