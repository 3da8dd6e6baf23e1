// The option, list-editing and key dialogs with sample settings, lists and
// key maps.
#include "commands/key_dialogs.h"
#include "config/option_dialogs.h"
#include "config/settings_record.h"
#include "framework/w_dlg_common.h"
#include "launch/list_dialogs.h"
#include "listing/file_entry.h"
#include "listing/sort.h"
#include "previews.h"
#include "views/sort_dialog.h"
#include "win16/text.h"

#include <cstring>
#include <string>

namespace {

// Gives the cp932 form of a UTF-8 sample text. The result is usually a temporary here, so its
// c_str() may be used only within the same full expression.
std::string J(const char* utf8) { return Utf8ToCp932(utf8); }

// Starts from the program's defaults, so the fields not named here hold usable values too. Each
// caller gets its own copy, and changes made in a dialog vanish with it. strcpy checks no length,
// so a new sample must fit its field with the terminating zero.
SettingsRecord Sample() {
  SettingsRecord s = CreateDefaultSettings("C:\\KOVRA", DesktopRect{0, 0, 1024, 768});
  std::strcpy(s.SortUserS1, "*.hlp");
  std::strcpy(s.SortUserS2, "*.doc");
  std::strcpy(s.SortUserS3, "*.___");
  std::strcpy(s.SortUserS4, "*.txt");
  std::strcpy(s.SortUserS5, "*.bak");
  std::strcpy(s.SortUserS6, "*.lzh");
  std::strcpy(s.SortUserS7, "*.zip");
  std::strcpy(s.SortUserS8, "*.exe");
  std::strcpy(s.NumDir1, "C:\\WINDOWS");
  std::strcpy(s.NumDir2, J(u8"D:\\作業\\資料").c_str());
  return s;
}

// The dialog function is a template argument, not a captured value, so each Option<...> is a plain
// function whose address fits Preview::run. Only dialogs taking exactly a parent and a settings
// record fit; those with a further argument, such as Window and NumJump, have functions of their
// own.
template <bool (*Run)(W_Win*, SettingsRecord&)>
int Option(Session& session) {
  SettingsRecord s = Sample();
  session.ArmModal();
  Run(nullptr, s);
  return 0;
}

int Window(Session& session) {
  SettingsRecord s = Sample();
  session.ArmModal();
  RunWindowDialog(nullptr, s, nullptr);
  return 0;
}

int NumJump(Session& session) {
  SettingsRecord s = Sample();
  session.ArmModal();
  RunNumJumpDialog(nullptr, s, "C:\\KOVRA");
  return 0;
}

// Fixes the directory, the options and the flags, so the sample entries differ only in title,
// program and key. The title is given in UTF-8 and converted here.
LauncherEntry Program(const char* title, const char* program, char key) {
  return MakeLauncherEntry(J(title).c_str(), "C:\\WINDOWS", program, "%F", key, 0x0011);
}

int ProgramList(Session& session) {
  LauncherList list("C:\\KOVRA");
  list.Append(Program(u8"メモ帳", "notepad.exe", 'N'));
  list.Append(Program(u8"電卓", "calc.exe", 'C'));
  list.Append(Program(u8"ペイント", "pbrush.exe", '*'));
  list.Append(Program(u8"DOS窓", "dosprmpt.pif", 'D'));
  session.ArmModal();
  RunProgramListDialog(nullptr, list);
  return 0;
}

int ProgramData(Session& session) {
  LauncherEntry entry = Program(u8"メモ帳", "C:\\WINDOWS\\NOTEPAD.EXE", 'N');
  session.ArmModal();
  RunProgramDataDialog(nullptr, entry, true);
  return 0;
}

// Named apart from its subject because a function called JumpList would hide the class of that
// name, which the body needs.
int JumpListPreview(Session& session) {
  JumpList list("C:\\KOVRA");
  list.Append(MakeJumpEntry("C:\\WINDOWS", 'W'));
  list.Append(MakeJumpEntry(J(u8"D:\\作業\\資料").c_str(), 'S'));
  list.Append(MakeJumpEntry("C:\\DOS", '*'));
  session.ArmModal();
  RunJumpListDialog(nullptr, list, "C:\\");
  return 0;
}

int JumpData(Session& session) {
  JumpEntry entry = MakeJumpEntry(J(u8"D:\\作業\\資料").c_str(), 'S');
  session.ArmModal();
  RunJumpDataDialog(nullptr, entry);
  return 0;
}

// Puts one entry under each of VIEW, EDIT and PLAIN, so the dialogs for the list and for a single
// group both have all three kinds to show. The extension is given without a dot.
ExtGroup TextGroup() {
  ExtGroup group;
  group.SetExtension("txt");
  group.Add(MakeExtEntry(J(u8"メモ帳").c_str(), "notepad.exe", "", "", 1), ExtGroup::VIEW);
  group.Add(MakeExtEntry(J(u8"ライト").c_str(), "write.exe", "", "C:\\WINDOWS", 1), ExtGroup::EDIT);
  group.Add(MakeExtEntry("Grep", "grep.exe", "-n %F", "", 2), ExtGroup::PLAIN);
  return group;
}

int ExtListPreview(Session& session) {
  ExtList list("C:\\KOVRA");
  list.Append(TextGroup());
  // A second group with an extension but no entries, so the list also shows the empty case.
  ExtGroup doc;
  doc.SetExtension("doc");
  list.Append(doc);
  session.ArmModal();
  RunExtListDialog(nullptr, list);
  return 0;
}

int ExtData(Session& session) {
  ExtGroup group = TextGroup();
  session.ArmModal();
  RunExtDataDialog(nullptr, group);
  return 0;
}

int NumLauncher(Session& session) {
  NumLauncherList list("C:\\KOVRA");
  // Ten placeholder entries take positions 0 to 9 first; the Seek and Put pairs below then store
  // real programs at positions 1 and 2.
  for (int i = 0; i < 10; ++i) list.Append(MakeLauncherEntry(J(u8"未登録").c_str(), "", "", "", '*', 0));
  list.Seek(1);
  list.Put(Program(u8"メモ帳", "notepad.exe", '*'));
  list.Seek(2);
  list.Put(Program(u8"電卓", "calc.exe", '*'));
  session.ArmModal();
  RunNumLauncherDialog(nullptr, list);
  return 0;
}

// The key map is filled with the defaults before the dialog gets it. The path is an array of the
// size the dialog code defines, not a literal, because it is passed as writable text.
int SetKey(Session& session) {
  KeyMap map;
  SetDefaultKeyMap(&map);
  char path[key_dialog::kKeyPathSize] = "C:\\KOVRA\\KOVRA16.KEY";
  session.ArmModal();
  RunKeyCustomization(nullptr, map, path, "C:\\KOVRA");
  return 0;
}

int KeyHelp(Session& session) {
  KeyMap map;
  SetDefaultKeyMap(&map);
  session.ArmModal();
  RunKeyHelp(nullptr, map);
  return 0;
}

int SortType(Session& session) {
  SettingsRecord s = Sample();
  // Filled by position, so the values must follow the field order of SortState. The third joins
  // file attribute bits and class bits in one mask.
  SortState state{SORT_DATE, 1, ATTR_DIRECTORY | ATTR_HIDDEN | CLASS_PACKED | CLASS_USER4, 1};
  session.ArmModal();
  ShowSortDialog(nullptr, state, s);
  return 0;
}

int DefSort(Session& session) {
  SettingsRecord s = Sample();
  session.ArmModal();
  ShowDefaultSortDialog(nullptr, s);
  return 0;
}

// The main window's font command: the fixed-pitch font dialog on the list
// font of the sample settings.
int ListFont(Session& session) {
  SettingsRecord s = Sample();
  session.ArmModal();
  ChooseFontFor(nullptr, s.ListFontName, &s.ListFontSize);
  return 0;
}

// The colour dialog a colour button of the option dialogs opens.
int ColourChoice(Session& session) {
  COLORREF custom[16] = {RGB(0, 128, 255)};
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.rgbResult = RGB(0, 128, 255);
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  session.ArmModal();
  ChooseColor(&cc);
  return 0;
}

}  // namespace

