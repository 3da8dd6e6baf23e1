// The colour button: the bound colour drawn as a filled rectangle with a
// black outline, a click that chooses a colour through the colour dialog,
// and the working colour stored on OK only.
#include "dialog_common.h"
#include "dialog_support.h"

#include "framework/w_odraw.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace {

using dlg::Key;

// The tests bind colour buttons to plain 32-bit variables and check three things: the pixels
// drawn, the button's working colour and the variable after the dialog ends. Steps are handed to
// WhileShown before Create is called, they run while the dialog is up, and the last one sends the
// key that ends it. What the steps saw goes into locals that are checked once Create has returned.
// Where the colour dialog opens, a hook set through Answer replies at once and records the
// request, so Answer must also come before Create.
struct Colours {
  uint32_t first;
  uint32_t second;
};

// The offsets tie control 140 to first and control 141 to second, so a dialog given this map must
// also be given a Colours. The entry with a null maker ends the list.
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

// Finds its two points from the control's real window rectangle, so the tests hold no layout
// numbers. GetWindowRect gives screen coordinates while the surface is indexed from the dialog's
// client corner, hence the two conversions.
Spots Look(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
  ScreenToClient(dialog, &topLeft);
  ScreenToClient(dialog, &bottomRight);
  HostFramebuffer fb;
  Spots s;
  // Without a surface both pixels stay 0. That equals the black expected of the outline, so the
  // check of the inside colour is what exposes a failed look.
  if (!HostHeadlessSurface(dialog, &fb)) return s;
  int midY = (topLeft.y + bottomRight.y) / 2;
  s.inside = fb.At((topLeft.x + bottomRight.x) / 2, midY);
  // The left side of a RECT belongs to the window, so this reads the outermost column, where the
  // outline lies.
  s.edge = fb.At(topLeft.x, midY);
  return s;
}

class DialogColor : public dlg::Fixture {
 protected:
  // Its destructor removes the hook, so answers set by one test do not reach the next.
  dlg::CommonDialogs dialogs;
};

TEST_F(DialogColor, EachButtonShowsItsBoundColourInsideABlackOutline) {
  Colours c{RGB(0x20, 0x80, 0xE0), RGB(0xFF, 0xFF, 0x00)};
  W_Dlg d("BindDialog", owner, kMap, &c);
  Spots first, second;
  // The pixels are read before Escape is sent, because the window is needed for Look and Create
  // returns only after the dialog has ended.
  dlg::WhileShown({[&](HWND h) {
    first = Look(h, 140);
    second = Look(h, 141);
    Key(VK_ESCAPE);
  }});
  ASSERT_TRUE(d.Create());
  // Red and blue swap places: RGB(0x20, 0x80, 0xE0) is the COLORREF 0x00E08020, and Pixel turns it
  // into 0x002080E0.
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
  // Both rows make the same change to the first button and differ in the end key. The second
  // colour is never touched, so it must come back unchanged even when OK writes the variables.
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
                       // A failed ASSERT leaves this lambda alone, not the test. The next step
                       // still sends the end key, so the dialog does not stay open.
                       ASSERT_NE(button, nullptr);
                       EXPECT_EQ(button->Color(), RGB(0x10, 0x10, 0x10));
                       button->SetColor(RGB(1, 2, 3));
                       (void)h;
                     },
                     [&](HWND h) {
                       // The button must show the new colour while the dialog is still open,
                       // before OK or Cancel has decided what is stored.
                       redrawn = Look(h, 140);
                       Key(k.endKey);
                     }});
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(redrawn.inside, Pixel(RGB(1, 2, 3)));
    EXPECT_EQ(c.first, k.after.first);
    EXPECT_EQ(c.second, k.after.second);
  }
}

// Clicks the middle of control `id` of dialog `d` with the left button.
void Click(HWND d, int id) {
  // The mouse calls take the screen coordinates that GetWindowRect returns, so there is no
  // conversion here as there is in Look. Press and release share one point, which makes them a
  // click on the button.
  RECT r;
  GetWindowRect(GetDlgItem(d, id), &r);
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  HostHeadlessMouse(x, y, HostMouseButton::Left, true);
  HostHeadlessMouse(x, y, HostMouseButton::Left, false);
}

