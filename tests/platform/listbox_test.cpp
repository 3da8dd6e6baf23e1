// The ListBox control: items and their data, sorting, finding, the
// keyboard (arrows, pages, a typed first letter, double-byte aware), the
// mouse, notifications under LBS_NOTIFY, and the bar that shows when needed.
#include "support/sandbox.h"
#include "user_recorder.h"

#include "win16/gdi.h"
#include "win16/listbox.h"
#include "win16/scrollbar.h"

#include <string>
#include <vector>

using rec::Row;

namespace {

// Builds a LISTBOX child and drives it with messages, headless keys, typed characters and clicks,
// then checks its replies, the WM_COMMAND messages its parent logged and the pixels drawn. List
// creates the box and empties both the queue and the log, so a test starts with nothing recorded.
// Key and Click pump after their input, so its effects are in place before the next check. Codes
// takes entries out of the log as it reads them, so each check covers only what came after the
// previous one.
class ListBoxTest : public rec::Fixture {
 protected:
  void SetUp() override {
    rec::Fixture::SetUp();
    top = Make("top", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 400, 300);
  }
  // A list box at (10, 10), `rows` items high, holding `items`.
  HWND List(DWORD style, int rows, const std::vector<std::string>& items) {
    // The height starts at 2, just the border, because the item height can only be asked of a box
    // that exists. The id 200 is the one Codes expects in wParam.
    HWND lb = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, 150, 2, top,
                           MAKE_HANDLE(HMENU, 200), nullptr, nullptr);
    int h = static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0));
    // One pixel of border above and below: with 16-pixel items, 3 rows need 3 * 16 + 2 = 50.
    MoveWindow(lb, 10, 10, 150, rows * h + 2, TRUE);
    for (const std::string& s : items) SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    Pump();
    rec::Take();
    return lb;
  }
  static std::string Item(HWND lb, int i) {
    // LB_GETTEXT is given no buffer size, so the items used here must stay under 128 bytes.
    char buf[128] = "";
    SendMessage(lb, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
    return buf;
  }
  static int Sel(HWND lb) { return static_cast<int>(SendMessage(lb, LB_GETCURSEL, 0, 0)); }
  // The LBN_* codes the parent heard since the last call.
  static std::vector<int> Codes(HWND lb) {
    std::vector<int> out;
    for (const rec::Logged& l : rec::Take({WM_COMMAND})) {
      // In Win16 the id is in wParam, and lParam holds the control's handle in its low word and
      // the code in its high word.
      EXPECT_EQ(l.wParam, 200u);
      EXPECT_EQ(LOWORD(l.lParam), HANDLE_VALUE(lb));
      // The cast to short keeps negative codes negative: 0xFFFE becomes -2, not 65534.
      out.push_back(static_cast<short>(HIWORD(l.lParam)));
    }
    return out;
  }
  static void Key(int vk) {
    HostHeadlessKey(vk, true);
    HostHeadlessKey(vk, false);
    Pump();
  }
  // A press and release at client point (x, y) of `w`.
  static void Click(HWND w, int x, int y) {
    POINT p{x, y};
    // The headless mouse takes screen points, so the client point is converted first.
    ClientToScreen(w, &p);
    HostHeadlessMouse(p.x, p.y, HostMouseButton::Left, true);
    HostHeadlessMouse(p.x, p.y, HostMouseButton::Left, false);
    Pump();
  }
  HWND top = nullptr;
};

// Unsorted and of mixed case, with three words in b, so that sorting, case folding and wrapping
// each have something to show.
const std::vector<std::string> kFruit = {"apple", "Banana", "berry", "cherry", "blue"};

}  // namespace

TEST_F(ListBoxTest, ItemsKeepTheirDataAndTheSelectionFollowsInsertsAndDeletes) {
  HWND lb = List(0, 5, kFruit);
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("avocado")), 1);
  // Index -1 appends. Six items are there by now, so the new one gets index 6.
  EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("zz")), 6);
  EXPECT_EQ(Item(lb, 1), "avocado");
  EXPECT_EQ(SendMessage(lb, LB_GETTEXTLEN, 1, 0), 7);
  EXPECT_EQ(SendMessage(lb, LB_GETTEXTLEN, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_SETITEMDATA, 3, 0x1234), LB_OKAY);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 3, 0), 0x1234);
  // Item 3 is "berry", which also carries the data 0x1234. Both must follow it to index 2 when
  // "apple" goes.
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 3, 0), 3);
  SendMessage(lb, LB_DELETESTRING, 0, 0);
  EXPECT_EQ(Sel(lb), 2);  // the selected item moved up with the others
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 2, 0), 0x1234);
  // The answer is the number of items left. Deleting the selected item clears the selection; it
  // does not pass to a neighbour.
  EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 2, 0), 5);
  EXPECT_EQ(Sel(lb), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 7, 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 9, 0), LB_ERR);
  // Here LB_ERR is the normal answer to clearing the selection with -1, while for index 9 it means
  // out of range.
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  SendMessage(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Sel(lb), LB_ERR);
  EXPECT_TRUE(Codes(lb).empty());  // nothing the program did itself is notified
}

