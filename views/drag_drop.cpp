#include "views/drag_drop.h"

#include "archive/archive_dialogs.h"
#include "archive/archive_ops.h"
#include "archive/archive_view.h"
#include "archive/temp_dirs.h"
#include "base/paths.h"
#include "fileops/dialog_operation_ui.h"
#include "fileops/fileop_texts.h"
#include "fileops/transfer.h"
#include "framework/w_app.h"
#include "listing/classify.h"
#include "listing/file_entry.h"
#include "listing/selection.h"
#include "views/drop_rules.h"
#include "views/file_list_win.h"
#include "views/list_archive.h"
#include "views/list_dispatcher.h"
#include "win16/keys.h"
#include "win16/kernel.h"
#include "win16/messages.h"
#include "win16/styles.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// "ﾒﾓﾘｰ不足です"
constexpr char kOutOfMemory[] = "\xD2\xD3\xD8\xB0\x95s\x91\xAB\x82\xC5\x82\xB7";
// "%s 内の選択されたファイルを %s に%sします"
constexpr char kDropQuestion[] =
    "%s \x93\xE0\x82\xCC\x91I\x91\xF0\x82\xB3\x82\xEA\x82\xBD\x83t\x83@\x83" "C\x83\x8B\x82\xF0 %s \x82\xC9%s\x82\xB5\x82\xDC\x82\xB7";
// "ドラッグ＆ドロップ"
constexpr char kDropCaption[] = "\x83h\x83\x89\x83" "b\x83O\x81\x95\x83h\x83\x8D\x83" "b\x83v";

bool Held(int vk) { return GetKeyState(vk) < 0; }

bool Accepts(HWND hwnd) { return hwnd && (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }

HWND TopLevelOf(HWND hwnd) {
  while (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) {
    HWND up = GetParent(hwnd);
    if (!up) break;
    hwnd = up;
  }
  return hwnd;
}

// The full paths a drag of `w` hands over; false when there is nothing.
bool DraggedNames(FileListWin& w, std::vector<std::string>& names) {
  names.clear();
  if (w.listing.mode == LISTING_DIRECTORY) {
    TransferList selection;
    CollectSelection(w.listing, w.cursor, MASK_ALL, selection);
    for (const TransferItem& item : selection) {
      char full[DOS_PATH_SIZE];
      if (JoinPath(full, w.path, item.path)) names.emplace_back(full);
    }
  } else {
    // The members' files only: the receiver must not take their folder too.
    // The receiver may ask before it copies, so their folder no longer goes
    // when this window moves on.
    ListArchiveWindow view(w);
    std::string dir;
    if (!ExtractMarkedFilesToTemp(view, names, nullptr, &dir)) return false;
    HandOverTempDir(w.tempList, dir);
  }
  return !names.empty();
}

// One source folder of a drop, with its items named below it.
struct DropGroup {
  std::string folder;
  TransferList items;               // relative to `folder`, trees included
  std::vector<std::string> names;   // the dropped names in `folder`
};

// The dropped items, each under its own folder, in the order they came;
// false after its box when a path below a dropped folder does not fit.
bool ReadDrop(HDROP drop, std::vector<DropGroup>& groups, OperationUi& ui) {
  const UINT count = DragQueryFile(drop, 0xFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // A name that does not fit a path buffer is left out, never cut to a
    // prefix that may name another file.
    UINT length = DragQueryFile(drop, i, nullptr, 0);
    if (length == 0 || length >= DOS_PATH_SIZE) continue;
    char path[DOS_PATH_SIZE], folder[DOS_PATH_SIZE], name[262];
    if (DragQueryFile(drop, i, path, sizeof path) != length) continue;
    if (!SplitDroppedPath(path, folder, name)) continue;
    FileEntry entry;
    if (!FindEntry(&entry, path, MASK_ALL)) continue;  // gone meanwhile
    if (groups.empty() || lstrcmpi(groups.back().folder.c_str(), folder) != 0) {
      groups.emplace_back();
      groups.back().folder = folder;
    }
    DropGroup& g = groups.back();
    char tooLong[DOS_PATH_SIZE];
    if (!AppendWithTree(entry, folder, true, g.items, tooLong)) {
      ui.ReportError(fileop_text::kPathTooLong, tooLong);
      return false;
    }
    g.names.emplace_back(entry.name);
  }
  return true;
}

// The window that takes a drop on `under`: it, or failing that its parent.
HWND TakerOf(HWND under) {
  if (!under) return nullptr;
  if (Accepts(under)) return under;
  HWND parent = GetParent(under);
  return Accepts(parent) ? parent : nullptr;
}

}  // namespace

HWND DropTargetAt(POINT point) { return TakerOf(WindowFromPoint(point)); }

