// SIGTERM and SIGHUP (the desktop logging out, a kill from a terminal) end
// the session: the message loop asks every top-level window of the process,
// tells them the session ends, and closes them as a user's close would, so a
// program writes what it keeps and leaves. Should that not end the process
// within $KOVRA_END_SESSION_MS (default 5000), it ends there, its sockets
// and registry record removed all the same.
#include "ipc/ipc.h"
#include "user/user_internal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace user {
namespace {

volatile sig_atomic_t g_signal = 0;  // the signal that ended the session, 0 before
int g_pipe[2] = {-1, -1};            // written by the handler, polled by the wait
pid_t g_watcher = 0;                 // the process that installed them
bool g_ended = false;                // the sequence has run

int EndBoundMs() {
  const char* value = std::getenv("KOVRA_END_SESSION_MS");
  if (value && *value) {
    long ms = std::strtol(value, nullptr, 10);
    if (ms > 0 && ms < 600000) return static_cast<int>(ms);
  }
  return 5000;
}

int g_boundMs = 5000;

void OnBound(int) {
  ipc::RemoveOwnFilesNow();
  _exit(128 + (g_signal ? g_signal : SIGTERM));
}

void OnEnd(int signal) {
  if (g_signal) return;
  g_signal = signal;
  int saved = errno;
  if (g_pipe[1] >= 0 && write(g_pipe[1], "e", 1) < 0) {
    // A full pipe still wakes the wait.
  }
  struct sigaction bound {};
  bound.sa_handler = OnBound;
  sigaction(SIGALRM, &bound, nullptr);
  itimerval timer{};
  timer.it_value.tv_sec = g_boundMs / 1000;
  timer.it_value.tv_usec = (g_boundMs % 1000) * 1000;
  setitimer(ITIMER_REAL, &timer, nullptr);
  errno = saved;
}

// Takes over a signal only while it still has its default action: a program
// that chose its own keeps it.
void Watch(int signal) {
  struct sigaction old {};
  if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
  struct sigaction end {};
  end.sa_handler = OnEnd;
  sigemptyset(&end.sa_mask);
  sigaction(signal, &end, nullptr);
}

}  // namespace

void WatchEndOfSession() {
  pid_t me = getpid();
  if (g_watcher == me) return;
  // A forked child makes its own pipe; the parent's stays the parent's.
  if (g_watcher != 0) {
    if (g_pipe[0] >= 0) close(g_pipe[0]);
    if (g_pipe[1] >= 0) close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    g_signal = 0;
    g_ended = false;
  }
  g_watcher = me;
  g_boundMs = EndBoundMs();
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  Watch(SIGTERM);
  Watch(SIGHUP);
}

int EndOfSessionDescriptor() { return g_watcher == getpid() ? g_pipe[0] : -1; }

void EndSessionIfSignalled() {
  if (!g_signal || g_ended || g_watcher != getpid()) return;
  g_ended = true;
  char drained[16];
  while (g_pipe[0] >= 0 && read(g_pipe[0], drained, sizeof drained) > 0) {
  }
  std::vector<HWND> tops;
  for (Window* w : Desktop()->children) tops.push_back(w->handle);
  // The session ends whatever the answers are.
  for (HWND h : tops) {
    if (Find(h)) Send(h, WM_QUERYENDSESSION, 0, 0);
  }
  for (HWND h : tops) {
    if (Find(h)) Send(h, WM_ENDSESSION, TRUE, 0);
  }
  for (HWND h : tops) {
    if (Find(h)) PostMessage(h, WM_CLOSE, 0, 0);
  }
}

}  // namespace user
