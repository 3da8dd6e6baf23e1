/*
 * Builds LZH member headers as byte strings, and patches or takes apart existing ones. BuildHeader
 * lays down the fixed fields with zero placeholders, lets AppendChain add what ExtendedList chose,
 * then fills in the sizes, the level-0/1 checksum and, for levels 1 and 2, the header CRC. That
 * order matters, since the later values cover the earlier ones. PatchHeader repeats the last steps
 * once the data is written. FieldsOf goes the other way, from a stored header to fields for
 * BuildHeader, leaving the path for the caller to set.
 */
#include "unlha/format/lzh_writer.h"

#include "common/crc.h"

namespace lzh {

namespace {

void AppendLE16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

void AppendLE32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The pointer can dangle once the string grows, so fetch it anew after an append.
uint8_t* Bytes(std::string& s) { return reinterpret_cast<uint8_t*>(s.data()); }

// One extended header as stored: type, data, then the next header's size (patched later).
void AppendExtended(std::string& s, uint8_t type, const std::string& data) {
  s += static_cast<char>(type);
  s += data;
  AppendLE16(s, 0);
}

// The extended headers of levels 1 and 2 in their order: header CRC first,
// then name (level 2), directory, attribute, and the kept ones.
std::vector<ExtendedHeader> ExtendedList(const HeaderFields& f, const std::string& dir, const std::string& name) {
  std::vector<ExtendedHeader> list;
  // Two zero bytes hold the place of the header CRC. Being first in the chain puts them at a fixed
  // distance from the base header, which the callers of SetHeaderCrc count on.
  list.push_back({0x00, std::string(2, '\0')});
  if (f.level == 2) list.push_back({0x01, name});
  if (!dir.empty()) {
    std::string d = dir;
    for (char& c : d)
      if (c == '/') c = static_cast<char>(0xFF);
    list.push_back({0x02, d});
  }
  // The level-2 base header holds a constant 0x20, so only another value needs this header; level
  // 1 has the attribute in its base header.
  if (f.attribute != 0x20 && f.level == 2) {
    std::string a;
    AppendLE16(a, f.attribute);
    list.push_back({0x40, a});
  }
  for (const ExtendedHeader& e : f.extra) list.push_back(e);
  return list;
}

// Writes the extended headers, each announcing the next one's size; returns
// the size of the first (0 for none) or -1 when one is too large.
long AppendChain(std::string& s, const std::vector<ExtendedHeader>& list) {
  size_t start = s.size();
  std::vector<size_t> at;
  for (const ExtendedHeader& e : list) {
    // One type byte and two bytes for the next size surround the data, and the total must fit a
    // 16-bit size field.
    if (e.data.size() + 3 > 0xFFFF) return -1;
    at.push_back(s.size());
    AppendExtended(s, e.type, e.data);
  }
  // The last two bytes of a header give the size of the one after it. With the CRC header and the
  // name "a.txt", the first ends in 5 + 3 = 8, the second keeps 0, and 5 is returned for the base
  // header.
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    size_t nextSize = list[i + 1].data.size() + 3;
    PutLE16(Bytes(s) + at[i + 1] - 2, static_cast<uint16_t>(nextSize));
  }
  (void)start;
  return list.empty() ? 0 : static_cast<long>(list[0].data.size() + 3);
}

// The CRC is taken over the whole header with its own field zeroed, so this must be the last
// change to the bytes.
void SetHeaderCrc(std::string& h, size_t crcPos) {
  PutLE16(Bytes(h) + crcPos, 0);
  PutLE16(Bytes(h) + crcPos, Crc16Arc(h.data(), h.size()));
}

bool Fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

}  // namespace

void SplitPath(const std::string& path, std::string& directory, std::string& name) {
  size_t slash = path.rfind('/');  // "/" is never a trail byte
  if (slash == std::string::npos) {
    directory.clear();
    name = path;
  } else {
    directory = path.substr(0, slash + 1);
    name = path.substr(slash + 1);
  }
}

