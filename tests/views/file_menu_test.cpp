// The file list window's clipboard commands and its file popup menu: the
// names, full paths and the folder's listing as CF_TEXT with their
// confirmations, and the popup opened by the right button and driven by keys.
#include "views/file_menu.h"

#include "framework/w_clipboard.h"
#include "list_window_fixture.h"
#include "views/clipboard_text.h"
#include "views/list_marks.h"
#include "win16/dos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using list_test::ListWindowTest;

class FileMenuTest : public ListWindowTest {
 protected:
  std::string Clipboard() {
    char buffer[8192] = {};
    if (!OpenClipboard(nullptr)) return "<closed>";
    DWORD count = GetClipboardBytes(CF_TEXT, buffer, sizeof buffer - 1);
    CloseClipboard();
    return count ? std::string(buffer) : std::string();
  }
  void Command(FileListWin* list, UINT code) {
    SendMessage(list->Handle(), WM_COMMAND, code, MAKELONG(HANDLE_VALUE(list->Handle()), 0));
    Pump();
  }
};

// "ﾌｧｲﾙ名 : ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ完了\n\n"
const std::string kNamesCopied =
    "\xCC\xA7\xB2\xD9\x96\xBC : \xB8\xD8\xAF\xCC\xDF\xCE\xDE\xB0\xC4\xDE\x82\xD6\xBA\xCB\xDF\xB0\x8A\xAE\x97\xB9\n\n";
const std::string kDots = "\x81\x44\x81\x44\x81\x44\x81\x44\x81\x44\x81\x44\x81\x44\x81\x44";

TEST(ClipboardText, TheConfirmationShowsTwelveLinesAndThenTheDots) {
  auto lines = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "L" + std::to_string(i) + "\r\n";
    return text;
  };
  EXPECT_EQ(ShortenForConfirmation(lines(11)), lines(11));
  // Exactly twelve: the dots follow although nothing else did.
  EXPECT_EQ(ShortenForConfirmation(lines(12)), lines(12) + kDots);
  EXPECT_EQ(ShortenForConfirmation(lines(20)), lines(12) + kDots);
  EXPECT_EQ(ShortenForConfirmation("ONE"), "ONE");
  EXPECT_EQ(JoinClipboardLines({"ONE"}, true), "ONE");
  EXPECT_EQ(JoinClipboardLines({"ONE"}, false), "ONE\r\n");
  EXPECT_EQ(JoinClipboardLines({"A", "B"}, false), "A\r\nB\r\n");
}

TEST_F(FileMenuTest, NamesAndFullPathsGoToTheClipboardAndTheBoxShowsTwelve) {
  for (int i = 0; i < 20; ++i) t_->writeFile("dst/F" + std::to_string(10 + i) + ".TXT", "x");
  FileListWin* list = Open("T:\\dst");
  MarkAllOrNone(*list);
  ASSERT_EQ(list->markCount, 20);
  Command(list, CMD_CLIP_FULL_PATHS);
  std::string all;
  for (int i = 0; i < 20; ++i) all += "T:\\dst\\F" + std::to_string(10 + i) + ".TXT\r\n";
  EXPECT_EQ(Clipboard(), all);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Information!");
  EXPECT_EQ(boxes_[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(boxes_[0].text, kNamesCopied + ShortenForConfirmation(all));
  EXPECT_EQ(std::count(boxes_[0].text.begin(), boxes_[0].text.end(), '\n'), 14);

  // Nothing marked: the cursor entry's name alone, without a line end.
  MarkAllOrNone(*list);
  ASSERT_EQ(list->markCount, 0);
  ASSERT_TRUE(list->SetCursor(3));
  Command(list, CMD_CLIP_NAMES);
  EXPECT_EQ(Clipboard(), "F11.TXT");
  EXPECT_EQ(boxes_.back().text, kNamesCopied + "F11.TXT");
  // On ".." with nothing marked there is nothing to copy.
  ASSERT_TRUE(list->SetCursor(1));
  Command(list, CMD_CLIP_NAMES);
  EXPECT_EQ(boxes_.size(), 2u);
}

TEST_F(FileMenuTest, TheListingShowsEveryEntryWithItsAttributes) {
  t_->writeFile("dst/HIDDEN.TXT", std::string(12345, 'x'));
  settings_->record.FileHidden = 1;  // hidden files listed
  FileListWin* list = Open("T:\\dst");
  ASSERT_EQ(_dos_setfileattr("T:\\dst\\HIDDEN.TXT", _A_RDONLY | _A_HIDDEN), 0u);
  list->Refresh(false, false, false);
  Command(list, CMD_CLIP_LISTING);
  const std::string text = Clipboard();
  ASSERT_EQ(text.compare(0, 15, "Path = T:\\dst\n\n"), 0) << text;
  const size_t at = text.find("HIDDEN.TXT");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string line = text.substr(at, text.find("\r\n", at) + 2 - at);
  // Name in 20, size in 10, date and time, then " RH--- --".
  EXPECT_EQ(line.substr(0, 34), std::string("HIDDEN.TXT") + std::string(10, ' ') + "  " + "     12345  ");
  EXPECT_EQ(line.substr(line.size() - 11), " RH--- --\r\n") << line;
  EXPECT_NE(text.find("..                         <DIR>  "), std::string::npos) << text;
  EXPECT_NE(text.find(" ----D --\r\n"), std::string::npos) << text;
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Information!");
}

TEST_F(FileMenuTest, TheRightButtonOpensThePopupAndItsKeysChooseTheCommand) {
  t_->writeFile("dst/A.TXT", "a");
  FileListWin* list = Open("T:\\dst");
  const ListMetrics& m = list->metrics;
  POINT at{m.leftMargin + 20, m.topMargin + m.lineHeight + 2};  // A.TXT, under ".."
  ClientToScreen(list->Handle(), &at);
  struct Case {
    std::vector<int> keys;
    UINT command;  // 0: none
  } cases[] = {
      {{'C'}, CMD_COPY},
      {{'L'}, CMD_CLIP_FULL_PATHS},
      {{'R'}, CMD_RUN_CONFIRM},     // the first of the two items with R
      {{VK_UP, VK_RIGHT, 'T'}, CMD_TREE},  // into the directory submenu
      {{'O', 'E'}, CMD_EDIT},       // into the open submenu
      {{VK_DOWN, VK_DOWN, VK_RETURN}, CMD_OPEN_WITH},
      {{VK_ESCAPE}, 0},
  };
  int x = 0;
  for (const Case& c : cases) {
    list_test::ParentWin* parent = parents_.back();
    parent->commands.clear();
    // Each press away from the last, so that none is a double click.
    x = 40 - x;
    HostHeadlessMouse(at.x + x, at.y, HostMouseButton::Right, true);
    HostHeadlessMouse(at.x + x, at.y, HostMouseButton::Right, false);
    for (int vk : c.keys) {
      HostHeadlessKey(vk, true);
      HostHeadlessKey(vk, false);
    }
    Pump();
    std::vector<UINT> expected;
    if (c.command) expected.push_back(c.command);
    EXPECT_EQ(parent->commands, expected) << c.command;
    EXPECT_EQ(list->cursor, 2);
  }
}

}  // namespace
