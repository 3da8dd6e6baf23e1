// ShellExecute: a program started as WinExec starts it, a document opened
// with the program WIN.INI names for its extension or with the desktop's own
// application. GIO is loaded only when a document goes to the desktop, so a
// program that never opens one never loads it.
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/shell.h"
#include "win16/text.h"

#include <gio/gio.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cctype>
#include <string>

namespace {

HINSTANCE Answer(UINT code) { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(code)); }

constexpr UINT kStarted = 33;

// The functions of GIO this file uses, from the library loaded at first use.
struct Gio {
  decltype(&g_app_info_get_default_for_type) defaultForType = nullptr;
  decltype(&g_content_type_guess) guessType = nullptr;
  decltype(&g_file_new_for_path) fileForPath = nullptr;
  decltype(&g_app_info_launch) launch = nullptr;
  decltype(&g_list_append) listAppend = nullptr;
  decltype(&g_list_free) listFree = nullptr;
  decltype(&g_object_unref) unref = nullptr;
  decltype(&g_free) free = nullptr;
  decltype(&g_error_free) errorFree = nullptr;
  bool loaded = false;
};

template <class F>
void Take(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
}

const Gio* LoadGio() {
  static Gio gio;
  static bool tried = false;
  if (tried) return gio.loaded ? &gio : nullptr;
  tried = true;
  void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  Take(library, "g_app_info_get_default_for_type", gio.defaultForType);
  Take(library, "g_content_type_guess", gio.guessType);
  Take(library, "g_file_new_for_path", gio.fileForPath);
  Take(library, "g_app_info_launch", gio.launch);
  Take(library, "g_list_append", gio.listAppend);
  Take(library, "g_list_free", gio.listFree);
  Take(library, "g_object_unref", gio.unref);
  Take(library, "g_free", gio.free);
  Take(library, "g_error_free", gio.errorFree);
  gio.loaded = gio.defaultForType && gio.guessType && gio.fileForPath && gio.launch && gio.listAppend &&
               gio.listFree && gio.unref && gio.free && gio.errorFree;
  return gio.loaded ? &gio : nullptr;
}

// Opens the host file `host` with the desktop's application for `type`
// (null: the one for the file's own content type).
UINT OpenOnDesktop(const std::string& host, const char* type) {
  const Gio* gio = LoadGio();
  if (!gio) return SE_ERR_NOASSOC;
  gchar* guessed = nullptr;
  if (!type) {
    guessed = gio->guessType(host.c_str(), nullptr, 0, nullptr);
    type = guessed;
  }
  GAppInfo* app = type ? gio->defaultForType(type, FALSE) : nullptr;
  if (guessed) gio->free(guessed);
  if (!app) return SE_ERR_NOASSOC;
  GFile* file = gio->fileForPath(host.c_str());
  GList* files = gio->listAppend(nullptr, file);
  GError* error = nullptr;
  gboolean started = gio->launch(app, files, nullptr, &error);
  if (error) gio->errorFree(error);
  gio->listFree(files);
  gio->unref(file);
  gio->unref(app);
  return started ? kStarted : SE_ERR_NOASSOC;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsFullPath(const char* path) { return path[0] && path[1] == ':' && path[2] == '\\'; }

// The last component's extension (without the dot), or empty.
std::string ExtensionOf(const std::string& path) {
  const char* text = path.c_str();
  const char* slash = Cp932FindLastByte(text, '\\');
  const char* name = slash ? slash + 1 : text;
  const char* dot = Cp932FindLastByte(name, '.');
  return dot ? std::string(dot + 1) : std::string();
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, int showCommand) {
  if (!file || !file[0]) return Answer(SE_ERR_FNF);
  if (operation && lstrcmpi(operation, "open") != 0) return Answer(SE_ERR_NOASSOC);
  std::string path = file;
  if (!IsFullPath(file)) {
    char base[DOS_PATH_SIZE] = {};
    if (directory && IsFullPath(directory)) {
      Cp932CopyCut(base, directory, sizeof base);
    } else if (_dos_getdcwd(0, base, sizeof base) != 0) {
      return Answer(SE_ERR_PNF);
    }
    path = base;
    if (path.back() != '\\') path += '\\';
    path += file;
  }
  std::string host;
  if (HostPathFromDos(path.c_str(), host) != 0) return Answer(SE_ERR_PNF);
  struct stat info;
  if (stat(host.c_str(), &info) != 0) return Answer(SE_ERR_FNF);

  std::string extension = Lower(ExtensionOf(path));
  std::string quoted = "\"" + path + "\"";
  if (extension == "exe" || extension == "com") {
    std::string line = quoted;
    if (parameters && parameters[0]) line += std::string(" ") + parameters;
    return Answer(WinExec(line.c_str(), static_cast<UINT>(showCommand)));
  }
  char entry[260] = {};
  if (!extension.empty()) GetProfileString("extensions", extension.c_str(), "", entry, sizeof entry);
  std::string command = entry;
  std::string program = command.substr(0, command.find(' '));
  if (command.empty()) return Answer(OpenOnDesktop(host, nullptr));
  if (Lower(program) == "browser") return Answer(OpenOnDesktop(host, "text/html"));
  // "^" is the document's path without its extension; the word holding it
  // is quoted, so a path with blanks stays one word.
  std::string stem = path.substr(0, path.size() - extension.size() - 1);
  std::string closed;
  size_t start = 0;
  while (start <= command.size()) {
    size_t end = command.find(' ', start);
    if (end == std::string::npos) end = command.size();
    std::string word = command.substr(start, end - start);
    size_t caret = word.find('^');
    if (caret != std::string::npos) word = "\"" + word.substr(0, caret) + stem + word.substr(caret + 1) + "\"";
    if (!closed.empty() && !word.empty()) closed += ' ';
    closed += word;
    start = end + 1;
  }
  if (parameters && parameters[0]) closed += std::string(" ") + parameters;
  return Answer(WinExec(closed.c_str(), static_cast<UINT>(showCommand)));
}
