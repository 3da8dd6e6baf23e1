// Drag and drop between two instances of KOVRA16.EXE on the headless
// display, driven through automation as a hand drives the mouse: a file
// dragged from one list onto the other's is copied there after the
// receiver's question, Shift held at the release makes it a move; and the
// file popup menu opened with the right button and driven by keys.
#include "instances_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class DragDrop : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    std::filesystem::create_directories(root_ + "/d/SRC");
    std::filesystem::create_directories(root_ + "/c/DST");
    e2e::Spit(root_ + "/d/SRC/A.TXT", "apple");
    e2e::Spit(root_ + "/d/SRC/B.TXT", "banana");
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }

  // The list window of `pid`, its screen rectangle into `rect`.
  std::string List(pid_t pid, RECT* rect) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text)) {
      if (f.size() > 3 && f[1] == "FileListWin") {
        std::sscanf(f[3].c_str(), "%d,%d,%d,%d", &rect->left, &rect->top, &rect->right, &rect->bottom);
        return f[0];
      }
    }
    return "";
  }

  // A screen point on the entry whose name starts with `stem` and a blank,
  // as list `list` of `pid` drew it; (-1, -1) when it drew none.
  POINT TextPoint(pid_t pid, const std::string& list, const RECT& rect, const std::string& stem) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", list}).text)) {
      if (f.size() >= 5 && f[4].compare(0, stem.size() + 1, stem + " ") == 0)
        return POINT{rect.left + std::stoi(f[0]) + 8, rect.top + std::stoi(f[1]) + 4};
    }
    return POINT{-1, -1};
  }

  void Mouse(pid_t pid, POINT at, const std::vector<std::string>& more = {}) {
    std::vector<std::string> request{"mouse", std::to_string(at.x), std::to_string(at.y)};
    request.insert(request.end(), more.begin(), more.end());
    ASSERT_EQ(Ctl(pid, request).status, 0);
  }

  // Drags the entry `stem` from the list of `from` onto the middle of the list of `to`
  // with `keys` held at the release; returns the question `to` asked.
  std::string Drag(pid_t from, pid_t to, const std::string& stem, const std::vector<std::string>& keys = {}) {
    RECT a{}, b{};
    const std::string listA = List(from, &a), listB = List(to, &b);
    EXPECT_FALSE(listA.empty());
    EXPECT_FALSE(listB.empty());
    POINT start = TextPoint(from, listA, a, stem);
    EXPECT_GE(start.x, 0) << Ctl(from, {"text", listA}).text;
    POINT end{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    std::vector<std::string> up{"left", "up"};
    up.insert(up.end(), keys.begin(), keys.end());
    Mouse(from, start, {"left", "down"});
    Mouse(from, POINT{start.x + 25, start.y + 25});
    Mouse(from, end);
    Mouse(from, end, up);
    return AwaitBox(to);
  }
};

TEST_F(DragDrop, AFileDraggedOntoAnotherInstanceIsCopiedOrWithShiftMoved) {
  pid_t first = Start({"D:\\SRC"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  pid_t second = Start({"C:\\DST"});
  std::vector<e2e::MainWindow> two = AwaitInstances(2);
  ASSERT_EQ(two.size(), 2u) << Logs();
  // Side by side, so that the drop point lies in the other's list alone.
  ASSERT_EQ(Ctl(two[0].pid, {"command", two[0].handle, "47633"}).status, 0);
  for (pid_t pid : {first, second}) ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);

  // From D: to C: copies.
  std::string box = Drag(first, second, "A");
  EXPECT_NE(box.find(u8"ドラッグ＆ドロップ"), std::string::npos) << box;
  EXPECT_NE(box.find(u8"D:\\SRC 内の選択されたファイルを C:\\DST にコピーします"), std::string::npos) << box;
  ASSERT_EQ(Ctl(second, {"answer", "ok"}).status, 0);
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  EXPECT_EQ(e2e::Slurp(root_ + "/c/DST/A.TXT"), "apple");
  EXPECT_TRUE(std::filesystem::exists(root_ + "/d/SRC/A.TXT"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/c/DST/B.TXT"));

  // Shift held over the sender as the button goes up: a move.
  ASSERT_EQ(Ctl(first, {"idle"}).status, 0);
  box = Drag(first, second, "B", {"shift"});
  EXPECT_NE(box.find(u8"D:\\SRC 内の選択されたファイルを C:\\DST に移動します"), std::string::npos) << box;
  ASSERT_EQ(Ctl(second, {"answer", "ok"}).status, 0);
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  // The move across drives asks before it deletes the source.
  std::string second_box = AwaitBox(second, 5);
  if (!second_box.empty()) {
    EXPECT_NE(second_box.find(u8"移動元のファイルを削除しますか？"), std::string::npos) << second_box;
    ASSERT_EQ(Ctl(second, {"answer", "yes"}).status, 0);
  }
  ASSERT_EQ(Ctl(second, {"idle"}).status, 0);
  EXPECT_EQ(e2e::Slurp(root_ + "/c/DST/B.TXT"), "banana");
  EXPECT_FALSE(std::filesystem::exists(root_ + "/d/SRC/B.TXT"));
}

TEST_F(DragDrop, TheRightButtonOpensTheFileMenuAndItsKeysRunTheCommand) {
  pid_t pid = Start({"D:\\SRC"});
  ASSERT_EQ(AwaitInstances(1).size(), 1u) << Logs();
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  RECT rect{};
  const std::string list = List(pid, &rect);
  POINT at = TextPoint(pid, list, rect, "A");
  ASSERT_GE(at.x, 0) << list << "\n" << Ctl(pid, {"text", list}).text << Ctl(pid, {"windows"}).text;
  ASSERT_EQ(Ctl(pid, {"click", list, std::to_string(at.x - rect.left), std::to_string(at.y - rect.top), "right"})
                .status,
            0);
  ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  // The popup is up; "L" chooses the full paths to the clipboard.
  const std::string menu = Window(pid, "#32768");
  ASSERT_FALSE(menu.empty()) << Ctl(pid, {"windows"}).text;
  // Kept for a look (docs/screenshots/FileMenu.png comes from here).
  std::filesystem::create_directories(KOVRA_E2E_ARTEFACTS);
  EXPECT_EQ(Ctl(pid, {"png", menu, std::string(KOVRA_E2E_ARTEFACTS) + "/file_menu.png"}).status, 0);
  ASSERT_EQ(Ctl(pid, {"key", "L"}).status, 0);
  std::string box = AwaitBox(pid);
  EXPECT_NE(box.find(u8"ﾌｧｲﾙ名 : ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ完了"), std::string::npos) << box;
  EXPECT_NE(box.find("D:\\SRC\\A.TXT"), std::string::npos) << box;
  ASSERT_EQ(Ctl(pid, {"answer", "ok"}).status, 0);
}

}  // namespace
