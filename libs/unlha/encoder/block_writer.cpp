/*
 * Plans, prices and writes one static Huffman block. PlanBlock turns symbol counts into code
 * lengths, codes and a run-coded C table, adding up the bits as it goes, and WriteBlock sends the
 * same fields from that plan. The two must stay in step: a field changed in one but not the other
 * makes the computed size wrong. A table with a single used symbol is sent as a zero count and the
 * symbol itself, after which that symbol costs no code bits.
 */
#include "block_writer.h"

#include "huffman.h"

#include <cstring>

namespace lh {

namespace {

// Extra bits after T symbols 1 and 2 in the C table.
constexpr int kRunBits[3] = {0, 4, 9};

// Bits of one code length in "pt" form: 3 bits up to 6, then one more 1 bit
// per step, ending in a 0 bit.
int PtLengthBits(int length) { return length <= 6 ? 3 : length - 3; }

// Length 6 goes out as 110, length 7 as 1110 and length 8 as 11110, so the position of the ending
// 0 gives the length.
void PutPtLength(BitWriter& out, int length) {
  if (length <= 6)
    out.Put(3, static_cast<uint32_t>(length));
  else
    out.Put(length - 3, (1u << (length - 3)) - 2);
}

// Number of lengths sent for a "pt" table: the trailing zeros are dropped.
int PtSent(const uint8_t* lengths, int count) {
  while (count > 0 && lengths[count - 1] == 0) --count;
  return count;
}

// Number of zero lengths at indices 3..5 that the T table's 2-bit skip covers.
int TSkip(const uint8_t* lengths, int sent) {
  // With lengths 0, 0, 5 at indices 3 to 5 the result is 2; the limit of 3 is the largest value
  // its 2-bit field can hold.
  int z = 0;
  while (z < 3 && 3 + z < sent && lengths[3 + z] == 0) ++z;
  return z;
}

// Size in bits of a "pt" table (without its count field).
uint64_t PtTableBits(const uint8_t* lengths, int count, int single, int nbit, bool isT) {
  if (single >= 0) return nbit;  // the count 0 is counted by the caller; then the symbol
  int sent = PtSent(lengths, count);
  uint64_t bits = 0;
  for (int i = 0; i < sent; ++i) {
    bits += PtLengthBits(lengths[i]);
    // The skip field follows the third length, so a table that sends fewer than three lengths has
    // none.
    if (isT && i == 2) {
      bits += 2;
      i += TSkip(lengths, sent);
    }
  }
  return bits;
}

// Must write exactly the bits PtTableBits counts, plus the leading count field that the callers of
// PtTableBits add themselves.
void PutPtTable(BitWriter& out, const uint8_t* lengths, int count, int single, int nbit, bool isT) {
  if (single >= 0) {
    out.Put(nbit, 0);
    out.Put(nbit, static_cast<uint32_t>(single));
    return;
  }
  int sent = PtSent(lengths, count);
  out.Put(nbit, static_cast<uint32_t>(sent));
  for (int i = 0; i < sent; ++i) {
    PutPtLength(out, lengths[i]);
    if (isT && i == 2) {
      int z = TSkip(lengths, sent);
      out.Put(2, static_cast<uint32_t>(z));
      i += z;
    }
  }
}

// The C lengths as a sequence of T symbols (with the extra value above bit 8).
void CTableRuns(const uint8_t* cLength, int sent, std::vector<uint32_t>& runs) {
  runs.clear();
  for (int i = 0; i < sent;) {
    if (cLength[i] != 0) {
      // T symbols 0 to 2 stand for runs of zeros, so real lengths are shifted by 2: length 5
      // becomes symbol 7.
      runs.push_back(cLength[i] + 2u);
      ++i;
      continue;
    }
    int run = 0;
    while (i + run < sent && cLength[i + run] == 0) ++run;
    i += run;
    while (run > 0) {
      if (run <= 2) {
        runs.insert(runs.end(), run, 0u);
        run = 0;
      } else if (run <= 18) {
        // Symbol 1 covers runs of 3 to 18 with a 4-bit extra value: a run of 10 stores 7.
        runs.push_back(1u | static_cast<uint32_t>(run - 3) << 8);
        run = 0;
      } else if (run == 19) {
        // A run of 19 is too long for symbol 1 and too short for symbol 2, which starts at 20, so
        // it is split into one zero and a run of 18.
        runs.push_back(0u);
        runs.push_back(1u | 15u << 8);
        run = 0;
      } else {
        // Symbol 2 has 9 extra bits, so it reaches 20 + 511 = 531; a run of 100 stores 80.
        // Anything left over goes round the loop again.
        int part = run > 531 ? 531 : run;
        runs.push_back(2u | static_cast<uint32_t>(part - 20) << 8);
        run -= part;
      }
    }
  }
}

// Gives -1 both for no used symbol and for several, so callers ask only when exactly one is known
// to be used.
int SingleUsed(const uint32_t* freq, int count) {
  int found = -1;
  for (int s = 0; s < count; ++s)
    if (freq[s]) {
      if (found >= 0) return -1;
      found = s;
    }
  return found;
}

}  // namespace

void BlockStats::Merge(const BlockStats& other) {
  for (int i = 0; i < kNC; ++i) c[i] += other.c[i];
  for (int i = 0; i < kMaxNP; ++i) p[i] += other.p[i];
  extraBits += other.extraBits;
  symbols += other.symbols;
}

uint64_t PlanBlock(const BlockStats& stats, const MethodShape& shape, BlockPlan& plan) {
  const int np = shape.np;
  uint64_t bits = 16;  // the symbol count

  // C table and its T code.
  int cUsed = BuildCodeLengths(stats.c, kNC, kMaxCodeLength, plan.cLength);
  // BuildCodeLengths leaves all lengths zero when fewer than two symbols are used, so such a table
  // cannot be coded and needs the single form.
  plan.cSingle = cUsed == 1 ? SingleUsed(stats.c, kNC) : -1;
  if (cUsed == 0) plan.cSingle = 0;  // an empty block still names a symbol
  std::memset(plan.tLength, 0, sizeof plan.tLength);
  plan.cTableRuns.clear();
  if (plan.cSingle >= 0) {
    plan.tSingle = 0;
    plan.cSent = 0;
    // Matches the four fields WriteBlock sends in this case: a zero count and a symbol for T, then
    // the same for C.
    bits += 2 * kTBits + 2 * kCBits;
  } else {
    MakeCanonicalCodes(plan.cLength, kNC, plan.cCode);
    plan.cSent = PtSent(plan.cLength, kNC);
    CTableRuns(plan.cLength, plan.cSent, plan.cTableRuns);
    uint32_t tFreq[kNT] = {};
    // Only the low byte is the T symbol; the extra value above it is sent as plain bits and must
    // not affect the T code.
    for (uint32_t r : plan.cTableRuns) ++tFreq[r & 0xFF];
    int tUsed = BuildCodeLengths(tFreq, kNT, kMaxCodeLength, plan.tLength);
    plan.tSingle = tUsed == 1 ? SingleUsed(tFreq, kNT) : -1;
    if (plan.tSingle < 0) MakeCanonicalCodes(plan.tLength, kNT, plan.tCode);
    bits += kTBits + PtTableBits(plan.tLength, kNT, plan.tSingle, kTBits, true);
    bits += kCBits;
    for (uint32_t r : plan.cTableRuns) {
      int t = static_cast<int>(r & 0xFF);
      // With a single T symbol its code is free, but the extra bits of a run still count.
      bits += (plan.tSingle >= 0 ? 0 : plan.tLength[t]) + (t < 3 ? kRunBits[t] : 0);
    }
    for (int s = 0; s < kNC; ++s) bits += uint64_t{stats.c[s]} * plan.cLength[s];
  }

  // P table.
  int pUsed = BuildCodeLengths(stats.p, np, kMaxCodeLength, plan.pLength);
  // A block without matches gets single symbol 0, so its P table is still present but short.
  plan.pSingle = pUsed == 1 ? SingleUsed(stats.p, np) : (pUsed == 0 ? 0 : -1);
  bits += shape.pbit + PtTableBits(plan.pLength, np, plan.pSingle, shape.pbit, false);
  if (plan.pSingle < 0) {
    MakeCanonicalCodes(plan.pLength, np, plan.pCode);
    for (int s = 0; s < np; ++s) bits += uint64_t{stats.p[s]} * plan.pLength[s];
  }
  bits += stats.extraBits;
  return bits;
}

uint64_t BlockBits(const BlockStats& stats, const MethodShape& shape) {
  BlockPlan plan;
  // The tables are built in full and thrown away, so each call costs as much as planning the block
  // for real.
  return PlanBlock(stats, shape, plan);
}

// The plan must come from the statistics of these same symbols. A symbol not counted there can
// have length 0, and Put writes nothing for that.
void WriteBlock(const Symbol* symbols, size_t count, const BlockPlan& plan, const MethodShape& shape,
                BitWriter& out) {
  // The field has 16 bits and Put drops higher ones, so a block can hold at most 65535 symbols.
  out.Put(16, static_cast<uint32_t>(count));

  if (plan.cSingle >= 0) {
    out.Put(kTBits, 0);
    out.Put(kTBits, 0);
    out.Put(kCBits, 0);
    out.Put(kCBits, static_cast<uint32_t>(plan.cSingle));
  } else {
    PutPtTable(out, plan.tLength, kNT, plan.tSingle, kTBits, true);
    out.Put(kCBits, static_cast<uint32_t>(plan.cSent));
    for (uint32_t r : plan.cTableRuns) {
      int t = static_cast<int>(r & 0xFF);
      if (plan.tSingle < 0) out.Put(plan.tLength[t], plan.tCode[t]);
      if (t == 1 || t == 2) out.Put(kRunBits[t], r >> 8);
    }
  }
  PutPtTable(out, plan.pLength, shape.np, plan.pSingle, shape.pbit, false);

  const bool cCoded = plan.cSingle < 0;
  const bool pCoded = plan.pSingle < 0;
  for (size_t i = 0; i < count; ++i) {
    Symbol s = symbols[i];
    int code = CodeOf(s);
    // Each symbol sends its C code first; a match then adds its position class and the extra bits,
    // in that order.
    if (cCoded) out.Put(plan.cLength[code], plan.cCode[code]);
    if (code >= kLiteralCount) {
      uint32_t offset = OffsetOf(s);
      int cls = PositionClass(offset);
      if (pCoded) out.Put(plan.pLength[cls], plan.pCode[cls]);
      // The class already implies the top bit, so only the rest is sent: offset 5 in class 3 sends
      // 5 - 4 = 1 in 2 bits.
      if (cls >= 2) out.Put(cls - 1, offset - (1u << (cls - 1)));
    }
  }
}

}  // namespace lh