void DragOut(FileListWin& w) {
  HINSTANCE instance = W_App::Current() ? W_App::Current()->instance : nullptr;
  HCURSOR single = LoadCursor(instance, "DRPFIL_SINGLE");
  HCURSOR multiple = LoadCursor(instance, "DRPFIL_MULTIPLE");
  HCURSOR refused = LoadCursor(instance, "DRPFIL_NOTALLOWED");
  HCURSOR taking = w.markCount < 2 ? single : multiple;
  HWND self = w.Handle();
  SetCapture(self);
  // The cursor tells at once what lies under the pointer.
  POINT at{0, 0};
  GetCursorPos(&at);
  HWND under = WindowFromPoint(at), target = TakerOf(under);
  SetCursor(target ? taking : refused);
  bool released = false, ended = false;
  while (!released && !ended) {
    MSG msg;
    while (!released && !ended && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_LBUTTONUP) released = true;
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) ended = true;
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        ended = true;
      }
      if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
        // The window under the pointer is looked at again only when it changed.
        GetCursorPos(&at);
        HWND now = WindowFromPoint(at);
        if (now != under) {
          under = now;
          target = TakerOf(under);
        }
        SetCursor(target ? taking : refused);
        continue;
      }
      if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) continue;
      if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (GetCapture() != self) ended = true;  // taken away (another window, a box)
    if (!released && !ended) WaitMessage();
  }
  if (GetCapture() == self) ReleaseCapture();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  for (HCURSOR c : {single, multiple, refused})
    if (c) DestroyCursor(c);
  if (released && target && target != self) DropOnWindow(w, target, at, Held(VK_CONTROL), Held(VK_SHIFT));
}

bool DropOnWindow(FileListWin& w, HWND target, POINT point, bool ctrl, bool shift) {
  if (!target || !IsWindow(target)) return false;
  const LRESULT hit = SendMessage(target, WM_NCHITTEST, 0, MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
  POINT client = point;
  ScreenToClient(target, &client);
  std::vector<std::string> names;
  if (!DraggedNames(w, names)) return false;
  const std::string bytes = DropBlockBytes(names, client, hit != HTCLIENT);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, static_cast<DWORD>(bytes.size()));
  void* data = block ? GlobalLock(block) : nullptr;
  if (!data) {
    if (block) GlobalFree(block);
    MessageBox(w.Handle(), kOutOfMemory, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  std::memcpy(data, bytes.data(), bytes.size());
  GlobalUnlock(block);
  // Posted: the target owns the block from here; one not delivered stays ours.
  if (!PostMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block), DropKeysParam(ctrl, shift))) {
    GlobalFree(block);
    return false;
  }
  return true;
}

void OnDroppedFiles(FileListWin& w, HDROP drop, LPARAM lParam) {
  // A drop that comes while a command runs (its progress lets messages
  // through) would work on a folder in the middle of a change.
  if (w.busy || w.browseMode) {
    DragFinish(drop);
    MessageBeep(0);
    return;
  }
  ++w.busy;
  DialogOperationUi ui(ParentObject(w));
  std::vector<DropGroup> groups;
  const bool whole = ReadDrop(drop, groups, ui);
  DragFinish(drop);
  bool ctrl = false, shift = false;
  if (!DropKeysFromParam(lParam, &ctrl, &shift)) {
    ctrl = Held(VK_CONTROL);
    shift = Held(VK_SHIFT);
  }
  bool changed = false;
  HWND main = TopLevelOf(w.Handle());
  for (const DropGroup& g : whole ? groups : std::vector<DropGroup>{}) {
    if (g.items.Empty()) continue;
    const bool move = DropIsMove(ctrl, shift, SameDriveLetter(g.folder.c_str(), w.path));
    SetActiveWindow(main);
    std::string text(g.folder.size() + std::strlen(w.path) + sizeof kDropQuestion + 16, '\0');
    std::snprintf(&text[0], text.size(), kDropQuestion, g.folder.c_str(), w.path,
                  move ? fileop_text::kMoveVerb : fileop_text::kCopyVerb);
    if (MessageBox(main, text.c_str(), kDropCaption, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) continue;
    changed = true;
    if (w.listing.mode == LISTING_DIRECTORY) {
      TransferItems(ui, g.items, g.folder.c_str(), w.path, move, w.settings());
    } else {
      ListArchiveWindow view(w);
      DialogArchiveQuestions questions(ParentObject(w));
      CompressItems(view, questions, g.names, g.folder.c_str(), w.path, move, 0, 0, 0, nullptr);
      // The archive shows its new members.
      view.Reread();
    }
  }
  --w.busy;
  if (changed) {
    if (w.listing.mode == LISTING_DIRECTORY) w.Refresh(true, false, true);
    RefreshOtherInstances();
  }
}
