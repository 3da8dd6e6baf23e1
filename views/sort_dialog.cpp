/*
 * Runs two sort dialogs, one for a window's sort state and one for the default settings, over a
 * shared SortDialogRecord. Each entry point fills the record, a control map ties control
 * identifiers to offsets in it, and SortDialog runs on both. Only after OK are the values copied
 * back, so Cancel leaves the caller's data alone.
 */
#include "views/sort_dialog.h"

#include "base/attributes.h"
#include "framework/w_ctrl.h"
#include "framework/w_dlg.h"
#include "framework/w_odraw.h"
#include "listing/file_entry.h"
#include "win16/text.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using namespace sort_dialog;

// GroupCheckId, kGroupBits, kGroupSettings and the record's `groups` share one index; a change of
// order in one must be made in all of them.
constexpr int kGroupChecks = 15;
constexpr int kFileAttributesIndex = 1;  // 5182 is a flag of its own, no group bit

// The group check boxes in order: 5181..5187, then 5191..5198.
int GroupCheckId(int index) { return index < 7 ? kDirectories + index : kUser1 + index - 7; }

// The group bit of each check box (none for 5182).
constexpr uint32_t kGroupBits[kGroupChecks] = {
    ATTR_DIRECTORY, 0,           ATTR_SYSTEM, ATTR_HIDDEN, ATTR_READONLY, CLASS_PACKED, CLASS_EXEC, CLASS_USER1,
    CLASS_USER2,    CLASS_USER3, CLASS_USER4, CLASS_USER5, CLASS_USER6,   CLASS_USER7,  CLASS_USER8};

// The settings behind the same check boxes in the defaults dialog.
int16_t SettingsRecord::* const kGroupSettings[kGroupChecks] = {
    &SettingsRecord::SortDirec, &SettingsRecord::SortFileAtr, &SettingsRecord::SortSystem,
    &SettingsRecord::SortHidden, &SettingsRecord::SortRDOnly, &SettingsRecord::SortPacked,
    &SettingsRecord::SortExe,   &SettingsRecord::SortUser1,   &SettingsRecord::SortUser2,
    &SettingsRecord::SortUser3, &SettingsRecord::SortUser4,   &SettingsRecord::SortUser5,
    &SettingsRecord::SortUser6, &SettingsRecord::SortUser7,   &SettingsRecord::SortUser8};

using PatternField = char (SettingsRecord::*)[33];
// Index i here is also user control i and `extensions[i]` of the record.
const PatternField kPatterns[8] = {&SettingsRecord::SortUserS1, &SettingsRecord::SortUserS2,
                                   &SettingsRecord::SortUserS3, &SettingsRecord::SortUserS4,
                                   &SettingsRecord::SortUserS5, &SettingsRecord::SortUserS6,
                                   &SettingsRecord::SortUserS7, &SettingsRecord::SortUserS8};

constexpr int kColors = 14;
// In the order of ColorId: six fixed classes, then the eight user classes.
uint32_t SettingsRecord::* const kColorSettings[kColors] = {
    &SettingsRecord::ColorDirec, &SettingsRecord::ColorSystem, &SettingsRecord::ColorHidden,
    &SettingsRecord::ColorRDOnly, &SettingsRecord::ColorPack,  &SettingsRecord::ColorExec,
    &SettingsRecord::ColorUser1, &SettingsRecord::ColorUser2,  &SettingsRecord::ColorUser3,
    &SettingsRecord::ColorUser4, &SettingsRecord::ColorUser5,  &SettingsRecord::ColorUser6,
    &SettingsRecord::ColorUser7, &SettingsRecord::ColorUser8};

// Two runs of identifiers joined: index 5 is kColorFirst + 5, index 6 is kUserColor1.
int ColorId(int index) { return index < 6 ? kColorFirst + index : kUserColor1 + index - 6; }

// What the controls of either dialog are bound to.
struct SortDialogRecord {
  // -1 stands for no button chosen; the copy back skips negative values.
  int16_t type;
  int16_t order;
  int16_t dirTop;
  int16_t groups[kGroupChecks];
  // The maps step through this array by 33 bytes a row, so the row length must change together
  // with them.
  char extensions[8][33];
  uint32_t colors[kColors];
};

