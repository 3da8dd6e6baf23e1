// The automation requests (internal): one request line in, one reply out.
#pragma once

#include "win16/types.h"

#include <string>
#include <vector>

namespace automation {

// A reply: "ok N" and N lines, or "error REASON". An idle request is not
// answered at once but held until the loop is idle.
struct Reply {
  bool ok = true;
  std::vector<std::string> lines;  // the data lines, or the error reason
  bool waitIdle = false;           // hold the reply until idle
  int idleMs = 0;                  // ... with no timer due within this time
};

// The message box waiting for an answer, if any.
struct PendingBox {
  bool open = false;
  HWND owner = nullptr;
  std::string text, caption;  // UTF-8
  UINT type = 0;
  int answer = 0;  // set by the answer request; 0 until then
};

// The box held open by AwaitBoxAnswer.
PendingBox& Box();

// The message box window on top, if one is showing (null: none).
HWND OpenBoxWindow();

// Carries out one request line (without its line end).
Reply HandleRequest(const std::string& line);

// The reply as sent on the socket.
std::string FormatReply(const Reply& reply);

}  // namespace automation
