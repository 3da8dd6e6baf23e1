// The file search's walk on a sandbox drive, answered by a recording user:
// pattern lists and names without an extension, hidden and system entries
// and everything below such a folder, folder names as hits, the stop
// question, a folder that goes away or cannot be read during the walk.
#include "fileops/file_search.h"
#include "fileops/search_texts.h"

#include "support/sandbox.h"
#include "win16/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class RecordingSearchUi : public SearchUi {
 public:
  void ShowPath(const char* path) override {
    paths.emplace_back(path);
    if (onPath) onPath(path);
  }
  void AnnounceHit(const char* path) override { announced.emplace_back(path); }
  bool StopRequested() override { return ++polls == stopAtPoll; }
  bool ConfirmStop() override {
    ++asked;
    return stopAnswer;
  }
  std::vector<std::string> paths, announced;
  std::function<void(const char*)> onPath;
  int polls = 0, stopAtPoll = -1, asked = 0;
  bool stopAnswer = true;
};

class FileSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"DOCS/DEEP", "SECRET", "SYS", "LATER", "ZLOCKED"}) drive.makeDir(folder);
    for (const char* file : {"README", "A.TXT", "B.DOC", "C.BAK", "DOCS/IN.TXT", "DOCS/DEEP/LOW.DOC", "DOCUMENT.BIN",
                             "SECRET/VISIBLE.TXT", "SYS/INSIDE.TXT", "HID.TXT", "SYSFILE.TXT"})
      drive.writeFile(file, "x");
    _dos_setfileattr(drive.dos("SECRET").c_str(), _A_SUBDIR | _A_HIDDEN);
    _dos_setfileattr(drive.dos("SYS").c_str(), _A_SUBDIR | _A_SYSTEM);
    _dos_setfileattr(drive.dos("HID.TXT").c_str(), _A_HIDDEN);
    _dos_setfileattr(drive.dos("SYSFILE.TXT").c_str(), _A_SYSTEM);
  }
  std::vector<std::string> Hits(SearchRequest request, RecordingSearchUi& ui, bool* whole = nullptr) {
    std::string root = drive.dos("");
    if (root.size() > 3) root.pop_back();  // no trailing backslash but a root's
    request.directory = root.c_str();
    TransferList hits;
    bool done = SearchTree(ui, request, hits);
    if (whole) *whole = done;
    std::vector<std::string> names;
    size_t prefix = root.back() == '\\' ? root.size() : root.size() + 1;
    for (size_t i = 0; i < hits.Count(); ++i) names.push_back(std::string(hits[i].path).substr(prefix));
    std::sort(names.begin(), names.end());
    return names;
  }
  SandboxDrive drive{'S'};
};

TEST_F(FileSearch, PatternsHiddenAndSystemEntriesAndFolderNames) {
  struct Case {
    const char* patterns;
    bool folders, hidden, system;
    std::vector<std::string> hits;
  };
  const Case cases[] = {
      {"*.TXT;*.DOC", false, false, false, {"A.TXT", "B.DOC", "DOCS\\DEEP\\LOW.DOC", "DOCS\\IN.TXT"}},
      {"readme", false, false, false, {"README"}},
      {"*.", false, false, false, {"README"}},
      {"DOC*", false, false, false, {"DOCUMENT.BIN"}},
      {"DOC*", true, false, false, {"DOCS", "DOCUMENT.BIN"}},
      // Files inside a hidden or system folder are found only when the
      // listings show such entries, though they are neither themselves.
      {"*.TXT", false, true, false, {"A.TXT", "DOCS\\IN.TXT", "HID.TXT", "SECRET\\VISIBLE.TXT"}},
      {"*.TXT", false, false, true, {"A.TXT", "DOCS\\IN.TXT", "SYSFILE.TXT", "SYS\\INSIDE.TXT"}},
      {"*.TXT", false, false, false, {"A.TXT", "DOCS\\IN.TXT"}},
      {"*.XYZ", false, false, false, {}},
  };
  for (const Case& c : cases) {
    RecordingSearchUi ui;
    SearchRequest request;
    request.patterns = c.patterns;
    request.includeDirectories = c.folders;
    request.showHidden = c.hidden;
    request.showSystem = c.system;
    EXPECT_EQ(Hits(request, ui), c.hits) << c.patterns << " folders " << c.folders << " hidden " << c.hidden;
    EXPECT_EQ(ui.announced.size(), c.hits.size());
    // A left-out folder is not even shown as searched.
    for (const std::string& path : ui.paths) {
      EXPECT_TRUE(c.hidden || path.find("SECRET") == std::string::npos) << path;
      EXPECT_TRUE(c.system || path.find("SYS\\") == std::string::npos) << path;
    }
  }
}

TEST_F(FileSearch, TheStopQuestionEndsTheWalkWithTheHitsSoFarOrGoesOn) {
  SearchRequest request;
  request.patterns = "*.*";
  RecordingSearchUi all;
  size_t everything = Hits(request, all).size();
  ASSERT_GT(everything, 4u);

  RecordingSearchUi stopped;
  stopped.stopAtPoll = 3;
  bool whole = true;
  EXPECT_EQ(Hits(request, stopped, &whole).size(), 3u);
  EXPECT_FALSE(whole);
  EXPECT_EQ(stopped.asked, 1);

  RecordingSearchUi resumed;
  resumed.stopAtPoll = 3;
  resumed.stopAnswer = false;
  EXPECT_EQ(Hits(request, resumed, &whole).size(), everything);
  EXPECT_TRUE(whole);
  EXPECT_EQ(resumed.asked, 1);
}

TEST_F(FileSearch, AFolderThatGoesOrCannotBeReadDuringTheWalkIsPassedOver) {
  drive.writeFile("LATER/GONE.TXT", "x");
  drive.writeFile("ZLOCKED/HIDDEN.TXT", "x");
  const std::string locked = drive.hostPath("ZLOCKED");
  const std::string later = drive.hostPath("LATER");
  RecordingSearchUi ui;
  // Once the walk has begun, one folder loses its permission and another
  // is removed.
  ui.onPath = [&](const char*) {
    chmod(locked.c_str(), 0);
    std::error_code ignored;
    std::filesystem::remove_all(later, ignored);
  };
  SearchRequest request;
  request.patterns = "*.TXT";
  std::vector<std::string> hits = Hits(request, ui);
  chmod(locked.c_str(), 0755);
  EXPECT_NE(std::find(hits.begin(), hits.end(), "A.TXT"), hits.end());
  EXPECT_EQ(std::find(hits.begin(), hits.end(), "LATER\\GONE.TXT"), hits.end());
  // Only a user the permission binds is kept out of the locked folder.
  EXPECT_TRUE(geteuid() == 0 || std::find(hits.begin(), hits.end(), "ZLOCKED\\HIDDEN.TXT") == hits.end());
}

TEST_F(FileSearch, ALongDoubleBytePatternIsMatchedWhole) {
  // 261 bytes: 130 double-byte characters and "*".
  std::string pattern;
  for (int i = 0; i < 130; ++i) pattern += sj(u8"表");
  pattern += "*";
  ASSERT_EQ(pattern.size(), 261u);
  drive.writeFile(u8"表表.TXT", "x");
  RecordingSearchUi ui;
  SearchRequest request;
  request.patterns = pattern.c_str();
  EXPECT_TRUE(Hits(request, ui).empty());
  std::string shorter = sj(u8"表表") + "*";
  request.patterns = shorter.c_str();
  EXPECT_EQ(Hits(request, ui), std::vector<std::string>{sj(u8"表表.TXT")});
}

}  // namespace
