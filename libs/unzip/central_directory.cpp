#include "unzip/central_directory.h"

#include "win16/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr uint8_t kHostDos = 0, kHostOs2 = 6, kHostNtfs = 10, kHostVfat = 14;
// A directory larger than this is left to the full reader.
constexpr uint64_t kLargestDirectory = uint64_t{1} << 30;

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint64_t Le64(const unsigned char* p) { return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32; }

class File {
 public:
  explicit File(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~File() {
    if (fd_ >= 0) close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool ok() const { return fd_ >= 0; }
  int64_t Size() const {
    struct stat st;
    return fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : -1;
  }
  bool ReadAt(uint64_t at, void* out, size_t length) const {
    char* to = static_cast<char*>(out);
    while (length > 0) {
      ssize_t n = pread(fd_, to, length, static_cast<off_t>(at));
      if (n <= 0) return false;
      to += n;
      at += static_cast<uint64_t>(n);
      length -= static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
};

// A DOS date and time whose fields are all in range (the full reader gives
// a normalised value for the others).
bool PlainDosTime(uint32_t value) {
  unsigned date = value >> 16, time = value & 0xFFFF;
  unsigned month = (date >> 5) & 15, day = date & 31;
  return month >= 1 && month <= 12 && day >= 1 && (time >> 11) <= 23 && ((time >> 5) & 63) <= 59 &&
         (time & 31) <= 29;
}

bool IsAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// The directory's place: its offset (counted from the archive's own start),
// size and entry count, and the prefix before the archive.
struct Directory {
  uint64_t at = 0, size = 0, count = 0, prefix = 0;
};

bool FindDirectory(const File& file, int64_t fileSize, Directory& out) {
  if (fileSize < 22) return false;
  const int64_t tail = fileSize < 65557 ? fileSize : 65557;
  std::vector<unsigned char> buffer(static_cast<size_t>(tail));
  const uint64_t tailAt = static_cast<uint64_t>(fileSize - tail);
  if (!file.ReadAt(tailAt, buffer.data(), buffer.size())) return false;
  for (int64_t i = tail - 22; i >= 0; --i) {
    const unsigned char* p = buffer.data() + i;
    if (p[0] != 'P' || p[1] != 'K' || p[2] != 5 || p[3] != 6) continue;
    // The comment must run exactly to the end of the file.
    if (static_cast<int64_t>(i + 22 + Le16(p + 20)) != tail) return false;
    const uint64_t endAt = tailAt + static_cast<uint64_t>(i);
    if (Le16(p + 4) != 0 || Le16(p + 6) != 0) return false;  // several disks
    uint64_t count = Le16(p + 10), size = Le32(p + 12), offset = Le32(p + 16);
    uint64_t directoryEnd = endAt;
    if (count == 0xFFFF || size == 0xFFFFFFFFu || offset == 0xFFFFFFFFu) {
      // The ZIP64 locator just before the end record names the ZIP64 end.
      if (endAt < 20) return false;
      unsigned char locator[20];
      if (!file.ReadAt(endAt - 20, locator, sizeof locator) || Le32(locator) != 0x07064b50) return false;
      uint64_t end64At = Le64(locator + 8);
      unsigned char end64[56];
      if (end64At + 56 > endAt - 20 || !file.ReadAt(end64At, end64, sizeof end64) || Le32(end64) != 0x06064b50)
        return false;
      if (Le32(end64 + 16) != 0 || Le32(end64 + 20) != 0) return false;
      count = Le64(end64 + 32);
      size = Le64(end64 + 40);
      offset = Le64(end64 + 48);
      directoryEnd = end64At;
    }
    if (size > directoryEnd || size > kLargestDirectory) return false;
    // Data before the archive: the directory's true place less the offset
    // it gives. With the offsets already counting it, there is none.
    uint64_t directoryAt = directoryEnd - size;
    if (directoryAt < offset) return false;
    out.at = directoryAt;
    out.prefix = directoryAt - offset;
    out.size = size;
    out.count = count;
    return true;
  }
  return false;
}

// The ZIP64 sizes of an entry whose 32-bit fields are full.
bool ApplyZip64(const unsigned char* extra, size_t length, ZipMember& m, bool unpackedFull, bool packedFull,
                uint64_t& offset, bool offsetFull) {
  size_t at = 0;
  while (at + 4 <= length) {
    uint16_t id = Le16(extra + at), size = Le16(extra + at + 2);
    if (at + 4 + size > length) return false;
    if (id == 0x0001) {
      const unsigned char* field = extra + at + 4;
      size_t used = 0;
      if (unpackedFull) {
        if (used + 8 > size) return false;
        m.unpackedSize = Le64(field + used);
        used += 8;
      }
      if (packedFull) {
        if (used + 8 > size) return false;
        m.packedSize = Le64(field + used);
        used += 8;
      }
      if (offsetFull) {
        if (used + 8 > size) return false;
        offset = Le64(field + used);
      }
      return true;
    }
    at += 4u + size;
  }
  return !unpackedFull && !packedFull && !offsetFull;
}

bool HasExtra(const unsigned char* extra, size_t length, uint16_t wanted) {
  size_t at = 0;
  while (at + 4 <= length) {
    uint16_t id = Le16(extra + at), size = Le16(extra + at + 2);
    if (id == wanted) return true;
    at += 4u + size;
  }
  return false;
}

}  // namespace

bool ReadCentralDirectory(const std::string& hostPath, std::vector<ZipMember>& members) {
  members.clear();
  File file(hostPath);
  if (!file.ok()) return false;
  int64_t fileSize = file.Size();
  Directory directory;
  if (fileSize < 0 || !FindDirectory(file, fileSize, directory)) return false;
  // Each entry takes at least 46 bytes.
  if (directory.count > directory.size / 46) return false;
  std::vector<unsigned char> data(static_cast<size_t>(directory.size));
  if (!data.empty() && !file.ReadAt(directory.at, data.data(), data.size())) return false;
  members.reserve(static_cast<size_t>(directory.count));
  size_t at = 0;
  uint64_t firstLocal = 0;
  for (uint64_t index = 0; index < directory.count; ++index) {
    if (at + 46 > data.size()) break;
    const unsigned char* p = data.data() + at;
    if (Le32(p) != 0x02014b50) break;
    const uint16_t flags = Le16(p + 8), method = Le16(p + 10);
    const size_t nameLength = Le16(p + 28), extraLength = Le16(p + 30), commentLength = Le16(p + 32);
    const size_t entryLength = 46 + nameLength + extraLength + commentLength;
    if (at + entryLength > data.size()) break;
    // Strong and AES encryption and disk numbers are the full reader's.
    if ((flags & 0x40) || method == 99 || (Le16(p + 34) != 0 && Le16(p + 34) != 0xFFFF)) break;
    const unsigned char* extra = p + 46 + nameLength;
    if (HasExtra(extra, extraLength, 0x9901)) break;
    ZipMember m;
    m.index = index;
    std::string raw(reinterpret_cast<const char*>(p + 46), nameLength);
    // A UTF-8 flagged or plain ASCII name reads the same either way.
    const bool utf8 = (flags & 0x0800) != 0 || IsAscii(raw);
    m.name = ZipDisplayName(raw, utf8 ? raw : std::string(), m.nameReplaced);
    m.method = method;
    m.crc = Le32(p + 16);
    m.packedSize = Le32(p + 20);
    m.unpackedSize = Le32(p + 24);
    uint64_t local = Le32(p + 42);
    if (!ApplyZip64(extra, extraLength, m, m.unpackedSize == 0xFFFFFFFFu, m.packedSize == 0xFFFFFFFFu, local,
                    local == 0xFFFFFFFFu))
      break;
    // The member's local header and name lie before the directory.
    local += directory.prefix;
    if (local > directory.at || directory.at - local < 30 + nameLength) break;
    if (index == 0) firstLocal = local;
    m.encrypted = (flags & 0x01) != 0;
    if (m.encrypted && m.packedSize >= 12) m.packedSize -= 12;
    m.dosDateTime = static_cast<uint32_t>(Le16(p + 14)) << 16 | Le16(p + 12);
    if (!PlainDosTime(m.dosDateTime)) break;
    m.madeByHost = p[5];
    m.externalAttributes = Le32(p + 38);
    size_t len = raw.size();
    m.directory = len > 0 && (raw[len - 1] == '/' || (raw[len - 1] == '\\' && !IsDBCSTrailByte(raw.c_str(), len - 1)));
    const bool dosHost = m.madeByHost == kHostDos || m.madeByHost == kHostOs2 || m.madeByHost == kHostNtfs ||
                         m.madeByHost == kHostVfat;
    if (!m.directory && dosHost && (m.externalAttributes & 0x10) && m.unpackedSize == 0) m.directory = true;
    members.push_back(std::move(m));
    at += entryLength;
  }
  bool whole = members.size() == directory.count && at == data.size();
  if (whole && !members.empty()) {
    // The first member's local header is where the directory says.
    unsigned char head[4];
    whole = file.ReadAt(firstLocal, head, sizeof head) && Le32(head) == 0x04034b50;
  }
  if (!whole) members.clear();
  return whole;
}
