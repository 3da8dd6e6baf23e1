// The dialog class W_Dlg: modal and modeless dialogs from templates, the
// control map that binds control objects to variables, and the shared
// dialog procedure.
#pragma once

#include "framework/w_win.h"

#include <cstddef>

class W_Ctrl;
class W_Dlg;

// Makes the control object for control `id` of `dialog`; the object attaches
// itself to the dialog's control. Returns it, or null when it cannot be made.
using W_CtrlFactory = W_Ctrl* (*)(W_Dlg* dialog, UINT id);

// A factory for any control class constructed as T(dialog, id).
template <class T>
W_Ctrl* MakeControl(W_Dlg* dialog, UINT id) {
  return new T(dialog, id);
}

// One entry of a control map: the factory, the control's identifier, the
// offset of its variable in the data record and the variable's size. The map
// ends with an entry without a factory whose identifier names the control to
// focus first (0: the dialog manager's choice).
struct W_ControlMapEntry {
  W_CtrlFactory factory;
  int id;
  size_t offset;
  int size;
};

// A dialog object. Modal: construct, Create() (runs the dialog), read
// `result` and the bound variables, delete.
class W_Dlg : public W_Win {
 public:
  // A dialog from the template `templateName` owned by `parent`'s window,
  // its controls bound by `controlMap` to fields of `dataRecord` (both may
  // be null). The object is the dialog under construction until its
  // WM_INITDIALOG arrives.
  W_Dlg(const char* templateName, W_Win* parent = nullptr, const W_ControlMapEntry* controlMap = nullptr,
        void* dataRecord = nullptr);
  // Deletes the control objects the control map created.
  ~W_Dlg() override;

  // Passes the message to the dialog window's previous procedure: dialog
  // messages reach the handlers through W_DLGPROC. Returns its answer.
  LRESULT Dispatch(MessageRecord& record) override;
  // Runs the modal dialog and stores its result. A missing template shows
  // "Couldn't load dialog: %s." and the assertion. Returns FALSE then.
  BOOL Create() override;
  // Ends the modal dialog with `result`.
  void Destroy() override;
  // Registers an owner-drawn item (a colour button), first in the list.
  void AddOwnerDrawItem(W_OwnerDrawItem* item) override;
  // Close behaves as Cancel.
  BOOL OnClose() override;
  // 1 (OK): ReadControls(), result 1, Destroy(). 2 (Cancel): result 2 and
  // Destroy() when CanClose() agrees. Returns 0 for any other command.
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) override;
  // Passes a scroll bar control's scroll to its scroll bar object.
  // Returns 0 when the control has none.
  BOOL OnScroll(UINT code, int controlId, int position) override;
  // Passes owner-drawn item messages to the item registered for the control.
  BOOL OnOtherMessage(MessageRecord& record) override;

  // Creates and binds the dialog class's own control objects (base: nothing).
  virtual void SetupControls();
  // Sets the transfer-done flag and copies every child control object's
  // value into its variable, in child window order.
  virtual void ReadControls();
  // Copies every bound variable into its control, in child window order,
  // then focuses the focus control when one is named.
  virtual void WriteControls();

  // Appends a control object to the ones deleted with the dialog.
  void AdoptControl(W_Ctrl* control);
  // The owner-drawn item registered for `controlId`, or null.
  W_OwnerDrawItem* OwnerDrawItemFor(UINT controlId) const;
  // The control object attached to control `id` of the dialog, or null.
  W_Ctrl* ControlObject(int id) const;
  // The owner given to the constructor, or null.
  W_Win* Owner() const { return create_.parent; }
  // The template's resource name.
  const char* TemplateName() const { return templateName_; }
  // Whether the values were read back from the controls (OK).
  BOOL TransferDone() const { return transferDone_; }

  // Attaches the object to the dialog window and initialises it: binds the
  // control map, SetupControls(), WriteControls(). Returns the answer of
  // WM_INITDIALOG: FALSE when the focus control took the focus.
  BOOL InitDialog(HWND hwnd);
  // Runs the handlers for a message the dialog procedure received. Returns
  // whether one handled it (its answer is then record.result).
  BOOL DialogMessage(MessageRecord& record) { return DispatchCommon(record); }

  // The code the dialog ended with: 1 OK, 2 Cancel, a command of the dialog,
  // -1 when its template could not be loaded.
  int result = 0;

 protected:
  // The box and assertion of a template that could not be loaded.
  void ReportMissingTemplate(unsigned line);
  // Runs the modal dialog from a template built in memory and stores its
  // result. Returns whether the result is not -1.
  BOOL RunTemplate(HGLOBAL dialogTemplate);
  // Binds the control map to the data record.
  void BindControlMap();

  const W_ControlMapEntry* controlMap_;
  void* dataRecord_;
  BOOL transferDone_ = 0;
  int focusControl_ = 0;

 private:
  // One control object the control map created.
  struct CreatedControl {
    W_Ctrl* control;
    CreatedControl* next;
  };

  W_OwnerDrawItem* ownerDrawItems_ = nullptr;
  CreatedControl* createdHead_ = nullptr;
  CreatedControl* createdTail_ = nullptr;
  const char* templateName_;
};

// A modeless dialog: Create() makes it with CreateDialog and returns at
// once, Destroy() destroys its window. It is in the application's modeless
// list while the object lives, so the message loop routes its keyboard input.
class W_ModelessDlg : public W_Dlg {
 public:
  // As W_Dlg, and joins the application's modeless list.
  W_ModelessDlg(const char* templateName, W_Win* parent = nullptr, const W_ControlMapEntry* controlMap = nullptr,
                void* dataRecord = nullptr);
  // Leaves the modeless list; a window still there is destroyed.
  ~W_ModelessDlg() override;

  // Makes the dialog window. A missing template shows the same box and
  // assertion as a modal dialog. Returns whether the window exists.
  BOOL Create() override;
  // Destroys the dialog window.
  void Destroy() override;
};

// The dialog under construction: the object the next WM_INITDIALOG of
// W_DLGPROC attaches to, or null.
W_Dlg* DialogUnderConstruction();

// The dialog procedure of every framework dialog: attaches the dialog under
// construction at WM_INITDIALOG and routes every later message through the
// handlers. Returns whether a handler handled the message.
BOOL W_DLGPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the input box: `prompt` (one or more lines) above an edit bound to
// `buffer` of `size` bytes, "&OK" and "&Cancel" beneath, captioned
// `caption` and centred over `owner`'s client area. Both the buffer and the
// prompt are required. Returns TRUE on OK (the buffer then holds the text).
BOOL InputBox(W_Win* owner, const char* caption, const char* prompt, char* buffer, int size);

// The identifier of the input box's edit.
constexpr int kInputBoxEditId = 41160;
