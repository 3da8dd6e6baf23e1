// The file search's two dialogs: what to search for and where (the pattern
// with the last one used, the destination chooser for the directory, the
// folder-names option), and the list of hits with the clipboard button.
#pragma once

#include "listing/transfer_list.h"

#include <string>

class W_Win;

// Control identifiers of the search dialogs.
constexpr int kFindPatternComboId = 5252;
constexpr int kFindDirectoriesId = 5151;
constexpr int kFindListId = 5140;
constexpr int kFindClipboardId = 5181;

// The pattern of the last search (262 bytes), empty at start-up.
char* LastSearchPattern();

// Asks for the search: `pattern` (262 bytes) and `directory` (304 bytes)
// are in and out, the pattern box starting with `pattern` and listing the
// last pattern; `directory` is also the base of a relative directory. On OK
// the pattern becomes the last pattern, `includeDirectories` tells whether
// folder names are searched too, and true is returned; Cancel gives false.
bool DialogGetFindFile(W_Win* owner, int drive, char* pattern, char* directory, bool* includeDirectories);

// Lists `hits`, the first selected. OK (or a double click) gives true with
// the chosen path in `chosen` (304 bytes); "ｸﾘｯﾌﾟﾎﾞｰﾄﾞﾍ(&C)" puts every hit
// with CR LF on the clipboard and stays; Cancel gives false.
bool DialogFileFindList(W_Win* owner, const TransferList& hits, char* chosen);

// The clipboard text of `hits`: each path followed by CR LF.
std::string HitsText(const TransferList& hits);
