// The window registry: the process-wide map from window handles to window
// objects, and the shared window procedure that routes through it.
#include "framework/w_lib.h"
#include "framework/w_win.h"

namespace {

const char kSource[] = "W_LIB.CPP";

// One (object, window) pair of the registry.
struct RegistryNode {
  W_Win* object;
  HWND hwnd;
  RegistryNode* prev;
  RegistryNode* next;
};

RegistryNode* head = nullptr;
// The pair found last: most messages in a row are for the same window.
RegistryNode* cursor = nullptr;

RegistryNode* FindNode(HWND hwnd) {
  if (cursor && cursor->hwnd == hwnd) return cursor;
  for (RegistryNode* n = head; n; n = n->next) {
    if (n->hwnd == hwnd) {
      cursor = n;
      return n;
    }
  }
  return nullptr;
}

}  // namespace

BOOL RegistryAdd(W_Win* object, HWND hwnd) {
  if (!object || !hwnd || FindNode(hwnd)) return FALSE;
  RegistryNode* node = new RegistryNode{object, hwnd, nullptr, head};
  if (head) head->prev = node;
  head = node;
  cursor = node;
  return TRUE;
}

BOOL RegistryRemove(HWND hwnd) {
  RegistryNode* node = FindNode(hwnd);
  if (!node) return FALSE;
  if (node->prev) node->prev->next = node->next;
  if (node->next) node->next->prev = node->prev;
  if (head == node) head = node->next;
  if (cursor == node) cursor = head;
  delete node;
  return TRUE;
}

W_Win* FindWin(HWND hwnd) {
  RegistryNode* node = hwnd ? FindNode(hwnd) : nullptr;
  return node ? node->object : nullptr;
}

W_Win* GetWin(HWND hwnd) {
  W_Win* win = FindWin(hwnd);
  if (!win) AssertionFailure("win", kSource, __LINE__);
  return win;
}

LRESULT W_WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  W_Win* win = GetWin(hwnd);
  if (!win) return DefWindowProc(hwnd, message, wParam, lParam);
  MessageRecord record{message, wParam, lParam, 0};
  LRESULT answer = win->Dispatch(record);
  // The window is gone after its last message: the object no longer owns it.
  if (message == WM_NCDESTROY && FindWin(hwnd) == win) win->Detach();
  return answer;
}
