// Another desktop program's end of a file drag, speaking XDND (version 5)
// on the X server in DISPLAY, for the end-to-end tests.
//
//   xdnd_peer source WINDOW X Y URI...  drags the URIs (as text/uri-list)
//                                       onto X window WINDOW and drops them
//                                       at root point (X, Y), the pointer
//                                       moved there first; exit 0 once the
//                                       target said it finished, 1 when it
//                                       refused or never answered
//   xdnd_peer target FILE               shows a 200x200 window at (700, 300)
//                                       that takes text/uri-list, prints
//                                       "ready" and its id, writes what one
//                                       drop carried to FILE and exits 0
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Plays one end of a single XDND drag, chosen by the first argument. Both ends intern the same
// atoms and talk through Send, while the URIs travel separately, through the XdndSelection
// selection. The source sends enter and position, waits for a status that accepts, sends drop,
// then serves the target's selection request until finished arrives. The target accepts positions,
// turns a drop into a selection conversion, and saves the data before it reports finished.
constexpr long kVersion = 5;
// Covers the whole exchange in Source, which computes its deadline once before the loop; an
// arriving event does not extend it.
constexpr auto kPatience = std::chrono::seconds(20);

struct Atoms {
  Atom aware, enter, position, status, leave, drop, finished, selection, copy, uriList, property;
  explicit Atoms(Display* d)
      : aware(XInternAtom(d, "XdndAware", False)),
        enter(XInternAtom(d, "XdndEnter", False)),
        position(XInternAtom(d, "XdndPosition", False)),
        status(XInternAtom(d, "XdndStatus", False)),
        leave(XInternAtom(d, "XdndLeave", False)),
        drop(XInternAtom(d, "XdndDrop", False)),
        finished(XInternAtom(d, "XdndFinished", False)),
        selection(XInternAtom(d, "XdndSelection", False)),
        copy(XInternAtom(d, "XdndActionCopy", False)),
        uriList(XInternAtom(d, "text/uri-list", False)),
        property(XInternAtom(d, "KOVRA_XDND_DATA", False)) {}
};

// Every caller puts its own window in l0, so the receiver knows whom to answer. With an empty
// event mask the message goes to the client that created `to`, whatever events that client
// selected.
void Send(Display* d, Window to, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.display = d;
  e.xclient.window = to;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(d, to, False, NoEventMask, &e);
  XFlush(d);
}

