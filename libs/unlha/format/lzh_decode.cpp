#include "unlha/format/lzh_decode.h"

extern "C" {
#include <lha_decoder.h>
}

#include <memory>
#include <vector>

namespace lzh {

namespace {

struct InputState {
  ByteSource* source;
  uint64_t next;
  uint64_t end;
  bool failed = false;
};

size_t ReadPacked(void* buf, size_t length, void* data) {
  auto* in = static_cast<InputState*>(data);
  if (in->next >= in->end) return 0;
  uint64_t left = in->end - in->next;
  size_t want = left < length ? static_cast<size_t>(left) : length;
  size_t got = in->source->ReadAt(in->next, buf, want);
  if (got < want) in->failed = true;
  in->next += got;
  return got;
}

LHADecoderType* DecoderFor(const std::string& method) {
  if (method.size() != 5) return nullptr;
  if (method == "-lhd-") return nullptr;
  std::string name = method;
  return lha_decoder_for_name(name.data());
}

}  // namespace

std::string EffectiveMethod(const Header& header) {
  if (header.level == 1 && header.osId == ' ' && header.method == "-lh7-") return "-lk7-";
  return header.method;
}

bool CanDecode(const Header& header) {
  if (header.IsDirectoryEntry()) return true;
  return DecoderFor(EffectiveMethod(header)) != nullptr;
}

DecodeStatus DecodeMember(ByteSource& source, const Header& header, const DataSink& sink) {
  if (header.IsDirectoryEntry()) return DecodeStatus::Ok;
  LHADecoderType* type = DecoderFor(EffectiveMethod(header));
  if (!type) return DecodeStatus::UnknownMethod;
  if (header.dataOffset + header.packedSize > source.Size()) return DecodeStatus::Truncated;
  InputState in{&source, header.dataOffset, header.dataOffset + header.packedSize};
  std::unique_ptr<LHADecoder, void (*)(LHADecoder*)> decoder(
      lha_decoder_new(type, ReadPacked, &in, static_cast<size_t>(header.originalSize)), lha_decoder_free);
  if (!decoder) return DecodeStatus::BadData;
  std::vector<uint8_t> buffer(256 * 1024);
  uint64_t produced = 0;
  while (produced < header.originalSize) {
    size_t n = lha_decoder_read(decoder.get(), buffer.data(), buffer.size());
    if (in.failed) return DecodeStatus::ReadError;
    if (n == 0) return DecodeStatus::BadData;
    produced += n;
    if (!sink(buffer.data(), n)) return DecodeStatus::SinkFailed;
  }
  // The decoder keeps the CRC-16 of everything it delivered.
  return lha_decoder_get_crc(decoder.get()) == header.crc ? DecodeStatus::Ok : DecodeStatus::BadCrc;
}

}  // namespace lzh
