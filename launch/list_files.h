// The four lists that live for the whole run, each bound to its file beside
// the program (KOVRA16.JMP, KOVRA16.PRG, KOVRA16.NPG, KOVRA16.EXT), with
// their loading and saving. Saving writes the whole file through a temporary
// renamed into place, so a failed save leaves the old file as it was.
#pragma once

#include "launch/list_records.h"
#include "win16/types.h"

#include <vector>

// What a list object keeps besides its records: its file and, for the jump
// and launcher lists, the popup menu last built from it.
class ListFileBinding {
 public:
  // Binds to `name` in `homeDir`.
  ListFileBinding(const char* homeDir, const char* name);
  // Destroys the popup menu if one was built.
  ~ListFileBinding();
  ListFileBinding(const ListFileBinding&) = delete;
  ListFileBinding& operator=(const ListFileBinding&) = delete;

  // The list's file.
  const char* FilePath() const { return filePath_; }
  // Replaces the popup menu (the old one is destroyed).
  void SetPopup(HMENU menu);
  // The popup menu last built, or null.
  HMENU Popup() const { return popup_; }

 private:
  char filePath_[304] = {};
  HMENU popup_ = nullptr;
};

// The directories of the jump popup.
class JumpList : public OrderedList<JumpEntry>, public ListFileBinding {
 public:
  // Binds the list to KOVRA16.JMP in `homeDir`; the list starts empty.
  explicit JumpList(const char* homeDir);
};

// The programs of the launcher popup.
class LauncherList : public OrderedList<LauncherEntry>, public ListFileBinding {
 public:
  // Binds the list to KOVRA16.PRG in `homeDir`; the list starts empty.
  explicit LauncherList(const char* homeDir);
};

// The programs of the number launcher: 10 entries after loading, 1-9 used.
class NumLauncherList : public OrderedList<LauncherEntry>, public ListFileBinding {
 public:
  static constexpr size_t kEntries = 10;
  // Binds the list to KOVRA16.NPG in `homeDir`; the list starts empty.
  explicit NumLauncherList(const char* homeDir);
};

// The extension association list.
class ExtList : public OrderedList<ExtGroup>, public ListFileBinding {
 public:
  // Binds the list to KOVRA16.EXT in `homeDir`; the list starts empty.
  explicit ExtList(const char* homeDir);
  // The group of `extension` (ASCII case ignored), or null.
  const ExtGroup* Find(const char* extension) const;
};

// Puts the number launcher's cursor on entry `number` (1-9) and copies that
// entry into `out`. Returns false for any other number or a shorter list.
bool NumberedLauncherEntry(NumLauncherList& list, int number, LauncherEntry* out);

// A jump entry from its path (cut at a character boundary) and key.
JumpEntry MakeJumpEntry(const char* path, char key);
// A launcher entry from its fields (each cut at a character boundary).
LauncherEntry MakeLauncherEntry(const char* title, const char* directory, const char* program,
                                const char* options, char key, uint16_t flags);
// An association entry from its fields (each cut at a character boundary).
ExtEntry MakeExtEntry(const char* title, const char* program, const char* options, const char* directory,
                      uint32_t flags);

// Reads the jump file: when it opens the list is refilled (left empty under a
// wrong header, without a message). Returns false when it did not open (the
// list is then unchanged).
bool LoadJumpFile(JumpList& list);
// Reads the launcher file; a wrong header or a missing file asks the user and
// may fill in the default programs and rewrite the file. Returns false when
// no valid header was read.
bool LoadLauncherFile(LauncherList& list);
// Reads the number launcher file into exactly 10 entries; a missing file
// gives 10 unregistered ones, a wrong header a message and the list
// unchanged. Returns false unless the header was read.
bool LoadNumLauncherFile(NumLauncherList& list);
// Reads the association file; a wrong header asks whether to rewrite it
// empty. Returns false when no valid header was read.
bool LoadExtFile(ExtList& list);

// Each writes its whole file. Returns false (after the open-error box, the
// old file kept) when it could not be written.
bool SaveJumpFile(const JumpList& list);
bool SaveLauncherFile(const LauncherList& list);
bool SaveNumLauncherFile(const NumLauncherList& list);
bool SaveExtFile(const ExtList& list);
