// The colour button: the bound colour drawn as a filled rectangle with a
// black outline, the working colour stored on OK only.
#include "dialog_support.h"

#include "framework/w_odraw.h"

#include <cstddef>

namespace {

using dlg::Key;

struct Colours {
  uint32_t first;
  uint32_t second;
};

const W_ControlMapEntry kMap[] = {
    {MakeControl<W_ColorButton>, 140, offsetof(Colours, first), sizeof(uint32_t)},
    {MakeControl<W_ColorButton>, 141, offsetof(Colours, second), sizeof(uint32_t)},
    {nullptr, 0, 0, 0},
};

// A COLORREF (0x00BBGGRR) as the framebuffer holds it (0x00RRGGBB).
uint32_t Pixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// The centre and the left edge's middle of control `id`, in pixels of the dialog's surface.
struct Spots {
  uint32_t inside = 0, edge = 0;
};

Spots Look(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
  ScreenToClient(dialog, &topLeft);
  ScreenToClient(dialog, &bottomRight);
  HostFramebuffer fb;
  Spots s;
  if (!HostHeadlessSurface(dialog, &fb)) return s;
  int midY = (topLeft.y + bottomRight.y) / 2;
  s.inside = fb.At((topLeft.x + bottomRight.x) / 2, midY);
  s.edge = fb.At(topLeft.x, midY);
  return s;
}

class DialogColor : public dlg::Fixture {};

TEST_F(DialogColor, EachButtonShowsItsBoundColourInsideABlackOutline) {
  Colours c{RGB(0x20, 0x80, 0xE0), RGB(0xFF, 0xFF, 0x00)};
  W_Dlg d("BindDialog", owner, kMap, &c);
  Spots first, second;
  dlg::WhileShown({[&](HWND h) {
    first = Look(h, 140);
    second = Look(h, 141);
    Key(VK_ESCAPE);
  }});
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(first.inside, Pixel(RGB(0x20, 0x80, 0xE0)));
  EXPECT_EQ(first.edge, 0u);
  EXPECT_EQ(second.inside, Pixel(RGB(0xFF, 0xFF, 0x00)));
  EXPECT_EQ(second.edge, 0u);
}

TEST_F(DialogColor, TheWorkingColourReachesTheVariableOnOkOnly) {
  struct Case {
    const char* name;
    int endKey;
    Colours after;
  };
  const Case cases[] = {
      {"OK", VK_RETURN, {RGB(1, 2, 3), RGB(0, 0, 0xFF)}},
      {"Cancel", VK_ESCAPE, {RGB(0x10, 0x10, 0x10), RGB(0, 0, 0xFF)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Colours c{RGB(0x10, 0x10, 0x10), RGB(0, 0, 0xFF)};
    W_Dlg d("BindDialog", owner, kMap, &c);
    Spots redrawn;
    dlg::WhileShown({[&](HWND h) {
                       auto* button = dynamic_cast<W_ColorButton*>(d.ControlObject(140));
                       ASSERT_NE(button, nullptr);
                       EXPECT_EQ(button->Color(), RGB(0x10, 0x10, 0x10));
                       button->SetColor(RGB(1, 2, 3));
                       (void)h;
                     },
                     [&](HWND h) {
                       redrawn = Look(h, 140);
                       Key(k.endKey);
                     }});
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(redrawn.inside, Pixel(RGB(1, 2, 3)));
    EXPECT_EQ(c.first, k.after.first);
    EXPECT_EQ(c.second, k.after.second);
  }
}

}  // namespace
