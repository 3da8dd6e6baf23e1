// dialog-preview NAME [--png FILE] [--display headless|sdl]
//
// Opens the dialog template NAME of the program with its real class, filled
// with sample values, on the headless or a real display. With --png it saves
// the dialog as a PNG file once it has painted and exits; without, it runs
// until the dialog is closed. Templates without a class here open as a
// plain dialog.
#include "previews.h"
#include "snapshot.h"

#include "framework/w_app.h"
#include "framework/w_dlg.h"
#include "win16/host.h"
#include "win16/text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

void Usage() {
  std::fprintf(stderr, "usage: dialog-preview NAME [--png FILE] [--display headless|sdl]\n"
                       "       dialog-preview --list\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string name, png, display;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else if (arg == "--display" && i + 1 < argc) {
      display = argv[++i];
    } else if (arg == "--list") {
      for (const Preview& p : Previews()) std::printf("%s\n", p.name);
      return 0;
    } else if (!arg.empty() && arg[0] != '-' && name.empty()) {
      name = arg;
    } else {
      Usage();
      return 2;
    }
  }
  if (name.empty() || (!display.empty() && display != "headless" && display != "sdl")) {
    Usage();
    return 2;
  }
  if (!display.empty()) setenv("KOVRA_DISPLAY", display.c_str(), 1);
  if (!png.empty() && png[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) png = std::string(cwd) + "/" + png;
  }

  // A preview of a popup has no template of its own.
  if (!FindPreview(name.c_str()) && !FindResource(nullptr, name.c_str(), RT_DIALOG)) {
    std::fprintf(stderr, "dialog-preview: %s: no such dialog template\n", name.c_str());
    return 1;
  }

  W_App app;
  app.Init(nullptr, nullptr, "", SW_SHOWNORMAL);
  Session session(png);
  const Preview* preview = FindPreview(name.c_str());
  int code = preview ? preview->run(session) : RunPlainDialog(session, name.c_str());
  if (!session.error.empty()) {
    std::fprintf(stderr, "dialog-preview: %s: %s\n", name.c_str(), session.error.c_str());
    return 1;
  }
  return code;
}
