// Where the desktop registry lives: the folder KOVRA_DESKTOP names, else the
// display's folder within the user's; each folder private to the user.
#include "ipc/ipc.h"
#include "ipc/registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ipc {
namespace {

// True when the process draws on the headless display, chosen as the display
// layer chooses it.
bool Headless() {
  const char* want = std::getenv("KOVRA_DISPLAY");
  if (want && std::strcmp(want, "headless") == 0) return true;
  if (want && std::strcmp(want, "sdl") == 0) return false;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return !(x && *x) && !(wayland && *wayland);
}

// The user's folder of desktops, without KOVRA_DESKTOP.
std::string UserFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return std::string(runtime) + "/kovra";
  return "/tmp/kovra-" + std::to_string(geteuid());
}

// True when KOVRA_DESKTOP names the folder.
bool Named() {
  const char* named = std::getenv("KOVRA_DESKTOP");
  return named && *named;
}

bool UsableFolder(const std::string& path) {
  std::string problem;
  if (PrivateFolder(path, &problem)) return true;
  std::fprintf(stderr, "kovra: the desktop folder %s %s; running alone\n", path.c_str(), problem.c_str());
  return false;
}

}  // namespace

// The folder the environment names. A headless display is a screen of its
// own, so such a process shares a desktop only when told which; on a real
// display the desktop is that display's ("x:0", "wl-wayland-0"), so
// instances on two X servers never meet.
std::string WantedFolder() {
  if (Named()) return std::getenv("KOVRA_DESKTOP");
  if (Headless()) return "";
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string tag = x && *x ? std::string("x") + x : std::string("wl-") + (wayland ? wayland : "");
  for (char& c : tag) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                 c == '-' || c == ':';
    if (!plain) c = '_';
  }
  return UserFolder() + "/" + tag;
}

// The wanted folder, made or checked, with the user's folder above it
// when it is the default one.
std::string ChosenFolder(const std::string& wanted) {
  if (wanted.empty()) return "";
  std::string parent = UserFolder();
  if (!Named() && !UsableFolder(parent)) return "";
  return UsableFolder(wanted) ? wanted : "";
}

}  // namespace ipc
