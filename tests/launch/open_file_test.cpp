// The order of choice of the opener, the association lookup, the extension
// of a name and the bounded, quoted command line.
#include "launch/open_file.h"

#include "launch/list_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// useDefault beats everything. Otherwise the first true one of association, executable and windows
// decides, and with none of them the default program is used. Rows with several flags set pin
// which one wins: {false, true, true, true} must give ASSOCIATION.
TEST(OpenFile, RouteFollowsTheOrderOfChoice) {
  struct Case {
    bool useDefault, association, executable, windows;
    OpenRoute route;
  } cases[] = {
      {false, true, true, true, OpenRoute::ASSOCIATION},
      {false, true, false, false, OpenRoute::ASSOCIATION},
      {false, false, true, true, OpenRoute::RUN_ITSELF},
      {false, false, true, false, OpenRoute::RUN_ITSELF},
      {false, false, false, true, OpenRoute::WINDOWS_ASSOCIATION},
      {false, false, false, false, OpenRoute::DEFAULT_PROGRAM},
      {true, true, true, true, OpenRoute::DEFAULT_PROGRAM},
      {true, false, false, true, OpenRoute::DEFAULT_PROGRAM},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseOpenRoute(c.useDefault, c.association, c.executable, c.windows), c.route)
        << c.useDefault << c.association << c.executable << c.windows;
  }
}

// The dot in "DIR.X\README" belongs to the folder and does not count, while the leading dot of
// ".profile" counts like any other. A name without an extension gives an empty string, not null.
TEST(OpenFile, ExtensionIsAfterTheLastDotOfTheLastComponent) {
  struct Case {
    const char* name;
    const char* extension;
  } cases[] = {
      {"README", ""},       {"README.", ""},           {"A.TXT", "TXT"},
      {"A.B.DOC", "DOC"},   {"DIR.X\\README", ""},     {".profile", "profile"},
  };
  for (const Case& c : cases) EXPECT_STREQ(ExtensionOf(c.name), c.extension) << c.name;
}

// Case does not matter on either side: the group set as "txt" is found by "TXT" and "Txt". The
// whole extension has to match, so "TX" finds nothing. A group without an entry for the mode asked
// for counts as not found; there is no fall back from edit to view.
TEST(OpenFile, AssociationTakesTheEntryOfTheMode) {
  ExtList list("C:\\KOVRA");
  ExtGroup txt;
  txt.SetExtension("txt");
  txt.Add(MakeExtEntry("view", "C:\\V.EXE", "", "", 0), ExtGroup::VIEW);
  ExtGroup doc;
  doc.SetExtension("DOC");
  doc.Add(MakeExtEntry("edit", "C:\\E.EXE", "/e", "C:\\W", 2), ExtGroup::EDIT);
  list.Append(txt);
  list.Append(doc);

  struct Case {
    bool edit;
    const char* extension;
    const char* program;  // null: not found
  } cases[] = {
      {false, "TXT", "C:\\V.EXE"}, {false, "Txt", "C:\\V.EXE"}, {true, "TXT", nullptr},
      {true, "doc", "C:\\E.EXE"},  {false, "DOC", nullptr},     {false, "", nullptr},
      {false, "TX", nullptr},
  };
  for (const Case& c : cases) {
    // Cleared for every row, so a program left from the row before cannot pass for a result.
    ExtEntry entry{};
    bool found = FindAssociation(list, c.edit, c.extension, &entry);
    EXPECT_EQ(found, c.program != nullptr) << c.extension << c.edit;
    if (found && c.program) {
      EXPECT_STREQ(entry.program, c.program);
    }
  }
}

// Only a program or file name with a blank in it is quoted, and empty options add no second blank.
TEST(OpenFile, LineQuotesNamesAndIsBounded) {
  char line[OPEN_LINE_LIMIT + 1];
  ASSERT_TRUE(BuildOpenLine(line, "C:\\BIN\\V.EXE", "", "C:\\A B.TXT"));
  EXPECT_STREQ(line, "C:\\BIN\\V.EXE \"C:\\A B.TXT\"");
  ASSERT_TRUE(BuildOpenLine(line, "C:\\MY PROG\\V.EXE", "-r", "A.TXT"));
  EXPECT_STREQ(line, "\"C:\\MY PROG\\V.EXE\" -r A.TXT");

  // "P.EXE " + options + " " + "F" is 8 + options bytes.
  std::string exact(OPEN_LINE_LIMIT - 8, 'o');
  // A line of exactly OPEN_LINE_LIMIT bytes still fits, since the buffer has one more for the
  // terminator.
  ASSERT_TRUE(BuildOpenLine(line, "P.EXE", exact.c_str(), "F"));
  EXPECT_EQ(std::string(line).size(), OPEN_LINE_LIMIT);
  // One byte more is refused, and the buffer is emptied instead of holding a cut command.
  std::string over(OPEN_LINE_LIMIT - 7, 'o');
  EXPECT_FALSE(BuildOpenLine(line, "P.EXE", over.c_str(), "F"));
  EXPECT_STREQ(line, "");
}

}  // namespace
