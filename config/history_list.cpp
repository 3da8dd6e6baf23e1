#include "config/history_list.h"

#include "base/text_file.h"
#include "win16/text.h"

HistoryList::HistoryList(const char* path) : path_(path) {}

void HistoryList::Add(const char* text) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (lstrcmpi(it->c_str(), text) == 0) {
      entries_.erase(it);
      break;
    }
  }
  entries_.insert(entries_.begin(), text);
  // One call adds at most one entry, so a single pop_back restores the limit.
  if (entries_.size() > kMaxEntries) entries_.pop_back();
}

bool HistoryList::Load() {
  entries_.clear();
  TextFile file;
  if (!file.Open(path_.c_str(), TextFile::MODE_READ, false)) return false;
  // A line longer than an entry may be is dropped whole: its first 250
  // bytes would name another folder or command.
  char line[kReadLimit + 1];
  int16_t length;
  while ((length = file.ReadLine(line, kReadLimit)) >= 0) {
    if (length <= kMaxLine) Add(line);
  }
  file.Close();
  return true;
}

bool HistoryList::Save() const {
  TextFile file;
  if (!file.Open(path_.c_str(), TextFile::MODE_CREATE, true)) return false;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    // An entry longer than a line holds stays for this run only: cut, it
    // would name something else.
    if (it->size() > static_cast<size_t>(kMaxLine)) continue;
    file.Write(it->data(), static_cast<UINT>(it->size()));
    file.Write("\r\n", 2);
  }
  return file.Close();
}
