// Control objects: W_Ctrl wraps one control of a dialog and moves the value
// of one bound variable into it (WriteControl) and back (ReadControl).
#pragma once

#include "framework/w_win.h"

#include <cstdint>
#include <vector>

// The base of every control object. Constructed while its dialog has a
// window, it attaches itself to the dialog's control with its identifier;
// otherwise Create() makes the window (class `className`, child style plus
// `extraStyle`).
class W_Ctrl : public W_Win {
 public:
  W_Ctrl(const char* className, W_Win* parent, UINT id, DWORD extraStyle = 0);

  // Binds the control to the variable at `data` of `size` (bytes of a text,
  // or the count of a group's buttons); null unbinds it.
  virtual void SetData(void* data, int size);
  // Copies the control's value into the variable (nothing when unbound).
  virtual void ReadControl();
  // Copies the variable into the control (nothing when unbound).
  virtual void WriteControl();

  // The control's identifier.
  UINT Id() const { return create_.id; }
  // The bound variable, or null.
  void* Data() const { return data_; }
  // The size given with the variable.
  int Size() const { return size_; }

 protected:
  // The bound variable as an int16 (the check box, list and group values).
  int16_t* Word() const { return static_cast<int16_t*>(data_); }
  // The dialog's window, or null.
  HWND DialogWindow() const { return create_.parent ? create_.parent->Handle() : nullptr; }

 private:
  void* data_ = nullptr;
  int size_ = 0;
};

// A check box bound to an int16 check state.
class W_CheckBox : public W_Ctrl {
 public:
  W_CheckBox(W_Win* parent, UINT id);
  void ReadControl() override;
  void WriteControl() override;
};

// A group box and the n radio buttons whose identifiers follow its own
// (group + 1 ... group + n), bound to an int16 index: the 0-based position of
// the selected button, -1 when none is.
class W_RadioGroup : public W_Ctrl {
 public:
  W_RadioGroup(W_Win* parent, UINT id);
  // Deletes the button objects the group made.
  ~W_RadioGroup() override;
  // Binds the index and attaches to (or makes objects for) the `size`
  // buttons; a missing button is an assertion.
  void SetData(void* data, int size) override;
  void ReadControl() override;
  // Selects button `value` and clears the others; a value out of range
  // selects none.
  void WriteControl() override;

 private:
  void DropButtons();
  std::vector<W_Ctrl*> ownButtons_;
};

// A group box and the n check boxes after it, bound to n int16 check states.
class W_CheckGroup : public W_Ctrl {
 public:
  W_CheckGroup(W_Win* parent, UINT id);
  void ReadControl() override;
  void WriteControl() override;
};

// A label whose text is the bound text (drawn without prefixes).
class W_StaticText : public W_Ctrl {
 public:
  W_StaticText(W_Win* parent, UINT id);
  void WriteControl() override;
};

// A scroll bar control that moves itself by a line step and a page step.
class W_ScrollBarCtrl : public W_Ctrl {
 public:
  W_ScrollBarCtrl(W_Win* parent, UINT id);
  // Sets the steps of the line and page codes.
  void SetSteps(int line, int page);
  // Moves the thumb for scroll code `code`: line up/down by the line step,
  // page up/down by the page step, thumb codes to `position`. Returns the
  // new position.
  int Scroll(UINT code, int position);

 private:
  int line_ = 1;
  int page_ = 10;
};

// A list box bound to an int16: the selected item's index (-1: none); an
// index the list lacks shows no selection.
class W_ListBoxSel : public W_Ctrl {
 public:
  W_ListBoxSel(W_Win* parent, UINT id);
  void ReadControl() override;
  void WriteControl() override;
};

// A combo box whose text is bound to a text of `size` bytes: the whole text
// shown, at most size - 1 bytes typed, read back cut at a character boundary.
class W_ComboText : public W_Ctrl {
 public:
  W_ComboText(W_Win* parent, UINT id);
  void ReadControl() override;
  // Sets the text, then limits typing to size - 1 bytes.
  void WriteControl() override;
};

// A single-line edit bound to a text of `size` bytes: it shows the whole
// text, takes at most size - 1 bytes typed, selects everything when it gets
// the focus and reads back at most size - 1 bytes, never half a character.
// With a set of accepted characters, a typed printable character outside
// the set is refused with a beep.
class W_EditCtrl : public W_Ctrl {
 public:
  // `accepted` (cp932, may hold double-byte characters) is kept by
  // reference; null accepts everything.
  W_EditCtrl(W_Win* parent, UINT id, const char* accepted = nullptr);

  // Selects the whole text after the edit takes the focus, and holds back
  // refused characters. Returns the window procedure's answer.
  LRESULT Dispatch(MessageRecord& record) override;
  void ReadControl() override;
  // Sets the text, then limits typing to size - 1 bytes.
  void WriteControl() override;

  // Sets the accepted characters (null: all).
  void SetAccepted(const char* accepted) { accepted_ = accepted; }

 private:
  // Whether the character `c` (one or two bytes) may be typed.
  bool Accepts(const char* c, size_t length) const;
  // Passes one WM_CHAR byte to the edit itself.
  void PassChar(BYTE c, LPARAM lParam);

  const char* accepted_;
  BYTE lead_ = 0;  // a held lead byte waiting for its trail byte
};
