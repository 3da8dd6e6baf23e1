#include "config/settings_file.h"

#include "support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct TestRecord {
  int16_t number;
  int16_t flag;
  uint32_t colour;
  char mark;
  char text[8];
  int16_t guard;  // must never change: it sits right after the fields above
};

const SettingsEntry kTable[] = {
    SETTINGS_HEADER("[Test.ini]"),
    SETTINGS_VALUE("Number=", "%d", TestRecord, number),
    SETTINGS_VALUE("Flag   =", "c%hd", TestRecord, flag),
    SETTINGS_VALUE("Colour =", "%06lx", TestRecord, colour),
    SETTINGS_VALUE("Mark =", "%c", TestRecord, mark),
    SETTINGS_VALUE("Text =", "%S", TestRecord, text),
    SETTINGS_VALUE("Guard=", "%d", TestRecord, guard),
    SETTINGS_FOOTER("-- end of test.ini --"),
    SETTINGS_END(),
};

TestRecord Defaults() {
  TestRecord r{};
  r.number = 7;
  r.flag = 1;
  r.colour = 0x800000;
  r.mark = 0;
  std::strcpy(r.text, "*.hlp");
  r.guard = 0x1234;
  return r;
}

const char kDefaultFile[] =
    "[Test.ini]\r\n"
    "Number= 7\r\n"
    "Flag   = 1\r\n"
    "Colour = 800000\r\n"
    "Mark = \r\n"
    "Text = *.hlp\r\n"
    "Guard= 4660\r\n"
    "-- end of test.ini --\r\n";

class SettingsFileTest : public ::testing::Test {
 protected:
  SandboxDrive drive{'S'};
  std::string path = drive.dos("TEST.INI");
  TestRecord record = Defaults();

  std::unique_ptr<SettingsFile> Bind() {
    return std::unique_ptr<SettingsFile>(SettingsFile::Create(path.c_str(), kTable, &record));
  }
  TestRecord LoadText(const std::string& text) {
    drive.writeFile("TEST.INI", text);
    record = Defaults();
    EXPECT_TRUE(Bind()->Load());
    return record;
  }
};

