// Test support for the dialog manager: a fresh window system with two small
// test-only control classes, a dialog procedure that records what reaches
// it, and keys typed on the headless keyboard.
#pragma once

#include "support/headless_keys.h"
#include "win16/button.h"
#include "win16/dialog.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dlgtest {

// What the test classes and the dialog procedure saw.
struct Seen {
  std::vector<int> commands;         // WM_COMMAND ids the dialog procedure got
  std::vector<WORD> notifications;   // their notification codes
  std::vector<std::string> editLog;  // "char X", "setsel", "key VK" of the test controls
  std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> handler;  // runs first when set
  int endOn = -1;                    // a command that ends the dialog with its id
};

inline Seen& S() {
  static Seen seen;
  return seen;
}

// An edit-like control: wants characters and has a selection, as an edit does.
inline LRESULT TestEditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_CHAR: S().editLog.push_back(std::string("char ") + static_cast<char>(wp)); return 0;
    case 0x0401: S().editLog.push_back("setsel"); return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// A control that wants every key, as the program's list windows do.
inline LRESULT TestWantAllProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_KEYDOWN: S().editLog.push_back("key " + std::to_string(wp)); return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

inline BOOL RecordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (S().handler) {
    auto handler = S().handler;  // a copy: the handler may replace itself
    // Its answer goes back as it is: a brush for WM_CTLCOLOR, for instance.
    if (BOOL answer = handler(hwnd, msg, wp, lp)) return answer;
  }
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND) {
    S().commands.push_back(static_cast<int>(wp));
    S().notifications.push_back(HIWORD(lp));
    if (static_cast<int>(wp) == S().endOn) EndDialog(hwnd, static_cast<int>(wp));
    return TRUE;
  }
  return FALSE;
}

using keys::Key;
using keys::WithKey;

// A fresh window system with the test classes and a plain main window.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    HostSetMessageBoxHook({});
    S() = Seen{};
    RegisterTestClass("TestEdit", TestEditProc);
    RegisterTestClass("TestWantAll", TestWantAllProc);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DialogTestMain";
    ASSERT_NE(RegisterClass(&wc), 0);
    main_ = CreateWindow("DialogTestMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 500, 400, nullptr,
                         nullptr, nullptr, nullptr);
    ASSERT_NE(main_, nullptr);
  }
  void TearDown() override {
    HostResetWindowSystem();
    S() = Seen{};
  }
  static void RegisterTestClass(const char* name, WNDPROC proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  // A modeless dialog from the test script, shown and active.
  HWND Modeless(const char* name) {
    HWND dlg = CreateDialog(nullptr, name, main_, RecordingProc);
    if (dlg) {
      ShowWindow(dlg, SW_SHOW);
      Pump(dlg);
    }
    return dlg;
  }
  // Handles every waiting message the way a modeless dialog's loop does.
  static void Pump(HWND dialog) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsWindow(dialog) || !IsDialogMessage(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
  }
  // The id of the control with the focus (-1 for none or a window that is no control).
  static int FocusId() {
    HWND f = GetFocus();
    return f && (GetWindowLong(f, GWL_STYLE) & WS_CHILD) ? GetDlgCtrlID(f) : -1;
  }

  HWND main_ = nullptr;
};

}  // namespace dlgtest
