// Repainting a full 1024x768 file list (45 rows of 80 cells of mixed cp932
// text) through TabbedTextOut on a window context and through the engine's
// tabbed output with its glyph cache, each against
// rendering the same glyphs with FreeType directly into the same buffer
// (FT_Load_Char + render + blend, no cache) in the same run. Prints the median
// frame times and their ratios (target: 0.5 or less).
#include "gdi/font_object.h"
#include "gdi/text_run.h"
#include "gdi/window_dc.h"

#include "win16/gdi.h"

#include "win16/font.h"
#include "win16/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Measures how long one repaint of a text list takes by three routes that share a single pixel
// buffer: TabbedTextOut on a window context, the engine's TabbedRun, and FreeType called for each
// character. The rows are built once and fitted to a fixed width, so all routes draw the same
// strings. The two engine routes run once untimed, then every round times all three in turn, each
// starting with the same background fill. The medians give the ratios, and the TabbedTextOut ratio
// alone decides the exit code.
constexpr int kWidth = 1024, kHeight = 768, kRows = 45, kCells = 80, kRounds = 15;
constexpr uint32_t kBack = 0xFFFFFF, kText = 0x000000;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // The vector arrives by value, so sorting leaves the caller's samples in order. With 15 rounds
  // this picks index 7, the true middle; the vector must not be empty.
  return v[v.size() / 2];
}

// One list row: a name of mixed kana, kanji and ASCII, then size, date and
// time columns, 80 cells in all.
std::string Row(int n) {
  static const char* names[] = {u8"ファイル一覧表示", u8"README", u8"設定ﾌｧｲﾙ", u8"画像データ",
                                u8"ﾃﾞｨﾚｸﾄﾘ", u8"日本語の長い名前のファイル", u8"KOVRA16", u8"表示能力"};
  static const char* exts[] = {"TXT", "EXE", "INI", "BMP", "LZH", "DOC", "ZIP", "DAT"};
  char line[256];
  // Stepping exts by 3 modulo 8 visits all eight extensions in eight rows. Row 3, for instance,
  // takes names[3] and exts[1], giving 003.EXE, size 37035, 99-04-04 and 03:03.
  std::snprintf(line, sizeof line, "%s%03d.%s\t%10d\t99-%02d-%02d\t%02d:%02d\t%s", names[n % 8], n, exts[(n * 3) % 8],
                n * 12345 % 9999999, n % 12 + 1, n % 28 + 1, n % 24, n % 60, u8"［書庫］①髙﨑～");
  return Utf8ToCp932(line);
}

// Stops in pixels for 8-pixel cells: 272, 368, 448 and 504. The engine, the API call and the peer
// all read this array, so their columns line up.
const int kStops[] = {8 * 34, 8 * 46, 8 * 56, 8 * 63};

// Fills a row up to exactly 80 cells (tabs expanded), or cuts it there.
std::string FitRow(gdi::Font& font, std::string row) {
  static const std::string filler = Utf8ToCp932(u8" 表示ABCｶﾅ漢字①");
  gdi::TabStops tabs{kStops, 4, 0};
  // With an average width of 8 pixels the limit is 640. TabbedRun gets no surface or clip here,
  // and its result serves purely as the measured width.
  const int limit = kCells * font.Metrics().tmAveCharWidth;
  while (gdi::TabbedRun(nullptr, nullptr, font, 0, 0, row, tabs, {}) > limit) row.resize(Cp932Prev(row.c_str(), row.size()));
  // Cp932Next steps over whole characters, so a double-byte one is never split, and the modulo
  // restarts the filler at its end. The first character that would pass the limit ends the loop.
  for (size_t i = 0;; i = Cp932Next(filler.c_str(), i) % filler.size()) {
    std::string more = row + filler.substr(i, Cp932Next(filler.c_str(), i) - i);
    if (gdi::TabbedRun(nullptr, nullptr, font, 0, 0, more, tabs, {}) > limit) break;
    row = more;
  }
  return row;
}

struct Peer {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int half = 0, ascent = 0;
};

// The peer: what drawing these characters costs without a cache.
void PeerPaint(Peer& peer, gdi::Surface& s, const std::vector<std::string>& rows, int rowHeight) {
  for (int r = 0; r < kRows; ++r) {
    const std::string& text = rows[r];
    int y = r * rowHeight;
    int pen = 0;
    for (size_t i = 0; i < text.size();) {
      unsigned code = gdi::NextCode(text, i);
      if (code == '\t') {
        // A stop must lie strictly beyond the pen: from 272 a tab goes to 368. If next still
        // equals pen, no stop is left and the tab advances eight half cells, so 600 becomes 664
        // when half is 8.
        int next = pen;
        for (int stop : kStops)
          if (stop > pen) {
            next = stop;
            break;
          }
        pen = next == pen ? pen + 8 * peer.half : next;
        continue;
      }
      int advance = code >= 0x100 ? 2 * peer.half : peer.half;
      // A glyph that fails to load is left out, but the pen still advances below, so the rest of
      // the row keeps its columns.
      if (FT_Load_Char(peer.face, Cp932CharToUnicode(code), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
        FT_GlyphSlot g = peer.face->glyph;
        // The advance is in 26.6 fixed point, so adding 32 and shifting by 6 rounds it to pixels.
        // The spare width is split in two: a 14-pixel advance in a 16-pixel cell moves the glyph
        // right by 1.
        int left = pen + g->bitmap_left + (advance - static_cast<int>((g->advance.x + 32) >> 6)) / 2;
        int top = y + peer.ascent - g->bitmap_top;
        for (unsigned by = 0; by < g->bitmap.rows; ++by) {
          int py = top + static_cast<int>(by);
          // Glyph rows are cut to this list row without its last line, which stays background as
          // the gap to the next row.
          if (py < y || py >= y + rowHeight - 1 || py >= s.height) continue;
          const unsigned char* src = g->bitmap.buffer + by * g->bitmap.pitch;
          uint32_t* dst = s.Row(py);
          for (unsigned bx = 0; bx < g->bitmap.width; ++bx) {
            int px = left + static_cast<int>(bx);
            if (px < 0 || px >= s.width || !src[bx]) continue;
            dst[px] = gdi::Blend(dst[px], kText, src[bx]);
          }
        }
      }
      pen += advance;
    }
  }
}

}  // namespace

