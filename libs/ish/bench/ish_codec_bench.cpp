// Encoding and decoding speed of the four ISH variants on 1 MiB of random
// bytes. No ISH tool is installed as a peer, so the reference measured in
// the same run is a plain base64 coder: the ratio says how many times slower
// than base64 each ISH step is.
#include "ish/ish_decoder.h"
#include "ish/ish_encoder.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Codes whole groups of three bytes without padding, so the last byte of the 1 MiB input, which
// leaves a remainder of 1, is not coded.
std::string Base64(const std::vector<uint8_t>& d) {
  std::string out;
  out.reserve(d.size() * 4 / 3 + d.size() / 57 + 4);
  size_t line = 0;
  for (size_t i = 0; i + 2 < d.size(); i += 3) {
    unsigned v = d[i] << 16 | d[i + 1] << 8 | d[i + 2];
    for (int k = 18; k >= 0; k -= 6) out += kB64[(v >> k) & 63];
    // 19 groups make a line of 76 characters from 57 bytes, which is the divisor in the reserve
    // above.
    if (++line == 19) {
      out += '\n';
      line = 0;
    }
  }
  return out;
}

std::vector<uint8_t> Unbase64(const std::string& s) {
  int table[256];
  for (int& t : table) t = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kB64[i])] = i;
  std::vector<uint8_t> out;
  out.reserve(s.size() * 3 / 4);
  unsigned v = 0;
  int bits = 0;
  for (char c : s) {
    int t = table[static_cast<uint8_t>(c)];
    // Line feeds have no table entry and are skipped.
    if (t < 0) continue;
    v = v << 6 | static_cast<unsigned>(t);
    bits += 6;
    // For "TWFu", T = 19 and W = 22 give v = 1238 with 12 bits; shifting by 4 yields 77, the
    // letter M. Older high bits may stay in v because the cast keeps the low eight.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(v >> bits));
    }
  }
  return out;
}

template <typename F>
double Seconds(F f, int rounds) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

}  // namespace

int main() {
  std::vector<uint8_t> data(1 << 20);
  // A fixed seed repeats the same bytes, so runs can be compared.
  std::mt19937 rng(42);
  for (uint8_t& b : data) b = static_cast<uint8_t>(rng());

  std::string b64;
  // Writing the size to a volatile keeps the decode call from being optimized away.
  volatile size_t sink = 0;
  double b64Encode = Seconds([&] { b64 = Base64(data); }, 5);
  double b64Decode = Seconds([&] { sink = sink + Unbase64(b64).size(); }, 5);
  // 1 MiB is 1.048576 million bytes, so the rates are in decimal megabytes.
  std::printf("peer base64: encode %.1f MB/s, decode %.1f MB/s\n", 1.048576 / b64Encode, 1.048576 / b64Decode);

  const IshVariant variants[] = {IshVariant::Jis7, IshVariant::Jis8, IshVariant::ShiftJis, IshVariant::NonKana};
  for (IshVariant v : variants) {
    IshEncodeOptions o;
    o.variant = v;
    std::vector<std::string> text;
    double enc = Seconds([&] { text = EncodeIsh("random.bin", data.data(), data.size(), o); }, 3);
    const std::string& t = text.at(0);
    bool ok = true;
    double dec = Seconds([&] {
      std::vector<IshItem> items = DecodeIshText(reinterpret_cast<const uint8_t*>(t.data()), t.size());
      // The comparison lies inside the timed step, so its cost counts towards the decode time; one
      // failed round clears ok for good.
      ok = ok && items.size() == 1 && items[0].data == data;
    }, 3);
    std::printf("ish %-9s: encode %.1f MB/s (%.1fx base64 time), decode %.1f MB/s (%.1fx base64 time)%s\n",
                VariantInfo(v).titleName, 1.048576 / enc, enc / b64Encode, 1.048576 / dec, dec / b64Decode,
                ok ? "" : "  ROUND TRIP FAILED");
  }
  return 0;
}
