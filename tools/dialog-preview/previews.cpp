/*
 * Opens dialogs with made-up values and finds the function for a given name. Previews() joins the
 * table here with those for settings and launching, and FindPreview searches the result. A modal
 * dialog is armed with ArmModal just before the call that blocks in it; a modeless one is created,
 * filled and handed to RunModeless. The modal functions drop the user's answer, and a failed save
 * stays in the session's error, which main turns into exit code 1. Samples that need files put
 * them on a temporary drive K:, which is gone again when the function returns.
 */
#include "previews.h"

#include "app/dialogs/about_dialog.h"
#include "app/dialogs/opening_dialog.h"
#include "app/dialogs/quit_dialog.h"
#include "archive/archive_dialogs.h"
#include "base/main_window_class.h"
#include "config/history_list.h"
#include "fileops/copy_status.h"
#include "fileops/attributes_time.h"
#include "fileops/edit_box.h"
#include "fileops/fileop_texts.h"
#include "fileops/operation_dialogs.h"
#include "fileops/operation_ui.h"
#include "fileops/input_dialogs.h"
#include "fileops/progress_dialogs.h"
#include "framework/w_app.h"
#include "framework/w_dlg.h"
#include "config/instance_settings.h"
#include "listing/classify.h"
#include "views/browse_dialog.h"
#include "views/details_report.h"
#include "views/dir_name_dialog.h"
#include "views/divide_dir_dialog.h"
#include "views/find_dialogs.h"
#include "views/drive_dialog.h"
#include "views/pack_file_dialog.h"
#include "views/picker_environment.h"
#include "views/tree_dialog.h"
#include "views/tree_save.h"
#include "views/window_pickers.h"
#include "win16/host.h"
#include "win16/text.h"

#include <filesystem>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <unistd.h>

