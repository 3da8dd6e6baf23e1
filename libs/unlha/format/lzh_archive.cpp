/*
 * Locates the first member header, then walks from header to header, each expected where the
 * previous member's packed data ends. A file that opens like a header is treated as a plain
 * archive and not scanned. Otherwise the ELF image size or a byte scan supplies candidate offsets,
 * which face a stricter check than the walk applies. The walk keeps the members it has read when
 * it stops at a header it cannot use.
 */
#include "unlha/format/lzh_archive.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace lzh {

namespace {

// A candidate header that passes every check: a known method, a valid
// checksum or header CRC, and data that lies inside the file.
bool ValidHeaderAt(ByteSource& source, uint64_t offset) {
  Header h;
  if (ReadHeader(source, offset, h) != HeaderStatus::Ok) return false;
  // ReadHeader tests only the two dashes of the method, which stub bytes can match by chance, so
  // the letters are checked here too.
  if (!LooksLikeMethod(reinterpret_cast<const uint8_t*>(h.raw.data()) + 2)) return false;
  if (!h.headerCrcOk) return false;
  return h.dataOffset + h.packedSize <= source.Size();
}

const char kSfxMark[] = "LHA's SFX";

}  // namespace

uint64_t ElfImageSize(ByteSource& source) {
  uint8_t e[64];
  if (source.ReadAt(0, e, sizeof e) != sizeof e) return 0;
  if (std::memcmp(e, "\x7F" "ELF", 4) != 0 || e[4] != 2 || e[5] != 1) return 0;  // 64-bit little-endian only
  // The image ends at the furthest of the section table, the program header table and the
  // segments' file data, whichever comes last. A program table at 64 with 9 entries of 56 bytes,
  // for example, ends at 568.
  uint64_t end = 0;
  uint64_t phoff = GetLE64(e + 0x20), shoff = GetLE64(e + 0x28);
  uint16_t phentsize = GetLE16(e + 0x36), phnum = GetLE16(e + 0x38);
  uint16_t shentsize = GetLE16(e + 0x3A), shnum = GetLE16(e + 0x3C);
  uint64_t size = source.Size();
  if (shoff != 0 && shoff < size) end = shoff + static_cast<uint64_t>(shentsize) * shnum;
  if (phoff != 0 && phoff < size && phentsize >= 56 && phnum < 256) {
    end = std::max<uint64_t>(end, phoff + static_cast<uint64_t>(phentsize) * phnum);
    for (unsigned i = 0; i < phnum; ++i) {
      uint8_t ph[56];
      if (source.ReadAt(phoff + static_cast<uint64_t>(i) * phentsize, ph, sizeof ph) != sizeof ph) return 0;
      uint64_t fileOffset = GetLE64(ph + 8), fileSize = GetLE64(ph + 32);
      if (fileOffset <= size && fileSize <= size) end = std::max(end, fileOffset + fileSize);
    }
  }
  return end <= size ? end : 0;
}

FirstHeader FindFirstHeader(ByteSource& source, uint64_t& offset) {
  offset = 0;
  uint8_t start[22];
  size_t got = source.ReadAt(0, start, sizeof start);
  if (got >= 7 && start[0] != 0 && LooksLikeMethod(start + 2)) {
    // A plain archive: its first header must be whole, whatever follows it.
    Header h;
    HeaderStatus s = ReadHeader(source, 0, h);
    if (s == HeaderStatus::Ok && h.headerCrcOk) return FirstHeader::Found;
    return s == HeaderStatus::Truncated ? FirstHeader::Truncated : FirstHeader::Damaged;
  }
  uint8_t ident[16];
  if (source.ReadAt(0, ident, sizeof ident) == sizeof ident && std::memcmp(ident + 7, kSfxMark, 9) == 0) {
    // The computed end also finds an archive behind a stub larger than the scan window. When no
    // valid header is there, the scan below still runs.
    uint64_t end = ElfImageSize(source);
    if (end != 0 && ValidHeaderAt(source, end)) {
      offset = end;
      return FirstHeader::Found;
    }
  }
  // The 32 spare bytes let the last scanned offset of a large file, 262143, read its method bytes
  // up to 262149.
  std::string window(static_cast<size_t>(std::min<uint64_t>(source.Size(), kSfxScanWindow + 32)), '\0');
  window.resize(source.ReadAt(0, window.data(), window.size()));
  const auto* w = reinterpret_cast<const uint8_t*>(window.data());
  // Two stub families carry a decoy header after these texts: the first raw
  // match after them is skipped before any validation.
  size_t decoy = std::min(window.find("LHA-SFX"), window.find("LhASFX V1.2,"));
  bool skipped = false;
  // With fewer than 7 bytes the unsigned subtraction would wrap.
  size_t limit = window.size() < 7 ? 0 : std::min<size_t>(window.size() - 7, kSfxScanWindow);
  for (size_t p = 0; p < limit; ++p) {
    if (w[p + 2] != '-' || w[p + 6] != '-' || !LooksLikeMethod(w + p + 2)) continue;
    if (decoy != std::string::npos && decoy < p && !skipped) {
      skipped = true;
      continue;
    }
    if (ValidHeaderAt(source, p)) {
      offset = p;
      return FirstHeader::Found;
    }
  }
  return FirstHeader::None;
}

ArchiveStatus ReadArchive(ByteSource& source, Archive& out, bool firstOnly) {
  out = Archive{};
  switch (FindFirstHeader(source, out.firstHeader)) {
    case FirstHeader::Found: break;
    case FirstHeader::None:
      return out.status = source.Failed() ? ArchiveStatus::ReadError : ArchiveStatus::NotArchive;
    case FirstHeader::Truncated: return out.status = ArchiveStatus::Truncated;
    case FirstHeader::Damaged: return out.status = ArchiveStatus::BadHeader;
  }
  uint64_t pos = out.firstHeader;
  const uint64_t size = source.Size();
  for (;;) {
    Header h;
    HeaderStatus s = ReadHeader(source, pos, h);
    // Set before the status checks, so a walk that fails reports the offset of the header it
    // stopped at.
    out.endOffset = pos;
    if (source.Failed()) return out.status = ArchiveStatus::ReadError;
    if (s == HeaderStatus::End) {
      // End is returned both for a 0 byte and at the end of the file; only the 0 byte leaves pos
      // below size.
      out.hasEndMarker = pos < size;
      return out.status = ArchiveStatus::Ok;
    }
    if (s == HeaderStatus::Truncated) return out.status = ArchiveStatus::Truncated;
    if (s == HeaderStatus::Bad || !h.headerCrcOk) return out.status = ArchiveStatus::BadHeader;
    bool truncated = h.dataOffset + h.packedSize > size;
    // Stored before truncation is reported, so the caller still gets the header of a cut member.
    out.members.push_back(std::move(h));
    if (truncated) {
      out.lastMemberTruncated = true;
      return out.status = ArchiveStatus::Truncated;
    }
    const Header& last = out.members.back();
    pos = last.dataOffset + last.packedSize;
    if (firstOnly) {
      out.endOffset = pos;
      return out.status = ArchiveStatus::Ok;
    }
  }
}

}  // namespace lzh
