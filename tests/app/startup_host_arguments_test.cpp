// Host paths on the command line become DOS paths before the program reads
// it; the program's option forms keep their meaning.
#include "app/startup/host_arguments.h"

#include "app/startup/command_line.h"
#include "tests/support/sandbox.h"
#include "tests/support/temp_folder.h"
#include "win16/dos.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

TEST(HostArguments, OptionFormsAreKnownBySpelling) {
  const struct {
    const char* argument;
    bool option;
  } cases[] = {
      {"/D=C:\\TMP", true}, {"-d=x", true},   {"/P=,1,2,3,4", true}, {"/h=C:\\KOVRA", true},
      {"/MX", true},        {"-mn", true},     {"/mnt", false},       {"/mnt/data", false},
      {"/MXY", false},      {"/home/me", false}, {"/D", false},       {"-", false},
      {"C:\\TMP", false},   {"/dev", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOptionForm(c.argument), c.option) << c.argument;
}

class HostArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr); }
  void TearDown() override {
    ASSERT_EQ(chdir(cwd_), 0);
    HostUseDefaultDriveMap();
  }
  std::vector<std::string> Texts(const std::vector<std::string>& arguments) {
    std::vector<std::string> texts;
    for (const ProgramArgument& a : ProgramArguments(arguments)) texts.push_back((a.refused ? "refused:" : "") + a.text);
    return texts;
  }
  char cwd_[4096];
};

TEST_F(HostArgumentsTest, ExistingHostPathsBecomeDosPathsAndOptionFormsStay) {
  SandboxDrive drive('T');
  drive.makeDir(u8"資料");
  drive.makeDir("mnt");
  drive.makeDir("-mx");
  drive.makeDir(u8"a〜b");
  drive.writeFile("my file.txt");
  ASSERT_EQ(chdir(drive.host().c_str()), 0);
  const struct {
    std::string argument;
    std::string read;
  } cases[] = {
      {drive.hostPath(u8"資料"), "T:\\" + sj(u8"資料")},
      {drive.hostPath(u8"資料") + "/", "T:\\" + sj(u8"資料")},
      {drive.hostPath("mnt/../mnt"), "T:\\mnt"},      // no "/mn" is left for the options to find
      {"mnt", "T:\\mnt"},                              // relative to the process's folder
      {"./mnt", "T:\\mnt"},
      {".", "T:\\"},
      {drive.hostPath("my file.txt"), "T:\\my file.txt"},
      {drive.hostPath(u8"a〜b"), "T:\\a\x81\x60" "b"},  // a variant name as the DOS view shows it
      {"-mx", "-mx"},                                  // an option form, though the folder exists
      {"/D=" + drive.hostPath("mnt"), "/D=" + drive.hostPath("mnt")},
      {"T:\\mnt", "T:\\mnt"},                          // a DOS path already
      {drive.hostPath("missing"), drive.hostPath("missing")},
      {u8"表", sj(u8"表")},                            // no such host entry: text in cp932
      {"a\xFF", "a\xFF"},                              // no UTF-8: as given
  };
  for (const auto& c : cases) EXPECT_EQ(Texts({c.argument}), std::vector<std::string>{c.read}) << c.argument;

  // After conversion no option hides in a path: "/mnt" would read as "/MN".
  std::vector<ProgramArgument> words = ProgramArguments({drive.hostPath("mnt")});
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(FindOption(words[0].text.c_str(), "MN"), nullptr);
}

TEST_F(HostArgumentsTest, AFolderNoDriveReachesIsRefused) {
  SandboxDrive drive('T');
  drive.makeDir("inside");
  TempFolder folder("kovra-args");
  ASSERT_FALSE(folder.path().empty());
  const std::string outside = folder.path();
  HostMapDrive('C', "", DriveKind::None);  // "/" is no longer mapped
  EXPECT_EQ(Texts({outside, drive.hostPath("inside")}),
            (std::vector<std::string>{std::string("refused:") + outside, "T:\\inside"}));
  EXPECT_NE(UnreachablePathText(outside).find(outside), std::string::npos);
}

}  // namespace
