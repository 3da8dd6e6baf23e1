// Cross-process windows (internal): the desktop registry that every process
// of the layer joins, and the per-process socket that carries requests on
// other processes' windows. The window system's files call in here; a
// handle of this process never comes here at all.
#pragma once

#include "win16/user.h"

#include <poll.h>

#include <string>
#include <vector>

namespace ipc {

// Window handles: each process takes one block of this many handles, the
// first block starting at kFirstBlock, so every handle fits in 16 bits.
constexpr unsigned kFirstBlock = 0x1000;
constexpr unsigned kBlockSize = 0x400;
constexpr unsigned kBlocks = (0x10000 - kFirstBlock) / kBlockSize;

// The first handle of this process's block: the one the registry handed out
// (joining it on first use), else one picked from the process id.
unsigned HandleBlock();

// True when `hwnd` names a window of another live process on the desktop.
bool IsRemote(HWND hwnd);

// Answers every request of another process that is waiting, without blocking.
void Serve();
// What the message wait polls for requests (none when not joined).
std::vector<pollfd> Polls();
// Milliseconds until a connection that has not delivered its request is due
// to be dropped (-1: none is waiting).
int MsToNextDrop();

// ---- Private sockets (private_socket.cpp), for this socket and automation's

// Makes folder `path` (mode 0700) or checks the one there: a real folder (not
// a link), owned by this user, closed to group and others. False with what is
// wrong in `problem` ("is not a private folder of this user", ...).
bool PrivateFolder(const std::string& path, std::string* problem);
// A non-blocking socket listening at `path`, created with mode 0600 (the
// mode is right from the bind on; nothing is changed by path afterwards); a
// stale socket file there is replaced. -1 with errno when it cannot be made.
int ListenPrivate(const std::string& path);
// True when the peer of connected socket `fd` runs as this process's user.
bool PeerIsThisUser(int fd);
// The files a process must not leave behind even when it has to end at once:
// its sockets and its registry record. RemoveOwnFilesNow is safe in a signal
// handler, and a forked child never removes its parent's.
void NoteOwnFile(const std::string& path);
void ForgetOwnFile(const std::string& path);
void RemoveOwnFilesNow();

// How long a client may take to deliver a request or to take its replies
// before it is dropped: KOVRA_CLIENT_TIMEOUT_MS, 2000 by default.
int ClientTimeoutMs();

// The process's top-level windows may have changed: publishes them when they did.
void Publish();
// A top-level window was raised to the top of this process's windows.
void NoteRaised(HWND hwnd);
// A top-level window was put below every other window.
void NoteLowered(HWND hwnd);

// Every top-level window of the desktop, this process's included, topmost
// first. Without a registry, this process's windows alone.
std::vector<HWND> TopLevelWindows();
// The first top-level window whose class and title match (null: any),
// ignoring ASCII case; null when none does.
HWND FindTopLevel(LPCSTR className, LPCSTR title);

// The same calls on another process's window (IsRemote(hwnd) holds).
LRESULT RemoteSend(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL RemotePost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL RemoteShowWindow(HWND hwnd, int command);
BOOL RemoteMoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL RemoteSetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL RemoteBringWindowToTop(HWND hwnd);
HWND RemoteSetActiveWindow(HWND hwnd);
BOOL RemoteOpenIcon(HWND hwnd);
BOOL RemoteIsWindow(HWND hwnd);
BOOL RemoteIsWindowVisible(HWND hwnd);
BOOL RemoteIsIconic(HWND hwnd);
BOOL RemoteIsZoomed(HWND hwnd);
BOOL RemoteGetWindowRect(HWND hwnd, RECT* rect);
// Only the numbers: the style, the extended style, the id and the parent.
LONG_PTR RemoteGetWindowLong(HWND hwnd, int index);
HWND RemoteGetParent(HWND hwnd);
// The screen point of the window's client origin; false when its process
// did not answer within the bound.
bool RemoteClientOrigin(HWND hwnd, POINT* origin);
BOOL RemoteGetClientRect(HWND hwnd, RECT* rect);
// The deepest visible, enabled child of top-level `hwnd` under screen point
// `screen` (`hwnd` itself when none), null when no answer came.
HWND RemoteChildAt(HWND hwnd, POINT screen);
HWND RemoteGetWindow(HWND hwnd, UINT relation);
int RemoteGetClassName(HWND hwnd, LPSTR buffer, int size);
int RemoteGetWindowText(HWND hwnd, LPSTR buffer, int size);
int RemoteGetWindowTextLength(HWND hwnd);

}  // namespace ipc
