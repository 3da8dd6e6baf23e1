#include "views/main_list_win.h"

// The temporary-folder clean-up of earlier runs comes with drag and drop,
// which owns the extraction folders.
MainListWin::MainListWin(W_Win* parent, const ListEnvironment& environment)
    : FileListWin(parent, MAIN_LIST_ID, environment) {}
