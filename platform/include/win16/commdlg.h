// The common dialogs: fonts, colours, opening and saving files, and the
// printer dialog (which always fails: there is no printing here). Each is a
// modal dialog of the dialog manager in the system font; texts are cp932.
#pragma once

#include "win16/font.h"
#include "win16/messages.h"
#include "win16/types.h"

#pragma GCC visibility push(default)

// ---- Errors ---------------------------------------------------------------

#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_MEMALLOCFAILURE 0x0009
#define PDERR_NODEFAULTPRN 0x1008
#define CFERR_NOFONTS 0x2001
#define CFERR_MAXLESSTHANMIN 0x2002
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

// Why the last common dialog of this process returned FALSE: 0 when the user
// cancelled (or after a success), else one of the *ERR_* codes above.
DWORD CommDlgExtendedError();

// ---- ChooseFont -----------------------------------------------------------

#define CF_SCREENFONTS 0x00000001L
#define CF_INITTOLOGFONTSTRUCT 0x00000040L
#define CF_EFFECTS 0x00000100L
#define CF_LIMITSIZE 0x00002000L
#define CF_FIXEDPITCHONLY 0x00004000L
#define CF_FORCEFONTEXIST 0x00010000L

// nFontType bits written back on OK.
#define BOLD_FONTTYPE 0x0100
#define ITALIC_FONTTYPE 0x0200
#define REGULAR_FONTTYPE 0x0400
#define SCREEN_FONTTYPE 0x2000

// What ChooseFont is asked and answers. iPointSize is in tenths of a point;
// nSizeMin and nSizeMax (whole points) apply with CF_LIMITSIZE. lpfnHook,
// lpTemplateName and hInstance are kept for the layout and not used.
typedef struct tagCHOOSEFONT {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  LOGFONT* lpLogFont;
  int iPointSize;
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  FARPROC lpfnHook;
  LPCSTR lpTemplateName;
  HINSTANCE hInstance;
  LPSTR lpszStyle;
  UINT nFontType;
  int nSizeMin;
  int nSizeMax;
} CHOOSEFONT;
typedef CHOOSEFONT* LPCHOOSEFONT;

// Shows the font dialog: the installed faces (only fixed-pitch ones with
// CF_FIXEDPITCHONLY), the styles, sizes 8 to 72 points (within nSizeMin to
// nSizeMax with CF_LIMITSIZE) and a sample. With CF_INITTOLOGFONTSTRUCT it
// starts from *lpLogFont. Returns TRUE on OK, having written the face, height
// (negative: character height in pixels), weight, italic and the other fields
// into *lpLogFont and iPointSize and nFontType; FALSE on Cancel or an error
// (CommDlgExtendedError tells which), changing nothing.
BOOL ChooseFont(CHOOSEFONT* cf);

// ---- ChooseColor ----------------------------------------------------------

#define CC_RGBINIT 0x00000001L
#define CC_FULLOPEN 0x00000002L
#define CC_PREVENTFULLOPEN 0x00000004L

// What ChooseColor is asked and answers. lpCustColors points to 16 colours.
typedef struct tagCHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  COLORREF rgbResult;
  COLORREF* lpCustColors;
  DWORD Flags;
  LPARAM lCustData;
  FARPROC lpfnHook;
  LPCSTR lpTemplateName;
} CHOOSECOLOR;
typedef CHOOSECOLOR* LPCHOOSECOLOR;

// Shows the colour dialog: 48 basic colours and the 16 custom colours, the
// colour rgbResult selected with CC_RGBINIT, and (opened by its button, or
// at once with CC_FULLOPEN; never with CC_PREVENTFULLOPEN) red, green and
// blue fields that define a custom colour. Returns TRUE on OK with the chosen
// colour in rgbResult and the custom colours written back; FALSE on Cancel
// or an error, changing nothing.
BOOL ChooseColor(CHOOSECOLOR* cc);

// ---- GetOpenFileName and GetSaveFileName ------------------------------------

#define OFN_READONLY 0x00000001L
#define OFN_OVERWRITEPROMPT 0x00000002L
#define OFN_HIDEREADONLY 0x00000004L
#define OFN_NOCHANGEDIR 0x00000008L
#define OFN_PATHMUSTEXIST 0x00000800L
#define OFN_FILEMUSTEXIST 0x00001000L

