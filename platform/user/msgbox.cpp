// Message boxes. Until the window system draws them, a box is answered by the
// test hook when one is set, else noted on stderr and given its safe answer.
#include "win16/host.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstdio>
#include <mutex>
#include <string>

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

// One line of text: the box's line breaks become blanks.
std::string OneLine(const char* cp932) {
  std::string line = Cp932ToUtf8(cp932);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

}  // namespace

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
  std::string line = "kovra: " + OneLine(caption) + ": " + OneLine(text) + "\n";
  std::fputs(line.c_str(), stderr);
  return SafeAnswer(type);
}
