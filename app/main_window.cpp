// The main window: the start-up sequence in its constructor, and what an
// instance saves as it ends.

#include "app/main_window.h"

#include "app/dialogs/about_dialog.h"
#include "app/drive_bar.h"
#include "app/tool_bar.h"
#include "app/dialogs/opening_dialog.h"
#include "app/dialogs/quit_dialog.h"
#include "app/instance_arrangement.h"
#include "app/main_layout.h"
#include "app/startup/home_dir.h"
#include "app/startup/instance_data.h"
#include "app/startup/instances.h"
#include "app/startup/leftovers.h"
#include "app/startup/session.h"
#include "app/startup/start_lock.h"
#include "app/startup/start_state.h"
#include "app/startup/window_state.h"
#include "archive/archiver_set.h"
#include "archive/library_settings.h"
#include "archive/temp_dirs.h"
#include "base/command_codes.h"
#include "base/drives.h"
#include "base/main_window_class.h"
#include "commands/key_map_file.h"
#include "config/dialog_services.h"
#include "fileops/input_dialogs.h"
#include "framework/w_app.h"
#include "framework/w_dlg_common.h"
#include "framework/w_lib.h"
#include "listing/classify.h"
#include "views/file_info_win.h"
#include "views/instance_messages.h"
#include "views/list_dispatcher.h"
#include "views/browse_dialog.h"
#include "views/main_list_win.h"
#include "views/picker_environment.h"
#include "views/sort_dialog.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/messages.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Brings one instance up from home directory to visible window, then routes what Windows sends it
// to the list, the pane and the bars. The constructor sets up settings_ and the shared Instance()
// data first, because the window, its children and the dialogs read from them. After that, changes
// travel as WM_COMMAND codes: OnCommand refreshes directory_, the title and the pane, and posts
// codes that belong to the list on to it. A child whose creation fails is left as a null pointer,
// so its users test for null. On the way down, the status is written while the window still
// exists, and the settings are freed after the children that use them.
const char kTitle[] = "Kovra";
const char kTitlePrefix[] = "Kovra - ";

// The screen, whose inset rectangle is the window's default place.
DesktopRect ScreenRect() {
  return DesktopRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// A saved change reaches the other instances as a posted command.
void BroadcastToOthers(WORD code) { PostToOtherInstances(WM_COMMAND, code, 0); }

// The codes of the main window's own option, help and list-file commands.
constexpr UINT kAboutCommand = 48386;
constexpr UINT kLibraryVersions = 48400;
constexpr UINT kStartInstanceUpdated = 47106;
constexpr UINT kDefaultSort = 48133;
constexpr UINT kNumberJumps = 48147;
constexpr UINT kInfoFont = 48160, kListFont = 48161, kTreeFont = 48162;
// The information pane's child identifier.
constexpr UINT kPaneId = 517;
constexpr UINT kDriveBarId = 514;
constexpr UINT kToolBarId = 513;
// The pane's figures of a drive that did not answer are asked again.
constexpr UINT kStatusAgainTimer = 2;
constexpr UINT kStatusAgainMs = 2000;
constexpr UINT kLibrarySettings[] = {48192, 48193, 48197, 48198, 48199};

// "Kovra で使用中の DLL\n\n"
const char kVersionsHead[] = "Kovra \x82\xC5\x8Eg\x97p\x92\x86\x82\xCC DLL\n\n";
// "不使用"
const char kNotUsed[] = "\x95s\x8Eg\x97p";
// "圧縮／解凍 DLL バージョン情報"
const char kVersionsCaption[] =
    "\x88\xB3\x8Fk\x81^\x89\xF0\x93\x80 DLL \x83o\x81[\x83W\x83\x87\x83\x93\x8F\xEE\x95\xF1";

// The version number (times 100) of archiver library `index` (UNLHA, UNZIP,
// UNARJ, ISH), 0 when it is not loaded.
int ArchiverVersion(int index) {
  // The order is shared with kLabels in ShowLibraryVersions and with the index OnInitMenu works
  // out. Moving a kind here alone would show a version beside the wrong library name or enable the
  // wrong menu item.
  static const int kinds[] = {ARCHIVE_LZH, ARCHIVE_ZIP, ARCHIVE_ARJ, ARCHIVE_ISH};
  // An index outside 0 to 3 ends as version 0, the same answer as for a library that is not
  // loaded.
  Archiver* archiver = index >= 0 && index < 4 ? ArchiverOfKind(kinds[index]) : nullptr;
  return archiver ? archiver->Version() : 0;
}

}  // namespace

