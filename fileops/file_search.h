// The file search: a walk of a directory tree that collects every entry
// whose name matches a list of wildcards, passing over hidden and system
// entries (and everything below such a directory) unless the listings show
// them. It only reads directories, never opens a file, and speaks to its
// user through SearchUi: the directory being searched, each hit, the stop
// button.
#pragma once

#include "listing/transfer_list.h"

#include <cstdint>

// What the search shows and asks while it walks.
class SearchUi {
 public:
  virtual ~SearchUi() = default;
  // The directory being searched now (a full path).
  virtual void ShowPath(const char* path) = 0;
  // A hit (a full path), counted.
  virtual void AnnounceHit(const char* path) = 0;
  // Lets waiting window messages run and tells whether the stop button was
  // pressed since the request was last cleared. Called after every item.
  virtual bool StopRequested() = 0;
  // Asks "検索を中止します"; true for Yes. No clears the request.
  virtual bool ConfirmStop() = 0;
};

struct SearchRequest {
  const char* directory = "";      // a full path, a root or an existing directory
  const char* patterns = "";       // ";"-separated wildcards
  bool includeDirectories = false; // a directory's name may be a hit
  bool showHidden = false;         // FileHidden: hidden entries are searched
  bool showSystem = false;         // FileSystem: system entries are searched
};

// Walks the tree below `request.directory`, appending every hit to `hits`
// (full path, attribute word, size) in the order found. Returns false when
// the user stopped the walk (the hits so far stay).
bool SearchTree(SearchUi& ui, const SearchRequest& request, TransferList& hits);

// The search's progress on screen: the modeless "検索" dialog with the
// directory, the last hit, the hit count and "中断". Figures are painted
// at most every few tens of milliseconds, so a fast walk is not slowed.
class DialogSearchUi : public SearchUi {
 public:
  explicit DialogSearchUi(class W_Win* owner);
  ~DialogSearchUi() override;
  DialogSearchUi(const DialogSearchUi&) = delete;
  DialogSearchUi& operator=(const DialogSearchUi&) = delete;
  void ShowPath(const char* path) override;
  void AnnounceHit(const char* path) override;
  bool StopRequested() override;
  bool ConfirmStop() override;

 private:
  void Paint();
  class DialogFileSearchStatus* dialog_ = nullptr;
  W_Win* owner_;
  char path_[304] = {};
  char hit_[304] = {};
  uint32_t hits_ = 0;
  uint32_t shownHits_ = 0;
  bool pathChanged_ = false;
  unsigned long lastPaint_ = 0;
  unsigned long lastPump_ = 0;
};
