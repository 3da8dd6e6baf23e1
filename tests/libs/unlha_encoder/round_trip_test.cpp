// Round trips: what the compressor writes, liblhasa's decoder and a strict
// decoder both turn back into the same bytes.
#include "lh_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using lhtest::Bytes;

namespace {

// `make` is a function, so the large inputs are built when the test runs and not during static
// initialization.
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

// The short entries sit at the limits of a match, which covers 3 to 256 bytes: three equal bytes
// leave only two after the first literal, too few for a match, while 257 are one literal and one
// match of full length.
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
    {"bytes of geometric frequencies, deeper than 16 bits", [] {
       // Byte k turns up with probability 2^-(k+1): the unlimited code
       // lengths would reach past 16 bits.
       lhtest::Random r(8);
       Bytes b(1 << 20);
       // The OR with bit 40 caps the count of trailing zeros at 40 and keeps the argument nonzero,
       // since __builtin_ctzll is undefined for 0.
       for (auto& x : b) x = static_cast<uint8_t>(std::min(__builtin_ctzll(r.Next() | (1ull << 40)), 40));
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
  // Compress reports failure as an empty result, which is acceptable only for empty data.
  ASSERT_TRUE(!packed.empty() || data.empty()) << what;
  Bytes strict;
  EXPECT_EQ(lhtest::StrictDecode(method, packed, data.size(), strict), "") << what;
  // Compared as a bool, so a failure prints the short message and not two large vectors.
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

// A mixed input touching every kind of stretch: text, noise, runs, repeats.
Bytes MixedInput() {
  Bytes b = lhtest::TextBytes(200000, 11);
  Bytes r = lhtest::RandomBytes(120000, 12);
  b.insert(b.end(), r.begin(), r.end());
  b.insert(b.end(), 70000, 0);
  Bytes p = Periodic(5000, 150000, 13);
  b.insert(b.end(), p.begin(), p.end());
  return b;
}

TEST(LhRoundTrip, OutputDoesNotDependOnHowTheInputIsCut) {
  const Bytes data = MixedInput();
  // MixedInput is 540000 bytes long, so {1} makes that many Write calls, while the list with 65536
  // mixes tiny pieces with one as large as the lh7 window.
  const std::vector<std::vector<size_t>> cuts = {{1}, {7}, {4096}, {1, 7, 4096, 65536, 3}, {258}, {259, 1}};
  for (int method : {5, 6, 7}) {
    Bytes whole = lhtest::Compress(method, data);
    ASSERT_FALSE(whole.empty());
    for (const auto& cut : cuts)
      EXPECT_TRUE(lhtest::Compress(method, data, cut) == whole)
          << "lh" << method << " cut into pieces of " << cut[0] << "...";
  }
}

TEST(LhRoundTrip, RepeatsAtEveryDistanceUpToTheWindowAreFoundAndNoneBeyond) {
  struct Case {
    int method;
    size_t period;
    bool reachable;  // within the window, so the repeats must compress
  };
  std::vector<Case> cases;
  for (int method : {5, 6, 7}) {
    // The windows are 8192, 32768 and 65536 bytes; a period of window + 1 is the first one no
    // match can reach.
    const size_t window = size_t{1} << (method == 5 ? 13 : method == 6 ? 15 : 16);
    for (size_t period : {size_t{1}, size_t{2}, size_t{3}, size_t{255}, size_t{256}, size_t{257}, size_t{4095},
                          window / 2, window - 1, window, window + 1, window + 4})
      cases.push_back({method, period, period <= window});
  }
  for (const Case& c : cases) {
    // Four periods leave at most a quarter of the data as fresh random bytes, so using the repeats
    // must bring the size below half. Beyond the window nothing repeats within reach, and random
    // bytes hardly shrink. The floor of 20000 bytes keeps the tables from weighing much for short
    // periods.
    const size_t total = std::max<size_t>(4 * c.period, 20000);
    Bytes data = Periodic(c.period, total, c.period);
    std::string what = "lh" + std::to_string(c.method) + " period " + std::to_string(c.period);
    ExpectRoundTrip(c.method, data, what);
    Bytes packed = lhtest::Compress(c.method, data);
    if (c.reachable)
      EXPECT_LT(packed.size() * 2, data.size()) << what << ": repeats not used";
    else
      EXPECT_GT(packed.size(), data.size() * 9 / 10) << what << ": matched beyond the window?";
  }
}

TEST(LhRoundTrip, LongInputsSpanSeveralBlocks) {
  Bytes data = MixedInput();
  for (int method : {5, 6, 7}) {
    Bytes packed = lhtest::Compress(method, data);
    lhtest::StrictDecoder decoder(method, packed);
    Bytes out;
    ASSERT_TRUE(decoder.Decode(data.size(), out)) << decoder.error();
    EXPECT_TRUE(out == data);
    // A block counts its symbols in 16 bits, so the 120000 random bytes inside the input, nearly
    // all literals, cannot fit into one.
    EXPECT_GE(decoder.blocks(), 3) << "lh" << method;
  }
}

TEST(LhRoundTrip, IncompressibleInputGrowsOnlySlightly) {
  Bytes data = lhtest::RandomBytes(1 << 20, 21);
  for (int method : {5, 6, 7}) {
    Bytes packed = lhtest::Compress(method, data);
    // One percent of 1 MiB allows 10485 bytes for block headers, tables and code lengths.
    EXPECT_LT(packed.size(), data.size() + data.size() / 100) << "lh" << method;
  }
}

TEST(LhRoundTrip, RandomInputsOfRandomSizesRoundTrip) {
  lhtest::Random r(77);
  for (int round = 0; round < 150; ++round) {
    const int method = 5 + static_cast<int>(r.Below(3));
    // About a quarter of the rounds stay below 600 bytes, where the tables make up much of the
    // output; size 0 can occur too.
    const size_t size = r.Below(4) == 0 ? r.Below(600) : r.Below(300000);
    // Alphabets from 1 to 256 values, runs, and copies of earlier stretches.
    const uint32_t alphabet = 1 + r.Below(r.Below(2) ? 256 : 8);
    Bytes data;
    while (data.size() < size) {
      uint32_t kind = r.Below(3);
      // The first ten bytes or so come from here or from runs, so the copy branch always has
      // something to copy from; Below must not be called with 0.
      if (kind == 0 || data.size() < 10) {
        data.push_back(static_cast<uint8_t>(r.Below(alphabet)));
      } else if (kind == 1) {
        data.insert(data.end(), r.Below(300), static_cast<uint8_t>(r.Below(alphabet)));
      } else {
        // Reaches back up to 70000 bytes, more than the largest window of 65536, so some copies
        // are out of reach for every method.
        size_t back = 1 + r.Below(static_cast<uint32_t>(std::min<size_t>(data.size(), 70000)));
        size_t len = r.Below(400);
        // When len exceeds back, the copy runs into the bytes it has just added and repeats them.
        for (size_t k = 0; k < len; ++k) data.push_back(data[data.size() - back]);
      }
    }
    // The last run or copy may go past the wanted size.
    data.resize(size);
    // The added 1 keeps both pieces nonzero, which Compress needs to advance.
    std::vector<size_t> cut = {1 + r.Below(70000), 1 + r.Below(300)};
    Bytes packed = lhtest::Compress(method, data, cut);
    Bytes strict;
    std::string what = "round " + std::to_string(round) + " lh" + std::to_string(method) + " size " +
                       std::to_string(size);
    // Stops at the first bad round; the fixed seed makes the round named in the message come up
    // again on the next run.
    ASSERT_EQ(lhtest::StrictDecode(method, packed, data.size(), strict), "") << what;
    ASSERT_TRUE(strict == data) << what;
    ASSERT_TRUE(lhtest::LhasaDecode(method, packed, data.size()) == data) << what;
    ASSERT_TRUE(lhtest::Compress(method, data) == packed) << what << ": depends on the cut";
  }
}

TEST(LhEncoderCalls, ASinkRefusalStopsTheEncoder) {
  Bytes data = lhtest::TextBytes(400000, 31);
  // The input has to cause at least three sink calls, or the last case would never meet a refusal.
  for (int refuseAt : {1, 2, 3}) {
    int calls = 0;
    uint64_t accepted = 0;
    LhEncoder encoder(7, [&](const uint8_t*, size_t n) {
      if (++calls >= refuseAt) return false;
      // Adds up only what the sink took, since bytesOut must not include the refused piece.
      accepted += n;
      return true;
    });
    bool ok = true;
    // 400000 is a multiple of 10000, so the last Write does not read past the data.
    for (size_t at = 0; at < data.size() && ok; at += 10000) ok = encoder.Write(data.data() + at, 10000);
    // The refusal may come only while Finish writes out what is still pending, so both results
    // count.
    ok = ok && encoder.Finish();
    EXPECT_FALSE(ok) << "refused at call " << refuseAt;
    EXPECT_EQ(encoder.bytesOut(), accepted);
    EXPECT_FALSE(encoder.Write(data.data(), 10)) << "a stopped encoder takes more input";
    EXPECT_FALSE(encoder.Finish());
    EXPECT_EQ(calls, refuseAt) << "the sink was called again after refusing";
  }
}

TEST(LhEncoderCalls, BadMethodsAndWritesAfterFinishFail) {
  const uint8_t byte = 'x';
  // The constructor returns nothing, so an unsupported method first shows in the result of Write
  // or Finish.
  for (int method : {0, 1, 4, 8, -5}) {
    LhEncoder encoder(method, [](const uint8_t*, size_t) { return true; });
    EXPECT_FALSE(encoder.Write(&byte, 1)) << method;
    EXPECT_FALSE(encoder.Finish()) << method;
    EXPECT_EQ(encoder.bytesOut(), 0u);
  }
  LhEncoder encoder(5, [](const uint8_t*, size_t) { return true; });
  EXPECT_TRUE(encoder.Write(&byte, 1));
  EXPECT_TRUE(encoder.Finish());
  // Finish is final: after it has succeeded, a further Write or a second Finish returns false.
  EXPECT_FALSE(encoder.Write(&byte, 1));
  EXPECT_FALSE(encoder.Finish());
}

TEST(LhRoundTrip, EmptyInputGivesNoBytes) {
  for (int method : {5, 6, 7}) {
    Bytes out;
    bool called = false;
    // The assignment records the call, and its value, true, accepts the bytes.
    LhEncoder encoder(method, [&](const uint8_t*, size_t) { return called = true; });
    EXPECT_TRUE(encoder.Finish());
    EXPECT_FALSE(called);
    EXPECT_EQ(encoder.bytesOut(), 0u);
  }
}
