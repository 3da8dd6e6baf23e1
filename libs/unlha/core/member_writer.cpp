/*
 * Appends members to a temporary archive, either built from a source file or copied from an
 * existing archive. AppendSourceMember writes a provisional header, then the data, and finally
 * overwrites the header in place once packed size, CRC and method are known. Compressed output
 * that does not get smaller is discarded and the file is read again for storing. AppendBytes does
 * not cut the output back after a failure, while AppendSourceMember does.
 */
#include "unlha/core/member_writer.h"

#include "common/archiver_common.h"
#include "common/crc.h"
#include "common/dos_time.h"
#include "unlha/format/lzh_writer.h"

#ifdef UNLHA_HAVE_ENCODER
#include "unlha/encoder/lh_encoder.h"
#endif

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace unlha {

namespace {

constexpr size_t kChunk = 1 << 20;

// Reads the whole file into `out` chunk by chunk through `each`; false with
// errno on a read error.
template <typename Each>
bool ReadFile(int fd, Each each) {
  std::vector<uint8_t> buffer(kChunk);
  // Rewinding lets one descriptor be read twice: for the encoder, then by StoreRaw.
  if (lseek(fd, 0, SEEK_SET) != 0) return false;
  for (;;) {
    ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    // A refusal by `each` returns false just like a read error, so callers keep their own flag or
    // saved errno to tell them apart.
    if (!each(buffer.data(), static_cast<size_t>(n))) return false;
  }
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

// Stores the file raw after the header; returns 0 or an error.
int StoreRaw(TempFile& out, int fd, uint64_t& packed, uint16_t& crc) {
  // A compression given up earlier leaves a partial CRC here, so both results start again from
  // zero.
  packed = 0;
  crc = 0;
  int writeErrno = 0;
  bool ok = ReadFile(fd, [&](const uint8_t* p, size_t n) {
    crc = Crc16Arc(p, n, crc);
    packed += n;
    if (out.Write(p, n)) return true;
    writeErrno = errno;
    return false;
  });
  if (ok) return 0;
  return writeErrno ? WriteError(writeErrno) : ARC_CANNOT_READ;
}

}  // namespace

int WriteError(int err) { return IsDiskFull(err) ? ARC_DISK_FULL : ARC_CANNOT_WRITE; }

int AppendSourceMember(TempFile& out, const SourceFile& source, int method, int level, std::string* methodUsed) {
  const uint64_t start = out.size();
  lzh::HeaderFields f;
  f.level = level;
  f.path = source.member;
  f.attribute = source.folder ? 0x10 : source.attribute;
  f.unixTime = static_cast<uint32_t>(source.mtime < 0 ? 0 : source.mtime);
  f.dosDateTime = DosDateTimeFromHost(static_cast<time_t>(source.mtime));
  f.method = source.folder ? "-lhd-" : "-lh0-";
  std::string header;
  std::string why;
  Fd file;
  if (!source.folder) {
    file.fd = open(source.host.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0) return ARC_CANNOT_READ;
    struct stat st;
    // The check is on the open descriptor, so the size belongs to the very file that is read even
    // if the path is replaced meanwhile.
    if (fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return ARC_CANNOT_READ;
    // The size must fit 32 bits: 4294967295 passes, 4294967296 is refused.
    if (static_cast<uint64_t>(st.st_size) > 0xFFFFFFFFu) return ARC_BAD_COMMAND;
    f.originalSize = static_cast<uint64_t>(st.st_size);
  }
  if (!lzh::BuildHeader(f, header, &why)) return ARC_BAD_COMMAND;
  if (!out.Write(header.data(), header.size())) return WriteError(errno);
  const uint64_t dataStart = out.size();
  uint64_t packed = 0, original = 0;
  uint16_t crc = 0;
  std::string used = f.method;
  int rc = 0;
  if (!source.folder) {
    bool compressed = false;
#ifdef UNLHA_HAVE_ENCODER
    if ((method == 5 || method == 6 || method == 7) && f.originalSize > 0) {
      bool notSmaller = false;
      int writeErrno = 0;
      LhEncoder encoder(method, [&](const uint8_t* p, size_t n) {
        // Stops as soon as the packed data would reach the original size: with 100 original bytes
        // and 90 written, a block of 9 passes and one of 10 ends the attempt.
        if (out.size() - dataStart + n >= f.originalSize) {
          notSmaller = true;
          return false;
        }
        if (out.Write(p, n)) return true;
        writeErrno = errno;
        return false;
      });
      bool ok = ReadFile(file.fd, [&](const uint8_t* p, size_t n) {
        crc = Crc16Arc(p, n, crc);
        original += n;
        return encoder.Write(p, n);
      });
      ok = ok && encoder.Finish();
      // A write error comes first, since it also makes `ok` false. Giving up for size leaves rc at
      // 0 and leads to storing, as does a byte count that differs from the header's size.
      if (writeErrno) rc = WriteError(writeErrno);
      else if (!ok && !notSmaller) rc = ARC_CANNOT_READ;
      else if (ok && original == f.originalSize) {
        compressed = true;
        packed = out.size() - dataStart;
        used = method == 5 ? "-lh5-" : method == 6 ? "-lh6-" : "-lh7-";
      }
    }
#else
    (void)method;
#endif
    if (rc == 0 && !compressed) {
      // Removes partial compressed data so the raw bytes start right behind the header.
      if (!out.Truncate(dataStart)) rc = WriteError(errno);
      else rc = StoreRaw(out, file.fd, packed, crc);
      original = packed;
      used = "-lh0-";
    }
    // A file that changed size while it was read cannot be described by the
    // header written for it.
    if (rc == 0 && original != f.originalSize) rc = ARC_CANNOT_READ;
  }
  if (rc == 0) {
    // The patched header must keep its length, because the data already follows it directly.
    lzh::PatchHeader(header, level, packed, crc, used);
    if (!out.WriteAt(start, header.data(), header.size())) rc = WriteError(errno);
  }
  if (rc != 0) {
    out.Truncate(start);
    return rc;
  }
  if (methodUsed) *methodUsed = used;
  return 0;
}

int AppendBytes(TempFile& out, lzh::ByteSource& source, uint64_t offset, uint64_t length) {
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(length, kChunk)));
  while (length > 0) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(length, buffer.size()));
    // A short read is an error, so the requested range must lie wholly inside the source.
    if (source.ReadAt(offset, buffer.data(), want) != want) return ARC_CANNOT_READ;
    if (!out.Write(buffer.data(), want)) return WriteError(errno);
    offset += want;
    length -= want;
  }
  return 0;
}

int AppendMemberVerbatim(TempFile& out, lzh::ByteSource& source, const lzh::Header& member) {
  return AppendBytes(out, source, member.offset, member.headerSize + member.packedSize);
}

}  // namespace unlha
