// ChooseFont on the headless display: the faces offered (fixed pitch only
// when asked), the sizes within the limits, the LOGFONT it starts from and
// the one OK writes, Cancel, the checks on typed faces and sizes, and the hook.
#include "commdlg_support.h"

#include "support/sandbox.h"
#include "win16/gdi.h"
#include "win16/listbox.h"

#include <algorithm>
#include <cstring>

namespace {

using cdtest::Fixture;
using cdtest::FocusItem;
using cdtest::ItemText;
using cdtest::Key;
using cdtest::ListItems;
using cdtest::WhileShown;
using Strings = std::vector<std::string>;

// Most tests here queue steps with WhileShown and then call ChooseFont, which blocks while timer
// ticks run those steps against the live dialog. What a step reads goes into locals captured by
// reference and is checked once the call has returned. The last step must close the dialog, or
// ChooseFont would not come back. The fixture's lf_ is both the font a request starts from and the
// place OK writes to, and boxes_ collects the text of message boxes, which are answered with IDOK
// at once.
const std::string kGothic = sj(u8"ＭＳ ゴシック");
const std::string kPGothic = sj(u8"ＭＳ Ｐゴシック");

bool Has(const Strings& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

class FontDialog : public Fixture {
 protected:
  void SetUp() override {
    // The base has to go first: it clears the message box hook, so a hook set before it would be
    // lost.
    Fixture::SetUp();
    HostSetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
      boxes_.push_back(text);
      return IDOK;
    });
    std::strcpy(lf_.lfFaceName, kGothic.c_str());
    lf_.lfHeight = -16;  // 12 points at 96 pixels per inch
    lf_.lfWeight = FW_NORMAL;
    lf_.lfCharSet = SHIFTJIS_CHARSET;
  }

  // Every request points at the same lf_, so what one accepted call writes is what the next one
  // starts from. The two limits are always filled in but count only with CF_LIMITSIZE in `flags`.
  CHOOSEFONT Request(DWORD flags, int minSize = 8, int maxSize = 72) {
    CHOOSEFONT cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = main_;
    cf.lpLogFont = &lf_;
    cf.Flags = flags;
    cf.nSizeMin = minSize;
    cf.nSizeMax = maxSize;
    return cf;
  }

  // The faces listed by a dialog asked with `flags`.
  Strings FacesListed(DWORD flags) {
    Strings faces;
    // The list is copied before Escape is sent, because its window is gone once ChooseFont
    // returns.
    WhileShown({[&](HWND dlg) {
      faces = ListItems(GetDlgItem(dlg, CDID_FONT_FACELIST));
      Key(VK_ESCAPE);
    }});
    CHOOSEFONT cf = Request(flags);
    EXPECT_FALSE(ChooseFont(&cf));
    return faces;
  }

