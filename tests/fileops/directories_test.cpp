// Typed directories and their creation, renaming, and the drive change with
// its questions, through the operation interface answered by a script.
#include "tree_fixture.h"

#include "fileops/directories.h"
#include "fileops/fileop_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace fileops_test;
using namespace fileop_text;

// Builds the expected box text from a message format that takes exactly one string. The result is
// cut at 1023 bytes, far above the paths used here.
std::string Fmt(const char* format, const std::string& argument) {
  char text[1024];
  std::snprintf(text, sizeof text, format, argument.c_str());
  return text;
}

class Directories : public OperationTest {};

TEST_F(Directories, TypedPathsResolveAgainstTheWindowAndTheDrives) {
  SandboxDrive other{'U'};
  other.makeDir("CUR");
  // A typed path with a drive but no leading backslash starts from that drive's current directory,
  // so U:SUB becomes U:\CUR\SUB whatever the window shows.
  ASSERT_EQ(_dos_chdir("U:\\CUR"), 0u);
  struct Case {
    const char* windowDir;
    const char* typed;
    const char* full;
  };
  const Case cases[] = {
      {"T:\\WORK", "SUB", "T:\\WORK\\SUB"},
      {"T:\\", "SUB", "T:\\SUB"},
      {"T:\\WORK", "\\TMP", "T:\\TMP"},
      {"T:\\WORK", "U:SUB", "U:\\CUR\\SUB"},
      {"T:\\WORK", "U:\\", "U:\\"},
      {"T:\\WORK", "SUB\\", "T:\\WORK\\SUB"},
      {"T:\\WORK", "U:\\A\\", "U:\\A"},
      {"T:\\WORK", "\x95\\", "T:\\WORK\\\x95\\"},  // the trail byte of 表 is no separator
  };
  for (const Case& c : cases) {
    char out[DOS_PATH_SIZE];
    ASSERT_TRUE(FullDirectoryPath(out, c.windowDir, c.typed)) << c.typed;
    EXPECT_STREQ(out, c.full) << c.typed;
  }
  // D:SUB with D: at its root.
  ASSERT_EQ(_dos_chdir("U:\\"), 0u);
  char out[DOS_PATH_SIZE];
  // At the root the current directory already ends in a backslash, so the join must not add a
  // second one.
  ASSERT_TRUE(FullDirectoryPath(out, "T:\\WORK", "U:SUB"));
  EXPECT_STREQ(out, "U:\\SUB");
  EXPECT_FALSE(FullDirectoryPath(out, "T:\\", ""));
}

TEST_F(Directories, AMissingDirectoryIsOfferedAndMadeLevelByLevel) {
  // Only NEW exists, so both A and B have to be made, yet a single question naming the full path
  // covers the two levels.
  sandbox.makeDir("NEW");
  char out[DOS_PATH_SIZE];
  // The last two flags are the offer to create and the report of a failure. A scripted user
  // without onAsk accepts the question.
  EXPECT_TRUE(ResolveDirectory(ui, "T:\\", "T:\\NEW\\A\\B", out, true, true));
  EXPECT_STREQ(out, "T:\\NEW\\A\\B");
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Fmt(kCreateDirQuestion, "T:\\NEW\\A\\B")});
  EXPECT_EQ(ui.boxes[0].caption, kCreateDirCaption);
  EXPECT_TRUE(std::filesystem::is_directory(Host("NEW/A/B")));
  // No: nothing made.
  ui = ScriptedOperationUi();
  ui.onAsk = [](const ScriptedOperationUi::Box&) { return IDNO; };
  EXPECT_FALSE(ResolveDirectory(ui, "T:\\", "X\\Y", out, true, true));
  // Looking for X is enough, since Y could only have been made below it.
  EXPECT_FALSE(sandbox.exists("X"));
  // Without the offer: reported, or quiet.
  ui = ScriptedOperationUi();
  EXPECT_FALSE(ResolveDirectory(ui, "T:\\", "X", out, false, true));
  // The report names the resolved path T:\X and not the X that was typed.
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Fmt(kDirMissing, "T:\\X")});
  ui = ScriptedOperationUi();
  EXPECT_FALSE(ResolveDirectory(ui, "T:\\", "X", out, false, false));
  EXPECT_TRUE(ui.boxes.empty());
  // An existing one needs nothing; a wildcard or a trailing blank is never one.
  EXPECT_TRUE(ResolveDirectory(ui, "T:\\", "NEW", out, true, true));
  // The scripted user is still the one from the quiet call, so this also shows that finding NEW
  // raised no box.
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(ResolveDirectory(ui, "T:\\", "N*", out, true, true));
  EXPECT_FALSE(sandbox.exists("N*"));
  ui = ScriptedOperationUi();
  EXPECT_FALSE(ResolveDirectory(ui, "T:\\", "TRAIL ", out, true, true));
  EXPECT_FALSE(sandbox.exists("TRAIL "));
  // An archive the archive test accepts counts as a directory.
  WriteAll(Host("A.LZH"), "lzh");
  // On the host A.LZH is an ordinary file. It passes only because the callback accepts its path,
  // even with the offer to create switched off.
  EXPECT_TRUE(ResolveDirectory(ui, "T:\\", "A.LZH", out, false, true,
                               [](const char* path) { return std::strstr(path, ".LZH") != nullptr; }));
}

