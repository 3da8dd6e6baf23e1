// Message boxes: answered by the test hook when one is set, else by an
// automation client when the process serves one, else shown as a modal window
// on a user's screen (before, with or after the program's windows) or, on the
// headless display, once the program has a window; otherwise a box is noted
// on stderr and given its safe answer.
#include "automation/automation.h"
#include "display/display.h"
#include "win16/host.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace user {
// Shows the box as a modal window (msgbox_window.cpp); returns the button.
int MessageBoxWindow(HWND owner, const char* text, const char* caption, UINT type);
int MessageBoxSafeAnswer(UINT type);
}  // namespace user

namespace {

std::mutex hookLock;
MessageBoxHook hook;

// The system's own title of a box without a caption.
const char kDefaultCaption[] = "Error";

// The answer that lets the caller go on without anyone having chosen: the
// cancelling button where there is one, never Retry, so no retry loop spins.
int SafeAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    default:
      return IDOK;
  }
}

// True when a box window can be seen and answered: the windows are on a
// user's screen, or some top-level window exists on the headless display.
bool DisplayInUse() {
  if (display::Current().SeenByUser()) return true;
  bool any = false;
  EnumWindows(
      [](HWND, LPARAM found) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&any));
  return any;
}

// One line of text: the box's line breaks become blanks.
std::string OneLine(const char* cp932) {
  std::string line = Cp932ToUtf8(cp932);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

}  // namespace

namespace user {
int MessageBoxSafeAnswer(UINT type) { return SafeAnswer(type); }
}  // namespace user

void HostSetMessageBoxHook(MessageBoxHook newHook) {
  std::lock_guard<std::mutex> guard(hookLock);
  hook = std::move(newHook);
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (!text) text = "";
  if (!caption) caption = kDefaultCaption;
  MessageBoxHook answer;
  {
    std::lock_guard<std::mutex> guard(hookLock);
    answer = hook;
  }
  // The hook runs unlocked: it may itself show a box or change the hook.
  if (answer) return answer(owner, text, caption, type);
  if (automation::Active()) {
    if (int chosen = automation::AwaitBoxAnswer(owner, text, caption, type)) return chosen;
  }
  if (DisplayInUse()) return user::MessageBoxWindow(owner, text, caption, type);
  std::string line = "kovra: " + OneLine(caption) + ": " + OneLine(text) + "\n";
  std::fputs(line.c_str(), stderr);
  return SafeAnswer(type);
}
