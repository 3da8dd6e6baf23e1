// Icons and cursors: the system's icons, those compiled from .ico and .cur
// files, the shared handles LoadIcon and LoadCursor give, and DrawIcon
// leaving the transparent parts alone.
#include "gdi_canvas.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

namespace {

using gdi_test::MemoryCanvas;

const COLORREF kGround = RGB(0x40, 0x80, 0x40);  // a colour none of the icons uses
const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0),
               kWhite = RGB(255, 255, 255), kYellow = RGB(255, 255, 0);

// A 40 x 40 canvas with `icon` drawn at (2, 3).
struct Drawn {
  MemoryCanvas canvas{40, 40, 32, kGround};
  explicit Drawn(HICON icon) { result = DrawIcon(canvas.dc, 2, 3, icon); }
  COLORREF At(int x, int y) const { return GetPixel(canvas.dc, 2 + x, 3 + y); }
  BOOL result;
};

TEST(SystemIcons, EachNumberGivesItsOwnPictureWithATransparentCorner) {
  struct Case {
    LPCSTR id;
    int x, y;
    COLORREF colour;  // at (x, y) of the icon
  };
  const Case cases[] = {
      {IDI_APPLICATION, 16, 20, kWhite},  // the client area of the little window
      {IDI_HAND, 4, 16, kRed},
      {IDI_QUESTION, 16, 7, kBlue},
      {IDI_EXCLAMATION, 16, 25, kBlack},  // the dot of the mark
      {IDI_EXCLAMATION, 10, 25, kYellow},
      {IDI_ASTERISK, 6, 16, kBlue},
      {IDI_ASTERISK, 15, 20, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(c.id));
    HICON icon = LoadIcon(nullptr, c.id);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, c.id), icon);  // one shared handle
    Drawn d(icon);
    EXPECT_TRUE(d.result);
    EXPECT_EQ(d.At(c.x, c.y), c.colour);
    EXPECT_EQ(d.At(0, 0), kGround);
    EXPECT_EQ(d.At(32, 16), kGround);  // nothing beyond its 32 pixels
  }
  EXPECT_NE(LoadIcon(nullptr, IDI_HAND), LoadIcon(nullptr, IDI_ASTERISK));
  // Icons and standard cursors of the same number stay apart.
  EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), LoadCursor(nullptr, IDC_ARROW));
}

TEST(SystemIcons, UnknownNamesLoadNothing) {
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(32517)), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, "NoSuchIcon"), nullptr);
  EXPECT_EQ(LoadIcon(nullptr, nullptr), nullptr);
  EXPECT_EQ(LoadCursor(nullptr, "NoSuchCursor"), nullptr);
  MemoryCanvas canvas(4, 4);
  EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, MAKE_HANDLE(HICON, 12345)));
  EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, nullptr));
  EXPECT_FALSE(DestroyIcon(MAKE_HANDLE(HICON, 12345)));
  EXPECT_FALSE(DestroyCursor(MAKE_HANDLE(HCURSOR, 12345)));
}

TEST(ResourceIcons, TheNameOrNumberGivesTheLargeImageOfTheFile) {
  HICON icon = LoadIcon(nullptr, "TwoSizes");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(nullptr, "twosizes"), icon);  // names ignore case
  HICON numbered = LoadIcon(nullptr, MAKEINTRESOURCE(77));
  ASSERT_NE(numbered, nullptr);
  EXPECT_EQ(LoadIcon(nullptr, "#77"), numbered);

  // The file's 32 x 32 image, not its 16 x 16 green one: red left, blue
  // right, its top right corner transparent.
  Drawn d(icon);
  EXPECT_TRUE(d.result);
  EXPECT_EQ(d.At(0, 0), kRed);
  EXPECT_EQ(d.At(15, 31), kRed);
  EXPECT_EQ(d.At(16, 31), kBlue);
  EXPECT_EQ(d.At(31, 8), kBlue);
  EXPECT_EQ(d.At(24, 0), kGround);
  EXPECT_EQ(d.At(31, 7), kGround);
  EXPECT_EQ(d.At(32, 20), kGround);

  // Shared icons stay usable after DestroyIcon.
  EXPECT_TRUE(DestroyIcon(icon));
  Drawn again(icon);
  EXPECT_EQ(again.At(0, 0), kRed);
}

TEST(ResourceIcons, ADialogsSystemIconNumberFallsBackToTheSystemIcon) {
  HINSTANCE program = MAKE_HANDLE(HINSTANCE, 1);  // any handle that is not a library's
  EXPECT_EQ(LoadIcon(program, MAKEINTRESOURCE(32515)), LoadIcon(nullptr, IDI_EXCLAMATION));
  EXPECT_EQ(LoadIcon(program, MAKEINTRESOURCE(32516)), LoadIcon(nullptr, IDI_ASTERISK));
  EXPECT_EQ(LoadIcon(program, "TwoSizes"), LoadIcon(nullptr, "TwoSizes"));
  EXPECT_EQ(LoadIcon(program, MAKEINTRESOURCE(32517)), nullptr);
}

TEST(ResourceCursors, ACursorFileKeepsItsHotSpotAndTransparency) {
  HCURSOR cross = LoadCursor(nullptr, "Cross");
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(LoadCursor(nullptr, "CROSS"), cross);
  EXPECT_EQ(LoadIcon(nullptr, "Cross"), nullptr);  // a cursor is no icon
  EXPECT_EQ(HANDLE_VALUE(LoadCursor(nullptr, IDC_WAIT)), 32514u);

  // The compiled cursor holds the file's hot spot.
  HRSRC found = FindResource(nullptr, "Cross", RT_CURSOR);
  ASSERT_NE(found, nullptr);
  HGLOBAL loaded = LoadResource(nullptr, found);
  ImageTemplate image;
  ASSERT_TRUE(ReadImageTemplate(LockResource(loaded), SizeofResource(nullptr, found), &image));
  UnlockResource(loaded);
  FreeResource(loaded);
  EXPECT_EQ(image.width, 8);
  EXPECT_EQ(image.height, 8);
  EXPECT_EQ(image.hotX, 3);
  EXPECT_EQ(image.hotY, 5);

  Drawn d(cross);
  EXPECT_EQ(d.At(3, 1), kBlack);
  EXPECT_EQ(d.At(1, 5), kBlack);
  EXPECT_EQ(d.At(1, 1), kWhite);
  EXPECT_EQ(d.At(0, 0), kGround);
  EXPECT_EQ(d.At(7, 3), kGround);

  HostResetWindowSystem();
  HCURSOR before = SetCursor(cross);
  EXPECT_EQ(GetCursor(), cross);
  SetCursor(before);
  EXPECT_TRUE(DestroyCursor(cross));
  EXPECT_TRUE(DestroyCursor(LoadCursor(nullptr, IDC_ARROW)));
}

}  // namespace
