// A private X server for the real-window tests and xdotool on it: the
// program's X window found by its process, keys and text typed into it.
#pragma once

#include "e2e_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace e2e {

class XKeys {
 public:
  // Starts a 1024x768 Xvfb; false when it did not come up.
  bool Start() { return server_.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"}); }
  // "DISPLAY=:N" for the programs started on it.
  std::string Env() const { return server_.Env(); }
  // xdotool with `args`; its exit status.
  int Xdo(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t child = Spawn(argv, EnvironmentWith({Env()}), {-1, kDevNull, kDevNull});
    return child > 0 ? WaitExit(child, 20) : -1;
  }
  int Key(const std::string& key) const { return Xdo({"key", "--delay", "60", key}); }
  int Type(const std::string& text) const { return Xdo({"type", "--delay", "60", text}); }
  // The first visible X window of process `pid` (waited for), or "".
  // `scratch` is a file the search's answer goes through.
  std::string WindowOf(pid_t pid, const std::string& scratch) const {
    int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t search = Spawn({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid)},
                         EnvironmentWith({Env()}), {-1, fd, kDevNull});
    if (fd >= 0) close(fd);
    if (search <= 0 || WaitExit(search, 20) != 0) return "";
    const std::string found = Slurp(scratch);
    return found.substr(0, found.find('\n'));
  }
  // Gives the keyboard to the program's window.
  bool Focus(pid_t pid, const std::string& scratch) const {
    const std::string xid = WindowOf(pid, scratch);
    return !xid.empty() && Xdo({"windowfocus", "--sync", xid}) == 0;
  }

 private:
  XServer server_;
};

}  // namespace e2e
