/*
 * Shows a drive's directories as a scrolling tree with one cursor node and turns keys, mouse and
 * scroll bar into moves and commands on it. Build fills the tree from its tree file or by a scan,
 * then computes the connector lines and places the cursor. Key presses are mostly sent on as
 * WM_COMMAND, so they meet the dialog's buttons in OnCommand. After a change, Layout and
 * KeepCursorVisible bring the view back in step, the rows are invalidated and the parent is told
 * by a posted message. Node indexes count from 1, while top and bottom are scroll positions
 * counted from 0.
 */
#include "views/tree_list_win.h"

#include "base/attributes.h"
#include "base/busy_cursor.h"
#include "base/drives.h"
#include "fileops/input_dialogs.h"
#include "framework/w_lib.h"
#include "listing/file_entry.h"
#include "views/drive_dialog.h"
#include "views/picker_environment.h"
#include "views/picker_texts.h"
#include "views/tree_file.h"
#include "views/tree_save.h"
#include "views/tree_scan.h"
#include "win16/win16.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Virtual keys of the Japanese layout the tree reads.
constexpr UINT kVkSemicolon = 187;
constexpr UINT kVkComma = 188;
constexpr UINT kVkMinus = 189;
constexpr UINT kVkPeriod = 190;
constexpr UINT kVkAt = 192;

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// Whether `label` starts with `prefix`, ASCII and full-width letters folded.
bool StartsWithFolded(const char* label, const char* prefix) {
  size_t i = 0;
  while (prefix[i]) {
    if (!label[i]) return false;
    bool doubled = IsDBCSLeadByte(static_cast<BYTE>(prefix[i])) != 0;
    // Both strings must have the same character width at this place, so one index can step through
    // both. An empty prefix matches any label.
    if (doubled != (IsDBCSLeadByte(static_cast<BYTE>(label[i])) != 0)) return false;
    if (doubled) {
      if (!prefix[i + 1] || !label[i + 1]) return false;
      unsigned a = (static_cast<BYTE>(prefix[i]) << 8) | static_cast<BYTE>(prefix[i + 1]);
      unsigned b = (static_cast<BYTE>(label[i]) << 8) | static_cast<BYTE>(label[i + 1]);
      if (Cp932FoldChar(a, TRUE) != Cp932FoldChar(b, TRUE)) return false;
      i += 2;
    } else {
      if (Cp932FoldChar(static_cast<BYTE>(prefix[i]), TRUE) != Cp932FoldChar(static_cast<BYTE>(label[i]), TRUE))
        return false;
      ++i;
    }
  }
  return true;
}

// The program's directory: the environment's, else the executable's folder.
void HomeDirectory(char* out) {
  const char* home = PickerEnv().homeDir;
  if (home && home[0]) {
    Cp932CopyCut(out, home, DOS_PATH_SIZE);
    return;
  }
  GetModuleFileName(nullptr, out, DOS_PATH_SIZE);
  // "C:\TOOLS\K.EXE" becomes "C:\TOOLS", but "C:\K.EXE" keeps its backslash and becomes "C:\",
  // because "C:" alone would mean the current directory of that drive.
  if (char* slash = Cp932FindLastByte(out, '\\')) *(slash == out + 2 ? slash + 1 : slash) = '\0';
}

// A name a new directory may have: one component, not "." or "..".
bool PlainDirectoryName(const char* name) {
  if (!name[0] || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return !Cp932FindByte(name, '\\') && !Cp932FindByte(name, '/') && !Cp932FindByte(name, ':');
}

}  // namespace

TreeListWin::TreeListWin(W_Win* parent, UINT id) : W_Win(kTreeListWinClass, parent, id) {
  create_.classStyle = CS_DBLCLKS;
  // No background brush is needed: OnOtherMessage answers WM_ERASEBKGND itself and PaintRows fills
  // the whole client area.
  create_.classBackground = nullptr;
  create_.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  create_.x = 0;
  create_.y = 0;
  create_.right = 200;
  create_.bottom = 200;
}

