// The common dialogs' keyboard interface: each label's mnemonic reaches its
// control, and Tab visits the controls in their order.
#include "commdlg_support.h"

#include "support/sandbox.h"

namespace {

using cdtest::Fixture;
using cdtest::Key;
using cdtest::WhileShown;

// Presses keys in the font, color and open dialogs and notes which control has the focus. The
// helpers queue their steps first and then call Run, which blocks in the chosen dialog until the
// last step sends Escape. One step runs per timer tick, so the keys of one step have been handled
// when the next reads the focus. Run expects a cancelled dialog, so its request structures are
// locals that nobody reads afterwards.
enum class Which { Font, Color, Open };

class CommonDialogKeys : public Fixture {
 protected:
  // Opens the dialog, presses Alt+`letter` and reports the focused control's id.
  int FocusAfterMnemonic(Which which, int letter) {
    int focused = -1;
    WhileShown({[&](HWND) {
                  // Alt is held around the letter so that it arrives as a mnemonic and not as
                  // typed text.
                  HostHeadlessKey(VK_MENU, true);
                  Key(letter);
                  HostHeadlessKey(VK_MENU, false);
                },
                [&](HWND) {
                  focused = GetDlgCtrlID(GetFocus());
                  Key(VK_ESCAPE);
                }});
    Run(which);
    return focused;
  }

  // The ids the focus visits from the first control on, pressing Tab `count` times.
  std::vector<int> TabOrder(Which which, int count) {
    std::vector<int> ids;
    std::vector<std::function<void(HWND)>> steps;
    for (int i = 0; i < count; ++i) {
      steps.push_back([&](HWND) {
        // The id is noted before Tab is pressed, so the first entry is the control focused at the
        // start and `count` ids come from `count` presses.
        ids.push_back(GetDlgCtrlID(GetFocus()));
        Key(VK_TAB);
      });
    }
    steps.push_back([&](HWND) { Key(VK_ESCAPE); });
    // The steps refer to the local `ids`, which is still alive when they run because Run returns
    // only after the dialog has closed.
    WhileShown(std::move(steps));
    Run(which);
    return ids;
  }

  void Run(Which which) {
    switch (which) {
      case Which::Font: {
        LOGFONT lf{};
        lf.lfHeight = -16;
        CHOOSEFONT cf{};
        cf.lStructSize = sizeof cf;
        cf.hwndOwner = main_;
        cf.lpLogFont = &lf;
        cf.Flags = CF_SCREENFONTS | CF_FIXEDPITCHONLY;
        EXPECT_FALSE(ChooseFont(&cf));
        break;
      }
      case Which::Color: {
        COLORREF custom[16] = {};
        CHOOSECOLOR cc{};
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = main_;
        cc.lpCustColors = custom;
        // Opens the custom color part as well, which holds the green field that one of the
        // mnemonic cases expects to reach.
        cc.Flags = CC_FULLOPEN;
        EXPECT_FALSE(ChooseColor(&cc));
        break;
      }
      case Which::Open: {
        char file[DOS_PATH_SIZE] = "";
        OPENFILENAME ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = main_;
        // Pairs of label and pattern, ended by an empty string; the literal's own terminator
        // supplies the final null.
        ofn.lpstrFilter = "Any File (*.*)\0*.*\0";
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        // A named local, because lpstrInitialDir is only a pointer and the text must last through
        // the call.
        std::string root = drive_.dos();
        ofn.lpstrInitialDir = root.c_str();
        EXPECT_FALSE(GetOpenFileName(&ofn));
        break;
      }
    }
  }

  SandboxDrive drive_{'T'};
};

TEST_F(CommonDialogKeys, EachLabelsMnemonicFocusesItsControl) {
  struct Case {
    Which which;
    int letter;
    int id;
  };
  // For letters the virtual key code equals the upper-case character, so these can go straight to
  // Key.
  const Case cases[] = {
      {Which::Font, 'F', CDID_FONT_FACE},    {Which::Font, 'Y', CDID_FONT_STYLELIST},
      {Which::Font, 'S', CDID_FONT_SIZE},    {Which::Color, 'B', CDID_COLOR_BASIC},
      {Which::Color, 'C', CDID_COLOR_CUSTOM}, {Which::Color, 'G', CDID_COLOR_GREEN},
      {Which::Open, 'N', CDID_FILE_NAME},    {Which::Open, 'D', CDID_FILE_DIRS},
      {Which::Open, 'T', CDID_FILE_TYPES},   {Which::Open, 'V', CDID_FILE_DRIVES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.letter)));
    EXPECT_EQ(FocusAfterMnemonic(c.which, c.letter), c.id);
  }
}

TEST_F(CommonDialogKeys, TabVisitsTheControlsInTheirOrder) {
  // Eight controls and nine ids: the last repeats the file name, which shows that Tab wraps round.
  EXPECT_EQ(TabOrder(Which::Open, 9), (std::vector<int>{CDID_FILE_NAME, CDID_FILE_FILES, CDID_FILE_DIRS,
                                                        CDID_FILE_TYPES, CDID_FILE_DRIVES, IDOK, IDCANCEL,
                                                        CDID_FILE_READONLY, CDID_FILE_NAME}));
  EXPECT_EQ(TabOrder(Which::Font, 7), (std::vector<int>{CDID_FONT_FACE, CDID_FONT_FACELIST, CDID_FONT_STYLELIST,
                                                        CDID_FONT_SIZE, CDID_FONT_SIZELIST, IDOK, IDCANCEL}));
  EXPECT_EQ(TabOrder(Which::Color, 4),
            (std::vector<int>{CDID_COLOR_BASIC, CDID_COLOR_CUSTOM, IDOK, IDCANCEL}));
}

}  // namespace
