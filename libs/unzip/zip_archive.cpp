#include "unzip/zip_archive.h"

#include "unzip/central_directory.h"

#include "common/archiver_common.h"
#include "common/dos_time.h"
#include "win16/text.h"

#include <zip.h>

#include <cstdio>
#include <vector>

namespace {

// Host systems of "version made by" whose external attributes hold DOS bits.
bool HasDosAttributes(uint8_t host) {
  return host == ZIP_OPSYS_DOS || host == ZIP_OPSYS_OS_2 || host == ZIP_OPSYS_WINDOWS_NTFS ||
         host == ZIP_OPSYS_VFAT;
}

// Groups libzip codes by kind: damaged data, an unsupported method or password, memory, or the
// file itself. A code not listed counts as a broken archive, so an unexpected one is still a
// failure.
int ResultOfZipError(int code) {
  switch (code) {
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
#ifdef ZIP_ER_COMPRESSED_DATA
    case ZIP_ER_COMPRESSED_DATA:
#endif
      return ARC_BAD_DATA;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      return ARC_UNKNOWN_METHOD;
    case ZIP_ER_MEMORY:
      return ARC_NO_MEMORY;
    case ZIP_ER_NOENT:
      return ARC_FILE_NOT_FOUND;
    case ZIP_ER_OPEN:
      return ARC_CANNOT_READ;
    default:
      return ARC_BROKEN_ARCHIVE;
  }
}

// A file that starts like a ZIP but has no end record was cut off.
bool StartsLikeZip(const std::string& hostPath) {
  FILE* f = std::fopen(hostPath.c_str(), "rb");
  if (!f) return false;
  unsigned char head[4] = {0, 0, 0, 0};
  size_t n = std::fread(head, 1, 4, f);
  std::fclose(f);
  // These four bytes are the signature of a local file header, with which a ZIP that has members
  // normally begins. A file shorter than four bytes fails on `n`.
  return n == 4 && head[0] == 'P' && head[1] == 'K' && head[2] == 3 && head[3] == 4;
}

uint32_t Le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// How many bytes of other data stand before a ZIP whose offsets count from
// its own start (a self-extracting stub, anything prepended): the central
// directory's true place, found from the end record, less the offset the end
// record gives. 0 when there is none or the end record cannot be read.
uint64_t PrefixLength(const std::string& hostPath) {
  FILE* f = std::fopen(hostPath.c_str(), "rb");
  if (!f) return 0;
  uint64_t prefix = 0;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long size = std::ftell(f);
    // The end record (22 bytes) and a comment of at most 65535 bytes.
    long tail = size < 65557 ? size : 65557;
    std::vector<unsigned char> buffer(static_cast<size_t>(tail));
    if (tail >= 22 && std::fseek(f, size - tail, SEEK_SET) == 0 &&
        std::fread(buffer.data(), 1, buffer.size(), f) == buffer.size()) {
      for (long i = tail - 22; i >= 0; --i) {
        const unsigned char* p = buffer.data() + i;
        if (p[0] != 'P' || p[1] != 'K' || p[2] != 5 || p[3] != 6) continue;
        uint64_t endAt = static_cast<uint64_t>(size - tail + i);
        uint32_t directorySize = Le32(p + 12), directoryOffset = Le32(p + 16);
        if (directoryOffset == 0xFFFFFFFFu || directorySize > endAt) break;
        uint64_t directoryAt = endAt - directorySize;
        if (directoryAt > directoryOffset) prefix = directoryAt - directoryOffset;
        break;
      }
    }
  }
  std::fclose(f);
  return prefix;
}

}  // namespace

std::string ZipDisplayName(const std::string& raw, const std::string& strict, bool& replaced) {
  replaced = false;
  std::string name;
  // For a name without the UTF-8 flag, the strict reading converts bytes above 0x7F from CP437. It
  // then differs from the raw bytes, which are kept as they are.
  if (raw == strict) {
    replaced = Utf8ToCp932(raw, name, '_') == TextConversion::Replaced;
  } else {
    name = raw;
  }
  for (char& c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    // Control bytes are never trail bytes (those start at 0x40).
    if (u < 0x20 || u == 0x7F) {
      c = '_';
      replaced = true;
    }
  }
  return name;
}

int ZipMemberDosAttributes(const ZipMember& member) {
  if (!HasDosAttributes(member.madeByHost)) return -1;
  return static_cast<int>(member.externalAttributes & kExtractedAttributeBits);
}

int ZipMemberUnixMode(const ZipMember& member) {
  if (member.madeByHost != ZIP_OPSYS_UNIX || member.directory) return -1;
  unsigned mode = member.externalAttributes >> 16;
  unsigned type = mode & 0170000;
  // Some writers leave the type out; a mode without one is a plain file.
  if (mode == 0 || (type != 0100000 && type != 0)) return -1;
  return static_cast<int>(mode & 07777);
}

ZipArchive::~ZipArchive() {
  if (zip_) zip_discard(zip_);
}