TreeListWin::~TreeListWin() {
  if (font_) DeleteObject(font_);
}

void TreeListWin::RegisterWindowClass() { RegisterPlainClass(kTreeListWinClass, CS_DBLCLKS); }

BOOL TreeListWin::Create() {
  RegisterWindowClass();
  return W_Win::Create();
}

// Takes over `control` when there is one, else creates a window of its own. The font is measured
// first because Layout divides by the line height, and Build needs the row count from Layout to
// place the view. False means that there is no window; a drive that is not ready still gives true.
bool TreeListWin::CreateFor(int newDrive, HWND control) {
  if (control) {
    if (!Attach(control)) return false;
  } else if (!Create()) {
    return false;
  }
  MeasureFont();
  Layout();
  if (!Build(newDrive, false)) {
    // A drive that is not ready leaves an empty tree on the asked drive.
    drive = static_cast<int16_t>(newDrive);
    tree.drive = newDrive;
  }
  return true;
}

void TreeListWin::MeasureFont() {
  const SettingsRecord& s = PickerSettings();
  textColour = s.ColorNormal;
  backColour = s.ColorBack;
  // Equal colours would make the text invisible, so the system's window colours replace both.
  if (textColour == backColour) {
    textColour = GetSysColor(COLOR_WINDOWTEXT);
    backColour = GetSysColor(COLOR_WINDOW);
  }
  LOGFONT lf{};
  lf.lfHeight = s.TreeFontSize;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  Cp932CopyCut(lf.lfFaceName, s.TreeFontName, sizeof lf.lfFaceName);
  // The old font is deleted only once the new one exists; when creation fails, the previous font
  // stays in use.
  if (HFONT created = CreateFontIndirect(&lf)) {
    if (font_) DeleteObject(font_);
    font_ = created;
  }
  TEXTMETRIC tm{};
  if (HDC dc = GetDC(Handle())) {
    HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
    GetTextMetrics(dc, &tm);
    if (old) SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
  }
  // At least 1, also when no device context was to be had and `tm` is still all zero, because the
  // height is used as a divisor.
  lineHeight = static_cast<int16_t>(std::max<int>(1, tm.tmHeight + tm.tmExternalLeading));
  charWidth = static_cast<int16_t>(std::max<int>(1, tm.tmAveCharWidth));
  leftMargin = charWidth;
  topMargin = static_cast<int16_t>(lineHeight / 3);
}

// Replaces the tree by that of `newDrive`; `rescan` passes over the tree file and reads the disk.
// A drive that fails the check returns before Clear, so the tree shown until then stays as it was.
bool TreeListWin::Build(int newDrive, bool rescan) {
  HWND owner = GetParent(Handle());
  if (newDrive < 1 || newDrive > 26 || !CheckDrive(newDrive, true, owner)) {
    // The clamp keeps the letter in the message between A and Z: drive 0 is reported as A, drive
    // 30 as Z.
    ShowError(kTextDriveNotReady, 'A' + std::clamp(newDrive, 1, 26) - 1);
    return false;
  }
  char root[4] = {static_cast<char>('A' + newDrive - 1), ':', '\\', '\0'};
  ChangeDirectory(root, true);
  drive = static_cast<int16_t>(newDrive);
  tree.Clear();
  tree.drive = newDrive;
  bool loaded = false;
  if (!rescan) {
    BusyCursor busy(Handle());
    char home[DOS_PATH_SIZE];
    HomeDirectory(home);
    loaded = LoadTreeFile(tree, newDrive, home);
  }
  if (!loaded) {
    const SettingsRecord& s = PickerSettings();
    TreeScanOptions options;
    options.archives = s.TreeLZH != 0;
    options.hidden = s.FileHidden != 0;
    options.system = s.FileSystem != 0;
    DialogTreeScanUi ui(this);
    ScanTree(tree, newDrive, options, &ui);
  }
  // Needed after loading, because a tree file holds only depths and paths, not the connector
  // prefixes.
  ComputeLines(tree);
  int32_t found = 0;
  if (const char* last = PickerLastDir(newDrive)) found = tree.Find(last);
  tree.cursor = found ? found : (tree.count() ? 1 : 0);
  Layout();
  // Puts the cursor near the middle: cursor 30 with 20 rows gives top 20, so node 21 comes first
  // and the cursor is in the tenth row. KeepCursorVisible then corrects a value before the start
  // or past the end.
  top = tree.cursor - rows / 2;
  KeepCursorVisible();
  InvalidateRect(Handle(), nullptr, FALSE);
  NotifyParent();
  return true;
}

