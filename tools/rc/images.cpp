// BMP validation and XPM drawings; icon and cursor files are read by
// icon_files.cpp.
#include "images.h"

#include "resource_model.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <strings.h>

namespace rc {

namespace {

// Turns BMP files and XPM drawings into the bytes of bitmap, icon and cursor resources, choosing
// the reader by the file's extension. An XPM is split into its string literals and parsed into a
// Drawing, which is then written either as a 24-bit bottom-up DIB or as a pointer resource. A BMP
// is not decoded: its header is validated and rewritten, and its table and pixels are copied. A
// file that cannot be opened is reported at the script's location, bad contents at the image file.
constexpr int kMaxPointerSide = 256;
// Also keeps the arithmetic below in range: the largest BMP, at 32 bits, has 16384 bytes per row
// and 64 MiB of pixels, well within uint32_t.
constexpr int kMaxBitmapSide = 4096;

std::string ReadWhole(const std::string& path, const Location& where) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(where, "cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The length test must come first, or the pointer would start before a text shorter than the tail.
bool EndsWithNoCase(const std::string& text, const char* tail) {
  size_t n = std::char_traits<char>::length(tail);
  return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, tail) == 0;
}

// Little-endian read of up to 4 bytes; the caller guarantees that they exist.
uint32_t Le(const std::string& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + size_t(i)]);
  return value;
}

// ---- XPM -------------------------------------------------------------------

// A parsed XPM drawing: pixels as 0xAARRGGBB, top-down.
struct Drawing {
  int width = 0, height = 0;
  // Negative means that the drawing names no hot spot.
  int hotX = -1, hotY = -1;
  // Row by row, so pixel (x, y) is at y * width + x.
  std::vector<uint32_t> pixels;
};

// Returns false for a colour it cannot read and leaves `argb` untouched. Case does not matter, as
// the value is lowered before the lookup. Alpha is 0 for None and 0xFF for everything else.
bool ParseColour(std::string value, uint32_t& argb) {
  static const std::map<std::string, uint32_t> kNames = {
      {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000},     {"green", 0x00FF00},
      {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF},
      {"gray", 0xBEBEBE},  {"grey", 0xBEBEBE}};
  for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (value == "none") {
    argb = 0;
    return true;
  }
  auto named = kNames.find(value);
  if (named != kNames.end()) {
    argb = 0xFF000000u | named->second;
    return true;
  }
  if (value.size() < 2 || value[0] != '#') return false;
  std::string hex = value.substr(1);
  for (char c : hex) {
    // Checking each digit here means that stoul below cannot throw or accept a sign.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  // Digits per channel, from 1 to 4; five digits do not divide by three and are refused.
  size_t per = hex.size() / 3;
  if (hex.size() % 3 != 0 || per < 1 || per > 4) return false;
  uint32_t rgb = 0;
  for (int channel = 0; channel < 3; ++channel) {
    // One digit is repeated (F is 15 * 17 = 255), while three or four digits keep their top eight
    // bits, so ABCD becomes AB.
    uint32_t v = uint32_t(std::stoul(hex.substr(size_t(channel) * per, per), nullptr, 16));
    // Scale every width to eight bits: "#F00" is full red, as "#FFFF00000000" is.
    if (per == 1) v *= 17;
    else if (per == 3) v >>= 4;
    else if (per == 4) v >>= 8;
    rgb = rgb << 8 | v;
  }
  argb = 0xFF000000u | rgb;
  return true;
}

// The string literals of an XPM file, each with its line.
std::vector<std::pair<std::string, int>> XpmStrings(const std::string& text, const std::string& path) {
  // The C source around the literals is skipped without being parsed. The order is kept, because
  // ParseXpm knows each string by its position.
  std::vector<std::pair<std::string, int>> strings;
  int line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') {
      ++line;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) Fail({path, line}, "comment is not closed");
      // Newlines inside the comment still count, so that later strings report the right line.
      for (size_t k = i; k < end; ++k) line += text[k] == '\n';
      // Leaves i on the closing slash, which the loop's own step then passes. Quotes inside a
      // comment are thereby never seen as strings.
      i = end + 1;
    } else if (c == '"') {
      size_t end = text.find('"', i + 1);
      // A newline before the closing quote means an unclosed string. If no newline follows, find
      // gives npos, which is not below `end`.
      if (end == std::string::npos || text.find('\n', i) < end) Fail({path, line}, "string is not closed");
      strings.emplace_back(text.substr(i + 1, end - i - 1), line);
      i = end;
    }
  }
  return strings;
}

