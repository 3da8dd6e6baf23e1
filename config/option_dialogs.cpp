/*
 * Runs the option dialogs on working copies of the settings. Each Run function fills a local
 * record from the settings, builds a control map whose rows point into that record by byte offset,
 * and runs an OptionDialog over both. The settings are written only after Run returns true, with
 * the values converted back where the dialog shows them in another form. Parallel tables of
 * control ids and member pointers let a loop handle many alike settings, so the entries at one
 * index belong together. Locals that the hooks change are captured by reference and read once the
 * dialog has closed.
 */
#include "config/option_dialogs.h"

#include "config/dialog_services.h"
#include "config/option_texts.h"
#include "framework/w_ctrl.h"
#include "framework/w_dlg.h"
#include "framework/w_odraw.h"
#include "win16/text.h"
#include "win16/win16.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace option_dialog;

namespace {

using Map = std::vector<W_ControlMapEntry>;

// Control map rows over a working record R.
template <class T>
void Bind(Map& map, int id, size_t offset, int size) {
  // `offset` counts from the start of the record given to OptionDialog. The meaning of `size`
  // depends on the control: bytes for a check box, the number of buttons for a radio group, the
  // text limit for an edit.
  map.push_back({MakeControl<T>, id, offset, size});
}

// A dialog on a control map built at run time, with the few hooks the
// option dialogs need: a command of their own, what follows writing the
// controls, and a check before OK takes the values.
class OptionDialog : public W_Dlg {
 public:
  // The base class gets no map at first because map_ is not built until the base is. The row of
  // zeros ends the map and has to be added before data() is taken, since push_back can move the
  // rows. After that map_ must not change, and `record` must outlive the dialog.
  OptionDialog(const char* templateName, W_Win* owner, Map map, void* record)
      : W_Dlg(templateName, owner, nullptr, record), map_(std::move(map)) {
    map_.push_back({nullptr, 0, 0, 0});
    controlMap_ = map_.data();
  }

  std::function<bool(OptionDialog&, UINT id)> onCommand;  // true: handled
  std::function<void(OptionDialog&)> afterWrite;
  std::function<bool(OptionDialog&)> beforeOk;  // false keeps the dialog open

  // onCommand sees every command first, IDOK included. A refusal by beforeOk returns before the
  // base class hears of the OK, so the dialog stays open.
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override {
    if (onCommand && onCommand(*this, id)) return 1;
    if (id == IDOK && beforeOk && !beforeOk(*this)) return 1;
    return W_Dlg::OnCommand(id, notifyCode, resultOut);
  }

  // The hook runs last because it may read the state of the controls, as EnableItemChecks does.
  void WriteControls() override {
    W_Dlg::WriteControls();
    if (afterWrite) afterWrite(*this);
  }

  // A dialog that could not be created gives false just like Cancel, so the callers leave the
  // settings alone in both cases.
  bool Run() { return Create() && result == IDOK; }

