/*
 * Reads a folder or an archive into a list window, keeps the cursor, marks and scroll position in
 * step with it, and paints it. ReadPath and CheckForChanges both put new entries in place and end
 * in AfterRead, which sorts, counts, lays out, places the cursor and notifies the parent, in that
 * order. Marks cross a read by name: MarkedNames before the entries are replaced, RestoreMarks
 * after, and TakeFolderFigures counts them again. A folder watch spares reads of a folder where
 * nothing happened. Item and cursor numbers start at 1.
 */
#include "views/file_list_win.h"

#include "views/drag_drop.h"

#include "archive/archive_view.h"
#include "views/list_archive.h"

#include "framework/w_app.h"
#include "framework/w_lib.h"
#include "base/drives.h"
#include "listing/format.h"
#include "listing/format_draw.h"
#include "views/list_paint.h"
#include "listing/read_listing.h"
#include "views/folder_watch.h"
#include "views/list_paths.h"
#include "win16/dos.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/messages.h"
#include "win16/scrollbar.h"
#include "win16/shell.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

const char kClassName[] = "FileListWin";
const char kWindowText[] = "Kovra:List";
const char kNoLabel[] = "No.Label";
// How long the status waits for the drive's figures (once: while a drive
// that did not answer is still being asked, the status does not wait).
constexpr unsigned kDiskFiguresWaitMs = 300;
// "ドライブ %c: の準備が出来ていません"
const char kDriveNotReady[] =
    "\x83h\x83\x89\x83" "C\x83u %c: \x82\xCC\x8F\x80\x94\xF5\x82\xAA\x8Fo\x97\x88\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1";

// The drive number (A = 1) of the first byte of `path`; 0 for none.
int DriveOf(const char* path) {
  int c = static_cast<unsigned char>(path[0]);
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0;
}

bool SameNameIgnoringAsciiCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'a' && x <= 'z') x -= 'a' - 'A';
    if (y >= 'a' && y <= 'z') y -= 'a' - 'A';
    if (x != y) return false;
    if (!x) return true;
  }
}

// The statistics of a read, moved from one listing to another with its entries.
void TakeListing(Listing& to, Listing& from) {
  // Emptied before the swap, so `from` is left with no entries. The owner window is not copied;
  // `to` keeps its own.
  to.Clear();
  to.SwapEntries(from);
  to.mode = from.mode;
  to.entryCount = from.entryCount;
  to.totalSize = from.totalSize;
  to.newest = from.newest;
  to.maxDirLength = from.maxDirLength;
  to.maxStemLength = from.maxStemLength;
  to.maxExtLength = from.maxExtLength;
}

}  // namespace

FileListWin::FileListWin(W_Win* parent, UINT id, const ListEnvironment& environment)
    : W_Win(kClassName, parent, id), environment_(environment) {
  create_.classStyle |= CS_DBLCLKS;
  create_.classBackground = nullptr;
  create_.style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
  // Makes the window accept dropped files, which reach it as WM_DROPFILES in OnOtherMessage.
  create_.exStyle = WS_EX_ACCEPTFILES;
  create_.title = kWindowText;
  create_.x = 0;
  create_.y = 0;
  create_.right = 1;
  create_.bottom = 1;
}

FileListWin::~FileListWin() {
  FolderWatchStop(watch_);
  listing.Clear();
  ListArchiveWindow view(*this);
  RemoveWindowTempDirs(view);
  if (font_) DeleteObject(font_);
}

