// The frame window: creation defaults of a main window, the document title,
// the standard frame commands and the owner-drawn item list.
#include "framework/w_app.h"
#include "framework/w_dlg.h"
#include "framework/w_dlg_common.h"
#include "framework/w_gdi.h"
#include "framework/w_lib.h"
#include "framework/w_odraw.h"
#include "framework/w_win.h"

#include <cstdio>
#include <cstring>

namespace {

// The standard frame commands.
constexpr UINT kCloseCommand = 41060;
constexpr UINT kNewCommand = 41061;
constexpr UINT kOpenCommand = 41062;
constexpr UINT kSaveCommand = 41063;
constexpr UINT kSaveAsCommand = 41064;
constexpr UINT kPrintCommand = 41065;
constexpr UINT kExitCommand = 41066;
constexpr UINT kFirstEditCommand = 41070;
constexpr UINT kLastEditCommand = 41074;
constexpr UINT kAboutCommand = 41080;
constexpr UINT kMemoryReportCommand = 41082;

// Keyboard mouse movement never jumps further than this in one press.
constexpr int kMaxMouseStep = 64;

}  // namespace

// Only the creation template is filled here; the window itself appears at Create(). A null app
// makes both LoadIcon lookups go to the system's own resources.
W_MainWin::W_MainWin(const char* className) : W_Win(className, nullptr, 0) {
  W_App* app = W_App::Current();
  create_.menuName = "AppMenu";
  create_.classIcon = LoadIcon(app ? app->instance : nullptr, "AppIcon");
  if (!create_.classIcon) create_.classIcon = LoadIcon(nullptr, IDI_APPLICATION);
  create_.style = WS_OVERLAPPEDWINDOW;
}

W_MainWin::~W_MainWin() = default;

// Posting the quit message ends the program's message loop, so a second frame window that may
// close on its own needs SetSuppressQuit. The 0 lets the previous procedure see the message as
// well.
BOOL W_MainWin::OnDestroy() {
  if (!suppressQuit_) PostQuitMessage(0);
  return 0;
}

void W_MainWin::AddOwnerDrawItem(W_OwnerDrawItem* item) { LinkOwnerDrawItem(ownerDrawItems_, item); }

W_OwnerDrawItem* W_MainWin::OwnerDrawItemFor(UINT controlId) const {
  return FindOwnerDrawItem(ownerDrawItems_, controlId);
}

// ShowCursor keeps a counter, so without a mouse each activation must be paired with a
// deactivation. The raised counter shows the cursor that OnKey moves with the arrow keys. A window
// activated while minimized does not take the focus.
BOOL W_MainWin::OnActivate(UINT state, BOOL minimized) {
  if (!GetSystemMetrics(SM_MOUSEPRESENT)) ShowCursor(state != WA_INACTIVE);
  if (state != WA_INACTIVE && !minimized) {
    SetFocus(Handle());
    return 1;
  }
  return 0;
}

// The answer is 1 even when CanClose() refuses. With 0 the previous procedure would get WM_CLOSE,
// and the default handling destroys the window.
BOOL W_MainWin::OnClose() {
  if (CanClose()) Destroy();
  return 1;
}

BOOL W_MainWin::OnCommand(UINT id, UINT, LRESULT*) {
  switch (id) {
    case kCloseCommand:
    // Going through WM_CLOSE makes OnClose ask CanClose() first, so unsaved changes are not
    // dropped. SendMessage returns after the close, when the window may already be gone.
    case kExitCommand: SendMessage(Handle(), WM_CLOSE, 0, 0); return 1;
    case kNewCommand: return FileNew();
    case kOpenCommand: return FileOpen();
    case kSaveCommand: return fileName_[0] ? FileSave() : FileSaveAs();
    case kSaveAsCommand: return FileSaveAs();
    case kPrintCommand: return FilePrint();
    case kAboutCommand: {
      W_App* app = W_App::Current();
      // The framework's about box; without its template only a beep.
      if (!FindResource(app ? app->instance : nullptr, "DLGABOUT", RT_DIALOG)) {
        MessageBeep(0);
        return 1;
      }
      W_Dlg about("DLGABOUT", this);
      about.Create();
      return 1;
    }
    case kMemoryReportCommand: W_App::MemoryReport(); return 1;
    default: break;
  }
  // Both ends belong to the range: 41070 to 41074 reach EditCommand, and other identifiers fall
  // through to the previous procedure with 0.
  if (id >= kFirstEditCommand && id <= kLastEditCommand) return EditCommand(id);
  return 0;
}

