// The registry folder is private to the user: a folder that is not is
// refused (the process runs alone), and another user's process can neither
// read the folder nor be served by an instance's socket.
#include "ipc_child.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <poll.h>

#include <cerrno>
#include <functional>

namespace {

using ipc_test::Desktop;
using ipc_test::Instance;

constexpr uid_t kNobody = 65534;

// A well-formed request as an instance's socket takes it: send WM_COMMAND
// 45399 to a window, so only the check of the peer's user id stops it.
struct WireRequest {
  uint32_t magic = 0x4b564431;
  uint32_t op = 1;
  uint32_t hwnd = 0;
  uint32_t message = WM_COMMAND;
  uint64_t wParam = 45399;
  int64_t lParam = 0;
  int32_t arg[6] = {0, 0, 0, 0, 0, 0};
  uint32_t payload = 0;
};

// Runs `body` in a child process switched to another user; its exit code.
int AsAnotherUser(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(100);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// Connects to the socket at `path`; the descriptor, or -1.
int Connect(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

TEST_F(Desktop, AnotherUserCannotReadTheFolderNorBeServed) {
  if (geteuid() != 0) GTEST_SKIP() << "switching users needs root";
  // The test's own folder lets anyone through, so the desktop folder alone decides.
  chmod(root_.c_str(), 0711);
  Instance& a = Start(1);
  std::string socket = folder_ + "/" + std::to_string(a.pid) + ".sock";
  struct stat st{};
  ASSERT_EQ(stat(folder_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(socket.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  EXPECT_EQ(AsAnotherUser([&] {
              if (opendir(folder_.c_str())) return 1;
              if (Connect(socket) >= 0) return 2;
              return 0;
            }),
            0);

  // Even with the folder and the socket opened up, the instance checks who
  // connects and closes the connection unread.
  chmod(folder_.c_str(), 0711);
  chmod(socket.c_str(), 0666);
  EXPECT_EQ(AsAnotherUser([&] {
              int fd = Connect(socket);
              if (fd < 0) return 3;
              WireRequest request;
              request.hwnd = static_cast<uint32_t>(HANDLE_VALUE(a.main));
              if (send(fd, &request, sizeof request, MSG_NOSIGNAL) < 0) return 0;  // already closed
              pollfd p{fd, POLLIN, 0};
              if (poll(&p, 1, 10000) <= 0) return 4;
              // Closed unread: an end of stream, or a reset for the unread bytes.
              char reply;
              ssize_t n = recv(fd, &reply, 1, 0);
              return n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : 5;
            }),
            0);
  chmod(folder_.c_str(), 0700);
  // The same request from this user is served; the other one never was.
  EXPECT_TRUE(PostMessage(a.main, WM_COMMAND, 45398, 0));
  ASSERT_NE(WaitForLine(a, "command 45398"), "");
  for (const std::string& line : Lines(a)) EXPECT_NE(line, "command 45399");
  EXPECT_EQ(SendMessage(a.main, WM_COMMAND, ipc_test::kNumberCommand, 0), 1);
}

TEST_F(Desktop, AFolderThatIsNotPrivateIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "handing a folder to another user needs root";
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> make;  // makes the folder under `root`, returns it
  };
  std::vector<Case> cases = {
      {"open to others",
       [](const std::string& root) {
         std::string f = root + "/open";
         mkdir(f.c_str(), 0700);
         chmod(f.c_str(), 0755);
         return f;
       }},
      {"owned by another user",
       [](const std::string& root) {
         std::string f = root + "/theirs";
         mkdir(f.c_str(), 0700);
         if (chown(f.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "chown";
         return f;
       }},
      {"a link to a private folder",
       [](const std::string& root) {
         std::string target = root + "/target", link = root + "/link";
         mkdir(target.c_str(), 0700);
         if (symlink(target.c_str(), link.c_str()) != 0) ADD_FAILURE() << "symlink";
         return link;
       }},
      {"a file", [](const std::string& root) {
         std::string f = root + "/file";
         std::ofstream(f) << "x";
         return f;
       }},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    std::string folder = cases[k].make(root_);
    Instance& i = Start(static_cast<long>(k), 0, {{"KOVRA_DESKTOP", folder}});
    // It runs alone: it still has its window, but no record, no socket.
    EXPECT_NE(i.main, nullptr) << cases[k].what;
    std::error_code ignored;
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + std::to_string(i.pid) + ".reg", ignored)) << cases[k].what;
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + std::to_string(i.pid) + ".sock", ignored)) << cases[k].what;
    Kill(i, true);
  }
}

TEST_F(Desktop, WithoutAFolderNamedTheDesktopIsTheDisplays) {
  std::string run = root_ + "/run";
  mkdir(run.c_str(), 0700);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> env;
    std::string folder;  // where its record goes; empty: nowhere
  } cases[] = {
      // No server is there: SDL's off-screen driver, asked for by name,
      // stands in for it.
      {"an X display",
       {{"KOVRA_DISPLAY", ""}, {"DISPLAY", ":77"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "offscreen"}},
       run + "/kovra/x:77"},
      {"a Wayland display",
       {{"KOVRA_DISPLAY", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-9"}, {"SDL_VIDEODRIVER", "offscreen"}},
       run + "/kovra/wl-wayland-9"},
      {"the headless display", {{"KOVRA_DISPLAY", "headless"}, {"DISPLAY", ":77"}}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> env = c.env;
    env.push_back({"KOVRA_DESKTOP", ""});
    env.push_back({"XDG_RUNTIME_DIR", run});
    Instance& i = Start(1, 0, env);
    std::string record = std::to_string(i.pid) + ".reg";
    if (c.folder.empty()) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(run)) {
        EXPECT_NE(e.path().filename(), record) << c.what;
      }
    } else {
      EXPECT_TRUE(std::filesystem::exists(c.folder + "/" + record)) << c.what;
      struct stat st{};
      for (const std::string& f : {run + "/kovra", c.folder}) {
        ASSERT_EQ(lstat(f.c_str(), &st), 0) << f;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << f;
      }
    }
    Kill(i, true);
  }
}

TEST_F(Desktop, AMissingFolderIsMadePrivate) {
  Instance& a = Start(1);
  struct stat st{};
  ASSERT_EQ(lstat(folder_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(Exists(std::to_string(a.pid) + ".reg"));
  EXPECT_TRUE(Exists(std::to_string(a.pid) + ".sock"));
}

}  // namespace
