// The application object: the entry arguments, the message loop, the
// modeless dialog list and the counting allocators with their leak report.
#pragma once

#include "win16/win16.h"

#include <cstddef>

class W_MainWin;
class W_Win;

// One modeless dialog in the application's list.
struct W_ModelessEntry {
  W_Win* dialog;
  W_ModelessEntry* next;
};

// Offers a message to a modeless dialog; TRUE when the dialog took it.
using ModelessFilter = BOOL (*)(W_Win* dialog, MSG* message);

// The application: one static object per program, constructed before the
// entry point runs and destroyed after it returns.
class W_App {
 public:
  // Joins the process's list of applications.
  W_App();
  // Leaves the list and reports objects still counted.
  ~W_App();
  W_App(const W_App&) = delete;
  W_App& operator=(const W_App&) = delete;

  // Stores the entry arguments; loads the accelerator table "AppAccel" when
  // the program has one.
  void Init(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand);
  // The message loop; runs only when MainWin has a window. Returns the exit
  // code, the final WM_QUIT's wParam.
  int Run();
  // Adds a modeless dialog to the list the loop offers messages to.
  void AddModeless(W_Win* dialog);
  // Removes a listed modeless dialog; one that is not listed is an assertion.
  void RemoveModeless(W_Win* dialog);
  // Offers `msg` to the listed modeless dialogs (their keyboard interface);
  // true when one of them took it.
  BOOL OfferToModeless(MSG* msg);
  // Shows the counters of every application, one box each (Cancel stops).
  static void MemoryReport();
  // The program file's name without folder and extension.
  const char* ModuleName();

  // The application the allocators count into (the first one), or null.
  static W_App* Current();
  // Sets how the loop offers messages to modeless dialogs; null offers
  // nothing. The default is the dialog manager's IsDialogMessage.
  static void SetModelessFilter(ModelessFilter filter);
  // Puts the default filter (IsDialogMessage) back.
  static void ResetModelessFilter();

  HINSTANCE instance = nullptr;
  HINSTANCE previousInstance = nullptr;
  const char* commandLine = "";
  int showCommand = SW_SHOWNORMAL;
  int exitCode = 0;
  W_MainWin* MainWin = nullptr;
  HWND mdiClient = nullptr;
  HACCEL accelerators = nullptr;

  // Counters of the framework's allocators.
  long globalBytes = 0;
  long globalCount = 0;
  long localBytes = 0;
  long localCount = 0;
  long memoryObjects = 0;
  int initialised = 0;

  // Called when an allocation fails; TRUE asks to try again.
  BOOL (*outOfMemoryHandler)() = nullptr;
  int handlerBusy = 0;

  // When set, the profile helpers use WIN.INI instead of the private profile.
  int useWinIni = 0;
  // The application's work buffer (kWorkBufferSize bytes): the private
  // profile's name, or the text of the memory report.
  char* WorkBuffer() { return workBuffer_; }
  static constexpr int kWorkBufferSize = 1024;

 private:
  char moduleName_[16] = {};
  W_App* next_ = nullptr;
  W_ModelessEntry* modeless_ = nullptr;
  char workBuffer_[kWorkBufferSize] = {};
};

// The default out-of-memory handler: the "ATTENTION" box; Retry answers
// TRUE, Cancel ends the program at once.
BOOL OutOfMemoryBox();

// A zero-filled block from the object allocator, counted as a global object
// (by the block's real size). When memory runs out and `retry` is set the
// application's out-of-memory handler decides. Returns null on failure.
void* AllocObject(size_t size, bool retry = true);
// Frees a block of AllocObject; anything else shows "Extra object freed!"
// and frees nothing.
void FreeObject(void* block);
// The block AllocObject handed out last (window objects check it in their
// constructor), or null once taken.
void* TakeLastObjectBlock();

// Plain heap memory counted as memory objects; null when it runs out.
void* AllocMemory(size_t size);
// Frees AllocMemory memory; null does nothing.
void FreeMemory(void* memory);