 private:
  Map map_;
};

// Brings any nonzero setting to 1: a stored -1 or 2 shows as a plain tick.
int16_t Tick(int16_t value) { return value ? 1 : 0; }

// ---- File operations --------------------------------------------------

struct FileTaskRecord {
  int16_t checks[9];  // in the order of kFileTaskChecks
  // Radio fields hold the index of the chosen button from 0, or -1 when none is chosen.
  int16_t method, next, delKey, delMethod, delNext;
};

// The ids are not in ascending order: 5152 is the fifth and belongs to ChkDelDir. A new box needs
// its id and its setting at the same position in both tables.
constexpr int kFileTaskCheckIds[9] = {5151, 5155, 5156, 5157, 5152, 5153, 5158, 5159, 5160};
int16_t SettingsRecord::* const kFileTaskChecks[9] = {
    &SettingsRecord::OW_Check,   &SettingsRecord::UnlhaDlg,  &SettingsRecord::MsgEditPacked,
    &SettingsRecord::ChkPackedExe, &SettingsRecord::ChkDelDir, &SettingsRecord::ChkDelSys,
    &SettingsRecord::CheckMove,  &SettingsRecord::MarkDirec, &SettingsRecord::ClrRDO_CD};

// ---- Window --------------------------------------------------------------

constexpr int kWindowCheckIds[8] = {5151, 5152, 5153, 5154, 5155, 5156, 5157, 5158};
// Entry i is the setting of the box kWindowCheckIds[i].
int16_t SettingsRecord::* const kWindowChecks[8] = {
    &SettingsRecord::SaveStatus, &SettingsRecord::UpdateCheck, &SettingsRecord::ScrollHalf,
    &SettingsRecord::Cylindrical, &SettingsRecord::BrowsePos, &SettingsRecord::TreePos,
    &SettingsRecord::TreeLZH,    &SettingsRecord::TreeScrollHalf};

// ---- Display -------------------------------------------------------------

constexpr int kViewCheckIds[14] = {5151, 5152, 5153, 5154, 5155, 5156, 5157,
                                   5158, 5159, 5160, 5161, 5162, 5163, 0};
// Same order as kViewCheckIds. Positions 4 to 7, FileSize to FileAttr, are the boxes 5155 to 5158
// that EnableItemChecks turns on and off.
int16_t SettingsRecord::* const kViewChecks[13] = {
    &SettingsRecord::FileSystem, &SettingsRecord::FileHidden, &SettingsRecord::FileLenAuto,
    &SettingsRecord::ExtSeparate, &SettingsRecord::FileSize,  &SettingsRecord::FileDate,
    &SettingsRecord::FileTime,   &SettingsRecord::FileAttr,   &SettingsRecord::InfoWatch,
    &SettingsRecord::ToolBar,    &SettingsRecord::DriveBar,   &SettingsRecord::TipHelp,
    &SettingsRecord::UseCtl3d};

// The two widths are held as text for their edits, and endMark is one character with its NUL.
struct ViewInfoRecord {
  int16_t checks[13];
  int16_t prec, infoType;
  char headLen[8], extLen[8], endMark[2];
};

// The four item boxes are usable only with several columns; their ticks stay.
void EnableItemChecks(HWND dialog) {
  // Asks the button rather than the record, so the boxes follow a click before OK is pressed.
  BOOL several = IsDlgButtonChecked(dialog, kFilePrecGroup + 1) == BST_CHECKED;
  for (int id : kItemChecks) EnableWindow(GetDlgItem(dialog, id), several);
}

// The whole decimal number of `text` into `out`; false for no number or
// anything after it but blanks.
bool ParseWidth(const char* text, long* out) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // strtol leaves `end` at the start when it finds no digits, which also covers an empty text.
  if (end == text) return false;
  while (*end == ' ') ++end;
  // "12 " passes, while "12a" and "1 2" are refused. `out` is untouched on a refusal.
  if (*end) return false;
  *out = value;
  return true;
}

// ---- Viewer and editor -----------------------------------------------------

struct ViewerRecord {
  int16_t viewSingle, viewMulti, editSingle, editMulti, viewRet, editRet;
  char viewer[304], editor[304], viewerOptions[262], editorOptions[262];
};

// ---- Colours ----------------------------------------------------------------

constexpr int kColorIds[24] = {5301, 5302, 5303, 5304, 5305, 5306, 5311, 5312, 5313, 5314, 5315, 5316,
                               5317, 5318, 5321, 5322, 5331, 5332, 5333, 5334, 5335, 5336, 5337, 5338};
// Entry i belongs to the button kColorIds[i]. The ids have gaps (5306 is followed by 5311), so an
// id cannot be worked out from the index.
uint32_t SettingsRecord::* const kColorSettings[24] = {
    &SettingsRecord::ColorInfoNormal, &SettingsRecord::ColorInfoTitle, &SettingsRecord::ColorInfoWild,
    &SettingsRecord::ColorInfoLabel,  &SettingsRecord::ColorInfoDirec, &SettingsRecord::ColorInfoWatch,
    &SettingsRecord::ColorNormal,     &SettingsRecord::ColorRDOnly,    &SettingsRecord::ColorHidden,
    &SettingsRecord::ColorSystem,     &SettingsRecord::ColorDirec,     &SettingsRecord::ColorMark,
    &SettingsRecord::ColorBack,       &SettingsRecord::ColorPkBack,    &SettingsRecord::ColorPack,
    &SettingsRecord::ColorExec,       &SettingsRecord::ColorUser1,     &SettingsRecord::ColorUser2,
    &SettingsRecord::ColorUser3,      &SettingsRecord::ColorUser4,     &SettingsRecord::ColorUser5,
    &SettingsRecord::ColorUser6,      &SettingsRecord::ColorUser7,     &SettingsRecord::ColorUser8};