TEST_F(ListBoxTest, SortedListsAndFindingIgnoreAsciiCaseAndWrapAround) {
  HWND lb = List(LBS_SORT, 5, kFruit);
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) order.push_back(Item(lb, i));
  // By byte value "Banana" would come first, since capitals sort before small letters.
  EXPECT_EQ(order, (std::vector<std::string>{"apple", "Banana", "berry", "blue", "cherry"}));
  struct Case {
    UINT message;
    // The search begins after this item and -1 means from the top. From 3 ("blue") it tries 4,
    // then 0, and finds "Banana" at 1.
    int start;
    const char* text;
    LRESULT found;
  } cases[] = {
      {LB_FINDSTRING, -1, "B", 1},       {LB_FINDSTRING, 1, "b", 2},     {LB_FINDSTRING, 3, "b", 1},
      {LB_FINDSTRING, -1, "x", LB_ERR},  {LB_FINDSTRINGEXACT, -1, "BLUE", 3},
      {LB_FINDSTRINGEXACT, -1, "bl", LB_ERR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(lb, c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.found)
        << c.text << " from " << c.start;
  }
  EXPECT_EQ(SendMessage(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ch")), 4);
  EXPECT_EQ(Sel(lb), 4);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndATypedLetterGoesToTheNextItemWithIt) {
  std::vector<std::string> items = kFruit;
  items.push_back(sj(u8"表示"));
  items.push_back(sj(u8"日本"));
  items.push_back(sj(u8"日付"));
  // Three rows for eight items, so that paging and keeping the selection in view matter.
  HWND lb = List(LBS_NOTIFY, 3, items);
  SetFocus(lb);
  Pump();
  // Reading the focus code here also takes it out of the log, which leaves only the selection
  // changes to be counted below.
  EXPECT_EQ(Codes(lb), std::vector<int>{LBN_SETFOCUS});
  // The steps build on each other, so their order matters. After the page down the selection is 2;
  // "b" passes "cherry" and stops at 4, and the next "b" runs through 5, 6, 7 and 0 to reach 1.
  struct Step {
    const char* what;
    int vk;             // a key, or 0 to type `chars`
    std::string chars;
    int sel;
  } steps[] = {
      {"down from no selection takes the first", VK_DOWN, "", 0},
      {"down", VK_DOWN, "", 1},
      {"end", VK_END, "", 7},
      {"up", VK_UP, "", 6},
      {"home", VK_HOME, "", 0},
      {"page down moves by the rows shown less one", VK_NEXT, "", 2},
      {"b after berry goes on to blue", 0, "b", 4},
      {"b wraps round to Banana", 0, "b", 1},
      {"a double-byte first character", 0, sj(u8"日"), 6},
      {"and again goes to the next one", 0, sj(u8"日"), 7},
      {"a letter nothing starts with leaves it", 0, "q", 7},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.vk) {
      Key(s.vk);
    } else {
      HostHeadlessChars(s.chars);
      Pump();
    }
    EXPECT_EQ(Sel(lb), s.sel);
  }
  std::vector<int> codes = Codes(lb);
  EXPECT_EQ(codes.size(), 10u);  // one LBN_SELCHANGE per move; none for the letter that found nothing
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 10);
  // The selected item is kept in view.
  int topIndex = static_cast<int>(SendMessage(lb, LB_GETTOPINDEX, 0, 0));
  EXPECT_LE(topIndex, 7);
  // With three rows, item 7 is in view only for a top index from 5 to 7.
  EXPECT_GT(topIndex + 3, 7);
  // In a dialog these codes make the arrows and typed letters go to the list instead of moving
  // between controls.
  EXPECT_EQ(SendMessage(lb, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxTest, ClicksSelectAndADoubleClickIsNotifiedOnlyWithLbsNotify) {
  HWND lb = List(LBS_NOTIFY, 5, kFruit);
  int h = static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0));
  // Item 2 covers the client rows from 2 * h up to 3 * h, and 3 pixels down is well inside it.
  Click(lb, 20, 2 * h + 3);
  EXPECT_EQ(Sel(lb), 2);
  EXPECT_EQ(GetFocus(), lb);
  EXPECT_EQ(Codes(lb), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
  // The item is selected already, so this press must bring LBN_DBLCLK alone and no second
  // LBN_SELCHANGE.
  Click(lb, 20, 2 * h + 3);  // the second click of a double click
  EXPECT_EQ(Codes(lb), std::vector<int>{LBN_DBLCLK});
  HWND quiet = List(0, 5, kFruit);
  // Moved clear of the first list, which ends at x = 160, so that the click can only land on this
  // one.
  MoveWindow(quiet, 200, 10, 150, 5 * h + 2, TRUE);
  Pump();
  Click(quiet, 20, h + 3);
  EXPECT_EQ(Sel(quiet), 1);
  std::vector<int> codes;
  // The log is read directly because the first list may report losing the focus, and Codes would
  // fail on a handle other than the one it was given.
  for (const rec::Logged& l : rec::Take({WM_COMMAND})) codes.push_back(static_cast<short>(HIWORD(l.lParam)));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 0);
}

