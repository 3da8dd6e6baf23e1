// The start directory's fallback and the CTL3D files check of start-up.
#include "app/startup/leftovers.h"
#include "app/startup/session.h"

#include "tests/support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the start-up helpers on a sandbox drive T: and checks what they leave in a buffer, on the
// disk or in a message box. The warning's box is caught by a hook that records text, caption and
// type. TearDown clears the hook because it is global and refers to locals of the test that set
// it.
class SessionTest : public ::testing::Test {
 protected:
  void TearDown() override { HostSetMessageBoxHook({}); }
  SandboxDrive drive{'T'};
};

}  // namespace

TEST_F(SessionTest, TheStartDirectoryFallsBackToTheProgramDrivesRoot) {
  drive.makeDir("WORK");
  drive.writeFile("PACK.LZH", "x");
  struct Case {
    const char* startDir;
    const char* settled;
  };
  // An existing directory or file is kept. An empty, missing or unreachable path becomes the root
  // of the drive in the second argument, so K:\KOVRA gives K:\.
  const Case cases[] = {
      {"T:\\WORK", "T:\\WORK"},
      {"T:\\PACK.LZH", "T:\\PACK.LZH"},
      {"", "K:\\"},
      {"T:\\GONE", "K:\\"},
      {"Q:\\", "K:\\"},
  };
  for (const Case& c : cases) {
    // The path is replaced in place, hence a writable buffer of full path size instead of the
    // literal.
    char startDir[DOS_PATH_SIZE];
    std::strcpy(startDir, c.startDir);
    SettleStartDirectory(startDir, "K:\\KOVRA");
    EXPECT_STREQ(startDir, c.settled) << c.startDir;
  }
}

TEST_F(SessionTest, CTL3DLibrariesInTheHomeDirectoryAreFound) {
  drive.makeDir("HOME");
  EXPECT_FALSE(Ctl3dFilesInHome("T:\\HOME"));
  drive.writeFile("HOME/CTL3D.DLL");
  EXPECT_TRUE(Ctl3dFilesInHome("T:\\HOME"));
  // A second directory, so that the other library name is found on its own, and in lower case.
  drive.makeDir("HOME2");
  drive.writeFile("HOME2/ctl3dv2.dll");
  EXPECT_TRUE(Ctl3dFilesInHome("T:\\HOME2"));
}

TEST_F(SessionTest, TheCTL3DWarningHasItsTextWithoutACaption) {
  std::string text;
  std::string caption;
  UINT type = 0;
  HostSetMessageBoxHook([&](HWND, const char* t, const char* c, UINT y) {
    text = t;
    caption = c ? c : "";
    type = y;
    return IDOK;
  });
  // The caption a box without one gets.
  MessageBox(nullptr, "", nullptr, MB_OK);
  // Measured and not written down: the warning only has to match whatever a box with a null
  // caption gets.
  const std::string defaultCaption = caption;
  ShowCtl3dWarning();
  EXPECT_EQ(text, sj(u8"\u3000CTL3DV2.DLL（またはCTL3D.DLL）は、Windowsの SYSTEM ディレクトリーにコピー（移動）し、"
                     u8"Kovraのディレクトリーからは消去して下さい"));
  EXPECT_EQ(caption, defaultCaption);
  EXPECT_EQ(type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(SessionTest, TheTemporariesOfAKilledWriteAreRemovedAndNothingElse) {
  // A directory whose name fits the pattern; it has to survive the clean-up.
  drive.makeDir("HOME/~kv00009.tmp");
  for (const char* name : {"~kv00000.tmp", "~kv12345.tmp", "~KV00007.TMP", "~kv1.tmp", "~kv00001.txt", "kov_000.pos"})
    drive.writeFile(std::string("HOME/") + name, "x");
  drive.writeFile("HOME/~kv00002.tmp", "kept");
  ASSERT_EQ(_dos_setfileattr(drive.dos("HOME\\~kv00002.tmp").c_str(), _A_RDONLY), 0u);
  // Three files go: "~kv", five digits and ".tmp", in either case. "~kv1.tmp" has too few digits,
  // and the read-only file stays although its name fits.
  EXPECT_EQ(RemoveLeftoverTemporaries(drive.dos("HOME").c_str()), 3);
  for (const char* gone : {"~kv00000.tmp", "~kv12345.tmp", "~KV00007.TMP"})
    EXPECT_FALSE(drive.exists(std::string("HOME/") + gone)) << gone;
  for (const char* kept : {"~kv1.tmp", "~kv00001.txt", "kov_000.pos", "~kv00002.tmp", "~kv00009.tmp"})
    EXPECT_TRUE(drive.exists(std::string("HOME/") + kept)) << kept;
}
