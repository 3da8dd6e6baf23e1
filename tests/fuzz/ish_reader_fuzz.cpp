// Fuzz target for the ISH reader: any bytes as ISH text, as one encoded line
// of each variant, and as a raw header record.
#include "ish/ish_decoder.h"
#include "ish/ish_header.h"
#include "ish/ish_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<IshItem> items = DecodeIshText(data, size);
  for (const IshItem& item : items) {
    // Decoded data is never larger than its header announces.
    if (item.status == IshStatus::Ok && item.data.size() != item.header.StreamFileBytes()) std::abort();
  }
  ContainsIshHeader(data, size);

  uint8_t raw[73];
  for (IshVariant v : {IshVariant::Jis7, IshVariant::Jis8, IshVariant::ShiftJis, IshVariant::NonKana}) {
    if (DecodeLine(v, reinterpret_cast<const char*>(data), size, raw)) LineCrcOk(raw, VariantInfo(v).lineBytes);
  }
  for (size_t length : {size_t{63}, size_t{69}}) {
    if (size < length) continue;
    IshHeader header;
    if (ParseHeaderRecord(data, length, header)) {
      HeaderFileName(header);
      if (header.volume != 0 && (header.volume > header.VolumeCount() || header.VolumeCount() > 255)) std::abort();
    }
  }
  return 0;
}
