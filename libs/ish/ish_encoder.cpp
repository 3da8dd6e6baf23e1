/*
 * Turns a file's bytes into ISH text, as one text or as volumes sized to a line limit. EncodeIsh
 * fills the header and chooses the split; OneText then sends title, header copies and blocks
 * through a LayoutWriter, which inserts separators by counting lines. Titles and separators state
 * totals before the text is complete, so IshAnnouncedLines computes them from the layout by
 * formula. A change to the layout therefore has to be made in both places.
 */
#include "ish/ish_encoder.h"

#include "common/crc.h"
#include "ish/ish_blocks.h"
#include "ish/ish_header.h"
#include "ish/ish_line.h"

#include <cstring>

namespace {

// Writes lines and puts a separator wherever the next line number would be a
// multiple of 50, and one at the end unless the last line already is one.
class LayoutWriter {
 public:
  // Holds a reference and a pointer, not copies, so the name and the line end must outlive the
  // writer.
  LayoutWriter(const std::string& name, uint32_t total, const char* eol) : name_(name), total_(total), eol_(eol) {}

  void Line(const std::string& line) {
    Raw(line);
    if ((count_ + 1) % 50 == 0) Separator();
  }
  std::string Finish() {
    if (count_ % 50 != 0) Separator();
    return std::move(text_);
  }

 private:
  void Raw(const std::string& line) {
    text_ += line;
    text_ += eol_;
    ++count_;
  }
  void Separator() { Raw("--- " + name_ + " (" + std::to_string(count_ + 1) + "/" + std::to_string(total_) + ") ---"); }

  const std::string& name_;
  uint32_t total_;
  const char* eol_;
  std::string text_;
  uint32_t count_ = 0;
};

const char* OsText(uint8_t os) {
  switch (os) {
    case 0x00: return "MS-DOS or Human68K";
    case 0x10: return "CP/M or MSX-DOS";
    case 0x20: return "OS-9";
    case 0x21: return "OS-9Ext";
    case 0x30: return "UNIX";
    case 0x40: case 0x41: return "Mac";
    case 0xFF: return "ALL-OS";
    default: return "OTHER";
  }
}

// Appends the encoded data lines and check lines of `stream` (the file's or
// volume's bytes plus the big-endian file CRC).
void WriteBlocks(IshVariant variant, const std::vector<uint8_t>& stream, LayoutWriter& out) {
  const IshVariantInfo& info = VariantInfo(variant);
  const size_t p = static_cast<size_t>(info.payloadBytes), l = static_cast<size_t>(info.lineBytes);
  const size_t lines = (stream.size() + p - 1) / p;
  std::vector<std::vector<uint8_t>> rows;
  std::vector<uint8_t> vertical, diagonal;
  // A block takes up to p rows of p bytes. The last block may have fewer rows but still gets both
  // check lines.
  for (size_t first = 0; first < lines; first += p) {
    size_t count = lines - first < p ? lines - first : p;
    // The zero fill pads the file's last row, where fewer than p bytes may be left; the decoder
    // cuts the padding off by the file size in the header.
    rows.assign(count, std::vector<uint8_t>(l, 0));
    for (size_t k = 0; k < count; ++k) {
      std::vector<uint8_t>& raw = rows[k];
      // Numbers restart at 1 in each block, and the decoder takes a number lower than the previous
      // one as the start of the next block.
      raw[0] = static_cast<uint8_t>(k + 1);
      size_t offset = (first + k) * p;
      size_t n = stream.size() - offset < p ? stream.size() - offset : p;
      std::memcpy(&raw[1], &stream[offset], n);
      SealLine(raw.data(), l);
      out.Line(EncodeLine(variant, raw.data()));
    }
    IshBlock::MakeCheckLines(variant, rows, vertical, diagonal);
    out.Line(EncodeLine(variant, vertical.data()));
    out.Line(EncodeLine(variant, diagonal.data()));
  }
}

std::vector<uint8_t> Stream(const uint8_t* data, size_t size) {
  // The CRC goes high byte first, as the decoder reads it. An empty file still gives these two
  // bytes, and so one data line.
  std::vector<uint8_t> s(size + 2);
  if (size) std::memcpy(s.data(), data, size);
  uint16_t crc = IshFileCrc(data, size);
  s[size] = static_cast<uint8_t>(crc >> 8);
  s[size + 1] = static_cast<uint8_t>(crc);
  return s;
}

std::string Title(const std::string& name, const IshEncodeOptions& o, uint32_t total) {
  std::string t = "<<< " + name + " for " + OsText(kIshOsMsDos) + " ( use " + VariantInfo(o.variant).titleName +
                  " ish ) [ " + std::to_string(total) + " lines ]";
  if (!o.tag.empty()) t += " " + o.tag;
  return t + " >>>";
}

std::string OneText(const std::string& name, const IshHeader& header, const std::vector<uint8_t>& stream,
                    const IshEncodeOptions& o, uint32_t titleTotal, uint32_t ownTotal, uint32_t volumes) {
  const char* eol = o.crlf ? "\r\n" : "\n";
  LayoutWriter out(name, ownTotal, eol);
  out.Line(Title(name, o, titleTotal));
  if (header.volume != 0) {
    out.Line("<<< Part " + std::to_string(header.volume) + "/" + std::to_string(volumes) + " [ " +
             std::to_string(ownTotal) + " lines ] >>>");
  }
  std::vector<uint8_t> record = BuildHeaderRecord(header);
  // The header's scheme follows from its record length, not from the variant of the data: the
  // decoder expects 69 bytes in jis8 and 63 in jis7.
  IshVariant headerScheme = record.size() == 69 ? IshVariant::Jis8 : IshVariant::Jis7;
  std::string headerLine = EncodeLine(headerScheme, record.data());
  // One intact copy is enough to start the file; the decoder skips further copies equal to the
  // current header.
  for (int i = 0; i < 3; ++i) out.Line(headerLine);
  WriteBlocks(o.variant, stream, out);
  return out.Finish();
}

}  // namespace