// The part of a user extension pattern after "*." (the whole text when it
// does not start so), cut to `size` - 1 bytes.
void ExtensionOf(const char* pattern, char* out, size_t size) {
  // "*.txt" gives "txt", "*." gives an empty text, and "readme" stays whole.
  if (pattern[0] == '*' && pattern[1] == '.') pattern += 2;
  Cp932CopyCut(out, pattern, size);
}

void AddCommonControls(std::vector<W_ControlMapEntry>& map) {
  map.push_back({MakeControl<W_RadioGroup>, kTypeGroup, offsetof(SortDialogRecord, type), 6});
  map.push_back({MakeControl<W_RadioGroup>, kOrderGroup, offsetof(SortDialogRecord, order), 2});
  // Check box i is bound to the i-th int16_t of `groups`; index 3, for instance, lies 6 bytes into
  // the array.
  for (int i = 0; i < kGroupChecks; ++i)
    map.push_back({MakeControl<W_CheckBox>, GroupCheckId(i),
                   offsetof(SortDialogRecord, groups) + static_cast<size_t>(i) * sizeof(int16_t), 2});
}

std::vector<W_ControlMapEntry> PerWindowMap() {
  std::vector<W_ControlMapEntry> map;
  AddCommonControls(map);
  // The extensions are static text here, as they can be edited only in the defaults dialog.
  for (int i = 0; i < 8; ++i)
    map.push_back({MakeControl<W_StaticText>, kUserText1 + i,
                   offsetof(SortDialogRecord, extensions) + static_cast<size_t>(i) * 33, 33});
  // The empty entry ends the map, so it has to be added last.
  map.push_back({nullptr, 0, 0, 0});
  return map;
}

std::vector<W_ControlMapEntry> DefaultsMap() {
  std::vector<W_ControlMapEntry> map;
  AddCommonControls(map);
  // Only this map binds `dirTop` and the colors; in the per-window dialog those fields stay zero
  // and are not copied back.
  map.push_back({MakeControl<W_RadioGroup>, kDirTopGroup, offsetof(SortDialogRecord, dirTop), 2});
  for (int i = 0; i < 8; ++i)
    map.push_back({MakeControl<W_EditCtrl>, kUserEdit1 + i,
                   offsetof(SortDialogRecord, extensions) + static_cast<size_t>(i) * 33, kUserExtensionMax + 1});
  for (int i = 0; i < kColors; ++i)
    map.push_back({MakeControl<W_ColorButton>, ColorId(i),
                   offsetof(SortDialogRecord, colors) + static_cast<size_t>(i) * sizeof(uint32_t),
                   sizeof(uint32_t)});
  map.push_back({nullptr, 0, 0, 0});
  return map;
}

// Either sort dialog: its control map, and the file-attribute check box
// enabling the attribute groups beneath it.
class SortDialog : public W_Dlg {
 public:
  SortDialog(const char* templateName, W_Win* owner, std::vector<W_ControlMapEntry> map, SortDialogRecord* record)
      : W_Dlg(templateName, owner, nullptr, record), map_(std::move(map)) {
    // Set in the body because map_ is built after the base class. The pointer goes into the
    // vector's storage, so map_ must not grow or be replaced afterwards.
    controlMap_ = map_.data();
  }

  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override {
    if (id == static_cast<UINT>(kFileAttributes)) {
      // The groups follow at once when the box is clicked, and the base class does not see this
      // command.
      UpdateGroupsEnabled();
      return 1;
    }
    return W_Dlg::OnCommand(id, notifyCode, resultOut);
  }

  void WriteControls() override {
    // The base puts the ticks into the controls first; the update then reads the tick of the
    // file-attribute box, so the order matters.
    W_Dlg::WriteControls();
    UpdateGroupsEnabled();
  }

  // Runs the dialog. Returns true when it ended with OK.
  bool Run() { return Create() && result == IDOK; }

