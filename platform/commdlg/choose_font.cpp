// ChooseFont: the face, style and size fields over their lists, the effects,
// and a sample drawn in the font as it is chosen.
#include "commdlg/commdlg_internal.h"
#include "commdlg/font_list.h"
#include "commdlg/font_sample.h"

#include "win16/button.h"
#include "win16/edit.h"
#include "win16/listbox.h"
#include "win16/styles.h"
#include "win16/text.h"

#include <algorithm>
#include <cstring>

namespace commdlg {
namespace {

// The styles in list order: bit 1 bold, bit 0 italic.
const char* const kStyles[4] = {u8"標準", u8"斜体", u8"太字", u8"太字 斜体"};

// One set of answers. StartChoice or Current makes it, Check approves it, and LogFontOf and Write
// turn it into the caller's terms. Sizes are whole points, and 0 stands for a size field that
// could not be read.
struct FontChoice {
  std::string face;
  int points = 10;
  int style = 0;  // index into kStyles
  bool underline = false, strikeOut = false;
};

// Lives on ChooseFont's stack for one call. The dialog holds only a pointer to it, so it must
// outlast RunDialog.
struct FontState {
  CHOOSEFONT* cf = nullptr;
  std::vector<OfferedFace> faces;
  // Both ends are allowed. minPoints never falls below 1, which is what lets Check refuse the 0 of
  // an unreadable size.
  int minPoints = 1, maxPoints = 999;
  FontChoice start;
  HWND owner = nullptr;
  // True while the code itself writes a field. FontProc and FieldToList then ignore the change, so
  // a list pick is not searched for again and moved to another item.
  bool filling = false;
};

// Packs the two flags into the index used by kStyles and the style list: bold alone gives 2,
// italic alone 1, both 3.
int Style(bool bold, bool italic) { return (bold ? 2 : 0) | (italic ? 1 : 0); }

std::string Caption() { return Sj(u8"フォントの指定"); }

// The listed spelling of `typed` (compared ignoring ASCII case), or empty.
std::string ListedFace(const FontState& s, const std::string& typed) {
  for (const OfferedFace& face : s.faces)
    if (lstrcmpi(face.name.c_str(), typed.c_str()) == 0) return face.name;
  return "";
}

// Checks a choice, telling the user what is wrong. True when it may be taken;
// the face then has its listed spelling.
bool Check(const FontState& s, FontChoice& c, HWND owner, HWND dlg) {
  std::string listed = ListedFace(s, c.face);
  if (!listed.empty()) c.face = listed;
  // An empty name is refused in every case. An unlisted one is refused only with
  // CF_FORCEFONTEXIST; without the flag it passes just as it was typed.
  if (c.face.empty() || (listed.empty() && (s.cf->Flags & CF_FORCEFONTEXIST))) {
    Ask(owner, Sj(u8"この名前のフォントはありません。\nフォントの一覧から選んでください。"), Caption(),
        MB_OK | MB_ICONEXCLAMATION);
    // With the hook there is no dialog, so dlg is null and only the message appears. Otherwise the
    // focus goes to the field at fault; TRUE says that wParam is a window handle.
    if (dlg) SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, CDID_FONT_FACE)), TRUE);
    return false;
  }
  // An empty size field arrives here as 0 and fails against the lower limit, so it needs no
  // message of its own.
  if (c.points < s.minPoints || c.points > s.maxPoints) {
    std::string text = Sj(u8"サイズは ") + std::to_string(s.minPoints) + Sj(u8" から ") +
                       std::to_string(s.maxPoints) + Sj(u8" ポイントの間で指定してください。");
    Ask(owner, text, Caption(), MB_OK | MB_ICONEXCLAMATION);
    if (dlg) SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, CDID_FONT_SIZE)), TRUE);
    return false;
  }
  return true;
}

// The LOGFONT of a choice, in the Shift-JIS character set.
LOGFONT LogFontOf(const FontChoice& c) {
  LOGFONT lf{};
  OfferedFace face;
  // A face that cannot be described is treated as fixed pitch, so it gets FIXED_PITCH and
  // FF_MODERN below.
  if (!DescribeFace(c.face, &face)) face.fixedPitch = true;
  lf.lfHeight = HeightOfPoints(c.points);
  // Only two weights are ever written. A caller's weight of 600 is read as bold by StartChoice and
  // goes back as FW_BOLD, 700.
  lf.lfWeight = (c.style & 2) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (c.style & 1) ? 1 : 0;
  lf.lfUnderline = c.underline ? 1 : 0;
  lf.lfStrikeOut = c.strikeOut ? 1 : 0;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = static_cast<BYTE>(face.fixedPitch ? (FIXED_PITCH | FF_MODERN)
                                                          : (VARIABLE_PITCH | (face.mincho ? FF_ROMAN : FF_SWISS)));
  Cp932CopyCut(lf.lfFaceName, c.face.c_str(), LF_FACESIZE);
  return lf;
}

