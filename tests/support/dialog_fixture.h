// Test support for the shared dialogs: a fresh window system and
// application per test, a main window of the program's class, message boxes
// answered and recorded, the text every window draws, input on the headless
// display and a way to act from inside a modal dialog's loop.
#pragma once

#include "framework/w_app.h"
#include "framework/w_lib.h"
#include "framework/w_win.h"
#include "support/headless_keys.h"
#include "support/modal_steps.h"
#include "win16/host.h"
#include "win16/text.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dialogs {

// A box the hook answered.
struct Box {
  std::string text, caption;
  UINT type;
};

inline std::vector<Box>& Boxes() {
  static std::vector<Box> boxes;
  return boxes;
}

// Every text drawn since the last ClearTexts(), cp932 bytes as drawn.
inline std::vector<std::string>& Texts() {
  static std::vector<std::string> texts;
  return texts;
}
inline void ClearTexts() { Texts().clear(); }
inline void RecordText(const HostTextRecord& record) { Texts().emplace_back(record.bytes); }
// Whether some output since ClearTexts() drew exactly `cp932`.
inline bool Drew(const std::string& cp932) {
  for (const auto& t : Texts()) {
    if (t == cp932) return true;
  }
  return false;
}

// The program's main window class, as the instance pickers look for it.
class MainWindow : public W_MainWin {
 public:
  MainWindow() : W_MainWin("KovraMainWin") {
    create_.x = 0;
    create_.y = 0;
    create_.right = 640;
    create_.bottom = 480;
    create_.menuName = nullptr;
    create_.title = "Kovra - C:\\";
  }
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override {
    commands.push_back(id);
    return W_MainWin::OnCommand(id, notifyCode, result);
  }
  std::vector<UINT> commands;
};

// Arms `run` to run once from inside the next modal loop (it gets the
// dialog window).
inline void WhileShown(modal::Step run) { modal::WhileShown({std::move(run)}, modal::WhenDone::Stop); }

using keys::Key;

// Queues a left click at client point (x, y) of `window`.
inline void QueueClick(HWND window, int x = 4, int y = 4) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  HostHeadlessMouse(p.x, p.y);
  HostHeadlessMouse(p.x, p.y, HostMouseButton::Left, true);
  HostHeadlessMouse(p.x, p.y, HostMouseButton::Left, false);
}

// Handles every waiting message the way the application's loop does,
// offering each to the modeless dialog `dialog` first.
inline void LoopOnce(HWND dialog) {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (dialog && IsWindow(dialog) && IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// The text of control `id` of `dialog`.
inline std::string ItemText(HWND dialog, int id) {
  char text[1100] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// cp932 bytes of a UTF-8 literal.
inline std::string J(const char* utf8) { return Utf8ToCp932(utf8); }

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    Boxes().clear();
    HostSetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT type) {
      Boxes().push_back(Box{text ? text : "", caption ? caption : "", type});
      return boxAnswer;
    });
    previousObserver_ = HostSetTextObserver(RecordText);
    ClearTexts();
    app = new W_App;
  }
  void TearDown() override {
    modal::Reset();
    if (main) {
      app->MainWin = nullptr;
      main->SetSuppressQuit(1);
      if (main->Handle()) DestroyWindow(main->Handle());
      delete main;
      main = nullptr;
    }
    // Every object a dialog made is gone with it: no leak report.
    size_t boxesBefore = Boxes().size();
    delete app;
    for (size_t i = boxesBefore; i < Boxes().size(); ++i) ADD_FAILURE() << "left over: " << Boxes()[i].text;
    HostSetTextObserver(previousObserver_);
    HostSetMessageBoxHook({});
    HostResetWindowSystem();
  }
  // Makes the program's main window and makes it the application's.
  MainWindow* OpenMainWindow() {
    main = new MainWindow;
    EXPECT_TRUE(main->Create());
    ShowWindow(main->Handle(), SW_SHOW);
    app->MainWin = main;
    LoopOnce(nullptr);
    return main;
  }

  W_App* app = nullptr;
  MainWindow* main = nullptr;
  int boxAnswer = IDOK;

 private:
  HostTextObserver previousObserver_ = nullptr;
};

}  // namespace dialogs
