// The input dialogs: a name, the display wildcard with the last one
// remembered, and the command line with the execution history; what OK and
// Cancel leave in the caller's buffer, and texts cut at character boundaries.
#include "support/dialog_fixture.h"

#include "base/command_codes.h"
#include "config/history_list.h"
#include "fileops/input_dialogs.h"

#include "win16/keys.h"

#include <cstdio>
#include <cstring>

namespace {

using dialogs::ItemText;
using dialogs::J;
using dialogs::WhileShown;

// WhileShown only queues its lambda; the modal dialog call that comes after it runs the lambda
// with the dialog's handle. Hence the order inside the tests: queue the steps, call the dialog
// function, then check the values the lambda copied out, since the controls are gone once the call
// has returned.
class InputDialogs : public dialogs::Fixture {
 protected:
  void SetUp() override {
    dialogs::Fixture::SetUp();
    OpenMainWindow();
    // LastWildcard() gives writable storage that outlives a dialog. Without this reset the text
    // accepted by one test would turn up in the combo box of the next.
    LastWildcard()[0] = '\0';
    SetExecHistory(nullptr);
    SetFileBrowser(nullptr);
  }
  void TearDown() override {
    // The history set by ExecCommand is a member of that fixture, so the pointer has to be
    // withdrawn here, before the fixture object is destroyed.
    SetExecHistory(nullptr);
    SetFileBrowser(nullptr);
    dialogs::Fixture::TearDown();
  }
  // Types `cp932` into whatever has the focus.
  static void Type(const std::string& cp932) { HostHeadlessChars(cp932); }
  // The items of the dialog's combo box.
  static std::vector<std::string> ComboItems(HWND dialog) {
    std::vector<std::string> items;
    int count = static_cast<int>(SendDlgItemMessage(dialog, kInputComboId, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // CB_GETLBTEXT takes no buffer size, so this array must hold the longest item plus its
      // terminator. The longest wildcard these tests let the dialog remember has 257 bytes.
      char text[300] = {};
      SendDlgItemMessage(dialog, kInputComboId, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return items;
  }
};

// ---- DialogGetFileName ------------------------------------------------------

TEST_F(InputDialogs, ANameTypedOverTheSelectedTextComesBackOnOk) {
  char text[kFileNameSize] = "OLD.TXT";
  std::string caption, label, shown;
  WhileShown([&](HWND dlg) {
    char c[64] = {};
    GetWindowText(dlg, c, sizeof c);
    caption = c;
    label = ItemText(dlg, kInputLabelId);
    shown = ItemText(dlg, kInputEditId);
    Type(J(u8"新しい名前.TXT"));  // the whole old text is selected: typing replaces it
    dialogs::Key(VK_RETURN);
  });
  EXPECT_TRUE(DialogGetFileName(main, text));
  EXPECT_EQ(std::string(text), J(u8"新しい名前.TXT"));
  EXPECT_EQ(caption, J(u8"ﾌｧｲﾙ名指定"));
  EXPECT_EQ(label, J(u8"ﾌｧｲﾙ 名(&F)"));
  EXPECT_EQ(shown, "OLD.TXT");
}

TEST_F(InputDialogs, TheCallerMayNameTheCaptionAndTheLabel) {
  char text[kFileNameSize] = "*.TXT";
  std::string caption, label;
  WhileShown([&](HWND dlg) {
    char c[64] = {};
    GetWindowText(dlg, c, sizeof c);
    caption = c;
    label = ItemText(dlg, kInputLabelId);
    dialogs::Key(VK_RETURN);
  });
  // The strings made by J are temporaries. They live to the end of the full expression, that is
  // until the modal dialog has returned, so their c_str() pointers stay valid while it is shown.
  EXPECT_TRUE(DialogGetFileName(main, text, J(u8"ワイルドカードマーク").c_str(), J(u8"ワイルドカード").c_str()));
  EXPECT_EQ(caption, J(u8"ワイルドカードマーク"));
  EXPECT_EQ(label, J(u8"ワイルドカード"));
  EXPECT_STREQ(text, "*.TXT");
}

TEST_F(InputDialogs, CancelLeavesTheNameAloneWhateverWasTyped) {
  char text[kFileNameSize] = "KEEP.TXT";
  WhileShown([&](HWND) {
    Type("GONE.TXT");
    dialogs::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(DialogGetFileName(main, text));
  EXPECT_STREQ(text, "KEEP.TXT");
}

// The limit is 261 bytes, and a double-byte character that would cross it is dropped whole. 表 also
// ends in byte 0x5C, the backslash, so a cut that looked at single bytes could go wrong here.
TEST_F(InputDialogs, NamesLongerThanTheBufferAreCutBetweenCharacters) {
  // A longer initial text: 150 double-byte characters, cut to 130 (260 bytes).
  std::string longName;
  for (int i = 0; i < 150; ++i) longName += J(u8"表");
  // The buffer is sized from the long name and not from kFileNameSize, because it has to hold all
  // 300 bytes and the terminator before the dialog sees them.
  std::vector<char> buffer(longName.begin(), longName.end());
  buffer.push_back('\0');
  WhileShown([&](HWND) { dialogs::Key(VK_RETURN); });
  EXPECT_TRUE(DialogGetFileName(main, buffer.data()));
  EXPECT_EQ(std::strlen(buffer.data()), 260u);
  EXPECT_EQ(std::string(buffer.data()), longName.substr(0, 260));

  // Typed text stops at 261 bytes, never inside a character.
  char text[kFileNameSize] = "";
  // The single-byte "A" shifts every pair by one: 1 + 130 * 2 = 261, so the limit is reached
  // exactly. Without it the text would stop at 260, as in the first half.
  std::string typed = "A" + longName;  // 301 bytes
  WhileShown([&](HWND) {
    Type(typed);
    dialogs::Key(VK_RETURN);
  });
  EXPECT_TRUE(DialogGetFileName(main, text));
  EXPECT_EQ(std::string(text), typed.substr(0, 261));
}

// ---- DialogGetWildCard ------------------------------------------------------

TEST_F(InputDialogs, TheWildcardListHoldsOneEmptyItemUntilTheFirstOk) {
  char text[kWildcardTextSize] = "*.*";
  std::vector<std::string> items;
  std::string shown;
  WhileShown([&](HWND dlg) {
    items = ComboItems(dlg);
    shown = ItemText(dlg, kInputComboId);
    SetDlgItemText(dlg, kInputComboId, "*.txt;*.doc");
    dialogs::Key(VK_RETURN);
  });
  EXPECT_TRUE(DialogGetWildCard(main, text));
  // With nothing remembered the list is not empty but holds one empty string, while the edit part
  // shows the caller's text.
  EXPECT_EQ(items, (std::vector<std::string>{""}));
  EXPECT_EQ(shown, "*.*");
  EXPECT_STREQ(text, "*.txt;*.doc");
  // OK stores the text twice, in the caller's buffer and as the remembered wildcard. The second
  // opening tells the two apart: its list comes from the remembered text and its edit part from
  // the caller.
  EXPECT_STREQ(LastWildcard(), "*.txt;*.doc");

  // The next opening lists the text of that OK.
  char next[kWildcardTextSize] = "*.c";
  WhileShown([&](HWND dlg) {
    items = ComboItems(dlg);
    shown = ItemText(dlg, kInputComboId);
    dialogs::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(DialogGetWildCard(main, next));
  EXPECT_EQ(items, (std::vector<std::string>{"*.txt;*.doc"}));
  EXPECT_EQ(shown, "*.c");
  EXPECT_STREQ(next, "*.c");
}

TEST_F(InputDialogs, AllFilesGivesStarDotStarAndLeavesTheList) {
  // Seeds the remembered wildcard directly, which spares a first dialog closed with OK.
  std::strcpy(LastWildcard(), "*.LZH");
  char text[kWildcardTextSize] = "*.TXT";
  WhileShown([&](HWND dlg) {
    SetDlgItemText(dlg, kInputComboId, "*.BAK");
    // This button closes the dialog with success but ignores the edit part: "*.BAK" is neither
    // returned nor remembered.
    dialogs::QueueClick(GetDlgItem(dlg, kInputExtraButtonId));
  });
  EXPECT_TRUE(DialogGetWildCard(main, text));
  EXPECT_STREQ(text, "*.*");
  EXPECT_STREQ(LastWildcard(), "*.LZH");
}

TEST_F(InputDialogs, AWildcardIsReadBackToAtMost257Bytes) {
  std::string typed(300, 'x');
  char text[kWildcardTextSize] = "";
  WhileShown([&](HWND dlg) {
    // Type sends characters to whatever has the focus, so the combo box must get it first.
    SetFocus(GetDlgItem(dlg, kInputComboId));
    Type(typed);
    dialogs::Key(VK_RETURN);
  });
  EXPECT_TRUE(DialogGetWildCard(main, text));
  EXPECT_EQ(std::string(text), typed.substr(0, 257));
  EXPECT_EQ(std::string(LastWildcard()), typed.substr(0, 257));

  // 129 double-byte characters: the 129th would end on byte 258.
  std::string wide;
  for (int i = 0; i < 129; ++i) wide += J(u8"表");
  WhileShown([&](HWND dlg) {
    SetFocus(GetDlgItem(dlg, kInputComboId));
    // `text` still holds the 257 x's of the first round and is shown again. Selecting from 0 to
    // -1, the whole text, lets the typing replace it; otherwise the edit part would already be
    // full.
    SendDlgItemMessage(dlg, kInputComboId, CB_SETEDITSEL, 0, MAKELONG(0, -1));
    Type(wide);
    dialogs::Key(VK_RETURN);
  });
  EXPECT_TRUE(DialogGetWildCard(main, text));
  // 128 characters take 256 bytes. The last byte of the 257 stays unused, because half a character
  // must not be returned.
  EXPECT_EQ(std::string(text), wide.substr(0, 256));
}

TEST_F(InputDialogs, TheComboBoxWantsEveryKeyAndOpensItsListWhenAskedForItsExtendedInterface) {
  char text[kWildcardTextSize] = "*.TXT";
  LRESULT code = 0, downCode = 0, droppedBefore = -1, droppedAfter = -1, droppedByDown = -1;
  bool keysTaken = false;
  POINT cursor{};
  RECT box{};
  WhileShown([&](HWND dlg) {
    HWND combo = GetDlgItem(dlg, kInputComboId);
    // A null lParam means that no particular key is being asked about, and the box then claims all
    // of them. With a MSG in lParam the answer depends on the key, which the loop below uses.
    code = SendMessage(combo, WM_GETDLGCODE, 0, 0);
    // Enter, Escape and Tab stay the dialog's while the list is shut.
    for (WPARAM vk : {VK_RETURN, VK_ESCAPE, VK_TAB}) {
      // If the box claimed these keys while its list is shut, the dialog could no longer turn
      // Enter into OK, Escape into Cancel and Tab into a change of focus.
      MSG key{combo, WM_KEYDOWN, vk, 0, 0, {0, 0}};
      if (SendMessage(combo, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&key)) & DLGC_WANTALLKEYS) keysTaken = true;
    }
    MSG down{combo, WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    downCode = SendMessage(combo, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&down));
    RECT inside;
    GetWindowRect(dlg, &inside);
    // Puts the pointer inside the dialog but away from the combo box, so that the move to the
    // box's top right corner, checked at the end, can be seen.
    SetCursorPos(inside.left + 5, inside.bottom - 5);
    droppedBefore = SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0);
    // Normally a plain query, but this combo box opens its list on it, provided the list is shut
    // and Alt is not held. The state is read before and after to show that this message did it.
    SendMessage(combo, CB_GETEXTENDEDUI, 0, 0);
    droppedAfter = SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0);
    GetCursorPos(&cursor);
    GetWindowRect(combo, &box);
    // Shuts the list again, so that the Down key below starts from the same state and has to open
    // it by itself.
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    // The Down key asks the box itself before it acts.
    SetFocus(combo);
    dialogs::Key(VK_DOWN);
    dialogs::LoopOnce(nullptr);
    droppedByDown = SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0);
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    // Posted and not sent, so the dialog ends only after this lambda has returned to the message
    // loop.
    PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_FALSE(DialogGetWildCard(main, text));
  EXPECT_EQ(code, DLGC_WANTALLKEYS);
  EXPECT_EQ(downCode, DLGC_WANTALLKEYS);
  EXPECT_FALSE(keysTaken);
  EXPECT_EQ(droppedBefore, 0);
  EXPECT_NE(droppedAfter, 0);
  EXPECT_NE(droppedByDown, 0);
  EXPECT_EQ(cursor.x, box.right - 1);
  EXPECT_EQ(cursor.y, box.top);
}

TEST_F(InputDialogs, EnterWithTheListOpenShutsItAndTheNextEnterPressesOk) {
  std::strcpy(LastWildcard(), "*.DOC");
  char text[kWildcardTextSize] = "*.TXT";
  // Starts at -1, a value the check against 0 rejects, so the test also fails if the lambda never
  // ran.
  LRESULT droppedAfterFirst = -1;
  WhileShown([&](HWND dlg) {
    HWND combo = GetDlgItem(dlg, kInputComboId);
    SetFocus(combo);
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    dialogs::Key(VK_RETURN);
    // Delivers the first Enter now. Left in the queue, it would be handled after the text is set
    // below, and the test could not tell which Enter pressed OK.
    dialogs::LoopOnce(dlg);
    droppedAfterFirst = SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0);
    // Had the first Enter pressed OK, this text would come too late.
    SetDlgItemText(dlg, kInputComboId, "*.NEW");
    dialogs::Key(VK_RETURN);
  });
  EXPECT_TRUE(DialogGetWildCard(main, text));
  EXPECT_EQ(droppedAfterFirst, 0);
  EXPECT_STREQ(text, "*.NEW");
}

TEST_F(InputDialogs, TheListStaysShutWhileAltIsHeldAndThePointerStaysOutsideTheDialog) {
  char text[kWildcardTextSize] = "";
  LRESULT droppedWithAlt = -1, droppedOutside = -1;
  POINT cursor{};
  WhileShown([&](HWND dlg) {
    HWND combo = GetDlgItem(dlg, kInputComboId);
    HostHeadlessKey(VK_MENU, true);
    // The key state follows the messages taken from the queue, so the press of Alt has to be
    // pumped before the box is asked, and its release likewise further down.
    dialogs::LoopOnce(nullptr);
    SendMessage(combo, CB_GETEXTENDEDUI, 0, 0);
    droppedWithAlt = SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0);
    HostHeadlessKey(VK_MENU, false);
    dialogs::LoopOnce(nullptr);
    RECT r;
    GetWindowRect(dlg, &r);
    // With the pointer 20 pixels beyond the lower right corner the list still opens, but the
    // pointer is left where the user put it.
    SetCursorPos(r.right + 20, r.bottom + 20);
    SendMessage(combo, CB_GETEXTENDEDUI, 0, 0);
    droppedOutside = SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0);
    GetCursorPos(&cursor);
    // Made relative to the dialog's corner, so the expected 20 does not depend on where the dialog
    // was placed.
    cursor.x -= r.right;
    cursor.y -= r.bottom;
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
  });
  DialogGetWildCard(main, text);
  EXPECT_EQ(droppedWithAlt, 0);
  EXPECT_NE(droppedOutside, 0);
  EXPECT_EQ(cursor.x, 20);  // not moved
  EXPECT_EQ(cursor.y, 20);
}

// ---- DialogGetExecCmd -------------------------------------------------------

class ExecCommand : public InputDialogs {
 protected:
  void SetUp() override {
    InputDialogs::SetUp();
    for (int i = 1; i <= 36; ++i) history.Add(("CMD" + std::to_string(i) + ".EXE").c_str());
    SetExecHistory(&history);
  }
  HistoryList history{"C:\\KOVRA16.EHS"};
};

TEST_F(ExecCommand, TheHistoryIsListedMostRecentFirstWithNothingSelected) {
  char command[256] = "EDIT.EXE README.TXT";
  std::vector<std::string> items;
  LRESULT selected = 0;
  std::string shown;
  WhileShown([&](HWND dlg) {
    items = ComboItems(dlg);
    selected = SendDlgItemMessage(dlg, kInputComboId, CB_GETCURSEL, 0, 0);
    shown = ItemText(dlg, kInputComboId);
    dialogs::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(DialogGetExecCmd(main, "C:\\", command, sizeof command));
  ASSERT_EQ(items.size(), 36u);
  EXPECT_EQ(items.front(), "CMD36.EXE");
  EXPECT_EQ(items.back(), "CMD1.EXE");
  // No list entry is selected, so opening the dialog does not replace the caller's command in the
  // edit part with one from the history.
  EXPECT_EQ(selected, CB_ERR);
  EXPECT_EQ(shown, "EDIT.EXE README.TXT");
  EXPECT_STREQ(command, "EDIT.EXE README.TXT");  // Cancel changes nothing
  EXPECT_EQ(history.entries().front(), "CMD36.EXE");
  EXPECT_TRUE(main->commands.empty());
}

TEST_F(ExecCommand, OkWithACommandFromTheHistoryMovesItToTheTopAndAsksForASave) {
  char command[256] = "";
  WhileShown([&](HWND dlg) {
    SetDlgItemText(dlg, kInputComboId, "CMD10.EXE");
    dialogs::Key(VK_RETURN);
  });
  EXPECT_TRUE(DialogGetExecCmd(main, "C:\\", command, sizeof command));
  EXPECT_STREQ(command, "CMD10.EXE");
  // CMD10.EXE stood at index 26 and is moved, not added a second time: the size stays 36 and the
  // former first entry slides to index 1.
  EXPECT_EQ(history.size(), 36u);
  EXPECT_EQ(history.entries()[0], "CMD10.EXE");
  EXPECT_EQ(history.entries()[1], "CMD36.EXE");
  // The dialog does not save the history itself. It sends the main window one command, and only
  // after an accepted text; Cancel and a refused text send none.
  EXPECT_EQ(main->commands, (std::vector<UINT>{CMD_SAVE_EXEC_HISTORY}));
  EXPECT_TRUE(dialogs::Boxes().empty());
}

TEST_F(ExecCommand, AnEmptyCommandIsRefusedWithABoxAndLeavesTheBufferEmpty) {
  char command[256] = "OLD.EXE";
  WhileShown([&](HWND dlg) {
    SetDlgItemText(dlg, kInputComboId, "");
    dialogs::Key(VK_RETURN);
  });
  EXPECT_FALSE(DialogGetExecCmd(main, "C:\\", command, sizeof command));
  // A false result has two meanings for the buffer: Cancel leaves it as it was, while a refused
  // empty command clears it. A caller must not count on the old text after false.
  EXPECT_STREQ(command, "");
  ASSERT_EQ(dialogs::Boxes().size(), 1u);
  EXPECT_EQ(dialogs::Boxes()[0].text, J(u8"実行のコマンド文字列が不適切です。"));
  EXPECT_EQ(dialogs::Boxes()[0].caption, "Message!");
  EXPECT_EQ(dialogs::Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(history.entries().front(), "CMD36.EXE");
  EXPECT_TRUE(main->commands.empty());
}

TEST_F(ExecCommand, TheCommandIsCutToTheCallersSizeAndTakesAWhole607ByteLine) {
  struct Case {
    int size;
    size_t kept;
  };
  // `kept` is the smaller of size - 1 and 607: size 20 leaves 19 characters and a terminator, size
  // 608 is the first to take the full line, and 900 gains nothing more.
  const Case cases[] = {{20, 19}, {250, 249}, {608, 607}, {900, 607}};
  std::string longCommand(700, 'c');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // The initial text has 700 bytes whatever size is passed, so the buffer gets that much on top.
    // The zeros left behind the copy terminate it.
    std::vector<char> command(static_cast<size_t>(c.size) + 700, '\0');
    std::memcpy(command.data(), longCommand.data(), longCommand.size());
    std::string shown, typedBack;
    WhileShown([&](HWND dlg) {
      shown = ItemText(dlg, kInputComboId);
      SetFocus(GetDlgItem(dlg, kInputComboId));
      // Selects the cut initial text, so the t's replace it and the result cannot contain leftover
      // c's.
      SendDlgItemMessage(dlg, kInputComboId, CB_SETEDITSEL, 0, MAKELONG(0, -1));
      Type(std::string(700, 't'));
      typedBack = ItemText(dlg, kInputComboId);
      dialogs::Key(VK_RETURN);
    });
    EXPECT_TRUE(DialogGetExecCmd(main, "C:\\", command.data(), c.size));
    EXPECT_EQ(shown, longCommand.substr(0, c.kept));
    EXPECT_EQ(std::string(command.data()), std::string(c.kept, 't'));
  }
}

// The file browser the test installs: records its call and picks a file.
struct BrowserCall {
  std::string directory, path;
  int calls = 0;
};
BrowserCall browserCall;

bool PickEditor(W_Win*, const char* directory, char* path, int size) {
  ++browserCall.calls;
  browserCall.directory = directory;
  // `path` works both ways: on entry it holds the text typed so far, on return the picked file. It
  // has to be copied before the snprintf below overwrites it.
  browserCall.path = path;
  std::snprintf(path, static_cast<size_t>(size), "C:\\TOOLS\\EDIT.EXE");
  return true;
}

TEST_F(ExecCommand, BrowsingReplacesTheTypedTextWithThePickedFileAndTheDialogStaysOpen) {
  // The record outlives a test, so counts and paths from an earlier run are cleared first.
  browserCall = BrowserCall{};
  SetFileBrowser(PickEditor);
  char command[256] = "";
  std::string after;
  bool open = false;
  WhileShown([&](HWND dlg) {
    SetDlgItemText(dlg, kInputComboId, "TYPED");
    // SendMessage returns only after the command has been handled, so the next line already reads
    // the text the browser left.
    SendMessage(dlg, WM_COMMAND, kInputExtraButtonId, 0);
    after = ItemText(dlg, kInputComboId);
    open = IsWindow(dlg);
    dialogs::Key(VK_RETURN);
  });
  EXPECT_TRUE(DialogGetExecCmd(main, "D:\\WORK", command, sizeof command));
  EXPECT_TRUE(open);
  EXPECT_EQ(browserCall.calls, 1);
  EXPECT_EQ(browserCall.directory, "D:\\WORK");
  EXPECT_EQ(browserCall.path, "TYPED");
  EXPECT_EQ(after, "C:\\TOOLS\\EDIT.EXE");
  EXPECT_STREQ(command, "C:\\TOOLS\\EDIT.EXE");
}

TEST_F(ExecCommand, WithoutABrowserTheBrowseButtonLeavesTheText) {
  char command[256] = "";
  std::string after;
  WhileShown([&](HWND dlg) {
    SetDlgItemText(dlg, kInputComboId, "TYPED");
    // SetUp has set the browser to null; the button must cope with that and neither change the
    // text nor close the dialog.
    SendMessage(dlg, WM_COMMAND, kInputExtraButtonId, 0);
    after = ItemText(dlg, kInputComboId);
    dialogs::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(DialogGetExecCmd(main, "C:\\", command, sizeof command));
  EXPECT_EQ(after, "TYPED");
}

}  // namespace
