// The ListBox control: its messages, answers and notifications (the LBS_*
// styles are in win16/styles.h).
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

// Answers.
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// Messages (Windows 3.1 numbering, from WM_USER + 1). Texts are cp932.
#define LB_ADDSTRING 0x0401       // lParam text: appends (sorted in with LBS_SORT); the index
#define LB_INSERTSTRING 0x0402    // wParam index (-1: the end), lParam text; the index
#define LB_DELETESTRING 0x0403    // wParam index; the items left, LB_ERR for a bad index
#define LB_RESETCONTENT 0x0405    // removes every item
#define LB_SETCURSEL 0x0407       // wParam index (-1: none); LB_ERR for -1 or a bad index
#define LB_GETCURSEL 0x0409       // the selected index, LB_ERR for none
#define LB_GETTEXT 0x040A         // wParam index, lParam buffer; the length, LB_ERR for a bad index
#define LB_GETTEXTLEN 0x040B      // wParam index; the length, LB_ERR
#define LB_GETCOUNT 0x040C        // the number of items
#define LB_SELECTSTRING 0x040D    // wParam start (-1: the top), lParam prefix; selects the match
#define LB_GETTOPINDEX 0x040F     // the first item shown
#define LB_FINDSTRING 0x0410      // wParam start (-1), lParam prefix (ASCII case ignored); LB_ERR
#define LB_SETTOPINDEX 0x0418     // wParam index; LB_ERR for a bad index
#define LB_GETITEMRECT 0x0419     // wParam index, lParam RECT*; LB_ERR
#define LB_GETITEMDATA 0x041A     // wParam index; the value, LB_ERR
#define LB_SETITEMDATA 0x041B     // wParam index, lParam value; LB_ERR
#define LB_SETITEMHEIGHT 0x0421   // lParam the height of every item
#define LB_GETITEMHEIGHT 0x0422   // the height of an item
#define LB_FINDSTRINGEXACT 0x0423 // like LB_FINDSTRING for the whole text

// Notifications in WM_COMMAND (HIWORD of lParam). SELCHANGE and DBLCLK need
// LBS_NOTIFY; they come from the user's choices, never from LB_SETCURSEL.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

#pragma GCC visibility pop
