// Requests another process of the same user makes to hurt an instance: a
// message whose parameter would be a pointer in the receiver, and
// connections that never deliver a request. The instance refuses the first
// and serves everyone else meanwhile.
#include "ipc_child.h"

#include "win16/host.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

using ipc_test::Clock;
using ipc_test::Desktop;
using ipc_test::Instance;
using ipc_test::kNumberCommand;
using ipc_test::kOpenFileDialog;

// A connection to instance `pid`'s socket in `folder` (-1 when refused).
int Connect(const std::string& folder, pid_t pid) {
  std::string path = folder + "/" + std::to_string(pid) + ".sock";
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Sends `request` as a raw request; the answer's result, or -1 without one.
int64_t Raw(const std::string& folder, pid_t pid, const HostInstanceRequest& request) {
  int fd = Connect(folder, pid);
  if (fd < 0) return -1;
  int64_t result = -1;
  HostInstanceAnswer answer;
  if (send(fd, &request, sizeof request, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof request)) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) > 0 && recv(fd, &answer, sizeof answer, MSG_WAITALL) == sizeof answer) result = answer.result;
  }
  close(fd);
  return result;
}

HWND FindDialog() {
  for (int i = 0; i < 500; ++i) {
    HWND found = nullptr;
    EnumWindows(
        [](HWND h, LPARAM out) -> BOOL {
          char cls[64];
          if (GetClassName(h, cls, sizeof cls) && std::strcmp(cls, "#32770") == 0) {
            *reinterpret_cast<HWND*>(out) = h;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

TEST_F(Desktop, AForeignInitDialogNeverReachesAnOpenFileDialog) {
  Instance& a = Start(7);
  ASSERT_TRUE(PostMessage(a.main, kOpenFileDialog, 0, 0));
  ASSERT_NE(WaitForLine(a, "dialog opened"), "");
  HWND dialog = FindDialog();
  ASSERT_NE(dialog, nullptr);
  // Through the layer: the sender refuses to send or post it.
  const LPARAM foreign = 0x1234567;  // no structure of the instance's lives there
  EXPECT_EQ(SendMessage(dialog, WM_INITDIALOG, 0, foreign), 0);
  EXPECT_FALSE(PostMessage(dialog, WM_INITDIALOG, 0, foreign));
  // Written on the socket by hand: the receiver refuses it too, as it
  // refuses the pointer-carrying messages and the class messages of the
  // layer's own classes.
  for (UINT message : {UINT{WM_INITDIALOG}, UINT{WM_SETTEXT}, UINT{WM_GETDLGCODE}, UINT{WM_TIMER},
                       UINT{WM_ERASEBKGND}}) {
    for (uint32_t op : {1u, 2u}) {  // SendMessage, PostMessage
      HostInstanceRequest r;
      r.op = op;
      r.hwnd = static_cast<uint32_t>(HANDLE_VALUE(dialog));
      r.message = message;
      r.wParam = 0x7654321;
      r.lParam = foreign;
      int64_t result = Raw(folder_, a.pid, r);
      if (op == 1) {
        EXPECT_EQ(result, 0) << "message " << message;
      }
    }
  }
  // The instance lives on and answers.
  EXPECT_EQ(SendMessage(a.main, WM_COMMAND, kNumberCommand, 0), 7);
  EXPECT_EQ(WaitForLine(a, "dialog closed", 0), "");
}

TEST_F(Desktop, ConnectionsThatNeverDeliverARequestCostTheInstanceNothing) {
  setenv("KOVRA_SEND_TIMEOUT_MS", "3000", 1);
  Instance& patient = Start(3, 0, {{"KOVRA_CLIENT_TIMEOUT_MS", "20000"}});
  Instance& strict = Start(4, 0, {{"KOVRA_CLIENT_TIMEOUT_MS", "200"}});
  std::vector<int> silent;
  for (const Instance* i : {&patient, &strict}) {
    for (int k = 0; k < 10; ++k) {
      int fd = Connect(folder_, i->pid);
      ASSERT_GE(fd, 0);
      // Half of them start a request and never finish it.
      if (k % 2) send(fd, "KVD1", 4, MSG_NOSIGNAL);
      silent.push_back(fd);
    }
  }
  auto start = Clock::now();
  EXPECT_EQ(SendMessage(patient.main, WM_COMMAND, kNumberCommand, 0), 3);
  EXPECT_EQ(SendMessage(strict.main, WM_COMMAND, kNumberCommand, 0), 4);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  // Past its bound, the strict instance has closed every one of them.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(SendMessage(strict.main, WM_COMMAND, kNumberCommand, 0), 4);
  for (size_t k = 10; k < silent.size(); ++k) {
    pollfd p{silent[k], POLLIN, 0};
    char byte;
    EXPECT_TRUE(poll(&p, 1, 2000) > 0 && recv(silent[k], &byte, 1, 0) == 0) << "connection " << k;
  }
  for (int fd : silent) close(fd);
}

}  // namespace
