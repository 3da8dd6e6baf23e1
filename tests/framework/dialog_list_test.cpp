// Lists in dialogs: a list box filled from a history list with each item's
// value, the list box selection bound to an index, and the scroll bar
// control's line and page steps.
#include "dialog_support.h"

#include "framework/w_ctrl_fill.h"
#include "support/sandbox.h"

#include <cstring>

namespace {

using dlg::Key;

// Reads the box back through its own messages. LB_GETTEXT is given no buffer size, so the buffer
// has the size the list source uses for an element's text.
std::vector<std::string> Items(HWND list) {
  std::vector<std::string> out;
  int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[W_ListSource::kTextSize] = {};
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out.push_back(text);
  }
  return out;
}

// The value stored with each item, in list order, so a test can check it apart from the text.
std::vector<DWORD> Data(HWND list) {
  std::vector<DWORD> out;
  int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) out.push_back(static_cast<DWORD>(SendMessage(list, LB_GETITEMDATA, i, 0)));
  return out;
}

// ListDialog with its list filled from `source` at set-up and its selection
// bound to `selection`.
class ListDlg : public W_Dlg {
 public:
  ListDlg(W_Win* owner, W_ListSource& source, int16_t* selection)
      : W_Dlg("ListDialog", owner), source_(source), selection_(selection) {}
  // The fill asks for item 0, yet the box opens on the bound index: with 1 stored, the selection
  // test sees item 1. The index given to the fill therefore does not decide what the user sees.
  void SetupControls() override {
    auto* list = new W_ListBoxSel(this, 501);
    AdoptControl(list);
    list->SetData(selection_, sizeof *selection_);
    filled = FillListBox(list->Handle(), source_, 0, TRUE);
    bar = new W_ScrollBarCtrl(this, 502);
    AdoptControl(bar);
    // The range must be set before the position. A scroll bar control starts with an empty range
    // and a position is clamped to the range in force, so 50 set first would be lost.
    SetScrollRange(bar->Handle(), SB_CTL, 0, 100, FALSE);
    SetScrollPos(bar->Handle(), SB_CTL, 50, FALSE);
    bar->SetSteps(1, 10);
    focusControl_ = 501;
  }
  int filled = 0;
  W_ScrollBarCtrl* bar = nullptr;

 private:
  // Held by reference, like the index behind the pointer below, so the caller must keep both alive
  // as long as the dialog.
  W_ListSource& source_;
  int16_t* selection_;
};

class DialogList : public dlg::Fixture {};

TEST_F(DialogList, AListBoxFilledFromAHistoryListKeepsItsOrderAndValues) {
  // A history list's entries, the most recent first.
  const std::vector<std::string> history{sj(u8"D:\\表示"), "C:\\WINDOWS", "D:\\WORK", "C:\\"};
  W_StringListSource source(history);
  // There is no LBS_SORT in the style, so items stay in the order they were added, which the
  // checks below depend on.
  HWND list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 200, 100, owner->Handle(),
                           nullptr, nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  // An item from before the fill: if it survived, the count would be 5, not 4.
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("stale"));

  EXPECT_EQ(FillListBox(list, source, 2, TRUE), 4);
  EXPECT_EQ(Items(list), (std::vector<std::string>{sj(u8"D:\\表示"), "C:\\WINDOWS", "D:\\WORK", "C:\\"}));
  EXPECT_EQ(Data(list), (std::vector<DWORD>{0, 1, 2, 3}));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);

  // Filling again starts from the first element and leaves nothing behind.
  EXPECT_EQ(FillListBox(list, source, -1, FALSE), 4);
  EXPECT_EQ(Items(list).size(), 4u);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);

  std::vector<std::string> none;
  W_StringListSource empty(none);
  // An empty source still clears the box, and asking for item 0 does no harm when there is none.
  EXPECT_EQ(FillListBox(list, empty, 0, TRUE), 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(DialogList, ALongElementIsCutAtACharacterBoundaryWithinTheTextBuffer) {
  std::string wide = "ab";
  // This makes 2 + 600 * 2 = 1202 bytes. Characters start at even offsets, so a plain cut at 1023
  // bytes would leave half of one.
  for (int i = 0; i < 600; ++i) wide += sj(u8"あ");
  std::vector<std::string> items{wide, "short"};
  W_StringListSource source(items);
  char text[W_ListSource::kTextSize];
  // Neither element has the value 9, so reading 0 afterwards proves that First() wrote it.
  DWORD value = 9;
  ASSERT_TRUE(source.First(text, &value));
  // 2 + 510 characters of two bytes fill 1022 bytes; the next one would not fit.
  EXPECT_EQ(std::strlen(text), 1022u);
  EXPECT_EQ(std::string(text), wide.substr(0, 1022));
  EXPECT_EQ(value, 0u);
  ASSERT_TRUE(source.Next(text, &value));
  EXPECT_STREQ(text, "short");
  EXPECT_EQ(value, 1u);
  EXPECT_FALSE(source.Next(text, &value));
}

TEST_F(DialogList, TheListSelectionIsShownAndReadBackOnOkOnly) {
  struct Case {
    const char* name;
    int16_t stored;
    std::vector<dlg::Press> keys;
    int endKey;
    int16_t after;
  };
  // With four items, index 9 selects nothing, and OK then overwrites the 9 with -1. Cancel after
  // two Downs leaves the 1 untouched.
  const Case cases[] = {
      {"the stored item is selected and kept", 1, {}, VK_RETURN, 1},
      {"Down moves the selection", 1, {{VK_DOWN}}, VK_RETURN, 2},
      {"an index out of range selects nothing and reads back -1", 9, {}, VK_RETURN, -1},
      {"Cancel keeps the index", 1, {{VK_DOWN}, {VK_DOWN}}, VK_ESCAPE, 1},
  };
  std::vector<std::string> items{"one", "two", "three", "four"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    W_StringListSource source(items);
    int16_t selection = c.stored;
    ListDlg d(owner, source, &selection);
    LRESULT shown = 0;
    // Queued before Create(), which runs the modal loop. The first step reads the selection before
    // a key can move it, and the end key comes last because it closes the dialog.
    dlg::WhileShown(dlg::Then({[&](HWND h) { shown = SendDlgItemMessage(h, 501, LB_GETCURSEL, 0, 0); }},
                              dlg::Then(dlg::KeySteps(c.keys), {[&](HWND) { Key(c.endKey); }})));
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.filled, 4);
    EXPECT_EQ(shown, c.stored >= 0 && c.stored < 4 ? c.stored : LB_ERR);
    EXPECT_EQ(selection, c.after);
  }
}

