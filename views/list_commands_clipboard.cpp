// The clipboard commands: the names or the full paths of the selection, or
// the whole folder's listing, put on the clipboard as CF_TEXT (which the
// layer shares with the desktop), then confirmed in a box.
#include "framework/w_clipboard.h"
#include "listing/selection.h"
#include "views/clipboard_text.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "views/list_full_path.h"
#include "win16/user.h"

#include <string>
#include <vector>

namespace {

// "ﾌｧｲﾙ名 : ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ完了\n\n"
constexpr char kNamesCopied[] =
    "\xCC\xA7\xB2\xD9\x96\xBC : \xB8\xD8\xAF\xCC\xDF\xCE\xDE\xB0\xC4\xDE\x82\xD6\xBA\xCB\xDF\xB0\x8A\xAE\x97\xB9\n\n";
// "全ﾌｧｲﾙ情報：ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ完了"
constexpr char kListingCopied[] =
    "\x91\x53\xCC\xA7\xB2\xD9\x8F\xEE\x95\xF1\x81\x46\xB8\xD8\xAF\xCC\xDF\xCE\xDE\xB0\xC4\xDE\x82\xD6\xBA\xCB\xDF\xB0\x8A\xAE\x97\xB9";

bool PutOnClipboard(FileListWin& w, const std::string& text) {
  if (!OpenClipboard(w.Handle())) return false;
  EmptyClipboard();
  BOOL ok = SetClipboardBytes(CF_TEXT, text.c_str(), static_cast<DWORD>(text.size() + 1));
  CloseClipboard();
  return ok != FALSE;
}

void CopyNames(FileListWin& w, bool fullPaths) {
  if (!HasCursorEntry(w)) return;
  TransferList selection;
  CollectSelection(w.listing, w.cursor, MASK_ALL, selection);
  std::vector<std::string> lines;
  for (const TransferItem& item : selection) {
    if (!fullPaths) {
      lines.emplace_back(item.path);
      continue;
    }
    char full[DOS_PATH_SIZE];
    if (FullPathOf(w, item.path, w.path, full)) lines.emplace_back(full);
  }
  if (lines.empty()) return;
  const std::string text = JoinClipboardLines(lines, w.markCount == 0);
  if (!PutOnClipboard(w, text)) return;
  const std::string shown = kNamesCopied + ShortenForConfirmation(text);
  MessageBox(w.Handle(), shown.c_str(), "Information!", MB_OK | MB_ICONINFORMATION);
}

void CopyListing(FileListWin& w) {
  if (!HasCursorEntry(w)) return;
  if (!PutOnClipboard(w, ListingText(w.listing, w.path))) return;
  MessageBox(w.Handle(), kListingCopied, "Information!", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool RunClipboardCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  switch (code) {
    case CMD_CLIP_FULL_PATHS: CopyNames(w, true); return true;
    case CMD_CLIP_NAMES: CopyNames(w, false); return true;
    case CMD_CLIP_LISTING: CopyListing(w); return true;
    default: return false;
  }
}
