// Opening the selection of a file list window: the cursor file, every marked
// file, or a name asked for first; members of an archive extracted first.
#pragma once

class FileListWin;

// The open flags of OpenSelection.
constexpr unsigned OPEN_ALL_MARKED = 0x02;   // every marked file
constexpr unsigned OPEN_USE_DEFAULT = 0x10;  // the default viewer or editor, no association looked up
constexpr unsigned OPEN_ASK_NAME = 0x20;     // ask for the file name first (editing one file)

// Opens for viewing or, with `edit`, editing, as `flags` say; a file that
// no program opened adds "拡張子に対応づけられたアプリケーションがありません".
// True when every file was opened.
bool OpenSelection(FileListWin& w, bool edit, unsigned flags);