TEST_F(DialogList, TheScrollBarMovesByItsStepsAndStaysInItsRange) {
  struct Case {
    const char* name;
    int from;
    UINT code;
    // The thumb position sent with the message. It matters for the two thumb codes only: line down
    // from 50 gives 51 although 0 is sent.
    int position;
    int to;
  };
  // Steps are clamped to 0..100: a page down from 95 would reach 105 and stops at 100.
  const Case cases[] = {
      {"line down", 50, SB_LINEDOWN, 0, 51},        {"line up", 50, SB_LINEUP, 0, 49},
      {"page down", 50, SB_PAGEDOWN, 0, 60},        {"page up", 50, SB_PAGEUP, 0, 40},
      {"thumb track", 50, SB_THUMBTRACK, 77, 77},   {"thumb position", 50, SB_THUMBPOSITION, 5, 5},
      {"page down stops at the end", 95, SB_PAGEDOWN, 0, 100},
      {"line up stops at the start", 0, SB_LINEUP, 0, 0},
      {"the end of a scroll moves nothing", 50, SB_ENDSCROLL, 0, 50},
  };
  std::vector<std::string> items{"one"};
  W_StringListSource source(items);
  int16_t selection = 0;
  ListDlg d(owner, source, &selection);
  std::vector<int> positions;
  dlg::WhileShown({[&](HWND h) {
                     HWND bar = GetDlgItem(h, 502);
                     for (const Case& c : cases) {
                       // Each row sets its own start, so no result depends on the row before.
                       SetScrollPos(bar, SB_CTL, c.from, FALSE);
                       // The dialog gets the message, as a bar's parent does: the code in wParam,
                       // the position in the low word of lParam and the bar's handle in the high
                       // word.
                       SendMessage(h, WM_HSCROLL, c.code,
                                   MAKELONG(static_cast<WORD>(c.position), static_cast<WORD>(HANDLE_VALUE(bar))));
                       positions.push_back(GetScrollPos(bar, SB_CTL));
                     }
                     SetScrollPos(bar, SB_CTL, 50, FALSE);
                     SetFocus(bar);
                   },
                   // The bar's own keys scroll through the dialog's handler too.
                   [](HWND) { Key(VK_RIGHT); },
                   [&](HWND h) {
                     // Read one step after the key, since a key is only queued and moves the bar
                     // once the loop has handled it.
                     positions.push_back(GetScrollPos(GetDlgItem(h, 502), SB_CTL));
                     Key(VK_ESCAPE);
                   }});
  ASSERT_TRUE(d.Create());
  // Nine rows and one key press give ten positions. This stops the test before the loop below
  // could index past a short list.
  ASSERT_EQ(positions.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(positions[i], cases[i].to) << cases[i].name;
  EXPECT_EQ(positions.back(), 51);
}

}  // namespace