uint32_t IshAnnouncedLines(IshVariant variant, uint64_t fileBytes, bool volumePart) {
  const uint64_t p = static_cast<uint64_t>(VariantInfo(variant).payloadBytes);
  uint64_t d = (fileBytes + 2 + p - 1) / p;
  uint64_t k = (d + p - 1) / p;
  // Data lines, two check lines per block, the title and three header copies, plus the part line
  // of a volume. For a single file with 100 data lines in 2 blocks this is 108; adding 108 / 49 =
  // 2 separators and the closing one gives 111.
  uint64_t t0 = d + 2 * k + 4 + (volumePart ? 1 : 0);
  uint64_t total = t0 + t0 / 49 + 1;
  return total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(total);
}

uint32_t IshVolumeBytes(IshVariant variant, uint32_t maxLines) {
  const uint64_t p = static_cast<uint64_t>(VariantInfo(variant).payloadBytes);
  uint64_t best = 0;
  for (uint64_t blocks = 1;; ++blocks) {
    // Whole blocks less the two CRC bytes, so the stream fills its last block exactly. If p were
    // 60, one block would carry 3598 bytes and announce 69 lines, and a limit of 68 would give 0.
    uint64_t bytes = blocks * p * p - 2;
    if (bytes > 0xFFFFFFFFu || IshAnnouncedLines(variant, bytes, true) > maxLines) break;
    best = bytes;
  }
  return static_cast<uint32_t>(best);
}

std::vector<std::string> EncodeIsh(const std::string& name, const uint8_t* data, size_t size,
                                   const IshEncodeOptions& o) {
  std::vector<std::string> texts;
  if (static_cast<uint64_t>(size) > 0xFFFFFFFFu) return texts;
  IshHeader header;
  header.variant = o.variant;
  header.fileSize = static_cast<uint32_t>(size);
  PackHeaderName(name, header);
  header.dosDateTime = o.dosDateTime;
  header.zoneWest = o.zoneWest;

  uint32_t perVolume = 0;
  if (o.maxLinesPerVolume != 0) {
    perVolume = IshVolumeBytes(o.variant, o.maxLinesPerVolume);
    if (perVolume == 0) return texts;
  }
  // A file that fits one volume is written as a plain single text, without a part line.
  if (perVolume == 0 || size <= perVolume) {
    header.timeFlag = o.hasTime ? kIshTimeSingle : 0;
    uint32_t total = IshAnnouncedLines(o.variant, size, false);
    texts.push_back(OneText(name, header, Stream(data, size), o, total, total, 0));
    return texts;
  }

  // Rounds up: 10000 bytes at 3598 per volume make 3 volumes, the last holding 2804.
  const uint32_t volumes = static_cast<uint32_t>((static_cast<uint64_t>(size) + perVolume - 1) / perVolume);
  // The volume number is one byte.
  if (volumes > 255) return texts;
  header.timeFlag = kIshTimeVolume;
  header.volumeBytes = perVolume;
  header.wholeCrc16 = IshFileCrc(data, size);
  header.wholeCrc32 = Crc32(data, size);
  // Every volume's title states the total of the whole set, so all volumes are measured before the
  // first is written.
  uint32_t titleTotal = 0;
  for (uint32_t v = 1; v <= volumes; ++v) {
    header.volume = static_cast<uint8_t>(v);
    titleTotal += IshAnnouncedLines(o.variant, header.StreamFileBytes(), true);
  }
  for (uint32_t v = 1; v <= volumes; ++v) {
    // Set the number first: the offset and size below are taken from the header, and OneText
    // writes it into the record together with the volume CRC.
    header.volume = static_cast<uint8_t>(v);
    size_t offset = static_cast<size_t>(header.StreamOffset());
    size_t bytes = header.StreamFileBytes();
    header.volumeCrc16 = IshFileCrc(data + offset, bytes);
    uint32_t own = IshAnnouncedLines(o.variant, bytes, true);
    texts.push_back(OneText(name, header, Stream(data + offset, bytes), o, titleTotal, own, volumes));
  }
  return texts;
}