  // Measures in whatever font is selected into `dc`, so the caller selects the font first.
  static int Width(HDC dc, const char* text) {
    SIZE size{};
    GetTextExtentPoint(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
  }

  LOGFONT lf_{};
  // One entry per message box in the order shown; the tests use the count to tell whether a choice
  // was refused.
  std::vector<std::string> boxes_;
};

TEST_F(FontDialog, FixedPitchOnlyOffersOnlyFacesThatDrawEveryCharacterOneWidth) {
  Strings fixed = FacesListed(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY);
  Strings all = FacesListed(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
  // An assertion rather than an expectation: with an empty list the measuring loop below would
  // pass without testing a face.
  ASSERT_TRUE(Has(fixed, kGothic));
  EXPECT_FALSE(Has(fixed, kPGothic));
  EXPECT_FALSE(Has(fixed, "Arial"));
  EXPECT_TRUE(Has(all, kPGothic));
  EXPECT_GT(all.size(), fixed.size());
  // Measured, not taken on trust: "i" and "W" are one width in every fixed face.
  HDC dc = CreateCompatibleDC(nullptr);
  for (const std::string& face : fixed) {
    SCOPED_TRACE(face);
    HFONT font = CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face.c_str());
    HGDIOBJ old = SelectObject(dc, font);
    EXPECT_EQ(Width(dc, "iiii"), Width(dc, "WWWW"));
    // The old font goes back in first, since a font must not be deleted while it is selected into
    // a device context.
    SelectObject(dc, old);
    DeleteObject(font);
  }
  DeleteDC(dc);
}

TEST_F(FontDialog, TheSizeListKeepsWithinTheLimits) {
  struct Case {
    DWORD flags;
    int min, max;
    Strings sizes;
  };
  // Without CF_LIMITSIZE the 0 and 0 are ignored and the whole list appears. The limits filter a
  // fixed set of sizes rather than generate new ones, so 30..40 leaves only 36.
  const Case cases[] = {
      {0, 0, 0, {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"}},
      {CF_LIMITSIZE, 10, 24, {"10", "11", "12", "14", "16", "18", "20", "22", "24"}},
      {CF_LIMITSIZE, 30, 40, {"36"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    Strings sizes;
    WhileShown({[&](HWND dlg) {
      sizes = ListItems(GetDlgItem(dlg, CDID_FONT_SIZELIST));
      Key(VK_ESCAPE);
    }});
    CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | c.flags, c.min, c.max);
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(sizes, c.sizes);
  }
}

TEST_F(FontDialog, OkWritesTheChosenFaceHeightAndStyleAndTheSampleShowsThem) {
  std::string face, size, style;
  LOGFONT sample{};
  WhileShown({[&](HWND dlg) {
                face = ItemText(dlg, CDID_FONT_FACE);
                size = ItemText(dlg, CDID_FONT_SIZE);
                style = ItemText(dlg, CDID_FONT_STYLE);
                // Taking the focus this way selects the edit's text, so the typed 18 replaces the
                // 12 instead of being added to it.
                FocusItem(dlg, CDID_FONT_SIZE);
                HostHeadlessChars("18");
              },
              [&](HWND dlg) {
                FocusItem(dlg, CDID_FONT_STYLELIST);
                // One step down from the starting style gives italic at normal weight, as the
                // checks on lfItalic and lfWeight show.
                Key(VK_DOWN);
              },
              [&](HWND dlg) {
                HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessage(dlg, CDID_FONT_SAMPLE, WM_GETFONT, 0, 0));
                // Copies the description out while the dialog is up, so nothing depends on the
                // font handle after it closes.
                GetObject(font, sizeof sample, &sample);
                Key(VK_RETURN);
              }});
  CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_FIXEDPITCHONLY |
                          CF_FORCEFONTEXIST);
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_EQ(face, kGothic);
  EXPECT_EQ(size, "12");
  EXPECT_EQ(style, sj(u8"標準"));
  // 18 points at 96 pixels per inch are 18 * 96 / 72 = 24 pixels; the minus sign marks a character
  // height rather than a cell height.
  EXPECT_EQ(sample.lfHeight, -24);
  EXPECT_EQ(sample.lfItalic, 1);
  EXPECT_STREQ(lf_.lfFaceName, kGothic.c_str());
  EXPECT_EQ(lf_.lfHeight, -24);
  EXPECT_EQ(lf_.lfItalic, 1);
  EXPECT_EQ(lf_.lfWeight, FW_NORMAL);
  EXPECT_EQ(lf_.lfCharSet, SHIFTJIS_CHARSET);
  // The low two bits of lfPitchAndFamily hold the pitch and the higher ones the family, which is
  // masked off.
  EXPECT_EQ(lf_.lfPitchAndFamily & 3, FIXED_PITCH);
  // iPointSize counts tenths of a point: 18 * 10.
  EXPECT_EQ(cf.iPointSize, 180);
  EXPECT_EQ(cf.nFontType & (ITALIC_FONTTYPE | SCREEN_FONTTYPE), static_cast<UINT>(ITALIC_FONTTYPE | SCREEN_FONTTYPE));
}

TEST_F(FontDialog, AFaceChosenFromTheListWithKeysIsTheOneWrittenBack) {
  Strings faces;
  WhileShown({[&](HWND dlg) {
    faces = ListItems(GetDlgItem(dlg, CDID_FONT_FACELIST));
    FocusItem(dlg, CDID_FONT_FACELIST);
    Key(VK_END);
    Key(VK_RETURN);
  }});
  CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST);
  ASSERT_TRUE(ChooseFont(&cf));
  // Guards the back() below, which is undefined on an empty vector.
  ASSERT_FALSE(faces.empty());
  EXPECT_EQ(lf_.lfFaceName, faces.back());
  EXPECT_EQ(lf_.lfHeight, -16);
}

TEST_F(FontDialog, WithoutAStoredFaceTheFirstListedOneIsChosen) {
  Strings faces;
  std::string face;
  WhileShown({[&](HWND dlg) {
    faces = ListItems(GetDlgItem(dlg, CDID_FONT_FACELIST));
    face = ItemText(dlg, CDID_FONT_FACE);
    Key(VK_RETURN);
  }});
  // Clearing the name after WhileShown is still in time, as the step runs only inside ChooseFont.
  lf_.lfFaceName[0] = '\0';
  CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST);
  ASSERT_TRUE(ChooseFont(&cf));
  ASSERT_FALSE(faces.empty());
  EXPECT_EQ(face, faces.front());
  EXPECT_EQ(lf_.lfFaceName, faces.front());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FontDialog, TypingAFaceNameSelectsTheFirstListedFaceItBegins) {
  std::string selected;
  WhileShown({[&](HWND dlg) {
                FocusItem(dlg, CDID_FONT_FACE);
                HostHeadlessChars("cour");
              },
              [&](HWND dlg) {
                HWND list = GetDlgItem(dlg, CDID_FONT_FACELIST);
                char text[64] = "";
                // The inner message is sent first and gives the index of the selected item, whose
                // text the outer one then copies.
                SendMessage(list, LB_GETTEXT, SendMessage(list, LB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(text));
                selected = text;
                Key(VK_ESCAPE);
              }});
  CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
  EXPECT_FALSE(ChooseFont(&cf));
  // The typed letters were lower case, so the match ignores case.
  EXPECT_EQ(selected, "Courier");
}

TEST_F(FontDialog, EffectsAreChosenOnlyWithCfEffectsAndKeptOtherwise) {
  // Strikeout is set beforehand and never clicked, so finding it still set after OK shows that the
  // check boxes start from lf_.
  lf_.lfStrikeOut = 1;
  bool shown = false;
  WhileShown({[&](HWND dlg) {
                shown = IsWindowVisible(GetDlgItem(dlg, CDID_FONT_UNDERLINE));
                cdtest::ClickItem(dlg, CDID_FONT_UNDERLINE);
              },
              [&](HWND dlg) { cdtest::ClickItem(dlg, IDOK); }});
  CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS);
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_TRUE(shown);
  EXPECT_EQ(lf_.lfUnderline, 1);
  EXPECT_EQ(lf_.lfStrikeOut, 1);
  WhileShown({[&](HWND dlg) {
    shown = IsWindowVisible(GetDlgItem(dlg, CDID_FONT_UNDERLINE));
    Key(VK_RETURN);
  }});
  // The first call left underline at 1. Clearing it lets the second call show that OK without
  // CF_EFFECTS adds nothing, while strikeout, left at 1, must survive.
  lf_.lfUnderline = 0;
  cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_FALSE(shown);
  EXPECT_EQ(lf_.lfUnderline, 0);
  EXPECT_EQ(lf_.lfStrikeOut, 1);
}

