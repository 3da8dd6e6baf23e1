/*
 * Works on an N by N grid of bytes in which row r starts with r and sums wrap at 256. The vertical
 * line, row N, makes columns 1 to N-1 sum to zero; the diagonal line does the same for slanted
 * lines that wrap around the grid. MakeCheckLines computes both from data rows for writing,
 * without touching a block's state. For reading, Put gathers the lines in whatever order they
 * come, then Repair solves the sums for the rows that present_ lacks.
 */
#include "ish/ish_blocks.h"

#include "ish/ish_line.h"

#include <cstring>

IshBlock::IshBlock(IshVariant variant) {
  const IshVariantInfo& info = VariantInfo(variant);
  l_ = info.lineBytes;
  p_ = info.payloadBytes;
  n_ = info.checkRows;
  rows_.assign(static_cast<size_t>(n_) * static_cast<size_t>(n_), 0);
  diagonal_.assign(static_cast<size_t>(n_), 0);
  present_.assign(static_cast<size_t>(n_) + 1, false);
  // Every row keeps its line number, also one that never arrives.
  for (int r = 1; r <= n_; ++r) At(r, 0) = static_cast<uint8_t>(r);
}

// The first byte is the line number. A line that comes twice overwrites the earlier copy.
bool IshBlock::Put(const uint8_t* raw) {
  int number = raw[0];
  if (number == l_) {
    std::memcpy(diagonal_.data(), raw, static_cast<size_t>(n_));
    hasDiagonal_ = true;
    return true;
  }
  if (number < 1 || number > n_) return false;
  std::memcpy(&rows_[Index(number)], raw, static_cast<size_t>(n_));
  present_[static_cast<size_t>(number)] = true;
  return true;
}

bool IshBlock::Has(int lineNumber) const {
  if (lineNumber == l_) return hasDiagonal_;
  return lineNumber >= 1 && lineNumber <= n_ && present_[static_cast<size_t>(lineNumber)];
}

std::vector<int> IshBlock::MissingRows(int dataRows) const {
  std::vector<int> missing;
  for (int r = 1; r <= dataRows; ++r) {
    if (!present_[static_cast<size_t>(r)]) missing.push_back(r);
  }
  return missing;
}

bool IshBlock::Repair(int dataRows, std::vector<int>& repaired) {
  repaired.clear();
  std::vector<int> missing = MissingRows(dataRows);
  if (missing.empty()) return true;
  // Rows that a short last block never had are zero payload and count as present.
  bool hasVertical = present_[static_cast<size_t>(n_)];
  // One lost row is solved column by column: if the other rows sum to 300, the lost byte is 0 -
  // 300 = 212 modulo 256.
  if (missing.size() == 1 && hasVertical) {
    int e = missing[0];
    for (int c = 1; c < n_; ++c) {
      unsigned sum = 0;
      for (int r = 1; r <= n_; ++r) {
        if (r != e) sum += At(r, c);
      }
      At(e, c) = static_cast<uint8_t>(0u - sum);
    }
    present_[static_cast<size_t>(e)] = true;
    repaired.push_back(e);
    return true;
  }
  // A lost vertical line counts as an unknown row too, so one data row plus the vertical, or two
  // data rows, can be solved, and both cases need the diagonals.
  if (!hasVertical) missing.push_back(n_);
  if (missing.size() != 2 || !hasDiagonal_) return false;

  const int e1 = missing[0], e2 = missing[1];
  const int n = n_;
  // The diagonal whose slot the CRC took: all diagonals together sum to
  // -(1 + 2 + ... + N), since only column 0 has a non-zero column sum.
  std::vector<unsigned> d(static_cast<size_t>(n) + 1, 0);
  unsigned total = 0;
  for (int p = 1; p < n; ++p) {
    d[static_cast<size_t>(p)] = diagonal_[static_cast<size_t>(p)];
    total += diagonal_[static_cast<size_t>(p)];
  }
  d[static_cast<size_t>(n)] = (0u - static_cast<unsigned>(n * (n + 1) / 2) - total) & 0xFF;

  for (int c = 1; c < n; ++c) {
    At(e1, c) = 0;
    At(e2, c) = 0;
  }
  At(e1, 0) = static_cast<uint8_t>(e1);
  At(e2, 0) = static_cast<uint8_t>(e2);
  // Column 0 is known, so the walk starts there. Diagonal p crosses row e1 at x and row e2 at x2,
  // which gives the e2 byte; column x2 then gives the e1 byte, the known cell for the next step.
  // With n = 5, e1 = 2, e2 = 4 the columns come as 2, 4, 1, 3. Reaching each column needs e2 - e1
  // and n to share no factor, as with a prime n.
  int x = 0;
  for (int step = 0; step < n - 1; ++step) {
    int p = ((x - e1 + 2) % n + n) % n;
    if (p == 0) p = n;
    int x2 = (x + e2 - e1) % n;
    unsigned sum = d[static_cast<size_t>(p)];
    for (int r = 1; r <= n; ++r) {
      if (r != e2) sum += At(r, (p + r - 2 + n) % n);
    }
    At(e2, x2) = static_cast<uint8_t>(0u - sum);
    unsigned column = 0;
    for (int r = 1; r <= n; ++r) {
      if (r != e1) column += At(r, x2);
    }
    At(e1, x2) = static_cast<uint8_t>(0u - column);
    x = x2;
  }
  present_[static_cast<size_t>(e1)] = true;
  present_[static_cast<size_t>(e2)] = true;
  repaired.push_back(e1);
  if (e2 != n) repaired.push_back(e2);
  return true;
}

void IshBlock::MakeCheckLines(IshVariant variant, const std::vector<std::vector<uint8_t>>& rows,
                              std::vector<uint8_t>& vertical, std::vector<uint8_t>& diagonal) {
  const IshVariantInfo& info = VariantInfo(variant);
  const int n = info.checkRows, l = info.lineBytes;
  // Row r (1..N) at column c; rows past the given ones are [r, 0, 0, ...].
  std::vector<uint8_t> grid(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
  auto cell = [&](int r, int c) -> uint8_t& { return grid[static_cast<size_t>(r - 1) * n + static_cast<size_t>(c)]; };
  for (int r = 1; r <= n; ++r) cell(r, 0) = static_cast<uint8_t>(r);
  for (size_t i = 0; i < rows.size() && static_cast<int>(i) < n - 1; ++i) {
    std::memcpy(&cell(static_cast<int>(i) + 1, 0), rows[i].data(), static_cast<size_t>(n));
  }
  // The vertical row has to be complete first, because the diagonals below run through row N as
  // well.
  for (int c = 1; c < n; ++c) {
    unsigned sum = 0;
    for (int r = 1; r < n; ++r) sum += cell(r, c);
    cell(n, c) = static_cast<uint8_t>(0u - sum);
  }
  vertical.assign(static_cast<size_t>(l), 0);
  std::memcpy(vertical.data(), &cell(n, 0), static_cast<size_t>(n));
  SealLine(vertical.data(), static_cast<size_t>(l));

  diagonal.assign(static_cast<size_t>(l), 0);
  diagonal[0] = static_cast<uint8_t>(l);
  for (int p = 1; p < n; ++p) {
    unsigned sum = 0;
    for (int r = 1; r <= n; ++r) sum += cell(r, (p + r - 2) % n);
    diagonal[static_cast<size_t>(p)] = static_cast<uint8_t>(0u - sum);
  }
  SealLine(diagonal.data(), static_cast<size_t>(l));
}