TEST_F(Directories, AFileInTheWayOfALevelIsReportedOnce) {
  WriteAll(Host("F"), "file");
  // The walk ends at the first level that cannot be made: T:\F is reported, and G and H below it
  // bring no boxes of their own.
  EXPECT_FALSE(MakeDirectories(ui, "T:\\F\\G\\H"));
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{Fmt(kCannotMakeDir, "T:\\F")});
  EXPECT_EQ(ReadAll(Host("F")), "file");
}

TEST_F(Directories, RenamingTakesAPlainNameAndNeverReplaces) {
  WriteAll(Host("D/a"), "a");
  WriteAll(Host("D/b"), "b");
  EXPECT_TRUE(RenameEntry(ui, "T:\\D", "a", "c"));
  EXPECT_EQ(ReadAll(Host("D/c")), "a");
  // Each name is refused for its own reason: b is taken, x* holds a wildcard, "x " ends in a
  // blank, ..\x leads out of the folder, and the last is empty.
  for (const char* bad : {"b", "x*", "x ", "..\\x", ""}) {
    ui = ScriptedOperationUi();
    EXPECT_FALSE(RenameEntry(ui, "T:\\D", "c", bad)) << bad;
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{kCannotRename});
  }
  // The final tree shows that c still holds the bytes of the former a and that b was not replaced
  // by any of the refused attempts.
  EXPECT_EQ(ReadTree(Host("D")), (Tree{{"b", "b"}, {"c", "a"}}));
}