TEST_F(DialogColor, ClickingAColourButtonChoosesItsColourWhichOkStores) {
  struct Case {
    const char* name;
    CommonDialogAnswer answer;
    int endKey;
    // The button's colour just before the end key, kept apart from the stored one because they can
    // differ: after a choice and then Cancel, working is RGB(9, 8, 7) while the variable still
    // holds RGB(0x40, 0x50, 0x60).
    COLORREF working;
    uint32_t stored;
  };
  const Case cases[] = {
      {"chosen and OK", dlg::ColourAnswer(RGB(9, 8, 7)), VK_RETURN, RGB(9, 8, 7), RGB(9, 8, 7)},
      {"chosen, then Cancel of the dialog", dlg::ColourAnswer(RGB(9, 8, 7)), VK_ESCAPE, RGB(9, 8, 7),
       RGB(0x40, 0x50, 0x60)},
      {"the colour dialog cancelled", CommonDialogAnswer{}, VK_RETURN, RGB(0x40, 0x50, 0x60),
       RGB(0x40, 0x50, 0x60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts the case with an empty record and its own answer, so the count of one request below
    // covers this case alone.
    dialogs.Answer({c.answer});
    Colours colours{RGB(0x40, 0x50, 0x60), RGB(1, 1, 1)};
    W_Dlg d("BindDialog", owner, kMap, &colours);
    COLORREF working = 0;
    HWND dialog = nullptr, activeAfter = nullptr, button = nullptr;
    dlg::WhileShown({[&](HWND h) {
                       dialog = h;
                       button = GetDlgItem(h, 140);
                       Click(h, 140);
                     },
                     [&](HWND) {
                       // Read in a later step than the click, when the colour dialog has been
                       // answered. The bound dialog must be active again by then.
                       activeAfter = GetActiveWindow();
                       working = dynamic_cast<W_ColorButton*>(d.ControlObject(140))->Color();
                       Key(c.endKey);
                     }});
    ASSERT_TRUE(d.Create());
    // Must stop the test on a wrong count, since the lines below index the first request.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, CommonDialogKind::ChooseColor);
    EXPECT_EQ(dialogs.asked[0].flags, static_cast<DWORD>(CC_RGBINIT));
    // The colour dialog is owned by the button that was clicked, not by the dialog around it.
    EXPECT_EQ(dialogs.asked[0].owner, button);
    EXPECT_EQ(dialogs.asked[0].color, RGB(0x40, 0x50, 0x60));
    // The request carries 16 custom colours. The first is the button's current colour and the
    // other 15 are black.
    std::vector<COLORREF> custom(16, 0);
    custom[0] = RGB(0x40, 0x50, 0x60);
    EXPECT_EQ(dialogs.asked[0].custom, custom);
    EXPECT_EQ(activeAfter, dialog);
    EXPECT_EQ(working, c.working);
    EXPECT_EQ(colours.first, c.stored);
    EXPECT_EQ(colours.second, RGB(1, 1, 1));
  }
}


TEST_F(DialogColor, TheDefaultSortDialogsColourButtonsShowTheirColoursAndClickOnlyTheirOwn) {
  // One colour per owner-drawn button of the program's template.
  const int ids[] = {5301, 5302, 5303, 5304, 5305, 5306, 5311, 5318};
  uint32_t colours[std::size(ids)];
  std::vector<W_ControlMapEntry> map;
  for (size_t i = 0; i < std::size(ids); ++i) {
    // The index gives every button a different colour, so a mixed-up offset shows. For 5304, i is
    // 3: the colour is RGB(0x30, 0xCF, 0x80), stored at byte 12.
    colours[i] = RGB(0x10 * i, 0xFF - 0x10 * i, 0x80);
    map.push_back({MakeControl<W_ColorButton>, ids[i], i * sizeof(uint32_t), sizeof(uint32_t)});
  }
  // The list must be complete before map.data() is taken below, because a later push_back could
  // move the entries.
  map.push_back({nullptr, 0, 0, 0});
  dialogs.Answer({dlg::ColourAnswer(RGB(0xAA, 0xBB, 0xCC))});
  W_Dlg d("DialogSetDefSort", owner, map.data(), colours);
  std::vector<Spots> seen;
  dlg::WhileShown({[&](HWND h) {
                     // All the buttons are looked at before the click, so seen holds the bound
                     // colours, 5304's included.
                     for (int id : ids) seen.push_back(Look(h, id));
                     Click(h, 5304);
                   },
                   [](HWND) { Key(VK_RETURN); }});
  ASSERT_TRUE(d.Create());
  ASSERT_EQ(seen.size(), std::size(ids));
  for (size_t i = 0; i < std::size(ids); ++i) {
    SCOPED_TRACE(ids[i]);
    EXPECT_EQ(seen[i].inside, Pixel(RGB(0x10 * i, 0xFF - 0x10 * i, 0x80)));
    EXPECT_EQ(seen[i].edge, 0u);
    EXPECT_EQ(colours[i], ids[i] == 5304 ? RGB(0xAA, 0xBB, 0xCC) : RGB(0x10 * i, 0xFF - 0x10 * i, 0x80));
  }
  // One click asked for one colour, so no neighbouring button reacted to it.
  EXPECT_EQ(dialogs.asked.size(), 1u);
}

}  // namespace

// The keyboard reaches the colour too: Space on the focused colour button
// opens the colour dialog as a click does, and the button is drawn released.
TEST_F(DialogColor, SpaceOnTheFocusedColourButtonChoosesItsColour) {
  dialogs.Answer({dlg::ColourAnswer(RGB(9, 8, 7))});
  Colours colours{RGB(0x40, 0x50, 0x60), RGB(1, 1, 1)};
  W_Dlg d("BindDialog", owner, kMap, &colours);
  // With -1 every bit is set, BST_PUSHED among them, so the check below fails if the second step
  // never runs.
  LRESULT stateAfter = -1;
  dlg::WhileShown({[&](HWND h) {
                     // The key goes to the window with the focus, so the button must have it
                     // before Space is sent.
                     SetFocus(GetDlgItem(h, 140));
                     Key(VK_SPACE);
                   },
                   [&](HWND h) {
                     stateAfter = SendMessage(GetDlgItem(h, 140), BM_GETSTATE, 0, 0);
                     Key(VK_RETURN);
                   }});
  ASSERT_TRUE(d.Create());
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, CommonDialogKind::ChooseColor);
  EXPECT_EQ(stateAfter & BST_PUSHED, 0);
  EXPECT_EQ(colours.first, RGB(9, 8, 7));
}