// Expects the strings in a fixed order: the values line, one line per colour, one line per pixel
// row. "16 16 3 1" therefore needs 1 + 3 + 16 = 20 strings.
Drawing ParseXpm(const std::string& path, const Location& where) {
  std::string text = ReadWhole(path, where);
  if (text.find("XPM") == std::string::npos) Fail({path, 1}, "not an XPM file (no /* XPM */ line)");
  auto strings = XpmStrings(text, path);
  if (strings.empty()) Fail({path, 1}, "XPM file has no values line");
  Drawing drawing;
  int colours = 0, perPixel = 0;
  {
    std::istringstream values(strings[0].first);
    if (!(values >> drawing.width >> drawing.height >> colours >> perPixel)) {
      Fail({path, strings[0].second}, "XPM values line needs width, height, colours and characters per pixel");
    }
    int x, y;
    // The hot spot is optional and taken only when both numbers are there; other trailing text
    // leaves it at -1.
    if (values >> x >> y) {
      drawing.hotX = x;
      drawing.hotY = y;
    }
  }
  Location valuesAt{path, strings[0].second};
  if (drawing.width < 1 || drawing.height < 1 || drawing.width > kMaxBitmapSide || drawing.height > kMaxBitmapSide) {
    Fail(valuesAt, "XPM size must be 1 to 4096 pixels each way");
  }
  if (perPixel < 1 || perPixel > 4 || colours < 1) Fail(valuesAt, "XPM needs 1-4 characters per pixel and a colour");
  // An exact match is required, which also makes the indexing of colour and row lines below valid.
  if (strings.size() != size_t(1 + colours + drawing.height)) {
    Fail(valuesAt, "XPM has " + std::to_string(strings.size() - 1) + " colour and pixel lines; the values line promises " +
                       std::to_string(colours + drawing.height));
  }
  std::map<std::string, uint32_t> palette;
  for (int i = 0; i < colours; ++i) {
    const auto& [line, lineNumber] = strings[size_t(1 + i)];
    Location at{path, lineNumber};
    if (line.size() < size_t(perPixel)) Fail(at, "colour line is too short");
    // The key is cut by position, not by whitespace, because a space is a valid pixel character.
    std::string key = line.substr(0, size_t(perPixel));
    std::istringstream spec(line.substr(size_t(perPixel)));
    // The rest of the line is pairs of kind and colour, such as "c #FF0000 m black".
    std::map<std::string, std::string> byKind;
    std::string kind, value;
    while (spec >> kind >> value) byKind[kind] = value;
    // Colour is preferred, then monochrome, then the grey scales. Other kinds, such as symbolic
    // names, are not used.
    const char* preferred[] = {"c", "m", "g", "g4"};
    std::string chosen;
    for (const char* k : preferred) {
      if (byKind.count(k)) {
        chosen = byKind[k];
        break;
      }
    }
    uint32_t argb = 0;
    if (chosen.empty() || !ParseColour(chosen, argb)) Fail(at, "colour '" + chosen + "' is not #RGB hex, None or a basic name");
    // A repeated key would otherwise silently replace the earlier colour.
    if (palette.count(key)) Fail(at, "colour '" + key + "' is defined twice");
    palette[key] = argb;
  }
  drawing.pixels.reserve(size_t(drawing.width) * size_t(drawing.height));
  for (int row = 0; row < drawing.height; ++row) {
    const auto& [line, lineNumber] = strings[size_t(1 + colours + row)];
    Location at{path, lineNumber};
    // The exact length ensures that every substr below yields a full key.
    if (line.size() != size_t(drawing.width * perPixel)) {
      Fail(at, "pixel row has " + std::to_string(line.size()) + " characters, not " +
                   std::to_string(drawing.width * perPixel));
    }
    for (int x = 0; x < drawing.width; ++x) {
      // With two characters per pixel, x = 3 looks up characters 6 and 7 of the row.
      auto found = palette.find(line.substr(size_t(x * perPixel), size_t(perPixel)));
      if (found == palette.end()) Fail(at, "pixel '" + line.substr(size_t(x * perPixel), size_t(perPixel)) + "' has no colour");
      drawing.pixels.push_back(found->second);
    }
  }
  return drawing;
}