bool BuildHeader(const HeaderFields& f, std::string& out, std::string* why) {
  out.clear();
  if (f.packedSize > 0xFFFFFFFFu || f.originalSize > 0xFFFFFFFFu) return Fail(why, "size beyond 4 GiB");
  if (f.method.size() != 5) return Fail(why, "bad method");
  std::string dir, name;
  SplitPath(f.path, dir, name);
  if (f.level == 0) {
    std::string p = f.path;
    for (char& c : p)
      if (c == '/') c = '\\';
    // H leaves out the size and checksum bytes: a 5-byte path without an area gives 27 in a header
    // of 29 bytes. It is stored in one byte, hence the limit of 255.
    size_t H = 22 + p.size() + f.level0Area.size();
    if (p.size() > 255 || H > 255) return Fail(why, "path too long for a level-0 header");
    out += static_cast<char>(H);
    out += '\0';
    out += f.method;
    AppendLE32(out, static_cast<uint32_t>(f.packedSize));
    AppendLE32(out, static_cast<uint32_t>(f.originalSize));
    AppendLE32(out, f.dosDateTime);
    out += static_cast<char>(f.attribute);
    out += '\0';
    out += static_cast<char>(p.size());
    out += p;
    AppendLE16(out, f.crc);
    out += f.level0Area;
    Bytes(out)[1] = HeaderChecksum(Bytes(out) + 2, H);
    return true;
  }
  if (f.level == 1) {
    // 25 + 230 is 255, the largest H that one byte holds. The directory does not count, as it goes
    // into the chain.
    if (name.size() > 230) return Fail(why, "name too long for a level-1 header");
    size_t H = 25 + name.size();
    out += static_cast<char>(H);
    out += '\0';
    out += f.method;
    AppendLE32(out, 0);  // packed size with the extended headers, set below
    AppendLE32(out, static_cast<uint32_t>(f.originalSize));
    AppendLE32(out, f.dosDateTime);
    out += static_cast<char>(f.attribute);
    out += '\1';
    out += static_cast<char>(name.size());
    out += name;
    AppendLE16(out, f.crc);
    out += static_cast<char>(f.osId);
    AppendLE16(out, 0);
    size_t base = out.size();
    long first = AppendChain(out, ExtendedList(f, dir, name));
    if (first < 0) return Fail(why, "extended header too large");
    PutLE16(Bytes(out) + base - 2, static_cast<uint16_t>(first));
    // Level 1 counts the extended headers as packed data: 1000 data bytes behind a lone 5-byte CRC
    // header are stored as 1005.
    uint64_t packedField = f.packedSize + (out.size() - base);
    if (packedField > 0xFFFFFFFFu) return Fail(why, "size beyond 4 GiB");
    PutLE32(Bytes(out) + 7, static_cast<uint32_t>(packedField));
    // Comes before the CRC, which covers this byte; the checksum itself stops at `base` and so
    // does not cover the CRC field.
    Bytes(out)[1] = HeaderChecksum(Bytes(out) + 2, H);
    SetHeaderCrc(out, base + 1);
    return true;
  }
  if (f.level != 2) return Fail(why, "unsupported header level");
  AppendLE16(out, 0);
  out += f.method;
  AppendLE32(out, static_cast<uint32_t>(f.packedSize));
  AppendLE32(out, static_cast<uint32_t>(f.originalSize));
  AppendLE32(out, f.unixTime);
  out += static_cast<char>(0x20);
  out += '\2';
  AppendLE16(out, f.crc);
  out += static_cast<char>(f.osId);
  AppendLE16(out, 0);
  long first = AppendChain(out, ExtendedList(f, dir, name));
  if (first < 0) return Fail(why, "extended header too large");
  PutLE16(Bytes(out) + 24, static_cast<uint16_t>(first));
  // A total size with a zero low byte would read as the end marker.
  if ((out.size() & 0xFF) == 0) out += '\0';
  if (out.size() > 0xFFFF) return Fail(why, "header too large");
  PutLE16(Bytes(out), static_cast<uint16_t>(out.size()));
  // The chain starts at 26 with the type byte, so the CRC is at 27.
  SetHeaderCrc(out, 27);
  return true;
}

void PatchHeader(std::string& h, int level, uint64_t packedSize, uint16_t crc, const std::string& method) {
  // The new method must again have five characters, or the offsets below shift.
  h.replace(2, 5, method);
  if (level == 0) {
    size_t H = Bytes(h)[0], n = Bytes(h)[21];
    PutLE32(Bytes(h) + 7, static_cast<uint32_t>(packedSize));
    PutLE16(Bytes(h) + 22 + n, crc);
    Bytes(h)[1] = HeaderChecksum(Bytes(h) + 2, H);
  } else if (level == 1) {
    size_t H = Bytes(h)[0], n = Bytes(h)[21];
    PutLE32(Bytes(h) + 7, static_cast<uint32_t>(packedSize + (h.size() - (H + 2))));
    PutLE16(Bytes(h) + 22 + n, crc);
    Bytes(h)[1] = HeaderChecksum(Bytes(h) + 2, H);
    SetHeaderCrc(h, H + 3);
  } else {
    PutLE32(Bytes(h) + 7, static_cast<uint32_t>(packedSize));
    PutLE16(Bytes(h) + 21, crc);
    SetHeaderCrc(h, 27);
  }
}

bool FieldsOf(const Header& header, HeaderFields& out) {
  if (header.level > 2) return false;
  out = HeaderFields{};
  out.level = header.level;
  out.method = header.method;
  out.packedSize = header.packedSize;
  out.originalSize = header.originalSize;
  out.crc = header.crc;
  out.dosDateTime = header.dosDateTime;
  out.unixTime = header.unixTime;
  out.attribute = header.attribute;
  out.osId = header.osId;
  const auto* r = reinterpret_cast<const uint8_t*>(header.raw.data());
  if (header.level == 0) {
    size_t H = r[0], n = r[21];
    // The area runs from behind the CRC, at 24 + n, to the header's end at H + 2, and is empty
    // when the two meet.
    out.level0Area = header.raw.substr(24 + n, H + 2 - (24 + n));
    return true;
  }
  // Keep every extended header that the writer does not make itself.
  size_t pos, end = header.raw.size();
  uint32_t size;
  if (header.level == 1) {
    size_t H = r[0];
    pos = H + 2;
    size = GetLE16(r + H);
  } else {
    pos = 26;
    size = GetLE16(r + 24);
  }
  // A size of 0 is the regular end of the chain; one below 3 or reaching past the raw bytes also
  // stops the walk.
  while (size >= 3 && pos + size <= end) {
    uint8_t type = r[pos];
    if (type != 0x00 && type != 0x01 && type != 0x02 && !(type == 0x40 && header.level == 2))
      out.extra.push_back({type, header.raw.substr(pos + 1, size - 3)});
    uint32_t next = GetLE16(r + pos + size - 2);
    pos += size;
    size = next;
  }
  return true;
}

}  // namespace lzh
