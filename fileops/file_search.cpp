/*
 * Collects the entries of a directory tree that match a wildcard list, without repainting the
 * progress for every item. SearchTree drives the walk, reports through SearchUi and asks about a
 * stop after each entry. DialogSearchUi notes the newest path and hit, and Paint later hands the
 * dialog what has changed. Separate time stamps limit painting and message pumping.
 */
#include "fileops/file_search.h"

#include "base/attributes.h"
#include "base/dir_walker.h"
#include "base/paths.h"
#include "base/wildcard.h"
#include "fileops/progress_dialogs.h"
#include "fileops/search_texts.h"
#include "framework/w_lib.h"
#include "win16/kernel.h"
#include "win16/user.h"

#include <cstdio>
#include <cstring>

namespace {

// The figures are painted at most this often (milliseconds).
constexpr DWORD kPaintInterval = 40;
// Waiting messages (the stop button among them) are let through this often.
constexpr DWORD kPumpInterval = 20;

// Zero in `last` means never run, so the first call is due at once; a tick count of 0 is stored as
// 1 to keep that meaning. The unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to
// 0x10 it gives 32 ms.
bool Due(unsigned long* last, DWORD interval) {
  DWORD now = GetTickCount();
  if (*last != 0 && now - *last < interval) return false;
  *last = now ? now : 1;
  return true;
}

// A file that cannot be a hit need not be looked at.
bool CanBeHit(const char* relativePath, void* patterns) {
  return static_cast<const WildcardList*>(patterns)->Matches(relativePath);
}

}  // namespace

bool SearchTree(SearchUi& ui, const SearchRequest& request, TransferList& hits) {
  DirWalker walker;
  // False is kept for a stop by the user, so a walk that cannot start counts as finished without
  // hits.
  if (!walker.Create(request.directory, "*.*", MASK_ALL)) return true;
  const WildcardList patterns(request.patterns);
  walker.SetNameTest(CanBeHit, const_cast<WildcardList*>(&patterns));
  char relative[DOS_PATH_SIZE];
  char full[DOS_PATH_SIZE];
  uint32_t attributes = 0;
  uint64_t size = 0;
  ui.ShowPath(request.directory);
  while (walker.Next(relative, &attributes, &size, nullptr)) {
    const bool directory = (attributes & ATTR_DIRECTORY) != 0;
    const bool hidden = (attributes & ATTR_HIDDEN) && !request.showHidden;
    const bool system = (attributes & ATTR_SYSTEM) && !request.showSystem;
    if (hidden || system) {
      // Nothing below a directory the listings leave out is searched.
      if (directory) walker.SkipSubtree();
    } else {
      bool joined = JoinPath(full, request.directory, relative);
      if (directory && joined) ui.ShowPath(full);
      // Append comes last in the chain, so only entries that reached the list are announced.
      if ((!directory || request.includeDirectories) && joined && patterns.Matches(relative) &&
          hits.Append(full, attributes, size))
        ui.AnnounceHit(full);
    }
    if (ui.StopRequested() && ui.ConfirmStop()) return false;
  }
  return true;
}

DialogSearchUi::DialogSearchUi(W_Win* owner) : owner_(owner) {
  dialog_ = new DialogFileSearchStatus(owner);
  // Without a window the search still runs: dialog_ stays null and StopRequested answers false.
  if (!dialog_->Create()) {
    delete dialog_;
    dialog_ = nullptr;
  }
}

DialogSearchUi::~DialogSearchUi() {
  if (dialog_) {
    dialog_->Destroy();
    delete dialog_;
  }
}

void DialogSearchUi::Paint() {
  if (!dialog_) return;
  if (pathChanged_) dialog_->SetPath(path_);
  pathChanged_ = false;
  if (shownHits_ != hits_) {
    // The dialog counts its announcements: it is told the hits it missed
    // with the last one's name.
    dialog_->counter = hits_ - 1;
    dialog_->AnnounceHit(hit_);
    shownHits_ = hits_;
  }
}

void DialogSearchUi::ShowPath(const char* path) {
  std::snprintf(path_, sizeof path_, "%s", path);
  pathChanged_ = true;
  if (Due(&lastPaint_, kPaintInterval)) Paint();
}

void DialogSearchUi::AnnounceHit(const char* path) {
  std::snprintf(hit_, sizeof hit_, "%s", path);
  ++hits_;
  if (shownHits_ == 0 || Due(&lastPaint_, kPaintInterval)) Paint();
}

bool DialogSearchUi::StopRequested() {
  if (!dialog_) return false;
  if (Due(&lastPump_, kPumpInterval)) {
    // Painting here does not wait for kPaintInterval, so figures held back earlier appear before
    // messages are handled.
    Paint();
    PumpMessages(dialog_);
  }
  return dialog_->abortRequested != 0;
}

bool DialogSearchUi::ConfirmStop() {
  Paint();
  if (MessageBox(owner_ ? owner_->Handle() : nullptr, search_text::kStopQuestion, search_text::kCaption,
                 MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
    return true;
  // Left set, the request would bring the question back after the next entry.
  if (dialog_) dialog_->abortRequested = 0;
  return false;
}