namespace {

// cp932 of a UTF-8 sample text.
std::string J(const char* utf8) { return Utf8ToCp932(utf8); }

// The callback always answers false, so an interactive run ends only when the window itself is
// gone.
int Status(Session& s) {
  std::string caption = J(u8"書庫 検索中");
  DialogStatus dialog(nullptr, caption.c_str());
  if (!dialog.Create()) return 1;
  dialog.SetLine1(J(u8"A:\\ARCHIVE\\資料.LZH").c_str());
  dialog.SetLine2("README.TXT");
  return s.RunModeless(dialog.Handle(), [] { return false; });
}

// The callback reads abortRequested afresh whenever RunModeless asks, so a nonzero flag ends the
// loop even while the window still exists.
int DeleteStatus(Session& s) {
  DialogDeleteStatus dialog(nullptr);
  if (!dialog.Create()) return 1;
  dialog.SetLine(J(u8"C:\\WORK\\古い資料\\REPORT.DOC").c_str());
  return s.RunModeless(dialog.Handle(), [&] { return dialog.abortRequested != 0; });
}

int PathSearchStatus(Session& s) {
  DialogPathSearchStatus dialog(nullptr);
  if (!dialog.Create()) return 1;
  dialog.AnnouncePath("C:\\");
  dialog.AnnouncePath("C:\\WINDOWS");
  dialog.AnnouncePath("C:\\WINDOWS\\SYSTEM");
  return s.RunModeless(dialog.Handle(), [&] { return dialog.abortRequested != 0; });
}

int FileSearchStatus(Session& s) {
  DialogFileSearchStatus dialog(nullptr);
  if (!dialog.Create()) return 1;
  dialog.SetPath("C:\\WINDOWS\\SYSTEM");
  dialog.AnnounceHit("C:\\WINDOWS\\WIN.INI");
  dialog.AnnounceHit("C:\\WINDOWS\\SYSTEM.INI");
  return s.RunModeless(dialog.Handle(), [&] { return dialog.abortRequested != 0; });
}

// Shows a copy caught midway: the total of 3 goes to the constructor and again to
// ShowTotalProgress, and 163840 is two thirds of the 245760 given for the file.
int CopyStatus(Session& s) {
  std::string verb = J(u8"コピー");
  DialogCopyStatus dialog(nullptr, verb.c_str(), 3);
  if (!dialog.Create()) return 1;
  dialog.ShowNames(J(u8"C:\\WORK\\報告書.DOC").c_str(), J(u8"A:\\報告書.DOC").c_str());
  dialog.ShowFileProgress(245760, 163840);
  dialog.CountItem();
  dialog.ShowTotalProgress(3, 1);
  dialog.ShowFreeSpace(1213440.0);
  return s.RunModeless(dialog.Handle(), [&] { return dialog.abortRequested != 0; });
}

int Opening(Session& s) {
  DialogOpening dialog;
  if (!dialog.Create()) return 1;
  return s.RunModeless(dialog.Handle(), [] { return false; });
}

int Quit(Session& s) {
  s.ArmModal();
  DialogQuit(nullptr);
  return 0;
}

int TreeSave(Session& s) {
  // A removable disk A: with a label, behind a fresh folder in $TMPDIR (else
  // /tmp), removed again.
  const char* tmp = std::getenv("TMPDIR");
  // A relative TMPDIR is passed over for /tmp, so the folder to map is an absolute path. mkdtemp
  // replaces the six X characters in the string itself, hence the writable data().
  std::string folder = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/dialog-preview-XXXXXX";
  bool made = mkdtemp(folder.data()) != nullptr;
  // Mapping is tried only for a folder that exists. Each step keeps its own flag, so the cleanup
  // undoes just what succeeded.
  bool mapped = made && HostMapDrive('A', folder, DriveKind::Removable, "DATA");
  s.ArmModal();
  // Drive numbers count from 1 for A:, so the sample disk is 1; without it the dialog gets 3,
  // which is C:.
  DialogTreeSave(nullptr, mapped ? 1 : 3);
  if (mapped) HostMapDrive('A', "", DriveKind::None);
  if (made) rmdir(folder.c_str());
  return 0;
}

// A drive K: of sample folders behind a fresh folder in $TMPDIR (else
// /tmp), removed again when the preview ends.
class SampleDrive {
 public:
  // If the temporary folder can't be made, K: stays unmapped and the empty folder_ tells the
  // destructor so; the preview still goes on to its dialog.
  SampleDrive() {
    const char* tmp = std::getenv("TMPDIR");
    folder_ = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/dialog-preview-XXXXXX";
    if (!mkdtemp(folder_.data())) {
      folder_.clear();
      return;
    }
    // Missing parents are created too, so WORK/報告書/1996 makes three levels. These are host paths
    // and stay UTF-8, unlike the dialog texts, which go through J.
    for (const char* dir : {u8"WINDOWS/SYSTEM", u8"WINDOWS/COMMAND", u8"WORK/報告書/1996", u8"WORK/資料",
                            u8"WORK/OLD", u8"DOS", u8"TEMP"})
      std::filesystem::create_directories(folder_ + "/" + dir);
    HostMapDrive('K', folder_, DriveKind::Fixed, "SAMPLE");
  }
  // Unmaps K: before its folder disappears. The error_code overload keeps a failed delete from
  // throwing out of the destructor.
  ~SampleDrive() {
    if (folder_.empty()) return;
    HostMapDrive('K', "", DriveKind::None);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};

// The drive is declared first and so destroyed last, after the picker is done with it. Number 11
// is K: counted from A: as 1, and has to match the letter SampleDrive maps. The shared picker
// environment is set back to an empty one before returning.
int Tree(Session& s) {
  SampleDrive drive;
  PickerEnvironment env;
  env.homeDir = "K:\\WINDOWS";
  SetPickerEnvironment(env);
  s.ArmModal();
  int number = 11;
  char path[304] = {};
  RECT place{0, 0, 480, 360};
  ChooseByTree(nullptr, &number, path, &place);
  SetPickerEnvironment(PickerEnvironment{});
  return 0;
}

// The browse dialog choosing a file in a folder of sample files.
int BrowseFiles(Session& s) {
  SampleDrive drive;
  int status = 0;
  {
    // The listing code and the picker environment both receive the address of this local, so both
    // are reset before the block ends and destroys it.
    InstanceSettings settings("K:\\WINDOWS", DesktopRect{0, 0, 1024, 768});
    BindListingSettings(&settings.record);
    PickerEnvironment env;
    env.settings = &settings;
    env.homeDir = "K:\\WINDOWS";
    SetPickerEnvironment(env);
    // Each file holds its own DOS path as contents, so K:\WORK\README.TXT is 18 bytes long and
    // none is empty. A file that can't be created is left out.
    for (const char* name : {u8"報告書.DOC", u8"見積.XLS", "README.TXT", "SETUP.EXE", "DATA.LZH"}) {
      std::string dos = "K:\\WORK\\" + J(name);
      HFILE file = _lcreat(dos.c_str(), 0);
      if (file == HFILE_ERROR) continue;
      _lwrite(file, dos.c_str(), static_cast<UINT>(dos.size()));
      _lclose(file);
    }
    s.ArmModal();
    char path[304] = {};
    RECT place{0, 0, 560, 400};
    // After a save the session cancels the dialog itself, so false is expected then. Without a
    // saved picture, false gives 1 only if the session holds an error; a plain cancel by the user
    // gives 0.
    if (!Browse(nullptr, "K:\\WORK", nullptr, path, false, &place) && !s.saved) status = s.error.empty() ? 0 : 1;
    SetPickerEnvironment(PickerEnvironment{});
    BindListingSettings(nullptr);
  }
  return status;
}

// The preset path is relative: from a folder directly under K:\WORK, ..\OLD means K:\WORK\OLD,
// which SampleDrive creates.
int GetDirName(Session& s) {
  SampleDrive drive;
  s.ArmModal();
  char path[304] = "..\\OLD";
  std::string text = J(u8"ｺﾋﾟｰ元： K:\\WORK\\資料 (3 ﾌｧｲﾙ)");
  AskDirectory(nullptr, 11, "K:\\WORK\\資料", path, nullptr, nullptr, text.c_str(), true);
  return 0;
}

int GetPackFile(Session& s) {
  SampleDrive drive;
  s.ArmModal();
  std::string subject = J(u8"対象ﾌｧｲﾙ： ﾏｰｸ ﾌｧｲﾙ");
  std::string name = J(u8"資料.LZH");
  DialogGetPackFileBox dialog(nullptr, 11, "K:\\WORK", name.c_str(), 5, subject.c_str());
  dialog.Create();
  return 0;
}

int GetArchiveCmd(Session& s) {
  s.ArmModal();
  DialogGetArchiveCmd dialog(nullptr, 1, "l K:\\WORK\\ARCHIVE.LZH");
  dialog.Create();
  return 0;
}

int GetDrive(Session& s) {
  SampleDrive drive;
  s.ArmModal();
  AskDrive(nullptr, 11, PICK_DRIVE_ALL, nullptr, false);
  return 0;
}

int EditBox(Session& s) {
  // The text window's main use: the detailed information of a file.
  SampleDrive drive;
  std::string path = J(u8"K:\\WORK\\資料\\報告書.DOC");
  OFSTRUCT of;
  HFILE file = OpenFile(path.c_str(), &of, OF_CREATE | OF_WRITE);
  if (file != HFILE_ERROR) {
    std::string body(245760, 'x');
    _lwrite(file, body.data(), static_cast<UINT>(body.size()));
    // Packed DOS date and time: year 1980 + 14, month 4, day 1, then 12:30 and 0 seconds, so 1
    // April 1994, 12:30:00. It is set after the write, which could renew the stamp, and before the
    // close, as it needs the open handle.
    _dos_setftime(file, (14u << 9) | (4u << 5) | 1u, (12u << 11) | (30u << 5) | 0u);
    _lclose(file);
  }
  // The read-only bit comes only after the file is written and closed. Once the dialog has ended
  // the attributes are cleared, before the drive's destructor deletes the file.
  _dos_setfileattr(path.c_str(), _A_ARCH | _A_RDONLY);
  DetailsSources sources;
  // Answers for the association lookup with two fixed programs, chosen by the edit flag. The limit
  // of 304 is the size of the DOS path buffers used here.
  sources.association = [](const char*, bool edit, char* out) {
    std::snprintf(out, 304, "%s", edit ? "C:\\WINDOWS\\NOTEPAD.EXE" : "C:\\WINDOWS\\WRITE.EXE");
    return true;
  };
  std::string text = DetailsReport(path.c_str(), sources);
  s.ArmModal();
  DialogEditBox(nullptr, text.c_str());
  _dos_setfileattr(path.c_str(), 0);
  return 0;
}

int GetDivideDir(Session& s) {
  SampleDrive drive;
  s.ArmModal();
  char path[304] = "K:\\TEMP";
  int64_t size = 0;
  bool batch = false;
  std::string text = J(u8"対象ﾌｧｲﾙ： BIG.DAT");
  DialogGetDivideDir(nullptr, 11, "K:\\WORK", path, &size, &batch, text.c_str());
  return 0;
}

int GetFindFile(Session& s) {
  SampleDrive drive;
  s.ArmModal();
  // This buffer is shared and outlives the call, so it is filled before the dialog opens; the
  // limit of 262 equals the size of the local pattern.
  std::snprintf(LastSearchPattern(), 262, "%s", "*.TXT;*.DOC");
  char pattern[262] = "*.TXT;*.DOC";
  char directory[304] = "K:\\WORK";
  bool folders = false;
  DialogGetFindFile(nullptr, 11, pattern, directory, &folders);
  return 0;
}

int FileFindList(Session& s) {
  TransferList hits;
  for (const char* path : {u8"K:\\WORK\\README.TXT", u8"K:\\WORK\\資料\\報告書.DOC",
                           u8"K:\\WORK\\報告書\\1996\\議事録.TXT", u8"K:\\WORK\\OLD\\MEMO.TXT"})
    hits.Append(J(path).c_str(), 0x20, 1024);
  s.ArmModal();
  char chosen[304];
  DialogFileFindList(nullptr, hits, chosen);
  return 0;
}

int GetFileName(Session& s) {
  char text[kFileNameSize];
  std::snprintf(text, sizeof text, "%s", J(u8"報告書.DOC").c_str());
  s.ArmModal();
  DialogGetFileName(nullptr, text);
  return 0;
}

// The remembered wildcard and the current text differ, so the picture shows which of the two a
// field displays.
int GetWildCard(Session& s) {
  std::snprintf(LastWildcard(), kLastWildcardSize, "*.TXT;*.DOC");
  char text[kWildcardTextSize] = "*.LZH;*.ZIP";
  s.ArmModal();
  DialogGetWildCard(nullptr, text);
  return 0;
}

int GetExecCmd(Session& s) {
  HistoryList history("C:\\KOVRA16.EHS");
  history.Add("NOTEPAD.EXE README.TXT");
  history.Add("C:\\DOS\\EDIT.COM");
  history.Add("WRITE.EXE");
  // The shared pointer refers to a local list, so it has to be set back to null before this
  // function returns.
  SetExecHistory(&history);
  // A launcher line with a program and a Japanese name holding blanks, quoted.
  char command[608] = "\"C:\\MY TOOLS\\VIEW.EXE\" -n \"\x8E\x91\x97\xBF \x83\x81\x83\x82.txt\"";
  s.ArmModal();
  DialogGetExecCmd(nullptr, "C:\\", command, sizeof command);
  SetExecHistory(nullptr);
  return 0;
}

// A main window of the program, hidden, with `title`.
class SampleMainWindow : public W_MainWin {
 public:
  // The title pointer is taken from the member title_, not from the parameter, so it stays valid
  // as long as the window object does.
  explicit SampleMainWindow(const std::string& title) : W_MainWin(kMainWindowClass), title_(title) {
    create_.title = title_.c_str();
    create_.menuName = nullptr;
    SetSuppressQuit(1);
  }