void TreeListWin::SaveTreeFile() {
  char path[DOS_PATH_SIZE];
  char home[DOS_PATH_SIZE];
  HomeDirectory(home);
  if (!HomeTreeFilePath(path, home, drive)) return;
  // Only a removable drive raises the question of where to save. Any answer other than Cancel and
  // the disk's root keeps the path in the home directory made above.
  if (PickerDriveKind(drive) == PICK_DRIVE_REMOVABLE) {
    W_Win* owner = this;
    switch (DialogTreeSave(owner, drive)) {
      case kTreeSaveCancel: return;
      case kTreeSaveDiskRoot: DriveTreeFilePath(path, drive); break;
      default: break;
    }
  }
  WriteTreeFile(tree, path);
}

void TreeListWin::Sort() {
  SortTree(tree);
  // The cursor stays on its path but its index may have changed, so the view is centred on it
  // anew. The number of nodes is the same, which leaves rows and scrollMax valid.
  top = tree.cursor - rows / 2;
  KeepCursorVisible();
  InvalidateRect(Handle(), nullptr, FALSE);
  UpdateWindow(Handle());
  NotifyParent();
}

void TreeListWin::MakeDirectory() {
  if (tree.cursor < 1) return;
  // A copy, not a reference: the insertion below can move the nodes in memory, and the parent's
  // values are used across the name dialog.
  TreeNode parent = tree.at(tree.cursor);
  // An archive leaf holds no directories. A node read from a tree file has
  // no class: what it is on the disk decides.
  bool archive = (parent.attributes & CLASS_PACKED) || (parent.attributes && !(parent.attributes & ATTR_DIRECTORY));
  if (!parent.attributes && parent.depth > 0) {
    unsigned attributes = 0;
    // Keeps the system from showing its own error box for a drive without a disk; the earlier mode
    // is put back afterwards. If the attributes cannot be read, the node is not taken for an
    // archive and _dos_mkdir decides.
    UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS);
    archive = _dos_getfileattr(parent.path, &attributes) == 0 && !(attributes & _A_SUBDIR);
    SetErrorMode(mode);
  }
  if (archive) {
    ShowError("%s", kTextNoDirInArchive);
    return;
  }
  bool root = parent.depth == 0 || std::strlen(parent.path) == 3;
  char label[DOS_PATH_SIZE + 32];
  std::snprintf(label, sizeof label, root ? kTextMakeDirLabelRoot : kTextMakeDirLabel, parent.path);
  char name[kFileNameSize] = {};
  if (!DialogGetFileName(this, name, kTextMakeDirCaption, label)) return;
  if (!PlainDirectoryName(name)) return;
  char path[DOS_PATH_SIZE + kFileNameSize];
  // A root path already ends in a backslash: "C:\" and "NEW" give "C:\NEW", while "C:\DOS" and
  // "NEW" give "C:\DOS\NEW".
  std::snprintf(path, sizeof path, root ? "%s%s" : "%s\\%s", parent.path, name);
  // The buffer is larger than a node's path, so an overlong result is seen here instead of being
  // cut by SetPath, which would give the node another name than the directory.
  if (std::strlen(path) >= DOS_PATH_SIZE) return;
  UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS);
  unsigned error = _dos_mkdir(path);
  SetErrorMode(mode);
  if (error) return;
  TreeNode node;
  node.SetPath(path);
  node.depth = static_cast<uint16_t>(parent.depth + 1);
  node.attributes = ATTR_DIRECTORY;
  // The parent is looked up again by path after the dialog. If the tree no longer has it, there is
  // no place for the new node and the drive is scanned again.
  int32_t at = tree.Find(parent.path);
  if (!at) {
    Build(drive, true);
    return;
  }
  // Directly after its parent the node is the first child, which keeps each subtree together; name
  // order comes only with Sort. The lines must be computed again, as the parent may have had no
  // children before. The cursor stays on the parent.
  tree.InsertAfter(at, node);
  ComputeLines(tree);
  tree.cursor = at;
  Layout();
  KeepCursorVisible();
  InvalidateRect(Handle(), nullptr, FALSE);
  UpdateWindow(Handle());
}

