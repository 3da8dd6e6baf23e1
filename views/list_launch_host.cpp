/*
 * Answers the launcher's questions from one file list window: settings and folder are read from
 * the window, dialogs open over it, and programs start through the Windows shell and kernel calls.
 * SubjectOf separately gathers what a launch applies to, namely the folder, the cursor entry and
 * the marked names.
 */
#include "views/list_launch_host.h"

#include "base/drives.h"
#include "fileops/input_dialogs.h"
#include "launch/launch_texts.h"
#include "listing/file_entry.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "win16/kernel.h"
#include "win16/shell.h"
#include "win16/user.h"

// The window is kept by reference and must outlive this host. The association list is loaded once
// here, so a host kept for longer goes on showing the list as it was then.
ListLaunchHost::ListLaunchHost(FileListWin& window) : window_(window), associations_(window.environment().homeDir) {
  LoadExtFile(associations_);
}

const SettingsRecord& ListLaunchHost::Settings() const { return window_.settings(); }

const char* ListLaunchHost::WindowPath() const { return window_.path; }

bool ListLaunchHost::EnterDirectory(const char* directory) { return ChangeDirectory(directory, true); }

bool ListLaunchHost::EditCommandLine(char* line, size_t size) {
  return DialogGetExecCmd(ParentObject(window_), window_.path, line, static_cast<int>(size));
}

bool ListLaunchHost::ConfirmRegistryUpdate() {
  // No is the default button, so pressing Enter at once declines; anything but Yes counts as a
  // refusal.
  return MessageBox(window_.Handle(), launch_text::kRegistryQuestion, launch_text::kRegistryCaption,
                    MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

void ListLaunchHost::Warn(const char* text, const char* caption) {
  MessageBox(window_.Handle(), text, caption, MB_OK | MB_ICONEXCLAMATION);
}

UINT ListLaunchHost::Start(const char* line) { return WinExec(line, SW_SHOWNORMAL); }

UINT ListLaunchHost::FindProgram(const char* name, const char* directory, char* program) {
  // The result is an instance handle used as a number, where values up to 32 are errors; the cast
  // through uintptr_t keeps the conversion valid for wider pointers.
  return static_cast<UINT>(reinterpret_cast<uintptr_t>(FindExecutable(name, directory, program)));
}

UINT ListLaunchHost::OpenDocument(const char* path, const char* directory) {
  return static_cast<UINT>(reinterpret_cast<uintptr_t>(ShellExecute(window_.Handle(), "open", path, nullptr, directory, SW_SHOW)));
}

LaunchSubject SubjectOf(FileListWin& w) {
  LaunchSubject subject;
  subject.path = w.path;
  if (HasCursorEntry(w)) {
    const FileEntry& entry = *w.listing.current();
    subject.hasCursor = true;
    subject.cursorIsParent = (entry.attributes & CLASS_PARENT) != 0;
    subject.cursor = entry.name;
  }
  if (w.markCount > 0) {
    // Marked names are gathered in listing order. The parent entry is left out here even if its
    // mark is set.
    for (const EntryNode* node = w.listing.head(); node; node = node->next)
      if (node->entry.marked && !(node->entry.attributes & CLASS_PARENT)) subject.marked.emplace_back(node->entry.name);
  }
  return subject;
}
