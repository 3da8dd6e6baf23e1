/*
 * Decodes one member by letting liblhasa pull packed bytes through a callback while the loop here
 * pushes the decoded bytes to the sink. The callback and the loop share an InputState, whose
 * failed flag carries read errors around the decoder, since the callback can only return a byte
 * count. The CRC is compared once originalSize bytes have been produced.
 */
#include "unlha/format/lzh_decode.h"

extern "C" {
#include <lha_decoder.h>
}

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace lzh {

namespace {

// The packed data of one member, read ahead in large blocks: the decoders
// ask for a few bytes at a time.
struct InputState {
  ByteSource* source;
  uint64_t next;  // file offset of buffer[0] after the next refill
  // One past the member's last packed byte; the callback reports end of input here rather than
  // reading on into the next header.
  uint64_t end;
  bool failed = false;
  std::vector<uint8_t> buffer = std::vector<uint8_t>(64 * 1024);
  size_t pos = 0, filled = 0;
};

size_t ReadPacked(void* buf, size_t length, void* data) {
  auto* in = static_cast<InputState*>(data);
  auto* out = static_cast<uint8_t*>(buf);
  size_t done = 0;
  while (done < length) {
    if (in->pos == in->filled) {
      if (in->next >= in->end) break;
      uint64_t left = in->end - in->next;
      size_t want = left < in->buffer.size() ? static_cast<size_t>(left) : in->buffer.size();
      size_t got = in->source->ReadAt(in->next, in->buffer.data(), want);
      // A short read is an error because want never passes end. The bytes that did arrive are
      // still handed over.
      if (got < want) in->failed = true;
      if (got == 0) break;
      in->next += got;
      in->pos = 0;
      in->filled = got;
    }
    size_t n = std::min(length - done, in->filled - in->pos);
    std::memcpy(out + done, in->buffer.data() + in->pos, n);
    in->pos += n;
    done += n;
  }
  return done;
}

LHADecoderType* DecoderFor(const std::string& method) {
  if (method.size() != 5) return nullptr;
  if (method == "-lhd-") return nullptr;
  // The library's lookup takes a non-const pointer, hence the copy.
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
  // The decoder keeps a pointer to this state, so it is declared first and destroyed last.
  InputState in{&source, header.dataOffset, header.dataOffset + header.packedSize};
  std::unique_ptr<LHADecoder, void (*)(LHADecoder*)> decoder(
      lha_decoder_new(type, ReadPacked, &in, static_cast<size_t>(header.originalSize)), lha_decoder_free);
  if (!decoder) return DecodeStatus::BadData;
  std::vector<uint8_t> buffer(256 * 1024);
  uint64_t produced = 0;
  // An originalSize of 0 skips the loop and goes straight to the CRC comparison.
  while (produced < header.originalSize) {
    size_t n = lha_decoder_read(decoder.get(), buffer.data(), buffer.size());
    // Tested before n, because a failed read can also make the decoder stop early and would then
    // be reported as BadData.
    if (in.failed) return DecodeStatus::ReadError;
    if (n == 0) return DecodeStatus::BadData;
    produced += n;
    if (!sink(buffer.data(), n)) return DecodeStatus::SinkFailed;
  }
  // The decoder keeps the CRC-16 of everything it delivered.
  return lha_decoder_get_crc(decoder.get()) == header.crc ? DecodeStatus::Ok : DecodeStatus::BadCrc;
}

}  // namespace lzh
