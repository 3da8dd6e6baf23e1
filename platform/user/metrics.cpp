// System metrics of the classic VGA display, and the beep.
#include "display/display.h"
#include "user/user_internal.h"
#include "win16/host.h"

#include <atomic>

namespace {
// Counts the beeps: MessageBeep adds to it and HostBeepCount reads it, atomically, so calls from
// several threads lose no count.
std::atomic<unsigned> beeps{0};
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return display::Current().ScreenSize().cx;
    case SM_CYSCREEN: return display::Current().ScreenSize().cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    // The message box layout takes this and two dialog frames off the screen height: 480 - 20 - 2
    // * 4 leaves 452 for the client area.
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return display::Current().ScreenSize().cx;
    // The 20 equals SM_CYCAPTION, so the two must change together; a 480-line screen gives 460.
    case SM_CYFULLSCREEN: return display::Current().ScreenSize().cy - 20;
    case SM_CYKANJIWINDOW: return 0;
    case SM_MOUSEPRESENT: return 1;
    case SM_DEBUG:
    case SM_SWAPBUTTON:
    case SM_PENWINDOWS:
    case SM_MENUDROPALIGNMENT: return 0;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return 26;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return 26;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING: return 75;
    case SM_CYICONSPACING: return 75;
    case SM_DBCSENABLED: return 1;  // a Japanese system
    // An unknown index gives 0, which callers cannot tell from a metric that really is 0.
    default: return 0;
  }
}

UINT GetDoubleClickTime() { return 500; }

// The requested sound type is ignored; the call is only counted.
void MessageBeep(UINT) { ++beeps; }

unsigned HostBeepCount() { return beeps.load(); }