// What the file dialogs are asked and answer. lpstrFilter holds pairs of
// description and pattern ("*.TXT;*.DOC"), each ended by a NUL, the list by
// an empty one; nFilterIndex counts from 1. lpstrFile (nMaxFile bytes) holds
// the initial name and receives the full DOS path; lpstrFileTitle (when set)
// the name alone. lpstrCustomFilter, lpfnHook and lpTemplateName are kept
// for the layout and not used.
typedef struct tagOPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  UINT nFileOffset;
  UINT nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  FARPROC lpfnHook;
  LPCSTR lpTemplateName;
} OPENFILENAME;
typedef OPENFILENAME* LPOPENFILENAME;

// Shows the open-file dialog: the name field, the files of the chosen filter
// and the folders of the current directory, the file types and the drives.
// Returns TRUE on OK with the full DOS path in lpstrFile (nFileOffset and
// nFileExtension set, OFN_READONLY from the check box); FALSE on Cancel or an
// error. A path longer than nMaxFile - 1 gives FNERR_BUFFERTOOSMALL with the
// size needed in the first two bytes of lpstrFile (when it has two).
BOOL GetOpenFileName(OPENFILENAME* ofn);
// The save-file dialog: as GetOpenFileName, for a name that need not exist;
// with OFN_OVERWRITEPROMPT an existing file is confirmed first.
BOOL GetSaveFileName(OPENFILENAME* ofn);

// ---- PrintDlg -------------------------------------------------------------

// What the printer dialog is asked; kept for the layout.
typedef struct tagPRINTDLG {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;
  HGLOBAL hDevNames;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  FARPROC lpfnPrintHook;
  FARPROC lpfnSetupHook;
  LPCSTR lpPrintTemplateName;
  LPCSTR lpSetupTemplateName;
  HGLOBAL hPrintTemplate;
  HGLOBAL hSetupTemplate;
} PRINTDLG;
typedef PRINTDLG* LPPRINTDLG;

// There are no printers on this system: returns FALSE at once with
// CommDlgExtendedError PDERR_NODEFAULTPRN, showing nothing.
BOOL PrintDlg(PRINTDLG* pd);

// ---- Control ids, for scripts and tests (with IDOK and IDCANCEL) -------------

#define CDID_FONT_FACE 1152        // the face name edit, over its list
#define CDID_FONT_FACELIST 1136
#define CDID_FONT_STYLE 1153       // the style edit, over its list
#define CDID_FONT_STYLELIST 1137
#define CDID_FONT_SIZE 1154        // the size edit (points), over its list
#define CDID_FONT_SIZELIST 1138
#define CDID_FONT_STRIKEOUT 1040   // CF_EFFECTS check boxes
#define CDID_FONT_UNDERLINE 1041
#define CDID_FONT_SAMPLE 1092      // the sample drawn in the chosen font

#define CDID_COLOR_BASIC 720       // the 48 basic colours, 8 to a row
#define CDID_COLOR_CUSTOM 721      // the 16 custom colours, 8 to a row
#define CDID_COLOR_DEFINE 719      // opens the part that defines custom colours
#define CDID_COLOR_ADD 712         // puts the defined colour among the custom ones
#define CDID_COLOR_RED 726         // red, green and blue edits, 0 to 255
#define CDID_COLOR_GREEN 727
#define CDID_COLOR_BLUE 728
#define CDID_COLOR_PREVIEW 709     // the colour being defined

// The swatch grids (CDID_COLOR_BASIC, CDID_COLOR_CUSTOM) answer these, and
// tell their parent WM_COMMAND with CGN_* in the high word.
#define CGM_SETCOLORS (WM_USER + 0x60)  // wParam count (<= 48), lParam const COLORREF*
#define CGM_SETSEL (WM_USER + 0x61)     // wParam index, -1 for none
#define CGM_GETSEL (WM_USER + 0x62)     // the selected index, -1 for none
#define CGM_SETCOLOR (WM_USER + 0x63)   // wParam index, lParam colour
#define CGM_GETCOLOR (WM_USER + 0x64)   // wParam index: its colour
#define CGM_CELLRECT (WM_USER + 0x65)   // wParam index, lParam RECT*: the cell in client pixels
#define CGN_SELCHANGE 1                 // the user selected a cell
#define CGN_DBLCLK 2                    // the user double-clicked a cell

#define CDID_FILE_NAME 1152        // the file name edit
#define CDID_FILE_FILES 1120       // the files of the current filter
#define CDID_FILE_DIRS 1121        // "[..]" and the folders of the directory
#define CDID_FILE_PATH 1088        // the current directory
#define CDID_FILE_TYPES 1136       // the filters' descriptions
#define CDID_FILE_DRIVES 1137      // the drives of the drive map
#define CDID_FILE_READONLY 1040    // the read-only check box

#pragma GCC visibility pop
