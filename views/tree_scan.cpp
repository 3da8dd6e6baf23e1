#include "views/tree_scan.h"

#include "base/attributes.h"
#include "base/dir_walker.h"
#include "fileops/progress_dialogs.h"
#include "framework/w_lib.h"
#include "listing/classify.h"
#include "listing/file_entry.h"
#include "views/picker_texts.h"
#include "win16/text.h"
#include "win16/win16.h"

#include <cstring>
#include <string>
#include <unordered_set>

namespace {

// How often the progress dialog shows the latest path and lets messages run.
constexpr DWORD kProgressInterval = 50;

// A path with its ASCII letters upper-cased, for comparing paths.
std::string Folded(const char* path) {
  std::string out(path);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

void CollectBound(const char* dosPath, unsigned, void* context) {
  static_cast<std::unordered_set<std::string>*>(context)->insert(Folded(dosPath));
}

// True for a file the program can open as an archive.
bool IsArchive(const char* relativePath, uint32_t attributes) {
  const char* slash = std::strrchr(relativePath, '\\');
  find_t found{};
  found.attrib = static_cast<BYTE>(attributes & 0xFF);
  Cp932CopyCut(found.name, slash ? slash + 1 : relativePath, sizeof found.name);
  FileEntry entry;
  EntryFromFind(entry, found, 0);
  return (entry.attributes & CLASS_PACKED) != 0;
}

}  // namespace

bool ScanTree(TreeList& tree, int drive, const TreeScanOptions& options, TreeScanUi* ui) {
  tree.Clear();
  tree.drive = drive;
  char root[4] = {static_cast<char>('A' + drive - 1), ':', '\\', '\0'};
  TreeNode node;
  node.SetPath(root);
  node.depth = 0;
  node.attributes = ATTR_DIRECTORY;
  tree.Append(node);

  // The folders the walk stays out of, looked up by their folded path.
  std::unordered_set<std::string> bounds;
  _dos_walkbounds(static_cast<unsigned>(drive), CollectBound, &bounds);
  if (bounds.count(Folded(root))) return true;

  DirWalker walker;
  // Without archives only the directories are read, one enumeration each.
  if (!walker.Create(root, "*.*", options.archives ? MASK_ALL : ATTR_DIRECTORY)) return true;
  char relative[DOS_PATH_SIZE];
  uint32_t attributes = 0;
  int depth = 0;
  while (walker.Next(relative, &attributes, nullptr, &depth)) {
    bool directory = (attributes & ATTR_DIRECTORY) != 0;
    if (!directory && !(options.archives && IsArchive(relative, attributes))) continue;
    bool skip = ((attributes & ATTR_SYSTEM) && !options.system) || ((attributes & ATTR_HIDDEN) && !options.hidden);
    // The full path fits: the walker names nothing longer than 303 bytes.
    std::memcpy(node.path, root, 3);
    std::strcpy(node.path + 3, relative);
    if (!skip && directory && !bounds.empty() && bounds.count(Folded(node.path))) skip = true;
    if (skip) {
      if (directory) walker.SkipSubtree();
      continue;
    }
    node.SetPath(node.path);
    node.depth = static_cast<uint16_t>(depth + 1);
    node.attributes = directory ? ATTR_DIRECTORY | (attributes & ATTR_LINK) : (attributes & ~CLASS_NORMAL) | CLASS_PACKED;
    tree.Append(node);
    if (!ui) continue;
    ui->Announce(node.path);
    if (ui->StopRequested()) {
      if (ui->ConfirmStop()) return false;
      ui->ClearStopRequest();
    }
  }
  return true;
}

DialogTreeScanUi::DialogTreeScanUi(W_Win* owner) : owner_(owner) {
  dialog_ = new DialogPathSearchStatus(owner);
  if (!dialog_->Create()) {
    delete dialog_;
    dialog_ = nullptr;
  }
  lastShown_ = lastPumped_ = GetTickCount();
}

DialogTreeScanUi::~DialogTreeScanUi() {
  if (dialog_) {
    dialog_->Destroy();
    delete dialog_;
  }
}

void DialogTreeScanUi::Announce(const char* path) {
  ++pendingCount_;
  DWORD now = GetTickCount();
  if (!dialog_ || now - lastShown_ < kProgressInterval) return;
  lastShown_ = now;
  // AnnouncePath counts the one it shows; the others since the last one are
  // counted here.
  dialog_->counter += pendingCount_ - 1;
  pendingCount_ = 0;
  dialog_->AnnouncePath(path);
}

bool DialogTreeScanUi::StopRequested() {
  if (!dialog_) return false;
  DWORD now = GetTickCount();
  if (now - lastPumped_ >= kProgressInterval) {
    lastPumped_ = now;
    PumpMessages(dialog_);
  }
  return dialog_->abortRequested != 0;
}

void DialogTreeScanUi::ClearStopRequest() {
  if (dialog_) dialog_->abortRequested = 0;
}

bool DialogTreeScanUi::ConfirmStop() {
  return MessageBox(nullptr, kTextStopScan, kTextTreeSearch, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}