// Fills the caller's structures and clears the error. Callers run Check first, since nothing is
// tested here. Underline and strikeout travel in the LOGFONT only.
void Write(FontState& s, const FontChoice& c) {
  *s.cf->lpLogFont = LogFontOf(c);
  // iPointSize counts tenths of a point, so 12 points are stored as 120.
  s.cf->iPointSize = c.points * 10;
  s.cf->nFontType = SCREEN_FONTTYPE | ((c.style & 2) ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                    ((c.style & 1) ? ITALIC_FONTTYPE : 0);
  SetError(0);
}

// ---- The dialog ----------------------------------------------------------

std::string Text(HWND dlg, int id) {
  char buffer[LF_FACESIZE * 2] = "";
  GetDlgItemText(dlg, id, buffer, sizeof buffer);
  // Blanks can be trimmed byte by byte: 0x20 is never the second byte of a Shift-JIS character, so
  // no character is cut in half.
  std::string text = buffer;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Reads the controls as they are, without judging them: IDOK passes the result to Check, while
// UpdateSample mends what it cannot draw.
FontChoice Current(HWND dlg) {
  FontChoice c;
  c.face = Text(dlg, CDID_FONT_FACE);
  while (!c.face.empty() && c.face[0] == ' ') c.face.erase(0, 1);
  BOOL ok = FALSE;
  int points = static_cast<int>(GetDlgItemInt(dlg, CDID_FONT_SIZE, &ok, FALSE));
  // GetDlgItemInt clears ok for an empty or non-numeric field. The 0 stored then lies outside
  // every size range.
  c.points = ok ? points : 0;
  // The style is taken from the list and not from the field above it, which is read-only and
  // merely repeats the selection.
  int style = static_cast<int>(SendDlgItemMessage(dlg, CDID_FONT_STYLELIST, LB_GETCURSEL, 0, 0));
  c.style = style < 0 ? 0 : style;
  c.underline = IsDlgButtonChecked(dlg, CDID_FONT_UNDERLINE) == BST_CHECKED;
  c.strikeOut = IsDlgButtonChecked(dlg, CDID_FONT_STRIKEOUT) == BST_CHECKED;
  return c;
}

// Runs after each change, so it must cope with half-typed input. Whatever is missing is replaced
// by the starting choice for the drawing only; the fields stay as they are.
void UpdateSample(HWND dlg, FontState& s) {
  FontChoice c = Current(dlg);
  // The bounds here are fixed and not the caller's. With limits of 8 to 12, a typed 72 is still
  // drawn at 72 and refused only on OK.
  if (c.points <= 0 || c.points > 999) c.points = s.start.points;
  if (c.face.empty()) c.face = s.start.face;
  LOGFONT lf = LogFontOf(c);
  SendDlgItemMessage(dlg, CDID_FONT_SAMPLE, FSM_SETLOGFONT, 0, reinterpret_cast<LPARAM>(&lf));
}

// Puts the list's selection into its field.
void ListToField(HWND dlg, FontState& s, int list, int field) {
  HWND lb = GetDlgItem(dlg, list);
  int at = static_cast<int>(SendMessage(lb, LB_GETCURSEL, 0, 0));
  // Without a selection the field keeps its text, so a typed face name that is not in the list
  // survives.
  if (at < 0) return;
  char item[LF_FACESIZE * 2] = "";
  SendMessage(lb, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(item));
  s.filling = true;
  SetDlgItemText(dlg, field, item);
  s.filling = false;
}

// Selects the list item that the field's text names, or none.
void FieldToList(HWND dlg, FontState& s, int field, int list, bool prefix) {
  // The list is the source of the text at this moment, so its selection must stand.
  if (s.filling) return;
  std::string text = Text(dlg, field);
  HWND lb = GetDlgItem(dlg, list);
  // A prefix match follows a face name while it is being typed. Sizes need the exact match, or a
  // typed 1 would select 10.
  UINT find = prefix ? LB_FINDSTRING : LB_FINDSTRINGEXACT;
  // LB_ERR passed on to LB_SETCURSEL removes the selection, which covers both empty text and text
  // that matches no item. The start index of -1 searches from the top.
  int at = text.empty() ? LB_ERR
                        : static_cast<int>(SendMessage(lb, find, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(text.c_str())));
  SendMessage(lb, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void Init(HWND dlg, FontState& s) {
  // FontProc drops every command until the state is attached, so this comes before anything that
  // may send one.
  AttachState(dlg, &s);
  s.owner = dlg;
  HWND faces = GetDlgItem(dlg, CDID_FONT_FACELIST);
  for (const OfferedFace& face : s.faces)
    SendMessage(faces, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.name.c_str()));
  HWND styles = GetDlgItem(dlg, CDID_FONT_STYLELIST);
  // The order matters: the list does not sort, so an item's index is its style value, and Current
  // reads it back as such. The temporary string lives until SendMessage returns.
  for (const char* style : kStyles) SendMessage(styles, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Sj(style).c_str()));
  HWND sizes = GetDlgItem(dlg, CDID_FONT_SIZELIST);
  for (int points : ListedPointSizes()) {
    if (points < s.minPoints || points > s.maxPoints) continue;
    SendMessage(sizes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(points).c_str()));
  }
  // One byte is left for the terminator of lfFaceName.
  SendDlgItemMessage(dlg, CDID_FONT_FACE, EM_LIMITTEXT, LF_FACESIZE - 1, 0);
  // Three digits keep typed sizes at 999 or below.
  SendDlgItemMessage(dlg, CDID_FONT_SIZE, EM_LIMITTEXT, 3, 0);
  s.filling = true;
  SetDlgItemText(dlg, CDID_FONT_FACE, s.start.face.c_str());
  SetDlgItemInt(dlg, CDID_FONT_SIZE, static_cast<UINT>(s.start.points), FALSE);
  SendMessage(styles, LB_SETCURSEL, static_cast<WPARAM>(s.start.style), 0);
  // Must be cleared before the calls below, as FieldToList returns at once while it is set. They
  // do the matching that the change notifications were kept from doing.
  s.filling = false;
  ListToField(dlg, s, CDID_FONT_STYLELIST, CDID_FONT_STYLE);
  // An exact match: a starting face that is not listed stays in the field with nothing selected in
  // the list.
  FieldToList(dlg, s, CDID_FONT_FACE, CDID_FONT_FACELIST, false);
  FieldToList(dlg, s, CDID_FONT_SIZE, CDID_FONT_SIZELIST, false);
  if (s.cf->Flags & CF_EFFECTS) {
    CheckDlgButton(dlg, CDID_FONT_UNDERLINE, s.start.underline ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, CDID_FONT_STRIKEOUT, s.start.strikeOut ? BST_CHECKED : BST_UNCHECKED);
  } else {
    // The third id is the group box around the two check boxes, numbered this way in FontTemplate.
    // It is hidden too, so that no empty frame remains.
    for (int id : {CDID_FONT_UNDERLINE, CDID_FONT_STRIKEOUT, CDID_FONT_UNDERLINE + 10})
      ShowWindow(GetDlgItem(dlg, id), SW_HIDE);
  }
  // Comes after the fields, the style list and the check boxes are set, because the sample is
  // built from what they hold.
  UpdateSample(dlg, s);
  Centre(dlg, s.cf->hwndOwner);
  SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, CDID_FONT_FACE)), TRUE);
}

