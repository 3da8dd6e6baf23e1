// The Static control and the dialog's colours: the grey dialog ground and
// what WM_CTLCOLOR changes, filled and framed rectangles, labels with and
// without prefixes, icon controls, and the text and number item helpers.
#include "dialog_support.h"

#include "win16/host.h"
#include "win16/gdi.h"
#include "win16/static.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using dlgtest::Fixture;
using dlgtest::S;
using dlgtest::WithKey;

// Checks static controls by what they paint: pixels from the headless surface of a dialog, and a
// list of the texts drawn with their colours. The Statics fixture installs the observer that fills
// this list, and its Frame carries out pending painting before a test reads pixels. Expected
// colours pass through this function, which moves red from the lowest byte of a COLORREF to the
// top of the framebuffer's three: RGB(0, 0, 255), stored as 0xFF0000, becomes 0x0000FF.
uint32_t Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

struct Drawn {
  std::string text;
  COLORREF colour;
};
// At file scope because Remember is a plain function with no fixture to reach. The list outlives a
// test, so SetUp empties it.
std::vector<Drawn> drawnTexts;
// In the record, bytes is the string and text is its colour. The string is copied, so the entry
// does not depend on the record after the call.
void Remember(const HostTextRecord& r) { drawnTexts.push_back(Drawn{std::string(r.bytes), r.text}); }

class Statics : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    drawnTexts.clear();
    previous_ = HostSetTextObserver(Remember);
  }
  // The earlier observer goes back first, so Remember collects nothing more while the rest is torn
  // down.
  void TearDown() override {
    HostSetTextObserver(previous_);
    for (HBRUSH b : brushes_) DeleteObject(b);
    Fixture::TearDown();
  }
  HostFramebuffer Frame(HWND dlg) {
    // Without this the surface could still show the state before the last change.
    UpdateWindow(dlg);
    HostFramebuffer fb;
    EXPECT_TRUE(HostHeadlessSurface(dlg, &fb));
    return fb;
  }
  // Where control `id` lies in the dialog's client area.
  RECT Place(HWND dlg, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dlg, id), &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(dlg, &tl);
    ScreenToClient(dlg, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
  }
  HBRUSH Brush(COLORREF c) {
    // Painting uses the brush through its handle, so it must live as long as the test body;
    // TearDown deletes it.
    brushes_.push_back(CreateSolidBrush(c));
    return brushes_.back();
  }
  HostTextObserver previous_ = nullptr;
  std::vector<HBRUSH> brushes_;
};

TEST_F(Statics, TheDialogIsGreyAndRectanglesAndFramesHaveTheirColours) {
  HWND dlg = Modeless("StaticDialog");
  ASSERT_NE(dlg, nullptr);
  HostFramebuffer fb = Frame(dlg);
  RECT black = Place(dlg, 401), frame = Place(dlg, 402);
  EXPECT_EQ(fb.At(black.left + 3, black.top + 3), Pixel(GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(fb.At(frame.left, frame.top + 3), Pixel(GetSysColor(COLOR_WINDOW))) << "the frame's edge";
  EXPECT_EQ(fb.At(frame.left + 4, frame.top + 4), Pixel(GetSysColor(COLOR_BTNFACE))) << "the dialog shows inside";
  RECT client;
  GetClientRect(dlg, &client);
  EXPECT_EQ(fb.At(client.right - 2, 2), Pixel(GetSysColor(COLOR_BTNFACE))) << "the grey ground";
}

TEST_F(Statics, WmCtlColorFromTheDialogProcedureColoursTheGroundAndTheLabels) {
  HBRUSH green = Brush(RGB(0, 128, 0)), blue = Brush(RGB(0, 0, 255));
  // Set before the dialog exists, so its first painting already asks this handler. The brush
  // handle is the message's result, and FALSE leaves the default colours.
  S().handler = [&](HWND, UINT msg, WPARAM wp, LPARAM lp) -> BOOL {
    if (msg != WM_CTLCOLOR) return FALSE;
    if (HIWORD(lp) == CTLCOLOR_DLG) return static_cast<BOOL>(HANDLE_VALUE(green));
    if (HIWORD(lp) == CTLCOLOR_STATIC) {
      SetTextColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 0));
      return static_cast<BOOL>(HANDLE_VALUE(blue));
    }
    return FALSE;
  };
  HWND dlg = Modeless("StaticDialog");
  ASSERT_NE(dlg, nullptr);
  HostFramebuffer fb = Frame(dlg);
  RECT client, label = Place(dlg, 403);
  GetClientRect(dlg, &client);
  EXPECT_EQ(fb.At(client.right - 2, 2), 0x008000u);
  EXPECT_EQ(fb.At(label.right - 2, label.bottom - 1), 0x0000FFu);
  bool yellow = false;
  // Other controls may draw text too, so one matching entry anywhere in the list is enough. The
  // recorded string still has its prefixes.
  for (const Drawn& d : drawnTexts) yellow = yellow || (d.text == "A&&B &Cd" && d.colour == RGB(255, 255, 0));
  EXPECT_TRUE(yellow) << "the label takes the text colour the parent set";
}

