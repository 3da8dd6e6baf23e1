// The library's settings dialogs on the headless display: encoding (the
// variant, volume size and line end of "/s" without switches) and restoring.
#include "archiver/archiver_api.h"
#include "ish/ish_config_dialog.h"
#include "libs/library_dialog_support.h"
#include "support/sandbox.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

using namespace ish_dialog;
using libdlg::AltKey;
using libdlg::Key;
using libdlg::WhileShown;

namespace {

namespace fs = std::filesystem;

using IshExFn = int (*)(LPCSTR, LPSTR, DWORD);
using ConfigDialogFn = BOOL (*)(HWND, LPSTR, int);

// The two function pointers are the only way into the library, and they stay usable only between
// SetUp and TearDown. What a test confirms through Config is kept inside the library and shows up
// again in a later Encode with "/s", so the order of the calls in a test matters.
class IshDialog : public libdlg::Fixture {
 protected:
  void SetUp() override {
    // The base class goes first because it creates `owner`, the window that Config passes as the
    // dialog's parent.
    libdlg::Fixture::SetUp();
    dll_ = dlopen(ISH_DLL_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(dll_, nullptr) << dlerror();
    ishEx_ = reinterpret_cast<IshExFn>(dlsym(dll_, "IshEx"));
    config_ = reinterpret_cast<ConfigDialogFn>(dlsym(dll_, "IshConfigDialog"));
    ASSERT_NE(ishEx_, nullptr);
    ASSERT_NE(config_, nullptr);
    std::string data;
    // A fixed pattern, so each run encodes the same 9000 bytes. The cast keeps the low byte: i =
    // 40 gives 280 + 3 = 283, stored as 27.
    for (int i = 0; i < 9000; ++i) data += static_cast<char>(i * 7 + i / 13);
    drive_.writeFile("DATA.BIN", data);
  }
  void TearDown() override {
    // The windows go before the library does, so a window procedure inside the library is still
    // mapped while they are torn down. The null test below covers a failed dlopen, after which
    // TearDown still runs.
    libdlg::Fixture::TearDown();
    if (dll_) dlclose(dll_);
  }
  // Mode 2 opens the encoding dialog and mode 1 the restoring one. The call returns only when the
  // dialog has closed, so the steps must be queued with WhileShown beforehand.
  BOOL Config(char* buffer, int mode = 2) { return config_(owner, buffer, mode); }

  // Encodes DATA.BIN with `command` ("/s", "/s7" ...) into a fresh folder.
  // Returns the names written; `text` gets the first one's content.
  std::vector<std::string> Encode(const std::string& command, std::string& text) {
    // The counter rises before use, giving OUT1, OUT2 and so on. With a new folder for each call,
    // the listing below holds only what this call wrote.
    std::string folder = "OUT" + std::to_string(++round_);
    drive_.makeDir(folder);
    char output[2048] = {};
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. The zeroed buffer
    // can be printed even if the call writes nothing to it.
    EXPECT_EQ(ishEx_((command + " T:\\DATA.BIN /f=T:\\" + folder).c_str(), output, sizeof output), ARC_OK) << output;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(drive_.hostPath(folder))) names.push_back(e.path().filename());
    // Directory order is unspecified; sorting makes names[0] the first volume, such as DATA.i01
    // before DATA.i02.
    std::sort(names.begin(), names.end());
    // When nothing was written, `text` keeps its former content, which matters to a caller that
    // reuses the string.
    if (!names.empty()) text = drive_.readFile(folder + "/" + names[0]);
    return names;
  }
  static bool UsesVariant(const std::string& text, const char* variant) {
    return text.find("( use " + std::string(variant) + " ish )") != std::string::npos;
  }