BOOL FontProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    Init(dlg, *reinterpret_cast<FontState*>(lp));
    // FALSE keeps the dialog manager from setting the focus, which Init has already given to the
    // face field.
    return FALSE;
  }
  auto* s = static_cast<FontState*>(StateOf(dlg));
  if (!s || msg != WM_COMMAND) return FALSE;
  int id = static_cast<int>(LOWORD(wp));
  // In Win16 the notification code is the high word of lParam, and wParam holds just the control
  // id.
  WORD code = HIWORD(lp);
  switch (id) {
    case IDOK: {
      FontChoice c = Current(dlg);
      // The hidden check boxes read as unchecked. Taking them at their word would strip an
      // underline or strikeout from the caller's LOGFONT.
      if (!(s->cf->Flags & CF_EFFECTS)) {
        c.underline = s->start.underline;
        c.strikeOut = s->start.strikeOut;
      }
      // A refused choice leaves the dialog open for correction, and the caller's structures
      // untouched.
      if (Check(*s, c, dlg, dlg)) {
        Write(*s, c);
        EndDialog(dlg, IDOK);
      }
      return TRUE;
    }
    case IDCANCEL:
      // Error 0 together with FALSE tells the caller that the user cancelled and nothing failed.
      SetError(0);
      EndDialog(dlg, IDCANCEL);
      return TRUE;
    case CDID_FONT_FACELIST:
    case CDID_FONT_STYLELIST:
    case CDID_FONT_SIZELIST:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        int field = id == CDID_FONT_FACELIST ? CDID_FONT_FACE : id == CDID_FONT_STYLELIST ? CDID_FONT_STYLE
                                                                                          : CDID_FONT_SIZE;
        ListToField(dlg, *s, id, field);
        UpdateSample(dlg, *s);
        // A double click counts as a pick followed by OK. The field has to be filled first, since
        // IDOK reads the face and size from the fields.
        if (code == LBN_DBLCLK) SendMessage(dlg, WM_COMMAND, IDOK, 0);
      }
      return TRUE;
    case CDID_FONT_FACE:
    case CDID_FONT_SIZE:
      if (code == EN_CHANGE && !s->filling) {
        if (id == CDID_FONT_FACE) {
          FieldToList(dlg, *s, CDID_FONT_FACE, CDID_FONT_FACELIST, true);
        } else {
          FieldToList(dlg, *s, CDID_FONT_SIZE, CDID_FONT_SIZELIST, false);
        }
        UpdateSample(dlg, *s);
      }
      return TRUE;
    case CDID_FONT_UNDERLINE:
    case CDID_FONT_STRIKEOUT:
      // An automatic check box has already changed its state when it notifies, so the sample shows
      // the new one.
      UpdateSample(dlg, *s);
      return TRUE;
    default: return FALSE;
  }
}