// `out` needs room for DOS_PATH_SIZE bytes; it becomes an empty string when the tree has no cursor
// node.
void TreeListWin::SelectedPath(char* out) const {
  out[0] = '\0';
  if (tree.cursor >= 1 && tree.cursor <= tree.count()) std::strcpy(out, tree.at(tree.cursor).path);
}

void TreeListWin::Layout() {
  RECT client{};
  if (Handle()) GetClientRect(Handle(), &client);
  // Counts whole rows only, and at least one. With a client height of 205, a top margin of 5 and
  // lines of 16, this gives 200 / 16 = 12 rows; 30 nodes then make scrollMax 18.
  rows = static_cast<int16_t>(std::max(1, (client.bottom - topMargin) / std::max<int>(1, lineHeight)));
  scrollMax = std::max(0, tree.count() - rows);
  if (top > scrollMax) top = scrollMax;
  if (top < 0) top = 0;
  bottom = top + rows - 1;
  UpdateScrollBar();
}

void TreeListWin::UpdateScrollBar() {
  if (!Handle()) return;
  // The range is set without redrawing, since SetScrollPos draws the bar right after. A range of 0
  // to 0 hides it.
  SetScrollRange(Handle(), SB_VERT, 0, std::max(0, scrollMax), FALSE);
  SetScrollPos(Handle(), SB_VERT, top, TRUE);
}

void TreeListWin::KeepCursorVisible() {
  int32_t count = tree.count();
  int32_t c = tree.cursor - 1;
  int32_t before = top;
  bottom = top + rows - 1;
  // Moves up while the cursor lies above the view or empty rows show below the last node. With 30
  // nodes, 12 rows and top 25, it stops at top 18 and bottom 29.
  while (c < top || (count >= rows && count - 1 < bottom)) {
    --top;
    --bottom;
  }
  // Moves down until the cursor is in view and top is not negative. An empty tree has c = -1,
  // which takes top to -1 above and back to 0 here.
  while (c > bottom || top < 0) {
    ++top;
    ++bottom;
  }
  if (top != before && Handle()) InvalidateRect(Handle(), nullptr, FALSE);
  UpdateScrollBar();
}

void TreeListWin::NotifyParent() const {
  // Posted, not sent, so the parent asks for the path after the current change is complete.
  if (HWND parent = GetParent(Handle())) PostMessage(parent, WM_COMMAND, CMD_TREE_CURSOR_CHANGED, 0);
}

void TreeListWin::RedrawRow(int32_t index) {
  // One row more than `rows` is let through, because a partly visible row can follow the last
  // whole one. With top 10 and 12 rows, nodes 11 to 23 qualify.
  if (!Handle() || index < top + 1 || index > top + rows + 1) return;
  RECT row{0, topMargin + (index - top - 1) * lineHeight, 0, 0};
  RECT client;
  GetClientRect(Handle(), &client);
  row.right = client.right;
  row.bottom = row.top + lineHeight;
  InvalidateRect(Handle(), &row, FALSE);
}

void TreeListWin::SetCursor(int32_t index) {
  int32_t count = tree.count();
  if (count == 0) return;
  // Callers may overshoot: a page of 12 back from node 5 asks for -7 and lands on node 1.
  index = std::clamp(index, 1, count);
  int32_t old = tree.cursor;
  tree.cursor = index;
  // The old row is invalidated before the view can scroll, while top still matches what is on the
  // screen; the new row follows after scrolling.
  RedrawRow(old);
  KeepCursorVisible();
  RedrawRow(index);
  if (Handle()) UpdateWindow(Handle());
  NotifyParent();
}

