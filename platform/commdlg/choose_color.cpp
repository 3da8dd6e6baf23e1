// ChooseColor: the basic and custom colour grids, and the part that defines
// a custom colour from its red, green and blue values.
#include "commdlg/color_grid.h"
#include "commdlg/commdlg_internal.h"

#include "win16/button.h"
#include "win16/edit.h"
#include "win16/styles.h"

#include <algorithm>

namespace commdlg {
namespace {

// Six rows of eight: pale, full, dark and deep tones of the same eight hues,
// a row of mixed tones, and the greys from black to white.
const COLORREF kBasicColors[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(128, 255, 255),
    RGB(128, 128, 255), RGB(255, 128, 255), RGB(255, 192, 128), RGB(192, 255, 128),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(255, 128, 0),   RGB(128, 255, 0),
    RGB(128, 0, 0),     RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(128, 64, 0),    RGB(64, 128, 0),
    RGB(64, 0, 0),      RGB(64, 64, 0),     RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 32, 0),     RGB(32, 64, 0),
    RGB(255, 0, 128),   RGB(0, 128, 255),   RGB(0, 255, 128),   RGB(128, 0, 255),
    RGB(128, 128, 192), RGB(192, 128, 64),  RGB(64, 128, 128),  RGB(128, 64, 64),
    RGB(0, 0, 0),       RGB(32, 32, 32),    RGB(64, 64, 64),    RGB(96, 96, 96),
    RGB(128, 128, 128), RGB(160, 160, 160), RGB(192, 192, 192), RGB(255, 255, 255),
};

// Dialog units of the layout: the choosing part on the left, the defining
// part to its right.
constexpr int kLeftWidth = 152;
// The window starts at kLeftWidth and grows to this width in OpenDefiningPart; the height is
// shared by both parts.
constexpr int kFullWidth = 270;
constexpr int kHeight = 184;

// One run of the dialog. It lives on the stack of ChooseColor, and the window only points to it.
// The custom colours are a working copy that goes back to the caller in Finish, so a cancelled
// dialog leaves the caller's 16 colours as they were.
struct ColorState {
  CHOOSECOLOR* cc = nullptr;
  COLORREF current = 0;
  COLORREF custom[16] = {};
  // The slot AddCustom fills next, 0 to 15. It follows the last custom cell picked.
  int nextCustom = 0;
  bool open = false;    // the defining part shows
  bool filling = false; // the edits are being filled by the dialog itself
};

HWND Ctl(HWND dlg, int id) { return GetDlgItem(dlg, id); }

// The controls that OpenDefiningPart shows. The last three are the labels of the edits: a label
// has the id of its edit less 10, and ColorTemplate has to number them the same way.
const int kDefineIds[] = {CDID_COLOR_PREVIEW, CDID_COLOR_RED, CDID_COLOR_GREEN, CDID_COLOR_BLUE, CDID_COLOR_ADD,
                          CDID_COLOR_RED - 10, CDID_COLOR_GREEN - 10, CDID_COLOR_BLUE - 10};

// Setting an edit's text raises EN_CHANGE, which would make Typed rebuild s.current from
// half-filled fields. Going from (255, 0, 0) to (0, 0, 255), the new red 0 would be read with the
// old green 0 and blue 0, and the blue would be lost before its own edit is filled. The filling
// flag holds Typed back meanwhile.
void ShowCurrent(HWND dlg, ColorState& s) {
  SendMessage(Ctl(dlg, CDID_COLOR_PREVIEW), CGM_SETCOLOR, 0, static_cast<LPARAM>(s.current));
  s.filling = true;
  SetDlgItemInt(dlg, CDID_COLOR_RED, GetRValue(s.current), FALSE);
  SetDlgItemInt(dlg, CDID_COLOR_GREEN, GetGValue(s.current), FALSE);
  SetDlgItemInt(dlg, CDID_COLOR_BLUE, GetBValue(s.current), FALSE);
  s.filling = false;
}

// Opens once and stays open for the rest of the dialog. Init passes focus as false because it
// places the focus itself at its end.
void OpenDefiningPart(HWND dlg, ColorState& s, bool focus) {
  if (s.open) return;
  s.open = true;
  RECT units{0, 0, kFullWidth, kHeight};
  MapDialogRect(dlg, &units);
  RECT client, box;
  GetClientRect(dlg, &client);
  GetWindowRect(dlg, &box);
  // MoveWindow takes the outer width, while the mapped units give the client width. With a window
  // of 310 pixels and a client area of 304 the frame is 6, so a client width of 540 needs a window
  // of 546.
  int frame = (box.right - box.left) - client.right;
  MoveWindow(dlg, box.left, box.top, units.right + frame, box.bottom - box.top, TRUE);
  for (int id : kDefineIds) ShowWindow(Ctl(dlg, id), SW_SHOW);
  // There is nothing left to open. A disabled button is no place for the keyboard focus, so after
  // a click it moves on to the red edit.
  EnableWindow(Ctl(dlg, CDID_COLOR_DEFINE), FALSE);
  if (focus) SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Ctl(dlg, CDID_COLOR_RED)), TRUE);
}

