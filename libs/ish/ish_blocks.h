// The per-block check lines of ISH: the vertical and diagonal sums that let a
// decoder rebuild up to two lost rows of a block.
#pragma once

#include "ish/ish_variant.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One block as a decoder gathers it. Rows are the raw lines without their CRC
// (N bytes each): rows 1..P are data lines, row N the vertical line; the
// diagonal line is kept apart.
class IshBlock {
 public:
  explicit IshBlock(IshVariant variant);

  // Stores raw line `raw` (L bytes, CRC checked) under its line number;
  // false for a number that no line of a block carries.
  bool Put(const uint8_t* raw);
  // True when the line with this number (a data row, N or L) was stored.
  bool Has(int lineNumber) const;

  // The data rows 1..`dataRows` that are missing (rows past `dataRows` are
  // absent by design and count as zero payload).
  std::vector<int> MissingRows(int dataRows) const;

  // Rebuilds missing rows among 1..`dataRows` from the check lines. Returns
  // true when every data row is present afterwards; `repaired` receives the
  // rebuilt row numbers.
  bool Repair(int dataRows, std::vector<int>& repaired);

  // The payload (P bytes) of data row `row` (present or rebuilt, else zero).
  const uint8_t* Payload(int row) const { return &rows_[Index(row) + 1]; }

  // Fills the vertical and diagonal lines (raw, L bytes each, CRC included)
  // of `dataRows` data rows whose raw lines (N bytes used) are in `rows`.
  static void MakeCheckLines(IshVariant variant, const std::vector<std::vector<uint8_t>>& rows,
                             std::vector<uint8_t>& vertical, std::vector<uint8_t>& diagonal);

 private:
  size_t Index(int row) const { return static_cast<size_t>(row - 1) * static_cast<size_t>(n_); }
  uint8_t& At(int row, int column) { return rows_[Index(row) + static_cast<size_t>(column)]; }
  uint8_t At(int row, int column) const { return rows_[Index(row) + static_cast<size_t>(column)]; }

  int l_, p_, n_;
  std::vector<uint8_t> rows_;      // rows 1..N, N bytes each
  std::vector<uint8_t> diagonal_;  // N bytes: D[0] = L, D[1..N-1]
  std::vector<bool> present_;      // by row 1..N; index 0 unused
  bool hasDiagonal_ = false;
};