using PatternField = char (SettingsRecord::*)[33];
// Pattern i names the user colour i + 1 in the colour dialog's labels.
const PatternField kPatterns[8] = {&SettingsRecord::SortUserS1, &SettingsRecord::SortUserS2,
                                   &SettingsRecord::SortUserS3, &SettingsRecord::SortUserS4,
                                   &SettingsRecord::SortUserS5, &SettingsRecord::SortUserS6,
                                   &SettingsRecord::SortUserS7, &SettingsRecord::SortUserS8};

// The colours go both ways; the labels are made for display and are not copied back.
struct ColorRecord {
  uint32_t colors[24];
  char labels[8][48];
};

// ---- Number jump -------------------------------------------------------------

using DirField = char (SettingsRecord::*)[262];
const DirField kNumDirs[9] = {&SettingsRecord::NumDir1, &SettingsRecord::NumDir2, &SettingsRecord::NumDir3,
                              &SettingsRecord::NumDir4, &SettingsRecord::NumDir5, &SettingsRecord::NumDir6,
                              &SettingsRecord::NumDir7, &SettingsRecord::NumDir8, &SettingsRecord::NumDir9};

struct NumJumpRecord {
  char dirs[9][262];
};

}  // namespace

int OverwriteMethodIndex(int code) {
  for (int i = 0; i < 7; ++i) {
    if (kOverwriteCodes[i] == code) return i;
  }
  // An unknown code shows the first button. If the user then presses OK, OverwriteMethodCode(0)
  // stores 5 in its place.
  return 0;
}

// The fallback also serves the last button: index 6 gives 4, the same as kOverwriteCodes[6].
int OverwriteMethodCode(int index) { return index >= 0 && index <= 5 ? kOverwriteCodes[index] : 4; }

bool RunFileTaskDialog(W_Win* owner, SettingsRecord& s) {
  FileTaskRecord r{};
  Map map;
  for (int i = 0; i < 9; ++i) {
    r.checks[i] = Tick(s.*kFileTaskChecks[i]);
    // Box i lies 2 * i bytes into checks, so i = 2 is bound at offset 4 of the array.
    Bind<W_CheckBox>(map, kFileTaskCheckIds[i], offsetof(FileTaskRecord, checks) + i * sizeof(int16_t), 2);
  }
  r.method = static_cast<int16_t>(OverwriteMethodIndex(s.OW_Method));
  r.next = s.OW_Next == 1 ? 1 : 0;
  // A value outside the three buttons becomes 0, so one button is always chosen at the start: 7
  // shows as 0, 2 stays 2.
  r.delKey = s.DelDefKey >= 0 && s.DelDefKey <= 2 ? s.DelDefKey : 0;
  r.delMethod = s.DelMethod == 1 ? 1 : 0;
  r.delNext = s.DelNext == 1 ? 1 : 0;
  Bind<W_RadioGroup>(map, 5010, offsetof(FileTaskRecord, method), 7);
  Bind<W_RadioGroup>(map, 5020, offsetof(FileTaskRecord, next), 2);
  Bind<W_RadioGroup>(map, 5050, offsetof(FileTaskRecord, delKey), 3);
  Bind<W_RadioGroup>(map, 5030, offsetof(FileTaskRecord, delMethod), 2);
  Bind<W_RadioGroup>(map, 5040, offsetof(FileTaskRecord, delNext), 2);
  OptionDialog dialog("DialogSetFileTask", owner, std::move(map), &r);
  if (!dialog.Run()) return false;
  for (int i = 0; i < 9; ++i) s.*kFileTaskChecks[i] = r.checks[i];
  s.OW_Method = static_cast<int16_t>(OverwriteMethodCode(r.method));
  s.OW_Next = r.next == 1 ? 1 : 0;
  // With no button chosen (-1) the old setting stays. The two-button groups around it compare with
  // 1 instead, so there -1 is stored as 0.
  if (r.delKey >= 0) s.DelDefKey = r.delKey;
  s.DelMethod = r.delMethod == 1 ? 1 : 0;
  s.DelNext = r.delNext == 1 ? 1 : 0;
  return true;
}