BOOL FileListWin::CreateAt(const char* initialPath, HWND control) {
  // Either takes over an existing control or creates a window of its own; the rest is the same for
  // both.
  if (control) {
    if (!Attach(control)) return FALSE;
    SetWindowText(control, kWindowText);
  } else if (!Create()) {
    return FALSE;
  }
  listing.owner = Handle();
  listing.mode = LISTING_DIRECTORY;
  MeasureFont();
  InitSortFromSettings();

  std::strcpy(filter, "*.*");
  path[0] = '\0';
  HWND owner = GetParent(Handle());
  if (initialPath && initialPath[0]) {
    if (CheckDrive(DriveOf(initialPath), true, owner)) {
      if (ChangeDirectory(initialPath, false)) {
        // DOS reports the folder just entered, so a relative or oddly written start path becomes a
        // full one.
        _dos_getdcwd(static_cast<unsigned>(DriveOf(initialPath)), path, sizeof path);
      } else if (IsBrowsableArchive(initialPath)) {
        Cp932CopyCut(path, initialPath, sizeof path);
      }
    }
  }
  if (!path[0]) {
    char windows[DOS_PATH_SIZE] = {};
    GetWindowsDirectory(windows, sizeof windows);
    // Falls back to the root of the drive that holds Windows: the first three bytes of
    // "C:\WINDOWS" give "C:\".
    std::memcpy(path, windows, 3);
    path[3] = '\0';
  }
  searchMode = 0;
  busy = 0;
  // Nothing has been read yet, so this sets up an empty list. everRead_ stays false, which makes
  // the first CheckForChanges on a folder read it in full.
  AfterRead(false, true);
  PostMessage(Handle(), WM_COMMAND, CMD_UPDATE_CHECK, 0);
  return TRUE;
}

