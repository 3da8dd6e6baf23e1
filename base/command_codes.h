// The command codes. Every action of the program is one unsigned 16-bit code
// with a high byte from 0xB0 to 0xBD; the high byte groups the codes:
//   0xB0 none / internal             0xB7 tools, disk, clipboard
//   0xB1 refresh, automatic open,    0xB8 instances
//        main-window notifications   0xB9 system (quit, Windows exit)
//   0xB2 cursor movement             0xBA window
//   0xB3 marking, incremental search 0xBB launcher
//   0xB4 file commands               0xBC options
//   0xB5 display                     0xBD help
//   0xB6 directory and drive
// Where a code is stored (key map slots, table entries) it takes 32 bits: the
// code in the low word, 0 in the high word.
#pragma once

#include "win16/types.h"

// A command code as WM_COMMAND carries it in wParam.
typedef WORD CommandCode;

// The lowest and highest codes the main window passes on to the file list
// window when it does not carry them out itself.
constexpr CommandCode CMD_FIRST_PASSED = 0xB000;
constexpr CommandCode CMD_LAST_PASSED = 0xC999;

// ---- 0xB0: none / internal ------------------------------------------------
constexpr CommandCode CMD_NONE = 0xB00F;            // "（なし）": bound to no command
constexpr CommandCode CMD_SET_TITLE_PREFIX = 0xB001;  // main window: title prefix "Kovra - "

// ---- 0xB1: refresh, automatic open, notifications -------------------------
constexpr CommandCode CMD_REFRESH = 0xB100;         // re-read and redraw
constexpr CommandCode CMD_UPDATE_CHECK = 0xB101;    // re-read only if the directory changed
// The settings files: the main window carries these out and the saving
// instance posts the reload codes to the others.
constexpr CommandCode CMD_RELOAD_SETTINGS = 0xB110;     // reload settings, lists and histories
constexpr CommandCode CMD_SAVE_SETTINGS = 0xB111;       // save settings, then others reload
constexpr CommandCode CMD_RELOAD_PATH_HISTORY = 0xB112;
constexpr CommandCode CMD_SAVE_PATH_HISTORY = 0xB113;
constexpr CommandCode CMD_RELOAD_EXEC_HISTORY = 0xB114;
constexpr CommandCode CMD_SAVE_EXEC_HISTORY = 0xB115;
constexpr CommandCode CMD_RELOAD_KEY_MAP = 0xB117;  // reload the settings and the key map
constexpr CommandCode CMD_DIR_CHANGED = 0xB120;     // directory or marks changed
constexpr CommandCode CMD_TREE_CURSOR_CHANGED = 0xB121;  // tree window to its dialog
constexpr CommandCode CMD_CURSOR_CHANGED = 0xB122;  // the entry under the cursor changed
constexpr CommandCode CMD_WILDCARD_CHANGED = 0xB123;
constexpr CommandCode CMD_INSTANCE_NUMBER = 0xB130;  // answers this instance's number
constexpr CommandCode CMD_AUTO_VIEW_CONFIRM = 0xB181;  // enter, view, or run with confirmation
constexpr CommandCode CMD_AUTO_EDIT_CONFIRM = 0xB182;  // enter, edit, or run with confirmation
constexpr CommandCode CMD_AUTO_VIEW_RUN = 0xB183;      // enter, view, or run at once
constexpr CommandCode CMD_AUTO_EDIT_RUN = 0xB184;      // enter, edit, or run at once

// ---- 0xB2: cursor movement ------------------------------------------------
constexpr CommandCode CMD_CURSOR_UP = 0xB200;
constexpr CommandCode CMD_CURSOR_DOWN = 0xB201;
constexpr CommandCode CMD_COLUMN_BACK = 0xB202;
constexpr CommandCode CMD_COLUMN_FORWARD = 0xB203;
constexpr CommandCode CMD_PAGE_BACK = 0xB204;
constexpr CommandCode CMD_PAGE_FORWARD = 0xB205;
constexpr CommandCode CMD_CURSOR_FIRST = 0xB210;
constexpr CommandCode CMD_CURSOR_LAST = 0xB211;
constexpr CommandCode CMD_SCREEN_TOP = 0xB212;      // first visible entry
constexpr CommandCode CMD_SCREEN_END = 0xB213;      // last visible entry

