// Damaged list files: broken characters (a lead byte before a line end, a NUL
// or the end of the file) and NULs. Whatever the reader takes from them, the
// writer writes and the reader takes back unchanged, and nothing becomes an
// entry with an empty path.
#include "launch/list_files.h"

#include "box_recorder.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::string Show(const JumpEntry& e) { return std::string(1, e.key) + " [" + e.path + "]"; }

std::string Show(const LauncherEntry& e) {
  return std::string(e.title) + "=" + e.key + " " + std::to_string(e.flags) + " [" + e.directory + "|" + e.program +
         "|" + e.options + "]";
}

std::string Show(const ExtGroup& g) {
  std::string out = std::string("[") + g.Extension() + "] view " + std::to_string(g.ViewPosition()) + " edit " +
                    std::to_string(g.EditPosition());
  for (size_t p = 1; p <= g.Count(); ++p) {
    const ExtEntry& e = g.At(p);
    out += std::string(" {") + e.title + "|" + e.program + "|" + e.options + "|" + e.directory + "|" +
           std::to_string(e.flags) + "}";
  }
  return out;
}

template <class List>
std::vector<std::string> Entries(const List& list) {
  std::vector<std::string> out;
  for (size_t p = 1; p <= list.Count(); ++p) out.push_back(Show(list.At(p)));
  return out;
}

class DamagedListsTest : public ::testing::Test {
 protected:
  // Loads `content` as `name` into a new list, writes it and loads it again;
  // returns the entries of both loads.
  template <class List, class Load, class Save>
  std::pair<std::vector<std::string>, std::vector<std::string>> RoundTrip(const char* name, const std::string& content,
                                                                          Load load, Save save) {
    drive.writeFile(name, content);
    List read(drive.dos().c_str());
    load(read);
    EXPECT_TRUE(save(read));
    List again(drive.dos().c_str());
    load(again);
    return {Entries(read), Entries(again)};
  }

  SandboxDrive drive{'L'};
  BoxRecorder boxes{IDCANCEL};
};

TEST_F(DamagedListsTest, ABrokenCharacterAtALineEndNeitherTakesTheLineEndNorComesBackChanged) {
  const std::string launcher = "[KovraLauncherFile 2.4]\r\nT=N 0\r\n|notepad.exe|/a\x91\r\nU=M 1\r\n|b.exe|\r\n";
  auto l = RoundTrip<LauncherList>("KOVRA16.PRG", launcher, LoadLauncherFile, SaveLauncherFile);
  EXPECT_EQ(l.first, (std::vector<std::string>{"T=N 0 [|notepad.exe|/a]", "U=M 1 [|b.exe|]"}));
  EXPECT_EQ(l.second, l.first);

  // A lead byte before a NUL (a broken character at the end of the options),
  // and one at the end of the file.
  const std::string numbers = "[KovraNumLauncherFile 2.5]\r\nA=J 1\r\nC:\\|P.EXE|/0\x8b\0\r\nB=* 2\r\n||x\x81"s;
  auto n = RoundTrip<NumLauncherList>("KOVRA16.NPG", numbers, LoadNumLauncherFile, SaveNumLauncherFile);
  ASSERT_EQ(n.first.size(), 10u);
  EXPECT_EQ(n.first[0], "A=J 1 [C:\\|P.EXE|/0]");
  EXPECT_EQ(n.first[1], "B=* 2 [||x]");
  EXPECT_EQ(n.second, n.first);

  const std::string ext = "[KovraExtFile 2.4]\r\n[TXT\x9c\r\nV =a|VIEW.EXE|%F||0003\r\n\r\n[DOC\x9c\x01\r\n\r\n";
  auto e = RoundTrip<ExtList>("KOVRA16.EXT", ext, LoadExtFile, SaveExtFile);
  EXPECT_EQ(e.first, (std::vector<std::string>{"[TXT] view 1 edit 0 {a|VIEW.EXE|%F||3}", "[DOC] view 0 edit 0"}));
  EXPECT_EQ(e.second, e.first);

  const std::string jump = "[KovraJumpFile]\r\nA C:\\X\x95\nB C:\\Y\r\n";
  auto j = RoundTrip<JumpList>("KOVRA16.JMP", jump, LoadJumpFile, SaveJumpFile);
  EXPECT_EQ(j.first, (std::vector<std::string>{"A [C:\\X]", "B [C:\\Y]"}));
  EXPECT_EQ(j.second, j.first);
}

TEST_F(DamagedListsTest, AJumpLineWhosePathComesOutEmptyNamesNoDirectory) {
  // A NUL where the path starts, and a broken character alone.
  const std::string jump = "[KovraJumpFile]\r\nA \0\0C:\\\r\n\0\0\x9c\0\r\n* C:\\B\r\n"s;
  auto j = RoundTrip<JumpList>("KOVRA16.JMP", jump, LoadJumpFile, SaveJumpFile);
  EXPECT_EQ(j.first, (std::vector<std::string>{"* [C:\\B]"}));
  EXPECT_EQ(j.second, j.first);
}

}  // namespace
