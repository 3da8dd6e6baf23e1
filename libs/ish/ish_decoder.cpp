#include "ish/ish_decoder.h"

#include "ish/ish_blocks.h"
#include "ish/ish_line.h"

#include <memory>

namespace {

// Calls `visit(line, length)` for every text line that is long enough to be
// an encoded line, with bytes below 0x20 and 0x7F removed.
template <typename Visit>
void ForEachLine(const uint8_t* text, size_t size, Visit visit) {
  std::string line;
  line.reserve(128);
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || text[i] == '\n') {
      if (line.size() >= 60 && !visit(line)) return;
      line.clear();
      continue;
    }
    uint8_t c = text[i];
    // A line far longer than any encoded line can be dropped early.
    if (c >= 0x20 && c != 0x7F && line.size() < 256) line += static_cast<char>(c);
  }
}

// A header line: "!" and 63 jis7 bytes or "#" and 69 jis8 bytes, intact, line number 0.
bool ReadHeaderLine(const std::string& line, IshHeader& header, std::vector<uint8_t>& raw) {
  IshVariant scheme;
  size_t length;
  if (line[0] == '!') {
    scheme = IshVariant::Jis7;
    length = 63;
  } else if (line[0] == '#') {
    scheme = IshVariant::Jis8;
    length = 69;
  } else {
    return false;
  }
  raw.assign(length, 0);
  if (!DecodeLine(scheme, line.data(), line.size(), raw.data())) return false;
  if (!LineCrcOk(raw.data(), length)) return false;
  return ParseHeaderRecord(raw.data(), length, header);
}

// Gathers the lines of one encoded file.
class ItemReader {
 public:
  ItemReader(const IshHeader& header, std::vector<uint8_t> record) {
    item_.header = header;
    item_.headerRecord = std::move(record);
    item_.name = HeaderFileName(header);
    const IshVariantInfo& info = VariantInfo(header.variant);
    l_ = info.lineBytes;
    raw_.assign(static_cast<size_t>(l_), 0);
    const uint64_t p = static_cast<uint64_t>(info.payloadBytes);
    uint64_t lines = (static_cast<uint64_t>(header.StreamFileBytes()) + 2 + p - 1) / p;
    maxBlocks_ = static_cast<size_t>((lines + p - 1) / p);
  }

  const std::vector<uint8_t>& record() const { return item_.headerRecord; }

  // Takes a line that is not a header; lines that do not decode are ignored.
  void Take(const std::string& line) {
    if (!DecodeLine(item_.header.variant, line.data(), line.size(), raw_.data())) return;
    if (!LineCrcOk(raw_.data(), static_cast<size_t>(l_))) return;
    int number = raw_[0];
    // Blocks are told apart by line numbers: a smaller number starts the next
    // block, and the diagonal line (number L) ends one.
    bool next = blocks_.empty() || number < last_;
    if (!next && number == last_) return;
    if (next) {
      // More blocks than the header announces are never kept.
      if (blocks_.size() >= maxBlocks_) return;
      blocks_.emplace_back();
    }
    blocks_.back().insert(blocks_.back().end(), raw_.begin(), raw_.end());
    last_ = number == l_ ? l_ + 1 : number;
  }

  // Ends the item: `atEnd` when the text ended (rather than a new header).
  IshItem Finish(bool atEnd) {
    const IshVariantInfo& info = VariantInfo(item_.header.variant);
    const uint64_t p = static_cast<uint64_t>(info.payloadBytes);
    const uint64_t fileBytes = item_.header.StreamFileBytes();
    const uint64_t lines = (fileBytes + 2 + p - 1) / p;
    const uint64_t blocks = (lines + p - 1) / p;
    if (blocks_.size() < blocks) {
      item_.status = IshStatus::Truncated;
      // The block where the text ended is the incomplete one.
      item_.failedBlock = blocks_.empty() ? 1 : static_cast<int>(blocks_.size());
      return std::move(item_);
    }
    // The stream grows block by block, each only after it was complete or
    // rebuilt, so its size stays in proportion to the text actually read.
    std::vector<uint8_t> stream;
    for (uint64_t b = 0; b < blocks; ++b) {
      int rows = static_cast<int>(lines - b * p < p ? lines - b * p : p);
      IshBlock block(item_.header.variant);
      const std::vector<uint8_t>& gathered = blocks_[b];
      for (size_t at = 0; at + static_cast<size_t>(l_) <= gathered.size(); at += static_cast<size_t>(l_)) {
        block.Put(&gathered[at]);
      }
      std::vector<int> missing = block.MissingRows(rows);
      std::vector<int> rebuilt;
      if (!block.Repair(rows, rebuilt)) {
        bool lostTail = !block.Has(info.lineBytes) && !block.Has(info.checkRows) && !block.Has(rows);
        item_.status = atEnd && b + 1 == blocks && lostTail ? IshStatus::Truncated : IshStatus::Unrepairable;
        item_.failedBlock = static_cast<int>(b) + 1;
        item_.lostLines = static_cast<int>(missing.size());
        return std::move(item_);
      }
      if (!rebuilt.empty()) item_.repaired.emplace_back(static_cast<int>(b) + 1, rebuilt);
      for (int r = 1; r <= rows; ++r) {
        const uint8_t* payload = block.Payload(r);
        stream.insert(stream.end(), payload, payload + p);
      }
    }
    size_t n = static_cast<size_t>(fileBytes);
    item_.storedCrc = static_cast<uint16_t>(stream[n] << 8 | stream[n + 1]);
    stream.resize(n);
    item_.computedCrc = IshFileCrc(stream.data(), n);
    item_.status = item_.storedCrc == item_.computedCrc ? IshStatus::Ok : IshStatus::BadCrc;
    if (item_.status == IshStatus::Ok) item_.data = std::move(stream);
    return std::move(item_);
  }

 private:
  IshItem item_;
  int l_;
  int last_ = 0;
  size_t maxBlocks_ = 0;
  std::vector<uint8_t> raw_;
  std::vector<std::vector<uint8_t>> blocks_;  // the raw lines of each block, L bytes each
};

}  // namespace

std::vector<IshItem> DecodeIshText(const uint8_t* text, size_t size) {
  std::vector<IshItem> items;
  std::unique_ptr<ItemReader> current;
  IshHeader header;
  std::vector<uint8_t> raw;
  ForEachLine(text, size, [&](const std::string& line) {
    if (ReadHeaderLine(line, header, raw)) {
      // The copies of the current header are skipped; any other header starts the next file.
      if (current && current->record() == raw) return true;
      if (current) items.push_back(current->Finish(false));
      current = std::make_unique<ItemReader>(header, raw);
      return true;
    }
    if (current) current->Take(line);
    return true;
  });
  if (current) items.push_back(current->Finish(true));
  return items;
}

bool ContainsIshHeader(const uint8_t* text, size_t size) {
  bool found = false;
  IshHeader header;
  std::vector<uint8_t> raw;
  ForEachLine(text, size, [&](const std::string& line) {
    found = ReadHeaderLine(line, header, raw);
    return !found;
  });
  return found;
}
