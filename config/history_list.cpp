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
  if (entries_.size() > kMaxEntries) entries_.pop_back();
}

bool HistoryList::Load() {
  entries_.clear();
  TextFile file;
  if (!file.Open(path_.c_str(), TextFile::MODE_READ, false)) return false;
  char line[kMaxLine + 1];
  while (file.ReadLine(line, kMaxLine) >= 0) Add(line);
  file.Close();
  return true;
}

bool HistoryList::Save() const {
  TextFile file;
  if (!file.Open(path_.c_str(), TextFile::MODE_CREATE, true)) return false;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    size_t length = Cp932CutLength(it->data(), it->size(), kMaxLine);
    file.Write(it->data(), static_cast<UINT>(length));
    file.Write("\r\n", 2);
  }
  return file.Close();
}
