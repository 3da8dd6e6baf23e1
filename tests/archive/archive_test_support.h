// Test support for the archive view and operations: the libraries loaded
// for one test, message boxes answered and recorded, and archives made by
// hand (a ZIP whose members are holes, for sizes no test should write).
#pragma once

#include "archive/archiver_set.h"
#include "support/host_files.h"
#include "support/peer_programs.h"
#include "support/sandbox.h"
#include "win16/host.h"
#include "win16/user.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

// The four libraries loaded from the layer's system folder while it lives.
struct LoadedArchivers {
  LoadedArchivers() { loaded = LoadArchivers(); }
  ~LoadedArchivers() { UnloadArchivers(); }
  int loaded = 0;
};

// Answers every message box with `answer` while it lives, recording each.
class ArchiveBoxes {
 public:
  struct Box {
    std::string text, caption;
    UINT type;
  };
  explicit ArchiveBoxes(int answer = IDOK) : answer_(answer) {
    HostSetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT type) {
      boxes.push_back({text ? text : "", caption ? caption : "", type});
      if (!answers.empty()) {
        int next = answers.front();
        answers.erase(answers.begin());
        return next;
      }
      return answer_;
    });
  }
  ~ArchiveBoxes() { HostSetMessageBoxHook({}); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Box& box : boxes) out.push_back(box.text);
    return out;
  }
  std::vector<Box> boxes;
  std::vector<int> answers;  // answers for the next boxes, in turn

 private:
  int answer_;
};

inline std::string Fixture(const std::string& relative) { return std::string(KOVRA_TESTDATA) + "/" + relative; }

// Appends little-endian numbers.
inline void PutLe(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Writes a ZIP (ZIP64 where needed) of stored members whose data are holes
// in a sparse file: the listing sees their true sizes, no test writes them.
// The CRCs are not those of the zeros, so the members cannot be extracted.
struct HoleMember {
  std::string name;
  uint64_t size;
};
inline bool WriteHoleZip(const std::string& hostPath, const std::vector<HoleMember>& members) {
  int fd = open(hostPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  std::string central;
  uint64_t offset = 0;
  bool ok = true;
  const uint32_t dosTime = 0x28210000;  // 2000-01-01 00:00
  for (const HoleMember& m : members) {
    std::string local;
    PutLe(local, 0x04034b50, 4);
    PutLe(local, 45, 2);
    PutLe(local, 0, 2);
    PutLe(local, 0, 2);
    PutLe(local, dosTime & 0xFFFF, 2);
    PutLe(local, dosTime >> 16, 2);
    PutLe(local, 0, 4);
    PutLe(local, 0xFFFFFFFF, 4);
    PutLe(local, 0xFFFFFFFF, 4);
    PutLe(local, m.name.size(), 2);
    PutLe(local, 20, 2);
    local += m.name;
    PutLe(local, 1, 2);
    PutLe(local, 16, 2);
    PutLe(local, m.size, 8);
    PutLe(local, m.size, 8);
    ok = ok && pwrite(fd, local.data(), local.size(), static_cast<off_t>(offset)) == static_cast<ssize_t>(local.size());
    PutLe(central, 0x02014b50, 4);
    PutLe(central, 0x0300 | 45, 2);  // made on Unix
    PutLe(central, 45, 2);
    PutLe(central, 0, 2);
    PutLe(central, 0, 2);
    PutLe(central, dosTime & 0xFFFF, 2);
    PutLe(central, dosTime >> 16, 2);
    PutLe(central, 0, 4);
    PutLe(central, 0xFFFFFFFF, 4);
    PutLe(central, 0xFFFFFFFF, 4);
    PutLe(central, m.name.size(), 2);
    PutLe(central, 28, 2);
    PutLe(central, 0, 2);
    PutLe(central, 0, 2);
    PutLe(central, 0, 2);
    PutLe(central, 0100644u << 16, 4);
    PutLe(central, 0xFFFFFFFF, 4);
    central += m.name;
    PutLe(central, 1, 2);
    PutLe(central, 24, 2);
    PutLe(central, m.size, 8);
    PutLe(central, m.size, 8);
    PutLe(central, offset, 8);
    offset += local.size() + m.size;
  }
  std::string tail = central;
  uint64_t zip64End = offset + central.size();
  PutLe(tail, 0x06064b50, 4);
  PutLe(tail, 44, 8);
  PutLe(tail, 45, 2);
  PutLe(tail, 45, 2);
  PutLe(tail, 0, 4);
  PutLe(tail, 0, 4);
  PutLe(tail, members.size(), 8);
  PutLe(tail, members.size(), 8);
  PutLe(tail, central.size(), 8);
  PutLe(tail, offset, 8);
  PutLe(tail, 0x07064b50, 4);
  PutLe(tail, 0, 4);
  PutLe(tail, zip64End, 8);
  PutLe(tail, 1, 4);
  PutLe(tail, 0x06054b50, 4);
  PutLe(tail, 0, 2);
  PutLe(tail, 0, 2);
  PutLe(tail, 0xFFFF, 2);
  PutLe(tail, 0xFFFF, 2);
  PutLe(tail, 0xFFFFFFFF, 4);
  PutLe(tail, 0xFFFFFFFF, 4);
  PutLe(tail, 0, 2);
  ok = ok && pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(offset)) == static_cast<ssize_t>(tail.size());
  return close(fd) == 0 && ok;
}
