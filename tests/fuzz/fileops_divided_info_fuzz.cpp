// Fuzz target for the information file reader of the join: any bytes as an
// information file. What it accepts has plain piece names whose sizes add up
// to the recorded size, and writes back to a text it reads the same way.
#include "fileops/split_join.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DividedInfo info;
  if (ParseDividedInfo(reinterpret_cast<const char*>(data), size, info) != DividedParse::Ok) return 0;
  int64_t sum = 0;
  for (const DividedPiece& piece : info.pieces) {
    if (!IsPlainPieceName(piece.name) || piece.size < 0) std::abort();
    sum += piece.size;
  }
  if (sum != info.size || !IsPlainPieceName(info.fileName)) std::abort();
  std::string text = DividedInfoText(info);
  DividedInfo again;
  if (ParseDividedInfo(text.data(), text.size(), again) != DividedParse::Ok || again.size != info.size ||
      again.pieces.size() != info.pieces.size() || again.fileName != info.fileName ||
      again.attributes != info.attributes)
    std::abort();
  return 0;
}
