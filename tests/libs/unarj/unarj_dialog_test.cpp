// The library's settings dialog on the headless display: what an extraction
// without -u or -c does with the files already at the target.
#include "arj_test_support.h"
#include "libs/library_dialog_support.h"
#include "unarj/config_dialog.h"

#include <gtest/gtest.h>

#include <ctime>
#include <utime.h>

using namespace unarj_dialog;
using libdlg::AltKey;
using libdlg::Key;
using libdlg::WhileShown;

namespace {

// Drives the settings dialog with key presses and then checks, by extracting over existing files,
// that the chosen rule is really applied. WhileShown is given the steps before Config opens the
// dialog, and they act on it while it is up. The two dates here lie on either side of the existing
// files' dates, so the pair of replaced flags tells the three rules apart: keep replaces neither
// file, newer replaces one and always replaces both.
constexpr uint32_t kYear2000 = 0x28210000;  // 2000-01-01 00:00
constexpr uint32_t kYear2025 = 0x5A210000;  // 2025-01-01 00:00

class UnarjDialog : public libdlg::Fixture {
 protected:
  void SetUp() override {
    libdlg::Fixture::SetUp();
    ASSERT_NE(dll.handle, nullptr) << dlerror();
    ASSERT_NE(dll.UnarjConfigDialog, nullptr);
    drive.writeFile("A.ARJ", ArjBuilder().Add("OLD.TXT", "member old", kYear2000).Add("NEW.TXT", "member new", kYear2025)
                                 .Finish());
  }
  // Puts OLD.TXT (written now) and NEW.TXT (dated 2010) in a fresh OUT\ and
  // extracts into it without -u or -c; returns which of them were replaced.
  std::pair<bool, bool> ExtractOverExisting() {
    // A new folder for each call, OUT1, OUT2 and so on, keeps the files of an earlier extraction
    // from affecting this one.
    ++round_;
    std::string out = "OUT" + std::to_string(round_);
    drive.makeDir(out);
    drive.writeFile(out + "/OLD.TXT", "existing");
    drive.writeFile(out + "/NEW.TXT", "existing");
    struct tm t = {};
    // tm_year counts from 1900, so 110 is 2010, and month 0 is January. The day counts from 1, so
    // leaving it at 0 would give the last day of December 2009.
    t.tm_year = 110;
    t.tm_mday = 1;
    utimbuf when{mktime(&t), mktime(&t)};
    // NEW.TXT is now older than its member of 2025, while OLD.TXT, just written, is newer than its
    // member of 2000. Under the newer rule only NEW.TXT is replaced.
    EXPECT_EQ(utime(drive.hostPath(out + "/NEW.TXT").c_str(), &when), 0);
    dll.Run("e " + drive.dos("A.ARJ") + " " + drive.dos(out) + "\\");
    return {drive.readFile(out + "/OLD.TXT") != "existing", drive.readFile(out + "/NEW.TXT") != "existing"};
  }
  int Config(char* buffer) { return dll.UnarjConfigDialog(owner, buffer, 1); }

  UnarjDll dll;
  SandboxDrive drive{'T'};
  int round_ = 0;
};

TEST_F(UnarjDialog, CancelKeepsEveryExistingFileAsBefore) {
  std::string version;
  std::vector<int> checked;
  // The first step reads the initial state and then selects "always", so that Escape has a real
  // change to throw away.
  WhileShown({[&](HWND dialog) {
                version = libdlg::ItemText(dialog, kVersionText);
                checked = libdlg::CheckedIds(dialog);
                AltKey('A');
              },
              [](HWND) { Key(VK_ESCAPE); }});
  char buffer[640] = "untouched";
  EXPECT_FALSE(Config(buffer));
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(version, "UNARJ.DLL  Ver 1.58");
  EXPECT_EQ(checked, std::vector<int>{kKeep});
  // Had the cancelled choice been kept, both files would have been replaced.
  EXPECT_EQ(ExtractOverExisting(), std::make_pair(false, false));
}

TEST_F(UnarjDialog, OkKeepsTheChosenRuleForExtractionsWithoutSwitches) {
  struct Case {
    int key;
    const char* optionText;
    bool oldReplaced, newReplaced;
    int checked;
  } cases[] = {
      {'N', "-u", false, true, kNewer},
      {'A', "-c", true, true, kAlways},
      {'K', "", false, false, kKeep},  // back to the default
  };
  // Each row starts from the rule the row before it left, so the last one shows that the default
  // can be chosen again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.optionText);
    WhileShown({[&](HWND) { AltKey(c.key); }, [](HWND) { Key(VK_RETURN); }});
    char buffer[640] = "untouched";
    ASSERT_TRUE(Config(buffer));
    EXPECT_STREQ(buffer, c.optionText);
    EXPECT_EQ(ExtractOverExisting(), std::make_pair(c.oldReplaced, c.newReplaced));
    std::vector<int> checked;
    // Opens the dialog once more only to see which option is marked, and leaves with Escape so
    // that the rule stays as it is.
    WhileShown({[&](HWND dialog) { checked = libdlg::CheckedIds(dialog); }, [](HWND) { Key(VK_ESCAPE); }});
    // A null buffer is accepted when the dialog is cancelled.
    EXPECT_FALSE(Config(nullptr));
    EXPECT_EQ(checked, std::vector<int>{c.checked});
  }
}

}  // namespace
