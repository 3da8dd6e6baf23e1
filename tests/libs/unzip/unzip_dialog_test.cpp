// The library's settings dialog on the headless display: the version and a
// note (the library keeps no settings); OK and Cancel by key and by mouse.
#include "libs/library_dialog_support.h"
#include "unzip/config_dialog.h"
#include "unzip_test_support.h"

#include <gtest/gtest.h>

using namespace unzip_dialog;
using libdlg::Key;
using libdlg::WhileShown;

namespace {

// SetUp runs the base fixture's part first and then requires the loaded library and its dialog
// entry. A fatal failure there keeps the test body from running, so no test here calls through a
// null pointer.
class UnzipDialog : public libdlg::Fixture {
 protected:
  void SetUp() override {
    libdlg::Fixture::SetUp();
    ASSERT_NE(dll.handle, nullptr) << dlerror();
    ASSERT_NE(dll.UnZipConfigDialog, nullptr);
  }
  UnzipDll dll;
};

TEST_F(UnzipDialog, ShowsTheVersionAndThatNothingIsToBeSet) {
  std::string version, note;
  bool ownerEnabled = true;
  // The steps are handed over before the call because UnZipConfigDialog returns only once the
  // dialog is closed, so the last step has to close it. Texts are copied out while the window
  // exists and checked afterwards.
  WhileShown({[&](HWND dialog) {
                version = libdlg::ItemText(dialog, kVersionText);
                note = libdlg::ItemText(dialog, kNoteText);
                ownerEnabled = IsWindowEnabled(owner);
              },
              [](HWND) { Key(VK_ESCAPE); }});
  dll.UnZipConfigDialog(owner, nullptr, 1);
  EXPECT_EQ(version, "UNZIP.DLL  Ver 0.65");
  // "UNZIP.DLL には設定できる項目がありません。" on the first line.
  EXPECT_EQ(note.substr(0, note.find('\n')), sj(u8"UNZIP.DLL には設定できる項目がありません。"));
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(UnzipDialog, OkHandsBackAnEmptyOptionTextAndCancelLeavesTheBuffer) {
  struct Case {
    const char* how;
    libdlg::Step step;
    BOOL result;
    const char* buffer;
  } cases[] = {
      {"Enter", [](HWND) { Key(VK_RETURN); }, TRUE, ""},
      {"OK clicked", [](HWND dialog) { libdlg::Click(dialog, IDOK); }, TRUE, ""},
      {"Esc", [](HWND) { Key(VK_ESCAPE); }, FALSE, "untouched"},
      {"Cancel clicked", [](HWND dialog) { libdlg::Click(dialog, IDCANCEL); }, FALSE, "untouched"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    WhileShown({c.step});
    // Filled anew for each case: after Cancel the word must still be there, and after OK the empty
    // string can only have come from the call.
    char buffer[640] = "untouched";
    EXPECT_EQ(dll.UnZipConfigDialog(owner, buffer, 1), c.result);
    EXPECT_STREQ(buffer, c.buffer);
  }
}

}  // namespace