TEST(PlainName, OneEntryOfAFolderAndNothingThatLeadsElsewhere) {
  // Only the exact names . and .. are refused for their dots, so ...x is plain. In the 表 case the
  // byte 0x5C is the second half of a character, and a byte by byte search for backslashes would
  // wrongly reject it.
  struct Case {
    const char* name;
    bool plain;
  } const cases[] = {
      {"NEW", true},        {"a.b.c", true},    {"\x95\x5C.TXT", true},  // 表 ends in a backslash byte
      {"...x", true},       {"", false},        {"   ", false},  {"NEW ", false},
      {".", false},         {"..", false},      {"A\\B", false}, {"A/B", false},
      {"C:NEW", false},     {"N*W", false},     {"N?W", false},   {"A<B", false},
      {"A|B", false},       {"A\"B", false},    {"A\tB", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainName(c.name), c.plain) << c.name;
}

TEST(PlainName, APathOfPlainNamesStaysBelowItsFolder) {
  // Every part between backslashes must be a plain name, so a leading, closing or doubled
  // backslash fails through the empty part it makes. Of the three 0x5C bytes in 表\表 only the
  // middle one separates.
  struct Case {
    const char* text;
    bool plain;
  } const cases[] = {
      {"NEW", true},        {"NEW\\LEVEL", true}, {"\x95\x5C\\\x95\x5C", true},  // 表\表: trail bytes are no separators
      {"", false},          {"\\ROOT", false},   {"NEW\\", false},  {"A\\\\B", false},
      {"..\\X", false},     {"A\\..\\B", false}, {"A\\.", false},  {"C:\\X", false},
      {"A\\B*", false},    {"A \\B", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainNamePath(c.text), c.plain) << c.text;
}

TEST_F(Directories, ChangingDriveGoesToTheRememberedDirectoryOrOffersTheRoot) {
  SandboxDrive other{'U'};
  other.makeDir("KEPT");
  char slots[26][DOS_PATH_SIZE] = {};
  char* lastDirByDrive[26] = {};
  // Each entry points to a writable buffer of full path size, because ChangeDrive also stores the
  // new directory there.
  for (int i = 0; i < 26; ++i) lastDirByDrive[i] = slots[i];
  std::strcpy(lastDirByDrive['U' - 'A'], "U:\\KEPT");
  char path[DOS_PATH_SIZE] = {};
  // Drives are numbered from 1 while the table is indexed from 0: U is drive 21 and entry 20.
  EXPECT_TRUE(ChangeDrive(ui, 'U' - 'A' + 1, true, lastDirByDrive, path));
  EXPECT_STREQ(path, "U:\\KEPT");
  // The remembered directory was removed: the root is offered.
  std::filesystem::remove(other.hostPath("KEPT"));
  HostResetDosState();
  ui = ScriptedOperationUi();
  ui.onAsk = [](const ScriptedOperationUi::Box&) { return IDNO; };
  EXPECT_FALSE(ChangeDrive(ui, 'U' - 'A' + 1, true, lastDirByDrive, path));
  char question[512];
  // This format takes a path and a drive letter, so the one-string helper above does not fit.
  std::snprintf(question, sizeof question, kOldDirUnreachable, "U:\\KEPT", 'U');
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{question});
  EXPECT_EQ(ui.boxes[0].caption, kDriveErrorCaption);
  ui = ScriptedOperationUi();
  EXPECT_TRUE(ChangeDrive(ui, 'U' - 'A' + 1, true, lastDirByDrive, path));
  EXPECT_STREQ(path, "U:\\");
  // Accepting the root also overwrites the remembered entry, so the removed folder is forgotten.
  EXPECT_STREQ(lastDirByDrive['U' - 'A'], "U:\\");
  // A drive not in use, and one out of range.
  ui = ScriptedOperationUi();
  EXPECT_FALSE(ChangeDrive(ui, 'Q' - 'A' + 1, true, lastDirByDrive, path));
  char text[128];
  std::snprintf(text, sizeof text, kDriveNotConnected, 'Q');
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{text});
  // Z is drive 26. Number 27 would index one past the end of the 26 entries, so it has to be
  // refused before the table is touched.
  EXPECT_FALSE(ChangeDrive(ui, 27, true, lastDirByDrive, path));
}

TEST_F(Directories, ADriveThatIsNotReadyGetsTheRetryBox) {
  SandboxDrive gone{'U'};
  std::string host = gone.host();
  // The letter stays mapped, but to a host folder that does not exist, which makes the drive one
  // in use yet not ready.
  HostMapDrive('U', host + "-missing", DriveKind::Removable);
  int retries = 0;
  // The first box is answered with Retry and the second with Cancel, so a count of two proves that
  // Retry really tried the drive again.
  HostSetMessageBoxHook([&](HWND, const char*, const char*, UINT type) {
    EXPECT_EQ(type & MB_TYPEMASK, static_cast<UINT>(MB_RETRYCANCEL));
    return ++retries < 2 ? IDRETRY : IDCANCEL;
  });
  char path[DOS_PATH_SIZE] = {};
  EXPECT_FALSE(ChangeDrive(ui, 'U' - 'A' + 1, true, nullptr, path));
  // The hook holds a reference to the local counter and must be gone before this test returns.
  HostSetMessageBoxHook(nullptr);
  EXPECT_EQ(retries, 2);
  HostMapDrive('U', host, DriveKind::Fixed);
}

}  // namespace
