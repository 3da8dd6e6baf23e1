#include "fileops/attributes_time.h"

#include "base/attributes.h"
#include "base/dialog_support.h"
#include "base/drives.h"
#include "base/paths.h"
#include "fileops/fileop_texts.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/user.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace fileop_text;

namespace {

struct AttributeBox {
  int id;
  uint32_t bit;
};
const AttributeBox kAttributeBoxes[] = {
    {kAttrReadOnlyId, ATTR_READONLY}, {kAttrHiddenId, ATTR_HIDDEN}, {kAttrSystemId, ATTR_SYSTEM}, {kAttrArchiveId, ATTR_ARCHIVE}};

class AttributeDialog : public W_Dlg {
 public:
  AttributeDialog(W_Win* owner, const char* label, uint32_t attributes)
      : W_Dlg("DialogGetAttr", owner), label_(label), attributes_(attributes) {}
  void SetupControls() override {
    SetDlgItemText(Handle(), kAttrLabelId, label_);
    for (const AttributeBox& box : kAttributeBoxes)
      CheckDlgButton(Handle(), box.id, (attributes_ & box.bit) ? BST_CHECKED : BST_UNCHECKED);
  }
  void ReadControls() override {
    W_Dlg::ReadControls();
    for (const AttributeBox& box : kAttributeBoxes) {
      if (IsDlgButtonChecked(Handle(), box.id) == BST_CHECKED) {
        attributes_ |= box.bit;
      } else {
        attributes_ &= ~box.bit;
      }
    }
  }
  uint32_t attributes() const { return attributes_; }

 private:
  const char* label_;
  uint32_t attributes_;
};

// Reads a whole "%d" number from `text`: digits with an optional sign,
// blanks around them allowed.
bool ReadNumber(const char* text, int* out) {
  while (*text == ' ') ++text;
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (end == text || errno == ERANGE || value < -99999 || value > 99999) return false;
  while (*end == ' ') ++end;
  if (*end) return false;
  *out = static_cast<int>(value);
  return true;
}

class TimeStampDialog : public W_Dlg {
 public:
  TimeStampDialog(W_Win* owner, const char* label, const CalendarTime& fields)
      : W_Dlg("DialogSetTimeStamp", owner), label_(label), fields_(fields) {}
  void SetupControls() override {
    SetDlgItemText(Handle(), kTimeLabelId, label_);
    const int values[6] = {fields_.year, fields_.month, fields_.day, fields_.hour, fields_.minute, fields_.second};
    for (int i = 0; i < 6; ++i) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", values[i]);
      SetDlgItemText(Handle(), kTimeFirstFieldId + i, text);
    }
  }
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override {
    if (id == IDOK) {
      int values[6];
      for (int i = 0; i < 6; ++i) {
        char text[32] = {};
        GetDlgItemText(Handle(), kTimeFirstFieldId + i, text, sizeof text);
        if (!ReadNumber(text, &values[i])) return Refuse(kBadTime);
      }
      CalendarTime typed{values[0], values[1], values[2], values[3], values[4], values[5]};
      if (typed.year < 1982) return Refuse(kBefore1982);
      uint16_t date, time;
      if (!DosFromCalendar(typed, &date, &time)) return Refuse(kBadTime);
      fields_ = typed;
    }
    return W_Dlg::OnCommand(id, notifyCode, result);
  }
  const CalendarTime& fields() const { return fields_; }

 private:
  // The warning, and the dialog stays open.
  BOOL Refuse(const char* text) {
    MessageBox(Handle(), text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
  }
  const char* label_;
  CalendarTime fields_;
};

int DaysIn(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool DialogGetAttr(W_Win* owner, const char* label, uint32_t* attributes) {
  AttributeDialog dialog(owner, label, *attributes);
  dialog.Create();
  bool ok = dialog.result == IDOK;
  if (ok) *attributes = dialog.attributes();
  RepaintMainWindow();
  return ok;
}

void SetMarkedAttributes(const char* directory, const TransferList& items, uint32_t attributes) {
  ChangeDirectory(directory, true);
  for (const TransferItem& item : items) {
    char full[DOS_PATH_SIZE];
    if (!JoinPath(full, directory, item.path)) continue;
    _dos_setfileattr(full, attributes & (ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_ARCHIVE));
  }
}

CalendarTime CalendarFromDos(uint16_t date, uint16_t time) {
  return CalendarTime{(date >> 9) + 1980, (date >> 5) & 15, date & 31, time >> 11, (time >> 5) & 63, (time & 31) * 2};
}

bool DosFromCalendar(const CalendarTime& f, uint16_t* date, uint16_t* time) {
  if (f.year < 1980 || f.year > 2107 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > DaysIn(f.year, f.month) ||
      f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 59)
    return false;
  *date = static_cast<uint16_t>((f.year - 1980) << 9 | f.month << 5 | f.day);
  *time = static_cast<uint16_t>(f.hour << 11 | f.minute << 5 | f.second / 2);
  return true;
}

bool DialogSetTimeStamp(W_Win* owner, const char* label, CalendarTime* fields) {
  TimeStampDialog dialog(owner, label, *fields);
  dialog.Create();
  bool ok = dialog.result == IDOK;
  if (ok) *fields = dialog.fields();
  RepaintMainWindow();
  return ok;
}

bool TimeStampTargets(OperationUi& ui, const TransferList& items, bool marked, size_t* first) {
  bool found = false;
  for (size_t i = 0; i < items.Count(); ++i) {
    if (items[i].attributes & ATTR_DIRECTORY) {
      if (marked || items.Count() == 1) {
        ui.Warn(kNoDirTimeStamp);
        return false;
      }
      continue;
    }
    if (!found && first) *first = i;
    found = true;
  }
  return found;
}

bool SetMarkedTime(const char* directory, const TransferList& items, uint16_t date, uint16_t time) {
  ChangeDirectory(directory, true);
  bool all = true;
  for (const TransferItem& item : items) {
    if (item.attributes & ATTR_DIRECTORY) continue;
    char full[DOS_PATH_SIZE];
    if (!JoinPath(full, directory, item.path)) {
      all = false;
      continue;
    }
    OFSTRUCT info;
    HFILE file = OpenFile(full, &info, OF_READ | OF_SHARE_DENY_NONE);
    if (file == HFILE_ERROR) {
      all = false;
      continue;
    }
    if (_dos_setftime(file, date, time) != 0) all = false;
    if (_lclose(file) != 0) all = false;
  }
  return all;
}