 private:
  // The 13 attribute-group controls are usable exactly while 5182 is ticked.
  void UpdateGroupsEnabled() {
    HWND dialog = Handle();
    if (!dialog) return;
    BOOL on = IsDlgButtonChecked(dialog, kFileAttributes) == BST_CHECKED;
    // Starts at 2: the directory box (0) and the file-attribute box itself (1) stay usable. Only
    // the enabled state changes here, not the ticks.
    for (int i = 2; i < kGroupChecks; ++i) {
      if (HWND control = GetDlgItem(dialog, GroupCheckId(i))) EnableWindow(control, on);
    }
  }

  std::vector<W_ControlMapEntry> map_;
};

}  // namespace

bool ShowSortDialog(W_Win* owner, SortState& state, const SettingsRecord& settings) {
  SortDialogRecord r{};
  // A stored type outside the known range shows no button instead of a wrong one.
  r.type = state.sortType >= SORT_NAME && state.sortType <= SORT_NONE ? state.sortType : -1;
  r.order = state.sortOrder ? 1 : 0;
  for (int i = 0; i < kGroupChecks; ++i) r.groups[i] = (state.groupMask & kGroupBits[i]) ? 1 : 0;
  // This entry has no bit in kGroupBits, so the loop above left it 0 and its own flag fills it in.
  r.groups[kFileAttributesIndex] = state.groupByFileAttributes ? 1 : 0;
  for (int i = 0; i < 8; ++i) ExtensionOf(settings.*kPatterns[i], r.extensions[i], sizeof r.extensions[i]);

  // The dialog keeps a pointer to `r`, so the record is declared first and outlives it.
  SortDialog dialog("DialogSetSortType", owner, PerWindowMap(), &r);
  if (!dialog.Run()) return false;
  // A group with no button chosen keeps what it had.
  if (r.type >= 0) state.sortType = r.type;
  if (r.order >= 0) state.sortOrder = r.order;
  state.groupByFileAttributes = r.groups[kFileAttributesIndex] ? 1 : 0;
  for (int i = 0; i < kGroupChecks; ++i) {
    // The file-attribute flag was stored separately just above.
    if (!kGroupBits[i]) continue;
    if (r.groups[i]) {
      state.groupMask |= kGroupBits[i];
    } else {
      // Bit by bit, so that bits of groupMask with no check box here keep their value.
      state.groupMask &= ~kGroupBits[i];
    }
  }
  return true;
}

bool ShowDefaultSortDialog(W_Win* owner, SettingsRecord& settings) {
  SortDialogRecord r{};
  r.type = settings.SortType >= SORT_NAME && settings.SortType <= SORT_NONE ? settings.SortType : -1;
  r.order = settings.SortOrder ? 1 : 0;
  r.dirTop = settings.SortDirTop ? 1 : 0;
  for (int i = 0; i < kGroupChecks; ++i) r.groups[i] = settings.*kGroupSettings[i] ? 1 : 0;
  // Cut to the length the edit boxes are bound with, not to the full 33-byte row.
  for (int i = 0; i < 8; ++i) ExtensionOf(settings.*kPatterns[i], r.extensions[i], kUserExtensionMax + 1);
  for (int i = 0; i < kColors; ++i) r.colors[i] = settings.*kColorSettings[i];

  SortDialog dialog("DialogSetDefSort", owner, DefaultsMap(), &r);
  // Up to here `settings` has only been read.
  if (!dialog.Run()) return false;
  if (r.type >= 0) settings.SortType = r.type;
  if (r.order >= 0) settings.SortOrder = r.order;
  if (r.dirTop >= 0) settings.SortDirTop = r.dirTop;
  for (int i = 0; i < kGroupChecks; ++i) settings.*kGroupSettings[i] = r.groups[i] ? 1 : 0;
  for (int i = 0; i < 8; ++i) {
    char* pattern = settings.*kPatterns[i];
    // The prefix that ExtensionOf took off is put back: "txt" is stored as "*.txt", and an emptied
    // box as "*.". A pattern that had no such prefix gains it on OK.
    std::strcpy(pattern, "*.");
    Cp932CopyCut(pattern + 2, r.extensions[i], kUserExtensionMax + 1);
  }
  for (int i = 0; i < kColors; ++i) settings.*kColorSettings[i] = r.colors[i];
  return true;
}
