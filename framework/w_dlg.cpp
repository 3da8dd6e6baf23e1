// The dialog class: running modal and modeless dialogs, binding the control
// map, moving values between variables and controls, and W_DLGPROC.
#include "framework/w_dlg.h"

#include "framework/w_app.h"
#include "framework/w_ctrl.h"
#include "framework/w_lib.h"
#include "framework/w_odraw.h"

namespace {

// A dialog object is tied to its window during WM_INITDIALOG: the object to run is parked in one
// shared pointer, and the dialog procedure picks it up there. Initialization then binds the
// control map to the data record, lets the dialog set up its controls and writes the values out.
// Later messages find the object through its window handle, and IDOK reads the values back before
// the window closes. Modal dialogs end through EndDialog, modeless ones through DestroyWindow.
const char kSource[] = "W_DLG.CPP";

// The dialog waiting for its WM_INITDIALOG, or null. There is a single slot, so it must be set
// right before the window is made.
W_Dlg* underConstruction = nullptr;

HINSTANCE AppInstance() {
  W_App* app = W_App::Current();
  return app ? app->instance : nullptr;
}

// Messages whose answer is the dialog procedure's return value rather than
// the dialog's message result.
bool AnswersDirectly(UINT message) {
  switch (message) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON: return true;
    default: return false;
  }
}

}  // namespace

W_Dlg* DialogUnderConstruction() { return underConstruction; }

W_Dlg::W_Dlg(const char* templateName, W_Win* parent, const W_ControlMapEntry* controlMap, void* dataRecord)
    : W_Win(nullptr, parent, 0), controlMap_(controlMap), dataRecord_(dataRecord), templateName_(templateName) {
  // Set here as well as in Create, so a window made from outside with W_DLGPROC also finds the
  // newest object.
  underConstruction = this;
}

W_Dlg::~W_Dlg() {
  // A dialog that never reached WM_INITDIALOG must not be attached later.
  if (underConstruction == this) underConstruction = nullptr;
  ownerDrawItems_ = nullptr;
  // Only controls adopted from the map's factories are in this list; objects made elsewhere stay
  // with their makers.
  while (createdHead_) {
    CreatedControl* node = createdHead_;
    createdHead_ = node->next;
    delete node->control;
    delete node;
  }
  createdTail_ = nullptr;
}

LRESULT W_Dlg::Dispatch(MessageRecord& r) {
  WNDPROC previous = PreviousProc();
  return CallWindowProc(previous ? previous : DefDlgProc, Handle(), r.message, r.wParam, r.lParam);
}

BOOL W_Dlg::Create() {
  // The object made last is not always the one run first.
  underConstruction = this;
  HWND owner = Owner() ? Owner()->Handle() : nullptr;
  // The call returns only when the dialog has ended, with the value Destroy passed to EndDialog;
  // -1 means that the dialog could not be made.
  result = DialogBox(AppInstance(), templateName_, owner, W_DLGPROC);
  if (result != -1) return TRUE;
  // A failed start may never have delivered WM_INITDIALOG, so the slot is cleared to keep the next
  // dialog window from taking this object.
  if (underConstruction == this) underConstruction = nullptr;
  ReportMissingTemplate(__LINE__);
  return FALSE;
}

BOOL W_Dlg::RunTemplate(HGLOBAL dialogTemplate) {
  underConstruction = this;
  HWND owner = Owner() ? Owner()->Handle() : nullptr;
  result = DialogBoxIndirect(AppInstance(), dialogTemplate, owner, W_DLGPROC);
  if (underConstruction == this) underConstruction = nullptr;
  // Failure is only returned here, without the message box that Create shows.
  return result != -1;
}

void W_Dlg::ReportMissingTemplate(unsigned line) {
  ::ShowError("Couldn't load dialog: %s.", templateName_ ? templateName_ : "");
  AssertionFailure("FALSE", kSource, line);
}

void W_Dlg::Destroy() {
  // EndDialog passes on the current result, so it must be set before this call.
  if (Handle()) EndDialog(Handle(), result);
}

void W_Dlg::AddOwnerDrawItem(W_OwnerDrawItem* item) { LinkOwnerDrawItem(ownerDrawItems_, item); }

W_OwnerDrawItem* W_Dlg::OwnerDrawItemFor(UINT controlId) const {
  return FindOwnerDrawItem(ownerDrawItems_, controlId);
}

W_Ctrl* W_Dlg::ControlObject(int id) const {
  HWND control = Handle() ? GetDlgItem(Handle(), id) : nullptr;
  return control ? dynamic_cast<W_Ctrl*>(FindWin(control)) : nullptr;
}

BOOL W_Dlg::OnClose() {
  LRESULT handled = 1;
  // Closing takes the same path as the Cancel button, so CanClose is asked here too.
  return OnCommand(IDCANCEL, 0, &handled);
}

BOOL W_Dlg::OnCommand(UINT id, UINT, LRESULT*) {
  switch (id) {
    case IDOK:
      // The values are read while the control windows still exist; after Destroy they could be
      // gone.
      ReadControls();
      result = IDOK;
      Destroy();
      return 1;
    case IDCANCEL:
      if (CanClose()) {
        result = IDCANCEL;
        Destroy();
      }
      // A refused cancel still counts as handled, so nothing else acts on it.
      return 1;
    default: return 0;
  }
}

BOOL W_Dlg::OnScroll(UINT code, int controlId, int position) {
  auto* bar = dynamic_cast<W_ScrollBarCtrl*>(ControlObject(controlId));
  if (!bar) return 0;
  bar->Scroll(code, position);
  return 1;
}

BOOL W_Dlg::OnOtherMessage(MessageRecord& r) { return PassOwnerDrawMessage(ownerDrawItems_, r); }

