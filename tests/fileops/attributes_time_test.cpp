// Attributes and time stamps: the two dialogs on the program's templates,
// the calendar conversion without a time zone, and setting them on the
// marked entries.
#include "support/dialog_fixture.h"
#include "support/sandbox.h"
#include "support/scripted_operation_ui.h"

#include "base/attributes.h"
#include "fileops/attributes_time.h"
#include "fileops/fileop_texts.h"
#include "win16/dos.h"
#include "win16/kernel.h"

#include <cstring>
#include <string>

namespace {

using dialogs::ItemText;
using dialogs::WhileShown;
using namespace fileop_text;

// Checks the packing of calendar fields into DOS date and time words, then drives the two dialogs
// and the calls that change marked entries. The dialog tests hand WhileShown a lambda that fills
// in and confirms the dialog, and only then make the call that opens it. The other fixture tests
// create files in a sandbox on drive T: and read the result back through the _dos_ calls, so they
// see what reached the disk and not what a call reported.
class AttributesTime : public dialogs::Fixture {
 protected:
  void SetUp() override {
    dialogs::Fixture::SetUp();
    OpenMainWindow();
  }
  SandboxDrive sandbox{'T'};
};

TEST(CalendarTime, FieldsAreTheDosFieldsWithoutATimeZone) {
  uint16_t date = 0, time = 0;
  // A summer and a winter stamp both keep their hour.
  for (int month : {1, 7}) {
    // January and July lie on either side of a daylight saving change, so a conversion through
    // local time could shift one of the hours. 58 is even because DOS stores seconds halved.
    CalendarTime t{2024, month, 15, 13, 45, 58};
    ASSERT_TRUE(DosFromCalendar(t, &date, &time));
    CalendarTime back = CalendarFromDos(date, time);
    EXPECT_EQ(back.year, 2024);
    EXPECT_EQ(back.month, month);
    EXPECT_EQ(back.hour, 13);
    EXPECT_EQ(back.second, 58);
  }
  ASSERT_TRUE(DosFromCalendar(CalendarTime{1982, 1, 1, 0, 0, 0}, &date, &time));
  // Years count from 1980, so 1982 is 2, and the word is 1024 + 32 + 1 = 1057.
  EXPECT_EQ(date, (2 << 9) | (1 << 5) | 1);
  EXPECT_EQ(time, 0);
  // The last year that seven bits hold, 1980 + 127. Second 59 is stored as 29 and comes back as
  // 58.
  ASSERT_TRUE(DosFromCalendar(CalendarTime{2107, 12, 31, 23, 59, 59}, &date, &time));
  EXPECT_EQ(CalendarFromDos(date, time).second, 58) << "two-second steps";
  // Each field on its own: never wrapped into another date.
  const CalendarTime refused[] = {
      {2108, 1, 1, 0, 0, 0}, {1979, 12, 31, 0, 0, 0}, {2000, 13, 1, 0, 0, 0}, {2000, 0, 1, 0, 0, 0},
      {2000, 1, 32, 0, 0, 0}, {2001, 2, 29, 0, 0, 0}, {2000, 4, 31, 0, 0, 0}, {2000, 1, 1, 25, 0, 0},
      {2000, 1, 1, 24, 0, 0}, {2000, 1, 1, 0, 60, 0}, {2000, 1, 1, 0, 0, 60}, {2000, 1, 1, -1, 0, 0},
  };
  // Most of these lie one step outside a field's range. A routine that normalised its input would
  // turn 2001-02-29 into 1 March instead of refusing it.
  for (const CalendarTime& t : refused) {
    EXPECT_FALSE(DosFromCalendar(t, &date, &time)) << t.year << "-" << t.month << "-" << t.day << " " << t.hour;
  }
  EXPECT_TRUE(DosFromCalendar(CalendarTime{2000, 2, 29, 0, 0, 0}, &date, &time)) << "a leap day";
}

TEST_F(AttributesTime, TheAttributeDialogReplacesOnlyItsFourBits) {
  // The directory bit and 0x800 have no check box here and must come through unchanged. The two
  // flags below start opposite to what is expected, so a lambda that never ran fails the test.
  uint32_t word = ATTR_READONLY | ATTR_DIRECTORY | 0x800;
  std::string label;
  bool readOnly = false, hidden = true;
  WhileShown([&](HWND d) {
    label = ItemText(d, kAttrLabelId);
    readOnly = IsDlgButtonChecked(d, kAttrReadOnlyId) == BST_CHECKED;
    hidden = IsDlgButtonChecked(d, kAttrHiddenId) == BST_CHECKED;
    CheckDlgButton(d, kAttrReadOnlyId, BST_UNCHECKED);
    CheckDlgButton(d, kAttrArchiveId, BST_CHECKED);
    SendMessage(d, WM_COMMAND, IDOK, 0);
  });
  EXPECT_TRUE(DialogGetAttr(main, kMarkedFiles, &word));
  EXPECT_EQ(label, kMarkedFiles);
  EXPECT_TRUE(readOnly);
  EXPECT_FALSE(hidden);
  // Read-only was unchecked and archive checked in the dialog; the other two bits are those `word`
  // came in with.
  EXPECT_EQ(word, ATTR_ARCHIVE | ATTR_DIRECTORY | 0x800);
}

TEST_F(AttributesTime, ThreeMarkedFilesTakeOneByte) {
  TransferList items;
  for (const char* name : {"a", "b", "c"}) {
    sandbox.writeFile(name, name);
    items.Append(name, ATTR_ARCHIVE, 1);
  }
  // Gives b a system bit that the new set lacks: it must be gone afterwards, which shows that the
  // attributes are replaced and not added to.
  ASSERT_EQ(_dos_setfileattr("T:\\b", _A_SYSTEM | _A_HIDDEN), 0u);
  SetMarkedAttributes("T:\\", items, ATTR_READONLY | ATTR_HIDDEN);
  for (const char* name : {"T:\\a", "T:\\b", "T:\\c"}) {
    unsigned attributes = 0;
    ASSERT_EQ(_dos_getfileattr(name, &attributes), 0u);
    EXPECT_EQ(attributes, static_cast<unsigned>(_A_RDONLY | _A_HIDDEN)) << name;
  }
}

TEST_F(AttributesTime, TheTimeStampDialogRefusesBadFieldsAndStaysOpen) {
  CalendarTime fields{1999, 12, 31, 23, 59, 58};
  std::vector<std::string> shown;
  // Paired by index with the months: 1981/12 is too early, x/12 is no number, 2000/13 has no such
  // month.
  std::vector<std::string> typedYears = {"1981", "x", "2000"};
  std::vector<std::string> typedMonths = {"12", "12", "13"};
  WhileShown([&](HWND d) {
    for (int i = 0; i < 6; ++i) shown.push_back(ItemText(d, kTimeFirstFieldId + i));
    for (size_t attempt = 0; attempt < typedYears.size(); ++attempt) {
      SetDlgItemText(d, kTimeFirstFieldId, typedYears[attempt].c_str());
      SetDlgItemText(d, kTimeFirstFieldId + 1, typedMonths[attempt].c_str());
      SendMessage(d, WM_COMMAND, IDOK, 0);
      EXPECT_TRUE(IsWindow(d)) << "the dialog stays open";
    }
    // All six fields are typed again, since the failed attempts left 2000 and 13 standing in the
    // first two.
    SetDlgItemText(d, kTimeFirstFieldId, "1982");
    SetDlgItemText(d, kTimeFirstFieldId + 1, "1");
    SetDlgItemText(d, kTimeFirstFieldId + 2, "1");
    SetDlgItemText(d, kTimeFirstFieldId + 3, "0");
    SetDlgItemText(d, kTimeFirstFieldId + 4, "0");
    SetDlgItemText(d, kTimeFirstFieldId + 5, "0");
    SendMessage(d, WM_COMMAND, IDOK, 0);
  });
  EXPECT_TRUE(DialogSetTimeStamp(main, "X.TXT", &fields));
  EXPECT_EQ(shown, (std::vector<std::string>{"1999", "12", "31", "23", "59", "58"}));
  std::vector<std::string> texts;
  for (const auto& box : dialogs::Boxes()) texts.push_back(box.text);
  // 1981 fits a DOS date, but the dialog sets its own later limit and has a separate message for
  // it. The other two attempts share one text.
  EXPECT_EQ(texts, (std::vector<std::string>{kBefore1982, kBadTime, kBadTime}));
  dialogs::Boxes().clear();
  EXPECT_EQ(fields.year, 1982);
  EXPECT_EQ(fields.month, 1);
}

TEST_F(AttributesTime, TimeStampsGoToFilesOnlyAndADirectoryIsRefused) {
  sandbox.writeFile("a", "a");
  sandbox.writeFile("ro", "r");
  sandbox.makeDir("D");
  // A read-only file must take the new time stamp as well.
  ASSERT_EQ(_dos_setfileattr("T:\\ro", _A_RDONLY), 0u);
  TransferList files;
  files.Append("a", ATTR_ARCHIVE, 1);
  files.Append("ro", ATTR_READONLY, 1);
  ScriptedOperationUi ui;
  // Starts at 99 so that the expected 0 can only have been written by the call.
  size_t first = 99;
  EXPECT_TRUE(TimeStampTargets(ui, files, true, &first));
  EXPECT_EQ(first, 0u);
  uint16_t date, time;
  ASSERT_TRUE(DosFromCalendar(CalendarTime{1982, 1, 1, 0, 0, 0}, &date, &time));
  EXPECT_TRUE(SetMarkedTime("T:\\", files, date, time));
  for (const char* name : {"T:\\a", "T:\\ro"}) {
    find_t found{};
    // The mask 0x37 admits read-only, hidden, system, directory and archive entries, so ro is
    // found too.
    ASSERT_EQ(_dos_findfirst(name, 0x37, &found), 0u);
    _dos_findclose(&found);
    EXPECT_EQ(found.wr_date, date) << name;
    EXPECT_EQ(found.wr_time, time) << name;
  }
  // One directory among files is enough to refuse the whole set, with a message.
  TransferList withDirectory = files;
  withDirectory.Append("D", ATTR_DIRECTORY, 0);
  EXPECT_FALSE(TimeStampTargets(ui, withDirectory, true, &first));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{kNoDirTimeStamp});
  TransferList onlyDirectory;
  onlyDirectory.Append("D", ATTR_DIRECTORY, 0);
  EXPECT_FALSE(TimeStampTargets(ui, onlyDirectory, false, &first));
}

}  // namespace