// Writes exactly 40 bytes, the size stated in the first field. A negative height keeps its bit
// pattern through the cast, so a top-down image stays marked as one.
void WriteInfoHeader(ByteWriter& out, int32_t width, int32_t height, uint16_t bits, uint32_t imageSize,
                     uint32_t coloursUsed) {
  out.dword(40);
  out.dword(uint32_t(width));
  out.dword(uint32_t(height));
  out.word(1);  // planes
  out.word(bits);
  out.dword(0);  // BI_RGB
  out.dword(imageSize);
  out.dword(0);  // pixels per metre, x and y
  out.dword(0);
  out.dword(coloursUsed);
  out.dword(0);  // important colours
}

std::vector<uint8_t> BitmapFromXpm(const std::string& path, const Location& where) {
  Drawing drawing = ParseXpm(path, where);
  // Alpha is 0 just for None, and the 24-bit rows written below have no place for it.
  for (uint32_t pixel : drawing.pixels) {
    if ((pixel >> 24) == 0) Fail({path, 0}, "a bitmap has no transparent colour (None); draw a mask bitmap instead");
  }
  // Rounds the row up to a multiple of 4 bytes: 5 pixels take 15 bytes, so 16 with one byte of
  // padding.
  uint32_t stride = (uint32_t(drawing.width) * 3 + 3) & ~3u;
  ByteWriter out;
  WriteInfoHeader(out, drawing.width, drawing.height, 24, stride * uint32_t(drawing.height), 0);
  for (int row = drawing.height - 1; row >= 0; --row) {  // bottom-up rows
    for (int x = 0; x < drawing.width; ++x) {
      uint32_t pixel = drawing.pixels[size_t(row) * size_t(drawing.width) + size_t(x)];
      // DIB pixels are stored blue, green, red, the low byte of the ARGB value first.
      out.byte(uint8_t(pixel));
      out.byte(uint8_t(pixel >> 8));
      out.byte(uint8_t(pixel >> 16));
    }
    for (uint32_t pad = uint32_t(drawing.width) * 3; pad < stride; ++pad) out.byte(0);
  }
  return out.bytes();
}

