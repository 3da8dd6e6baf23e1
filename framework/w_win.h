// The window base class W_Win, the frame window W_MainWin and the record the
// dispatch hands to their handlers.
#pragma once

#include "win16/win16.h"

#include <cstddef>

class DrawContext;
class W_OwnerDrawItem;

// One message as a window object's handlers see it. `result` is 0 unless a
// handler sets it; it is what the window procedure answers when handled.
struct MessageRecord {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;
};

// What Create() makes the window from; the W_Win constructor fills in the
// defaults and derived constructors change them before Create().
class W_Win;

struct W_CreateTemplate {
  const char* className = nullptr;  // registered on first use
  UINT classStyle = CS_HREDRAW | CS_VREDRAW;
  WNDPROC classProc = DefWindowProc;  // the object subclasses after creation
  HCURSOR classCursor = nullptr;      // IDC_ARROW
  HBRUSH classBackground = nullptr;   // COLOR_WINDOW + 1
  HICON classIcon = nullptr;
  const char* menuName = nullptr;  // the class menu
  const char* title = nullptr;
  DWORD exStyle = 0;
  DWORD style = 0;
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int right = 0;
  int bottom = 0;
  W_Win* parent = nullptr;  // its window is looked up at Create()
  UINT id = 0;  // menu handle of a top-level window or a child's identifier
  void* param = nullptr;
};

// The base of every window object: one handler per kind of message, each
// returning non-zero when it handled the message and 0 to let the window's
// previous procedure handle it.
class W_Win {
 public:
  // Fills the creation template: class `className`, child style under
  // `parent` when one is given, `id` as menu or child identifier.
  W_Win(const char* className, W_Win* parent = nullptr, UINT id = 0);
  W_Win(const W_Win&) = delete;
  W_Win& operator=(const W_Win&) = delete;

  // Routes one message to the handlers. Returns the window procedure's answer.
  virtual LRESULT Dispatch(MessageRecord& record);
  // Detaches the window (it stays on the screen).
  virtual ~W_Win();
  // Registers the class when needed and creates the window from the template,
  // then attaches it. Returns TRUE when the window exists.
  virtual BOOL Create();
  // Destroys the window.
  virtual void Destroy();
  virtual BOOL OnDestroy();
  // Registers an owner-drawn item; only frame windows and dialogs take them.
  virtual void AddOwnerDrawItem(W_OwnerDrawItem* item);
  virtual BOOL OnActivate(UINT state, BOOL minimized);
  virtual BOOL OnClose();
  // WM_COMMAND and WM_SYSCOMMAND; `result` points at the record's result, preset to 1.
  virtual BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result);
  virtual BOOL OnEnable(BOOL enabled);
  virtual BOOL OnGetMinMaxInfo(MINMAXINFO* info);
  // `previous` is the object of the window that lost the focus, or null.
  virtual BOOL OnSetFocus(W_Win* previous);
  virtual BOOL OnKey(MessageRecord& record);
  virtual BOOL OnSysKey(MessageRecord& record);
  // `next` is the object of the window that gets the focus, or null.
  virtual BOOL OnKillFocus(W_Win* next);
  virtual BOOL OnInitMenu(HMENU menu);
  virtual BOOL OnMenuSelect(UINT item, UINT flags);
  virtual BOOL OnMouse(UINT message, POINT point, UINT keys);
  virtual BOOL OnMove(int x, int y);
  virtual BOOL OnPaint();
  // Whether the window may close; asked first by WM_QUERYENDSESSION. Base: 1.
  virtual BOOL CanClose();
  // Asked for WM_QUERYENDSESSION only when CanClose() agreed. Base: 1.
  virtual BOOL OnQueryEndSession();
  // WM_QUERYOPEN: whether a minimized window may open. Base: 1.
  virtual BOOL OnQueryOpen();
  // `controlId`: the scroll bar control's identifier, -2 for the window's
  // own horizontal bar, -1 for its own vertical bar.
  virtual BOOL OnScroll(UINT code, int controlId, int position);
  // `rect`: the client origin with the new width and height.
  virtual BOOL OnSize(const RECT& rect, UINT sizeType);
  virtual BOOL OnTimer(UINT id);
  // Every message no other handler takes.
  virtual BOOL OnOtherMessage(MessageRecord& record);

  // The window, or null while there is none.
  HWND Handle() const { return hwnd_; }
  // 1 when the object was allocated by the framework's allocator.
  int Deletable() const { return deletable_; }
  // Attaches an existing window: registry, subclassing and the text
  // metrics. Returns FALSE when an assertion failed.
  BOOL Attach(HWND newhwnd);
  // Puts the previous procedure back and leaves the registry.
  void Detach();
  // The procedure the window had before it was attached.
  WNDPROC PreviousProc() const { return previousProc_; }

  // Box owned by the window, captioned "Message!". Returns the answer.
  int ShowMessage(const char* format, ...);
  // Box captioned "Error!" with the warning icon. Returns the answer.
  int ShowError(const char* format, ...);
  // Box captioned "Information!" with the information icon. Returns the answer.
  int ShowInfo(const char* format, ...);

  // Window objects live in the framework's counted object blocks.
  static void* operator new(size_t size);
  static void operator delete(void* block);

 protected:
  // The handler calls shared by windows and dialogs. Returns non-zero when
  // a handler took the message.
  BOOL DispatchCommon(MessageRecord& record);

  W_CreateTemplate create_;

 private:
  WNDPROC previousProc_ = nullptr;
  HWND hwnd_ = nullptr;
  int deletable_ = 0;
};