// ---- 0xB3: marking, incremental search ------------------------------------
constexpr CommandCode CMD_MARK_UP = 0xB300;
constexpr CommandCode CMD_MARK_DOWN = 0xB301;
constexpr CommandCode CMD_MARK_COLUMN_BACK = 0xB302;
constexpr CommandCode CMD_MARK_COLUMN_FORWARD = 0xB303;
constexpr CommandCode CMD_MARK_PAGE_BACK = 0xB304;
constexpr CommandCode CMD_MARK_PAGE_FORWARD = 0xB305;
constexpr CommandCode CMD_MARK = 0xB310;            // toggle the mark, then down
constexpr CommandCode CMD_MARK_ALL = 0xB311;
constexpr CommandCode CMD_INVERT_MARKS = 0xB312;
constexpr CommandCode CMD_MARK_WILDCARD = 0xB313;
constexpr CommandCode CMD_SEARCH_START = 0xB350;
constexpr CommandCode CMD_SEARCH_END = 0xB351;
constexpr CommandCode CMD_SEARCH_INPUT = 0xB352;    // the typed character in lParam's high word

// ---- 0xB4: file commands --------------------------------------------------
constexpr CommandCode CMD_COPY = 0xB400;
constexpr CommandCode CMD_COPY_BROWSE = 0xB401;
constexpr CommandCode CMD_COPY_TREE = 0xB402;
constexpr CommandCode CMD_MOVE_BROWSE = 0xB403;
constexpr CommandCode CMD_MOVE_TREE = 0xB404;
constexpr CommandCode CMD_MOVE = 0xB405;
constexpr CommandCode CMD_DELETE = 0xB406;
constexpr CommandCode CMD_COMPRESS = 0xB420;
constexpr CommandCode CMD_COMPRESS_BROWSE = 0xB421;
constexpr CommandCode CMD_COMPRESS_TREE = 0xB422;
constexpr CommandCode CMD_EXTRACT = 0xB430;
constexpr CommandCode CMD_EXTRACT_BROWSE = 0xB431;
constexpr CommandCode CMD_EXTRACT_TREE = 0xB432;
constexpr CommandCode CMD_MAKE_SFX = 0xB434;
constexpr CommandCode CMD_SFX_TO_ARCHIVE = 0xB435;
constexpr CommandCode CMD_SPLIT = 0xB440;
constexpr CommandCode CMD_JOIN = 0xB441;
constexpr CommandCode CMD_ISH_MAKE = 0xB445;
constexpr CommandCode CMD_ISH_RESTORE = 0xB446;
constexpr CommandCode CMD_EDIT = 0xB450;
constexpr CommandCode CMD_EDIT_DEFAULT = 0xB451;    // with the configured editor
constexpr CommandCode CMD_VIEW = 0xB452;
constexpr CommandCode CMD_VIEW_DEFAULT = 0xB453;    // with the configured viewer
constexpr CommandCode CMD_OPEN_WITH = 0xB454;       // choose an application from a popup
constexpr CommandCode CMD_DROP_OPEN = 0xB455;       // drop onto a running application
constexpr CommandCode CMD_COMMAND_LINE = 0xB470;
constexpr CommandCode CMD_RUN_CONFIRM = 0xB471;
constexpr CommandCode CMD_RUN_AT_ONCE = 0xB472;
constexpr CommandCode CMD_RENAME = 0xB480;
constexpr CommandCode CMD_TIME_STAMP = 0xB481;
constexpr CommandCode CMD_DETAILS = 0xB482;

// ---- 0xB5: display --------------------------------------------------------
constexpr CommandCode CMD_SORT = 0xB500;
constexpr CommandCode CMD_ATTRIBUTES = 0xB501;
constexpr CommandCode CMD_WILDCARD = 0xB502;
// 0xB510-0xB516 select display-item set code - 0xB510 (0 the settings' own).
constexpr CommandCode CMD_DISPLAY_ITEMS_FIRST = 0xB510;
constexpr CommandCode CMD_DISPLAY_ITEMS_LAST = 0xB516;