void FileListWin::MeasureFont() {
  const SettingsRecord& s = settings();
  LOGFONT lf{};
  lf.lfHeight = s.ListFontSize;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  Cp932CopyCut(lf.lfFaceName, s.ListFontName, sizeof lf.lfFaceName);
  HFONT created = CreateFontIndirect(&lf);
  // A failed creation keeps the old font, and the sizes below are then measured with that one.
  if (created) {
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
  // At least 1 even when nothing could be measured, because OnPaint and the layout work in units
  // of these sizes.
  metrics.lineHeight = std::max<int>(1, tm.tmHeight);
  metrics.charWidth = std::max<int>(1, tm.tmAveCharWidth);
  metrics.leftMargin = metrics.charWidth;
  metrics.topMargin = metrics.lineHeight / 3;
}

void FileListWin::InitSortFromSettings() {
  InitSortState(sortState, settings());
  displayItems = DisplayItemsFromSettings(settings());
  metrics.itemWidth = ItemWidthCells(displayItems);
}

// ---- Reading ----------------------------------------------------------------

bool FileListWin::Refresh(bool allowProgress, bool resetCursor, bool reportNotReady) {
  return ReadPath(path, allowProgress, resetCursor, reportNotReady, false);
}

bool FileListWin::RefreshKeepingMarks() {
  // What another instance changed shows at once.
  bool read = ReadPath(path, false, false, false, true);
  // ReadPath was called without progress, and AfterRead takes that same flag as its request to
  // repaint, so the repaint is asked for here.
  if (read) InvalidateRect(Handle(), nullptr, FALSE);
  return read;
}

// Checks the drive, enters the folder or recognises an archive, then reads. Until the read has
// succeeded `path`, the old watch and the remembered folder stay untouched, so a false result
// leaves the window on what it showed.
bool FileListWin::ReadPath(const char* target, bool allowProgress, bool resetCursor, bool reportNotReady,
                           bool keepMarks) {
  char candidate[DOS_PATH_SIZE];
  // Works on a copy because `target` may be the window's own `path`, which must not change before
  // the read succeeds.
  Cp932CopyCut(candidate, target, sizeof candidate);
  const int drive = DriveOf(candidate);
  if (!CheckDrive(drive, false, Handle())) {
    // A path without a drive letter has number 0 and is reported as drive A; drive 3 is reported
    // as C.
    if (reportNotReady) ShowError(kDriveNotReady, 'A' + std::max(drive, 1) - 1);
    return false;
  }
  if (ChangeDirectory(candidate, true)) {
    char current[DOS_PATH_SIZE] = {};
    // Takes the folder's full path as DOS reports it, but only if the answer is for the drive that
    // was asked about.
    if (_dos_getdcwd(static_cast<unsigned>(drive), current, sizeof current) == 0 && DriveOf(current) == drive) {
      std::memcpy(candidate, current, sizeof candidate);
    }
  } else if (IsBrowsableArchive(candidate)) {
    // An archive is read by the archive view's reader.
  } else {
    return false;
  }
  std::vector<std::string> marked;
  // Collected now, since the read replaces the entries that carry the marks.
  if (keepMarks) marked = MarkedNames();
  // The watch starts before the read, so a change made while it reads is
  // not missed.
  const FolderWatch watch = FolderWatchStart(candidate);
  if (!ReadListing(listing, candidate, filter, allowProgress)) {
    // Only the new watch ends here; the old one goes on guarding the folder that is still shown.
    FolderWatchStop(watch);
    return false;
  }
  // The path is taken only now: a folder that can be entered but not read
  // leaves the window on its old folder with its old entries.
  std::memcpy(path, candidate, sizeof path);
  FolderWatchStop(watch_);
  watch_ = watch;
  RememberFolder();
  // Must come before AfterRead, whose count of the marks depends on the flag that RestoreMarks
  // sets.
  if (keepMarks) RestoreMarks(marked);
  everRead_ = true;
  AfterRead(allowProgress, resetCursor);
  return true;
}

void FileListWin::RememberFolder() {
  const int drive = DriveOf(path);
  if (drive < 1 || !environment_.lastDirByDrive) return;
  // A reference into the table by drive, so the buffer allocated on a drive's first use stays
  // there for later calls. Drive A is slot 0.
  char*& slot = environment_.lastDirByDrive[drive - 1];
  if (!slot) slot = static_cast<char*>(AllocMemory(DOS_PATH_SIZE));
  if (slot) Cp932CopyCut(slot, path, DOS_PATH_SIZE);
}

void FileListWin::AfterRead(bool repaint, bool resetCursor) {
  SortListing(listing, sortState, settings());
  metrics.itemWidth = ItemWidthCells(displayItems);
  // Resets the marks' count and size, so it has to run before the parent is told to fetch new
  // figures.
  TakeFolderFigures();
  if (resetCursor) cursor = 1;
  Layout(repaint);
  const int32_t count = listing.count();
  // A name waiting for the cursor goes before the old position. Otherwise a cursor past the end of
  // a shorter list moves to the last item.
  if (pendingName[0] && count > 0) {
    CursorToName(pendingName);
  } else if (cursor > 1 && count > 0) {
    cursor = std::min(cursor, count);
  }
  if (cursor < 1) cursor = 1;
  ScrollToCursor(false);
  pendingName[0] = '\0';
  if (repaint) InvalidateRect(Handle(), nullptr, FALSE);
  HWND parent = GetParent(Handle());
  // A parent that is not visible gets no notifications.
  if (parent && IsWindowVisible(parent)) {
    NotifyParent(LIST_NOTIFY_DIR_CHANGED);
    NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
    NotifyParent(LIST_NOTIFY_FILTER_CHANGED);
  }
}

void FileListWin::TakeFolderFigures() {
  const int drive = DriveOf(path);
  if (drive >= 1) {
    unsigned drives = 0;
    // Makes the folder's drive the current DOS drive.
    _dos_setdrive(static_cast<unsigned>(drive), &drives);
  }
  // Labels live in a drive's root only, so the root is asked whatever
  // folder is listed.
  std::strcpy(volumeLabel, kNoLabel);
  if (drive >= 1) {
    const char root[] = {static_cast<char>('A' + drive - 1), ':', '\\', '*', '.', '*', '\0'};
    find_t found{};
    if (_dos_findfirst(root, _A_VOLID, &found) == 0) {
      Cp932CopyCut(volumeLabel, found.name, sizeof volumeLabel);
      _dos_findclose(&found);
    }
  }
  entryCount = listing.entryCount;
  totalSize = listing.totalSize;
  markCount = 0;
  markedSize = 0;
  // A fresh read is unmarked unless marks were carried over by name.
  if (!marksCarried_) return;
  marksCarried_ = false;
  for (EntryNode* node = listing.head(); node; node = node->next) {
    if (!node->entry.marked) continue;
    ++markCount;
    markedSize += static_cast<double>(node->entry.size);
  }
}

std::vector<std::string> FileListWin::MarkedNames() const {
  std::vector<std::string> names;
  if (markCount == 0) return names;
  for (EntryNode* node = listing.head(); node; node = node->next) {
    if (node->entry.marked) names.emplace_back(node->entry.name);
  }
  return names;
}

void FileListWin::RestoreMarks(const std::vector<std::string>& names) {
  if (names.empty()) return;
  // Tells the next TakeFolderFigures to count the marks instead of leaving the totals at zero.
  // With no names the flag stays off.
  marksCarried_ = true;
  std::unordered_set<std::string> wanted(names.begin(), names.end());
  for (EntryNode* node = listing.head(); node; node = node->next) {
    FileEntry& entry = node->entry;
    // The parent entry is never marked again, whatever its name. A name no longer in the listing
    // is simply dropped.
    if (!(entry.attributes & CLASS_PARENT) && wanted.count(entry.name)) entry.marked = 1;
  }
}

// Reads into a separate listing, so the one on screen stays whole while the two are compared.
bool FileListWin::ReadFresh(Listing& fresh) {
  if (!CheckDrive(DriveOf(path), false, Handle())) return false;
  return ReadListing(fresh, path, filter, false);
}

void FileListWin::CheckForChanges() {
  if (listing.mode != LISTING_DIRECTORY) {
    CheckArchiveForChanges();
    return;
  }
  if (!everRead_) {
    Refresh(false, false, false);
    return;
  }
  // Nothing happened in the folder since it was read: no read at all.
  if (FolderWatchUnchanged(watch_)) return;
  if (!watch_) watch_ = FolderWatchStart(path);
  // Re-armed before the read: what changes while it reads shows next time.
  FolderWatchRearm(watch_);
  Listing fresh(Handle());
  if (!ReadFresh(fresh)) {
    // The next check reads again whatever the watch says.
    FolderWatchStop(watch_);
    watch_ = 0;
    return;
  }
  // Same number of entries, same total size and nothing newer counts as unchanged: the fresh
  // listing is dropped and the screen is not touched.
  if (listing.newest >= fresh.newest && listing.totalSize == fresh.totalSize && listing.count() == fresh.count()) {
    return;
  }
  // Nobody asked for this read: the marks of the entries still there stay.
  const std::vector<std::string> marked = MarkedNames();
  // From here the old entries are gone, which is why the marked names were taken first.
  TakeListing(listing, fresh);
  RestoreMarks(marked);
  const int32_t count = listing.count();
  // Keeps the position rather than the name; in an empty list the cursor stays at 1.
  cursor = std::clamp(cursor, 1, std::max(1, count));
  AfterRead(true, false);
}

void FileListWin::CheckArchiveForChanges() {
  // The ".." entry carries the archive file's own date and time: another
  // date means the archive was written since it was read.
  if (!ArchiveChangedOnDisk(listing, path)) return;
  if (!RefreshKeepingMarks()) ChangeWindowPath(nullptr, true);
}

// ---- Geometry -----------------------------------------------------------------

void FileListWin::Layout(bool resetScroll) {
  RECT client{0, 0, 0, 0};
  GetClientRect(Handle(), &client);
  geometry.rowLayout = IsRowLayout(listing.mode, displayItems);
  geometry.count = listing.count();
  metrics.itemWidth = ItemWidthCells(displayItems);
  LayOutList(geometry, client.right - client.left, client.bottom - client.top, metrics, resetScroll);
  UpdateScrollBars();
}

// The last values given to the bars are remembered and only differences passed on, since each call
// redraws a bar. Ranges go before positions, because Windows limits a position to the range in
// force.
void FileListWin::UpdateScrollBars() {
  const int hRange = ScrollBarRange(geometry.hScrollMax);
  const int vRange = ScrollBarRange(geometry.vScrollMax);
  if (hRange != barRangeH_) {
    SetScrollRange(Handle(), SB_HORZ, 0, hRange, TRUE);
    barRangeH_ = hRange;
  }
  if (vRange != barRangeV_) {
    SetScrollRange(Handle(), SB_VERT, 0, vRange, TRUE);
    barRangeV_ = vRange;
  }
  const int hPos = ScrollBarPosition(geometry.hScroll, geometry.hScrollMax);
  const int vPos = ScrollBarPosition(geometry.vScroll, geometry.vScrollMax);
  if (hPos != barPosH_) {
    SetScrollPos(Handle(), SB_HORZ, hPos, TRUE);
    barPosH_ = hPos;
  }
  if (vPos != barPosV_) {
    SetScrollPos(Handle(), SB_VERT, vPos, TRUE);
    barPosV_ = vPos;
  }
}

void FileListWin::ScrollToCursor(bool updateNow) {
  // The signed number of rows, or of columns in the multi-column layout, that the view moved to
  // show the cursor; 0 if it was already in view.
  const int32_t moved = FollowCursor(geometry, cursor);
  if (moved != 0) {
    RECT client{0, 0, 0, 0};
    GetClientRect(Handle(), &client);
    const int32_t span = geometry.rowLayout ? geometry.rowsPerColumn : std::max<int32_t>(1, geometry.columnsVisible);
    // After a move of a full view or more, no drawn item could be reused. Smaller moves shift the
    // pixels and repaint only the uncovered strip: 3 rows of 16 pixels shift the picture up by 48.
    if (moved >= span || -moved >= span) {
      InvalidateRect(Handle(), nullptr, FALSE);
    } else if (geometry.rowLayout) {
      // The margin stays out of the scrolled area, or item pixels would be moved into it.
      RECT items{client.left, client.top + metrics.topMargin, client.right, client.bottom};
      ScrollWindow(Handle(), 0, -moved * metrics.lineHeight, &items, &items);
    } else {
      RECT items{client.left + metrics.leftMargin, client.top, client.right, client.bottom};
      ScrollWindow(Handle(), -moved * metrics.charWidth * metrics.itemWidth, 0, &items, &items);
    }
  }
  UpdateScrollBars();
  if (updateNow && moved != 0) UpdateWindow(Handle());
}

void FileListWin::ShowMovedView() {
  UpdateScrollBars();
  RECT client{0, 0, 0, 0};
  GetClientRect(Handle(), &client);
  // The items' area: below the top margin, right of the left margin in the
  // multi-column layout (a row fills the width), down to the last row a
  // column holds, or to the bottom where a row layout shows part of one more.
  RECT items{geometry.rowLayout ? client.left : client.left + metrics.leftMargin, client.top + metrics.topMargin,
             client.right, client.bottom};
  if (!geometry.rowLayout) {
    // Computed in 64 bits, so a very large row count cannot overflow before the limit to the
    // client height is applied.
    const int64_t bottom = metrics.topMargin + static_cast<int64_t>(geometry.rowsPerColumn) * metrics.lineHeight;
    items.bottom = static_cast<int>(std::min<int64_t>(bottom, client.bottom));
  }
  InvalidateRect(Handle(), &items, FALSE);
}

void FileListWin::ClampCursorToView() {
  UpdateVisibleRange(geometry);
  const int32_t clamped = ClampCursorToRange(geometry, cursor);
  // The parent hears of it only if the cursor really had to move.
  if (clamped != cursor && listing.count() > 0) {
    cursor = clamped;
    NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
  }
}

int32_t FileListWin::HitTest(int x, int y) const { return HitTestList(geometry, metrics, x, y); }

void FileListWin::GetDirStatus(DirStatus* out) const {
  std::memset(out, 0, sizeof *out);
  Cp932CopyCut(out->path, path, sizeof out->path);
  Cp932CopyCut(out->volumeLabel, volumeLabel, sizeof out->volumeLabel);
  // A drive that does not answer must not hold the window up.
  out->figuresPending = !DriveFiguresWithin(path, kDiskFiguresWaitMs, &out->driveTotal, &out->driveFree);
  out->totalSize = totalSize;
  out->markedSize = markedSize;
  out->entryCount = entryCount;
  out->markCount = markCount;
}

// ---- The cursor -----------------------------------------------------------------

bool FileListWin::SetCursor(int32_t index) {
  const int32_t count = listing.count();
  if (count == 0) return false;
  // Out of range numbers go to the first or last item, so a caller may step past either end. The
  // result is false when this leaves the cursor where it was.
  index = std::clamp(index, 1, count);
  if (index == cursor) return false;
  const int32_t old = cursor;
  cursor = index;
  // Drawn after `cursor` has changed, so the old item loses its highlight, and before the scroll,
  // which would otherwise move the highlighted pixels along.
  RedrawItem(old);
  ScrollToCursor(false);
  RedrawItem(cursor);
  NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
  return true;
}

bool FileListWin::CursorToName(const char* name) {
  int32_t index = 1;
  for (EntryNode* node = listing.head(); node; node = node->next, ++index) {
    if (SameNameIgnoringAsciiCase(node->entry.name, name)) {
      SetCursor(index);
      // True means that the name was found, even if the cursor was already on it.
      return true;
    }
  }
  return false;
}

void FileListWin::RedrawItem(int32_t index) {
  if (index < 1 || index > listing.count() || !IsWindowVisible(Handle())) return;
  // No paint DC here: this draws at once, outside WM_PAINT.
  ListPaintView view = PaintView(nullptr);
  DrawItem(view, index, index == cursor);
}

void FileListWin::NotifyParent(UINT code) const {
  HWND parent = GetParent(Handle());
  // Posted, so the parent reacts only after the current change is complete and may safely ask for
  // the new state.
  if (parent) PostMessage(parent, WM_COMMAND, code, MAKELONG(HANDLE_VALUE(parent), 0));
}

// ---- Painting and scroll bars ---------------------------------------------------

ListPaintView FileListWin::PaintView(HDC dc) const {
  ListPaintView view;
  view.window = Handle();
  view.paintDC = dc;
  view.listing = const_cast<Listing*>(&listing);
  view.settings = &settings();
  view.font = font_;
  view.displayItems = displayItems;
  view.lineHeight = static_cast<int16_t>(metrics.lineHeight);
  view.charWidth = static_cast<int16_t>(metrics.charWidth);
  view.itemWidth = static_cast<int16_t>(metrics.itemWidth);
  view.leftMargin = static_cast<int16_t>(metrics.leftMargin);
  view.topMargin = static_cast<int16_t>(metrics.topMargin);
  // The view holds 16-bit sizes, so a larger count is limited: 40000 rows become 32767 instead of
  // a negative number.
  view.rowsPerColumn = static_cast<int16_t>(std::min<int32_t>(geometry.rowsPerColumn, INT16_MAX));
  view.hScroll = geometry.hScroll;
  view.vScroll = geometry.vScroll;
  view.firstVisible = geometry.firstVisible;
  view.lastVisible = geometry.lastVisible;
  view.cursor = cursor;
  view.searchMode = searchMode;
  view.searchText = searchText;
  return view;
}

BOOL FileListWin::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  if (!dc) return TRUE;
  ListPaintView view = PaintView(dc);
  // Only the items the update region touches are drawn: a scroll by one row
  // repaints one row, not the window.
  if (geometry.rowLayout && listing.count() > 0) {
    const int top = std::max(0, static_cast<int>(ps.rcPaint.top) - metrics.topMargin);
    const int bottom = std::max(0, static_cast<int>(ps.rcPaint.bottom) - metrics.topMargin);
    const int lineHeight = std::max(1, metrics.lineHeight);
    // Turns the update region into item numbers. With a margin of 5, lines of 16 and a scroll of
    // 10, a region from 37 to 53 gives 32 and 48 below the margin, so first and last are both item
    // 13. The -1 below is there because the region's bottom edge is exclusive.
    view.firstVisible = std::max(geometry.firstVisible, geometry.vScroll + 1 + top / lineHeight);
    view.lastVisible = std::min(geometry.lastVisible, geometry.vScroll + 1 + (bottom - 1) / lineHeight);
    // A region that touches no item, such as the margin or the space below the list, would give an
    // inverted range; one item is drawn instead.
    if (view.lastVisible < view.firstVisible) view.lastVisible = view.firstVisible;
  }
  EraseAroundItems(dc, view);
  PaintListing(view, false);
  EndPaint(Handle(), &ps);
  return TRUE;
}

