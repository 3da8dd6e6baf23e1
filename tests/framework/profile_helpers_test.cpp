// The application's profile helpers: the private profile named after the
// module, the module name as the default section, WIN.INI when the
// application asks for it, and the default printer's name.
#include "framework/w_profile.h"
#include "support/sandbox.h"
#include "support/saved_env.h"

#include "win16/host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An application with the sandbox folder T:\WIN as the Windows folder.
class ProfileHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_.makeDir("WIN");
    setenv("KOVRA_WINDOWS_DIR", drive_.hostPath("WIN").c_str(), 1);
  }
  // What the private profile's name must be: the module name cut to 8 bytes.
  std::string ExpectedName() {
    std::string module = app_.ModuleName();
    return module.substr(0, 8) + ".ini";
  }

  SandboxDrive drive_{'T'};
  W_App app_;

  // Last, so it is put back first, as the test ends.
  SavedEnv windowsDir_{"KOVRA_WINDOWS_DIR"};
};

TEST_F(ProfileHelpers, ThePrivateProfileIsTheModuleNameCutToEightBytes) {
  ASSERT_GT(std::strlen(app_.ModuleName()), 8u) << "the test program's name is long enough to be cut";
  EXPECT_EQ(AppProfileName(app_), ExpectedName());
  EXPECT_EQ(AppProfileName(app_), app_.WorkBuffer()) << "the name is kept in the work buffer";
}

TEST_F(ProfileHelpers, TextsAndNumbersGoUnderTheModuleNameByDefault) {
  EXPECT_TRUE(WriteAppProfileString(app_, nullptr, "Title", "Kovra"));
  EXPECT_TRUE(WriteAppProfileInt(app_, nullptr, "Width", -640));
  EXPECT_TRUE(WriteAppProfileInt(app_, "Other", "Count", 7));
  std::string expected = "[" + std::string(app_.ModuleName()) + "]\r\nTitle=Kovra\r\nWidth=-640\r\n\r\n[Other]\r\nCount=7\r\n";
  EXPECT_EQ(drive_.readFile("WIN/" + ExpectedName()), expected);
  EXPECT_FALSE(drive_.exists("WIN/WIN.INI"));

  char buffer[16];
  EXPECT_EQ(GetAppProfileString(app_, nullptr, "title", "", buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "Kovra");
  EXPECT_EQ(GetAppProfileString(app_, nullptr, "Missing", "none", buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "none");
  EXPECT_EQ(GetAppProfileInt(app_, nullptr, "Width", 0), -640);
  EXPECT_EQ(GetAppProfileInt(app_, "Other", "Count", 0), 7);
  EXPECT_EQ(GetAppProfileInt(app_, "Other", "Missing", 12), 12);
}

TEST_F(ProfileHelpers, TheWinIniFlagSendsThemToWinIni) {
  app_.useWinIni = 1;
  EXPECT_TRUE(WriteAppProfileInt(app_, nullptr, "Runs", 3));
  EXPECT_EQ(drive_.readFile("WIN/WIN.INI"), "[" + std::string(app_.ModuleName()) + "]\r\nRuns=3\r\n");
  EXPECT_FALSE(drive_.exists("WIN/" + ExpectedName()));
  EXPECT_EQ(GetAppProfileInt(app_, nullptr, "Runs", 0), 3);
  app_.useWinIni = 0;
  EXPECT_EQ(GetAppProfileInt(app_, nullptr, "Runs", 0), 0) << "the private profile has no such key";
}

TEST_F(ProfileHelpers, TheDefaultPrinterIsTheDeviceEntryUpToItsFirstComma) {
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(DefaultPrinter(buffer, sizeof buffer), 0) << "no printer is configured";
  EXPECT_STREQ(buffer, "");
  struct Case {
    std::string device;
    std::string expected;
  };
  const Case cases[] = {
      {"PostScript Printer,PSCRIPT,LPT1:", "PostScript Printer"},
      {sj(u8"日本語プリンタ,DRV,LPT2:"), sj(u8"日本語プリンタ")},
      {"NoComma", "NoComma"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteProfileString("windows", "device", c.device.c_str()));
    EXPECT_EQ(DefaultPrinter(buffer, sizeof buffer), static_cast<int>(c.expected.size())) << c.expected;
    EXPECT_EQ(buffer, c.expected);
  }
}

}  // namespace
