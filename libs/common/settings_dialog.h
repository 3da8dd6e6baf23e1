// What the libraries' own dialogs share: a template built in memory with
// their controls, run modally over the caller's window with the steps that
// fill the controls and take their values back, and the option text handed
// back.
#pragma once

#include "win16/dialog.h"
#include "win16/types.h"

#include <functional>
#include <string>

// The bytes the option text may take in a settings dialog's buffer, NUL
// included (the smallest buffer callers pass holds 256).
constexpr size_t kOptionTextMax = 128;

// A dialog template under construction: the caption, the controls in tab
// order, OK and Cancel at the bottom right. Coordinates are dialog units.
class LibraryDialog {
 public:
  // A dialog of `cx` by `cy` units captioned `caption` (cp932).
  LibraryDialog(const char* caption, int cx, int cy);

  // A left-aligned text without mnemonics.
  void Text(const std::string& text, int x, int y, int cx, int cy = 8, WORD id = 0xFFFF);
  // A left-aligned text whose "&" mnemonic moves the focus to the control
  // after it.
  void Label(const char* text, int x, int y, int cx);
  // A group box around controls placed after it.
  void Group(const char* text, int x, int y, int cx, int cy);
  // An automatic radio button; `first` starts its group (and a tab stop).
  void Radio(WORD id, const char* text, int x, int y, int cx, bool first);
  // An automatic check box with its own tab stop.
  void Check(WORD id, const char* text, int x, int y, int cx);
  // A one-line edit with a border and its own tab stop.
  void Edit(WORD id, int x, int y, int cx);
  // "OK" (the default button) and "Cancel" on the bottom row.
  void OkCancel();

  // Runs the dialog modally over `owner` (or the active window when null):
  // `fill` sets the controls once they are made, then the dialog is centred;
  // OK ends it with IDOK when `take` (reading the controls back) agrees, and
  // Cancel ends it with IDCANCEL. Either step may be empty. Returns the
  // dialog's end value, or -1 when the dialog could not be made.
  int Run(HWND owner, const std::function<void(HWND dialog)>& fill = {},
          const std::function<bool(HWND dialog)>& take = {}) const;

 private:
  void Add(WORD id, WORD cls, const std::string& text, DWORD style, int x, int y, int cx, int cy);
  DialogTemplate template_;
};

// A settings dialog with nothing to set: captioned `caption` (cp932), the
// version line of `libraryName` (control 120), `note` (cp932, up to two
// lines; control 121), OK and Cancel. OK empties the option text in `buffer`
// and returns TRUE; Cancel returns FALSE and changes nothing.
BOOL RunNoteDialog(HWND owner, LPSTR buffer, const char* caption, const char* libraryName, WORD version,
                   const char* note);

// Centres `dialog` over its owner's window (over the screen without one),
// kept on the screen.
void CentreDialog(HWND dialog);

// The version line of a library: "<name>  Ver 0.62" for 62.
std::string VersionLine(const char* libraryName, WORD version);

// Copies `text` into a settings dialog's buffer, cut to kOptionTextMax bytes
// at a character boundary; a null buffer is left alone.
void PutOptionText(LPSTR buffer, const std::string& text);