void FileListWin::EraseAroundItems(HDC dc, const ListPaintView& view) const {
  // Every item fills its own cell, so only what lies around the cells is
  // erased: a page of items is drawn once, not over a cleared window.
  RECT client{0, 0, 0, 0};
  GetClientRect(Handle(), &client);
  // Cutting the cells out of the clip region lets a single fill reach just the space around them.
  // The saved state must come back at the end, or PaintListing could not draw in those cells.
  const int saved = SaveDC(dc);
  const int32_t count = listing.count();
  if (count > 0) {
    const int32_t rows = geometry.rowsPerColumn;
    const PaintRange range = PaintRangeFor(geometry.rowLayout, view.firstVisible, view.lastVisible, rows, count);
    const int lh = metrics.lineHeight, tm = metrics.topMargin, lm = metrics.leftMargin;
    if (geometry.rowLayout && range.last >= range.first) {
      // For item 13 at a scroll of 10 this cuts out 37 to 53, the band OnPaint derived the item
      // from.
      ExcludeClipRect(dc, client.left, tm + (range.first - 1 - geometry.vScroll) * lh, client.right,
                      tm + (range.last - geometry.vScroll) * lh);
    } else if (range.last >= range.first) {
      const int cell = metrics.charWidth * metrics.itemWidth;
      // Items run down the columns. With 20 rows and items 21 to 50, column 1 is cut out whole and
      // column 2 only for rows 0 to 9, so the rest of that column is erased.
      for (int32_t column = (range.first - 1) / rows; column <= (range.last - 1) / rows; ++column) {
        const int32_t firstRow = std::max(range.first - 1 - column * rows, 0);
        const int32_t lastRow = std::min(range.last - 1 - column * rows, rows - 1);
        const int left = lm + static_cast<int>(column - geometry.hScroll) * cell;
        ExcludeClipRect(dc, left, tm + firstRow * lh, left + cell, tm + (lastRow + 1) * lh);
      }
    }
  }
  HBRUSH brush = CreateSolidBrush(ListingBackground(listing.mode == LISTING_ARCHIVE, settings()));
  if (brush) {
    FillRect(dc, &client, brush);
    DeleteObject(brush);
  }
  RestoreDC(dc, saved);
}

