// The quit dialog's codes, the about box and the opening picture.
#include "support/dialog_fixture.h"

#include "app/dialogs/about_dialog.h"
#include "app/dialogs/opening_dialog.h"
#include "app/dialogs/quit_dialog.h"

#include "win16/keys.h"

#include <algorithm>

namespace {

using dialogs::ItemText;
using dialogs::J;
using dialogs::WhileShown;

class AppDialogs : public dialogs::Fixture {};

struct QuitButton {
  int id;
  const char* text;  // UTF-8
  UINT code;
};

TEST_F(AppDialogs, EachQuitButtonEndsTheDialogWithItsCode) {
  const QuitButton buttons[] = {
      {47360, u8"終了 (&Q)", 47360},         {47361, u8"全終了 (&A)", 47361},
      {47363, u8"Windows再起動(&R)", 47363}, {47364, u8"Windows 終了(&S)", 47364},
      {47617, u8"最小化(&M)", 47617},        {47618, u8"全最小化(&N)", 47618},
      {IDCANCEL, u8"ｷｬﾝｾﾙ", 0},
  };
  OpenMainWindow();
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.id);
    std::string text;
    WhileShown([&](HWND dlg) {
      text = ItemText(dlg, b.id);
      dialogs::QueueClick(GetDlgItem(dlg, b.id));
    });
    EXPECT_EQ(DialogQuit(main), b.code);
    EXPECT_EQ(text, J(b.text));
  }
}

TEST_F(AppDialogs, TheQuitDialogTakesEveryQuitCodeAndItsDefaultIsQuit) {
  OpenMainWindow();
  // Log-off has no button but ends the dialog likewise.
  WhileShown([](HWND dlg) { PostMessage(dlg, WM_COMMAND, 47362, 0); });
  EXPECT_EQ(DialogQuit(main), 47362u);
  // Enter presses the default button.
  WhileShown([](HWND) { dialogs::Key(VK_RETURN); });
  EXPECT_EQ(DialogQuit(main), 47360u);
  // Another command leaves it open; Escape then cancels.
  bool stillOpen = false;
  WhileShown([&](HWND dlg) {
    SendMessage(dlg, WM_COMMAND, 47365, 0);
    stillOpen = IsWindow(dlg);
    dialogs::Key(VK_ESCAPE);
  });
  EXPECT_EQ(DialogQuit(main), 0u);
  EXPECT_TRUE(stillOpen);
}

TEST_F(AppDialogs, TheAboutBoxNamesTheVersionAndClosesOnOk) {
  OpenMainWindow();
  bool shown = false;
  std::vector<std::string> texts;
  WhileShown([&](HWND dlg) {
    shown = IsWindowVisible(dlg);
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char text[128] = {};
      GetWindowText(c, text, sizeof text);
      texts.push_back(text);
    }
    dialogs::Key(VK_RETURN);
  });
  DialogAbout(main);
  EXPECT_TRUE(shown);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Kovra  Version 1.0"), texts.end());
}

TEST_F(AppDialogs, TheOpeningPictureSitsAtTheScreensCentreAndFillsIt) {
  HostSetScreenSize(800, 600);
  DialogOpening opening;
  ASSERT_TRUE(opening.Create());
  RECT r;
  GetWindowRect(opening.Handle(), &r);
  EXPECT_EQ(r.left, 800 / 2 - 144);
  EXPECT_EQ(r.top, 600 / 2 - 48);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 96);
  EXPECT_FALSE(GetWindowLong(opening.Handle(), GWL_STYLE) & WS_CAPTION);
  RECT client, picture;
  GetClientRect(opening.Handle(), &client);
  GetClientRect(GetDlgItem(opening.Handle(), kOpeningPictureId), &picture);
  EXPECT_EQ(picture.right, client.right);
  EXPECT_EQ(picture.bottom, client.bottom);

  // The picture is the program's "KovraOpen" bitmap, drawn from the corner.
  HBITMAP bitmap = opening.Picture().Bitmap();
  ASSERT_NE(bitmap, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  UpdateWindow(opening.Handle());
  UpdateWindow(GetDlgItem(opening.Handle(), kOpeningPictureId));
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(opening.Handle(), &fb));
  for (POINT p : {POINT{0, 0}, POINT{40, 30}, POINT{150, 60}}) {
    COLORREF expected = GetPixel(memory, p.x, p.y) & 0xFFFFFF;
    uint32_t shown = fb.At(p.x, p.y);
    EXPECT_EQ(RGB((shown >> 16) & 0xFF, (shown >> 8) & 0xFF, shown & 0xFF), expected) << p.x << "," << p.y;
  }
  SelectObject(memory, old);
  DeleteDC(memory);

  opening.Destroy();
  EXPECT_FALSE(IsWindow(opening.Handle()));
}

}  // namespace
