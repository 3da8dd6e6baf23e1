/*
 * Lets the user pick a drive from a combo box and reports it as a number. Only the first character
 * of the box's text counts, so a listed line, a typed letter and a digit all go through
 * DriveOfText. An edit that leaves text is handled as OK at once, with an access check first if
 * the caller wants one. AskDrive reads the choice only after OK.
 */
#include "views/drive_dialog.h"

#include "base/dialog_support.h"
#include "base/drives.h"
#include "views/picker_environment.h"
#include "views/picker_texts.h"
#include "win16/win16.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kDriveTextSize = 17;  // what the combo box takes: 16 bytes

class DialogGetDriveBox : public W_Dlg {
 public:
  DialogGetDriveBox(W_Win* owner, int typeMask, const char* title, bool checkAccess)
      : W_Dlg("DialogGetDrive", owner), typeMask_(typeMask), title_(title), checkAccess_(checkAccess) {}

  void SetupControls() override {
    HWND self = Handle();
    if (title_) SetWindowText(self, title_);
    HWND combo = GetDlgItem(self, kDriveComboId);
    SendMessage(combo, CB_LIMITTEXT, kDriveTextSize - 1, 0);
    for (int drive = 1; drive <= 26; ++drive) {
      int16_t kind = PickerDriveKind(drive);
      if (!kind || !(kind & typeMask_)) continue;
      char label[262] = {};
      // A removable drive is not accessed, as its line shows no label anyway. Where CheckDrive
      // fails, label stays empty and the line gets kTextNoLabel.
      if (kind != PICK_DRIVE_REMOVABLE && CheckDrive(drive, false, nullptr)) VolumeLabelOf(drive, label);
      char line[300];
      FormatDriveLine(line, sizeof line, drive, kind, label);
      SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
    SetWindowText(combo, "");
  }

  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override {
    if (id == static_cast<UINT>(kDriveComboId) && notifyCode == CBN_EDITCHANGE) {
      char text[kDriveTextSize] = {};
      GetDlgItemText(Handle(), kDriveComboId, text, sizeof text);
      // An emptied field, as after a refusal, must not count as a choice, so only text that is
      // there confirms.
      if (text[0]) return OnCommand(IDOK, 0, result);
      return TRUE;
    }
    if (id == IDOK) {
      // A longer list line may be cut to 16 bytes here; DriveOfText needs just its first
      // character.
      char text[kDriveTextSize] = {};
      GetDlgItemText(Handle(), kDriveComboId, text, sizeof text);
      int drive = DriveOfText(text);
      // Without checkAccess, text that names no drive is accepted too, and AskDrive then returns 0
      // rather than its initial drive.
      if (checkAccess_ && (drive == 0 || !CheckDrive(drive, false, Handle()))) {
        MessageBox(Handle(), kTextDriveNoAccess, "Error!", MB_OK | MB_ICONEXCLAMATION);
        SetDlgItemText(Handle(), kDriveComboId, "");
        SetFocus(GetDlgItem(Handle(), kDriveComboId));
        return TRUE;
      }
      chosen = drive;
    }
    return W_Dlg::OnCommand(id, notifyCode, result);
  }

  int chosen = 0;

 private:
  // The label of a ready drive without the retry box or a change of the
  // current directory.
  static void VolumeLabelOf(int drive, char* out) {
    // Drive 3 gives "C:\*.*", searched for the volume label entry.
    char pattern[8] = {static_cast<char>('A' + drive - 1), ':', '\\', '*', '.', '*', '\0'};
    find_t found{};
    // The error mode reaches beyond this function, so the old one is put back whether or not a
    // label is found.
    UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS);
    if (_dos_findfirst(pattern, _A_VOLID, &found) == 0) {
      std::strcpy(out, found.name);
      _dos_findclose(&found);
    }
    SetErrorMode(mode);
  }

  int typeMask_;
  const char* title_;
  bool checkAccess_;
};

}  // namespace

// The letter must stay first in each line, because DriveOfText reads the drive back from it. Drive
// 4 as a CD-ROM labelled DISC gives "D:  CD-ROM = <DISC>"; a kind without a case of its own is
// shown as HDD.
void FormatDriveLine(char* out, size_t size, int drive, int16_t kind, const char* label) {
  char letter = static_cast<char>('A' + drive - 1);
  const char* name = "HDD = ";
  switch (kind) {
    case PICK_DRIVE_REMOVABLE: std::snprintf(out, size, "%c:  Removable", letter); return;
    case PICK_DRIVE_REMOTE: name = "Remote = "; break;
    case PICK_DRIVE_CDROM: name = "CD-ROM = "; break;
    case PICK_DRIVE_RAMDISK: name = "RAM-Drive = "; break;
    default: break;
  }
  if (label && label[0])
    std::snprintf(out, size, "%c:  %s<%s>", letter, name, label);
  else
    std::snprintf(out, size, "%c:  %s%s", letter, name, kTextNoLabel);
}

int DriveOfText(const char* text) {
  char c = text[0];
  if (c >= 'a' && c <= 'z') return c - 'a' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= '1' && c <= '9') {
    const SettingsRecord& s = PickerSettings();
    const char* const dirs[9] = {s.NumDir1, s.NumDir2, s.NumDir3, s.NumDir4, s.NumDir5,
                                 s.NumDir6, s.NumDir7, s.NumDir8, s.NumDir9};
    const char* dir = dirs[c - '1'];
    // A numbered directory without a drive, such as an empty or a network path, falls through to
    // 0. Clearing bit 0x20 makes the letter upper case: "d:\work" gives 'D', thus 4. The range
    // test then drops what is not a letter.
    if (std::strlen(dir) >= 2 && dir[1] == ':') {
      char letter = static_cast<char>(dir[0] & ~0x20);
      if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 1;
    }
  }
  return 0;
}

int AskDrive(W_Win* owner, int initial, int typeMask, const char* title, bool checkAccess) {
  int result = initial;
  {
    DialogGetDriveBox dialog(owner, typeMask, title, checkAccess);
    if (dialog.Create() && dialog.result == IDOK) result = dialog.chosen;
  }
  RepaintMainWindow();
  return result;
}