BOOL FileListWin::OnSize(const RECT&, UINT) {
  Layout(true);
  // The layout has reset the scroll position, so the cursor's item is brought back into view.
  ScrollToCursor(false);
  InvalidateRect(Handle(), nullptr, FALSE);
  return TRUE;
}

BOOL FileListWin::OnScroll(UINT code, int controlId, int position) {
  if (busy) return TRUE;
  // The window's own bars arrive as -1 for the vertical one and -2 for the horizontal one.
  const bool horizontal = controlId == -2;
  if (controlId != -1 && controlId != -2) return FALSE;
  UINT command = 0;
  switch (code) {
    // Arrows and paging become cursor and page commands posted to this window, so the view moves
    // through the command path. Only dragging the thumb sets the scroll position directly.
    case SB_LINEUP:
    case SB_TOP: command = horizontal ? CMD_COLUMN_BACK : CMD_CURSOR_UP; break;
    case SB_LINEDOWN:
    case SB_BOTTOM: command = horizontal ? CMD_COLUMN_FORWARD : CMD_CURSOR_DOWN; break;
    case SB_PAGEUP: command = horizontal ? CMD_PAGE_BACK : CMD_COLUMN_BACK; break;
    case SB_PAGEDOWN: command = horizontal ? CMD_PAGE_FORWARD : CMD_COLUMN_FORWARD; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      if (horizontal) {
        geometry.hScroll = ScrollFromBar(position, geometry.hScrollMax);
      } else {
        geometry.vScroll = ScrollFromBar(position, geometry.vScrollMax);
      }
      // The cursor follows into the visible range, so the next cursor key does not make the view
      // jump back.
      ClampCursorToView();
      // While the thumb is dragged Windows moves it on its own, so the remembered positions no
      // longer match the bars. With -1 both are set again.
      barPosH_ = barPosV_ = -1;
      UpdateScrollBars();
      InvalidateRect(Handle(), nullptr, FALSE);
      // Paints now rather than when the queue is empty, so the list keeps up with the thumb.
      UpdateWindow(Handle());
      return TRUE;
    }
    default: return TRUE;
  }
  PostMessage(Handle(), WM_COMMAND, command, 0);
  return TRUE;
}

BOOL FileListWin::OnSetFocus(W_Win*) { return TRUE; }

BOOL FileListWin::OnOtherMessage(MessageRecord& record) {
  switch (record.message) {
    // Asks a dialog to leave all keys, such as Enter, Tab and the arrows, to the list.
    case WM_GETDLGCODE: record.result = DLGC_WANTALLKEYS; return TRUE;
    case WM_DROPFILES:
      // lParam goes along because a drop sent by this program carries the sender's Ctrl and Shift
      // in it.
      OnDroppedFiles(*this, reinterpret_cast<HDROP>(record.wParam), record.lParam);
      return TRUE;
    default: return FALSE;
  }
}