  void* dll_ = nullptr;
  IshExFn ishEx_ = nullptr;
  ConfigDialogFn config_ = nullptr;
  SandboxDrive drive_{'T'};
  int round_ = 0;
};

TEST_F(IshDialog, EncodingShowsTheDefaultsAndCancelKeepsThem) {
  std::string version, lines;
  std::vector<int> checked;
  // The steps only run inside Config below, filling the captured locals, so the expectations on
  // them come after that call. The first step reads the dialog before it presses Alt+8; the other
  // way round, `checked` would show the new choice instead of the default.
  WhileShown({[&](HWND dialog) {
                version = libdlg::ItemText(dialog, kVersionText);
                lines = libdlg::ItemText(dialog, kVolumeLines);
                checked = libdlg::CheckedIds(dialog);
                AltKey('8');
              },
              [](HWND) { AltKey('V'); },
              [](HWND) { HostHeadlessChars("40"); },
              [](HWND) { AltKey('L'); },
              [](HWND) { Key(VK_ESCAPE); }});
  char buffer[256] = "untouched";
  EXPECT_FALSE(Config(buffer));
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(version, "ISH.DLL  Ver 0.34");
  EXPECT_EQ(lines, "0");
  EXPECT_EQ(checked, std::vector<int>{kJis7});
  std::string text;
  // One DATA.ish instead of numbered volumes, the jis7 variant and the CR LF pairs show that none
  // of the three changes made before Escape was kept.
  EXPECT_EQ(Encode("/s", text), std::vector<std::string>{"DATA.ish"});
  EXPECT_TRUE(UsesVariant(text, "jis7"));
  EXPECT_NE(text.find("\r\n"), std::string::npos);
}

// The cases depend on their order: each dialog opens with what the case before it confirmed, and
// the last one returns to the defaults.
TEST_F(IshDialog, OkKeepsTheChosenDefaultsForEncodingWithoutSwitches) {
  struct Case {
    int variantKey;
    const char* lines;
    // This presses the key that flips the box and is not the wanted state. The first case turns
    // bare line feeds on, the second turns them off, and the last two leave them off.
    bool toggleLf;
    const char* optionText;
    const char* variant;
    std::vector<std::string> names;
    bool bareLf;
    std::vector<int> checked;
  } cases[] = {
      {'8', "120", true, "/s8 /mv=120 /lf", "jis8", {"DATA.i01", "DATA.i02", "DATA.i03"}, true, {kJis8, kBareLf}},
      {'S', "0", true, "/ss", "shift_jis", {"DATA.ish"}, false, {kShiftJis}},
      {'N', "1000", false, "/sn /mv=1000", "non-kana", {"DATA.ish"}, false, {kNonKana}},
      {'7', "0", false, "/s7", "jis7", {"DATA.ish"}, false, {kJis7}},  // back to the defaults
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.optionText);
    WhileShown({[&](HWND) { AltKey(c.variantKey); }, [](HWND) { AltKey('V'); },
                [&](HWND) { HostHeadlessChars(c.lines); },
                [&](HWND) {
                  if (c.toggleLf) AltKey('L');
                },
                [](HWND) { Key(VK_RETURN); }});
    char buffer[256] = "untouched";
    ASSERT_TRUE(Config(buffer));
    // The option text names the variant each time, but /mv only for a volume size other than 0 and
    // /lf only when the box is checked.
    EXPECT_STREQ(buffer, c.optionText);
    std::string text;
    EXPECT_EQ(Encode("/s", text), c.names);
    EXPECT_TRUE(UsesVariant(text, c.variant));
    // Comparing two truth values tests both directions: no CR when bare line feeds were chosen, at
    // least one when they were not.
    EXPECT_EQ(text.find('\r') == std::string::npos, c.bareLf);
    // A variant named in the command still wins.
    EXPECT_EQ(Encode("/s7", text).size(), c.names.size());
    EXPECT_TRUE(UsesVariant(text, "jis7"));
    std::vector<int> checked;
    // The dialog is opened again just to read its boxes, then cancelled. The ids come in the order
    // of the child windows, so the expected lists must follow that order.
    WhileShown({[&](HWND dialog) { checked = libdlg::CheckedIds(dialog); }, [](HWND) { Key(VK_ESCAPE); }});
    EXPECT_FALSE(Config(nullptr));
    EXPECT_EQ(checked, c.checked);
  }
}

TEST_F(IshDialog, AVolumeSizeThatIsNoNumberKeepsTheDialogOpen) {
  // Three kinds of refusal: letters, digits whose value is not accepted, and an empty field.
  for (const char* bad : {"abc", "70000", ""}) {
    SCOPED_TRACE(bad);
    unsigned beeps = 0;
    bool stillOpen = false, editFocused = false;
    WhileShown({[](HWND) { AltKey('8'); }, [](HWND) { AltKey('V'); },
                [&](HWND) {
                  // Typing nothing would leave the field's old text in place, so the empty case
                  // has to delete it.
                  if (*bad) HostHeadlessChars(bad);
                  else Key(VK_DELETE);
                },
                [&](HWND) {
                  // The count is taken just before Enter and subtracted in the next step, so
                  // earlier beeps do not matter: 3 before and 4 after gives 1.
                  beeps = HostBeepCount();
                  Key(VK_RETURN);
                },
                [&](HWND dialog) {
                  beeps = HostBeepCount() - beeps;
                  // These must be read while the dialog is up; the Escape that follows closes it,
                  // and Config can then return.
                  stillOpen = IsWindow(dialog) != FALSE;
                  editFocused = GetFocus() == GetDlgItem(dialog, kVolumeLines);
                  Key(VK_ESCAPE);
                }});
    char buffer[256] = "untouched";
    EXPECT_FALSE(Config(buffer));
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(beeps, 1u);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(editFocused);
    std::string text;
    Encode("/s", text);
    // Alt+8 was pressed in the same dialog, so jis7 here shows that the refused OK did not keep
    // the valid part of the input either.
    EXPECT_TRUE(UsesVariant(text, "jis7"));
  }
}

TEST_F(IshDialog, RestoringShowsTheVersionAndANoteOkHandsBackNothing) {
  std::string version, note;
  WhileShown({[&](HWND dialog) {
                version = libdlg::ItemText(dialog, kVersionText);
                note = libdlg::ItemText(dialog, kNoteText);
                // The variant buttons are absent from this dialog, not merely unchecked.
                EXPECT_EQ(GetDlgItem(dialog, kJis7), nullptr);
              },
              [](HWND) { Key(VK_RETURN); }});
  char buffer[256] = "untouched";
  EXPECT_TRUE(Config(buffer, 1));
  // OK overwrites the buffer with an empty string, whereas Escape further down leaves it alone.
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(version, "ISH.DLL  Ver 0.34");
  EXPECT_EQ(note.substr(0, note.find('\n')), sj(u8"ISH.DLL には復元の設定項目がありません。"));
  WhileShown({[](HWND) { Key(VK_ESCAPE); }});
  // The first call emptied the buffer. Without a new filling, the last check could not tell an
  // untouched buffer from a cleared one.
  std::strcpy(buffer, "untouched");
  EXPECT_FALSE(Config(buffer, 1));
  EXPECT_STREQ(buffer, "untouched");
}

}  // namespace
