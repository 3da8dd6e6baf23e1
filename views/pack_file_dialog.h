// "ﾌｧｲﾙ の圧縮": the name of the archive to make, its directory (the
// destination chooser of the copy dialog) and the method, lh5 or lh6.
#pragma once

#include "views/dir_name_dialog.h"

// Control identifiers of the compress dialog beyond the chooser's.
constexpr int kPackNameId = 5111;
constexpr int kPackLh5Id = 5011;
constexpr int kPackLh6Id = 5012;

class DialogGetPackFileBox : public DirectoryChooserDialog {
 public:
  // `name` and `method` (5 or 6) are offered; `directory` is the chooser's
  // first text and the base of relative input.
  DialogGetPackFileBox(W_Win* owner, int drive, const char* directory, const char* name, int method,
                       const char* subject);
  void SetupControls() override;

  char name[DOS_PATH_SIZE] = {};
  int method;

 protected:
  bool AcceptExtras() override;
};

// Asks for the archive to compress into. `name` (304 bytes) and `directory`
// (304 bytes) are offered and, on OK, hold what was chosen (the directory
// as the chooser resolved it); `method` likewise. When the LZH library is
// not loaded its absence is explained instead and the answer is false, as
// for Cancel.
bool DialogGetPackFile(W_Win* owner, int drive, char* name, char* directory, int* method, const char* subject);
