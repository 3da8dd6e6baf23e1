// Test support for the framework: window objects that log every handler
// call as one line ("name Handler args"), a fixture with a fresh window
// system and application, and the message box hook that records boxes.
#pragma once

#include "framework/w_app.h"
#include "framework/w_lib.h"
#include "framework/w_win.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace probe {

// Handler calls logged since the last Take().
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

inline std::vector<std::string> Take() {
  std::vector<std::string> out = Log();
  Log().clear();
  return out;
}

// Logs a marker line between handler calls.
inline void Add(const std::string& line) { Log().push_back(line); }

// A box the hook answered.
struct Box {
  std::string text;
  std::string caption;
  UINT type;
  HWND owner;
};

inline std::vector<Box>& Boxes() {
  static std::vector<Box> boxes;
  return boxes;
}

// Records every box and answers `answer`.
inline void AnswerBoxes(int answer) {
  Boxes().clear();
  HostSetMessageBoxHook([answer](HWND owner, const char* text, const char* caption, UINT type) {
    Boxes().push_back(Box{text ? text : "", caption ? caption : "(null)", type, owner});
    return answer;
  });
}

// The name a logged window goes by.
inline std::string NameOf(W_Win* w);

// A window object that logs its handler calls; `handled` decides what they return.
class Probe : public W_Win {
 public:
  Probe(const char* name, W_Win* parent = nullptr, UINT id = 0, const char* cls = "Probe")
      : W_Win(cls, parent, id), name(name) {
    if (!parent) create_.style = WS_OVERLAPPEDWINDOW;
    create_.x = 10;
    create_.y = 10;
    create_.right = 210;
    create_.bottom = 160;
    if (parent) {
      create_.x = 0;
      create_.y = 0;
      create_.right = 50;
      create_.bottom = 40;
    }
  }
  W_CreateTemplate& Template() { return create_; }

  void Add(const char* handler, const std::string& args = "") {
    Log().push_back(name + " " + handler + (args.empty() ? "" : " " + args));
  }
  static std::string Num(long long v) { return std::to_string(v); }

  BOOL OnDestroy() override { Add("OnDestroy"); return handled; }
  BOOL OnActivate(UINT state, BOOL minimized) override {
    Add("OnActivate", Num(state) + " " + Num(minimized));
    return handled;
  }
  BOOL OnClose() override { Add("OnClose"); return handled; }
  BOOL OnCommand(UINT id, UINT code, LRESULT* result) override {
    Add("OnCommand", Num(id) + " " + Num(code) + " " + Num(*result));
    if (commandResult) *result = commandResult;
    return handled;
  }
  BOOL OnEnable(BOOL enabled) override { Add("OnEnable", Num(enabled)); return handled; }
  BOOL OnSetFocus(W_Win* previous) override { Add("OnSetFocus", NameOf(previous)); return handled; }
  BOOL OnKillFocus(W_Win* next) override { Add("OnKillFocus", NameOf(next)); return handled; }
  BOOL OnKey(MessageRecord& r) override { Add("OnKey", Num(r.message) + " " + Num(r.wParam)); return handled; }
  BOOL OnSysKey(MessageRecord& r) override {
    Add("OnSysKey", Num(r.message) + " " + Num(r.wParam));
    return handled;
  }
  BOOL OnMouse(UINT message, POINT p, UINT keys) override {
    Add("OnMouse", Num(message) + " " + Num(p.x) + "," + Num(p.y) + " " + Num(keys));
    return handled;
  }
  BOOL OnMove(int x, int y) override { Add("OnMove", Num(x) + "," + Num(y)); return handled; }
  BOOL OnPaint() override {
    Add("OnPaint");
    PAINTSTRUCT ps;
    BeginPaint(Handle(), &ps);
    EndPaint(Handle(), &ps);
    return 1;
  }
  BOOL CanClose() override { Add("CanClose"); return canClose; }
  BOOL OnQueryEndSession() override { Add("OnQueryEndSession"); return endSession; }
  BOOL OnQueryOpen() override { Add("OnQueryOpen"); return 1; }
  BOOL OnScroll(UINT code, int id, int pos) override {
    Add("OnScroll", Num(code) + " " + Num(id) + " " + Num(pos));
    return handled;
  }
  BOOL OnSize(const RECT& r, UINT type) override {
    Add("OnSize", Num(r.left) + "," + Num(r.top) + "," + Num(r.right) + "," + Num(r.bottom) + " " + Num(type));
    return handled;
  }
  BOOL OnTimer(UINT id) override { Add("OnTimer", Num(id)); return handled; }
  BOOL OnOtherMessage(MessageRecord& r) override {
    if (others.count(r.message)) Add("OnOtherMessage", Num(r.message));
    if (onOther) onOther(r);
    return 0;
  }

  std::string name;
  BOOL handled = 0;
  BOOL canClose = 1;
  BOOL endSession = 1;
  LRESULT commandResult = 0;
  std::set<UINT> others;  // messages of OnOtherMessage worth logging
  std::function<void(MessageRecord&)> onOther;  // looks at (or changes) what OnOtherMessage gets
};

inline std::string NameOf(W_Win* w) {
  auto* p = dynamic_cast<Probe*>(w);
  return p ? p->name : (w ? "?" : "-");
}

// Handles every message that waits, as the message loop would.
inline void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// A fresh window system and application per test; boxes answered OK and recorded.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    Log().clear();
    AnswerBoxes(IDOK);
    app = new W_App;
  }
  void TearDown() override {
    delete app;
    HostSetMessageBoxHook({});
    HostResetWindowSystem();
  }
  W_App* app = nullptr;
};

// Compares logged lines with a table, printing both on a mismatch.
inline void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  if (actual == expected) return;
  std::string out = "expected:\n";
  for (const auto& e : expected) out += "  " + e + "\n";
  out += "actual:\n";
  for (const auto& a : actual) out += "  " + a + "\n";
  ADD_FAILURE() << out;
}

}  // namespace probe