// Previews() appends these after the shared entries, and a search stops at the first match, so a
// name used in both tables would open the shared one. The last two entries open common dialogs;
// main accepts them without a template because it looks in the tables first.
const std::vector<Preview>& SettingsPreviews() {
  static const std::vector<Preview> previews = {
      {"DialogSetFileTask", Option<RunFileTaskDialog>},
      {"DialogSetPathTask", Option<RunPathTaskDialog>},
      {"DialogSetWindow", Window},
      {"DialogSetViewInfo", Option<RunViewInfoDialog>},
      {"DialogSetViewer", Option<RunViewerDialog>},
      {"DialogSetColor", Option<RunColorDialog>},
      {"DialogSetNumJump", NumJump},
      {"DialogSetNumLauncher", NumLauncher},
      {"DialogSetProgramList", ProgramList},
      {"DialogSetProgramData", ProgramData},
      {"DialogSetJumpList", JumpListPreview},
      {"DialogSetJumpData", JumpData},
      {"DialogSetExtList", ExtListPreview},
      {"DialogSetExtDataList", ExtData},
      {"DialogSetKey", SetKey},
      {"DialogKeyHelp", KeyHelp},
      {"DialogSetSortType", SortType},
      {"DialogSetDefSort", DefSort},
      {"ChooseFont", ListFont},
      {"ChooseColor", ColourChoice},
  };
  return previews;
}