// ---- 0xB6: directory and drive --------------------------------------------
constexpr CommandCode CMD_CHANGE_DRIVE = 0xB600;
constexpr CommandCode CMD_CHANGE_DIR = 0xB601;
constexpr CommandCode CMD_PARENT_DIR = 0xB602;
constexpr CommandCode CMD_ENTER_DIR = 0xB603;       // the directory under the cursor
constexpr CommandCode CMD_ROOT_DIR = 0xB604;
constexpr CommandCode CMD_OPEN_ARCHIVE = 0xB605;    // the archive under the cursor
constexpr CommandCode CMD_MAKE_DIR = 0xB606;
constexpr CommandCode CMD_ADD_PATH_HISTORY = 0xB607;
constexpr CommandCode CMD_VOLUME_LABEL = 0xB608;
constexpr CommandCode CMD_DRIVE_BAR = 0xB619;       // the drive number in lParam's high word
constexpr CommandCode CMD_TREE = 0xB620;
constexpr CommandCode CMD_JUMP = 0xB621;
constexpr CommandCode CMD_FILE_SEARCH = 0xB623;
// 0xB651-0xB659: number jump n = code - 0xB650, the setting NumDir<n>.
constexpr CommandCode CMD_NUMBER_JUMP_BASE = 0xB650;
constexpr CommandCode CMD_NUMBER_JUMP_FIRST = 0xB651;
constexpr CommandCode CMD_NUMBER_JUMP_LAST = 0xB659;

// ---- 0xB7: tools, disk, clipboard -----------------------------------------
constexpr CommandCode CMD_ARCHIVER_COMMAND = 0xB700;
constexpr CommandCode CMD_DISK_EJECT = 0xB701;
constexpr CommandCode CMD_DISK_FORMAT = 0xB702;
constexpr CommandCode CMD_DISK_B703 = 0xB703;       // no effect
constexpr CommandCode CMD_CLIP_FULL_PATHS = 0xB720;
constexpr CommandCode CMD_CLIP_NAMES = 0xB721;
constexpr CommandCode CMD_CLIP_LISTING = 0xB722;
constexpr CommandCode CMD_TOOL_B730 = 0xB730;       // no effect
constexpr CommandCode CMD_TOOL_B731 = 0xB731;       // no effect

// ---- 0xB8: instances ------------------------------------------------------
constexpr CommandCode CMD_NEXT_INSTANCE = 0xB800;
constexpr CommandCode CMD_CHOOSE_INSTANCE = 0xB801;
constexpr CommandCode CMD_NEW_INSTANCE = 0xB802;
constexpr CommandCode CMD_TASK_SWITCHER = 0xB803;

// ---- 0xB9: system ---------------------------------------------------------
constexpr CommandCode CMD_QUIT = 0xB900;
constexpr CommandCode CMD_QUIT_ALL = 0xB901;
constexpr CommandCode CMD_LOG_OFF = 0xB902;         // no action
constexpr CommandCode CMD_RESTART_WINDOWS = 0xB903;
constexpr CommandCode CMD_EXIT_WINDOWS = 0xB904;
constexpr CommandCode CMD_QUIT_DIALOG = 0xB905;

// ---- 0xBA: window ---------------------------------------------------------
constexpr CommandCode CMD_MAXIMIZE = 0xBA00;        // maximize or restore the main window
constexpr CommandCode CMD_MINIMIZE = 0xBA01;
constexpr CommandCode CMD_MINIMIZE_ALL = 0xBA02;
constexpr CommandCode CMD_ARRANGE_STACKED = 0xBA10;  // one above the other
constexpr CommandCode CMD_ARRANGE_SIDE_BY_SIDE = 0xBA11;
constexpr CommandCode CMD_CASCADE = 0xBA12;
constexpr CommandCode CMD_TILE = 0xBA13;            // a grid