int TreeListWin::NumberedDrive(int number) const {
  const SettingsRecord& s = PickerSettings();
  const char* const dirs[9] = {s.NumDir1, s.NumDir2, s.NumDir3, s.NumDir4, s.NumDir5,
                               s.NumDir6, s.NumDir7, s.NumDir8, s.NumDir9};
  if (number < 1 || number > 9) return 0;
  const char* dir = dirs[number - 1];
  if (std::strlen(dir) < 2 || dir[1] != ':') return 0;
  // Clearing bit 0x20 makes a small letter a capital, so "c:\work" gives 'C' and drive 3. A path
  // without a colon in second place gives 0.
  char letter = static_cast<char>(dir[0] & ~0x20);
  return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : 0;
}

void TreeListWin::ChangeDrive(int newDrive) {
  if (newDrive == 0) {
    W_Win* owner = this;
    newDrive = AskDrive(owner, drive, PICK_DRIVE_ALL, kTextChangeDriveTitle, true);
    // The drive dialog took the focus, so it is brought back whatever the answer was.
    SetFocus(Handle());
  }
  if (newDrive < 1 || newDrive > PickerLastDrive() || newDrive == 0) return;
  if (!CheckDrive(newDrive, true, GetParent(Handle()))) return;
  Build(newDrive, false);
  NotifyParent();
}

int32_t TreeListWin::FindPrefix(int32_t from, bool forwards) const {
  int32_t count = tree.count();
  for (int32_t step = 0; step < count; ++step) {
    // Walks round the whole list once, starting with `from` itself. Going back from 2 in a list of
    // 5 visits 2, 1, 5, 4, 3; count is added because % keeps the sign of a negative number.
    int32_t i = forwards ? (from - 1 + step) % count + 1 : ((from - 1 - step) % count + count) % count + 1;
    if (StartsWithFolded(tree.at(i).label(), searchText)) return i;
  }
  return 0;
}

void TreeListWin::SearchChar(unsigned character) {
  size_t length = std::strlen(searchText);
  if (!searchMode || length > 262 || tree.count() < 2) return;
  int32_t count = tree.count();
  if (character == '\b') {
    if (length == 0) {
      MessageBeep(0);
    } else {
      size_t cut = length - 1;
      // A double-byte character is removed whole: when the last byte is a trail byte, the cut
      // moves back onto its lead byte. The cursor does not move, as its label also starts with the
      // shorter text.
      if (cut > 0 && IsDBCSTrailByte(searchText, cut)) --cut;
      searchText[cut] = '\0';
    }
    RedrawRow(tree.cursor);
    UpdateWindow(Handle());
    return;
  }
  if (character == '\t') {
    if (!searchText[0]) {
      MessageBeep(0);
      return;
    }
    bool backwards = ShiftDown();
    // FindPrefix tests its starting node too, so Tab begins one node further on, or one back with
    // Shift, wrapping at the ends. Coming back to the cursor means that no other node matches.
    int32_t from = backwards ? (tree.cursor == 1 ? count : tree.cursor - 1)
                             : (tree.cursor == count ? 1 : tree.cursor + 1);
    int32_t found = FindPrefix(from, !backwards);
    if (!found || found == tree.cursor) {
      MessageBeep(0);
      return;
    }
    SetCursor(found);
    return;
  }
  // A double-byte character arrives as one value: lead byte high.
  char bytes[3] = {};
  size_t add = 0;
  if (character > 0xFF) {
    // 0x82A0, for example, is stored as the bytes 0x82 and 0xA0, the order they have in a label.
    bytes[0] = static_cast<char>(character >> 8);
    bytes[1] = static_cast<char>(character & 0xFF);
    add = 2;
  } else {
    bytes[0] = static_cast<char>(character);
    add = 1;
  }
  if (length + add > 262) {
    MessageBeep(0);
    return;
  }
  // The extra byte copied is the NUL from the zeroed array.
  std::memcpy(searchText + length, bytes, add + 1);
  // The search starts at the cursor, so it stays put for as long as its label matches the longer
  // text.
  int32_t found = FindPrefix(tree.cursor, true);
  if (!found) {
    // No label matches, so the new character is taken off again and the earlier text stays.
    searchText[length] = '\0';
    MessageBeep(0);
    RedrawRow(tree.cursor);
    UpdateWindow(Handle());
    return;
  }
  if (found != tree.cursor) {
    SetCursor(found);
  } else {
    RedrawRow(found);
    UpdateWindow(Handle());
  }
}