bool RunPathTaskDialog(W_Win* owner, SettingsRecord& s) {
  // The settings are copied by position and without a range check, so the order of the fields must
  // match the order of the values.
  struct {
    int16_t input, tree, all;
  } r{s.DefDirInput, s.BrowseByTree, s.PathHistAll};
  Map map;
  Bind<W_RadioGroup>(map, 5010, offsetof(decltype(r), input), 5);
  Bind<W_RadioGroup>(map, 5020, offsetof(decltype(r), tree), 2);
  Bind<W_RadioGroup>(map, 5030, offsetof(decltype(r), all), 2);
  OptionDialog dialog("DialogSetPathTask", owner, std::move(map), &r);
  if (!dialog.Run()) return false;
  // A group with no button chosen keeps its setting.
  if (r.input >= 0) s.DefDirInput = r.input;
  if (r.tree >= 0) s.BrowseByTree = r.tree;
  if (r.all >= 0) s.PathHistAll = r.all;
  return true;
}

bool RunWindowDialog(W_Win* owner, SettingsRecord& s, HWND mainWindow) {
  // The array itself is the dialog's record, which is why the offsets below are simply 2 * i. The
  // loop fills all eight before the dialog reads them.
  int16_t checks[8];
  Map map;
  for (int i = 0; i < 8; ++i) {
    checks[i] = Tick(s.*kWindowChecks[i]);
    Bind<W_CheckBox>(map, kWindowCheckIds[i], i * sizeof(int16_t), 2);
  }
  // The button only notes the wish. The position is taken after OK, so cancelling the dialog drops
  // it.
  bool savePosition = false;
  OptionDialog dialog("DialogSetWindow", owner, std::move(map), checks);
  dialog.onCommand = [&](OptionDialog& d, UINT id) {
    if (id != static_cast<UINT>(kWindowPositionButton)) return false;
    if (MessageBox(d.Handle(), option_text::kPositionSavedOnOk, option_text::kPositionCaption,
                   MB_ICONINFORMATION | MB_OKCANCEL) == IDOK)
      savePosition = true;
    return true;
  };
  if (!dialog.Run()) return false;
  for (int i = 0; i < 8; ++i) s.*kWindowChecks[i] = checks[i];
  // The handle may be null or belong to a window already gone; the check boxes are stored even so.
  if (savePosition && mainWindow && IsWindow(mainWindow)) {
    // A maximised window sets just the flag. Its rectangle would be the maximised one, so the
    // stored normal position is kept.
    if (IsZoomed(mainWindow)) {
      s.WindowMaximize = 1;
    } else {
      RECT rc;
      GetWindowRect(mainWindow, &rc);
      // The edges are screen coordinates cut to 16 bits; right and bottom are positions, not a
      // width and a height.
      s.WindowsPosL = static_cast<int16_t>(rc.left);
      s.WindowsPosR = static_cast<int16_t>(rc.right);
      s.WindowsPosT = static_cast<int16_t>(rc.top);
      s.WindowsPosB = static_cast<int16_t>(rc.bottom);
      s.WindowMaximize = 0;
    }
  }
  return true;
}