// The state is attached before anything else, since ColorProc can only handle the commands that
// arrive during the setup once StateOf finds it.
void Init(HWND dlg, ColorState& s) {
  AttachState(dlg, &s);
  HWND basic = Ctl(dlg, CDID_COLOR_BASIC), custom = Ctl(dlg, CDID_COLOR_CUSTOM);
  SendMessage(basic, CGM_SETCOLORS, 48, reinterpret_cast<LPARAM>(kBasicColors));
  SendMessage(custom, CGM_SETCOLORS, 16, reinterpret_cast<LPARAM>(s.custom));
  SendMessage(Ctl(dlg, CDID_COLOR_PREVIEW), CGM_SETCOLORS, 1, reinterpret_cast<LPARAM>(&s.current));
  // Three digits still allow 256 to 999; Typed cuts those to 255.
  for (int id : {CDID_COLOR_RED, CDID_COLOR_GREEN, CDID_COLOR_BLUE}) SendDlgItemMessage(dlg, id, EM_LIMITTEXT, 3, 0);
  // An index of -1 means no selection in that grid. The basic colours are searched first and the
  // custom ones only if that fails, so at most one grid gets a selection, at its first match.
  int basicAt = -1, customAt = -1;
  if (s.cc->Flags & CC_RGBINIT) {
    for (int i = 0; i < 48 && basicAt < 0; ++i)
      if (kBasicColors[i] == s.current) basicAt = i;
    for (int i = 0; i < 16 && basicAt < 0 && customAt < 0; ++i)
      if (s.custom[i] == s.current) customAt = i;
  } else {
    // Without CC_RGBINIT the colour passed in is ignored and the first basic one is taken.
    basicAt = 0;
    s.current = kBasicColors[0];
  }
  // A match in custom cell 5 makes the first added colour replace cell 5 and the next one cell 6.
  // Without a match, adding starts at cell 0.
  if (customAt >= 0) s.nextCustom = customAt;
  SendMessage(basic, CGM_SETSEL, static_cast<WPARAM>(basicAt), 0);
  SendMessage(custom, CGM_SETSEL, static_cast<WPARAM>(customAt), 0);
  ShowCurrent(dlg, s);
  if (s.cc->Flags & CC_PREVENTFULLOPEN) EnableWindow(Ctl(dlg, CDID_COLOR_DEFINE), FALSE);
  // CC_PREVENTFULLOPEN wins when both flags are given.
  if (s.cc->Flags & CC_FULLOPEN && !(s.cc->Flags & CC_PREVENTFULLOPEN)) OpenDefiningPart(dlg, s, false);
  Centre(dlg, s.cc->hwndOwner);
  HWND first = customAt >= 0 ? custom : basic;
  SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}

// The way out for OK and for a double click, and the place where the caller's structure receives
// the result.
void Finish(HWND dlg, ColorState& s) {
  s.cc->rgbResult = s.current;
  std::copy(s.custom, s.custom + 16, s.cc->lpCustColors);
  SetError(0);
  EndDialog(dlg, IDOK);
}

