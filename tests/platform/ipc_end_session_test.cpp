// SIGTERM and SIGHUP end an instance's session as logging out would: its
// windows are asked, told and closed, and the process leaves with its
// sockets and record gone; one that will not close ends within the bound.
#include "ipc_child.h"

#include <csignal>

namespace {

using ipc_test::Clock;
using ipc_test::Desktop;
using ipc_test::Instance;

int WaitStatus(pid_t pid, int ms) {
  auto until = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (Clock::now() > until) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST_F(Desktop, ASignalThatEndsTheSessionClosesTheWindowsAndRemovesTheSockets) {
  const std::string automation = root_ + "/automation";
  for (int signal : {SIGTERM, SIGHUP}) {
    // The bound is far above what the close takes even on a loaded
    // machine: ending by the close gives 0, by the bound 128 + the signal.
    Instance& i = Start(signal, 0, {{"KOVRA_AUTOMATION", automation}, {"KOVRA_END_SESSION_MS", "30000"}});
    const std::string pid = std::to_string(i.pid);
    ASSERT_TRUE(Exists(pid + ".sock"));
    ASSERT_TRUE(Exists(pid + ".reg"));
    // The automation socket comes with the message loop, just after "ready".
    for (auto until = Clock::now() + std::chrono::seconds(20);
         !std::filesystem::exists(automation + "/" + pid) && Clock::now() < until;)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(automation + "/" + pid));
    kill(i.pid, signal);
    EXPECT_EQ(WaitStatus(i.pid, 40000), 0) << "signal " << signal;
    i.pid = -1;
    std::vector<std::string> lines = Lines(i);
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(at("query end session"), at("end session 1"));
    EXPECT_LT(at("end session 1"), at("close"));
    EXPECT_LT(at("close"), static_cast<long>(lines.size()));
    EXPECT_FALSE(Exists(pid + ".sock"));
    EXPECT_FALSE(Exists(pid + ".reg"));
    EXPECT_FALSE(std::filesystem::exists(automation + "/" + pid));
  }
}

TEST_F(Desktop, AnInstanceThatWillNotCloseEndsWithinTheBoundAndLeavesNoSockets) {
  Instance& i = Start(1, 0, {{"KOVRA_IPC_STUBBORN", "1"}, {"KOVRA_END_SESSION_MS", "300"}});
  const std::string pid = std::to_string(i.pid);
  auto start = Clock::now();
  kill(i.pid, SIGTERM);
  EXPECT_EQ(WaitStatus(i.pid, 5000), 128 + SIGTERM);
  // Well before the default bound of five seconds, with room for a loaded machine.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
  i.pid = -1;
  EXPECT_NE(WaitForLine(i, "close", 0), "");
  EXPECT_FALSE(Exists(pid + ".sock"));
  EXPECT_FALSE(Exists(pid + ".reg"));
}

}  // namespace