TEST_F(FontDialog, CancelAfterChangingEverythingLeavesTheLogFontAlone) {
  lf_.lfWeight = FW_BOLD;
  LOGFONT before = lf_;
  WhileShown({[&](HWND dlg) {
                FocusItem(dlg, CDID_FONT_FACELIST);
                Key(VK_END);
              },
              [&](HWND dlg) {
                FocusItem(dlg, CDID_FONT_SIZE);
                HostHeadlessChars("40");
              },
              [&](HWND dlg) {
                FocusItem(dlg, CDID_FONT_STYLELIST);
                Key(VK_HOME);
              },
              [&](HWND) { Key(VK_ESCAPE); }});
  CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE);
  // A marker: an accepted size of whole points would give a multiple of ten, such as 400 for the
  // 40 typed above.
  cf.iPointSize = 77;
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(std::memcmp(&before, &lf_, sizeof lf_), 0);
  EXPECT_EQ(cf.iPointSize, 77);
  // ChooseFont returns FALSE for Cancel and for errors alike; the zero here tells that this was
  // Cancel.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FontDialog, AnUnknownFaceOrASizeOutOfRangeIsToldAndTheDialogStays) {
  struct Case {
    int field;
    std::string typed;
    const char* told;  // a piece of the box's text
  };
  // The limits are the defaults of Request, 8 to 72. So 80 is too large and the box must name 72,
  // while 7 is too small and it must name 8.
  const Case cases[] = {{CDID_FONT_FACE, "NoSuchFace", ""}, {CDID_FONT_SIZE, "80", "72"}, {CDID_FONT_SIZE, "7", "8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    boxes_.clear();
    bool stayed = false;
    WhileShown({[&](HWND dlg) {
                  FocusItem(dlg, c.field);
                  HostHeadlessChars(c.typed);
                  Key(VK_RETURN);
                },
                [&](HWND dlg) {
                  // The box has already been answered by the hook, so the active window should be
                  // the dialog again, and finding its face field proves it did not close.
                  stayed = GetDlgItem(dlg, CDID_FONT_FACE) != nullptr;
                  Key(VK_ESCAPE);
                }});
    LOGFONT before = lf_;
    CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_FORCEFONTEXIST);
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_TRUE(stayed);
    // Exactly one box per case, which is why boxes_ is emptied at the top of the loop. It also
    // guards the index below.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find(c.told), std::string::npos);
    EXPECT_EQ(std::memcmp(&before, &lf_, sizeof lf_), 0);
  }
}