// The notification code matters only for the double click; for any code the selection is read back
// from the grid itself.
void Picked(HWND dlg, ColorState& s, int grid, WORD code) {
  HWND from = Ctl(dlg, grid);
  int index = static_cast<int>(SendMessage(from, CGM_GETSEL, 0, 0));
  if (index < 0) return;
  int other = grid == CDID_COLOR_BASIC ? CDID_COLOR_CUSTOM : CDID_COLOR_BASIC;
  // Only one grid shows a selection at a time.
  SendMessage(Ctl(dlg, other), CGM_SETSEL, static_cast<WPARAM>(-1), 0);
  s.current = static_cast<COLORREF>(SendMessage(from, CGM_GETCOLOR, static_cast<WPARAM>(index), 0));
  if (grid == CDID_COLOR_CUSTOM) s.nextCustom = index;
  ShowCurrent(dlg, s);
  // This comes last, so that the colour under the double click is already in s.current when Finish
  // copies it out.
  if (code == CGN_DBLCLK) Finish(dlg, s);
}

// Takes the colour from all three edits whenever one of them changes.
void Typed(HWND dlg, ColorState& s) {
  if (s.filling) return;
  int value[3];
  const int ids[3] = {CDID_COLOR_RED, CDID_COLOR_GREEN, CDID_COLOR_BLUE};
  for (int i = 0; i < 3; ++i) {
    BOOL ok = FALSE;
    UINT v = GetDlgItemInt(dlg, ids[i], &ok, FALSE);
    // An empty or unreadable field counts as 0 and larger numbers as 255. The edit's text is not
    // corrected: with 300 typed the field keeps 300 while the colour uses 255.
    value[i] = ok ? static_cast<int>(std::min<UINT>(v, 255)) : 0;
  }
  s.current = RGB(value[0], value[1], value[2]);
  SendMessage(Ctl(dlg, CDID_COLOR_PREVIEW), CGM_SETCOLOR, 0, static_cast<LPARAM>(s.current));
  // A typed colour belongs to no cell, even if it equals one, so both grids lose their selection.
  SendMessage(Ctl(dlg, CDID_COLOR_BASIC), CGM_SETSEL, static_cast<WPARAM>(-1), 0);
  SendMessage(Ctl(dlg, CDID_COLOR_CUSTOM), CGM_SETSEL, static_cast<WPARAM>(-1), 0);
}

// Stores the current colour in the state's copy and in the grid's cell; the two have to stay in
// step, because Finish returns the copy.
void AddCustom(HWND dlg, ColorState& s) {
  HWND custom = Ctl(dlg, CDID_COLOR_CUSTOM);
  int at = s.nextCustom;
  s.custom[at] = s.current;
  SendMessage(custom, CGM_SETCOLOR, static_cast<WPARAM>(at), static_cast<LPARAM>(s.current));
  SendMessage(Ctl(dlg, CDID_COLOR_BASIC), CGM_SETSEL, static_cast<WPARAM>(-1), 0);
  SendMessage(custom, CGM_SETSEL, static_cast<WPARAM>(at), 0);
  // After slot 15 the next one is 0 again, so a seventeenth colour in a row replaces the first.
  s.nextCustom = (at + 1) % 16;
}

BOOL ColorProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    Init(dlg, *reinterpret_cast<ColorState*>(lp));
    return FALSE;  // the focus was set
  }
  auto* s = static_cast<ColorState*>(StateOf(dlg));
  if (!s || msg != WM_COMMAND) return FALSE;
  int id = static_cast<int>(LOWORD(wp));
  // The 16-bit packing of WM_COMMAND: the id is in wParam and the notification code in the high
  // word of lParam.
  WORD code = HIWORD(lp);
  switch (id) {
    case IDOK: Finish(dlg, *s); return TRUE;
    // An error of 0 with a FALSE result tells the caller that the user cancelled and nothing
    // failed.
    case IDCANCEL: SetError(0); EndDialog(dlg, IDCANCEL); return TRUE;
    case CDID_COLOR_BASIC:
    case CDID_COLOR_CUSTOM: Picked(dlg, *s, id, code); return TRUE;
    case CDID_COLOR_DEFINE: OpenDefiningPart(dlg, *s, true); return TRUE;
    case CDID_COLOR_ADD: AddCustom(dlg, *s); return TRUE;
    case CDID_COLOR_RED:
    case CDID_COLOR_GREEN:
    case CDID_COLOR_BLUE:
      if (code == EN_CHANGE) Typed(dlg, *s);
      return TRUE;
    default: return FALSE;
  }
}

