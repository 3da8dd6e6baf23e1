// Host paths handed to a program from outside, as DOS paths (_dos_fromhost).
#include "support/sandbox.h"
#include "support/temp_folder.h"

#include "win16/dos.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

class DosFromHost : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr); }
  void TearDown() override {
    ASSERT_EQ(chdir(cwd_), 0);
    HostUseDefaultDriveMap();
  }
  // The answer and the DOS path ("" on an error).
  std::pair<unsigned, std::string> From(const std::string& host, size_t size = DOS_PATH_SIZE) {
    char dos[DOS_PATH_SIZE] = "";
    unsigned error = _dos_fromhost(host.c_str(), dos, size);
    return {error, error ? "" : dos};
  }
  char cwd_[4096];
};

TEST_F(DosFromHost, ExistingHostEntriesGetTheirDosPathUnderTheLongestMapping) {
  SandboxDrive drive('T');
  drive.makeDir(u8"表/sub");
  drive.writeFile("file.txt");
  drive.writeFile(u8"名前😀.txt");
  // A drive whose folder is reached through a link keeps the link's spelling.
  ASSERT_EQ(symlink(drive.hostPath(u8"表").c_str(), drive.hostPath("linked").c_str()), 0);
  ASSERT_TRUE(HostMapDrive('U', drive.hostPath("linked"), DriveKind::Fixed));
  ASSERT_EQ(chdir(drive.hostPath(u8"表").c_str()), 0);
  using Answer = std::pair<unsigned, std::string>;
  const struct {
    std::string host;
    Answer answer;
  } cases[] = {
      {drive.hostPath("file.txt"), {0, "T:\\file.txt"}},
      {drive.hostPath(u8"表") + "/", {0, "T:\\" + sj(u8"表")}},
      {drive.host(), {0, "T:\\"}},
      {"sub", {0, "T:\\" + sj(u8"表") + "\\sub"}},  // relative to the process's folder
      {"./sub/../sub", {0, "T:\\" + sj(u8"表") + "\\sub"}},
      {drive.hostPath("linked/sub"), {0, "U:\\sub"}},
      {drive.hostPath("missing"), {ERROR_FILE_NOT_FOUND, ""}},
      {"", {ERROR_INVALID_PARAMETER, ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(From(c.host), c.answer) << c.host;
  // A name cp932 cannot write comes back under its alias, which leads back.
  Answer alias = From(drive.hostPath(u8"名前😀.txt"));
  ASSERT_EQ(alias.first, 0u);
  std::string host;
  ASSERT_EQ(HostPathFromDos(alias.second.c_str(), host), 0u);
  EXPECT_EQ(host, drive.hostPath(u8"名前😀.txt"));
  EXPECT_EQ(From(drive.hostPath("file.txt"), 8).first, (unsigned)ERROR_FILENAME_EXCED_RANGE);
}

TEST_F(DosFromHost, AnEntryNoDriveHoldsIsTold) {
  SandboxDrive drive('T');
  TempFolder folder("kovra-fromhost");
  ASSERT_FALSE(folder.path().empty());
  const std::string outside = folder.path();
  HostMapDrive('C', "", DriveKind::None);  // "/" is no longer mapped
  EXPECT_EQ(From(outside).first, (unsigned)ERROR_INVALID_DRIVE);
}

}  // namespace
