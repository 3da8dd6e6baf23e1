// Test doubles of the file list window and of the archive questions: a
// listing read through ReadListing, marks set by name, answers scripted.
#pragma once

#include "archive/archive_window.h"
#include "base/paths.h"
#include "listing/read_listing.h"

#include <cstring>
#include <string>
#include <vector>

// Keeps a real listing filled from disk: construction reads the path at once, and Reread and
// LeaveArchive read again while counting their calls. The cursor is a 1-based position that
// CursorTo sets and CursorEntry looks up afresh. The questions double returns preset answers and
// records what it was asked.
struct WindowDouble : ArchiveWindow {
  explicit WindowDouble(const std::string& shown) : path(shown) { Reread(); }
  const char* WindowPath() const override { return path.c_str(); }
  Listing& WindowListing() override { return listing; }
  const FileEntry* CursorEntry() override {
    if (!listing.GoTo(cursor)) return nullptr;
    return listing.current();
  }
  std::vector<std::string>& TempDirs() override { return temps; }
  void Reread() override {
    ++rereads;
    read = ReadListing(listing, path.c_str(), "*.*", false);
  }
  // Also raises rereads by one, through its Reread on the parent path.
  void LeaveArchive() override {
    ++leaves;
    char parent[304];
    ParentOf(parent, path.c_str());
    path = parent;
    Reread();
  }
  // Marks the entries named (whole names); returns how many were found.
  int Mark(const std::vector<std::string>& names) {
    // Counts matches, not distinct entries: naming one entry twice adds 2. Marks set earlier stay
    // set.
    int found = 0;
    for (EntryNode* node = listing.head(); node; node = node->next)
      for (const std::string& name : names)
        if (name == node->entry.name) {
          node->entry.marked = 1;
          ++found;
        }
    return found;
  }
  // Puts the cursor on the entry named `name`.
  bool CursorTo(const std::string& name) {
    // Starts at 1 to match GoTo; when no name matches, the cursor stays where it was.
    int index = 1;
    for (EntryNode* node = listing.head(); node; node = node->next, ++index)
      if (name == node->entry.name) {
        cursor = index;
        return true;
      }
    return false;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (EntryNode* node = listing.head(); node; node = node->next) names.emplace_back(node->entry.name);
    return names;
  }

  std::string path;
  Listing listing;
  int cursor = 1;
  std::vector<std::string> temps;
  // Already 1 when a test begins, because the constructor calls Reread.
  int rereads = 0;
  int leaves = 0;
  bool read = false;
};

struct QuestionsDouble : ArchiveQuestions {
  int PackedOverwrite(const char* names, int mode) override {
    asked.emplace_back(names);
    preselected = mode;
    return overwriteAnswer;
  }
  int SelfExtractingType(const char* path) override {
    typesAsked.emplace_back(path);
    return typeAnswer;
  }
  int overwriteAnswer = 5;
  int preselected = 0;
  int typeAnswer = 2;
  std::vector<std::string> asked;
  std::vector<std::string> typesAsked;
};
