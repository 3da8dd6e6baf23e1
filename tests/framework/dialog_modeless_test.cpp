// Modeless dialogs: made by Create() without a loop of their own, their
// keyboard input routed by the application's message loop, read back on OK,
// destroyed by Destroy() or with the object, and the missing template.
#include "dialog_support.h"

#include <cstddef>

namespace {

using dlg::Key;

struct Flags {
  int16_t hidden;
  int16_t fast;
};

const W_ControlMapEntry kMap[] = {
    {MakeControl<W_CheckBox>, 301, offsetof(Flags, hidden), 2},
    {MakeControl<W_CheckBox>, 302, offsetof(Flags, fast), 2},
    {nullptr, 0, 0, 0},
};

class DialogModeless : public dlg::Fixture {
 protected:
  void SetUp() override {
    dlg::Fixture::SetUp();
    app->MainWin = owner;
  }
  void TearDown() override {
    W_App::ResetModelessFilter();
    app->MainWin = nullptr;
    dlg::Fixture::TearDown();
  }
};

TEST_F(DialogModeless, TheApplicationLoopRoutesTheDialogsKeysThroughTheDialogManager) {
  struct Row {
    const char* name;
    bool routed;
    int focusBeforeEnter;
    bool openAfter;
    Flags after;
  };
  const Row rows[] = {
      // Tab moves to the second box, Space checks it, Enter is OK.
      {"routed", true, 302, false, {0, 1}},
      // The check box alone: Tab and Enter do nothing, Space checks it, and
      // nothing is read back while the dialog stays open.
      {"not routed", false, 301, true, {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.routed) {
      W_App::ResetModelessFilter();
    } else {
      W_App::SetModelessFilter(nullptr);
    }
    Flags f{0, 0};
    W_ModelessDlg d("ModelessDialog", owner, kMap, &f);
    ASSERT_TRUE(d.Create());
    HWND h = d.Handle();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(IsWindowVisible(h));
    int startFocus = dlg::FocusId();
    int focusBeforeEnter = 0;
    dlg::WhileShown({[](HWND) { Key(VK_TAB); }, [](HWND) { Key(VK_SPACE); },
                     [&](HWND) {
                       focusBeforeEnter = dlg::FocusId();
                       Key(VK_RETURN);
                     },
                     [](HWND) { PostQuitMessage(0); }});
    app->Run();
    EXPECT_EQ(startFocus, 301);
    EXPECT_EQ(focusBeforeEnter, row.focusBeforeEnter);
    EXPECT_EQ(IsWindow(h) != 0, row.openAfter);
    EXPECT_EQ(d.Handle() != nullptr, row.openAfter);
    EXPECT_EQ(f.hidden, row.after.hidden);
    EXPECT_EQ(f.fast, row.after.fast);
    if (!row.openAfter) {
      EXPECT_EQ(d.result, IDOK);
      EXPECT_TRUE(d.TransferDone());
    }
  }
  // Deleting an open dialog took it off the screen and the list: no assertion.
  EXPECT_TRUE(probe::Boxes().empty());
}

TEST_F(DialogModeless, CancelDestroysTheWindowAndKeepsTheVariables) {
  Flags f{1, 0};
  W_ModelessDlg d("ModelessDialog", owner, kMap, &f);
  ASSERT_TRUE(d.Create());
  HWND h = d.Handle();
  CheckDlgButton(h, 301, BST_UNCHECKED);
  CheckDlgButton(h, 302, BST_CHECKED);
  dlg::WhileShown({[](HWND) { Key(VK_ESCAPE); }, [](HWND) { PostQuitMessage(0); }});
  app->Run();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(d.result, IDCANCEL);
  EXPECT_EQ(f.hidden, 1);
  EXPECT_EQ(f.fast, 0);
}

TEST_F(DialogModeless, DeletingTheObjectDestroysItsWindowAndLeavesTheList) {
  Flags f{0, 0};
  auto* d = new W_ModelessDlg("ModelessDialog", owner, kMap, &f);
  ASSERT_TRUE(d->Create());
  HWND h = d->Handle();
  delete d;
  EXPECT_FALSE(IsWindow(h));
  // The loop offers nothing to the deleted dialog.
  PostMessage(owner->Handle(), WM_KEYDOWN, VK_TAB, 0);
  PostQuitMessage(0);
  app->Run();
  EXPECT_TRUE(probe::Boxes().empty());
}

TEST_F(DialogModeless, AMissingTemplateShowsTheErrorAndTheAssertion) {
  Flags f{1, 1};
  {
    W_ModelessDlg d("NoSuchDialog", owner, kMap, &f);
    EXPECT_FALSE(d.Create());
    EXPECT_EQ(d.Handle(), nullptr);
    EXPECT_EQ(d.result, -1);
  }
  ASSERT_EQ(probe::Boxes().size(), 2u);
  EXPECT_EQ(probe::Boxes()[0].caption, "Error!");
  EXPECT_EQ(probe::Boxes()[0].text, "Couldn't load dialog: NoSuchDialog.");
  EXPECT_EQ(probe::Boxes()[1].caption, "ASSERTION FAILURE");
  EXPECT_NE(probe::Boxes()[1].text.find("in file W_DLG.CPP: \"FALSE\""), std::string::npos);
  EXPECT_EQ(f.hidden, 1);
}

}  // namespace