bool RunViewInfoDialog(W_Win* owner, SettingsRecord& s) {
  ViewInfoRecord r{};
  Map map;
  for (int i = 0; i < 13; ++i) {
    r.checks[i] = Tick(s.*kViewChecks[i]);
    Bind<W_CheckBox>(map, kViewCheckIds[i], offsetof(ViewInfoRecord, checks) + i * sizeof(int16_t), 2);
  }
  // Index 0 is the button for several columns and 1 the one for a single column, so any nonzero
  // FilePrec shows as one column.
  r.prec = s.FilePrec ? 1 : 0;
  r.infoType = s.InfoWinType >= 0 && s.InfoWinType <= 2 ? s.InfoWinType : 0;
  std::snprintf(r.headLen, sizeof r.headLen, "%d", s.FileHeadLen);
  std::snprintf(r.extLen, sizeof r.extLen, "%d", s.FileExtLen);
  // The second byte is still 0 from r{}, so the mark is a string of one character. A zero
  // DirEndMark shows as empty text.
  r.endMark[0] = s.DirEndMark;
  Bind<W_RadioGroup>(map, kFilePrecGroup, offsetof(ViewInfoRecord, prec), 2);
  Bind<W_RadioGroup>(map, 5020, offsetof(ViewInfoRecord, infoType), 3);
  Bind<W_EditCtrl>(map, 5111, offsetof(ViewInfoRecord, headLen), 4);
  Bind<W_EditCtrl>(map, 5112, offsetof(ViewInfoRecord, extLen), 4);
  Bind<W_EditCtrl>(map, 5113, offsetof(ViewInfoRecord, endMark), 2);
  bool ctl3dClicked = false;
  // Filled by beforeOk and read after the dialog closes.
  long head = 0, ext = 0;
  OptionDialog dialog("DialogSetViewInfo", owner, std::move(map), &r);
  // Sets the item boxes right as soon as the controls are written; later clicks on the two radio
  // buttons go through onCommand.
  dialog.afterWrite = [](OptionDialog& d) { EnableItemChecks(d.Handle()); };
  dialog.onCommand = [&](OptionDialog& d, UINT id) {
    if (id == static_cast<UINT>(kFilePrecGroup + 1) || id == static_cast<UINT>(kFilePrecGroup + 2)) {
      EnableItemChecks(d.Handle());
      return true;
    }
    // Notes a click, not a change: ticking the box and clearing it again still brings the message.
    // Returning false lets the base class handle the click as usual.
    if (id == static_cast<UINT>(kCtl3dCheck)) ctl3dClicked = true;
    return false;
  };
  // Both widths are checked before either is stored, so a refusal changes nothing.
  dialog.beforeOk = [&](OptionDialog& d) {
    // The text is read from the control because this check runs before the base class handles OK,
    // so the record cannot be relied on to hold what was typed.
    char text[8] = {};
    GetDlgItemText(d.Handle(), 5111, text, sizeof text);
    // The range is tested only once a number was found. "7" and "255" are refused, "8" and "254"
    // pass.
    if (!ParseWidth(text, &head) || head < 8 || head > 254) {
      MessageBox(d.Handle(), option_text::kFileNameLengthRange, nullptr, MB_ICONEXCLAMATION | MB_OK);
      return false;
    }
    GetDlgItemText(d.Handle(), 5112, text, sizeof text);
    if (!ParseWidth(text, &ext) || ext < 3 || ext > 254) {
      MessageBox(d.Handle(), option_text::kExtensionLengthRange, nullptr, MB_ICONEXCLAMATION | MB_OK);
      return false;
    }
    return true;
  };
  if (!dialog.Run()) return false;
  for (int i = 0; i < 13; ++i) s.*kViewChecks[i] = r.checks[i];
  // No chosen button (-1) keeps the old setting, here and for the type below.
  if (r.prec >= 0) s.FilePrec = r.prec;
  if (r.infoType >= 0) s.InfoWinType = r.infoType;
  // Run returns true only after beforeOk has accepted both widths, so the parsed numbers are
  // stored and the texts in `r` are not parsed again.
  s.FileHeadLen = static_cast<int16_t>(head);
  s.FileExtLen = static_cast<int16_t>(ext);
  s.DirEndMark = r.endMark[0];
  if (ctl3dClicked) {
    // The option dialog has closed by now, so the message belongs to the owner's window, or to
    // none without an owner.
    MessageBox(owner ? owner->Handle() : nullptr, option_text::kCtl3dNextStart, option_text::kMessageCaption,
               MB_ICONINFORMATION | MB_OK);
  }
  return true;
}

