// The popups of opening and running files, tracked over a hidden main
// window of the program: the open-with popup with a sample association
// group and the program Windows names, the jump popup and the launcher popup
// with sample lists.
#include "base/main_window_class.h"
#include "framework/w_win.h"
#include "launch/application_popup.h"
#include "launch/list_files.h"
#include "launch/list_popups.h"
#include "previews.h"
#include "snapshot.h"
#include "win16/menu.h"
#include "win16/messages.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <string>

namespace {

Session* popupSession = nullptr;

// The popup is up: save it, then close it as Escape does.
void SavePopup(HWND, UINT, UINT id, DWORD) {
  HWND popup = FindWindow("#32768", nullptr);
  if (!popup) return;
  KillTimer(nullptr, id);
  if (popupSession) popupSession->Save(popup);
  popupSession = nullptr;
  PostMessage(popup, WM_KEYDOWN, VK_ESCAPE, 0);
}

class PopupOwner : public W_MainWin {
 public:
  PopupOwner() : W_MainWin(kMainWindowClass) {
    create_.title = "Kovra";
    create_.menuName = nullptr;
    SetSuppressQuit(1);
  }
};

int OpenWithPopup(Session& s) {
  ExtGroup group;
  group.SetExtension("TXT");
  group.Add(MakeExtEntry(Utf8ToCp932(u8"テキスト ビュワー").c_str(), "C:\\BIN\\TV.EXE", "", "", 0), ExtGroup::VIEW);
  group.Add(MakeExtEntry(Utf8ToCp932(u8"エディタ").c_str(), "C:\\BIN\\TE.EXE", "", "", 0), ExtGroup::EDIT);
  group.Add(MakeExtEntry(Utf8ToCp932(u8"印刷").c_str(), "C:\\BIN\\PR.EXE", "", "", 0), ExtGroup::PLAIN);
  HMENU menu = CreatePopupMenu();
  for (const AppItem& item : ApplicationItems(&group, "C:\\WINDOWS\\NOTEPAD.EXE"))
    AppendMenu(menu, MF_STRING, item.id, item.text.c_str());
  PopupOwner owner;
  owner.Create();
  if (s.Saving()) {
    popupSession = &s;
    SetTimer(nullptr, 0, 50, SavePopup);
  }
  TrackPopupMenu(menu, 0, 20, 20, 0, owner.Handle(), nullptr);
  DestroyMenu(menu);
  return s.error.empty() ? 0 : 1;
}

// Arms the save of the popup that is about to be tracked.
void ArmPopup(Session& s) {
  if (!s.Saving()) return;
  popupSession = &s;
  SetTimer(nullptr, 0, 50, SavePopup);
}

int JumpPopup(Session& s) {
  JumpList list("C:\\KOVRA");
  list.Append(MakeJumpEntry("C:\\WINDOWS", 'W'));
  list.Append(MakeJumpEntry(Utf8ToCp932(u8"D:\\作業\\資料").c_str(), 'S'));
  list.Append(MakeJumpEntry("C:\\DOS", '*'));
  PopupOwner owner;
  owner.Create();
  ArmPopup(s);
  char path[DOS_PATH_SIZE] = {};
  ChooseJump(list, &owner, POINT{20, 20}, path);
  return s.error.empty() ? 0 : 1;
}

int LauncherPopup(Session& s) {
  LauncherList list("C:\\KOVRA");
  auto add = [&](const char* title, const char* program, char key) {
    list.Append(MakeLauncherEntry(Utf8ToCp932(title).c_str(), "C:\\WINDOWS", program, "%F", key, 0x0011));
  };
  add(u8"メモ帳", "notepad.exe", 'N');
  add(u8"電卓", "calc.exe", 'C');
  add(u8"ペイント", "pbrush.exe", '*');
  PopupOwner owner;
  owner.Create();
  ArmPopup(s);
  char program[DOS_PATH_SIZE] = {}, options[DOS_PATH_SIZE] = {}, directory[DOS_PATH_SIZE] = {};
  uint16_t flags = 0;
  ChooseLauncherEntry(list, &owner, POINT{20, 20}, program, options, directory, &flags);
  return s.error.empty() ? 0 : 1;
}

}  // namespace

const std::vector<Preview>& LaunchPreviews() {
  static const std::vector<Preview> previews = {
      {"OpenWithPopup", OpenWithPopup}, {"JumpPopup", JumpPopup}, {"LauncherPopup", LauncherPopup}};
  return previews;
}
