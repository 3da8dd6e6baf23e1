// The per-process socket (internal to platform/ipc): requests from other
// processes on this process's windows, and the client side that makes them.
#pragma once

#include "win16/user.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ipc {

// What a request asks for.
enum class Op : uint32_t {
  Send = 1,        // SendMessage; the answer is the result
  Post = 2,        // PostMessage; no answer
  Show = 3,        // ShowWindow(arg0)
  Move = 4,        // MoveWindow(arg0..arg3, arg4 repaint)
  SetPos = 5,      // SetWindowPos(after = arg5, arg0..arg3, flags = arg4)
  Raise = 6,       // BringWindowToTop
  Activate = 7,    // SetActiveWindow
  OpenIcon = 8,    // OpenIcon
  IsWindow = 9,    // IsWindow
  GetLong = 10,    // GetWindowLong(arg0): the style, extended style, id, parent
  ClientOrigin = 11,  // the client area's screen origin, x in the low half
  ClientSize = 12,    // the client area's width in the low half, height in the high
  ChildAt = 13,       // the deepest visible, enabled child under screen point (arg0, arg1)
  Relative = 14,      // GetWindow(arg0)
};

// Two 32-bit values in one answer: `x` in the low half, `y` in the high.
inline int64_t PackPoint(int32_t x, int32_t y) {
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32) | static_cast<uint32_t>(x));
}
inline POINT UnpackPoint(int64_t v) {
  return POINT{static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))),
               static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32))};
}

// One request on the wire: this header, then `payload` bytes (a drop block).
struct Request {
  uint32_t magic = kMagic;
  Op op = Op::Send;
  uint32_t hwnd = 0;
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  int32_t arg[6] = {0, 0, 0, 0, 0, 0};
  uint32_t payload = 0;
  static constexpr uint32_t kMagic = 0x4b564431;  // "KVD1"
};

// The answer to a request that has one.
struct Answer {
  uint32_t magic = Request::kMagic;
  uint32_t pad = 0;
  int64_t result = 0;
};

// Carries out a request on this process's windows (requests.cpp): only value
// messages, and no class messages to the layer's own classes. The result the
// sender gets.
int64_t Handle(const Request& request, const std::string& payload);

// Reads one request from the bytes a connection delivers, in pieces of any
// size: the header, checked, then its payload.
struct RequestReader {
  Request head;
  std::string payload;
  // Takes bytes; the number used (what lies beyond the request is left), or
  // -1 when the header is malformed (a wrong magic, too large a payload).
  int Feed(const char* data, size_t size);
  bool Complete() const;

 private:
  size_t have_ = 0;  // header bytes in
};

// Sends `request` (with `payload`) to process `pid`. With `wantAnswer` waits
// for the answer, serving requests made to this process meanwhile, for at
// most the send timeout. Returns false when it could not be delivered or
// answered; `result` is then 0.
bool Call(pid_t pid, const Request& request, const std::string& payload, bool wantAnswer, int64_t* result);

// One request of several made at once.
struct Outgoing {
  pid_t pid = 0;
  Request request;
  std::string payload;
  bool delivered = false;  // delivered and, when an answer is wanted, answered
  int64_t result = 0;      // the answer, 0 without one
  int fd = -1;             // the connection while it is open
};

// Sends every request at once, then waits for all their answers (with
// `wantAnswer`) under one send timeout, serving the requests made to this
// process meanwhile.
void CallEach(std::vector<Outgoing>& calls, bool wantAnswer);

}  // namespace ipc
