// The automation endpoint's view of a dialog: the "controls" request lists
// each control's class, id, text, state, and whether it is enabled and has
// the focus.
#include "dialog_support.h"

#include "win16/host.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using dlgtest::Fixture;

// Empty fields between two tabs are kept, so a control with no text still has its state in column
// 4. An empty field after a final tab would be dropped, since getline finds nothing more to read.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) out.push_back(field);
  return out;
}

class ControlsRequest : public Fixture {};

TEST_F(ControlsRequest, ListsEveryControlWithItsStateInTabOrder) {
  HWND dlg = Modeless("NavDialog");
  ASSERT_NE(dlg, nullptr);
  // Checking 112 also clears 111 and 113, which gives the rows below one radio button with state 1
  // and one with state 0.
  CheckRadioButton(dlg, 111, 113, 112);
  CheckDlgButton(dlg, 121, BST_INDETERMINATE);
  EnableWindow(GetDlgItem(dlg, 130), FALSE);
  char handle[16];
  std::snprintf(handle, sizeof handle, "0x%04X", static_cast<unsigned>(HANDLE_VALUE(dlg)));
  HostAutomationReply reply = HostAutomationRequest(std::string("controls ") + handle);
  ASSERT_TRUE(reply.ok);
  ASSERT_EQ(reply.lines.size(), 11u);
  // `line` is the index into the reply, so the rows may stand in any order and cover only some of
  // the 11 lines. Field 0 of a line is not compared.
  struct Expected {
    size_t line;
    const char* id;
    const char* cls;
    const char* text;
    const char* state;
    const char* enabled;
    const char* focused;
  };
  const Expected rows[] = {
      {0, "100", "STATIC", "名前(&N)", "-", "1", "0"},   {1, "101", "TestEdit", "", "-", "1", "1"},
      {4, "112", "BUTTON", "緑(&G)", "1", "1", "0"},     {3, "111", "BUTTON", "赤(&R)", "0", "1", "0"},
      {7, "121", "BUTTON", "三態(&T)", "2", "1", "0"},   {8, "130", "BUTTON", "参照(&W)", "0", "0", "0"},
      {10, "2", "BUTTON", "ｷｬﾝｾﾙ", "0", "1", "0"},
  };
  for (const Expected& e : rows) {
    SCOPED_TRACE(reply.lines[e.line]);
    std::vector<std::string> f = Fields(reply.lines[e.line]);
    // The count is asserted before the fields are indexed; a short line ends the test here instead
    // of reading past the vector.
    ASSERT_EQ(f.size(), 7u);
    EXPECT_EQ(f[1], e.id);
    EXPECT_EQ(f[2], e.cls);
    EXPECT_EQ(f[3], e.text);
    EXPECT_EQ(f[4], e.state);
    EXPECT_EQ(f[5], e.enabled);
    EXPECT_EQ(f[6], e.focused);
  }
  // A request without a handle and one whose handle names no window are both refused.
  EXPECT_FALSE(HostAutomationRequest("controls").ok);
  EXPECT_FALSE(HostAutomationRequest("controls 0xFFFE").ok);
}

}  // namespace
