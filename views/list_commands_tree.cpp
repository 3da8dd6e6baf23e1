// The tree command of a file list window: a directory chosen in the tree of
// the listed drive is entered.
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "views/tree_dialog.h"
#include "win16/messages.h"
#include "win16/user.h"
#include "win16/window.h"

namespace {

// "指定されたﾃﾞｨﾚｸﾄﾘに移動できません\n%s"
const char kCannotEnter[] =
    "\x8e\x77\x92\xe8\x82\xb3\x82\xea\x82\xbd\xc3\xde\xa8\xda\xb8\xc4\xd8\x82\xc9\x88\xda\x93\xae\x82\xc5\x82\xab"
    "\x82\xdc\x82\xb9\x82\xf1\n%s";

}  // namespace

bool RunTreeCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  if (code != CMD_TREE) return false;
  if (w.browseMode) return true;
  int drive = (w.path[0] & ~0x20) - 'A' + 1;
  char chosen[DOS_PATH_SIZE] = {};
  if (ChooseByTree(ParentObject(w), &drive, chosen, nullptr) && !w.ChangeWindowPath(chosen, true))
    w.ShowError(kCannotEnter, chosen);
  PostMessage(w.Handle(), WM_COMMAND, CMD_UPDATE_CHECK, MAKELONG(HANDLE_VALUE(w.Handle()), 0));
  if (!w.browseMode) SetFocus(w.Handle());
  return true;
}