bool RunViewerDialog(W_Win* owner, SettingsRecord& s) {
  ViewerRecord r{};
  r.viewSingle = Tick(s.DefViewSingle);
  r.viewMulti = Tick(s.DefViewMulti);
  r.editSingle = Tick(s.DefEditSingle);
  r.editMulti = Tick(s.DefEditMulti);
  r.viewRet = Tick(s.DefViewRet);
  r.editRet = Tick(s.DefEditRet);
  Cp932CopyCut(r.viewer, s.ViewerFile, sizeof r.viewer);
  Cp932CopyCut(r.editor, s.EditorFile, sizeof r.editor);
  Cp932CopyCut(r.viewerOptions, s.ViewerOpti, sizeof r.viewerOptions);
  Cp932CopyCut(r.editorOptions, s.EditorOpti, sizeof r.editorOptions);
  Map map;
  // The order must follow the groups 5010, 5020 and so on to 5060. For i = 2 the group is 5030 and
  // the field editSingle, whose distance from the start of `r` is 4 bytes.
  const int16_t* radios[6] = {&r.viewSingle, &r.viewMulti, &r.editSingle, &r.editMulti, &r.viewRet, &r.editRet};
  for (int i = 0; i < 6; ++i) {
    Bind<W_RadioGroup>(map, 5010 + 10 * i,
                       static_cast<size_t>(reinterpret_cast<const char*>(radios[i]) - reinterpret_cast<char*>(&r)), 2);
  }
  Bind<W_EditCtrl>(map, 5111, offsetof(ViewerRecord, viewer), 299);
  Bind<W_EditCtrl>(map, 5112, offsetof(ViewerRecord, viewerOptions), 257);
  Bind<W_EditCtrl>(map, 5113, offsetof(ViewerRecord, editor), 299);
  Bind<W_EditCtrl>(map, 5114, offsetof(ViewerRecord, editorOptions), 257);
  OptionDialog dialog("DialogSetViewer", owner, std::move(map), &r);
  dialog.onCommand = [&](OptionDialog& d, UINT id) {
    if (id != static_cast<UINT>(kViewerBrowse) && id != static_cast<UINT>(kEditorBrowse)) return false;
    // Both browse buttons share this code; the id picks the program's buffer in `r` and the edit
    // that shows it.
    char* copy = id == static_cast<UINT>(kViewerBrowse) ? r.viewer : r.editor;
    int edit = id == static_cast<UINT>(kViewerBrowse) ? 5111 : 5113;
    char chosen[304] = {};
    // The browse service may not be set. Then, as after a cancelled choice, the buffer keeps its
    // text.
    if (Services().browse && Services().browse(&d, nullptr, "*.*", chosen, false, nullptr))
      Cp932CopyCut(copy, chosen, 299);
    // The edit shows the copy again, also after Cancel.
    if (W_Ctrl* control = d.ControlObject(edit)) control->WriteControl();
    return true;
  };
  if (!dialog.Run()) return false;
  // Only index 1 counts as on, so a group with no button chosen (-1) is stored as 0.
  s.DefViewSingle = r.viewSingle == 1 ? 1 : 0;
  s.DefViewMulti = r.viewMulti == 1 ? 1 : 0;
  s.DefEditSingle = r.editSingle == 1 ? 1 : 0;
  s.DefEditMulti = r.editMulti == 1 ? 1 : 0;
  s.DefViewRet = r.viewRet == 1 ? 1 : 0;
  s.DefEditRet = r.editRet == 1 ? 1 : 0;
  // Each copy back is limited by the size of the settings field, not by that of the larger or
  // equal working buffer.
  Cp932CopyCut(s.ViewerFile, r.viewer, sizeof s.ViewerFile);
  Cp932CopyCut(s.EditorFile, r.editor, sizeof s.EditorFile);
  Cp932CopyCut(s.ViewerOpti, r.viewerOptions, sizeof s.ViewerOpti);
  Cp932CopyCut(s.EditorOpti, r.editorOptions, sizeof s.EditorOpti);
  return true;
}

