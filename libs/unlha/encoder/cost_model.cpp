#include "cost_model.h"

#include <cmath>

namespace lh {

namespace {

// A code length's stand-in: the information content, kept within the
// lengths a table can have.
float Bits(uint32_t freq, uint32_t total) {
  float bits = std::log2(static_cast<float>(total) / (static_cast<float>(freq) + 0.5f));
  return bits < 1.0f ? 1.0f : bits > 16.0f ? 16.0f : bits;
}

float ExtraBits(int cls) { return cls >= 2 ? static_cast<float>(cls - 1) : 0.0f; }

}  // namespace

CostModel::CostModel(int np) : np_(np) {
  for (int s = 0; s < kLiteralCount; ++s) cCost_[s] = 8.0f;
  for (int s = kLiteralCount; s < kNC; ++s) cCost_[s] = 8.0f + (s - kLiteralCount) / 64.0f;
  for (int c = 0; c < np_; ++c) pCost_[c] = 3.0f + ExtraBits(c);
}

void CostModel::Refresh() {
  sinceRefresh_ = 0;
  uint32_t cTotal = 0, pTotal = 0;
  for (uint32_t f : cFreq_) cTotal += f;
  for (int c = 0; c < np_; ++c) pTotal += pFreq_[c];
  for (int s = 0; s < kNC; ++s) cCost_[s] = Bits(cFreq_[s], cTotal + 1);
  if (pTotal > 0)
    for (int c = 0; c < np_; ++c) pCost_[c] = Bits(pFreq_[c], pTotal + 1) + ExtraBits(c);
  // Halving lets older symbols fade, so the costs follow changes in the data.
  for (uint32_t& f : cFreq_) f >>= 1;
  for (int c = 0; c < np_; ++c) pFreq_[c] >>= 1;
}

}  // namespace lh
