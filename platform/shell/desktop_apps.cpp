// The desktop's applications through GIO, loaded with dlopen at first use.
// Applications are launched with an argument list built by GIO from their
// desktop entry (never through a shell), detached (GIO's intermediate child
// reaps them), in the caller's working folder, their standard streams on
// /dev/null.
#include "shell/desktop_apps.h"

#include <gio/gio.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace shell {
namespace {

// GDesktopAppInfo's launch with chosen streams (gio-unix), declared here so
// that only gio-2.0's headers are needed.
using LaunchWithFds = gboolean (*)(GAppInfo*, GList*, GAppLaunchContext*, GSpawnFlags, GSpawnChildSetupFunc,
                                   gpointer, void (*)(GAppInfo*, GPid, gpointer), gpointer, gint, gint, gint,
                                   GError**);

// Entry points filled once by LoadGio. Taking the types with decltype keeps the signatures of
// GIO's headers without linking against it; `launch` alone rests on the hand-written type above,
// which must match the library's function.
struct Gio {
  decltype(&g_app_info_get_default_for_type) defaultForType = nullptr;
  decltype(&g_content_type_guess) guessType = nullptr;
  decltype(&g_app_info_get_id) appId = nullptr;
  decltype(&g_app_info_get_executable) appExecutable = nullptr;
  decltype(&g_find_program_in_path) findInPath = nullptr;
  decltype(&g_filename_to_uri) toUri = nullptr;
  decltype(&g_list_append) listAppend = nullptr;
  decltype(&g_list_free_full) listFreeFull = nullptr;
  decltype(&g_object_unref) unref = nullptr;
  decltype(&g_free) free = nullptr;
  decltype(&g_error_free) errorFree = nullptr;
  LaunchWithFds launch = nullptr;
  bool loaded = false;
};

// Leaves `function` null when the symbol is absent; LoadGio checks for that after taking them all.
template <class F>
void Take(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
}

// Returns the filled table or null. The load is tried once per process, so a failure is remembered
// and later calls return null without another dlopen.
const Gio* LoadGio() {
  static Gio gio;
  static std::once_flag once;
  std::call_once(once, [] {
    void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    // dlsym on this handle also searches the libraries libgio depends on, so the GLib and GObject
    // functions below need no handles of their own. The handle is never closed, which keeps these
    // pointers valid.
    Take(library, "g_app_info_get_default_for_type", gio.defaultForType);
    Take(library, "g_content_type_guess", gio.guessType);
    Take(library, "g_app_info_get_id", gio.appId);
    Take(library, "g_app_info_get_executable", gio.appExecutable);
    Take(library, "g_find_program_in_path", gio.findInPath);
    Take(library, "g_filename_to_uri", gio.toUri);
    Take(library, "g_list_append", gio.listAppend);
    Take(library, "g_list_free_full", gio.listFreeFull);
    Take(library, "g_object_unref", gio.unref);
    Take(library, "g_free", gio.free);
    Take(library, "g_error_free", gio.errorFree);
    Take(library, "g_desktop_app_info_launch_uris_as_manager_with_fds", gio.launch);
    // All or nothing: one missing symbol makes GIO count as absent, so callers use any pointer
    // without testing it.
    gio.loaded = gio.defaultForType && gio.guessType && gio.appId && gio.appExecutable && gio.findInPath &&
                 gio.toUri && gio.listAppend && gio.listFreeFull && gio.unref && gio.free && gio.errorFree &&
                 gio.launch;
  });
  return gio.loaded ? &gio : nullptr;
}

// The content type of a host file from its name and first bytes.
std::string GuessType(const Gio& gio, const std::string& host) {
  guchar head[4096];
  gsize got = 0;
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    ssize_t n = read(fd, head, sizeof head);
    // A failed open or read, such as on a directory, leaves `got` at 0, and the guess then rests
    // on the name alone.
    got = n > 0 ? static_cast<gsize>(n) : 0;
    close(fd);
  }
  gchar* guessed = gio.guessType(host.c_str(), got ? head : nullptr, got, nullptr);
  std::string type = guessed ? guessed : "";
  if (guessed) gio.free(guessed);
  return type;
}

// A given `type` wins and `host` is then never opened. The caller owns the reference returned and
// must unref it.
GAppInfo* DefaultApp(const Gio& gio, const std::string& host, const std::string& type) {
  std::string kind = type.empty() ? GuessType(gio, host) : type;
  return kind.empty() ? nullptr : gio.defaultForType(kind.c_str(), FALSE);
}

// Runs in the started program before it becomes the application.
void EnterFolder(gpointer data) {
  const char* folder = static_cast<const char*>(data);
  // Runs between fork and exec, so it keeps to plain system calls and leaves with _exit, which
  // skips the parent's exit handlers and stream buffers. An empty folder keeps the inherited one.
  if (folder && folder[0] && chdir(folder) != 0) _exit(127);
}

}  // namespace

DesktopApp DesktopAppFor(const std::string& host, const std::string& type) {
  DesktopApp found;
  const Gio* gio = LoadGio();
  if (!gio) return found;
  GAppInfo* app = DefaultApp(*gio, host, type);
  if (!app) return found;
  const char* id = gio->appId(app);
  // The id and executable strings belong to `app`, so they are copied before the unref below.
  found.id = id ? id : "";
  const char* executable = gio->appExecutable(app);
  if (executable) {
    gchar* path = gio->findInPath(executable);
    // A program not found on PATH keeps the name its desktop entry gives.
    found.executable = path ? path : executable;
    if (path) gio->free(path);
  }
  gio->unref(app);
  return found;
}

unsigned OpenWithDesktopApp(const std::string& type, const std::vector<std::string>& files,
                            const std::string& folder) {
  const Gio* gio = LoadGio();
  if (!gio) return 31;
  GAppInfo* app = DefaultApp(*gio, files.empty() ? std::string() : files[0], type);
  if (!app) return 31;
  GList* uris = nullptr;
  for (const std::string& file : files) {
    gchar* uri = gio->toUri(file.c_str(), nullptr, nullptr);
    // A file that yields no URI is left out and the rest are still passed on. The append returns
    // the list's head, which changes from null on the first one.
    if (uri) uris = gio->listAppend(uris, uri);
  }
  int quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
  GError* error = nullptr;
  // `folder` is passed as a bare pointer to EnterFolder, and the caller's string outlives this
  // call.
  gboolean started = gio->launch(app, uris, nullptr, G_SPAWN_SEARCH_PATH, EnterFolder,
                                 const_cast<char*>(folder.c_str()), nullptr, nullptr, quiet, quiet, quiet, &error);
  if (error) gio->errorFree(error);
  // The started program has its own duplicates of this descriptor, so closing it here does not
  // affect its streams.
  if (quiet >= 0) close(quiet);
  // Frees the list's nodes and, through g_free, each URI string; an empty list is a null pointer,
  // which is accepted.
  gio->listFreeFull(uris, gio->free);
  gio->unref(app);
  return started ? 33 : 2;
}

}  // namespace shell
