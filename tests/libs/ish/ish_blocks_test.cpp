// The check lines of a block and the repair of lost lines.
#include "ish/ish_blocks.h"
#include "ish/ish_line.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

const IshVariant kAll[] = {IshVariant::Jis7, IshVariant::Jis8, IshVariant::ShiftJis, IshVariant::NonKana};

// One complete block: data lines with their number in byte 0, the payload after it and the CRC at
// the end, plus the two check lines computed over them.
struct Lines {
  std::vector<std::vector<uint8_t>> rows;
  std::vector<uint8_t> vertical, diagonal;
};

// Builds a block of random data lines numbered from 1. The generator is passed by reference so
// that successive blocks differ, while the fixed seed in each test keeps a failure repeatable.
Lines MakeBlock(IshVariant v, int dataRows, std::mt19937& rng) {
  const IshVariantInfo& info = VariantInfo(v);
  Lines b;
  for (int r = 1; r <= dataRows; ++r) {
    std::vector<uint8_t> raw(static_cast<size_t>(info.lineBytes));
    raw[0] = static_cast<uint8_t>(r);
    for (int i = 1; i <= info.payloadBytes; ++i) raw[static_cast<size_t>(i)] = static_cast<uint8_t>(rng());
    // Sealing comes after the number and payload are in place, since the line CRC depends on them.
    // The check lines need the finished rows and are made last.
    SealLine(raw.data(), raw.size());
    b.rows.push_back(raw);
  }
  IshBlock::MakeCheckLines(v, b.rows, b.vertical, b.diagonal);
  return b;
}

// Feeds every line except those in `lost` (line numbers; N = vertical, L = diagonal).
IshBlock Gather(IshVariant v, const Lines& b, const std::set<int>& lost) {
  // Lost lines are simply never put into the block, which is how it learns what is missing. The
  // set uses line numbers for all kinds of line: 1 upwards for data, checkRows for the vertical
  // and lineBytes for the diagonal line.
  const IshVariantInfo& info = VariantInfo(v);
  IshBlock block(v);
  for (const auto& row : b.rows) {
    if (!lost.count(row[0])) {
      EXPECT_TRUE(block.Put(row.data()));
    }
  }
  if (!lost.count(info.checkRows)) {
    EXPECT_TRUE(block.Put(b.vertical.data()));
  }
  if (!lost.count(info.lineBytes)) {
    EXPECT_TRUE(block.Put(b.diagonal.data()));
  }
  return block;
}

void ExpectPayloads(IshVariant v, IshBlock& block, const Lines& b) {
  const IshVariantInfo& info = VariantInfo(v);
  for (const auto& row : b.rows) {
    // Only the payload is compared, without the number in front and the CRC behind. Payload is
    // asked by line number, so a rebuilt row stored in the wrong place would fail too.
    std::vector<uint8_t> want(row.begin() + 1, row.begin() + 1 + info.payloadBytes);
    std::vector<uint8_t> got(block.Payload(row[0]), block.Payload(row[0]) + info.payloadBytes);
    ASSERT_EQ(got, want) << info.titleName << " row " << int(row[0]);
  }
}

}  // namespace

TEST(IshBlock, CheckLinesCarryTheirLineNumbersAndCrc) {
  std::mt19937 rng(3);
  for (IshVariant v : kAll) {
    const IshVariantInfo& info = VariantInfo(v);
    // A full block has as many data rows as a row has payload bytes.
    Lines b = MakeBlock(v, info.payloadBytes, rng);
    EXPECT_EQ(b.vertical[0], info.checkRows);
    EXPECT_EQ(b.diagonal[0], info.lineBytes);
    EXPECT_TRUE(LineCrcOk(b.vertical.data(), b.vertical.size()));
    EXPECT_TRUE(LineCrcOk(b.diagonal.data(), b.diagonal.size()));
  }
}

TEST(IshBlock, RepairsOneOrTwoLostRowsAnywhereInFullAndShortBlocks) {
  std::mt19937 rng(11);
  for (IshVariant v : kAll) {
    const IshVariantInfo& info = VariantInfo(v);
    const int p = info.payloadBytes, n = info.checkRows, l = info.lineBytes;
    struct Case { int rows; std::set<int> lost; std::vector<int> rebuilt; };
    // Each lost data row uses up one surviving check line, and either kind will do for a single
    // row. Two lost rows need both. The rebuilt numbers are expected in ascending order, and check
    // lines never appear among them.
    const Case cases[] = {
        {p, {1}, {1}},
        {p, {p}, {p}},
        {p, {1, 2}, {1, 2}},
        {p, {1, p}, {1, p}},
        {p, {7, n}, {7}},          // a data line and the vertical line
        {p, {5, l}, {5}},          // the vertical line alone suffices for one row
        {p, {n, l}, {}},           // only check lines lost: nothing to do
        {3, {2}, {2}},             // short last block
        {3, {1, 3}, {1, 3}},
        {1, {1, n}, {1}},
    };
    for (const Case& c : cases) {
      Lines b = MakeBlock(v, c.rows, rng);
      IshBlock block = Gather(v, b, c.lost);
      std::vector<int> rebuilt;
      // The row count tells Repair where a short block ends: with 3 rows, the lines from 4 on are
      // not lost but never existed. Repair fills the rows inside the block, so the payloads are
      // compared only after it succeeds.
      ASSERT_TRUE(block.Repair(c.rows, rebuilt)) << info.titleName << " rows " << c.rows;
      EXPECT_EQ(rebuilt, c.rebuilt) << info.titleName;
      ExpectPayloads(v, block, b);
    }
  }
}

TEST(IshBlock, ThreeLostRowsOrAMissingCheckLineCannotBeRepaired) {
  std::mt19937 rng(13);
  for (IshVariant v : kAll) {
    const IshVariantInfo& info = VariantInfo(v);
    const int p = info.payloadBytes, n = info.checkRows, l = info.lineBytes;
    // In each set more data rows are lost than check lines remain: three rows against two, two
    // rows with only the vertical line, one row with neither, and two rows with only the diagonal
    // line.
    const std::set<int> cases[] = {{1, 2, 3}, {4, 9, l}, {4, n, l}, {2, 5, n}};
    for (const auto& lost : cases) {
      Lines b = MakeBlock(v, p, rng);
      IshBlock block = Gather(v, b, lost);
      std::vector<int> rebuilt;
      EXPECT_FALSE(block.Repair(p, rebuilt)) << info.titleName;
    }
  }
}

TEST(IshBlock, LinesWithNumbersNoBlockHasAreRefused) {
  IshBlock block(IshVariant::Jis7);
  uint8_t raw[63] = {};
  // For jis7 the diagonal line has number 63, so 62 and 64 test the values right beside it. Zero
  // is refused because data lines count from 1.
  for (int number : {0, 62, 64, 200}) {
    raw[0] = static_cast<uint8_t>(number);
    EXPECT_FALSE(block.Put(raw)) << number;
  }
}