bool Same(const TestRecord& a, const TestRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST_F(SettingsFileTest, SavedDefaultsAreByteExactWithCrLfInTableOrder) {
  ASSERT_TRUE(Bind()->Save());
  EXPECT_EQ(drive.readFile("TEST.INI"), kDefaultFile);
}

TEST_F(SettingsFileTest, SavingTwiceGivesIdenticalFiles) {
  auto file = Bind();
  ASSERT_TRUE(file->Save());
  std::string first = drive.readFile("TEST.INI");
  ASSERT_TRUE(file->Load());
  ASSERT_TRUE(file->Save());
  EXPECT_EQ(drive.readFile("TEST.INI"), first);
}

TEST_F(SettingsFileTest, LinesInReverseOrderLoadTheSameRecord) {
  TestRecord forward = LoadText("Number= -5\r\nFlag   = 0\r\nColour = 00ff80\r\nMark = \\\r\nText = ab cd\r\n");
  TestRecord reverse = LoadText("Text = ab cd\r\nMark = \\\r\nColour = 00ff80\r\nFlag   = 0\r\nNumber= -5\r\n");
  EXPECT_TRUE(Same(forward, reverse));
  EXPECT_EQ(forward.number, -5);
  EXPECT_EQ(forward.flag, 0);
  EXPECT_EQ(forward.colour, 0x00ff80u);
  EXPECT_EQ(forward.mark, '\\');
  EXPECT_STREQ(forward.text, "ab cd");
}

TEST_F(SettingsFileTest, ValuesAreConvertedWithinTheirFields) {
  struct Case { const char* line; void (*check)(const TestRecord&); };
  const Case cases[] = {
      // The low byte of a flag: 300 becomes 44.
      {"Flag   = 300", [](const TestRecord& r) { EXPECT_EQ(r.flag, 44); }},
      // A 16-bit field keeps 16 bits and never spills into the next field.
      {"Guard= 70000", [](const TestRecord& r) { EXPECT_EQ(r.guard, 70000 - 65536); }},
      {"Number= 99999999999", [](const TestRecord& r) { EXPECT_EQ(r.guard, 0x1234); }},
      // At most six hexadecimal digits.
      {"Colour = 1234567", [](const TestRecord& r) { EXPECT_EQ(r.colour, 0x123456u); }},
      // Leading blanks dropped, trailing blanks kept, cut to size - 1.
      {"Text =    *.txt  ", [](const TestRecord& r) { EXPECT_STREQ(r.text, "*.txt  "); }},
      {"Text = ABCDEFGHIJKLMNOP", [](const TestRecord& r) {
         EXPECT_STREQ(r.text, "ABCDEFG");
         EXPECT_EQ(r.guard, 0x1234);
       }},
      // A double-byte character that would straddle the end is left out whole.
      {"Text = ABCDEF\x95\x5C", [](const TestRecord& r) { EXPECT_STREQ(r.text, "ABCDEF"); }},
      // The key alone: a number keeps its value, a text becomes empty.
      {"Number=", [](const TestRecord& r) { EXPECT_EQ(r.number, 7); }},
      {"Text =", [](const TestRecord& r) { EXPECT_STREQ(r.text, ""); }},
      // Unparsable values leave the field alone.
      {"Number= abc", [](const TestRecord& r) { EXPECT_EQ(r.number, 7); }},
      {"Flag   = x", [](const TestRecord& r) { EXPECT_EQ(r.flag, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    c.check(LoadText(std::string(c.line) + "\r\n"));
  }
}

TEST_F(SettingsFileTest, KeysMatchOnlyByExactPrefix) {
  // Without the blank before "=" the key does not match; the later duplicate
  // wins; the header, footer, blank and unknown lines change nothing.
  TestRecord r = LoadText(
      "[Test.ini]\r\n\r\nColour= 00ff00\r\ncolour = 0000ff\r\nNumber= 1\r\nNumber= 2\r\n"
      "Unknown = 5\r\n-- end of test.ini --\r\n");
  EXPECT_EQ(r.colour, 0x800000u);
  EXPECT_EQ(r.number, 2);
  TestRecord expected = Defaults();
  expected.number = 2;
  EXPECT_TRUE(Same(r, expected));
}

TEST_F(SettingsFileTest, OverLongTextIsSavedCut) {
  LoadText("Text = ABCDEFGHIJKLMNOP\r\n");
  ASSERT_TRUE(Bind()->Save());
  EXPECT_NE(drive.readFile("TEST.INI").find("Text = ABCDEFG\r\n"), std::string::npos);
}

TEST_F(SettingsFileTest, MissingFileIsCreatedEmptyAndDefaultsHold) {
  ASSERT_FALSE(drive.exists("TEST.INI"));
  auto file = Bind();
  EXPECT_TRUE(drive.exists("TEST.INI"));
  EXPECT_EQ(drive.readFile("TEST.INI"), "");
  EXPECT_TRUE(file->Load());
  EXPECT_TRUE(Same(record, Defaults()));
}

TEST_F(SettingsFileTest, LongPhysicalLinesContinueAsTheNextLine) {
  // The first 250 bytes are one line; the rest is read as a line of its own.
  std::string text = "Text = x" + std::string(242, 'y') + "Number= 42\r\n";
  TestRecord r = LoadText(text);
  EXPECT_EQ(r.number, 42);
}

TEST_F(SettingsFileTest, AFailedSaveLeavesTheOldFileWhole) {
  drive.writeFile("TEST.INI", "Number= 3\r\n");
  ASSERT_EQ(_dos_setfileattr(path.c_str(), _A_RDONLY), 0u);
  int boxes = 0;
  HostSetMessageBoxHook([&](HWND, const char*, const char*, UINT) { ++boxes; return IDOK; });
  EXPECT_FALSE(Bind()->Save());
  HostSetMessageBoxHook(nullptr);
  EXPECT_EQ(drive.readFile("TEST.INI"), "Number= 3\r\n");
}