// The top-level frame window: a menu, an icon, a document title and the
// standard frame commands.
class W_MainWin : public W_Win {
 public:
  // A top-level window of class `className` with menu "AppMenu", icon
  // "AppIcon" and style WS_OVERLAPPEDWINDOW.
  explicit W_MainWin(const char* className);
  ~W_MainWin() override;

  BOOL OnDestroy() override;
  void AddOwnerDrawItem(W_OwnerDrawItem* item) override;
  BOOL OnActivate(UINT state, BOOL minimized) override;
  BOOL OnClose() override;
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override;
  BOOL OnKey(MessageRecord& record) override;
  BOOL OnInitMenu(HMENU menu) override;
  BOOL OnMenuSelect(UINT item, UINT flags) override;
  BOOL OnPaint() override;
  BOOL CanClose() override;
  BOOL OnOtherMessage(MessageRecord& record) override;

  // Idle work between messages; non-zero keeps the loop idle. Base: 0.
  virtual BOOL OnIdle();
  // The status line text of a menu item (nothing here).
  virtual void MenuHelpText(char* buffer, UINT item, UINT flags);
  // Paints the client area into a paint context (nothing here).
  virtual void Paint(DrawContext& context);
  // Stores the file name (empty clears it), clears the modified flag and
  // shows "prefix + name" (or "prefix + (untitled)") when a prefix is set.
  virtual void SetTitle(const char* fileName);
  // The stored file name.
  virtual const char* FileName();
  // The modified flag.
  virtual BOOL IsModified();
  virtual void SetModified(BOOL flag);
  // Document operations of the standard frame commands; 0 = not done.
  virtual BOOL FileNew();
  virtual BOOL FileOpen();
  virtual BOOL FileSave();
  virtual BOOL FileSaveAs();
  virtual BOOL FilePrint();
  virtual BOOL EditCommand(UINT id);

  // Sets the title prefix shown before the file name (null: none).
  void SetTitlePrefix(const char* prefix) { titlePrefix_ = prefix; }
  // When set, destroying the window posts no quit message.
  void SetSuppressQuit(BOOL suppress) { suppressQuit_ = suppress; }
  // The owner-drawn item registered for `controlId`, or null.
  W_OwnerDrawItem* OwnerDrawItemFor(UINT controlId) const;

 private:
  char fileName_[DOS_PATH_SIZE] = {};
  const char* titlePrefix_ = nullptr;
  BOOL modified_ = 0;
  W_OwnerDrawItem* ownerDrawItems_ = nullptr;
  int mouseStep_ = 1;
  BOOL suppressQuit_ = 0;
  HWND statusLine_ = nullptr;
};

// The text metrics of the last window attached, measured on its context.
extern TEXTMETRIC frameworkTextMetrics;
