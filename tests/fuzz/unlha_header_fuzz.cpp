// Fuzz target of the LZH reader: the self-extractor scan, every header level
// and extended header, the paths made from them, writing the headers back,
// and decoding the (small) members through liblhasa.
#include "common/member_path.h"
#include "unlha/core/member_names.h"
#include "unlha/format/lzh_archive.h"
#include "unlha/format/lzh_decode.h"
#include "unlha/format/lzh_writer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lzh::MemorySource source(data, size);
  lzh::Archive archive;
  lzh::ReadArchive(source, archive);
  uint64_t budget = 1 << 20;  // decoded bytes per input, to keep runs short
  for (const lzh::Header& h : archive.members) {
    std::string path = unlha::NormalPath(h);
    (void)IsSafeMemberPath(path);
    (void)unlha::DisplayPath(h);
    (void)unlha::LinkTarget(h);
    (void)unlha::MemberDosDateTime(h);
    lzh::HeaderFields fields;
    std::string rebuilt;
    if (lzh::FieldsOf(h, fields)) {
      fields.path = path;
      if (lzh::BuildHeader(fields, rebuilt)) {
        lzh::MemorySource again(rebuilt.data(), rebuilt.size());
        lzh::Header back;
        lzh::ReadHeader(again, 0, back);
      }
    }
    if (h.originalSize <= budget && h.packedSize <= size) {
      budget -= h.originalSize;
      lzh::DecodeMember(source, h, [](const uint8_t*, size_t) { return true; });
    }
  }
  return 0;
}
