// The information pane: its texts (digit groups, the shortened folder, the
// compact lines, the attribute letters), its heights by type, the symbol
// picture by font size, what it paints in each type and the clock's two
// rates under a clock the test turns.
#include "views/file_info_win.h"

#include "base/attributes.h"
#include "config/settings_record.h"
#include "framework/w_app.h"
#include "views/info_format.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

FileEntry Entry(const char* name, uint64_t size, uint32_t attributes) {
  FileEntry e{};
  std::strcpy(e.name, name);
  e.size = size;
  e.attributes = attributes;
  e.date = static_cast<uint16_t>(((2024 - 1980) << 9) | (3 << 5) | 7);
  e.time = static_cast<uint16_t>((9 << 11) | (5 << 5) | 2);
  return e;
}

TEST(InfoFormat, SizesGetACommaEveryThreeDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {1000000000, "1,000,000,000"},
               {5e12, "5,000,000,000,000"}};
  for (const auto& c : cases) EXPECT_EQ(FormatWithDigitGroups(c.value), c.text) << c.value;
}

TEST(InfoFormat, ALongFolderShowsItsNextToLastFolderAsDots) {
  const struct {
    const char* path;
    int columns;
    const char* shown;
  } cases[] = {
      {"C:\\ABCDEFG\\HIJ", 40, "C:\\ABCDEFG\\HIJ"},            // fits
      {"C:\\ABCDEFG\\HIJ", 12, "C:\\...\\HIJ"},                 // the middle folder goes
      {"C:\\ABC\\HIJKLMNOP", 12, "C:\\ABC\\HIJK"},              // too short to shorten: cut
      {"C:\\LONGFOLDER", 8, "C:\\LONG"},                        // one backslash: cut
      {"C:\\AAAA\\BBBBBBBB\\CCCCCCCC", 20, "C:\\AAAA\\...\\CCCCCCC"},  // shortened, still cut
  };
  for (const auto& c : cases) EXPECT_EQ(FitDirectoryPath(c.path, c.columns), c.shown) << c.path;
  // A cut never splits a double-byte character: "C:\あ" is 5 bytes.
  EXPECT_EQ(FitDirectoryPath("C:\\\x82\xA0\x82\xA0", 6), "C:\\\x82\xA0");
}

TEST(InfoFormat, TheCompactDirectoryLineShowsMarksOnlyWhenThereAreSome) {
  DirStatus status{};
  std::strcpy(status.path, "C:\\WORK");
  status.driveFree = 1024.0 * 1234567;
  std::string line = CompactDirLine(status, 70);
  EXPECT_EQ(line.find("Marked"), std::string::npos) << line;
  EXPECT_NE(line.find("  Free:1,234,567kB"), std::string::npos) << line;
  EXPECT_EQ(line.size(), 69u);
  EXPECT_EQ(line.compare(0, 7, "C:\\WORK"), 0);

  status.markCount = 3;
  status.markedSize = 5000;
  line = CompactDirLine(status, 70);
  EXPECT_NE(line.find(" [Marked:   3=        4kB]   Free:1,234,567kB"), std::string::npos) << line;

  // A drive that has not answered: its free space is unknown, the marks are not.
  status.figuresPending = true;
  line = CompactDirLine(status, 70);
  EXPECT_NE(line.find(" [Marked:   3=        4kB]   Free:        ?kB"), std::string::npos) << line;
}

TEST(InfoFormat, TheEntryLinesCarrySizeAttributesDateAndTime) {
  EXPECT_EQ(EntrySizeLine(Entry("A.TXT", 1234567, ATTR_READONLY | ATTR_ARCHIVE)), "     1,234,567 R--A- ");
  EXPECT_EQ(EntrySizeLine(Entry("SUB", 0, ATTR_DIRECTORY | ATTR_HIDDEN)), "         <DIR> -H--D ");
  EXPECT_EQ(EntryDateLine(Entry("A.TXT", 1, 0)), "  2024-03-07  9:05:04");
  const std::string compact = CompactFileLine(Entry("A.TXT", 1000, 0), 60);
  EXPECT_EQ(compact.size(), 59u);
  EXPECT_EQ(compact.substr(0, 5), "A.TXT");
  EXPECT_NE(compact.find("          1,000b 2024-03-07  09:05:04"), std::string::npos) << compact;
  EXPECT_NE(CompactFileLine(Entry("SUB", 0, ATTR_DIRECTORY), 60).find("<DIR>  2024"), std::string::npos);
  EXPECT_EQ(ClockTimeText(3, 7, 4, 9), "We 7:04:09");
  EXPECT_EQ(ClockDateText(2027, 1, 5), "2027-01-05");
}