// Positions are in dialog units, and the order of the items is the tab order. A label's access key
// leads to the control that follows it.
DialogTemplate FontTemplate() {
  DialogTemplate t;
  t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 292;
  t.cy = 142;
  t.caption = Caption();
  auto& items = t.items;
  // LBS_SORT is left out on purpose of the callers' indexes: items stay in the order in which Init
  // adds them.
  const DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;
  items.push_back(DialogItem(0xFFFF, CTLCLASS_STATIC, Sj(u8"フォント名(&F):"), SS_LEFT, 6, 4, 100, 9));
  items.push_back(DialogItem(CDID_FONT_FACE, CTLCLASS_EDIT, "", edit, 6, 14, 100, 12));
  items.push_back(DialogItem(CDID_FONT_FACELIST, CTLCLASS_LISTBOX, "", list, 6, 27, 100, 60));
  items.push_back(DialogItem(0xFFFF, CTLCLASS_STATIC, Sj(u8"スタイル(&Y):"), SS_LEFT, 112, 4, 64, 9));
  // The list stands before its read-only field so that the style label's access key reaches the
  // list.
  items.push_back(DialogItem(CDID_FONT_STYLELIST, CTLCLASS_LISTBOX, "", list | WS_GROUP, 112, 27, 64, 60));
  items.push_back(DialogItem(CDID_FONT_STYLE, CTLCLASS_EDIT, "", ES_READONLY | WS_BORDER, 112, 14, 64, 12));
  items.push_back(DialogItem(0xFFFF, CTLCLASS_STATIC, Sj(u8"サイズ(&S):"), SS_LEFT, 182, 4, 44, 9));
  items.push_back(DialogItem(CDID_FONT_SIZE, CTLCLASS_EDIT, "", edit, 182, 14, 44, 12));
  items.push_back(DialogItem(CDID_FONT_SIZELIST, CTLCLASS_LISTBOX, "", list, 182, 27, 44, 60));
  items.push_back(DialogItem(IDOK, CTLCLASS_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 234, 6, 52, 14));
  items.push_back(DialogItem(IDCANCEL, CTLCLASS_BUTTON, Sj(u8"ｷｬﾝｾﾙ"), BS_PUSHBUTTON | WS_TABSTOP, 234, 24, 52, 14));
  items.push_back(DialogItem(CDID_FONT_UNDERLINE + 10, CTLCLASS_BUTTON, Sj(u8"文字飾り"), BS_GROUPBOX, 6, 92, 100, 44));
  items.push_back(DialogItem(CDID_FONT_STRIKEOUT, CTLCLASS_BUTTON, Sj(u8"取り消し線(&K)"),
                       BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 12, 104, 88, 12));
  items.push_back(DialogItem(CDID_FONT_UNDERLINE, CTLCLASS_BUTTON, Sj(u8"下線(&U)"), BS_AUTOCHECKBOX | WS_TABSTOP, 12, 118,
                       88, 12));
  items.push_back(DialogItem(0xFFFF, CTLCLASS_BUTTON, Sj(u8"サンプル"), BS_GROUPBOX, 112, 92, 174, 44));
  // The control is made from its class name, which must be registered by then; ChooseFont sees to
  // that before it runs the dialog.
  items.push_back(DialogItem(CDID_FONT_SAMPLE, 0, "", 0, 118, 102, 162, 30, kFontSampleClass));
  return t;
}