 private:
  std::string title_;
};

int FileOpen(Session& s) {
  WindowList windows;
  const char* samples[][2] = {{"Notepad", u8"メモ帳 - 報告書.TXT"},
                              {"MSWRITE_MENU", u8"ライト - 議事録.WRI"},
                              {"SciCalc", u8"電卓"},
                              {"Clock", u8"時計"}};
  // Invented handles: the increment comes first, so the four samples get 0x3001 to 0x3004. No
  // windows are created for them.
  uintptr_t handle = 0x3000;
  for (const auto& sample : samples) {
    WindowRecord record{};
    record.hwnd = MAKE_HANDLE(HWND, ++handle);
    std::string text = J(sample[1]);
    std::snprintf(record.className, sizeof record.className, "%s", sample[0]);
    std::snprintf(record.text, sizeof record.text, "%s", text.c_str());
    windows.push_back(record);
  }
  s.ArmModal();
  DialogFileOpen(nullptr, windows);
  return 0;
}

int GetInstance(Session& s) {
  SampleMainWindow self("Kovra - C:\\WINDOWS");
  SampleMainWindow other(J(u8"Kovra - D:\\作業\\資料"));
  self.Create();
  other.Create();
  // Makes one of the two windows the application's main window while the dialog runs. The pointer
  // is cleared before the windows are destroyed, since both are locals.
  W_App::Current()->MainWin = &self;
  s.ArmModal();
  HWND chosen = nullptr;
  DialogGetInstance(nullptr, &chosen);
  W_App::Current()->MainWin = nullptr;
  DestroyWindow(other.Handle());
  DestroyWindow(self.Handle());
  return 0;
}

int About(Session& s) {
  s.ArmModal();
  DialogAbout(nullptr);
  return 0;
}

int CheckOverWritePacked(Session& s) {
  s.ArmModal();
  DialogCheckOverWritePackedRun(nullptr, "\"README.TXT\" \"MAIN.C\" \"LONGER_NAME.DAT\" ...", 5);
  return 0;
}

int PackToExeType(Session& s) {
  std::string path = J(u8"C:\\WORK\\資料.LZH");
  s.ArmModal();
  DialogPackToExeTypeRun(nullptr, path.c_str());
  return 0;
}

int ConfirmEditPacked(Session& s) {
  std::string path = J(u8"C:\\WORK\\資料.LZH");
  int16_t msgEditPacked = 1;
  s.ArmModal();
  DialogConfirmEditPacked(nullptr, path.c_str(), &msgEditPacked, nullptr);
  return 0;
}

int ConfirmViewPacked(Session& s) {
  s.ArmModal();
  DialogConfirmViewPacked(nullptr, "TOOL.EXE");
  return 0;
}

// The converted names are temporaries that live until the whole call expression ends, which is
// after the modal dialog has closed.
int CheckOverWrite(Session& s) {
  int16_t method = OW_IF_NEWER, followUp = 0;
  s.ArmModal();
  DialogCheckOverWrite(nullptr, J(u8"C:\\WORK\\資料.TXT").c_str(), J(u8"D:\\BACKUP\\資料.TXT").c_str(),
                       J(u8"資料.000").c_str(), true, &method, &followUp);
  return 0;
}

int ConfirmDetele(Session& s) {
  std::string text = std::string(fileop_text::kMarkedFilesHalf) + fileop_text::kDeleteSuffix;
  s.ArmModal();
  DialogConfirmDetele(nullptr, text.c_str(), 0);
  return 0;
}

int CheckDelete(Session& s) {
  int16_t answer = 0, followUp = 0;
  s.ArmModal();
  DialogCheckDelete(nullptr, &answer, &followUp, J(u8"C:\\WORK\\古い資料").c_str(), true);
  return 0;
}

int GetAttr(Session& s) {
  // The DOS attribute bits archive (0x20) and read-only (0x01).
  uint32_t attributes = 0x21;
  s.ArmModal();
  DialogGetAttr(nullptr, fileop_text::kMarkedFiles, &attributes);
  return 0;
}

int SetTimeStamp(Session& s) {
  // DOS time stamps store seconds in steps of two, so 58 is kept exactly, as 29, where 59 could
  // not be.
  CalendarTime fields{1999, 12, 31, 23, 59, 58};
  s.ArmModal();
  DialogSetTimeStamp(nullptr, "README.TXT", &fields);
  return 0;
}

}  // namespace

namespace {

// The order here is the order --list prints. The names are string literals, so their pointers stay
// valid when the entries are copied.
std::vector<Preview> SharedPreviews() {
  return {
      {"DialogStatus", Status},
      {"DialogDeleteStatus", DeleteStatus},
      {"DialogPathSearchStatus", PathSearchStatus},
      {"DialogFileSearchStatus", FileSearchStatus},
      {"DialogCopyStatus", CopyStatus},
      {"DialogEditBox", EditBox},
      {"DialogGetFileName", GetFileName},
      {"DialogGetWildCard", GetWildCard},
      {"DialogGetExecCmd", GetExecCmd},
      {"DialogFileOpen", FileOpen},
      {"DialogGetInstance", GetInstance},
      {"DialogTreeSave", TreeSave},
      {"DialogTree", Tree},
      {"DialogBrowse", BrowseFiles},
      {"DialogGetDirName", GetDirName},
      {"DialogGetDrive", GetDrive},
      {"DialogGetDivideDir", GetDivideDir},
      {"DialogGetFindFile", GetFindFile},
      {"DialogFileFindList", FileFindList},
      {"DialogGetPackFile", GetPackFile},
      {"DialogGetArchiveCmd", GetArchiveCmd},
      {"DialogQuit", Quit},
      {"DialogOpening", Opening},
      {"DialogAbout", About},
      {"DialogCheckOverWritePacked", CheckOverWritePacked},
      {"DialogPackToExeType", PackToExeType},
      {"DialogConfirmEditPacked", ConfirmEditPacked},
      {"DialogConfirmViewPacked", ConfirmViewPacked},
      {"DialogCheckOverWrite", CheckOverWrite},
      {"DialogConfirmDetele", ConfirmDetele},
      {"DialogCheckDelete", CheckDelete},
      {"DialogGetAttr", GetAttr},
      {"DialogSetTimeStamp", SetTimeStamp},
  };
}

}  // namespace

// Joined once on first use and not changed afterwards, so the pointers FindPreview hands out stay
// valid while the program runs.
const std::vector<Preview>& Previews() {
  static const std::vector<Preview> previews = [] {
    std::vector<Preview> all = SharedPreviews();
    for (const Preview& p : SettingsPreviews()) all.push_back(p);
    for (const Preview& p : LaunchPreviews()) all.push_back(p);
    return all;
  }();
  return previews;
}

// The first match wins, and dialogquit finds DialogQuit. On null, main looks for a bare template
// and opens it with RunPlainDialog.
const Preview* FindPreview(const char* name) {
  for (const Preview& p : Previews()) {
    if (strcasecmp(p.name, name) == 0) return &p;
  }
  return nullptr;
}

// Create runs the dialog to its end, so arming comes first. A failure is reported through the
// session's error, which main prints with the name.
int RunPlainDialog(Session& session, const char* name) {
  session.ArmModal();
  W_Dlg dialog(name, nullptr);
  if (!dialog.Create()) {
    session.error = "no such dialog template";
    return 1;
  }
  return 0;
}