std::tm fakeNow{};
void FakeClock(std::tm* out) { *out = fakeNow; }

class ParentWin : public W_Win {
 public:
  ParentWin() : W_Win("InfoTestParent") {
    create_.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    create_.right = 900;
    create_.bottom = 400;
  }
  BOOL OnCommand(UINT id, UINT, LRESULT*) override {
    commands.push_back(id);
    return 1;
  }
  std::vector<UINT> commands;
};

std::vector<std::string> drawn;
void Remember(const HostTextRecord& r) { drawn.emplace_back(r.bytes); }

class FileInfoWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    app_ = std::make_unique<W_App>();
    settings_ = CreateDefaultSettings("C:\\HOME", DesktopRect{0, 0, 1024, 768});
    settings_.InfoWatch = 1;
    settings_.InfoAWatch = 1;
    fakeNow = std::tm{};
    fakeNow.tm_year = 127;
    fakeNow.tm_mday = 5;
    fakeNow.tm_wday = 2;
    fakeNow.tm_hour = 3;
    SetInfoClockSource(FakeClock);
    parent_ = std::make_unique<ParentWin>();
    ASSERT_TRUE(parent_->Create());
    drawn.clear();
    HostSetTextObserver(Remember);
  }
  void TearDown() override {
    HostSetTextObserver(nullptr);
    if (pane_) pane_->Destroy();
    pane_.reset();
    parent_->Destroy();
    parent_.reset();
    SetInfoClockSource(nullptr);
    app_.reset();
    HostResetWindowSystem();
  }
  void Open() {
    pane_ = std::make_unique<FileInfoWin>(parent_.get(), 517, &settings_);
    ASSERT_TRUE(pane_->Create());
    MoveWindow(pane_->Handle(), 0, 0, 880, pane_->PreferredHeight(), TRUE);
    Paint();
  }
  void Paint() { UpdateWindow(pane_->Handle()); }
  bool Drew(const std::string& part) const {
    for (const auto& t : drawn) {
      if (t.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<W_App> app_;
  SettingsRecord settings_{};
  std::unique_ptr<ParentWin> parent_;
  std::unique_ptr<FileInfoWin> pane_;
};

TEST_F(FileInfoWinTest, EachTypeHasItsHeightAndTheHiddenOnePaintsNothing) {
  for (int16_t type : {0, 1, 2, 7}) {
    SCOPED_TRACE(type);
    settings_.InfoWinType = type;
    Open();
    const RECT& file = pane_->FileRect();
    const int L = file.bottom - file.top;
    const int expected[] = {5 * L + 19, 2 * L + 10, 0};
    EXPECT_EQ(pane_->PreferredHeight(), type <= 2 ? expected[type] : 5 * L + 15);
    DirStatus status{};
    std::strcpy(status.path, "C:\\WORK");
    status.driveTotal = 1024.0 * 1000000;
    pane_->SetStatus(status);
    drawn.clear();
    InvalidateRect(pane_->Handle(), nullptr, FALSE);
    Paint();
    EXPECT_EQ(Drew(" C:\\WORK"), type != 2);
    EXPECT_EQ(Drew("1,000,000kB"), type == 0 || type == 7 ? type == 0 : false);
    pane_->Destroy();
    pane_.reset();
  }
}

TEST_F(FileInfoWinTest, TheFullPaneShowsEntryTotalsMarksAndFilter) {
  settings_.InfoWinType = 0;
  Open();
  pane_->SetEntry(Entry("APPLE.TXT", 1234567, ATTR_ARCHIVE));
  DirStatus status{};
  std::strcpy(status.path, "C:\\WORK");
  std::strcpy(status.volumeLabel, "DISK1");
  status.driveTotal = 1024.0 * 999;
  status.driveFree = 1024.0 * 1000;
  status.totalSize = 1000000000;
  status.entryCount = 12;
  status.markCount = 2;
  status.markedSize = 1000;
  pane_->SetStatus(status);
  pane_->SetFilter("*.TXT");
  drawn.clear();
  Paint();
  for (const char* part : {" APPLE.TXT", "     1,234,567 ---A- ", "  2024-03-07  9:05:04", "       999kB",
                           "     1,000kB", "1,000,000,000 /  12Files", "        1,000 /   2Files", " *.TXT",
                           " <DISK1       >", "File:", "Dir :", "FileInfo", "DirInfo"}) {
    EXPECT_TRUE(Drew(part)) << part;
  }
  // The drive's figures unknown: the listing's own stay.
  status.figuresPending = true;
  pane_->SetStatus(status);
  drawn.clear();
  Paint();
  EXPECT_FALSE(Drew("       999kB"));
  for (const char* part : {"         ?kB", "1,000,000,000 /  12Files", "        1,000 /   2Files"}) {
    EXPECT_TRUE(Drew(part)) << part;
  }
}

TEST_F(FileInfoWinTest, AFontTallerThan17PixelsTakesTheLargerSymbol) {
  const struct {
    int16_t size;
    const char* symbol;
  } cases[] = {{12, "KovraSymbolS"}, {24, "KovraSymbolM"}};
  for (const auto& c : cases) {
    settings_.InfoFontSize = c.size;
    Open();
    const int height = pane_->FileRect().bottom - pane_->FileRect().top;
    EXPECT_EQ(std::string(pane_->SymbolName()), height > 17 ? "KovraSymbolM" : "KovraSymbolS") << height;
    EXPECT_STREQ(pane_->SymbolName(), c.symbol) << height;
    pane_->Destroy();
    pane_.reset();
  }
}

TEST_F(FileInfoWinTest, TheClockWritesItsTextEverySecondAndMovesItsHandsEveryMinute) {
  settings_.InfoWinType = 0;
  Open();
  pane_->Tick();
  Paint();
  const int text0 = pane_->TimeDrawn(), hands0 = pane_->HandsDrawn();
  EXPECT_TRUE(Drew("Tu 3:00:00"));
  EXPECT_TRUE(Drew("2027-01-05"));
  // Five ticks in the same second draw nothing; each new second draws the
  // text once; the hands only move with the minute.
  for (int i = 0; i < 5; ++i) pane_->Tick();
  Paint();
  EXPECT_EQ(pane_->TimeDrawn(), text0);
  for (int s = 1; s <= 59; ++s) {
    fakeNow.tm_sec = s;
    pane_->Tick();
    pane_->Tick();
    Paint();
  }
  EXPECT_EQ(pane_->TimeDrawn(), text0 + 59);
  EXPECT_EQ(pane_->HandsDrawn(), hands0);
  fakeNow.tm_sec = 0;
  fakeNow.tm_min = 1;
  pane_->Tick();
  Paint();
  EXPECT_EQ(pane_->HandsDrawn(), hands0 + 1);
  EXPECT_TRUE(Drew("Tu 3:01:00"));
}

TEST_F(FileInfoWinTest, DoubleClicksOnTheFieldsPostTheirCommands) {
  settings_.InfoWinType = 0;
  Open();
  const RECT& f = pane_->FileRect();
  const RECT& d = pane_->DirRect();
  const RECT& e = pane_->EntryRect();
  const int L = f.bottom - f.top;
  const struct {
    POINT at;
    UINT code;
  } cases[] = {{{f.left + 2, f.top + 2}, 46208},
               {{d.left + 2, d.top + 2}, 46593},
               {{e.left + 2, e.top + 2}, 46337},
               {{e.left + 2, e.top + L + 2}, 46209}};
  for (const auto& c : cases) {
    parent_->commands.clear();
    SendMessage(pane_->Handle(), WM_LBUTTONDBLCLK, 0, MAKELONG(c.at.x, c.at.y));
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    ASSERT_EQ(parent_->commands.size(), 1u) << c.code;
    EXPECT_EQ(parent_->commands[0], c.code);
  }
}

}  // namespace
