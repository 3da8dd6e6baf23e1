// The program's pictures as compiled into it: the bitmaps and masks of the
// tool bar and the drive bar, the opening picture, the icon and the drag
// cursors load, with the sizes and layout their users draw them in.
#include "support/temp_folder.h"
#include "win16/gdi.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

BITMAP SizeOf(HBITMAP bitmap) {
  BITMAP bm{};
  GetObject(bitmap, sizeof bm, &bm);
  return bm;
}

// A picture and its mask loaded by name, deleted at the end of the test.
struct PicturePair {
  PicturePair(const char* imageName, const char* maskName)
      : image(LoadBitmap(nullptr, imageName)), mask(LoadBitmap(nullptr, maskName)) {}
  ~PicturePair() {
    if (image) DeleteObject(image);
    if (mask) DeleteObject(mask);
  }
  PicturePair(const PicturePair&) = delete;
  PicturePair& operator=(const PicturePair&) = delete;
  HBITMAP image;
  HBITMAP mask;
};

// Both pictures of `pair` loaded, `width` x `height` each, the mask black
// and white.
void ExpectPairOfSize(const PicturePair& pair, int width, int height) {
  ASSERT_NE(pair.image, nullptr);
  ASSERT_NE(pair.mask, nullptr);
  BITMAP bi = SizeOf(pair.image), bm = SizeOf(pair.mask);
  EXPECT_EQ(bi.bmWidth, width);
  EXPECT_EQ(bi.bmHeight, height);
  EXPECT_EQ(bm.bmWidth, width);
  EXPECT_EQ(bm.bmHeight, height);
  EXPECT_EQ(bm.bmBitsPixel, 1);
}

// The number of white pixels of `bitmap` in the 20 x 20 cell at `left`.
int WhiteIn(HDC dc, int left) {
  int white = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = left; x < left + 20; ++x) white += GetPixel(dc, x, y) == RGB(255, 255, 255);
  }
  return white;
}

TEST(Art, TheBarBitmapsHoldOneTwentyPixelImagePerButtonWithItsMask) {
  struct Case {
    const char* image;
    const char* mask;
    int cells;
  };
  // Twenty tool bar buttons; five drive kinds (fixed, removable, network,
  // CD-ROM, RAM disk).
  const Case cases[] = {{"ToolBarBmp", "ToolBarMask", 20}, {"DriveBarBmp", "DriveBarMask", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    PicturePair pair(c.image, c.mask);
    ASSERT_NO_FATAL_FAILURE(ExpectPairOfSize(pair, 20 * c.cells, 20));
    // Every cell shows a picture, and none covers its whole cell (the
    // button face shows around it).
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, pair.mask);
    for (int cell = 0; cell < c.cells; ++cell) {
      SCOPED_TRACE(cell);
      int white = WhiteIn(dc, cell * 20);
      EXPECT_GT(white, 40);
      EXPECT_LT(white, 400);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
  }
}

TEST(Art, TheSymbolPicturesComeInTwoSizesWithMasksOfTheirSize) {
  struct Case {
    const char* image;
    const char* mask;
    int side;
  };
  // The large one for fonts taller than 17 pixels: the pane's symbol field
  // is then at least 57 pixels high, else at least 39.
  const Case cases[] = {{"KovraSymbolM", "KovraSymbolM_Rev", 48}, {"KovraSymbolS", "KovraSymbolS_Rev", 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    PicturePair pair(c.image, c.mask);
    ASSERT_NO_FATAL_FAILURE(ExpectPairOfSize(pair, c.side, c.side));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, pair.mask);
    // The picture shows in the middle; the corners are the pane's face.
    EXPECT_EQ(GetPixel(dc, c.side / 2, c.side / 2), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, c.side - 1, 0), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
  }
}

TEST(Art, TheOpeningPictureFillsTheOpeningWindow) {
  HBITMAP picture = LoadBitmap(nullptr, "KovraOpen");
  ASSERT_NE(picture, nullptr);
  BITMAP bm = SizeOf(picture);
  // The opening window is made 300 x 96 pixels and the picture is copied to
  // its top-left corner.
  EXPECT_EQ(bm.bmWidth, 300);
  EXPECT_EQ(bm.bmHeight, 96);
  EXPECT_GT(bm.bmBitsPixel, 1);
  DeleteObject(picture);
}

TEST(Art, TheIconDrawsAndTheDialogsFindItByName) {
  HICON icon = LoadIcon(nullptr, "AppIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(icon, LoadIcon(nullptr, IDI_APPLICATION));
  EXPECT_EQ(LoadIcon(MAKE_HANDLE(HINSTANCE, 1), "AppIcon"), icon);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP canvas = CreateBitmap(32, 32, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, canvas);
  RECT all{0, 0, 32, 32};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &all, magenta);
  ASSERT_TRUE(DrawIcon(dc, 0, 0, icon));
  int drawn = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) drawn += GetPixel(dc, x, y) != RGB(255, 0, 255);
  }
  EXPECT_GT(drawn, 300);                                // a picture, not a blank
  EXPECT_EQ(GetPixel(dc, 31, 0), RGB(255, 0, 255));     // with a transparent corner
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteObject(magenta);
  DeleteDC(dc);
}

