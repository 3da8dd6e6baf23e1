// The ComboBox control: its messages, answers and notifications (the CBS_*
// styles are in win16/styles.h). A drop-down combo box's edit is a real
// EDIT child with id 1001, so a program may subclass it.
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

// Answers.
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

// Messages (Windows 3.1 numbering, from WM_USER). Texts are cp932.
#define CB_GETEDITSEL 0x0400          // MAKELONG(start, end) of the edit's selection
#define CB_LIMITTEXT 0x0401           // wParam bytes the user may type in the edit
#define CB_SETEDITSEL 0x0402          // lParam MAKELONG(start, end)
#define CB_ADDSTRING 0x0403           // lParam text; the index (sorted in with CBS_SORT)
#define CB_DELETESTRING 0x0404        // wParam index; the items left, CB_ERR
#define CB_GETCOUNT 0x0406
#define CB_GETCURSEL 0x0407           // the selected index, CB_ERR for none
#define CB_GETLBTEXT 0x0408           // wParam index, lParam buffer; the length, CB_ERR
#define CB_GETLBTEXTLEN 0x0409
#define CB_INSERTSTRING 0x040A        // wParam index (-1: the end), lParam text
#define CB_RESETCONTENT 0x040B        // empties the list and the edit
#define CB_FINDSTRING 0x040C          // wParam start (-1), lParam prefix; CB_ERR
#define CB_SELECTSTRING 0x040D        // wParam start (-1), lParam prefix; selects it, its text to the edit
#define CB_SETCURSEL 0x040E           // wParam index (-1: none); its text goes to the edit
#define CB_SHOWDROPDOWN 0x040F        // wParam TRUE opens the list, FALSE closes it
#define CB_GETITEMDATA 0x0410
#define CB_SETITEMDATA 0x0411
#define CB_GETDROPPEDCONTROLRECT 0x0412  // lParam RECT*: the dropped list on the screen
#define CB_GETITEMHEIGHT 0x0414
#define CB_SETEXTENDEDUI 0x0415       // wParam TRUE: Down opens the list (F4 always does)
#define CB_GETEXTENDEDUI 0x0416       // asked by the combo box itself before Down acts
#define CB_GETDROPPEDSTATE 0x0417     // TRUE while the list is open
#define CB_FINDSTRINGEXACT 0x0418

// Notifications in WM_COMMAND (HIWORD of lParam).
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8

#pragma GCC visibility pop
