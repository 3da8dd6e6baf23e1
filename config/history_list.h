// A history of text lines, the most recent first, bound to its file
// (KOVRA16.PHS for paths, KOVRA16.EHS for command lines).
#pragma once

#include <string>
#include <vector>

class HistoryList {
 public:
  static constexpr size_t kMaxEntries = 36;
  static constexpr int kMaxLine = 250;
  // How much of a physical line Load takes in one piece to tell an over-long
  // line from one that fits.
  static constexpr int kReadLimit = 1023;

  // Binds the list to the file at `path` (a DOS path); the list starts empty.
  explicit HistoryList(const char* path);

  // Puts `text` first; an entry equal to it ignoring ASCII case is removed
  // first, and the oldest entry goes when there are more than 36.
  void Add(const char* text);

  // Empties the list and reads the file, oldest line first, each through Add;
  // a line longer than 250 bytes is left out. Returns false (list empty, no
  // message) when the file cannot be opened.
  bool Load();

  // Writes the entries from the oldest to the most recent, each ended by CR
  // LF, whole or not at all; an entry longer than 250 bytes is left out
  // rather than cut. Returns false on failure (after the open-error box).
  bool Save() const;

  // The entries from the most recent to the oldest.
  const std::vector<std::string>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }

 private:
  std::string path_;
  std::vector<std::string> entries_;  // most recent first
};
