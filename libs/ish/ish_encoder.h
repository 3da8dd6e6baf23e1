// Turns a file's bytes into ISH text: one text for a single file, or one per
// volume of a multi-volume set.
#pragma once

#include "ish/ish_variant.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How a file is encoded: variant, volumes, line ends and the header's time.
struct IshEncodeOptions {
  IshVariant variant = IshVariant::Jis7;
  uint32_t maxLinesPerVolume = 0;  // 0: one text; else split into volumes of at most this many lines
  bool crlf = true;                // CR LF line ends (else bare LF)
  bool hasTime = false;            // write the timestamp below
  uint32_t dosDateTime = 0;        // the file's modification time, local DOS date << 16 | time
  int32_t zoneWest = 0;            // seconds west of UTC at that time
  std::string tag;                 // the writing tool's tag at the end of the title line
};

// The line count the title announces for `fileBytes` bytes in one text
// (`volumePart`: the text of a volume, which has a part line too).
uint32_t IshAnnouncedLines(IshVariant variant, uint64_t fileBytes, bool volumePart);

// Bytes per volume for a limit of `maxLines` lines per volume: whole blocks,
// as many as fit, less the 2 CRC bytes of the stream; 0 when not even one
// block fits.
uint32_t IshVolumeBytes(IshVariant variant, uint32_t maxLines);

// Encodes `size` bytes of `data` named `cp932Name` (the full name; the header
// gets its 8.3 form). Returns the texts, one per volume (a single text when
// no volume limit is set or the file fits one volume); empty when the file
// is too large for the format or the volume limit is too small.
std::vector<std::string> EncodeIsh(const std::string& cp932Name, const uint8_t* data, size_t size,
                                   const IshEncodeOptions& options);
