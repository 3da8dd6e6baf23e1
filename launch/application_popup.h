// The open-with popup: the programs the association list has for a file's
// extension, the default viewer and editor, and the program Windows would
// open it with; the chosen one handed back as a program request.
#pragma once

#include "win16/types.h"

#include <cstdint>
#include <string>
#include <vector>

class ExtGroup;
class LaunchHost;
class W_Win;

// The item identifiers of the popup.
constexpr UINT kAppDefaultViewerId = 41189;
constexpr UINT kAppDefaultEditorId = 41190;
constexpr UINT kAppWindowsProgramId = 41191;
constexpr UINT kAppEntryBase = 41198;  // plus the entry's 1-based position

// What a program is started with.
struct ProgramRequest {
  char program[304] = {};
  char options[304] = {};
  char directory[304] = {};  // empty: the file's folder
  uint32_t flags = 0;
};

// One item of the popup.
struct AppItem {
  UINT id;
  std::string text;
};

// The items for `group` (null: no association), and the Windows program
// `windowsProgram` (empty: none; shown by its file name alone): each entry
// with 0x1E "V" and a tab for the view entry, 0x1E "E" and a tab for the
// edit entry, a blank and a tab for the others; the default viewer and
// editor; the Windows program.
std::vector<AppItem> ApplicationItems(const ExtGroup* group, const char* windowsProgram);

// The request item `id` stands for, into `out`. False for an identifier no
// item has.
bool RequestForItem(UINT id, const ExtGroup* group, const char* windowsProgram, const LaunchHost& host,
                    ProgramRequest* out);

// Shows the popup for the file `name` of `directory` at screen point
// `point` for `owner`, and hands back the chosen program. False on Cancel.
bool ChooseApplication(LaunchHost& host, W_Win* owner, const char* name, const char* directory, POINT point,
                       ProgramRequest* out);