TEST_F(ListBoxTest, TheBarShowsOnlyWhileItemsAreOutOfViewAndScrollsTheList) {
  HWND lb = List(WS_VSCROLL, 4, {"a", "b", "c"});
  RECT c;
  GetClientRect(lb, &c);
  EXPECT_EQ(c.right, 150 - 2);  // everything fits: no bar
  for (const char* s : {"d", "e", "f", "g", "h", "i", "j"}) SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  Pump();
  GetClientRect(lb, &c);
  EXPECT_EQ(c.right, 150 - 2 - 16);
  int lo = -1, hi = -1;
  GetScrollRange(lb, SB_VERT, &lo, &hi);
  // The range ends at the largest top index: 10 items less 4 rows is 6.
  EXPECT_EQ(hi, 10 - 4);
  RECT w;
  GetWindowRect(lb, &w);
  // Eight pixels in from the corner falls within the 16-pixel arrow at the bar's lower end.
  HostHeadlessMouse(w.right - 8, w.bottom - 8, HostMouseButton::Left, true);  // the down arrow
  HostHeadlessMouse(w.right - 8, w.bottom - 8, HostMouseButton::Left, false);
  Pump();
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 1);
  EXPECT_EQ(GetScrollPos(lb, SB_VERT), 1);
  SendMessage(lb, LB_SETCURSEL, 9, 0);
  // Item 9 becomes the last of the four rows, so the top is 9 - 3 = 6.
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 6);
  SendMessage(lb, LB_SETTOPINDEX, 0, 0);
  EXPECT_EQ(GetScrollPos(lb, SB_VERT), 0);
}

TEST_F(ListBoxTest, TheSelectedItemIsDrawnInTheHighlightColours) {
  HWND lb = List(0, 5, kFruit);
  SendMessage(lb, LB_SETCURSEL, 1, 0);
  UpdateWindow(lb);
  HostFramebuffer fb;
  // The surface belongs to the parent, so the list's client area starts at 11: its position 10
  // plus one pixel of border.
  ASSERT_TRUE(HostHeadlessSurface(top, &fb));
  int h = static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0));
  // A COLORREF has red in its low byte and the surface has it in the high one, so 0x0000FF turns
  // into 0xFF0000.
  auto rgb = [](COLORREF k) -> uint32_t { return (GetRValue(k) << 16) | (GetGValue(k) << 8) | GetBValue(k); };
  // Right of the text, inside the border: item 1 highlighted, items 0 and 2 not.
  EXPECT_EQ(fb.At(11 + 140, 11 + h + h / 2), rgb(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(fb.At(11 + 140, 11 + h / 2), rgb(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(fb.At(11 + 140, 11 + 2 * h + h / 2), rgb(GetSysColor(COLOR_WINDOW)));
  bool textDrawn = false;
  // One pixel in the text colour is enough, so no particular glyph shape or font is relied on.
  for (int y = 11 + h; y < 11 + 2 * h; ++y) {
    for (int x = 11; x < 60 && !textDrawn; ++x) textDrawn = fb.At(x, y) == rgb(GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  EXPECT_TRUE(textDrawn);
}

// A list box is cut down to whole items as it is made, when its font
// changes and when it is sized; LBS_NOINTEGRALHEIGHT keeps the height given.
TEST_F(ListBoxTest, TheHeightIsCutToWholeItemsUnlessNoIntegralHeightIsAsked) {
  struct Case {
    DWORD style;
    bool whole;
  } const cases[] = {{0, true}, {LBS_NOINTEGRALHEIGHT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.whole ? "integral" : "no integral");
    HWND lb = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | c.style, 10, 10, 150, 75, top,
                           MAKE_HANDLE(HMENU, 201), nullptr, nullptr);
    const int h = static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0));
    // With h above 1, h / 2 is at least one pixel, so the second height below really has a part
    // item to cut.
    ASSERT_GT(h, 1);
    for (int height : {75, 4 * h + 2 + h / 2, 7 * h + 2}) {
      MoveWindow(lb, 10, 10, 150, height, TRUE);
      RECT client;
      GetClientRect(lb, &client);
      // With 16-pixel items a height of 75 leaves 73 inside the border: 73 / 16 * 16 = 64 when cut
      // to whole items, 73 when not.
      const int wanted = c.whole ? (height - 2) / h * h : height - 2;
      EXPECT_EQ(client.bottom, wanted) << "asked for " << height;
    }
    DestroyWindow(lb);
  }
}
