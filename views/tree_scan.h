// Scanning a drive into its tree: every directory below the root in the
// file system's order (each directory directly followed by its subtree), and
// the archive files the program can open as leaves when asked. The scan
// never enters a system file system (processes, devices, kernel objects), a
// mounted file system that is another drive's, a file system mounted again
// inside itself, or a linked folder (which stays a leaf).
#pragma once

#include "views/tree_list.h"

#include "win16/types.h"

class W_Win;

// What the scan asks of its user: the path being added, the stop button and
// the question whether to stop.
class TreeScanUi {
 public:
  virtual ~TreeScanUi() = default;
  // Shows the path of a node just added.
  virtual void Announce(const char* path) = 0;
  // Lets waiting messages run and tells whether the user asked to stop.
  virtual bool StopRequested() = 0;
  // Forgets the stop request (the scan goes on).
  virtual void ClearStopRequest() = 0;
  // "検索を中止します": true to stop with the nodes found so far.
  virtual bool ConfirmStop() = 0;
};

// Which entries become nodes.
struct TreeScanOptions {
  bool archives = false;  // TreeLZH: archive files the program can open, as leaves
  bool hidden = true;     // FileHidden: hidden directories (and their subtrees)
  bool system = true;     // FileSystem: system directories (and their subtrees)
};

// Scans drive `drive` (A = 1) into `tree` (emptied first): the root "C:\" at
// depth 0, then each directory and (with `archives`) each archive file at its
// depth. `ui` may be null (no progress, no stop). Returns false when the scan
// was stopped; the nodes found so far stay.
bool ScanTree(TreeList& tree, int drive, const TreeScanOptions& options, TreeScanUi* ui);

// The scan's progress in the path search status dialog over `owner`: the
// path shown and the messages let through at most every 50 ms, so that a
// fast scan is not held up by its own painting.
class DialogTreeScanUi : public TreeScanUi {
 public:
  explicit DialogTreeScanUi(W_Win* owner);
  ~DialogTreeScanUi() override;
  DialogTreeScanUi(const DialogTreeScanUi&) = delete;
  DialogTreeScanUi& operator=(const DialogTreeScanUi&) = delete;

  void Announce(const char* path) override;
  bool StopRequested() override;
  void ClearStopRequest() override;
  bool ConfirmStop() override;

 private:
  class DialogPathSearchStatus* dialog_ = nullptr;
  W_Win* owner_;
  DWORD lastShown_ = 0;
  DWORD lastPumped_ = 0;
  uint32_t pendingCount_ = 0;  // nodes announced since the dialog last showed one
};