TEST_F(Statics, LabelsDrawGreyWhenDisabledAndANoPrefixLabelHasNoMnemonic) {
  HWND dlg = Modeless("StaticDialog");
  ASSERT_NE(dlg, nullptr);
  HWND label = GetDlgItem(dlg, 403);
  EnableWindow(label, FALSE);
  // From here the list holds only the repaint that disabling the label caused, so its last entry
  // must have the grey colour.
  drawnTexts.clear();
  UpdateWindow(dlg);
  ASSERT_FALSE(drawnTexts.empty());
  EXPECT_EQ(drawnTexts.back().colour, GetSysColor(COLOR_GRAYTEXT));
  EnableWindow(label, TRUE);

  SetFocus(GetDlgItem(dlg, IDOK));
  WithKey(VK_MENU, 'F');
  Pump(dlg);
  EXPECT_EQ(FocusId(), IDOK) << "\"E&F\" shows its '&' and owns no mnemonic";
  // The label's mnemonic passes over the icons to the next control.
  WithKey(VK_MENU, 'C');
  Pump(dlg);
  EXPECT_EQ(FocusId(), 410);
}

TEST_F(Statics, ANoPrefixLabelShowsItsAmpersand) {
  HWND dlg = Modeless("StaticDialog");
  ASSERT_NE(dlg, nullptr);
  for (int i = 0; i < 2; ++i) {
    // The first pass makes a label that shows EF with a mnemonic, the second one that shows all
    // three characters.
    CreateWindow("STATIC", "E&F", WS_CHILD | WS_VISIBLE | SS_LEFT | (i ? SS_NOPREFIX : 0), 10, 100 + 20 * i, 100, 16,
                 dlg, MAKE_HANDLE(HMENU, 600 + i), nullptr, nullptr);
  }
  HostFramebuffer fb = Frame(dlg);
  // Answers the last column holding the exact text colour, or -1 for a blank label, which the
  // assertion below rejects.
  auto rightmostInk = [&](int top) {
    int right = -1;
    for (int y = top; y < top + 16; ++y) {
      for (int x = 10; x < 110; ++x) {
        if (fb.At(x, y) == Pixel(GetSysColor(COLOR_WINDOWTEXT))) right = std::max(right, x);
      }
    }
    return right;
  };
  int prefixed = rightmostInk(100), literal = rightmostInk(120);
  ASSERT_GT(prefixed, 10);
  // One more character cell: the "&" itself.
  EXPECT_GE(literal - prefixed, 4);
}

