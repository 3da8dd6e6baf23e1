// The desktop's own applications, through GIO: which one opens a kind of
// file, and starting it on host files. GIO is loaded at first use, so a
// program that never opens a document never loads it.
#pragma once

#include <string>
#include <vector>

namespace shell {

// The desktop's default application for the MIME type `type`, or, with an
// empty type, for the content type of the host file `host` (guessed from its
// name and its first bytes). Empty `id` when none.
struct DesktopApp {
  std::string id;          // the desktop entry's id ("org.gnome.TextEditor.desktop")
  std::string executable;  // the program it runs: a host path when found on PATH
};
DesktopApp DesktopAppFor(const std::string& host, const std::string& type);

// Starts the desktop's default application for `type` (empty: for the
// content type of the first file) on the host files `files` (may be empty),
// in the host folder `folder` (empty: the process's own), detached, its
// standard streams on /dev/null. Returns 33 when started, 31 (no
// association) when the desktop has no application, 2 when it failed to start.
unsigned OpenWithDesktopApp(const std::string& type, const std::vector<std::string>& files,
                            const std::string& folder);

}  // namespace shell
