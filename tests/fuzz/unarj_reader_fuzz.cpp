// Feeds arbitrary bytes to the ARJ reader and decoders: every header is read
// and every member decoded into a sink that only counts.
#include "unarj/arj_decode.h"
#include "unarj/arj_reader.h"
#include "common/byte_source.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemorySource source(data, size);
  ArjReader reader(source);
  if (reader.Open() != 0) return 0;
  for (int members = 0; members < 10000; ++members) {
    ArjMember member;
    bool end = false;
    if (reader.Next(member, end) != 0 || end) break;
    // Decoding a damaged member must end at its declared size at the latest.
    uint64_t total = 0;
    ArjDecodeMember(source, member, [&](const void*, size_t length) {
      total += length;
      return total > member.originalSize ? 1 : 0;
    });
  }
  return 0;
}