// The starting choice: the caller's LOGFONT with CF_INITTOLOGFONTSTRUCT,
// else the first face; the size kept within the limits.
FontChoice StartChoice(const FontState& s) {
  // Needs the faces and the size limits of the state to be set already.
  FontChoice c;
  const CHOOSEFONT* cf = s.cf;
  if ((cf->Flags & CF_INITTOLOGFONTSTRUCT) && cf->lpLogFont) {
    const LOGFONT& lf = *cf->lpLogFont;
    // A face name may fill the whole array without a terminator, so its length is bounded.
    c.face = std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    int points = PointsOfLogFont(lf);
    c.points = points > 0 ? points : 10;
    c.style = Style(lf.lfWeight >= FW_SEMIBOLD, lf.lfItalic != 0);
    c.underline = lf.lfUnderline != 0;
    c.strikeOut = lf.lfStrikeOut != 0;
  }
  if (c.face.empty() && !s.faces.empty()) c.face = s.faces.front().name;
  // A size outside the limits moves to the nearest one: 10 points with limits of 12 to 24 starts
  // at 12.
  c.points = std::max(s.minPoints, std::min(c.points, s.maxPoints));
  return c;
}

}  // namespace
}  // namespace commdlg

BOOL ChooseFont(CHOOSEFONT* cf) {
  using namespace commdlg;
  if (!cf || cf->lStructSize != sizeof(CHOOSEFONT)) {
    SetError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if (!cf->lpLogFont) {
    SetError(CDERR_INITIALIZATION);
    return FALSE;
  }
  if ((cf->Flags & CF_LIMITSIZE) && cf->nSizeMax < cf->nSizeMin) {
    SetError(CFERR_MAXLESSTHANMIN);
    return FALSE;
  }
  FontState state;
  state.cf = cf;
  // With CF_FIXEDPITCHONLY this list is already narrowed, and it may be empty, which ends the call
  // with CFERR_NOFONTS.
  state.faces = OfferedFaces((cf->Flags & CF_FIXEDPITCHONLY) != 0);
  if (state.faces.empty()) {
    SetError(CFERR_NOFONTS);
    return FALSE;
  }
  if (cf->Flags & CF_LIMITSIZE) {
    // Limits are raised to at least 1 and kept in order: 0 and 0 become 1 and 1.
    state.minPoints = std::max(1, cf->nSizeMin);
    state.maxPoints = std::max(state.minPoints, cf->nSizeMax);
  }
  state.start = StartChoice(state);
  // A known face the caller stored in another spelling stays choosable.
  OfferedFace own;
  // With CF_FIXEDPITCHONLY the caller's own face is added only if it is fixed pitch, so the flag
  // holds for it as well.
  if (ListedFace(state, state.start.face).empty() && DescribeFace(state.start.face, &own) &&
      (own.fixedPitch || !(cf->Flags & CF_FIXEDPITCHONLY))) {
    state.faces.push_back(own);
    // The face was added at the end, and the list box shows this order unchanged.
    std::sort(state.faces.begin(), state.faces.end(), [](const OfferedFace& a, const OfferedFace& b) {
      return lstrcmpi(a.name.c_str(), b.name.c_str()) < 0;
    });
  }
  SetError(0);
  CommonDialogRequest request;
  request.kind = CommonDialogKind::ChooseFont;
  request.font = cf;
  CommonDialogAnswer answer;
  if (AskHook(request, &answer)) {
    if (!answer.ok) return FALSE;
    // The answer carries no underline or strikeout, so both are kept from the starting choice.
    FontChoice c = state.start;
    c.face = answer.faceName;
    c.points = answer.pointSize;
    c.style = Style(answer.bold, answer.italic);
    // The hook's answer passes the same test as the dialog's. A refusal returns FALSE with the
    // error still 0, as a cancel does.
    if (!Check(state, c, cf->hwndOwner, nullptr)) return FALSE;
    Write(state, c);
    return TRUE;
  }
  if (!EnsureFontSampleClass()) {
    SetError(CDERR_DIALOGFAILURE);
    return FALSE;
  }
  int result = RunDialog(FontTemplate(), cf->hwndOwner, FontProc, &state);
  // Only -1 means that the dialog could not be made. Cancelling ends it with IDCANCEL and keeps
  // error 0.
  if (result == -1) SetError(CDERR_DIALOGFAILURE);
  return result == IDOK;
}