void W_Dlg::SetupControls() {}

void W_Dlg::ReadControls() {
  transferDone_ = 1;
  // The walk covers the dialog's direct child windows, in window order, and skips those without a
  // W_Ctrl object.
  for (HWND c = Handle() ? GetWindow(Handle(), GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (auto* control = dynamic_cast<W_Ctrl*>(FindWin(c))) control->ReadControl();
  }
}

void W_Dlg::WriteControls() {
  for (HWND c = Handle() ? GetWindow(Handle(), GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (auto* control = dynamic_cast<W_Ctrl*>(FindWin(c))) control->WriteControl();
  }
  // The focus moves after the values are in place, and identifier 0 means that no control was
  // named for it.
  if (focusControl_ == 0 || !Handle()) return;
  if (HWND focus = GetDlgItem(Handle(), focusControl_)) SetFocus(focus);
}

void W_Dlg::AdoptControl(W_Ctrl* control) {
  if (!control) return;
  auto* node = new CreatedControl{control, nullptr};
  // Appending at the tail keeps the order of creation, which is also the order of deletion in the
  // destructor.
  if (createdTail_) {
    createdTail_->next = node;
  } else {
    createdHead_ = node;
  }
  createdTail_ = node;
}

void W_Dlg::BindControlMap() {
  focusControl_ = 0;
  if (!controlMap_) return;
  const W_ControlMapEntry* entry = controlMap_;
  // The map ends at the entry without a factory. Its identifier is not a control to bind but the
  // one that gets the focus.
  for (; entry->factory; ++entry) {
    HWND item = GetDlgItem(Handle(), entry->id);
    if (!item) {
      ::ShowError("Error: ID %d is in control map but not dialog!", entry->id);
      continue;
    }
    // A control that already has an object is reused and not adopted. If that object is no W_Ctrl,
    // the pointer stays null and the assertion below reports it.
    W_Win* existing = FindWin(item);
    auto* control = dynamic_cast<W_Ctrl*>(existing);
    if (!existing) {
      control = entry->factory(this, static_cast<UINT>(entry->id));
      AdoptControl(control);
    }
    if (!control) {
      AssertionFailure("ctl", kSource, __LINE__);
      continue;
    }
    if (dataRecord_ && entry->size > 0) {
      // The offset counts bytes from the start of the data record: an entry with offset 4 and size
      // 3 binds the variable 4 bytes in.
      control->SetData(static_cast<char*>(dataRecord_) + entry->offset, entry->size);
    } else {
      control->SetData(nullptr, 0);
    }
  }
  focusControl_ = entry->id;
}

BOOL W_Dlg::InitDialog(HWND hwnd) {
  if (!Attach(hwnd)) return TRUE;
  transferDone_ = 0;
  // The order matters: SetupControls can rely on bound objects, and what it prepares, such as a
  // filled list, is there before WriteControls selects in it.
  BindControlMap();
  SetupControls();
  WriteControls();
  // FALSE tells the dialog manager the focus is already placed.
  return focusControl_ != 0 && GetDlgItem(hwnd, focusControl_) ? FALSE : TRUE;
}

W_ModelessDlg::W_ModelessDlg(const char* templateName, W_Win* parent, const W_ControlMapEntry* controlMap,
                             void* dataRecord)
    : W_Dlg(templateName, parent, controlMap, dataRecord) {
  // Joining the list in the constructor lets the message loop offer keyboard messages as soon as
  // the window exists.
  if (W_App* app = W_App::Current()) app->AddModeless(this);
}

W_ModelessDlg::~W_ModelessDlg() {
  // Leaving the list first keeps the loop from reaching a destroyed object.
  if (W_App* app = W_App::Current()) app->RemoveModeless(this);
  // Detached first: the object is half gone and must hear nothing more.
  if (HWND hwnd = Handle()) {
    Detach();
    DestroyWindow(hwnd);
  }
}

BOOL W_ModelessDlg::Create() {
  underConstruction = this;
  HWND owner = Owner() ? Owner()->Handle() : nullptr;
  // WM_INITDIALOG arrives inside this call, so the object is already attached when the handle
  // comes back.
  HWND hwnd = CreateDialog(AppInstance(), TemplateName(), owner, W_DLGPROC);
  if (hwnd) return TRUE;
  if (underConstruction == this) underConstruction = nullptr;
  result = -1;
  ReportMissingTemplate(__LINE__);
  return FALSE;
}

void W_ModelessDlg::Destroy() {
  if (Handle()) DestroyWindow(Handle());
}

BOOL W_DLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    W_Dlg* dialog = underConstruction;
    // The slot is emptied before InitDialog runs, so a dialog opened during the setup can use it
    // for itself.
    underConstruction = nullptr;
    if (!dialog) {
      AssertionFailure("dlg", "W_LIB.CPP", __LINE__);
      return TRUE;
    }
    return dialog->InitDialog(hwnd);
  }
  auto* dialog = dynamic_cast<W_Dlg*>(FindWin(hwnd));
  // Messages sent before WM_INITDIALOG find no object yet and go to the dialog manager's default
  // handling.
  if (!dialog) return FALSE;
  MessageRecord record{message, wParam, lParam, 0};
  if (!dialog->DialogMessage(record)) return FALSE;
  if (AnswersDirectly(message)) return static_cast<BOOL>(record.result);
  // The handler may have destroyed the window, so the answer is stored only while it exists. The
  // TRUE below then says that the message was handled, not what the answer is.
  if (IsWindow(hwnd)) SetWindowLong(hwnd, DWL_MSGRESULT, static_cast<LONG_PTR>(record.result));
  return TRUE;
}