// The next event within the patience; false when none came.
bool Next(Display* d, XEvent* e, std::chrono::steady_clock::time_point until) {
  // Polls because XNextEvent would block with no time limit.
  while (std::chrono::steady_clock::now() < until) {
    if (XPending(d)) {
      XNextEvent(d, e);
      return true;
    }
    struct timespec pause{0, 5 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  return false;
}

int Source(Display* d, Window target, int x, int y, const std::vector<std::string>& uris) {
  Atoms a(d);
  std::string list;
  for (const std::string& u : uris) list += u + "\r\n";
  // Never mapped: it only owns the selection and receives the target's answers.
  Window self = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  // Ownership comes before the first message, since a target may ask for the data as soon as it
  // hears of the drag.
  XSetSelectionOwner(d, a.selection, self, CurrentTime);
  XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
  XSync(d, False);
  // The version sits in the top byte, 5 << 24 = 0x05000000. The clear low bit says that the types
  // fit in this message, so the single one follows directly.
  Send(d, target, a.enter, static_cast<long>(self), kVersion << 24, static_cast<long>(a.uriList), 0, 0);
  // Root coordinates share one long, x in the high half: (700, 300) becomes 0x02BC012C.
  Send(d, target, a.position, static_cast<long>(self), 0, (static_cast<long>(x) << 16) | y, CurrentTime,
       static_cast<long>(a.copy));
  auto until = std::chrono::steady_clock::now() + kPatience;
  bool dropped = false;
  XEvent e;
  while (Next(d, &e, until)) {
    // `dropped` keeps a later status from sending a second drop.
    if (e.type == ClientMessage && e.xclient.message_type == a.status && !dropped) {
      if (!(e.xclient.data.l[1] & 1)) {
        Send(d, target, a.leave, static_cast<long>(self), 0, 0, 0, 0);
        return 1;
      }
      Send(d, target, a.drop, static_cast<long>(self), 0, CurrentTime, 0, 0);
      dropped = true;
    } else if (e.type == SelectionRequest) {
      XSelectionRequestEvent& r = e.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = r.requestor;
      reply.xselection.selection = r.selection;
      reply.xselection.target = r.target;
      reply.xselection.time = r.time;
      // None stays in the reply when another type is asked for, which tells the requestor that the
      // conversion failed.
      reply.xselection.property = None;
      if (r.target == a.uriList) {
        Atom property = r.property != None ? r.property : r.target;
        // The data must be on the requestor's window before the notify goes out, because the
        // notify is its signal to read.
        XChangeProperty(d, r.requestor, property, a.uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        reply.xselection.property = property;
      }
      XSendEvent(d, r.requestor, False, NoEventMask, &reply);
      XFlush(d);
    } else if (e.type == ClientMessage && e.xclient.message_type == a.finished) {
      return 0;
    }
  }
  return 1;
}

int Target(Display* d, const char* file) {
  Atoms a(d);
  Window self = XCreateSimpleWindow(d, DefaultRootWindow(d), 700, 300, 200, 200, 0, 0, 0xFFFFFF);
  long version = kVersion;
  // Format 32 data is handed to Xlib as longs even where a long has 64 bits, hence the type of
  // `version`.
  XChangeProperty(d, self, a.aware, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&version), 1);
  XSelectInput(d, self, PropertyChangeMask | StructureNotifyMask);
  XMapWindow(d, self);
  XSync(d, False);
  // "ready" waits for the mapping, so a reader may start a drag at once.
  for (XEvent e;;) {
    XNextEvent(d, &e);
    if (e.type == MapNotify) break;
  }
  std::printf("ready %lu\n", static_cast<unsigned long>(self));
  // Output to a pipe is buffered, and the loop below would block with the line still unsent.
  std::fflush(stdout);
  Window source = None;
  for (XEvent e;;) {
    XNextEvent(d, &e);
    if (e.type == ClientMessage && e.xclient.message_type == a.enter) {
      source = static_cast<Window>(e.xclient.data.l[0]);
    } else if (e.type == ClientMessage && e.xclient.message_type == a.position) {
      source = static_cast<Window>(e.xclient.data.l[0]);
      Send(d, source, a.status, static_cast<long>(self), 1, 0, 0, static_cast<long>(a.copy));
    } else if (e.type == ClientMessage && e.xclient.message_type == a.drop) {
      source = static_cast<Window>(e.xclient.data.l[0]);
      // Only a request: the data comes later, as a SelectionNotify. The drop's own time stamp is
      // passed on with it.
      XConvertSelection(d, a.selection, a.uriList, a.property, self, static_cast<Time>(e.xclient.data.l[2]));
      XFlush(d);
    } else if (e.type == SelectionNotify && e.xselection.property != None) {
      Atom type;
      int format;
      unsigned long count = 0, rest = 0;
      unsigned char* data = nullptr;
      // The length counts 32-bit units, so up to 4 MiB is read; True deletes the property once it
      // has been read to the end.
      XGetWindowProperty(d, self, a.property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &rest,
                         &data);
      // The temporary stream closes at the end of this statement, so FILE is complete before the
      // source hears finished.
      std::ofstream(file, std::ios::binary) << std::string(reinterpret_cast<char*>(data), count);
      if (data) XFree(data);
      Send(d, source, a.finished, static_cast<long>(self), 1, static_cast<long>(a.copy), 0, 0);
      XSync(d, False);
      return 0;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 2;
  int rc = 2;
  if (argc >= 6 && std::strcmp(argv[1], "source") == 0) {
    // Base 0 takes the window id in decimal or as 0x hex.
    rc = Source(d, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)), std::atoi(argv[3]), std::atoi(argv[4]),
                std::vector<std::string>(argv + 5, argv + argc));
  } else if (argc == 3 && std::strcmp(argv[1], "target") == 0) {
    rc = Target(d, argv[2]);
  }
  XCloseDisplay(d);
  return rc;
}