BOOL TreeListWin::OnCommand(UINT id, UINT, LRESULT*) {
  int32_t count = tree.count();
  // With the half-page setting, 13 rows move the cursor by 6; max keeps the step at 1 or more when
  // only one row fits.
  int page = PickerSettings().TreeScrollHalf ? std::max(1, rows / 2) : rows;
  switch (id) {
    case CMD_CURSOR_UP: SetCursor(std::max(1, tree.cursor - 1)); return TRUE;
    case CMD_CURSOR_DOWN: SetCursor(std::min(count, tree.cursor + 1)); return TRUE;
    case CMD_PAGE_BACK: SetCursor(tree.cursor - page); return TRUE;
    case CMD_PAGE_FORWARD: SetCursor(tree.cursor + page); return TRUE;
    case CMD_CURSOR_FIRST: SetCursor(1); return TRUE;
    case CMD_CURSOR_LAST: SetCursor(count); return TRUE;
    case CMD_SEARCH_START:
      searchMode = 1;
      searchText[0] = '\0';
      RedrawRow(tree.cursor);
      UpdateWindow(Handle());
      return TRUE;
    case CMD_SEARCH_END:
      searchMode = 0;
      RedrawRow(tree.cursor);
      UpdateWindow(Handle());
      return TRUE;
    case CMD_SORT: Sort(); return TRUE;
    case CMD_MAKE_DIR: MakeDirectory(); return TRUE;
    case CMD_TREE_RESCAN: Build(drive, true); return TRUE;
    case CMD_TREE_SAVE: SaveTreeFile(); return TRUE;
    default: return FALSE;
  }
}

BOOL TreeListWin::OnSetFocus(W_Win*) { return TRUE; }

