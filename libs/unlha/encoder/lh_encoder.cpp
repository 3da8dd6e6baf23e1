/*
 * Chains the stages of the compressor. Input enters the parser's window, comes out as symbols and
 * goes to the splitter, whose callback plans a block, writes it into the shared bit buffer and
 * hands the bytes to the sink. A refusal by the sink sets a lasting flag that makes later Write
 * and Finish calls return false.
 */
#include "lh_encoder.h"

#include "bit_writer.h"
#include "block_splitter.h"
#include "block_writer.h"
#include "lh_format.h"
#include "lz_parser.h"

#include <vector>

struct LhEncoder::Impl {
  Impl(const lh::MethodShape& s, Sink k)
      : shape(s),
        sink(std::move(k)),
        parser(s.dictionaryBits, lh::DefaultEffort(s.dictionaryBits)),
        splitter(s, [this](const lh::Symbol* symbols, size_t count, const lh::BlockStats& stats) {
          // The lambda holds this, so an Impl must stay at one address; impl_ keeps it on the
          // heap.
          WriteOneBlock(symbols, count, stats);
        }) {}

  void WriteOneBlock(const lh::Symbol* symbols, size_t count, const lh::BlockStats& stats) {
    lh::PlanBlock(stats, shape, plan);
    lh::WriteBlock(symbols, count, plan, shape, bits);
    bits.FlushWholeBytes();
    Deliver();
  }

  // Hands the finished bytes to the sink; a refusal stops the encoder.
  void Deliver() {
    std::vector<uint8_t>& bytes = bits.bytes();
    // After a refusal, later bytes are dropped without calling the sink again.
    if (bytes.empty() || failed) {
      bytes.clear();
      return;
    }
    if (sink(bytes.data(), bytes.size()))
      bytesOut += bytes.size();
    else
      failed = true;
    bytes.clear();
  }

  void Parse(bool final) {
    symbols.clear();
    parser.Parse(final, symbols);
    splitter.Add(symbols);
  }

  lh::MethodShape shape;
  Sink sink;
  lh::LzParser parser;
  lh::BlockSplitter splitter;
  lh::BlockPlan plan;
  lh::BitWriter bits;
  std::vector<lh::Symbol> symbols;
  uint64_t bytesOut = 0;
  bool failed = false;
  bool finished = false;
};

LhEncoder::LhEncoder(int method, Sink sink) {
  lh::MethodShape shape;
  if (lh::ShapeOfMethod(method, shape)) impl_ = std::make_unique<Impl>(shape, std::move(sink));
}

LhEncoder::~LhEncoder() = default;

bool LhEncoder::Write(const uint8_t* data, size_t size) {
  if (!impl_ || impl_->failed || impl_->finished) return false;
  while (size > 0) {
    size_t taken = impl_->parser.Append(data, size);
    data += taken;
    size -= taken;
    // Append may take only part of the data; parsing after each piece frees room for the rest.
    impl_->Parse(false);
    if (impl_->failed) return false;
  }
  return true;
}

bool LhEncoder::Finish() {
  if (!impl_ || impl_->failed || impl_->finished) return false;
  impl_->finished = true;
  // The final parse must release the held-back bytes before the splitter ends its last block, and
  // padding must come after that block's bits.
  impl_->Parse(true);
  impl_->splitter.Finish();
  impl_->bits.PadToByte();
  impl_->Deliver();
  return !impl_->failed;
}

uint64_t LhEncoder::bytesOut() const { return impl_ ? impl_->bytesOut : 0; }