// Start-up can stop early in two places: at an unusable home directory and at a failed Create().
// Both leave the child pointers null, and the first leaves settings_ null as well; SaveStatus and
// the destructor allow for that.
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

  // This object is reloaded but not replaced while the window lives, so the addresses of its
  // record and histories that are handed out stay valid across CMD_RELOAD_SETTINGS. They end with
  // settings_.reset() in the destructor.
  settings_ = std::make_unique<InstanceSettings>(instance.homeDir, ScreenRect());
  SetInstanceBroadcast(BroadcastToOthers);
  CreateListFiles();
  settings_->Reload();
  BindListingSettings(&settings_->record);
  // The archiver libraries that are there, before anything is classified.
  LoadArchivers();
  BindLastWildcard(instance.lastWildcard);
  SetExecHistory(&settings_->execHistory);
  RebuildListMenus();
  SetDefaultKeyMap(&keyMap_);
  // Has to follow Reload(), because the record supplies the name of the key map file.
  LoadKeyMapOrOfferNew(&keyMap_, settings_->record.KeyMapFile, instance.homeDir);

  const SettingsRecord& settings = settings_->record;
  create_.classStyle |= CS_DBLCLKS;
  // Without a class brush Windows does not erase the client area itself, and WS_CLIPCHILDREN keeps
  // this window's own painting out of the children.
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
    // Still under the lock, so the number is held before the next instance can ask. Destroy gives
    // it back with the same directory, number and window handle.
    HoldInstanceNumber(instance.tempDir, instance.instanceNumber, Handle());
  }
  ConfigureExtractionDirs(instance.tempDir, instance.instanceNumber);
  // Queued ahead of the CMD_DIR_CHANGED posted below. Posted messages arrive in order, so the
  // prefix is in place before SetTitle first puts the directory in the title.
  PostMessage(Handle(), WM_COMMAND, CMD_SET_TITLE_PREFIX, 0);

  ChangeDirectory(instance.homeDir, true);
  if (Ctl3dFilesInHome(instance.homeDir)) {
    ShowCtl3dWarning();
  } else if (settings.UseCtl3d) {
    LoadCtl3d();
  }
  MeasureFixedFont(Handle());
  MoveToCascadePosition(Handle(), settings.WindowsPosL, settings.WindowsPosT, instance.instanceNumber);
  // Instances with a number above 0 start without the picture.
  if (instance.instanceNumber == 0) ShowOpeningDialog();
  RefreshDriveTable();

  // The saved state, the options, the directory words and the fallback
  // directory, in that order; the maximized setting goes in first.
  StartInputs inputs{commandLine, settings.WindowMaximize != 0, settings.SaveStatus != 0, StartInstance,
                     StartInstanceForDirectory};
  StatusRecord start = DecideStartState(inputs);
  // Must precede CreateChildren, which opens the list on directory_.
  Cp932CopyCut(directory_, start.dirName, sizeof directory_);

  CreateChildren();
  // Both notifications are posted only once the children exist, since FeedPane drops a code while
  // the pane or the list is null. They give the pane its first entry and figures, and the title
  // and drive bar their first directory.
  PostMessage(Handle(), WM_COMMAND, CMD_CURSOR_CHANGED, 0);
  PostMessage(Handle(), WM_COMMAND, CMD_DIR_CHANGED, 0);
  // Runs before the window is shown, so fonts, sort order and child positions are already set when
  // it appears.
  ApplySettings();

  ShowInStartState(Handle(), start);
  CloseOpeningDialog();
  // A wParam of 0 names no window that lost the focus, which is the case OnSetFocus answers with
  // an update check when that setting is on.
  PostMessage(Handle(), WM_SETFOCUS, 0, 0);
}

