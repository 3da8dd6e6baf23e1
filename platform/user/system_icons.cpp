// The system's icons, drawn pixel by pixel into 32 x 32 images: the
// application window, the stop sign, the question balloon, the warning
// triangle and the information disc.
#include "user/icon_store.h"

#include <cstdlib>

namespace user {
namespace {

constexpr int kSide = 32;
constexpr DWORD kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF,
                kNavy = 0xFF000080, kYellow = 0xFFFFFF00, kGray = 0xFFC0C0C0;

struct Canvas {
  DWORD* pixels;
  void Put(int x, int y, DWORD c) {
    if (x >= 0 && y >= 0 && x < kSide && y < kSide) pixels[y * kSide + x] = c;
  }
  void Box(int left, int top, int right, int bottom, DWORD c) {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) Put(x, y, c);
    }
  }
  // A disc centred in the cell with a one-pixel rim (radii in half pixels,
  // so that the 32-pixel cell is filled symmetrically).
  void Disc(DWORD fill, DWORD rim) {
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        int dx = 2 * x + 1 - kSide, dy = 2 * y + 1 - kSide;
        int d = dx * dx + dy * dy;
        if (d <= 30 * 30) Put(x, y, fill);
        else if (d <= 32 * 32) Put(x, y, rim);
      }
    }
  }
};

void Application(Canvas& c) {
  // A window: black frame, blue caption bar, white client.
  c.Box(1, 3, 31, 29, kBlack);
  c.Box(2, 4, 30, 9, kNavy);
  c.Box(2, 9, 30, 28, kWhite);
  c.Box(3, 5, 7, 8, kGray);  // the system menu box
}

void Hand(Canvas& c) {
  c.Disc(kRed, kBlack);
  // A white cross, three pixels thick.
  for (int i = 9; i < 23; ++i) {
    for (int t = -1; t <= 1; ++t) {
      c.Put(i + t, i, kWhite);
      c.Put(i + t, 31 - i, kWhite);
    }
  }
}

void Question(Canvas& c) {
  c.Disc(kWhite, kBlack);
  // A blue question mark.
  c.Box(11, 6, 21, 9, kBlue);
  c.Box(9, 8, 13, 12, kBlue);
  c.Box(19, 8, 23, 15, kBlue);
  c.Box(15, 14, 21, 17, kBlue);
  c.Box(14, 16, 18, 21, kBlue);
  c.Box(14, 23, 18, 27, kBlue);
}

void Exclamation(Canvas& c) {
  // A yellow triangle with a black edge, pointing up.
  for (int y = 1; y < 31; ++y) {
    int half = y / 2;
    for (int x = 16 - half - 1; x <= 15 + half + 1; ++x) {
      bool edge = x <= 16 - half - 1 || x >= 15 + half + 1 || y == 30;
      c.Put(x, y, edge ? kBlack : kYellow);
    }
  }
  // A black exclamation mark.
  c.Box(14, 10, 18, 22, kBlack);
  c.Box(14, 24, 18, 28, kBlack);
}

void Asterisk(Canvas& c) {
  c.Disc(kBlue, kBlack);
  // A white "i".
  c.Box(14, 6, 18, 10, kWhite);
  c.Box(14, 13, 18, 26, kWhite);
  c.Box(12, 13, 14, 15, kWhite);
  c.Box(12, 24, 20, 26, kWhite);
}

}  // namespace

void DrawSystemIcon(int id, DWORD* pixels) {
  for (int i = 0; i < kSide * kSide; ++i) pixels[i] = 0;
  Canvas c{pixels};
  switch (id) {
    case 32512: Application(c); break;
    case 32513: Hand(c); break;
    case 32514: Question(c); break;
    case 32515: Exclamation(c); break;
    case 32516: Asterisk(c); break;
    default: break;
  }
}

}  // namespace user
