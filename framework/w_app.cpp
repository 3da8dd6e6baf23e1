// The application object, its message loop and the counting allocators.
#include "framework/w_app.h"

#include "framework/w_lib.h"
#include "framework/w_win.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kSource[] = "W_APP.CPP";

W_App* applications = nullptr;  // the process's list, first constructed first

// The dialog manager takes a modeless dialog's keyboard input.
BOOL OfferToDialog(W_Win* dialog, MSG* msg) {
  HWND hwnd = dialog ? dialog->Handle() : nullptr;
  // IsWindow turns away a handle whose window has already been destroyed.
  return hwnd && IsWindow(hwnd) && IsDialogMessage(hwnd, msg);
}

// The test that OfferToModeless applies to each dialog; with a null filter no dialog is offered
// anything.
ModelessFilter modelessFilter = OfferToDialog;
// The address of the latest AllocObject block, until TakeLastObjectBlock collects it or FreeObject
// frees it.
void* lastObjectBlock = nullptr;

// "The system has run out of memory. ..." as the system words it.
const char kOutOfMemoryText[] =
    "The system has run out of memory.  You may be able to reclaim some memory by closing other "
    "applications; if so, close them now and then press 'Retry'; otherwise, press 'Cancel' to "
    "terminate this application";

}  // namespace

W_App::W_App() {
  // Appended at the tail, so Current() keeps naming the oldest application: with A and then B
  // constructed it is A, and B only after A is destroyed.
  W_App** tail = &applications;
  while (*tail) tail = &(*tail)->next_;
  *tail = this;
  outOfMemoryHandler = OutOfMemoryBox;
  initialised = 1;
}

W_App::~W_App() {
  W_App** link = &applications;
  while (*link && *link != this) link = &(*link)->next_;
  if (*link == this) {
    *link = next_;
  } else {
    AssertionFailure("app", kSource, __LINE__);
  }
  // Deletes the list entries only, not the dialogs they point to.
  while (modeless_) {
    W_ModelessEntry* entry = modeless_;
    modeless_ = entry->next;
    delete entry;
  }
  // Tested against 0 rather than for being positive, so surplus frees, which make a count
  // negative, are reported as well as leftover objects.
  if (globalCount != 0) ShowError("%ld Global objects\n%ld Bytes - remaining!", globalCount, globalBytes);
  if (localCount != 0) ShowError("%ld Local objects \n%ld Bytes - remaining!", localCount, localBytes);
  if (memoryObjects != 0) ShowError("%ld Memory objects remaining!", memoryObjects);
}

void W_App::Init(HINSTANCE inst, HINSTANCE previous, const char* line, int show) {
  instance = inst;
  previousInstance = previous;
  commandLine = line ? line : "";
  showCommand = show;
  // `instance` has to be set before this, as the table is loaded from it. Run skips accelerator
  // translation when the handle is null.
  accelerators = LoadAccelerators(instance, "AppAccel");
}

// Without a main window this returns the present exitCode at once. Otherwise it loops until
// WM_QUIT, whose wParam becomes the exit code. Each message is offered to the modeless dialogs,
// then to the accelerator table, and is dispatched normally only if neither takes it.
int W_App::Run() {
  if (!MainWin || !MainWin->Handle()) return exitCode;
  MSG msg;
  bool idle = true;
  for (;;) {
    if (idle) {
      if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!MainWin || !MainWin->OnIdle()) idle = false;
        continue;
      }
      // PeekMessage delivers WM_QUIT like any other message, while GetMessage signals it by
      // returning 0, so this branch needs its own test.
      if (msg.message == WM_QUIT) break;
    } else if (!GetMessage(&msg, nullptr, 0, 0)) {
      break;
    }
    // Dialogs come first; otherwise a key typed in one could be turned into a main window command
    // by the accelerators.
    if (OfferToModeless(&msg)) continue;
    if (accelerators && MainWin && MainWin->Handle() && TranslateAccelerator(MainWin->Handle(), accelerators, &msg)) {
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  exitCode = static_cast<int>(msg.wParam);
  return exitCode;
}

BOOL W_App::OfferToModeless(MSG* msg) {
  // The dialog that takes a message may be deleted while handling it, so
  // its entry is never read afterwards.
  for (W_ModelessEntry* e = modeless_; e && modelessFilter; e = e->next) {
    if (modelessFilter(e->dialog, msg)) return TRUE;
  }
  return FALSE;
}

void W_App::AddModeless(W_Win* dialog) {
  // Added at the front, so the newest dialog is offered each message first.
  modeless_ = new W_ModelessEntry{dialog, modeless_};
}

void W_App::RemoveModeless(W_Win* dialog) {
  // `link` is the address of the pointer that leads to the entry, so the first entry is unlinked
  // in the same way as a later one. A dialog that was never added leaves the list unchanged.
  W_ModelessEntry** link = &modeless_;
  while (*link && (*link)->dialog != dialog) link = &(*link)->next;
  if (!*link) {
    AssertionFailure("dialog", kSource, __LINE__);
    return;
  }
  W_ModelessEntry* entry = *link;
  *link = entry->next;
  delete entry;
}