TEST_F(Statics, AnIconControlLoadsTheIconItsTemplateNames) {
  HWND dlg = Modeless("StaticDialog");
  ASSERT_NE(dlg, nullptr);
  HWND icon = GetDlgItem(dlg, 405);
  HICON loaded = reinterpret_cast<HICON>(SendMessage(icon, STM_GETICON, 0, 0));
  EXPECT_EQ(loaded, LoadIcon(nullptr, IDI_EXCLAMATION));
  ASSERT_NE(loaded, nullptr);
  RECT r;
  GetClientRect(icon, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
  // The icon is drawn on the dialog's grey: some of its pixels differ from it.
  HostFramebuffer fb = Frame(dlg);
  RECT place = Place(dlg, 405);
  int drawn = 0;
  for (int y = place.top; y < place.bottom; ++y) {
    for (int x = place.left; x < place.right; ++x) drawn += fb.At(x, y) != Pixel(GetSysColor(COLOR_BTNFACE));
  }
  EXPECT_GT(drawn, 50);
  // A name no module has shows nothing and breaks nothing.
  EXPECT_EQ(SendMessage(GetDlgItem(dlg, 406), STM_GETICON, 0, 0), 0);
  HICON other = LoadIcon(nullptr, IDI_ASTERISK);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(icon, STM_SETICON, reinterpret_cast<WPARAM>(other), 0)), loaded);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(icon, STM_GETICON, 0, 0)), other);
  EXPECT_EQ(SendMessage(icon, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(Statics, ItemTextsAndNumbers) {
  HWND dlg = Modeless("StaticDialog");
  ASSERT_NE(dlg, nullptr);
  struct IntCase {
    const char* text;
    BOOL isSigned;
    bool ok;
    UINT value;
  };
  // The limits are those of 16 bits: 65535 unsigned and 32767 signed, so 65536 and a signed 32768
  // fail. Blanks around a number are accepted, a letter after it is not, and a failure gives the
  // value 0.
  const IntCase ints[] = {
      {"42", FALSE, true, 42},     {"  17 ", FALSE, true, 17},  {"-5", TRUE, true, static_cast<UINT>(-5)},
      {"-5", FALSE, false, 0},     {"65535", FALSE, true, 65535}, {"65536", FALSE, false, 0},
      {"32768", TRUE, false, 0},   {"12a", FALSE, false, 0},    {"", FALSE, false, 0},
  };
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.text);
    SetDlgItemText(dlg, 403, c.text);
    // Starts as the opposite of the expected flag, so a call that leaves it unwritten fails the
    // check.
    BOOL ok = !c.ok;
    EXPECT_EQ(GetDlgItemInt(dlg, 403, &ok, c.isSigned), c.value);
    EXPECT_EQ(ok != FALSE, c.ok);
  }
  SetDlgItemInt(dlg, 403, static_cast<UINT>(-12), TRUE);
  char text[16];
  GetDlgItemText(dlg, 403, text, sizeof text);
  EXPECT_STREQ(text, "-12");
  SetDlgItemInt(dlg, 403, 65535, FALSE);
  GetDlgItemText(dlg, 403, text, sizeof text);
  EXPECT_STREQ(text, "65535");
  // A short buffer is cut before a double-byte character, never inside it.
  SetDlgItemText(dlg, 403, "a\x95\x5c\x8e\xa6");  // a表示
  // Room for two bytes and the terminator: the "a" fits, but the next character needs two bytes
  // and only one is left, so the count is 1.
  char small[3];
  EXPECT_EQ(GetDlgItemText(dlg, 403, small, sizeof small), 1);
  EXPECT_STREQ(small, "a");
  EXPECT_EQ(GetDlgItemText(dlg, 999, text, sizeof text), 0);
  // The buffer held "65535" until now, so asking for a missing item must empty it.
  EXPECT_STREQ(text, "");
  EXPECT_EQ(SendDlgItemMessage(dlg, 999, WM_GETTEXTLENGTH, 0, 0), 0);
}

}  // namespace
