// Test support for the window system: a window procedure that records every
// message as (window name, message, wParam, lParam), and expected sequences
// written as tables.
#pragma once

#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rec {

// One recorded message.
struct Logged {
  std::string window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A wParam or lParam that any value matches.
constexpr intptr_t kAny = INTPTR_MIN;

// One row of an expected sequence.
struct Row {
  const char* window;
  UINT message;
  intptr_t wParam = kAny;
  intptr_t lParam = kAny;
};

// A procedure a test puts in front of the default one for a window: it
// returns true with `*result` set when it answers the message itself.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;

struct State {
  std::map<HWND, std::string> names;
  std::map<HWND, Handler> handlers;
  std::vector<Logged> log;
  std::set<UINT> ignored;
};

inline State& S() {
  static State state;
  return state;
}

inline LRESULT Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  State& s = S();
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
    if (cs && cs->lpCreateParams) s.names[hwnd] = static_cast<const char*>(cs->lpCreateParams);
  }
  if (!s.ignored.count(msg)) {
    auto it = s.names.find(hwnd);
    s.log.push_back(Logged{it == s.names.end() ? "?" : it->second, msg, wp, lp});
  }
  auto h = s.handlers.find(hwnd);
  if (h != s.handlers.end()) {
    Handler handler = h->second;  // a copy: the handler may replace itself
    LRESULT result = 0;
    if (handler(hwnd, msg, wp, lp, &result)) return result;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

// The readable name of a message for failure output.
inline std::string MessageName(UINT m) {
  static const std::map<UINT, const char*> names = {
      {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"},
      {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_ENABLE, "WM_ENABLE"}, {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"},
      {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, {WM_PAINT, "WM_PAINT"}, {WM_CLOSE, "WM_CLOSE"},
      {WM_QUERYENDSESSION, "WM_QUERYENDSESSION"}, {WM_QUIT, "WM_QUIT"}, {WM_QUERYOPEN, "WM_QUERYOPEN"},
      {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
      {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"}, {WM_SETCURSOR, "WM_SETCURSOR"}, {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
      {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
      {WM_NCHITTEST, "WM_NCHITTEST"}, {WM_NCACTIVATE, "WM_NCACTIVATE"}, {WM_KEYDOWN, "WM_KEYDOWN"},
      {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"}, {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSKEYUP, "WM_SYSKEYUP"},
      {WM_SYSCHAR, "WM_SYSCHAR"}, {WM_COMMAND, "WM_COMMAND"}, {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_TIMER, "WM_TIMER"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"},
      {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"}, {WM_USER, "WM_USER"}, {WM_USER + 1, "WM_USER+1"}, {WM_USER + 2, "WM_USER+2"},
  };
  auto it = names.find(m);
  if (it != names.end()) return it->second;
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", m);
  return buf;
}

inline std::string Format(const std::string& window, UINT m, intptr_t wp, intptr_t lp) {
  std::ostringstream out;
  out << window << " " << MessageName(m) << " wp=";
  if (wp == kAny) out << "*"; else out << std::hex << "0x" << wp;
  out << " lp=";
  if (lp == kAny) out << "*"; else out << std::hex << "0x" << lp;
  return out.str();
}

// The messages recorded since the last call, limited to `only` when given.
inline std::vector<Logged> Take(const std::set<UINT>& only = {}) {
  std::vector<Logged> out;
  for (const Logged& l : S().log) {
    if (only.empty() || only.count(l.message)) out.push_back(l);
  }
  S().log.clear();
  return out;
}

// Checks a recorded sequence against a table, printing both on a mismatch.
inline void ExpectSequence(const std::vector<Logged>& actual, const std::vector<Row>& expected) {
  bool same = actual.size() == expected.size();
  for (size_t i = 0; same && i < actual.size(); ++i) {
    const Row& e = expected[i];
    const Logged& a = actual[i];
    if (a.window != e.window || a.message != e.message ||
        (e.wParam != kAny && static_cast<intptr_t>(a.wParam) != e.wParam) ||
        (e.lParam != kAny && a.lParam != e.lParam)) {
      same = false;
    }
  }
  if (same) return;
  std::ostringstream out;
  out << "expected:\n";
  for (const Row& e : expected) out << "  " << Format(e.window, e.message, e.wParam, e.lParam) << "\n";
  out << "actual:\n";
  for (const Logged& a : actual) out << "  " << Format(a.window, a.message, static_cast<intptr_t>(a.wParam), a.lParam) << "\n";
  ADD_FAILURE() << out.str();
}

// The handle value as the tables write it.
inline intptr_t H(HWND h) { return static_cast<intptr_t>(HANDLE_VALUE(h)); }

// A fresh window system with the recording classes "Rec" (CS_HREDRAW |
// CS_VREDRAW, no brush), "RecDbl" (plus CS_DBLCLKS) and "RecWhite" (the
// window colour as its brush).
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    S() = State{};
    Register("Rec", CS_HREDRAW | CS_VREDRAW, nullptr);
    Register("RecDbl", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, nullptr);
    Register("RecWhite", CS_HREDRAW | CS_VREDRAW, MAKE_HANDLE(HBRUSH, COLOR_WINDOW + 1));
  }
  void TearDown() override {
    HostResetWindowSystem();
    S() = State{};
  }
  static void Register(const char* name, UINT style, HBRUSH brush) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = Proc;
    wc.cbWndExtra = 8;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = brush;
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  // Creates a recorded window named `name`.
  static HWND Make(const char* name, DWORD style, HWND parent = nullptr, int x = 0, int y = 0, int w = 200,
                   int h = 100, const char* cls = "Rec", int id = 0, DWORD exStyle = 0) {
    return CreateWindowEx(exStyle, cls, name, style, x, y, w, h, parent, MAKE_HANDLE(HMENU, id), nullptr,
                          const_cast<char*>(name));
  }
  // Handles every message that waits, as a message loop would.
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  static void On(HWND hwnd, Handler h) { S().handlers[hwnd] = std::move(h); }
  static void Ignore(std::set<UINT> messages) { S().ignored = std::move(messages); }
};

}  // namespace rec