int main() {
  LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e");  // ＭＳ ゴシック
  auto font = gdi::Font::Create(lf);
  if (!font) {
    std::fprintf(stderr, "text_paint_bench: no font\n");
    return 1;
  }
  const int rowHeight = kHeight / kRows;  // 17: the 16 px cell and a pixel between rows
  std::vector<std::string> rows;
  for (int r = 0; r < kRows; ++r) rows.push_back(FitRow(*font, Row(r)));

  // The surface below keeps a raw pointer into this vector, so it must not be resized while any of
  // the three routes still paints.
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  gdi::Surface surface{pixels.data(), kWidth, kHeight, kWidth};
  gdi::ClipList clip(surface);
  gdi::TabStops tabs{kStops, 4, 0};
  gdi::TextColors colors{kText, kBack, false};

  Peer peer;
  // The peer opens the same font file and face index that the engine chose, so both draw the same
  // outlines.
  if (FT_Init_FreeType(&peer.library) != 0 ||
      FT_New_Face(peer.library, font->Face().path.c_str(), font->Face().index, &peer.face) != 0) {
    std::fprintf(stderr, "text_paint_bench: FreeType could not open %s\n", font->Face().path.c_str());
    return 1;
  }
  // A width of 0 tells FreeType to use the height for both. Size, cell width and ascent come from
  // the engine's font to keep the glyphs comparable.
  FT_Set_Pixel_Sizes(peer.face, 0, static_cast<FT_UInt>(font->PixelSize()));
  peer.half = font->Metrics().tmAveCharWidth;
  peer.ascent = font->Metrics().tmAscent;

  auto engineFrame = [&] {
    std::fill(pixels.begin(), pixels.end(), kBack);
    for (int r = 0; r < kRows; ++r) gdi::TabbedRun(&surface, &clip, *font, 0, r * rowHeight, rows[r], tabs, colors);
  };
  auto peerFrame = [&] {
    std::fill(pixels.begin(), pixels.end(), kBack);
    PeerPaint(peer, surface, rows, rowHeight);
  };

  HDC dc = gdi::CreateWindowDC(surface, 0, 0, clip);
  HFONT hfont = CreateFontIndirect(&lf);
  HGDIOBJ oldFont = SelectObject(dc, hfont);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  auto apiFrame = [&] {
    std::fill(pixels.begin(), pixels.end(), kBack);
    for (int r = 0; r < kRows; ++r)
      TabbedTextOut(dc, 0, r * rowHeight, rows[r].c_str(), static_cast<int>(rows[r].size()), 4, kStops, 0);
  };

  engineFrame();  // the first paint fills the cache; repaints are what is measured
  apiFrame();
  std::vector<double> engine, direct, api;
  for (int round = 0; round < kRounds; ++round) {
    // The three routes run back to back in each round, so a slow spell of the machine tends to
    // affect them all rather than one set of samples.
    auto t0 = std::chrono::steady_clock::now();
    engineFrame();
    auto t1 = std::chrono::steady_clock::now();
    peerFrame();
    auto t2 = std::chrono::steady_clock::now();
    apiFrame();
    auto t3 = std::chrono::steady_clock::now();
    engine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    direct.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    api.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
  }
  // The old font goes back in first, so that hfont is no longer selected when it is deleted.
  SelectObject(dc, oldFont);
  DeleteObject(hfont);
  gdi::ReleaseWindowDC(dc);
  size_t bytes = 0;
  for (const std::string& row : rows) bytes += row.size();
  double e = Median(engine), d = Median(direct), a = Median(api);
  std::printf("text_paint: %d rows x %d cells (%zu cp932 bytes) into %dx%d, %zu glyphs cached\n", kRows, kCells, bytes,
              kWidth, kHeight, font->CachedGlyphs());
  std::printf("  TabbedTextOut on a window context: %8.3f ms per repaint\n", a);
  std::printf("  engine (TabbedRun, glyph cache):  %8.3f ms per repaint\n", e);
  std::printf("  FreeType directly, no cache:      %8.3f ms per repaint\n", d);
  std::printf("  ratio TabbedTextOut/direct: %.3f (target <= 0.5)\n", a / d);
  std::printf("  ratio engine/direct:        %.3f\n", e / d);
  FT_Done_Face(peer.face);
  FT_Done_FreeType(peer.library);
  return a / d <= 0.5 ? 0 : 1;
}
