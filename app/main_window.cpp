// The main window: the start-up sequence in its constructor, and what an
// instance saves as it ends.

#include "app/main_window.h"

#include "app/dialogs/opening_dialog.h"
#include "app/startup/home_dir.h"
#include "app/startup/instance_data.h"
#include "app/startup/instances.h"
#include "app/startup/leftovers.h"
#include "app/startup/session.h"
#include "app/startup/start_lock.h"
#include "app/startup/start_state.h"
#include "app/startup/window_state.h"
#include "base/command_codes.h"
#include "base/drives.h"
#include "base/main_window_class.h"
#include "commands/key_map_file.h"
#include "framework/w_app.h"
#include "win16/kernel.h"
#include "win16/messages.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <cstring>

namespace {

const char kTitle[] = "Kovra";
const char kTitlePrefix[] = "Kovra - ";

// The screen, whose inset rectangle is the window's default place.
DesktopRect ScreenRect() {
  return DesktopRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

KovraMainWin::KovraMainWin() : W_MainWin(kMainWindowClass) {
  W_App* app = W_App::Current();
  const char* commandLine = app && app->commandLine ? app->commandLine : "";
  InstanceData& instance = Instance();

  char module[DOS_PATH_SIZE] = {};
  GetModuleFileName(app ? app->instance : nullptr, module, sizeof module);
  if (!EnterHomeDirectory(commandLine, module)) {
    if (app) app->exitCode = 0;
    return;
  }
  // With no other instance running, no temporary there is being written.
  if (!(app && app->previousInstance)) {
    RemoveLeftoverTemporaries(instance.homeDir);
    RemoveLeftoverTemporaries(instance.tempDir);
  }

  settings_ = std::make_unique<InstanceSettings>(instance.homeDir, ScreenRect());
  CreateListFiles();
  settings_->Reload();
  RebuildListMenus();
  SetDefaultKeyMap(&keyMap_);
  LoadKeyMapOrOfferNew(&keyMap_, settings_->record.KeyMapFile, instance.homeDir);

  const SettingsRecord& settings = settings_->record;
  create_.classStyle |= CS_DBLCLKS;
  create_.classBackground = nullptr;
  create_.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  create_.title = kTitle;
  create_.x = settings.WindowsPosL;
  create_.y = settings.WindowsPosT;
  create_.right = settings.WindowsPosR;
  create_.bottom = settings.WindowsPosB;
  {
    // Asking the running instances for their numbers and showing this one's
    // window to the next instance to ask happen as one step, one instance at
    // a time: two instances started together would otherwise both miss the
    // other and take the same number. This instance has no window yet that
    // would answer too.
    StartLock lock(instance.tempDir);
    instance.instanceNumber = FindInstanceNumber(app ? app->previousInstance : nullptr);
    if (!Create()) return;
  }
  PostMessage(Handle(), WM_COMMAND, CMD_SET_TITLE_PREFIX, 0);

  ChangeDirectory(instance.homeDir, true);
  if (Ctl3dFilesInHome(instance.homeDir)) {
    ShowCtl3dWarning();
  } else if (settings.UseCtl3d) {
    LoadCtl3d();
  }
  MeasureFixedFont(Handle());
  MoveToCascadePosition(Handle(), settings.WindowsPosL, settings.WindowsPosT, instance.instanceNumber);
  if (instance.instanceNumber == 0) ShowOpeningDialog();
  RefreshDriveTable();

  // The saved state, the options, the directory words and the fallback
  // directory, in that order; the maximized setting goes in first.
  StartInputs inputs{commandLine, settings.WindowMaximize != 0, settings.SaveStatus != 0, StartInstance,
                     StartInstanceForDirectory};
  StatusRecord start = DecideStartState(inputs);
  Cp932CopyCut(directory_, start.dirName, sizeof directory_);

  CreateChildren();
  PostMessage(Handle(), WM_COMMAND, CMD_CURSOR_CHANGED, 0);
  PostMessage(Handle(), WM_COMMAND, CMD_DIR_CHANGED, 0);
  ApplySettings();

  ShowInStartState(Handle(), start);
  CloseOpeningDialog();
  PostMessage(Handle(), WM_SETFOCUS, 0, 0);
}

KovraMainWin::~KovraMainWin() {
  CloseOpeningDialog();
  settings_.reset();
  ResetInstanceData();
}

// The list files, their menus, the 3D controls and the four children come
// with their own windows and files; until then these steps keep their place
// in the sequence and do nothing.
void KovraMainWin::CreateListFiles() {}
void KovraMainWin::RebuildListMenus() {}
void KovraMainWin::LoadCtl3d() {}
void KovraMainWin::CreateChildren() {}
void KovraMainWin::ApplySettings() {}

void KovraMainWin::ShowOpeningDialog() {
  opening_ = new DialogOpening;
  if (!opening_->Create()) {
    CloseOpeningDialog();
    return;
  }
  // No message loop runs before start-up ends, so the picture is drawn now
  // or never.
  UpdateWindow(opening_->Handle());
}

void KovraMainWin::CloseOpeningDialog() {
  if (!opening_) return;
  opening_->Destroy();
  delete opening_;
  opening_ = nullptr;
}

bool KovraMainWin::SaveStatus() const { return settings_ && settings_->record.SaveStatus != 0; }

void KovraMainWin::Destroy() {
  if (Handle()) WriteStatusAtClose(Handle(), directory_, SaveStatus());
  W_MainWin::Destroy();
}

BOOL KovraMainWin::OnQueryEndSession() { return AnswerQueryEndSession(Handle(), directory_, SaveStatus()); }

BOOL KovraMainWin::OnCommand(UINT id, UINT notifyCode, LRESULT* result) {
  switch (id) {
    case CMD_SET_TITLE_PREFIX: SetTitlePrefix(kTitlePrefix); return 1;
    case CMD_DIR_CHANGED: SetTitle(directory_); return 1;
    // The information pane it fills is not there yet.
    case CMD_CURSOR_CHANGED: return 1;
    case CMD_INSTANCE_NUMBER: *result = Instance().instanceNumber; return 1;
    default: return W_MainWin::OnCommand(id, notifyCode, result);
  }
}
