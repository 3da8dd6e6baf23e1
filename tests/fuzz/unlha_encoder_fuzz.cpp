// Fuzz target of the LZH compressor: any input must compress the same way
// however it is cut, and liblhasa's decoder must give it back.
// Links: lh_encoder, liblhasa.a.
#include "unlha/encoder/lh_encoder.h"

extern "C" {
#include <liblhasa-1.0/lha_decoder.h>
}

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> Compress(int method, const uint8_t* data, size_t size, size_t piece) {
  std::vector<uint8_t> out;
  LhEncoder encoder(method, [&out](const uint8_t* p, size_t n) {
    out.insert(out.end(), p, p + n);
    return true;
  });
  for (size_t at = 0; at < size; at += piece)
    if (!encoder.Write(data + at, size - at < piece ? size - at : piece)) abort();
  if (!encoder.Finish()) abort();
  return out;
}

struct Source {
  const std::vector<uint8_t>* bytes;
  size_t at;
};

size_t Read(void* buf, size_t len, void* user) {
  Source* s = static_cast<Source*>(user);
  size_t n = s->bytes->size() - s->at < len ? s->bytes->size() - s->at : len;
  std::memcpy(buf, s->bytes->data() + s->at, n);
  s->at += n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the method and how the rest is cut.
  const int method = 5 + data[0] % 3;
  const size_t piece = 1 + (data[0] >> 2) * 37;
  ++data;
  --size;
  std::vector<uint8_t> whole = Compress(method, data, size, size ? size : 1);
  if (Compress(method, data, size, piece) != whole) abort();

  char name[] = "-lh5-";
  name[3] = static_cast<char>('0' + method);
  Source source{&whole, 0};
  LHADecoder* decoder = lha_decoder_new(lha_decoder_for_name(name), Read, &source, size);
  std::vector<uint8_t> back(size);
  size_t got = 0;
  while (got < size) {
    size_t n = lha_decoder_read(decoder, back.data() + got, size - got);
    if (n == 0) break;
    got += n;
  }
  lha_decoder_free(decoder);
  if (got != size || (size > 0 && std::memcmp(back.data(), data, size) != 0)) abort();
  return 0;
}