// Worked out on the first call and then kept: C:\BIN\TOOL.EXE gives TOOL. If the path cannot be
// read the buffer stays empty, and the next call tries again.
const char* W_App::ModuleName() {
  if (moduleName_[0] == 0) {
    char path[DOS_PATH_SIZE];
    int n = GetModuleFileName(instance, path, sizeof path);
    if (n <= 0) return moduleName_;
    const char* name = path;
    for (const char* p = path; *p; ++p) {
      // The second byte of a Shift-JIS character can have the code of a backslash, so both bytes
      // are skipped together; otherwise the name could begin inside a character. Testing p[1]
      // keeps the skip from passing the terminating NUL.
      if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) {
        ++p;
      } else if (*p == '\\' || *p == ':') {
        name = p + 1;
      }
    }
    // The name up to its extension, cut to the buffer between characters.
    const char* dot = Cp932FindByte(name, '.');
    size_t length = dot ? static_cast<size_t>(dot - name) : std::strlen(name);
    length = Cp932CutLength(name, length, sizeof moduleName_ - 1);
    std::memcpy(moduleName_, name, length);
    moduleName_[length] = 0;
  }
  return moduleName_;
}

void W_App::MemoryReport() {
  for (W_App* app = applications; app; app = app->next_) {
    std::snprintf(app->workBuffer_, sizeof app->workBuffer_,
                  "Global Obkects:\t%ld obj\t%ld bytes\n"
                  "Local  Objects:\t%ld obj\t%ld bytes\n"
                  "Memory Objects:\t%ld obj\n",
                  app->globalCount, app->globalBytes, app->localCount, app->localBytes, app->memoryObjects);
    // The last application's box has no Cancel button, since no further report follows it.
    UINT type = app->next_ ? MB_OKCANCEL : MB_OK;
    if (MessageBox(nullptr, app->workBuffer_, app->ModuleName(), type) == IDCANCEL) break;
  }
}

W_App* W_App::Current() { return applications; }

void W_App::SetModelessFilter(ModelessFilter filter) { modelessFilter = filter; }

void W_App::ResetModelessFilter() { modelessFilter = OfferToDialog; }

// Returns only when the user picks Retry. Any other answer ends the process through _Exit, which
// runs no destructors and no atexit functions.
BOOL OutOfMemoryBox() {
  int answer = MessageBox(nullptr, kOutOfMemoryText, "ATTENTION", MB_ICONHAND | MB_RETRYCANCEL);
  if (answer == IDRETRY) return TRUE;
  std::_Exit(kAbortExitCode);
}

void* AllocObject(size_t size, bool retry) {
  W_App* app = W_App::Current();
  for (;;) {
    // GHND gives a zero-filled, movable block, which stays locked until FreeObject so that its
    // address holds. Size 0 takes the same path as a failed allocation.
    HGLOBAL block = size == 0 ? nullptr : GlobalAlloc(GHND, static_cast<DWORD>(size));
    if (block) {
      void* address = GlobalLock(block);
      if (app) {
        app->globalCount++;
        // GlobalSize can exceed the requested size; FreeObject subtracts the same measure, so the
        // total returns to 0.
        app->globalBytes += static_cast<long>(GlobalSize(block));
      }
      lastObjectBlock = address;
      return address;
    }
    // handlerBusy prevents recursion: if the handler itself allocates through here and fails, that
    // inner call returns null instead of starting the handler again.
    if (!retry || !app || !app->outOfMemoryHandler || app->handlerBusy) return nullptr;
    app->handlerBusy = 1;
    BOOL again = app->outOfMemoryHandler();
    app->handlerBusy = 0;
    if (!again) return nullptr;
  }
}

void FreeObject(void* address) {
  HGLOBAL block = address ? GlobalHandle(address) : nullptr;
  if (!block) {
    MessageBox(nullptr, "Extra object freed!", "Message!", MB_ICONEXCLAMATION | MB_OK);
    return;
  }
  if (W_App* app = W_App::Current()) {
    app->globalCount--;
    // The size has to be read before GlobalFree makes the handle invalid.
    app->globalBytes -= static_cast<long>(GlobalSize(block));
  }
  // Without this, TakeLastObjectBlock could hand out the address of a freed block.
  if (lastObjectBlock == address) lastObjectBlock = nullptr;
  GlobalUnlock(block);
  GlobalFree(block);
}

void* TakeLastObjectBlock() {
  void* block = lastObjectBlock;
  // Cleared so that each address is handed out once; a second call with no allocation in between
  // returns null.
  lastObjectBlock = nullptr;
  return block;
}

void* AllocMemory(size_t size) {
  // malloc(0) may return null, which callers could not tell from a lack of memory, so at least one
  // byte is requested.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory) {
    if (W_App* app = W_App::Current()) app->memoryObjects++;
  }
  return memory;
}

void FreeMemory(void* memory) {
  // Null leaves the count alone, matching AllocMemory, which counts only allocations that
  // succeeded.
  if (!memory) return;
  if (W_App* app = W_App::Current()) app->memoryObjects--;
  std::free(memory);
}
