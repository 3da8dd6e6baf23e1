// The common dialogs through the automation endpoint: a script sees their
// controls and answers them with typed text and keys.
#include "commdlg_support.h"

#include "win16/host.h"
#include "support/sandbox.h"

#include <cstdio>
#include <sstream>

namespace {

using cdtest::Fixture;
using cdtest::WhileShown;

// Asks the automation endpoint about a control while a common dialog is open, answers the dialog
// with typed text and keys, and checks both afterwards. The steps are handed to WhileShown before
// the dialog call, because that call returns only once the dialog is closed. They store what they
// saw in the test's local variables. Fields splits a reply line at its tabs, and ControlLine picks
// the line of one control.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) out.push_back(field);
  return out;
}

// The "controls" line of control `id`, split into its fields (empty when absent).
std::vector<std::string> ControlLine(HWND dlg, int id) {
  char request[32];
  std::snprintf(request, sizeof request, "controls 0x%04X", static_cast<unsigned>(HANDLE_VALUE(dlg)));
  HostAutomationReply reply = HostAutomationRequest(request);
  EXPECT_TRUE(reply.ok);
  for (const std::string& line : reply.lines) {
    // The size is tested first, so f[1] is read only from a complete line of seven fields.
    std::vector<std::string> f = Fields(line);
    if (f.size() == 7 && f[1] == std::to_string(id)) return f;
  }
  return {};
}

class CommonDialogScript : public Fixture {};

TEST_F(CommonDialogScript, AScriptSeesTheFileDialogsControlsAndAnswersIt) {
  SandboxDrive drive('T');
  drive.writeFile("ONE.TXT");
  drive.writeFile("TWO.TXT");
  std::vector<std::string> name, files;
  WhileShown({[&](HWND dlg) {
    name = ControlLine(dlg, CDID_FILE_NAME);
    files = ControlLine(dlg, CDID_FILE_FILES);
    EXPECT_TRUE(HostAutomationRequest(u8"type TWO.TXT").ok);
    EXPECT_TRUE(HostAutomationRequest("key return").ok);
  }});
  char file[DOS_PATH_SIZE] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = main_;
  // The list ends with two NULs: the one written after the pattern and the literal's own.
  ofn.lpstrFilter = "Any File (*.*)\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  std::string root = drive.dos();
  ofn.lpstrInitialDir = root.c_str();
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_STREQ(file, "T:\\TWO.TXT");
  // ControlLine returns an empty vector when it finds no match, so the size must be asserted
  // before indexing.
  ASSERT_EQ(name.size(), 7u);
  EXPECT_EQ(name[2], "EDIT");
  EXPECT_EQ(name[3], "*.*");
  EXPECT_EQ(name[6], "1");
  ASSERT_EQ(files.size(), 7u);
  EXPECT_EQ(files[2], "LISTBOX");
  EXPECT_EQ(files[4], "count=2 sel=-1");
}

TEST_F(CommonDialogScript, AScriptChoosesAColourWithKeys) {
  std::vector<std::string> basic;
  WhileShown({[&](HWND dlg) {
    basic = ControlLine(dlg, CDID_COLOR_BASIC);
    EXPECT_TRUE(HostAutomationRequest("key home").ok);
    EXPECT_TRUE(HostAutomationRequest("key return").ok);
  }});
  COLORREF custom[16] = {};
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = main_;
  // Blue differs from the expected colour, so the result can only come from the keys.
  cc.rgbResult = RGB(0, 0, 255);
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  ASSERT_TRUE(ChooseColor(&cc));
  ASSERT_EQ(basic.size(), 7u);
  EXPECT_EQ(basic[6], "1");
  // Home goes to the first basic colour, a pale red.
  EXPECT_EQ(cc.rgbResult, RGB(255, 128, 128));
}

}  // namespace