bool RunColorDialog(W_Win* owner, SettingsRecord& s) {
  ColorRecord r{};
  Map map;
  for (int i = 0; i < 24; ++i) {
    // A hand-edited value past 24 bits keeps only its colour bytes.
    r.colors[i] = (s.*kColorSettings[i]) & 0xFFFFFFu;
    // Button i is bound 4 * i bytes into colors: i = 6 is button 5311 at offset 24, the setting
    // ColorNormal.
    Bind<W_ColorButton>(map, kColorIds[i], offsetof(ColorRecord, colors) + i * sizeof(uint32_t), sizeof(uint32_t));
  }
  for (int i = 0; i < 8; ++i) {
    const char* pattern = s.*kPatterns[i];
    // strnlen stops at the end of the field even when it holds no NUL. One size serves all eight
    // patterns, because PatternField allows only arrays of 33.
    size_t length = strnlen(pattern, sizeof s.SortUserS1);
    // The first two characters of a pattern are left out of the label: a length of 5 shows the
    // last three. With two or fewer the label gets an empty text, and length - 2 cannot wrap below
    // zero.
    std::string shown = length > 2 ? std::string(pattern + 2, length - 2) : std::string();
    // A label longer than 47 bytes is cut. The number shown runs from 1 to 8.
    std::snprintf(r.labels[i], sizeof r.labels[i], option_text::kUserColorLabel, i + 1, shown.c_str());
    Bind<W_StaticText>(map, kUserColorLabel1 + i, offsetof(ColorRecord, labels) + i * sizeof r.labels[0],
                       sizeof r.labels[0]);
  }
  OptionDialog dialog("DialogSetColor", owner, std::move(map), &r);
  if (!dialog.Run()) return false;
  // Masked again, so a stored colour never has anything in its top byte.
  for (int i = 0; i < 24; ++i) s.*kColorSettings[i] = r.colors[i] & 0xFFFFFFu;
  return true;
}

bool RunNumJumpDialog(W_Win* owner, SettingsRecord& s, const char* homeDir) {
  NumJumpRecord r{};
  Map map;
  for (int i = 0; i < 9; ++i) {
    Cp932CopyCut(r.dirs[i], s.*kNumDirs[i], sizeof r.dirs[i]);
    Bind<W_EditCtrl>(map, kNumJumpEdit1 + i, offsetof(NumJumpRecord, dirs) + i * sizeof r.dirs[0], 262);
  }
  // Drives count from 1 for A, so 3 is C, used when homeDir does not begin with a drive letter and
  // a colon.
  int drive = 3;
  // Setting bit 0x20 makes the letter small: "D:\..." gives 'd' - 'a' + 1 = 4. The test of
  // homeDir[0] keeps an empty string from being read past its NUL.
  if (homeDir && homeDir[0] && homeDir[1] == ':') drive = (homeDir[0] | 0x20) - 'a' + 1;
  OptionDialog dialog("DialogSetNumJump", owner, std::move(map), &r);
  dialog.onCommand = [&](OptionDialog& d, UINT id) {
    // Relies on the nine browse buttons having consecutive ids, 5181 to 5189; other commands go on
    // to the base class.
    if (id < static_cast<UINT>(kNumJumpBrowse1) || id > static_cast<UINT>(kNumJumpBrowse1 + 8)) return false;
    // Browse button and edit share their distance from the first one: 5183 gives 5113.
    int edit = kNumJumpEdit1 + static_cast<int>(id) - kNumJumpBrowse1;
    char path[304] = {};
    // Starts from what the edit shows now, including typing not yet confirmed with OK.
    GetDlgItemText(d.Handle(), edit, path, sizeof path);
    // Without the service, or when it returns false, the edit keeps its text. A chosen path goes
    // to the edit alone and reaches the settings through OK.
    if (Services().askDirectory &&
        Services().askDirectory(&d, drive, nullptr, path, option_text::kDirectoryChoiceCaption,
                                option_text::kDirectoryChoiceLabel, option_text::kNumJumpLine, true))
      SetDlgItemText(d.Handle(), edit, path);
    return true;
  };
  if (!dialog.Run()) return false;
  // Both sides are 262 bytes, as DirField demands, so the size of the working buffer also fits the
  // setting.
  for (int i = 0; i < 9; ++i) Cp932CopyCut(s.*kNumDirs[i], r.dirs[i], sizeof r.dirs[i]);
  return true;
}