TEST(Art, TheThreeDragCursorsAreDistinctWithTheArrowTipAsHotSpot) {
  struct Case {
    const char* name;
    WORD hotX, hotY;
  };
  const Case cases[] = {{"DRPFIL_SINGLE", 0, 0}, {"DRPFIL_MULTIPLE", 0, 0}, {"DRPFIL_NOTALLOWED", 15, 15}};
  std::vector<HCURSOR> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HCURSOR cursor = LoadCursor(nullptr, c.name);
    ASSERT_NE(cursor, nullptr);
    for (HCURSOR other : seen) EXPECT_NE(cursor, other);
    seen.push_back(cursor);
    HRSRC found = FindResource(nullptr, c.name, RT_CURSOR);
    HGLOBAL loaded = LoadResource(nullptr, found);
    ImageTemplate image;
    ASSERT_TRUE(ReadImageTemplate(LockResource(loaded), SizeofResource(nullptr, found), &image));
    FreeResource(loaded);
    EXPECT_EQ(image.width, GetSystemMetrics(SM_CXCURSOR));
    EXPECT_EQ(image.height, GetSystemMetrics(SM_CYCURSOR));
    EXPECT_EQ(image.hotX, c.hotX);
    EXPECT_EQ(image.hotY, c.hotY);
    // The hot spot lies on the drawing, not on a transparent pixel.
    EXPECT_EQ(image.pixels[size_t(c.hotY) * image.width + c.hotX] >> 24, 0xFFu);
  }
}

TEST(Art, TheCommittedFilesAreWhatTheScriptDraws) {
  if (std::system("python3 -c '' 2>/dev/null") != 0) GTEST_SKIP() << "python3 is not installed";
  TempFolder drawnFolder("kovra-art");
  const std::string& folder = drawnFolder.path();
  ASSERT_FALSE(folder.empty());
  std::string source = KOVRA_SOURCE_DIR;
  ASSERT_EQ(std::system(("python3 '" + source + "/tools/art/make_art.py' '" + folder + "'").c_str()), 0);
  for (const char* name : {"kovra.ico", "toolbar.bmp", "toolbar_mask.bmp", "drivebar.bmp", "drivebar_mask.bmp",
                           "drag_single.cur", "drag_multiple.cur", "drag_not_allowed.cur", "opening.bmp",
                           "symbol_m.bmp", "symbol_m_rev.bmp", "symbol_s.bmp", "symbol_s_rev.bmp",
                           "icons/kovra_16.png", "icons/kovra_22.png", "icons/kovra_24.png", "icons/kovra_32.png",
                           "icons/kovra_48.png", "icons/kovra_64.png", "icons/kovra_128.png", "icons/kovra_256.png"}) {
    SCOPED_TRACE(name);
    std::string drawn = ReadFile(folder + "/" + name);
    EXPECT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn == ReadFile(source + "/app/resources/art/" + name)) << "run tools/art/make_art.py again";
  }
}

}  // namespace
