/*
 * Finds the window under a screen point that accepts XDND drops, and plays the source side of a
 * drop on it. AwareWindowAt and DropUris each hold one process-wide lock for the whole call and
 * share the connection that Open keeps, with its atoms, its window and its event queue. DropUris
 * drives the exchange: Send carries its messages out, and Answer serves the target's requests for
 * the data while it waits for replies. FileUri builds one URI from a path and touches no shared
 * state.
 */
#include "display/xdnd_source.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <mutex>

namespace display::xdnd {
namespace {

// The newest version offered. The lower of this and the target's is used: a target at 4 gets 4,
// one at 6 gets 5.
constexpr long kVersion = 5;

// The connection of the drag, opened on first use and kept.
struct Connection {
  std::string name;
  Display* display = nullptr;
  Window self = None;
  // Interned again for each new connection, since atom numbers belong to one X server.
  Atom aware, enter, position, status, leave, drop, finished, selection, copy, uriList, targets, layer;
};

// DropUris holds this while it waits, so a call from another thread can block for that drop's
// whole timeout.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

// Call with Lock held. One connection exists at a time: another name closes the old one, and its
// window goes with it. After a failed open the display stays null, so the next call tries again.
Connection* Open(const std::string& name) {
  static Connection c;
  if (c.display && c.name == name) return &c;
  if (c.display) {
    XCloseDisplay(c.display);
    c.display = nullptr;
  }
  // A null name makes Xlib use the DISPLAY environment variable.
  c.display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
  if (!c.display) return nullptr;
  c.name = name;
  Display* d = c.display;
  c.aware = XInternAtom(d, "XdndAware", False);
  c.enter = XInternAtom(d, "XdndEnter", False);
  c.position = XInternAtom(d, "XdndPosition", False);
  c.status = XInternAtom(d, "XdndStatus", False);
  c.leave = XInternAtom(d, "XdndLeave", False);
  c.drop = XInternAtom(d, "XdndDrop", False);
  c.finished = XInternAtom(d, "XdndFinished", False);
  c.selection = XInternAtom(d, "XdndSelection", False);
  c.copy = XInternAtom(d, "XdndActionCopy", False);
  c.uriList = XInternAtom(d, "text/uri-list", False);
  c.targets = XInternAtom(d, "TARGETS", False);
  c.layer = XInternAtom(d, kLayerProperty, False);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  // Never mapped: it exists to own the selection and to receive the target's messages.
  c.self = XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                         CWOverrideRedirect, &attributes);
  return &c;
}

// The XDND version window `w` speaks, 0 when it takes no drops.
long AwareVersion(Connection* c, Window w) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, rest = 0;
  unsigned char* data = nullptr;
  long version = 0;
  if (XGetWindowProperty(c->display, w, c->aware, 0, 1, False, AnyPropertyType, &type, &format, &count, &rest,
                         &data) == Success &&
      data && count == 1 && format == 32) {
    // Xlib hands back format 32 items as longs, even where a long has 64 bits.
    version = *reinterpret_cast<long*>(data);
  }
  if (data) XFree(data);
  return version;
}

bool IsLayerWindow(Connection* c, Window w) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, rest = 0;
  unsigned char* data = nullptr;
  // Only the property's presence counts; a missing one leaves the type None.
  bool found = XGetWindowProperty(c->display, w, c->layer, 0, 1, False, AnyPropertyType, &type, &format, &count,
                                  &rest, &data) == Success &&
               type != None;
  if (data) XFree(data);
  return found;
}

void Send(Connection* c, Window to, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.display = c->display;
  e.xclient.window = to;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  // With an empty event mask the event goes to the client that created the window, whatever events
  // it selected.
  XSendEvent(c->display, to, False, NoEventMask, &e);
  XFlush(c->display);
}

