// ChooseColor on the headless display: CC_RGBINIT's selection, keys and
// clicks over the basic and custom grids, defining a custom colour, Cancel,
// the flags that keep the defining part shut, and the test hook.
#include "commdlg_support.h"

#include "win16/commdlg.h"

#include <algorithm>

namespace {

using cdtest::ClickItem;
using cdtest::Fixture;
using cdtest::FocusItem;
using cdtest::Key;
using cdtest::WhileShown;

// Runs ChooseColor with steps queued beforehand through WhileShown, then checks the returned
// structure, the custom colours and the extended error. The call is modal, so the steps must end
// by closing the dialog, and what they observe leaves through captured locals. Request points
// lpCustColors at custom_, so whatever the dialog stores there shows in the fixture. The bad
// requests and the hook test queue no steps, as no dialog should appear.
class ChooseColorDialog : public Fixture {
 protected:
  CHOOSECOLOR Request(COLORREF initial, DWORD flags) {
    CHOOSECOLOR cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = main_;
    cc.rgbResult = initial;
    cc.lpCustColors = custom_;
    cc.Flags = flags;
    return cc;
  }

  // The colour drawn in the middle of cell `index` of grid `id`, as COLORREF.
  static COLORREF DrawnColour(HWND dlg, int id, int index) {
    HWND grid = GetDlgItem(dlg, id);
    UpdateWindow(grid);
    RECT cell{};
    EXPECT_TRUE(SendMessage(grid, CGM_CELLRECT, index, reinterpret_cast<LPARAM>(&cell)));
    POINT p{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    // The cell is in the grid's client coordinates but the surface is the dialog's, so the point
    // goes through screen coordinates.
    ClientToScreen(grid, &p);
    ScreenToClient(dlg, &p);
    HostFramebuffer fb;
    EXPECT_TRUE(HostHeadlessSurface(dlg, &fb));
    uint32_t px = fb.At(p.x, p.y);
    // Turns a pixel back into a COLORREF: 0x0A141E gives RGB(10, 20, 30).
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
  }

  // Clicks cell `index` of grid `id` (twice for a double click).
  static void ClickCell(HWND dlg, int id, int index, bool twice = false) {
    HWND grid = GetDlgItem(dlg, id);
    RECT cell{};
    SendMessage(grid, CGM_CELLRECT, index, reinterpret_cast<LPARAM>(&cell));
    cdtest::Click(grid, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, twice);
  }

  // Two distinct colours let the tests tell cell 0 from cell 1; the other fourteen are zero, which
  // is black.
  COLORREF custom_[16] = {RGB(1, 2, 3), RGB(10, 20, 30)};
};

TEST_F(ChooseColorDialog, RgbInitSelectsTheBasicColourAndTheArrowKeysMoveFromIt) {
  // Red is among the basic colours; Right then Down lands two cells on.
  COLORREF expected = 0;
  // -1 already means that nothing is selected, so -2 shows that the step never ran.
  int selectedAtStart = -2, focusAtStart = -2;
  WhileShown({[&](HWND dlg) {
    focusAtStart = GetDlgCtrlID(GetFocus());
    HWND basic = GetDlgItem(dlg, CDID_COLOR_BASIC);
    selectedAtStart = static_cast<int>(SendMessage(basic, CGM_GETSEL, 0, 0));
    ASSERT_GE(selectedAtStart, 0);
    // The grid has eight cells in a row: Right adds 1 and Down adds 8. The expected colour is read
    // off the screen, so the test needs no copy of the palette.
    expected = DrawnColour(dlg, CDID_COLOR_BASIC, selectedAtStart + 1 + 8);
    Key(VK_RIGHT);
    Key(VK_DOWN);
    Key(VK_RETURN);
  }});
  CHOOSECOLOR cc = Request(RGB(255, 0, 0), CC_RGBINIT);
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(focusAtStart, CDID_COLOR_BASIC);
  EXPECT_EQ(cc.rgbResult, expected);
  EXPECT_NE(cc.rgbResult, RGB(255, 0, 0));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(ChooseColorDialog, ACustomColourIsChosenWithTheMouseAndADoubleClickIsOk) {
  WhileShown({[&](HWND dlg) { ClickCell(dlg, CDID_COLOR_CUSTOM, 1, true); }});
  CHOOSECOLOR cc = Request(RGB(0, 0, 255), CC_RGBINIT);
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
  EXPECT_EQ(custom_[0], RGB(1, 2, 3));
}

TEST_F(ChooseColorDialog, RgbInitFindsTheColourAmongTheCustomOnesWhenNoBasicOneHasIt) {
  int basicSel = -2, customSel = -2;
  WhileShown({[&](HWND dlg) {
    basicSel = static_cast<int>(SendDlgItemMessage(dlg, CDID_COLOR_BASIC, CGM_GETSEL, 0, 0));
    customSel = static_cast<int>(SendDlgItemMessage(dlg, CDID_COLOR_CUSTOM, CGM_GETSEL, 0, 0));
    Key(VK_RETURN);
  }});
  CHOOSECOLOR cc = Request(RGB(10, 20, 30), CC_RGBINIT);
  ASSERT_TRUE(ChooseColor(&cc));
  // The basic grid has no selection, so the match is cell 1 of the custom grid.
  EXPECT_EQ(basicSel, -1);
  EXPECT_EQ(customSel, 1);
  EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
}

TEST_F(ChooseColorDialog, ADefinedColourJoinsTheCustomColoursAndIsTheResult) {
  bool defineEnabled = true;
  WhileShown({[&](HWND dlg) {
                defineEnabled = IsWindowEnabled(GetDlgItem(dlg, CDID_COLOR_DEFINE));
                ASSERT_TRUE(IsWindowVisible(GetDlgItem(dlg, CDID_COLOR_RED)));
                FocusItem(dlg, CDID_COLOR_RED);
                HostHeadlessChars("200");
                // Tab leads from red to green and then to blue. Adding waits for a step of its
                // own, after the typing.
                Key(VK_TAB);
                HostHeadlessChars("100");
                Key(VK_TAB);
                HostHeadlessChars("7");
              },
              [&](HWND dlg) { ClickItem(dlg, CDID_COLOR_ADD); },
              // Enter now would press Add again: it has the focus.
              [&](HWND dlg) { ClickItem(dlg, IDOK); }});
  CHOOSECOLOR cc = Request(RGB(0, 0, 0), CC_RGBINIT | CC_FULLOPEN);
  ASSERT_TRUE(ChooseColor(&cc));
  // CC_FULLOPEN has already opened the defining part, so its button has nothing left to do.
  EXPECT_FALSE(defineEnabled);
  EXPECT_EQ(cc.rgbResult, RGB(200, 100, 7));
  // With no custom cell selected the new colour goes to the first one and replaces what was there.
  EXPECT_EQ(custom_[0], RGB(200, 100, 7));
  EXPECT_EQ(custom_[1], RGB(10, 20, 30));
}

TEST_F(ChooseColorDialog, AddingPutsTheDefinedColourInTheSelectedCustomCell) {
  WhileShown({[&](HWND dlg) {
                // Only blue is typed. Red 10 and green 20 stay from the initial colour, which
                // gives RGB(10, 20, 255).
                FocusItem(dlg, CDID_COLOR_BLUE);
                HostHeadlessChars("255");
              },
              [&](HWND dlg) { ClickItem(dlg, CDID_COLOR_ADD); },
              [&](HWND dlg) { ClickItem(dlg, IDOK); }});
  // The initial colour is found in the second custom cell, which stays the target.
  CHOOSECOLOR cc = Request(RGB(10, 20, 30), CC_RGBINIT | CC_FULLOPEN);
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(10, 20, 255));
  EXPECT_EQ(custom_[0], RGB(1, 2, 3));
  EXPECT_EQ(custom_[1], RGB(10, 20, 255));
}

TEST_F(ChooseColorDialog, TheDefineButtonOpensThePartThatWasHidden) {
  bool hiddenBefore = false, shownAfter = false;
  int widthBefore = 0, widthAfter = 0;
  WhileShown({[&](HWND dlg) {
                RECT r;
                GetWindowRect(dlg, &r);
                widthBefore = r.right - r.left;
                hiddenBefore = !IsWindowVisible(GetDlgItem(dlg, CDID_COLOR_RED));
                ClickItem(dlg, CDID_COLOR_DEFINE);
              },
              [&](HWND dlg) {
                RECT r;
                GetWindowRect(dlg, &r);
                widthAfter = r.right - r.left;
                shownAfter = IsWindowVisible(GetDlgItem(dlg, CDID_COLOR_RED));
                Key(VK_ESCAPE);
              }});
  CHOOSECOLOR cc = Request(RGB(0, 0, 0), CC_RGBINIT);
  EXPECT_FALSE(ChooseColor(&cc));
  EXPECT_TRUE(hiddenBefore);
  EXPECT_TRUE(shownAfter);
  EXPECT_GT(widthAfter, widthBefore);
}

TEST_F(ChooseColorDialog, CancelLeavesTheResultAndTheCustomColoursAlone) {
  WhileShown({[&](HWND dlg) {
                ClickCell(dlg, CDID_COLOR_BASIC, 20);
                FocusItem(dlg, CDID_COLOR_RED);
                HostHeadlessChars("99");
              },
              [&](HWND dlg) { ClickItem(dlg, CDID_COLOR_ADD); },
              [&](HWND) { Key(VK_ESCAPE); }});
  // The steps run only while the dialog is shown, so this copy still holds the colours from before
  // any of them.
  COLORREF before[16];
  std::copy(custom_, custom_ + 16, before);
  CHOOSECOLOR cc = Request(RGB(255, 0, 0), CC_RGBINIT | CC_FULLOPEN);
  EXPECT_FALSE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(255, 0, 0));
  // Add was pressed before Escape, so the dialog may not write added colours to the caller's array
  // until it is accepted.
  EXPECT_TRUE(std::equal(custom_, custom_ + 16, before));
  // Cancelling returns FALSE like a failure; the zero error code is what tells the two apart.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(ChooseColorDialog, PreventFullOpenKeepsTheDefiningPartShutEvenWithFullOpen) {
  bool defineEnabled = true, redVisible = true;
  WhileShown({[&](HWND dlg) {
    defineEnabled = IsWindowEnabled(GetDlgItem(dlg, CDID_COLOR_DEFINE));
    redVisible = IsWindowVisible(GetDlgItem(dlg, CDID_COLOR_RED));
    Key(VK_ESCAPE);
  }});
  // With both flags given, the preventing one wins.
  CHOOSECOLOR cc = Request(RGB(0, 0, 0), CC_RGBINIT | CC_FULLOPEN | CC_PREVENTFULLOPEN);
  EXPECT_FALSE(ChooseColor(&cc));
  EXPECT_FALSE(defineEnabled);
  EXPECT_FALSE(redVisible);
}

TEST_F(ChooseColorDialog, BadRequestsFailWithTheirErrorAndShowNothing) {
  CHOOSECOLOR cc = Request(RGB(1, 1, 1), CC_RGBINIT);
  cc.lStructSize = 4;
  EXPECT_FALSE(ChooseColor(&cc));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  cc = Request(RGB(1, 1, 1), CC_RGBINIT);
  cc.lpCustColors = nullptr;
  EXPECT_FALSE(ChooseColor(&cc));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
  // A refused request leaves the caller's colour as it was.
  EXPECT_EQ(cc.rgbResult, RGB(1, 1, 1));
}

TEST_F(ChooseColorDialog, TheHookAnswersInPlaceOfTheUserAndSeesTheRequest) {
  COLORREF seen = 0;
  // The hook gets the caller's request, with the initial colour still in it, and its answer
  // becomes the result.
  HostSetCommonDialogHook([&](const CommonDialogRequest& r) {
    EXPECT_EQ(r.kind, CommonDialogKind::ChooseColor);
    seen = r.color->rgbResult;
    CommonDialogAnswer a;
    a.ok = true;
    a.color = RGB(4, 5, 6);
    return a;
  });
  CHOOSECOLOR cc = Request(RGB(7, 8, 9), CC_RGBINIT);
  EXPECT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(seen, RGB(7, 8, 9));
  EXPECT_EQ(cc.rgbResult, RGB(4, 5, 6));
  HostSetCommonDialogHook([](const CommonDialogRequest&) { return CommonDialogAnswer{}; });
  EXPECT_FALSE(ChooseColor(&cc));
  // An answer left at its defaults counts as Cancel, so the colour from the first call stays.
  EXPECT_EQ(cc.rgbResult, RGB(4, 5, 6));
}

TEST(PrintDlg, FailsWithNoDefaultPrinter) {
  // Only the size is filled in, so the failure is about the missing printer and not the structure.
  PRINTDLG pd{};
  pd.lStructSize = sizeof pd;
  EXPECT_FALSE(PrintDlg(&pd));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_NODEFAULTPRN));
}

}  // namespace
