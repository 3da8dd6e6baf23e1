// Cross-process windows (internal): the desktop registry that every process
// of the layer joins, and the per-process socket that carries requests on
// other processes' windows. The window system's files call in here; a
// handle of this process never comes here at all.
#pragma once

#include "win16/user.h"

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
// The descriptors the message wait polls for requests (none when not joined).
std::vector<int> Descriptors();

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
int RemoteGetClassName(HWND hwnd, LPSTR buffer, int size);
int RemoteGetWindowText(HWND hwnd, LPSTR buffer, int size);
int RemoteGetWindowTextLength(HWND hwnd);

}  // namespace ipc