// Answers a request for the dragged data: the URI list, or the targets.
void Answer(Connection* c, const XSelectionRequestEvent& r, const std::string& list) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = c->display;
  reply.xselection.requestor = r.requestor;
  reply.xselection.selection = r.selection;
  reply.xselection.target = r.target;
  reply.xselection.time = r.time;
  // None tells the requestor it was refused; only a branch that wrote the data replaces it.
  reply.xselection.property = None;
  // Older clients may name no property; the target atom then serves as its name.
  Atom property = r.property != None ? r.property : r.target;
  if (r.selection == c->selection && r.target == c->uriList) {
    XChangeProperty(c->display, r.requestor, property, c->uriList, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
    reply.xselection.property = property;
  } else if (r.selection == c->selection && r.target == c->targets) {
    Atom offered[] = {c->targets, c->uriList};
    XChangeProperty(c->display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(offered), 2);
    reply.xselection.property = property;
  }
  // Sent after the property is written, because the requestor reads it on this notice.
  XSendEvent(c->display, r.requestor, False, NoEventMask, &reply);
  XFlush(c->display);
}

}  // namespace

unsigned long AwareWindowAt(const std::string& displayName, int x, int y) {
  std::lock_guard<std::mutex> guard(Lock());
  Connection* c = Open(displayName);
  if (!c) return 0;
  Window root = DefaultRootWindow(c->display), at = root;
  // Down the windows under the point until one takes drops; a window
  // manager's frame holds the program's window inside it.
  for (int depth = 0; depth < 32; ++depth) {
    int childX, childY;
    Window child = None;
    if (!XTranslateCoordinates(c->display, root, at, x, y, &childX, &childY, &child) || child == None) break;
    at = child;
    // A version below 3 counts as not aware, and the search goes deeper.
    if (AwareVersion(c, at) >= 3) return IsLayerWindow(c, at) ? 0 : at;
  }
  return 0;
}

bool DropUris(const std::string& displayName, unsigned long target, int x, int y,
              const std::vector<std::string>& uris, int timeoutMs) {
  std::lock_guard<std::mutex> guard(Lock());
  Connection* c = Open(displayName);
  if (!c || !target || uris.empty()) return false;
  const long version = std::min(kVersion, AwareVersion(c, target));
  if (version < 3) return false;
  std::string list;
  for (const std::string& u : uris) list += u + "\r\n";
  const long self = static_cast<long>(c->self);
  // Ownership comes before the first message, so a target can already ask for the data while the
  // drag is over it.
  XSetSelectionOwner(c->display, c->selection, c->self, CurrentTime);
  // The version sits in the top byte, 5 giving 0x05000000. The clear low bit means the types are
  // listed in this message itself.
  Send(c, target, c->enter, self, version << 24, static_cast<long>(c->uriList), 0, 0);
  // The point is packed as x high, y low: (300, 200) becomes 0x012C00C8. The masks keep a negative
  // coordinate from spilling into the other half.
  Send(c, target, c->position, self, 0, (static_cast<long>(x & 0xFFFF) << 16) | (y & 0xFFFF), CurrentTime,
       static_cast<long>(c->copy));
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool dropped = false;
  for (;;) {
    // Xlib's own queue must be emptied before the poll, which sees only the socket and would sleep
    // past events already read.
    while (XPending(c->display)) {
      XEvent e;
      XNextEvent(c->display, &e);
      if (e.type == SelectionRequest) {
        Answer(c, e.xselectionrequest, list);
      } else if (e.type == ClientMessage && e.xclient.message_type == c->status && !dropped) {
        if (!(e.xclient.data.l[1] & 1)) {
          Send(c, target, c->leave, self, 0, 0, 0, 0);
          return false;
        }
        // Sent once, on the first accepting status; later ones are ignored.
        Send(c, target, c->drop, self, 0, CurrentTime, 0, 0);
        dropped = true;
      } else if (e.type == ClientMessage && e.xclient.message_type == c->finished) {
        // Before version 5 a finish says nothing more.
        return version < 5 || (e.xclient.data.l[1] & 1);
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{ConnectionNumber(c->display), POLLIN, 0};
    // The result is not needed: after data, a timeout or a signal, the loop checks the queue and
    // the deadline again.
    poll(&p, 1, static_cast<int>(left.count()));
  }
  // After the drop no leave is sent, so false on a timeout does not prove that the target took
  // nothing.
  if (!dropped) Send(c, target, c->leave, self, 0, 0, 0, 0);
  return false;
}

std::string FileUri(const std::string& hostPath) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char b : hostPath) {
    bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
                 b == '_' || b == '~' || b == '/';
    if (plain) {
      uri += static_cast<char>(b);
    } else {
      uri += '%';
      uri += kHex[b >> 4];
      uri += kHex[b & 15];
    }
  }
  return uri;
}

}  // namespace display::xdnd