int ZipArchive::Check(const std::string& hostPath, bool strict) {
  // A directory that reads whole and consistent is accepted without the
  // library's slower walk over every local header; damage there is found
  // when the member is extracted.
  if (strict && ReadCentralDirectory(hostPath, members_)) {
    members_.clear();
    return ARC_OK;
  }
  int result = OpenHandle(hostPath, strict);
  if (zip_) {
    zip_discard(zip_);
    zip_ = nullptr;
  }
  return result;
}

int ZipArchive::OpenHandle(const std::string& hostPath, bool strict) {
  if (zip_) {
    zip_discard(zip_);
    zip_ = nullptr;
  }
  members_.clear();
  int error = 0;
  int flags = ZIP_RDONLY | (strict ? ZIP_CHECKCONS : 0);
  zip_ = zip_open(hostPath.c_str(), flags, &error);
  if (!zip_ && (error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS)) {
    // Data before the archive whose offsets were not adjusted to it: the
    // archive is read from where it really starts.
    if (uint64_t prefix = PrefixLength(hostPath)) {
      zip_error_t sourceError;
      zip_error_init(&sourceError);
      if (zip_source_t* source = zip_source_file_create(hostPath.c_str(), prefix, -1, &sourceError)) {
        zip_ = zip_open_from_source(source, flags, &sourceError);
        if (zip_) error = 0;
        else zip_source_free(source);
      }
      zip_error_fini(&sourceError);
    }
  }
  if (!zip_) {
    if (error == ZIP_ER_NOZIP) return StartsLikeZip(hostPath) ? ARC_ARCHIVE_TRUNCATED : ARC_NOT_ARCHIVE;
    if (error == ZIP_ER_INCONS) return ARC_BROKEN_ARCHIVE;
    return ResultOfZipError(error);
  }
  return ARC_OK;
}

int ZipArchive::ReadMembers(const std::string& hostPath) {
  if (zip_) {
    zip_discard(zip_);
    zip_ = nullptr;
  }
  if (ReadCentralDirectory(hostPath, members_)) return ARC_OK;
  return Open(hostPath);
}

int ZipArchive::Open(const std::string& hostPath, bool strict) {
  int opened = OpenHandle(hostPath, strict);
  if (opened != ARC_OK) return opened;
  zip_int64_t count = zip_get_num_entries(zip_, 0);
  if (count < 0) return ARC_BROKEN_ARCHIVE;
  members_.reserve(static_cast<size_t>(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_uint64_t index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, index, ZIP_FL_ENC_RAW, &st) != 0) return ARC_BROKEN_ARCHIVE;
    const char* raw = zip_get_name(zip_, index, ZIP_FL_ENC_RAW);
    const char* strictName = zip_get_name(zip_, index, ZIP_FL_ENC_STRICT);
    if (!raw) return ARC_BROKEN_ARCHIVE;
    ZipMember m;
    m.index = index;
    m.name = ZipDisplayName(raw, strictName ? strictName : "", m.nameReplaced);
    m.unpackedSize = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    m.packedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    m.method = (st.valid & ZIP_STAT_COMP_METHOD) ? st.comp_method : 0;
    m.crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
    m.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    if (m.encrypted && st.encryption_method == ZIP_EM_TRAD_PKWARE && m.packedSize >= 12) m.packedSize -= 12;
    // libzip turns the stored DOS date and time into a host time in local
    // time; turning it back in local time gives the stored value.
    m.dosDateTime = (st.valid & ZIP_STAT_MTIME) ? DosDateTimeFromHost(st.mtime) : 0;
    zip_uint8_t host = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip_, index, 0, &host, &attributes) == 0) {
      m.madeByHost = host;
      m.externalAttributes = attributes;
    }
    size_t len = std::string(raw).size();
    m.directory = len > 0 && (raw[len - 1] == '/' || (raw[len - 1] == '\\' && !IsDBCSTrailByte(raw, len - 1)));
    if (!m.directory && HasDosAttributes(m.madeByHost) && (m.externalAttributes & 0x10) && m.unpackedSize == 0)
      m.directory = true;
    members_.push_back(std::move(m));
  }
  return ARC_OK;
}

int ZipArchive::ExtractTo(const ZipMember& member, PendingFile& file) {
  if (!zip_) return ARC_BROKEN_ARCHIVE;
  zip_file_t* zf = zip_fopen_index(zip_, member.index, 0);
  if (!zf) return ResultOfZipError(zip_error_code_zip(zip_get_error(zip_)));
  std::vector<char> buffer(256 * 1024);
  uint64_t total = 0;
  int result = ARC_OK;
  for (;;) {
    zip_int64_t n = zip_fread(zf, buffer.data(), buffer.size());
    if (n < 0) {
      result = ResultOfZipError(zip_error_code_zip(zip_file_get_error(zf)));
      break;
    }
    // The loop reads until libzip returns 0 instead of stopping at the expected size, because
    // libzip reports a CRC mismatch when it reaches the end of the data.
    if (n == 0) break;
    total += static_cast<uint64_t>(n);
    result = file.Write(buffer.data(), static_cast<size_t>(n));
    if (result != ARC_OK) break;
  }
  zip_fclose(zf);
  // The size is compared only after a clean run, so an earlier read or write error keeps its own
  // code.
  if (result == ARC_OK && total != member.unpackedSize) result = ARC_BAD_DATA;
  return result;
}
