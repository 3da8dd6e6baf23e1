// The desktop registry (internal to platform/ipc): one record file per
// process in the per-user folder, and the lock that hands out handle blocks.
#pragma once

#include "win16/user.h"

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ipc {

// Window state bits of a record.
constexpr unsigned kVisible = 1, kIconic = 2, kZoomed = 4;

// One top-level window as its process published it.
struct WindowRecord {
  unsigned handle = 0;
  int64_t z = 0;        // larger is nearer the top of the desktop
  unsigned state = 0;   // kVisible | kIconic | kZoomed
  RECT rect{};          // screen coordinates
  std::string cls;      // cp932
  std::string title;    // cp932
};

// One registered process.
struct ProcessRecord {
  pid_t pid = 0;
  uint64_t start = 0;   // the process's start time, to tell a reused pid
  unsigned block = 0;   // the first handle of its block
  std::string module;   // the host path of its program
  std::vector<WindowRecord> windows;  // its z-order, top first
};

// The folder the environment asks for: KOVRA_DESKTOP, else the display's
// folder within the user's ($XDG_RUNTIME_DIR/kovra or /tmp/kovra-<uid>);
// empty on the headless display without KOVRA_DESKTOP.
std::string WantedFolder();
// `wanted` once made (mode 0700) or checked private to the user, with the
// user's folder above it when it is the default one; empty when refused.
std::string ChosenFolder(const std::string& wanted);

// The registry folder in use, or empty when this process has none (no
// usable folder, or a headless display without KOVRA_DESKTOP). Notices a
// changed KOVRA_DESKTOP and leaves the old folder.
const std::string& Folder();

// Joins the registry once (a no-op when joined); true when this process is
// registered, with its handle block and its socket.
bool Join();
// True when this process is registered.
bool Joined();

// Every other live registered process; entries of dead processes found on
// the way are removed.
std::vector<ProcessRecord> Others();
// True when `other` was registered already when this process joined (the
// order of joining is decided under the lock, so of two processes each is
// earlier than the other at most once).
bool JoinedEarlier(const ProcessRecord& other);
// The live process whose handle block holds `handle`, copied into `out`;
// false when none does (or it is this process).
bool OwnerOf(unsigned handle, ProcessRecord* out);
// The published record of top-level window `handle`, or false.
bool FindRecord(unsigned handle, WindowRecord* out, pid_t* pid = nullptr);

// This process's top-level windows as they are now, topmost first.
std::vector<WindowRecord> LocalWindows();

// The socket path of process `pid` in the folder.
std::string SocketPath(pid_t pid);
// The host path of this process's program.
const std::string& ModulePath();

// Milliseconds a cross-process send waits for its answer (KOVRA_SEND_TIMEOUT_MS,
// 5000 by default).
int SendTimeoutMs();

// ---- The socket (channel.cpp) ---------------------------------------------

// Starts listening on this process's socket; false when it cannot.
bool Listen(const std::string& path);
// Stops listening and removes the socket file.
void StopListening();

}  // namespace ipc