// ---- 0xBB: launcher -------------------------------------------------------
constexpr CommandCode CMD_LAUNCHER = 0xBB00;
// 0xBB11-0xBB19: number launcher slot n = code - 0xBB10.
constexpr CommandCode CMD_NUMBER_LAUNCHER_BASE = 0xBB10;
constexpr CommandCode CMD_NUMBER_LAUNCHER_FIRST = 0xBB11;
constexpr CommandCode CMD_NUMBER_LAUNCHER_LAST = 0xBB19;

// ---- 0xBC: options (each opens an option dialog) ---------------------------
constexpr CommandCode CMD_OPT_FILE_OPERATIONS = 0xBC01;
constexpr CommandCode CMD_OPT_PATHS = 0xBC02;
constexpr CommandCode CMD_OPT_WINDOW = 0xBC03;
constexpr CommandCode CMD_OPT_DISPLAY = 0xBC04;
constexpr CommandCode CMD_OPT_DEFAULT_SORT = 0xBC05;
constexpr CommandCode CMD_OPT_VIEWER_EDITOR = 0xBC06;
constexpr CommandCode CMD_OPT_KEYS = 0xBC07;
constexpr CommandCode CMD_OPT_COLORS = 0xBC08;
constexpr CommandCode CMD_OPT_LAUNCHER = 0xBC10;
constexpr CommandCode CMD_OPT_NUMBER_LAUNCHER = 0xBC11;
constexpr CommandCode CMD_OPT_JUMP = 0xBC12;
constexpr CommandCode CMD_OPT_NUMBER_JUMP = 0xBC13;
constexpr CommandCode CMD_OPT_EXTENSIONS = 0xBC14;
constexpr CommandCode CMD_OPT_INFO_FONT = 0xBC20;
constexpr CommandCode CMD_OPT_LIST_FONT = 0xBC21;
constexpr CommandCode CMD_OPT_TREE_FONT = 0xBC22;
constexpr CommandCode CMD_OPT_UNLHA = 0xBC40;
constexpr CommandCode CMD_OPT_UNZIP = 0xBC41;
constexpr CommandCode CMD_OPT_ZIPJ = 0xBC42;        // no dialog: no effect
constexpr CommandCode CMD_OPT_TAR = 0xBC43;         // no dialog: no effect
constexpr CommandCode CMD_OPT_CAB = 0xBC44;         // no dialog: no effect
constexpr CommandCode CMD_OPT_UNARJ = 0xBC45;
constexpr CommandCode CMD_OPT_ISH_MAKE = 0xBC46;
constexpr CommandCode CMD_OPT_ISH_RESTORE = 0xBC47;
constexpr CommandCode CMD_OPT_UNRAR = 0xBC48;       // no dialog: no effect

// ---- 0xBD: help -----------------------------------------------------------
constexpr CommandCode CMD_QUICK_HELP = 0xBD00;      // the key help dialog
constexpr CommandCode CMD_HELP = 0xBD01;
constexpr CommandCode CMD_ABOUT = 0xBD02;
constexpr CommandCode CMD_ABOUT_B03 = 0xBD03;       // from the about box: no effect
constexpr CommandCode CMD_DLL_VERSIONS = 0xBD10;
constexpr CommandCode CMD_SHELL_INFO = 0xBD11;      // no effect

// The number 1-9 that a number jump code carries, or 0 for any other code.
constexpr int NumberJumpOf(CommandCode code) {
  return code >= CMD_NUMBER_JUMP_FIRST && code <= CMD_NUMBER_JUMP_LAST ? code - CMD_NUMBER_JUMP_BASE : 0;
}
// The number-launcher slot 1-9 that a code carries, or 0 for any other code.
constexpr int NumberLauncherOf(CommandCode code) {
  return code >= CMD_NUMBER_LAUNCHER_FIRST && code <= CMD_NUMBER_LAUNCHER_LAST ? code - CMD_NUMBER_LAUNCHER_BASE
                                                                                : 0;
}
// The display-item set 0-6 that a code selects, or -1 for any other code.
constexpr int DisplayItemsOf(CommandCode code) {
  return code >= CMD_DISPLAY_ITEMS_FIRST && code <= CMD_DISPLAY_ITEMS_LAST ? code - CMD_DISPLAY_ITEMS_FIRST : -1;
}
