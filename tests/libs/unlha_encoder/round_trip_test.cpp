// Round trips: what the compressor writes, liblhasa's decoder and a strict
// decoder both turn back into the same bytes.
#include "lh_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using lhtest::Bytes;

namespace {

struct Input {
  const char* name;
  std::function<Bytes()> make;
};

// A period-`period` pattern of random bytes, so every match is at a
// multiple of that distance.
Bytes Periodic(size_t period, size_t total, uint64_t seed) {
  Bytes unit = lhtest::RandomBytes(period, seed);
  Bytes b;
  while (b.size() < total) b.insert(b.end(), unit.begin(), unit.end());
  b.resize(total);
  return b;
}

const Input kInputs[] = {
    {"empty", [] { return Bytes(); }},
    {"one byte", [] { return Bytes{0x41}; }},
    {"two bytes", [] { return Bytes{0x41, 0x41}; }},
    {"three equal bytes", [] { return Bytes{7, 7, 7}; }},
    {"257 equal bytes", [] { return Bytes(257, 0xEE); }},
    {"zeros 1 MiB", [] { return Bytes(1 << 20, 0); }},
    {"random 1 MiB", [] { return lhtest::RandomBytes(1 << 20, 1); }},
    {"text 600 KiB", [] { return lhtest::TextBytes(600 << 10, 2); }},
    {"random bytes over 256 values then repeated", [] { return Periodic(3000, 200000, 3); }},
    {"two symbols only", [] {
       Bytes b = lhtest::RandomBytes(100000, 4);
       for (auto& x : b) x = (x & 1) ? 'a' : 'b';
       return b;
     }},
    {"text then random then text", [] {
       Bytes b = lhtest::TextBytes(150000, 5);
       Bytes r = lhtest::RandomBytes(150000, 6);
       Bytes t = lhtest::TextBytes(150000, 7);
       b.insert(b.end(), r.begin(), r.end());
       b.insert(b.end(), t.begin(), t.end());
       return b;
     }},
};

void ExpectRoundTrip(int method, const Bytes& data, const std::string& what) {
  Bytes packed = lhtest::Compress(method, data);
  ASSERT_TRUE(!packed.empty() || data.empty()) << what;
  Bytes strict;
  EXPECT_EQ(lhtest::StrictDecode(method, packed, data.size(), strict), "") << what;
  EXPECT_TRUE(strict == data) << what << ": strict decoder differs";
  Bytes lhasa = lhtest::LhasaDecode(method, packed, data.size());
  EXPECT_TRUE(lhasa == data) << what << ": liblhasa differs (" << lhasa.size() << " of " << data.size()
                             << " bytes)";
}

}  // namespace

TEST(LhRoundTrip, EveryInputDecodesBackForEveryMethod) {
  for (int method : {5, 6, 7})
    for (const Input& input : kInputs) {
      Bytes data = input.make();
      ExpectRoundTrip(method, data, std::string(input.name) + " lh" + std::to_string(method));
    }
}

TEST(LhRoundTrip, EmptyInputGivesNoBytes) {
  for (int method : {5, 6, 7}) {
    Bytes out;
    bool called = false;
    LhEncoder encoder(method, [&](const uint8_t*, size_t) { return called = true; });
    EXPECT_TRUE(encoder.Finish());
    EXPECT_FALSE(called);
    EXPECT_EQ(encoder.bytesOut(), 0u);
  }
}
