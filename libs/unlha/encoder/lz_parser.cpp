#include "lz_parser.h"

#include <algorithm>
#include <cstring>

namespace lh {

namespace {

constexpr int32_t kNil = INT32_MIN / 2;
// Bytes kept unparsed until the end of input: a match at the next position
// and the lazy look one byte further can both reach their longest.
constexpr int32_t kLookahead = kMaxMatch + 2;
// New input taken between slides of the window.
constexpr int32_t kBufferSpan = 1 << 18;
constexpr int kHash3Bits = 14;

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

inline uint64_t Load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Length of the common prefix of a and b, at most `limit`.
inline int CommonLength(const uint8_t* a, const uint8_t* b, int limit) {
  int len = 0;
  while (len + 8 <= limit) {
    uint64_t x = Load64(a + len) ^ Load64(b + len);
    if (x) return len + (__builtin_ctzll(x) >> 3);
    len += 8;
  }
  while (len < limit && a[len] == b[len]) ++len;
  return len;
}

}  // namespace

SearchEffort DefaultEffort(int dictionaryBits) {
  // Measured on mixed text and binary: longer chains gain little (the small
  // window least of all), and the 2-bit margin keeps marginal short matches
  // from crowding out better ones.
  if (dictionaryBits <= 13) return {16, 8, 64, 32, 2.0f};
  return {32, 16, 128, 64, 2.0f};
}

LzParser::LzParser(int dictionaryBits, const SearchEffort& effort)
    : window_(int32_t{1} << dictionaryBits),
      effort_(effort),
      hashBits_(dictionaryBits + 2 > 16 ? 16 : dictionaryBits + 2),
      capacity_(window_ + kBufferSpan + kLookahead),
      head3_(size_t{1} << kHash3Bits, kNil),
      head_(size_t{1} << hashBits_, kNil),
      prev_(size_t{2} << dictionaryBits, kNil),
      prevMask_((int32_t{2} << dictionaryBits) - 1),
      costs_(dictionaryBits + 1) {  // every method has one position class per window bit, plus one
  buffer_.assign(static_cast<size_t>(capacity_), 0);
}

size_t LzParser::Append(const uint8_t* data, size_t size) {
  if (end_ == capacity_) Slide();
  size_t take = std::min(size, static_cast<size_t>(capacity_ - end_));
  std::memcpy(buffer_.data() + end_, data, take);
  end_ += static_cast<int32_t>(take);
  return take;
}

void LzParser::Slide() {
  // A multiple of prev_'s size keeps every chain entry at its index.
  int32_t delta = (pos_ - window_) & ~prevMask_;
  if (delta <= 0) return;
  std::memmove(buffer_.data(), buffer_.data() + delta, static_cast<size_t>(end_ - delta));
  end_ -= delta;
  pos_ -= delta;
  inserted_ -= delta;
  auto rebase = [delta](int32_t& v) { v = v - delta >= 0 ? v - delta : kNil; };
  for (int32_t& v : head3_) rebase(v);
  for (int32_t& v : head_) rebase(v);
  for (int32_t& v : prev_) rebase(v);
}

uint32_t LzParser::Hash3At(int32_t pos) const {
  const uint8_t* p = buffer_.data() + pos;
  uint32_t v = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  return (v * 2654435761u) >> (32 - kHash3Bits);
}

uint32_t LzParser::Hash4At(int32_t pos) const {
  uint32_t v;
  std::memcpy(&v, buffer_.data() + pos, 4);
  return (v * 2654435761u) >> (32 - hashBits_);
}

void LzParser::Prefetch(int32_t pos) const {
  // The hash heads are the cache misses of the search; fetch the next ones early.
  if (pos + 4 > end_) return;
  __builtin_prefetch(&head3_[Hash3At(pos)], 1);
  __builtin_prefetch(&head_[Hash4At(pos)], 1);
}

void LzParser::Insert(int32_t pos) {
  Prefetch(pos + 1);
  if (pos + kMinMatch > end_) return;
  head3_[Hash3At(pos)] = pos;
  if (pos + 4 > end_) return;
  uint32_t h = Hash4At(pos);
  prev_[pos & prevMask_] = head_[h];
  head_[h] = pos;
}

LzParser::Match LzParser::FindAndInsert(int32_t pos, int chain, int beat) {
  Match best{0, 0};
  if (pos + kMinMatch > end_) return best;
  Prefetch(pos + 1);
  inserted_ = pos + 1;
  const int maxLen = std::min<int32_t>(kMaxMatch, end_ - pos);
  const int32_t limit = pos - window_;
  const uint8_t* here = buffer_.data() + pos;
  int bestLen = std::max(beat, kMinMatch - 1);

  // The latest 3-byte match; whether it pays is decided by its cost.
  uint32_t h3 = Hash3At(pos);
  int32_t near = head3_[h3];
  head3_[h3] = pos;
  if (near >= limit && bestLen < maxLen) {
    int len = CommonLength(buffer_.data() + near, here, maxLen);
    if (len > bestLen) {
      bestLen = len;
      best = {len, pos - near};
    }
  }
  if (pos + 4 > end_) return best;

  uint32_t h = Hash4At(pos);
  int32_t cand = head_[h];
  prev_[pos & prevMask_] = cand;
  head_[h] = pos;
  if (bestLen >= effort_.niceLength || bestLen >= maxLen) return best;
  // Far 3-byte matches cost more than their literals: the chain only offers 4 and up.
  bestLen = std::max(bestLen, kMinMatch);
  while (cand >= limit && chain-- > 0) {
    const uint8_t* there = buffer_.data() + cand;
    // Only a candidate that also matches the 4 bytes ending at bestLen can be longer.
    if (Load32(there + bestLen - 3) == Load32(here + bestLen - 3)) {
      int len = CommonLength(there, here, maxLen);
      if (len > bestLen) {
        bestLen = len;
        best = {len, pos - cand};
        if (len >= effort_.niceLength || len >= maxLen) break;
      }
    }
    cand = prev_[cand & prevMask_];
  }
  return best;
}

float LzParser::Savings(const Match& m, int32_t at) const {
  float literals = 0;
  const uint8_t* p = buffer_.data() + at;
  for (int i = 0; i < m.length; ++i) literals += costs_.Literal(p[i]);
  return literals - costs_.Match(m.length, m.distance);
}

void LzParser::Emit(Symbol s, std::vector<Symbol>& out) {
  out.push_back(s);
  costs_.Count(s);
}

void LzParser::Parse(bool final, std::vector<Symbol>& out) {
  const uint8_t* buf = buffer_.data();
  for (;;) {
    int32_t avail = end_ - pos_;
    if (avail == 0 || (!final && avail < kLookahead)) break;

    Match cur = haveNext_ ? next_ : FindAndInsert(pos_, effort_.maxChain, 0);
    haveNext_ = false;
    float curSavings = cur.length >= kMinMatch ? Savings(cur, pos_) : 0;
    if (curSavings <= effort_.minSavings) {
      Emit(LiteralSymbol(buf[pos_]), out);
      ++pos_;
      continue;
    }
    if (cur.length < effort_.lazyLimit && pos_ + 1 < end_) {
      int chain = cur.length >= effort_.goodLength ? effort_.maxChain / 4 : effort_.maxChain;
      next_ = FindAndInsert(pos_ + 1, chain, cur.length);
      haveNext_ = true;
      // A literal now and the next match must save more than this match.
      if (next_.length > cur.length && Savings(next_, pos_ + 1) > curSavings) {
        Emit(LiteralSymbol(buf[pos_]), out);
        ++pos_;
        continue;
      }
      haveNext_ = false;
    }
    Emit(MatchSymbol(cur.length, cur.distance), out);
    int32_t stop = pos_ + cur.length;
    for (int32_t p = std::max(inserted_, pos_ + 1); p < stop; ++p) Insert(p);
    inserted_ = std::max(inserted_, stop);
    pos_ = stop;
  }
}

}  // namespace lh
