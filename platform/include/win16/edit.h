// The Edit control: its messages and notifications (the ES_* styles are in
// win16/styles.h).
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

// Messages (Windows 3.1 numbering, from WM_USER).
#define EM_GETSEL 0x0400              // returns MAKELONG(start, end)
#define EM_SETSEL 0x0401              // lParam MAKELONG(start, end); (0, -1) all, start -1 none
#define EM_GETRECT 0x0402             // lParam RECT*: the formatting rectangle
#define EM_SCROLL 0x0405              // wParam SB_LINEUP ... SB_PAGEDOWN (multi-line)
#define EM_LINESCROLL 0x0406          // lParam MAKELONG(lines down, characters right)
#define EM_GETMODIFY 0x0408           // TRUE after the user changed the text
#define EM_SETMODIFY 0x0409           // wParam the new flag
#define EM_GETLINECOUNT 0x040A        // lines of the text (1 for an empty one)
#define EM_LINEINDEX 0x040B           // wParam line (-1: the caret's): its first byte, -1 past the end
#define EM_LINELENGTH 0x0411          // wParam a byte offset (-1: the selection's lines): that line's length
#define EM_REPLACESEL 0x0412          // lParam text: replaces the selection
#define EM_GETLINE 0x0414             // wParam line; lParam buffer whose first WORD is its size
#define EM_LIMITTEXT 0x0415           // wParam bytes the user may type in all (0: the default 30000)
#define EM_CANUNDO 0x0416             // FALSE: there is no undo here
#define EM_LINEFROMCHAR 0x0419        // wParam a byte offset (-1: the caret's): its line
#define EM_GETFIRSTVISIBLELINE 0x041E // the line at the top
#define EM_SETREADONLY 0x041F         // wParam TRUE or FALSE

// Notifications in WM_COMMAND (HIWORD of lParam).
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

#pragma GCC visibility pop
