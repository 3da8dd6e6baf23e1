// Instances that wait on each other, stop answering or die: sends crossing
// each other both get answers, a stopped instance costs the sender the
// bounded wait and no more, and a dead one's entry is dropped when found.
#include "ipc_child.h"

#include <fstream>

namespace {

using ipc_test::Clock;
using ipc_test::Desktop;
using ipc_test::Instance;
using ipc_test::kAskPeer;
using ipc_test::kNumberCommand;

TEST_F(Desktop, TwoInstancesSendingToEachOtherAtOnceBothGetAnswers) {
  // Each answer takes a while, so both sends are waiting at the same time;
  // a deadlock would show as an answer of 0 after the (long) bound.
  std::vector<std::pair<std::string, std::string>> env = {{"KOVRA_IPC_SLOW", "1"}, {"KOVRA_SEND_TIMEOUT_MS", "15000"}};
  Instance& a = Start(4, 0, env);
  Instance& b = Start(5, 0, env);
  ASSERT_TRUE(PostMessage(a.main, kAskPeer, 0, reinterpret_cast<LPARAM>(b.main)));
  ASSERT_TRUE(PostMessage(b.main, kAskPeer, 0, reinterpret_cast<LPARAM>(a.main)));
  EXPECT_EQ(WaitForLine(a, "answer", 30000), "answer 5");
  EXPECT_EQ(WaitForLine(b, "answer", 30000), "answer 4");
}

TEST_F(Desktop, AStoppedInstanceMakesSendGiveUpAndTheSenderGoesOn) {
  Instance& a = Start(6);
  Instance& b = Start(7);
  setenv("KOVRA_SEND_TIMEOUT_MS", "300", 1);
  ASSERT_EQ(kill(a.pid, SIGSTOP), 0);
  EXPECT_EQ(SendMessage(a.main, WM_COMMAND, kNumberCommand, 0), 0);
  // The usual bound again, so a busy machine cannot fail the answers below.
  unsetenv("KOVRA_SEND_TIMEOUT_MS");
  // What the registry knows still reads, and the others still answer.
  EXPECT_EQ(MainWindows(), (std::vector<HWND>{b.main, a.main}));
  EXPECT_TRUE(IsWindow(a.main));
  EXPECT_EQ(SendMessage(b.main, WM_COMMAND, kNumberCommand, 0), 7);
  ASSERT_EQ(kill(a.pid, SIGCONT), 0);
  EXPECT_EQ(SendMessage(a.main, WM_COMMAND, kNumberCommand, 0), 6);
}

TEST_F(Desktop, AKilledInstanceIsIgnoredAndItsEntryRemoved) {
  Instance& a = Start(1);
  Instance& b = Start(2);
  std::string record = std::to_string(a.pid) + ".reg", socket = std::to_string(a.pid) + ".sock";
  ASSERT_TRUE(Exists(record));
  ASSERT_TRUE(Exists(socket));
  // Not reaped yet: a zombie counts as gone too.
  Kill(a, false);
  while (true) {
    std::ifstream stat("/proc/" + std::to_string(a.pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    if (text.find(") Z") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(MainWindows(), std::vector<HWND>{b.main});
  EXPECT_FALSE(Exists(record));
  EXPECT_FALSE(Exists(socket));
  EXPECT_FALSE(IsWindow(a.main));
  EXPECT_EQ(SendMessage(a.main, WM_COMMAND, kNumberCommand, 0), 0);
  EXPECT_FALSE(PostMessage(a.main, WM_COMMAND, 45312, 0));
  EXPECT_EQ(SendMessage(b.main, WM_COMMAND, kNumberCommand, 0), 2);
}

TEST_F(Desktop, StaleRecordsAreRemovedWhenFound) {
  Instance& a = Start(3);
  struct Stale {
    const char* what;
    pid_t pid;
    std::string text;
  };
  // A pid that is surely not running, and a live process that is not the
  // one that wrote the record (its start time differs).
  pid_t gone = 0x3ffffe;
  pid_t other = fork();
  if (other == 0) {
    pause();
    _exit(0);
  }
  std::vector<Stale> stale = {
      {"dead pid", gone,
       "kovra-desktop 1\nprocess " + std::to_string(gone) + " 1 7168 -\nwindow 7168 99999999999999 1 0 0 9 9 " +
           ipc_test::HexBytes("KovraMainWin") + " " + ipc_test::HexBytes("Kovra - 99") + "\nend\n"},
      {"reused pid", other,
       "kovra-desktop 1\nprocess " + std::to_string(other) + " 1 8192 -\nwindow 8192 99999999999999 1 0 0 9 9 " +
           ipc_test::HexBytes("KovraMainWin") + " " + ipc_test::HexBytes("Kovra - 98") + "\nend\n"},
      {"half a record of a dead pid", gone - 1, "kovra-desktop 1\nprocess "},
  };
  for (const Stale& s : stale) {
    std::ofstream(folder_ + "/" + std::to_string(s.pid) + ".reg") << s.text;
    std::ofstream(folder_ + "/" + std::to_string(s.pid) + ".sock") << "";
  }
  EXPECT_EQ(MainWindows(), std::vector<HWND>{a.main});
  for (const Stale& s : stale) {
    EXPECT_FALSE(Exists(std::to_string(s.pid) + ".reg")) << s.what;
    EXPECT_FALSE(Exists(std::to_string(s.pid) + ".sock")) << s.what;
  }
  EXPECT_TRUE(Exists(std::to_string(a.pid) + ".reg"));
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
}

}  // namespace

namespace {

TEST_F(Desktop, SendingToEachAsksEveryInstanceAtOnceUnderOneBound) {
  Instance& live = Start(2);
  std::vector<Instance*> stopped{&Start(3), &Start(4), &Start(5)};
  for (Instance* i : stopped) ASSERT_EQ(kill(i->pid, SIGSTOP), 0);
  setenv("KOVRA_SEND_TIMEOUT_MS", "400", 1);
  std::vector<HWND> windows{stopped[0]->main, live.main, stopped[1]->main, stopped[2]->main};
  LRESULT results[4];
  BOOL answered[4];
  auto start = Clock::now();
  EXPECT_EQ(SendMessageToEach(windows.data(), 4, WM_COMMAND, kNumberCommand, 0, results, answered), 1);
  auto took = Clock::now() - start;
  for (Instance* i : stopped) kill(i->pid, SIGCONT);
  EXPECT_LT(took, std::chrono::milliseconds(1000)) << "each stopped instance cost a wait of its own";
  EXPECT_GE(took, std::chrono::milliseconds(350));
  EXPECT_EQ((std::vector<BOOL>(answered, answered + 4)), (std::vector<BOOL>{FALSE, TRUE, FALSE, FALSE}));
  EXPECT_EQ(results[1], 2);
  EXPECT_EQ(results[0], 0);
  // Once they run again they all answer, together.
  setenv("KOVRA_SEND_TIMEOUT_MS", "5000", 1);
  EXPECT_EQ(SendMessageToEach(windows.data(), 4, WM_COMMAND, kNumberCommand, 0, results, answered), 4);
  EXPECT_EQ((std::vector<LRESULT>(results, results + 4)), (std::vector<LRESULT>{3, 2, 4, 5}));
}

}  // namespace
