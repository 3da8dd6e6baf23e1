// The fixture of the archive end-to-end tests: a folder D:\WORK with an LZH,
// an ARJ, an ISH file and (when zip is installed) a ZIP, KOVRA16.EXE started
// on it with the default key map, and what the tests read of its list.
#pragma once

#include "instances_fixture.h"
#include "support/peer_programs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace e2e_archive {

inline std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

class ArchiveFixture : public e2e::Instances {
 protected:
  void SetUp() override {
    e2e::Instances::SetUp();
    e2e::Spit(home_ + "/KOVRA16.KEY", e2e::Slurp(tree_ + "/home/KOVRA16.KEY"));
    work_ = root_ + "/d/WORK";
    mkdir(work_.c_str(), 0700);
    const std::string data = KOVRA_TESTDATA;
    e2e::Spit(work_ + "/A.LZH", e2e::Slurp(data + "/lzh/jlha_lh5_l2.lzh"));
    e2e::Spit(work_ + "/D.ARJ", e2e::Slurp(data + "/arj/arj_dos_m1.arj"));
    e2e::Spit(work_ + "/T.ISH", e2e::Slurp(data + "/ish/text_sjis.ish"));
    mkdir((work_ + "/src").c_str(), 0700);
    e2e::Spit(work_ + "/src/alpha.txt", "alpha");
    e2e::Spit(work_ + "/src/beta.txt", "beta");
    haveZip_ = HavePeer("zip");
    if (haveZip_) RunPeer({"zip", "-q", "-r", "../B.ZIP", "."}, work_ + "/src");
    WriteSettings({"WindowsPosL= 0", "WindowsPosR= 900", "WindowsPosT= 0", "WindowsPosB= 600"});
  }

  pid_t StartAt(const std::string& path) {
    return Start({path}, "KOVRA16.EXE", {"KOVRA_WINDOWS_DIR=" + root_ + "/c/windows"});
  }


  std::string Title(pid_t pid) const {
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"windows"}).text))
      if (f.size() > 2 && f[1] == "KovraMainWin") return f[2];
    return "";
  }

  // Every text the list painted, trimmed, in order.
  std::vector<std::string> Painted(pid_t pid, const std::string& list) const {
    std::vector<std::string> texts;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", list}).text))
      if (f.size() >= 5 && !Trim(f[4]).empty()) texts.push_back(Trim(f[4]));
    return texts;
  }

  bool PaintedSome(pid_t pid, const std::string& list, const std::string& part) const {
    for (const std::string& text : Painted(pid, list))
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

  // The text of the last item drawn inverse: the cursor.
  std::string CursorItem(pid_t pid, const std::string& list) const {
    std::string last;
    for (const auto& f : e2e::TabbedLines(Ctl(pid, {"text", list}).text))
      if (f.size() >= 5 && f[3] != "-" && !Trim(f[4]).empty()) last = Trim(f[4]);
    return last;
  }

  void Key(pid_t pid, const std::vector<std::string>& key) {
    std::vector<std::string> request{"key"};
    request.insert(request.end(), key.begin(), key.end());
    ASSERT_EQ(Ctl(pid, request).status, 0);
    ASSERT_EQ(Ctl(pid, {"idle"}).status, 0);
  }

  // Moves the cursor down until it is on an item holding `part`.
  bool CursorDownTo(pid_t pid, const std::string& list, const std::string& part) {
    for (int i = 0; i < 40; ++i) {
      if (CursorItem(pid, list).find(part) != std::string::npos) return true;
      Key(pid, {"down"});
    }
    return false;
  }

  void Close(pid_t pid) {
    ASSERT_EQ(Ctl(pid, {"close", Window(pid, "KovraMainWin")}).status, 0);
    EXPECT_EQ(Reap(pid, 20), 0) << Logs();
    EXPECT_EQ(Logs().find("remaining!"), std::string::npos) << Logs();
  }

  std::string work_;
  bool haveZip_ = false;
};

}  // namespace e2e_archive