// The result drops the 14-byte file header and any gap before the pixels, since in a packed DIB
// the table and rows follow the info header directly.
std::vector<uint8_t> BitmapFromBmp(const std::string& path, const Location& where) {
  std::string file = ReadWhole(path, where);
  Location at{path, 0};
  // 54 bytes cover each fixed header field read below, the last ending at offset 50.
  if (file.size() < 14 + 40 || file[0] != 'B' || file[1] != 'M') Fail(at, "not a BMP file");
  uint32_t pixelsAt = Le(file, 10, 4);
  uint32_t headerSize = Le(file, 14, 4);
  // The two longer headers begin with the same 40 bytes. Their extra fields are left out, as the
  // output header is always the short one.
  if (headerSize != 40 && headerSize != 108 && headerSize != 124) {
    Fail(at, "BMP header of " + std::to_string(headerSize) + " bytes is not supported (use a Windows 3 BMP)");
  }
  if (file.size() < 14 + size_t(headerSize)) Fail(at, "BMP header is truncated");
  int32_t width = int32_t(Le(file, 18, 4));
  int32_t height = int32_t(Le(file, 22, 4));
  uint16_t planes = uint16_t(Le(file, 26, 2));
  uint16_t bits = uint16_t(Le(file, 28, 2));
  uint32_t compression = Le(file, 30, 4);
  uint32_t coloursUsed = Le(file, 46, 4);
  // A negative height means top-down rows and is allowed. Bounding it here also keeps the negation
  // below from overflowing.
  if (width < 1 || width > kMaxBitmapSide || height == 0 || height < -kMaxBitmapSide || height > kMaxBitmapSide) {
    Fail(at, "BMP size must be 1 to 4096 pixels each way");
  }
  if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
    Fail(at, "BMP must have one plane of 1, 4, 8, 16, 24 or 32 bits");
  }
  if (compression != 0) Fail(at, "compressed BMP files are not supported");
  uint32_t maxColours = bits <= 8 ? 1u << bits : 0;
  // Above 8 bits a table exists only if the file states a count, and it is then carried along.
  uint32_t colours = coloursUsed ? coloursUsed : maxColours;
  if (bits <= 8 && colours > maxColours) Fail(at, "BMP colour table is larger than its bit depth allows");
  if (bits > 8 && coloursUsed > 256) Fail(at, "BMP colour table is too large");
  size_t tableAt = 14 + headerSize;
  size_t tableEnd = tableAt + size_t(colours) * 4;
  // 10 pixels at 4 bits are 40 bits, which rounds up to two 32-bit units, 8 bytes.
  uint32_t stride = ((uint32_t(width) * bits + 31) / 32) * 4;
  uint32_t imageSize = stride * uint32_t(height < 0 ? -height : height);
  // pixelsAt is compared with the file size before the subtraction, which would wrap otherwise.
  // Pixels that start inside the table are refused too.
  if (tableEnd > file.size() || pixelsAt < tableEnd || pixelsAt > file.size() ||
      file.size() - pixelsAt < imageSize) {
    Fail(at, "BMP file is truncated");
  }
  ByteWriter out;
  // coloursUsed is passed on as the file had it, so a reader works out the same table length as
  // was copied here, including 0 for a full table.
  WriteInfoHeader(out, width, height, bits, imageSize, coloursUsed);
  out.raw(file.substr(tableAt, tableEnd - tableAt));
  out.raw(file.substr(pixelsAt, imageSize));
  return out.bytes();
}

}  // namespace

// The extension alone chooses the reader; the contents are then checked by that reader.
std::vector<uint8_t> LoadBitmapSource(const std::string& path, const Location& where) {
  if (EndsWithNoCase(path, ".xpm")) return BitmapFromXpm(path, where);
  if (EndsWithNoCase(path, ".bmp")) return BitmapFromBmp(path, where);
  Fail(where, "a bitmap comes from a .bmp or .xpm file");
}

// LoadIconFile returns the finished layout, so its result goes straight out. An XPM is laid out
// here in the same form.
std::vector<uint8_t> LoadPointerSource(const std::string& path, const Location& where) {
  if (EndsWithNoCase(path, ".ico")) return LoadIconFile(path, false, where);
  if (EndsWithNoCase(path, ".cur")) return LoadIconFile(path, true, where);
  if (!EndsWithNoCase(path, ".xpm")) Fail(where, "icons and cursors come from .xpm, .ico or .cur files");
  Drawing drawing = ParseXpm(path, where);
  // ParseXpm allows sides up to 4096, so the tighter pointer limit has to be applied afterwards.
  if (drawing.width > kMaxPointerSide || drawing.height > kMaxPointerSide) {
    Fail({path, 0}, "icons and cursors are at most 256 pixels each way");
  }
  // A missing hot spot becomes 0, 0; the upper bound is checked next, before the values are
  // narrowed to words.
  int hotX = drawing.hotX < 0 ? 0 : drawing.hotX;
  int hotY = drawing.hotY < 0 ? 0 : drawing.hotY;
  if (hotX >= drawing.width || hotY >= drawing.height) Fail({path, 0}, "the hot spot lies outside the image");
  ByteWriter out;
  out.word(uint16_t(drawing.width));
  out.word(uint16_t(drawing.height));
  out.word(uint16_t(hotX));
  out.word(uint16_t(hotY));
  // The drawing is already top-down with alpha 0 or 0xFF, so its pixels need no conversion.
  for (uint32_t pixel : drawing.pixels) out.dword(pixel);
  return out.bytes();
}

}  // namespace rc