// The children go first, because the pane was built on the address of the settings record. Then
// the pointers registered with other modules are withdrawn, and only then are the settings and
// instance data released. After an early end of the constructor the deletes meet null pointers and
// do nothing.
KovraMainWin::~KovraMainWin() {
  CloseOpeningDialog();
  delete list_;
  list_ = nullptr;
  delete pane_;
  pane_ = nullptr;
  delete driveBar_;
  driveBar_ = nullptr;
  delete toolBar_;
  toolBar_ = nullptr;
  BindListingSettings(nullptr);
  BindLastWildcard(nullptr);
  SetExecHistory(nullptr);
  SetDialogServices(DialogServices{});
  SetFileBrowser(nullptr);
  SetPickerEnvironment(PickerEnvironment{});
  SetInstanceBroadcast(nullptr);
  settings_.reset();
  ResetInstanceData();
}

// The list files, their menus, the 3D controls and the four children come
// with their own windows and files; until then these steps keep their place
// in the sequence and do nothing.
void KovraMainWin::CreateListFiles() {}
void KovraMainWin::RebuildListMenus() {}
void KovraMainWin::LoadCtl3d() {}

namespace {

// The file browser of the command dialog's "ﾌｧｲﾙ参照": the browse dialog over
// every file of `directory`.
bool BrowseForFile(W_Win* owner, const char* directory, char* path, int size) {
  char chosen[DOS_PATH_SIZE] = {};
  // The dialog works on a local buffer, so a cancelled choice leaves the caller's path as it was.
  if (!Browse(owner, directory, "*.*", chosen, false, nullptr)) return false;
  Cp932CopyCut(path, chosen, static_cast<size_t>(size));
  return true;
}

}  // namespace

void KovraMainWin::CreateChildren() {
  InstanceData& instance = Instance();
  InstallDialogServices();
  PickerEnvironment pickers;
  pickers.settings = settings_.get();
  pickers.lastDirByDrive = instance.lastDirByDrive;
  pickers.driveKind = instance.driveKind;
  pickers.lastDrive = &instance.lastDrive;
  pickers.homeDir = instance.homeDir;
  pickers.fixedCharWidth = instance.fixedCharWidth;
  pickers.fixedCharHeight = instance.fixedCharHeight;
  // The address is handed out before environment_ is filled in below. That works because it is a
  // member, at the same address for as long as this window object lives; a local copy would
  // dangle.
  pickers.list = &environment_;
  SetPickerEnvironment(pickers);
  SetFileBrowser(BrowseForFile);
  environment_.settings = settings_.get();
  environment_.keyMap = &keyMap_;
  environment_.lastDirByDrive = instance.lastDirByDrive;
  environment_.homeDir = instance.homeDir;
  environment_.tempDir = instance.tempDir;
  environment_.quitDialog = DialogQuit;
  const DriveBarSource drives{instance.driveKind, &instance.lastDrive, instance.fixedCharWidth, instance.fixedCharHeight};
  driveBar_ = new DriveBarWin(this, kDriveBarId, drives);
  // A bar that cannot be created is dropped and start-up goes on. The null pointer then tells
  // LayOutChildren to give it no room, and OnCommand to skip the current drive.
  if (!driveBar_->Create()) {
    delete driveBar_;
    driveBar_ = nullptr;
  }
  toolBar_ = new ToolBarWin(this, kToolBarId, "ToolBarBmp", "ToolBarMask");
  if (toolBar_->Create()) {
    toolBar_->FillStandard(settings_->record.TipHelp != 0);
  } else {
    delete toolBar_;
    toolBar_ = nullptr;
  }
  pane_ = new FileInfoWin(this, kPaneId, &settings_->record);
  if (!pane_->Create()) {
    delete pane_;
    pane_ = nullptr;
  }
  list_ = new MainListWin(this, environment_);
  // Without a list the window stays up but empty: LayOutChildren, FeedPane and the key handlers
  // return at once while list_ is null.
  if (!list_->CreateAt(directory_)) {
    delete list_;
    list_ = nullptr;
    return;
  }
  // Reads back the folder the list holds after opening, so directory_ agrees with it before the
  // first title is set.
  TakeListFolder();
}