DialogTemplate ColorTemplate() {
  DialogTemplate t;
  t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = kLeftWidth;
  t.cy = kHeight;
  t.caption = Sj(u8"色の指定");
  const char* grid = kColorGridClass;
  auto& items = t.items;
  items.push_back(DialogItem(0xFFFF, CTLCLASS_STATIC, Sj(u8"基本色(&B):"), SS_LEFT, 6, 4, 140, 9));
  items.push_back(DialogItem(CDID_COLOR_BASIC, 0, "", WS_TABSTOP | WS_GROUP, 6, 14, 140, 84, grid));
  items.push_back(DialogItem(0xFFFF, CTLCLASS_STATIC, Sj(u8"作成した色(&C):"), SS_LEFT, 6, 102, 140, 9));
  items.push_back(DialogItem(CDID_COLOR_CUSTOM, 0, "", WS_TABSTOP | WS_GROUP, 6, 112, 140, 28, grid));
  items.push_back(DialogItem(CDID_COLOR_DEFINE, CTLCLASS_BUTTON, Sj(u8"色の作成(&D) >>"),
                       BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 6, 146, 140, 14));
  items.push_back(DialogItem(IDOK, CTLCLASS_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 6, 164, 44, 14));
  items.push_back(DialogItem(IDCANCEL, CTLCLASS_BUTTON, Sj(u8"ｷｬﾝｾﾙ"), BS_PUSHBUTTON | WS_TABSTOP, 54, 164, 44, 14));
  // The defining part starts hidden beyond the left part's edge.
  const DWORD hidden = ~static_cast<DWORD>(WS_VISIBLE);
  auto add = [&](DialogItemTemplate item) {
    item.style &= hidden;
    items.push_back(item);
  };
  add(DialogItem(CDID_COLOR_PREVIEW, 0, "", WS_DISABLED, 160, 14, 100, 40, grid));
  const char* labels[3] = {u8"赤(&R):", u8"緑(&G):", u8"青(&U):"};
  const int ids[3] = {CDID_COLOR_RED, CDID_COLOR_GREEN, CDID_COLOR_BLUE};
  for (int i = 0; i < 3; ++i) {
    add(DialogItem(static_cast<WORD>(ids[i] - 10), CTLCLASS_STATIC, Sj(labels[i]), SS_RIGHT, 160, 64 + 18 * i + 2, 40, 9));
    add(DialogItem(static_cast<WORD>(ids[i]), CTLCLASS_EDIT, "", WS_BORDER | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), 204,
             64 + 18 * i, 30, 12));
  }
  add(DialogItem(CDID_COLOR_ADD, CTLCLASS_BUTTON, Sj(u8"作成した色に追加(&A)"), BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP,
           160, 146, 100, 14));
  return t;
}

}  // namespace
}  // namespace commdlg

BOOL ChooseColor(CHOOSECOLOR* cc) {
  using namespace commdlg;
  // The size is checked before any other field is read, since a structure of another size may have
  // its fields elsewhere.
  if (!cc || cc->lStructSize != sizeof(CHOOSECOLOR)) {
    SetError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if (!cc->lpCustColors) {
    SetError(CDERR_INITIALIZATION);
    return FALSE;
  }
  SetError(0);
  CommonDialogRequest request;
  request.kind = CommonDialogKind::ChooseColor;
  request.color = cc;
  CommonDialogAnswer answer;
  // A hook that takes the request replaces the dialog: the custom colours stay as they are, and a
  // refusal returns FALSE with the error at 0, like a cancel.
  if (AskHook(request, &answer)) {
    if (!answer.ok) return FALSE;
    cc->rgbResult = answer.color & 0x00FFFFFF;
    return TRUE;
  }
  if (!EnsureColorGridClass()) {
    SetError(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  ColorState state;
  state.cc = cc;
  // The top byte is cleared because Init compares whole values: 0x010000FF would not match the
  // basic red 0x000000FF.
  state.current = cc->rgbResult & 0x00FFFFFF;
  std::copy(cc->lpCustColors, cc->lpCustColors + 16, state.custom);
  int result = RunDialog(ColorTemplate(), cc->hwndOwner, ColorProc, &state);
  // A result of -1 means that the dialog could not be run, so it gets an error code, unlike a
  // cancel.
  if (result == -1) SetError(CDERR_DIALOGFAILURE);
  return result == IDOK;
}
