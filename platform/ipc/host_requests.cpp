// The instance socket's requests for the host side: the wire header as
// host.h spells it, carried out or read as the socket would.
#include "ipc/channel.h"

#include "win16/host.h"

#include <cstddef>
#include <cstring>

// Converts requests field by field between the host's struct and the wire header, then hands them
// to the same Handle and RequestReader that ipc declares; the size checks stop the build if the
// two layouts drift apart in size.
static_assert(sizeof(HostInstanceRequest) == sizeof(ipc::Request), "the host's request is the wire header");
static_assert(sizeof(HostInstanceAnswer) == sizeof(ipc::Answer), "the host's answer is the wire answer");

namespace {

// Leaves out `op`, which is an enum on the wire and a plain number on the host's side, so each
// caller casts it.
template <typename To, typename From>
void CopyFields(To& to, const From& from) {
  to.magic = from.magic;
  to.hwnd = from.hwnd;
  to.message = from.message;
  to.wParam = from.wParam;
  to.lParam = from.lParam;
  std::memcpy(to.arg, from.arg, sizeof to.arg);
  to.payload = from.payload;
}

ipc::Request ToWire(const HostInstanceRequest& request) {
  ipc::Request wire;
  CopyFields(wire, request);
  wire.op = static_cast<ipc::Op>(request.op);
  return wire;
}

HostInstanceRequest FromWire(const ipc::Request& wire) {
  HostInstanceRequest request;
  CopyFields(request, wire);
  request.op = static_cast<uint32_t>(wire.op);
  return request;
}

}  // namespace

int64_t HostHandleInstanceRequest(const HostInstanceRequest& request, const std::string& payload) {
  return ipc::Handle(ToWire(request), payload);
}

bool HostReadInstanceRequests(const std::string& bytes, size_t piece,
                              const std::function<void(HostInstanceRequest&, std::string& payload)>& each) {
  // A zero piece would feed nothing and end the loop at once.
  if (piece == 0) piece = 1;
  ipc::RequestReader reader;
  const char* at = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    size_t take = piece < left ? piece : left;
    int used = reader.Feed(at, take);
    if (used < 0) return false;
    // Feed may use less than it was given: with two 64-byte requests and a piece of 100, it uses
    // 64 and the rest goes to the next reader.
    at += used;
    left -= static_cast<size_t>(used);
    if (reader.Complete()) {
      HostInstanceRequest request = FromWire(reader.head);
      if (each) each(request, reader.payload);
      // Starts the next request empty; `each` may therefore change or move out the payload.
      reader = ipc::RequestReader();
    } else if (used == 0) {
      break;
    }
  }
  // Bytes that end inside a request also give true, without a call to `each` for it.
  return true;
}