BOOL TreeListWin::OnKey(MessageRecord& record) {
  HWND self = Handle();
  HWND parent = GetParent(self);
  auto command = [&](UINT code, LPARAM param = 0) { SendMessage(self, WM_COMMAND, code, param); };
  if (record.message == WM_CHAR) {
    // Outside a search the key has already acted on WM_KEYDOWN, so its character is only
    // swallowed.
    if (!searchMode) return TRUE;
    unsigned character = static_cast<unsigned>(record.wParam);
    if (character == '\r' || character == 27) return TRUE;
    if (character == ' ' && !searchText[0]) return TRUE;
    SearchChar(character);
    return TRUE;
  }
  if (record.message != WM_KEYDOWN) return FALSE;
  UINT vk = static_cast<UINT>(record.wParam);
  if (searchMode) {
    switch (vk) {
      case VK_RETURN:
      case VK_ESCAPE: command(CMD_SEARCH_END); return TRUE;
      case VK_UP:
      case VK_DOWN:
      case VK_PRIOR:
      case VK_NEXT:
      case VK_LEFT:
      // A movement key ends the search and then leaves this switch to do its usual work in the
      // next one. Other keys stop here, so that typing a K searches for it instead of making a
      // directory; their characters arrive by WM_CHAR.
      case VK_RIGHT: command(CMD_SEARCH_END); break;
      default: return TRUE;
    }
  }
  switch (vk) {
    case VK_RETURN:
      // Posted, so that the dialog closes only after this handler has returned.
      if (parent) PostMessage(parent, WM_COMMAND, IDOK, 0);
      return TRUE;
    case VK_ESCAPE:
      if (parent) PostMessage(parent, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case VK_UP: command(CMD_CURSOR_UP); return TRUE;
    case VK_DOWN: command(CMD_CURSOR_DOWN); return TRUE;
    case VK_PRIOR:
    case VK_LEFT: command(CMD_PAGE_BACK); return TRUE;
    case VK_NEXT:
    case VK_RIGHT: command(CMD_PAGE_FORWARD); return TRUE;
    case 'K': command(CMD_MAKE_DIR); return TRUE;
    case 'L': command(CMD_CHANGE_DRIVE); return TRUE;
    case 'R': command(CMD_TREE_RESCAN); return TRUE;
    case 'S': command(CMD_SORT); return TRUE;
    case 'W': command(CMD_TREE_SAVE); return TRUE;
    case VK_ADD:
    case kVkSemicolon:
    case kVkPeriod: command(CMD_CURSOR_LAST); return TRUE;
    case VK_SUBTRACT:
    case kVkComma:
    case kVkMinus: command(CMD_CURSOR_FIRST); return TRUE;
    case kVkAt: command(CMD_SEARCH_START); return TRUE;
    default: break;
  }
  int number = 0;
  if (vk >= '1' && vk <= '9') number = static_cast<int>(vk - '0');
  // The number pad counts like the upper digit row. A digit is consumed even when NumberedDrive
  // has no drive for it.
  if (vk >= VK_NUMPAD1 && vk <= VK_NUMPAD9) number = static_cast<int>(vk - VK_NUMPAD0);
  if (number) {
    if (int numbered = NumberedDrive(number)) command(CMD_CHANGE_DRIVE, MAKELONG(0, numbered));
    return TRUE;
  }
  return FALSE;
}

BOOL TreeListWin::OnMouse(UINT message, POINT point, UINT) {
  if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) return FALSE;
  SetFocus(Handle());
  // The reverse of the row position in PaintRows: with a margin of 5, lines of 16 and top 10, y =
  // 40 gives 35 / 16 = 2 and so node 13.
  int32_t index = (point.y - topMargin) / std::max<int>(1, lineHeight) + top + 1;
  // The margin needs its own test, since a small negative difference divided by the line height
  // also gives 0 and would hit the first row.
  if (point.y < topMargin || index < 1 || index > tree.count()) return TRUE;
  if (index != tree.cursor) SetCursor(index);
  if (message == WM_LBUTTONDBLCLK) {
    if (HWND parent = GetParent(Handle())) PostMessage(parent, WM_COMMAND, IDOK, 0);
  }
  return TRUE;
}

void TreeListWin::PaintRows(HDC dc, const RECT& client) {
  HBRUSH back = CreateSolidBrush(backColour);
  FillRect(dc, &client, back);
  DeleteObject(back);
  HGDIOBJ oldFont = font_ ? SelectObject(dc, font_) : nullptr;
  SetBkMode(dc, OPAQUE);
  int32_t count = tree.count();
  char text[kTreeLinesSize + DOS_PATH_SIZE + 4];
  // Runs on until a row starts below the client area, so a partly visible last row is drawn as
  // well.
  for (int32_t index = std::max(top + 1, 1); index <= count; ++index) {
    int y = topMargin + (index - top - 1) * lineHeight;
    if (y >= client.bottom) break;
    const TreeNode& node = tree.at(index);
    size_t linesLength = std::strlen(node.lines);
    // The blanks around the label are drawn with it, so the highlight reaches one column past the
    // name on each side.
    int length = std::snprintf(text, sizeof text, "%s %s ", node.lines, node.label());
    bool isCursor = index == tree.cursor;
    bool reversed = isCursor && !searchMode;
    // The connector lines stay as they are; the highlight is the name's.
    SetTextColor(dc, textColour);
    SetBkColor(dc, backColour);
    if (linesLength) TextOut(dc, leftMargin, y, text, static_cast<int>(linesLength));
    SetTextColor(dc, reversed ? backColour : textColour);
    SetBkColor(dc, reversed ? textColour : backColour);
    // Counts one column per byte, as the font is fixed-pitch and a double-byte character takes two
    // columns. A node at depth 2 has 6 prefix bytes and its name part starts 6 columns in.
    TextOut(dc, leftMargin + static_cast<int>(linesLength) * charWidth, y, text + linesLength,
            length - static_cast<int>(linesLength));
    // During a search the cursor row is underlined instead of reversed, which leaves reversed
    // colours free to mark the part matched so far.
    if (isCursor && searchMode) {
      int x = leftMargin + static_cast<int>(linesLength + 1) * charWidth;
      HPEN pen = CreatePen(PS_SOLID, 1, textColour);
      HGDIOBJ oldPen = SelectObject(dc, pen);
      MoveTo(dc, leftMargin, y + lineHeight - 1);
      LineTo(dc, leftMargin + length * charWidth, y + lineHeight - 1);
      // The pen must be out of the device context before it is deleted.
      SelectObject(dc, oldPen);
      DeleteObject(pen);
      if (searchText[0]) {
        SetTextColor(dc, backColour);
        SetBkColor(dc, textColour);
        TextOut(dc, x, y, node.label(), static_cast<int>(std::strlen(searchText)));
      }
    }
  }
  if (oldFont) SelectObject(dc, oldFont);
}