// The pane's font is measured before LayOutChildren, which asks the pane for its preferred height.
// The list measures its own font and lays itself out after it has been moved to its new rectangle.
void KovraMainWin::ApplySettings() {
  LhaObject().showStatus = settings_->record.UnlhaDlg != 0;
  if (pane_) pane_->MeasureFont();
  LayOutChildren();
  if (list_) {
    list_->InitSortFromSettings();
    list_->MeasureFont();
    PostMessage(list_->Handle(), WM_COMMAND, CMD_UPDATE_CHECK, MAKELONG(HANDLE_VALUE(list_->Handle()), 0));
    list_->Layout(false);
    InvalidateRect(list_->Handle(), nullptr, FALSE);
  }
  InvalidateRect(Handle(), nullptr, FALSE);
}

// Does nothing until the list exists, so a WM_SIZE that arrives earlier in start-up is ignored.
// ApplySettings makes up for it once the children are there.
void KovraMainWin::LayOutChildren() {
  if (!list_ || !Handle()) return;
  const SettingsRecord& s = settings_->record;
  MainLayoutInput input{};
  GetClientRect(Handle(), &input.client);
  input.paneHeight = pane_ ? pane_->PreferredHeight() : 0;
  input.toolBar = toolBar_ && s.ToolBar;
  input.driveBar = driveBar_ && s.DriveBar;
  input.fixedCharWidth = Instance().fixedCharWidth;
  input.maximized = IsZoomed(Handle()) != 0;
  const MainLayout layout = LayOutMainWindow(input);
  if (pane_) {
    const RECT& p = layout.pane;
    // MoveWindow takes a width and a height, not a right and bottom edge: a pane from left 10 to
    // right 110 is passed as 100 wide.
    MoveWindow(pane_->Handle(), p.left, p.top, p.right - p.left, p.bottom - p.top, TRUE);
    // A pane with no height is hidden. SW_SHOWNA shows it again without activating it, so the
    // focus stays where it was.
    ShowWindow(pane_->Handle(), p.bottom > p.top ? SW_SHOWNA : SW_HIDE);
  }
  if (toolBar_) {
    toolBar_->tipHelp = s.TipHelp != 0;
    const RECT& t = layout.toolBar;
    MoveWindow(toolBar_->Handle(), t.left, t.top, t.right - t.left, t.bottom - t.top, TRUE);
  }
  if (driveBar_) {
    // A hidden bar is 0x0.
    const RECT& d = layout.driveBar;
    MoveWindow(driveBar_->Handle(), d.left, d.top, d.right - d.left, d.bottom - d.top, TRUE);
  }
  const RECT& r = layout.list;
  MoveWindow(list_->Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

// Callers pass one of three codes, and the final branch stands for CMD_WILDCARD_CHANGED. A new
// notification needs its own branch, or it would be treated as a filter change.
void KovraMainWin::FeedPane(UINT code) {
  if (!pane_ || !list_) return;
  if (code == CMD_DIR_CHANGED) {
    DirStatus status{};
    list_->GetDirStatus(&status);
    pane_->SetStatus(status);
    // A drive that did not answer in time is asked again a little later.
    if (status.figuresPending) {
      // Setting a timer that is already running under this identifier restarts it, so repeated
      // directory changes leave one pending retry, 2000 ms after the latest.
      SetTimer(Handle(), kStatusAgainTimer, kStatusAgainMs, nullptr);
    } else {
      KillTimer(Handle(), kStatusAgainTimer);
    }
  } else if (code == CMD_CURSOR_CHANGED) {
    // GoTo places the listing on the cursor's entry before current() is read. When it fails, the
    // pane gets an empty entry instead of keeping the previous file's details.
    const FileEntry* entry = list_->listing.GoTo(list_->cursor) ? list_->listing.current() : nullptr;
    pane_->SetEntry(entry ? *entry : FileEntry{});
  } else {
    pane_->SetFilter(list_->filter);
  }
}

void KovraMainWin::TakeListFolder() {
  // An empty path is not taken over, so the last known directory survives for the title and the
  // status file.
  if (list_ && list_->path[0]) Cp932CopyCut(directory_, list_->path, sizeof directory_);
}

void KovraMainWin::ShowOpeningDialog() {
  // Stored in opening_ before Create(), so that CloseOpeningDialog can free the object when
  // creation fails.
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
  // The constructor and the destructor both call this; the pointer is cleared at the end, so a
  // second call finds nothing to do.
  if (!opening_) return;
  opening_->Destroy();
  delete opening_;
  opening_ = nullptr;
}

bool KovraMainWin::SaveStatus() const { return settings_ && settings_->record.SaveStatus != 0; }

// The status and the instance number both need the live window handle, so they are dealt with
// before the base class destroys the window. The list's folder is fetched first, so that the
// latest one is saved.
void KovraMainWin::Destroy() {
  TakeListFolder();
  if (Handle()) WriteStatusAtClose(Handle(), directory_, SaveStatus());
  if (Handle()) ReleaseInstanceNumber(Instance().tempDir, Instance().instanceNumber, Handle());
  W_MainWin::Destroy();
}

BOOL KovraMainWin::OnQueryEndSession() {
  TakeListFolder();
  return AnswerQueryEndSession(Handle(), directory_, SaveStatus());
}

// An id passes through several stages, and the first that takes it ends the search: notifications
// and reloads, the settings object, this window's own commands, the option dialogs, the range
// meant for the list, and finally the base class. A new command of this window has to be matched
// before the range test, which takes whatever lies inside it.
BOOL KovraMainWin::OnCommand(UINT id, UINT notifyCode, LRESULT* result) {
  HWND listWindow = list_ ? list_->Handle() : nullptr;
  switch (id) {
    case CMD_SET_TITLE_PREFIX: SetTitlePrefix(kTitlePrefix); return 1;
    case CMD_DIR_CHANGED:
      TakeListFolder();
      SetTitle(directory_);
      if (driveBar_ && directory_[0] && directory_[1] == ':') {
        // Clearing bit 0x20 turns a lower-case drive letter into upper case, and A counts as 1:
        // 'c' (0x63) becomes 'C' (0x43) and gives drive 3.
        driveBar_->SetCurrentDrive((directory_[0] & ~0x20) - 'A' + 1);
      }
      FeedPane(id);
      return 1;
    case CMD_CURSOR_CHANGED:
    case CMD_WILDCARD_CHANGED: FeedPane(id); return 1;
    case CMD_INSTANCE_NUMBER: *result = Instance().instanceNumber; return 1;
    case CMD_RELOAD_SETTINGS:
      settings_->Reload();
      ApplySettings();
      return 1;
    case CMD_RELOAD_KEY_MAP:
      // The settings are read again first, because the instance that sent this may have changed
      // the name of the key map file too.
      settings_->Reload();
      LoadKeyMapOrOfferNew(&keyMap_, settings_->record.KeyMapFile, Instance().homeDir);
      return 1;
    default: break;
  }
  if (settings_ && settings_->OnCommand(static_cast<WORD>(id))) return 1;
  switch (id) {
    case 47632:
    case 47633:
    case 47634:
    case 47635: Arrange(id); return 1;
    case kStartInstanceUpdated:
      UpdateWindow(Handle());
      if (listWindow) PostMessage(listWindow, WM_COMMAND, CMD_NEW_INSTANCE, MAKELONG(HANDLE_VALUE(listWindow), 0));
      return 1;
    case kDefaultSort:
      // The dialog is given the live record, so after Save() the list can take its sort order from
      // it without a reload.
      if (ShowDefaultSortDialog(this, settings_->record)) {
        settings_->Save();
        if (list_) {
          list_->InitSortFromSettings();
          PostMessage(listWindow, WM_COMMAND, CMD_REFRESH, MAKELONG(HANDLE_VALUE(listWindow), 0));
        }
      }
      return 1;
    case kInfoFont:
    case kListFont:
    case kTreeFont: ChooseFont(id); return 1;
    case kAboutCommand: DialogAbout(this); return 1;
    case kLibraryVersions: ShowLibraryVersions(); return 1;
    case 48192:
    case 48193:
    case 48197:
    case 48198:
    case 48199: ShowLibrarySettings(id); return 1;
    default: break;
  }
  if (RunOptionCommand(id)) return 1;
  if (id >= CMD_FIRST_PASSED && id <= CMD_LAST_PASSED) {
    // What the list hands up and this window does not carry out ends here,
    // so no code goes back and forth between the two.
    if (IsMainWindowCommand(static_cast<CommandCode>(id))) return 1;
    // Low word the list's handle, high word the notification code, as a Win16 WM_COMMAND carries
    // them in lParam.
    if (listWindow) PostMessage(listWindow, WM_COMMAND, id, MAKELONG(HANDLE_VALUE(listWindow), notifyCode));
    return 1;
  }
  return W_MainWin::OnCommand(id, notifyCode, result);
}

void KovraMainWin::ChooseFont(UINT code) {
  SettingsRecord& s = settings_->record;
  // Both pointers lead into the live record, so the dialog's choice lands there directly and
  // Save() can write it out.
  char* face = code == kInfoFont ? s.InfoFontName : code == kListFont ? s.ListFontName : s.TreeFontName;
  int16_t* size = code == kInfoFont ? &s.InfoFontSize : code == kListFont ? &s.ListFontSize : &s.TreeFontSize;
  if (ChooseFontFor(this, face, size)) {
    settings_->Save();
    settings_->Reload();
    ApplySettings();
    InvalidateRect(Handle(), nullptr, TRUE);
    if (list_) InvalidateRect(list_->Handle(), nullptr, FALSE);
  }
  if (code == kInfoFont) LayOutChildren();
}

void KovraMainWin::Arrange(UINT code) {
  const Arrangement kinds[] = {Arrangement::Stacked, Arrangement::SideBySide, Arrangement::Cascade, Arrangement::Grid};
  // The four codes are consecutive and index the table, so 47634 gives 2, Cascade. Its order must
  // follow the codes, and OnCommand must let no other code through to here.
  const Arrangement kind = kinds[code - 47632];
  const SettingsRecord& s = settings_->record;
  const RECT area{s.WindowsPosL, s.WindowsPosT, s.WindowsPosR, s.WindowsPosB};
  // With a caption height of 20 and a frame of 4, for example, the step is 22 pixels.
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2;
  const std::vector<Placement> places = ArrangeInstances(kind, InstanceMainWindows(), Handle(), area, step);
  ApplyArrangement(kind, places, Handle());
}

void KovraMainWin::ShowLibraryVersions() {
  static const char* const kLabels[] = {"UNLHA.DLL  \t", "UNZIP.DLL  \t", "UNARJ.DLL  \t", "ISH.DLL    \t"};
  std::string text = kVersionsHead;
  for (int i = 0; i < 4; ++i) {
    text += kLabels[i];
    const int version = ArchiverVersion(i);
    if (version > 0) {
      char line[32];
      // Versions are held as hundredths: 267 prints as "Ver 2.67". Even the largest int gives 16
      // characters, well within the buffer.
      std::snprintf(line, sizeof line, "Ver %.2f\n", version / 100.0);
      text += line;
    } else {
      text += kNotUsed;
      text += '\n';
    }
  }
  MessageBox(Handle(), text.c_str(), kVersionsCaption, MB_OK | MB_ICONINFORMATION);
}

BOOL KovraMainWin::OnSetFocus(W_Win* previous) {
  if (!list_) return 1;
  // Focus back from one of this instance's own windows means nothing here.
  if (!previous && settings_->record.UpdateCheck) {
    PostMessage(list_->Handle(), WM_COMMAND, CMD_UPDATE_CHECK, MAKELONG(HANDLE_VALUE(list_->Handle()), 0));
  }
  return 1;
}

BOOL KovraMainWin::OnKey(MessageRecord& record) {
  if (!list_) return 0;
  return list_->OnKey(record);
}

BOOL KovraMainWin::OnSysKey(MessageRecord& record) {
  // F10 alone would otherwise activate the menu bar, so its key-down is diverted to the list.
  if (list_ && record.message == WM_SYSKEYDOWN && record.wParam == VK_F10) return list_->OnSysKey(record);
  return 0;
}

BOOL KovraMainWin::OnKillFocus(W_Win*) { return 0; }

// Runs each time the menu is about to open, so the items follow the present state of the
// libraries. The first three items match archiver indexes 0 to 2, while the last two, 48198 and
// 48199, both depend on index 3, ISH.
BOOL KovraMainWin::OnInitMenu(HMENU menu) {
  // Every library's item stays grey until the archiver objects say it is loaded.
  for (int i = 0; i < 5; ++i) EnableMenuItem(menu, kLibrarySettings[i], MF_BYCOMMAND | (ArchiverVersion(i < 3 ? i : 3) ? MF_ENABLED : MF_GRAYED));
  return W_MainWin::OnInitMenu(menu);
}

BOOL KovraMainWin::OnMove(int, int) { return 1; }

BOOL KovraMainWin::OnPaint() {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even when no frame is drawn, because they validate the update
  // region; without them WM_PAINT would keep coming back.
  HDC dc = BeginPaint(Handle(), &ps);
  if (dc && IsZoomed(Handle())) {
    RECT client;
    GetClientRect(Handle(), &client);
    HPEN pen = CreatePen(PS_SOLID, 1, 0x808080);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // Rectangle fills its inside with the current brush, so the null brush is needed to get an
    // outline only.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    // The old objects go back first, because a pen must not be deleted while it is selected into a
    // device context. The null brush is a stock object and needs no deleting.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  EndPaint(Handle(), &ps);
  return 1;
}

BOOL KovraMainWin::OnSize(const RECT&, UINT) {
  LayOutChildren();
  // The maximized frame comes and goes with the size.
  InvalidateRect(Handle(), nullptr, FALSE);
  return 1;
}

BOOL KovraMainWin::OnIdle() { return 0; }

BOOL KovraMainWin::OnTimer(UINT id) {
  if (id != kStatusAgainTimer) return W_MainWin::OnTimer(id);
  // Stopped before FeedPane, which starts the timer again if the drive still has not answered. In
  // the opposite order the new timer would be killed and the retries would end.
  KillTimer(Handle(), kStatusAgainTimer);
  FeedPane(CMD_DIR_CHANGED);
  return 1;
}

BOOL KovraMainWin::OnOtherMessage(MessageRecord& record) {
  if (record.message == WM_DEVICECHANGE && record.wParam == DBT_DEVNODES_CHANGED) {
    // The table is brought up to date before the bar is told, since the bar was built on the
    // instance's drive kinds.
    RefreshDriveTable();
    if (driveBar_) driveBar_->DrivesChanged();
    return 1;
  }
  return W_MainWin::OnOtherMessage(record);
}