// Arrow keys move the mouse cursor, faster the longer a key is held. With a repeat count of 1 the
// first press moves 1 pixel, the next 2, then 3, up to 64. Releasing a key, arrow or not, sets the
// step back to 1.
BOOL W_MainWin::OnKey(MessageRecord& r) {
  if (r.message == WM_KEYUP) {
    mouseStep_ = 1;
    return 0;
  }
  if (r.message != WM_KEYDOWN) return 0;
  int dx = 0, dy = 0;
  switch (r.wParam) {
    case VK_LEFT: dx = -1; break;
    case VK_RIGHT: dx = 1; break;
    case VK_UP: dy = -1; break;
    case VK_DOWN: dy = 1; break;
    default: return 0;
  }
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(Handle(), &at);
  RECT client;
  GetClientRect(Handle(), &client);
  at.x += dx * mouseStep_;
  at.y += dy * mouseStep_;
  if (at.x < client.left) at.x = client.left;
  if (at.y < client.top) at.y = client.top;
  // The right and bottom edges lie outside the client area: in one 200 pixels wide the cursor
  // stops at 199.
  if (at.x >= client.right) at.x = client.right - 1;
  if (at.y >= client.bottom) at.y = client.bottom - 1;
  ClientToScreen(Handle(), &at);
  SetCursorPos(at.x, at.y);
  // The low word of lParam counts the key presses merged into this message, and 0 is taken as 1.
  // The new step counts from the next press: step 62 with a repeat of 5 would be 67 and is held at
  // 64.
  int repeat = LOWORD(r.lParam) ? LOWORD(r.lParam) : 1;
  mouseStep_ = mouseStep_ + repeat > kMaxMouseStep ? kMaxMouseStep : mouseStep_ + repeat;
  return 1;
}

// Runs whenever the menu is about to open, so changing the modified flag needs no menu update of
// its own.
BOOL W_MainWin::OnInitMenu(HMENU menu) {
  EnableMenuItem(menu, kSaveCommand, MF_BYCOMMAND | (modified_ ? MF_ENABLED : MF_GRAYED));
  return 0;
}

BOOL W_MainWin::OnMenuSelect(UINT item, UINT flags) {
  if (!statusLine_) return 0;
  char text[256] = {};
  MenuHelpText(text, item, flags);
  SetWindowText(statusLine_, text);
  return 1;
}

BOOL W_MainWin::OnPaint() {
  PaintContext context(this);
  Paint(context);
  return 1;
}

// Non-zero lets the window close. After Yes the answer is that of the save itself, so a save
// returning 0 keeps the window open. No drops the changes; Cancel, or a box that could not be
// shown, keeps the window.
BOOL W_MainWin::CanClose() {
  if (!modified_) return 1;
  MessageBeep(0);
  // The fixed text around the name takes 17 bytes and the terminator one, so the 32 extra bytes
  // hold it beside the longest name.
  char question[DOS_PATH_SIZE + 32];
  if (fileName_[0]) {
    std::snprintf(question, sizeof question, "Save changes to %s?", fileName_);
  } else {
    std::snprintf(question, sizeof question, "Save changes?");
  }
  switch (MessageBox(Handle(), question, titlePrefix_, MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES: return fileName_[0] ? FileSave() : FileSaveAs();
    case IDNO: return 1;
    default: return 0;
  }
}

BOOL W_MainWin::OnOtherMessage(MessageRecord& r) {
  if (r.message == WM_SYSCOLORCHANGE) {
    // Only top-level windows hear of a colour change; the children that
    // keep pictures on the button face (bars, panes) must hear of it too.
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      SendMessage(child, WM_SYSCOLORCHANGE, r.wParam, r.lParam);
    }
    // The 0 passes the colour change on to the frame's previous procedure too. The loop above
    // reaches direct children only.
    return 0;
  }
  return PassOwnerDrawMessage(ownerDrawItems_, r);
}

BOOL W_MainWin::OnIdle() { return 0; }
void W_MainWin::MenuHelpText(char*, UINT, UINT) {}
void W_MainWin::Paint(DrawContext&) {}

void W_MainWin::SetTitle(const char* fileName) {
  std::snprintf(fileName_, sizeof fileName_, "%s", fileName ? fileName : "");
  modified_ = 0;
  // Without a window or a prefix the name and the cleared flag are still stored; just the caption
  // is left alone, until the next SetTitle.
  if (!titlePrefix_ || !Handle()) return;
  char title[DOS_PATH_SIZE + 64];
  std::snprintf(title, sizeof title, "%s%s", titlePrefix_, fileName_[0] ? fileName_ : "(untitled)");
  SetWindowText(Handle(), title);
}

const char* W_MainWin::FileName() { return fileName_; }
BOOL W_MainWin::IsModified() { return modified_; }
void W_MainWin::SetModified(BOOL flag) { modified_ = flag; }
// The 0 of these base operations is also OnCommand's answer, so an operation not overridden goes
// on to the previous procedure as an unhandled command.
BOOL W_MainWin::FileNew() { return 0; }
// A frame window that keeps a file asks for its name with the system's file
// dialogs; what it does with the file is the derived window's.
BOOL W_MainWin::FileOpen() { return OpenFileDialog(this, fileName_); }
BOOL W_MainWin::FileSave() { return 0; }
BOOL W_MainWin::FileSaveAs() { return SaveFileDialog(this, fileName_); }
BOOL W_MainWin::FilePrint() { return 0; }
BOOL W_MainWin::EditCommand(UINT) { return 0; }