TEST_F(FontDialog, ACellHeightStartsAtThePointSizeOfItsCharacters) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, kGothic.c_str());
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  // The cell of 20-pixel characters (with whatever leading the face has): 15 points.
  lf_.lfHeight = tm.tmHeight;
  // Checks the premise first: the positive tmHeight stored in lf_ means a cell, and taking away
  // the internal leading must give the 20 pixels asked for.
  ASSERT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
  std::string size;
  WhileShown({[&](HWND dlg) {
    size = ItemText(dlg, CDID_FONT_SIZE);
    Key(VK_RETURN);
  }});
  CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_EQ(size, "15");
  // OK writes the height back in the character form: 15 * 96 / 72 = 20, negative.
  EXPECT_EQ(lf_.lfHeight, -20);
  EXPECT_EQ(cf.iPointSize, 150);
}

TEST_F(FontDialog, AFaceStoredInAnotherSpellingStaysChosen) {
  std::strcpy(lf_.lfFaceName, "MS Gothic");
  Strings faces;
  WhileShown({[&](HWND dlg) {
    faces = ListItems(GetDlgItem(dlg, CDID_FONT_FACELIST));
    Key(VK_RETURN);
  }});
  CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST);
  ASSERT_TRUE(ChooseFont(&cf));
  // The list itself carries the stored spelling, and OK returns that same spelling instead of the
  // one in kGothic.
  EXPECT_TRUE(Has(faces, "MS Gothic"));
  EXPECT_STREQ(lf_.lfFaceName, "MS Gothic");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FontDialog, BadRequestsFailWithTheirErrorAndChangeNothing) {
  LOGFONT before = lf_;
  CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT);
  // No steps are queued in this test, so both requests have to fail before a dialog opens; nothing
  // would close one.
  cf.lStructSize = 12;
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  // Builds the request anew to restore lStructSize, leaving the minimum of 20 above the maximum of
  // 10 as the only fault.
  cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE, 20, 10);
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CFERR_MAXLESSTHANMIN));
  EXPECT_EQ(std::memcmp(&before, &lf_, sizeof lf_), 0);
}

TEST_F(FontDialog, TheHookAnswersAndItsAnswerIsCheckedAsTyped) {
  CommonDialogAnswer answer;
  answer.ok = true;
  answer.faceName = kGothic;
  answer.pointSize = 9;
  answer.bold = true;
  // The lambda holds `answer` by reference and returns a copy, so changing faceName further down
  // changes the next reply without setting the hook again.
  HostSetCommonDialogHook([&](const CommonDialogRequest& r) {
    EXPECT_EQ(r.kind, CommonDialogKind::ChooseFont);
    return answer;
  });
  CHOOSEFONT cf = Request(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_FIXEDPITCHONLY |
                          CF_FORCEFONTEXIST);
  ASSERT_TRUE(ChooseFont(&cf));
  // 9 points are 9 * 96 / 72 = 12 pixels.
  EXPECT_EQ(lf_.lfHeight, -12);
  EXPECT_EQ(lf_.lfWeight, FW_BOLD);
  LOGFONT before = lf_;
  answer.faceName = kPGothic;  // not a fixed-pitch face: not offered
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(std::memcmp(&before, &lf_, sizeof lf_), 0);
  // One box over both calls: the accepted answer raised none and the refused one raised it.
  EXPECT_EQ(boxes_.size(), 1u);
}

}  // namespace