BOOL TreeListWin::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  RECT client;
  GetClientRect(Handle(), &client);
  PaintRows(dc, client);
  EndPaint(Handle(), &ps);
  return TRUE;
}

BOOL TreeListWin::OnScroll(UINT code, int controlId, int position) {
  if (controlId != -1) return FALSE;
  switch (code) {
    case SB_LINEUP:
    // The arrows and page areas move the cursor, not just the view, by the same commands as the
    // keys.
    case SB_TOP: OnCommand(CMD_CURSOR_UP, 0, nullptr); return TRUE;
    case SB_LINEDOWN:
    case SB_BOTTOM: OnCommand(CMD_CURSOR_DOWN, 0, nullptr); return TRUE;
    case SB_PAGEUP: OnCommand(CMD_PAGE_BACK, 0, nullptr); return TRUE;
    case SB_PAGEDOWN: OnCommand(CMD_PAGE_FORWARD, 0, nullptr); return TRUE;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      top = std::clamp<int32_t>(position, 0, std::max(0, scrollMax));
      bottom = top + rows - 1;
      int32_t low = top + 1, high = std::min<int32_t>(top + rows, tree.count());
      if (tree.count() > 0) {
        // Dragging moves the view and pulls the cursor along: with 30 nodes, 12 rows and top 10,
        // nodes 11 to 22 are in view, so a cursor on 5 goes to 11. The inner max keeps the upper
        // limit from falling below the lower one, which std::clamp requires.
        int32_t clamped = std::clamp(tree.cursor, low, std::max(low, high));
        if (clamped != tree.cursor) {
          tree.cursor = clamped;
          NotifyParent();
        }
      }
      UpdateScrollBar();
      InvalidateRect(Handle(), nullptr, FALSE);
      // Paints at once, so the rows follow the thumb while it is dragged.
      UpdateWindow(Handle());
      return TRUE;
    }
    default: return TRUE;
  }
}

BOOL TreeListWin::OnSize(const RECT&, UINT) {
  Layout();
  // From 0, KeepCursorVisible scrolls down only as far as the cursor needs with the new row count:
  // node 30 with 12 rows gives top 18.
  top = 0;
  KeepCursorVisible();
  InvalidateRect(Handle(), nullptr, FALSE);
  return TRUE;
}

BOOL TreeListWin::OnOtherMessage(MessageRecord& record) {
  if (record.message == WM_GETDLGCODE) {
    // Without this the dialog's keyboard handling would take Enter, Esc, Tab and the arrow keys
    // before OnKey sees them.
    record.result = DLGC_WANTALLKEYS;
    return TRUE;
  }
  if (record.message == WM_ERASEBKGND) {
    // Reports the background as erased; PaintRows fills it together with the rows, which avoids
    // flicker.
    record.result = 1;
    return TRUE;
  }
  return FALSE;
}
