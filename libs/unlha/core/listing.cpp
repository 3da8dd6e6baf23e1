#include "unlha/core/listing.h"

#include "common/member_path.h"
#include "unlha/core/archive_file.h"
#include "unlha/core/dos_paths.h"
#include "unlha/core/member_names.h"
#include "unlha/format/lzh_decode.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <memory>

namespace unlha {

namespace {

// members and paths run in parallel: index i means the same member in both. next is the first
// index not yet examined.
struct Listing {
  std::vector<MemberInfo> members;
  std::vector<std::string> paths;  // normalized, for matching
  std::string pattern;
  size_t next = 0;
};

std::map<uintptr_t, std::unique_ptr<Listing>>& Listings() {
  static std::map<uintptr_t, std::unique_ptr<Listing>> listings;
  return listings;
}

// A handle is only a map key and is never dereferenced, so an unknown or closed one gives nullptr.
Listing* Find(void* handle) {
  auto it = Listings().find(reinterpret_cast<uintptr_t>(handle));
  return it == Listings().end() ? nullptr : it->second.get();
}

int Deliver(Listing& l, ArchiverMember* record) {
  while (l.next < l.members.size()) {
    size_t i = l.next++;
    if (WildcardMatch(l.pattern, l.paths[i])) {
      PutMemberRecord(record, l.members[i]);
      return 0;
    }
  }
  return -1;
}

// The headers the last whole check read, kept for the listing that mostly
// follows it at once (a program checks an archive, then lists it): one read
// of the headers instead of two. Only the very same file, unchanged, uses it.
struct ReadAhead {
  std::string host;
  struct stat identity {};
  lzh::Archive archive;
  bool held = false;
};

ReadAhead& LastRead() {
  static ReadAhead last;
  return last;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Saturates instead of wrapping: a size of 5 GiB becomes 0xFFFFFFFF, where a plain cast would give
// 1 GiB.
uint32_t Clamp32(uint64_t v) { return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(v); }

}  // namespace

MemberInfo MemberInfoOf(const lzh::Header& h) { return MemberInfoOf(h, NormalPath(h)); }

MemberInfo MemberInfoOf(const lzh::Header& h, const std::string& normalPath) {
  MemberInfo m;
  m.path = normalPath;
  for (char& c : m.path)
    if (c == '/') c = '\\';  // "/" is never a trail byte
  m.unpackedSize = Clamp32(h.originalSize);
  m.packedSize = Clamp32(h.packedSize);
  m.ratio = RatioPerMille(h.packedSize, h.originalSize);
  uint32_t dt = MemberDosDateTime(h);
  m.dosDate = static_cast<uint16_t>(dt >> 16);
  m.dosTime = static_cast<uint16_t>(dt & 0xFFFF);
  m.attributes = AttributeText(h.attribute);
  m.method = lzh::EffectiveMethod(h);
  return m;
}

void* OpenListing(const std::string& dos) {
  OpenedArchive a;
  ReadAhead& last = LastRead();
  struct stat now;
  if (last.held && HostOf(dos, a.host) && a.host == last.host && stat(a.host.c_str(), &now) == 0 &&
      SameFile(now, last.identity)) {
    a.archive = std::move(last.archive);
  } else if (OpenArchiveFile(dos, a) != 0) {
    last.held = false;
    return nullptr;
  }
  last.held = false;
  last.archive = lzh::Archive();
  auto l = std::make_unique<Listing>();
  l->members.reserve(a.archive.members.size());
  l->paths.reserve(a.archive.members.size());
  for (const lzh::Header& h : a.archive.members) {
    l->paths.push_back(NormalPath(h));
    l->members.push_back(MemberInfoOf(h, l->paths.back()));
  }
  static uintptr_t counter = 0;
  uintptr_t id = ++counter;
  Listings()[id] = std::move(l);
  return reinterpret_cast<void*>(id);
}

int FindFirstMember(void* handle, const char* pattern, ArchiverMember* record) {
  Listing* l = Find(handle);
  if (!l || !record) return ARC_BAD_COMMAND;
  std::string p = pattern && *pattern ? NormalizeMemberPath(pattern, false) : "*";
  l->pattern = p;
  l->next = 0;
  return Deliver(*l, record);
}

int FindNextMember(void* handle, ArchiverMember* record) {
  Listing* l = Find(handle);
  if (!l || !record) return ARC_BAD_COMMAND;
  return Deliver(*l, record);
}

int CloseListing(void* handle) {
  return Listings().erase(reinterpret_cast<uintptr_t>(handle)) ? 0 : ARC_BAD_COMMAND;
}

int ListMembers(const std::string& archiveDos, OutputText& out) {
  OpenedArchive a;
  int rc = OpenArchiveFile(archiveDos, a);
  if (rc) {
    out.AppendLine(std::string(ResultText(rc)) + ": " + archiveDos);
    return rc;
  }
  out.AppendLine("   Original    Packed  Ratio   Date     Time   Method  Name");
  uint64_t total = 0, packed = 0;
  for (const lzh::Header& h : a.archive.members) {
    MemberInfo m = MemberInfoOf(h);
    char line[160];
    // A DOS date holds years since 1980, month and day in 7, 4 and 5 bits: 0x5821 gives 44, 1 and
    // 1, printed as 24-01-01 because (44 + 80) % 100 is 24. Seconds are stored halved, hence the
    // doubling.
    std::snprintf(line, sizeof line, "%11llu %9llu %5.1f%% %02u-%02u-%02u %02u:%02u:%02u %-7s ",
                  static_cast<unsigned long long>(h.originalSize), static_cast<unsigned long long>(h.packedSize),
                  m.ratio / 10.0, ((m.dosDate >> 9) + 80) % 100, (m.dosDate >> 5) & 15u, m.dosDate & 31u,
                  m.dosTime >> 11, (m.dosTime >> 5) & 63u, (m.dosTime & 31u) * 2, m.method.c_str());
    // The path is added outside the fixed buffer, so a long one is not cut.
    out.AppendLine(line + m.path);
    total += h.originalSize;
    packed += h.packedSize;
  }
  char line[120];
  std::snprintf(line, sizeof line, "%11llu %9llu %5.1f%% %zu member(s)", static_cast<unsigned long long>(total),
                static_cast<unsigned long long>(packed), RatioPerMille(packed, total) / 10.0,
                a.archive.members.size());
  out.AppendLine(line);
  // A damaged archive still gets its table of readable members; the damage shows in the result
  // code.
  return ResultOfStatus(a.archive.status);
}

bool CheckArchive(const std::string& dos, int mode) {
  OpenedArchive a;
  if (!HostOf(dos, a.host) || !a.source.Open(a.host)) return false;
  if (mode == 0) return lzh::ReadArchive(a.source, a.archive, true) == lzh::ArchiveStatus::Ok;
  struct stat before;
  bool known = stat(a.host.c_str(), &before) == 0;
  lzh::ReadArchive(a.source, a.archive);
  if (a.archive.members.empty()) return false;
  if (a.archive.status != lzh::ArchiveStatus::Ok) return false;
  if (mode < 2) {
    ReadAhead& last = LastRead();
    last.held = known;
    if (known) {
      last.host = a.host;
      last.identity = before;
      last.archive = std::move(a.archive);
    }
    return true;
  }
  for (const lzh::Header& h : a.archive.members) {
    if (lzh::DecodeMember(a.source, h, [](const uint8_t*, size_t) { return true; }) != lzh::DecodeStatus::Ok)
      return false;
  }
  return true;
}

}  // namespace unlha
