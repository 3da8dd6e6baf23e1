// Sending, posting, dispatching and translating messages.
#include "ipc/ipc.h"
#include "user/queue.h"
#include "user/user_internal.h"
#include "win16/kernel.h"

// Tests the handle in a fixed order, broadcast, foreign, remote, then local, and returns what that
// route returns; a broadcast gives 0 whatever the windows answer.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    user::BroadcastTopLevel(message, wParam, lParam);
    return 0;
  }
  if (user::IsForeignWindow(hwnd)) return user::SendToForeign(message);
  if (ipc::IsRemote(hwnd)) return ipc::RemoteSend(hwnd, message, wParam, lParam);
  return user::Send(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    // Posting to each handle anew repeats the routing below for every window; single failures are
    // dropped.
    for (user::Window* w : user::Desktop()->children) PostMessage(w->handle, message, wParam, lParam);
    return TRUE;
  }
  if (user::IsForeignWindow(hwnd)) return user::PostToForeign(message, wParam);
  if (ipc::IsRemote(hwnd)) return ipc::RemotePost(hwnd, message, wParam, lParam);
  // A null window passes and is queued; DispatchMessage later drops it unless it is a timer with a
  // callback.
  if (hwnd && !user::Find(hwnd)) return FALSE;
  MSG msg{hwnd, message, wParam, lParam, GetTickCount(), POINT{0, 0}};
  GetCursorPos(&msg.pt);
  user::Enqueue(msg);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // Must precede the null window test: a timer callback in lParam runs even without a window, and
  // bypasses Send.
  if (msg->message == WM_TIMER && msg->lParam) {
    TIMERPROC proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), GetTickCount());
    return 0;
  }
  if (!msg->hwnd) return 0;
  return user::Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message < WM_KEYDOWN || msg->message > WM_SYSDEADCHAR) return FALSE;
  // Key releases and character messages count as translated but queue nothing.
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return TRUE;
  int ch = user::CharForKey(*msg);
  if (ch) {
    // Copying keeps the key's window, lParam, time and point; WM_SYSKEYDOWN yields WM_SYSCHAR.
    MSG out = *msg;
    out.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    out.wParam = static_cast<WPARAM>(ch);
    // The character is the next message retrieved, ahead of later input.
    user::PostFront(out);
  }
  return TRUE;
}

BOOL InSendMessage() { return FALSE; }
