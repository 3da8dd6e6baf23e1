// The command dispatcher of a file list window: the frame every command
// passes (the busy count, the incremental-search gate, the refreshes that
// arrive while a command runs), the conventions the commands share, and the
// command groups it tries in turn.
#pragma once

#include "base/command_codes.h"
#include "win16/types.h"

class FileListWin;
class W_Win;

// One group of commands. Returns true when `code` belongs to the group: it
// has then been carried out, or refused. `extra` is the high word of the
// command's lParam (a key's repeat flag, a typed character, a drive number).
using CommandGroup = bool (*)(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);

// The groups, in the order the dispatcher tries them.
bool RunCursorCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
bool RunMarkCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
bool RunJumpCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
bool RunFolderCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
// Delete, rename, attributes, time stamps and making a directory.
bool RunFileOperationCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
bool RunCopyMoveCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
// Split (0xB440) and join (0xB441) of the marked files.
bool RunSplitJoinCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
// The detailed information (0xB482) and the file search (0xB623).
bool RunFindCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
// Names, full paths and the folder's listing to the clipboard.
bool RunClipboardCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
// The archive commands: members deleted and renamed, self-extracting files both ways.
bool RunArchiveCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
// The tree (0xB620): a directory chosen in the tree is entered.
bool RunTreeCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
// Opening, viewing, editing and running files (Enter, the view and edit
// keys, open-with, the command line).
bool RunOpenCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
// Drop open: the selection dropped on a running application picked from a list.
bool RunDropOpenCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
// The launcher popup and the number launcher slots.
bool RunLauncherCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
bool RunDisplayCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
bool RunWindowCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
bool RunInstanceCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
bool RunSystemCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);
bool RunMainWindowCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT* result);

// True for the codes the list hands up to the main window (options, help,
// the arrangements and the tool codes without an action). The main window
// never passes these back down.
bool IsMainWindowCommand(CommandCode code);

// The conventions.
// The main window of the list (the browse dialog for the browse list).
HWND ParentWindow(const FileListWin& w);
// The object of the parent, for dialogs owned by it.
W_Win* ParentObject(const FileListWin& w);
// False, with nothing done, on an empty listing; else the listing stands on
// the cursor entry.
bool HasCursorEntry(FileListWin& w);
// Shows "圧縮 ﾌｧｲﾙ 直視ﾓｰﾄﾞ では実行できません" and returns true in archive view.
bool RefusedInArchiveView(FileListWin& w);
// Tells the other instances to re-read their listings.
void RefreshOtherInstances();
// A directory picked with the browse or tree dialog as a copy, move or
// extraction target goes into the path history, which the main window saves
// and hands to the other instances.
void RememberPickedDirectory(FileListWin& w, const char* directory);
// Where the launcher, jump and task-switcher popups open, in screen
// co-ordinates.
POINT PopupPosition(const FileListWin& w);
