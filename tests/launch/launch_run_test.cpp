// Running command lines and launcher entries, and opening files by the order
// of choice, against a scripted host: what starts, in which folder, after
// which dialog, and which box each failure shows.
#include "launch/application_popup.h"
#include "launch/command_line.h"
#include "launch/launch_texts.h"
#include "launch/launcher_run.h"
#include "launch/open_file.h"
#include "listing/file_entry.h"

#include "launch_host_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace launch_text;

namespace {

using Lines = std::vector<std::string>;

// Only the first %s is replaced. A format without one makes find return npos, and replace then
// throws, so a text constant that lost its placeholder fails the test loudly.
std::string With(const char* format, const std::string& argument) {
  std::string text = format;
  text.replace(text.find("%s"), 2, argument);
  return text;
}

// The shorthand matches in any letter case, and whatever follows the three letters is kept byte
// for byte: "Dos  /c x" becomes "command.com /k" plus "  /c x", with both blanks.
TEST(CommandLine, DosShorthandOnlyAtTheStartBeforeABlankOrTheEnd) {
  struct Case {
    const char* line;
    const char* out;
  } cases[] = {
      {"dos", "command.com /k"},        {"DOS dir", "command.com /k dir"}, {"Dos  /c x", "command.com /k  /c x"},
      {"DOSSHELL", "DOSSHELL"},         {"do", "do"},                      {"C:\\DOS\\X.EXE", "C:\\DOS\\X.EXE"},
  };
  for (const Case& c : cases) {
    char out[OPEN_LINE_SIZE];
    ASSERT_TRUE(RewriteDosCommand(c.line, out)) << c.line;
    EXPECT_STREQ(out, c.out) << c.line;
  }
  char out[OPEN_LINE_SIZE];
  // The input is exactly OPEN_LINE_LIMIT bytes long and would fit by itself. Putting the 14
  // characters of "command.com /k" in place of the 3 of "dos" adds 11, so it is the rewritten line
  // that is too long and gets refused.
  std::string full = "dos " + std::string(OPEN_LINE_LIMIT - 4, 'x');
  EXPECT_FALSE(RewriteDosCommand(full.c_str(), out));
}

// The extension must match as a whole, so A.BATX does not count. A quoted first word runs to its
// closing quote, which is how the blank in MY DIR is passed over, and a batch name among the
// arguments is ignored.
TEST(CommandLine, BatchFilesAreKnownByTheirFirstWord) {
  struct Case {
    const char* line;
    bool batch;
  } cases[] = {
      {"SETUP.BAT", true},   {"c:\\x\\run.bat /y", true}, {"\"C:\\MY DIR\\GO.PIF\" a", true},
      {"X.EXE a.bat", false}, {"BATCH", false},           {"A.BATX", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesBatchFile(c.line), c.batch) << c.line;
}

TEST(CommandLine, RunsInItsFolderAfterTheDialogAndReportsEachFailure) {
  {
    ScriptedLaunchHost host;
    // No folder is given, so the run takes place in C:\W, which the host supplies. The last
    // argument asks for the dialog, and the log of starts joins command line and folder with " @".
    EXPECT_TRUE(RunCommandLine(host, "X.EXE a", "", true));
    EXPECT_EQ(host.dialogs, Lines{"X.EXE a"});
    EXPECT_EQ(host.started, Lines{"X.EXE a @C:\\W"});
  }
  {
    // Cancel runs nothing and is no failure.
    ScriptedLaunchHost host;
    host.dialogAnswer = false;
    EXPECT_TRUE(RunCommandLine(host, "X.EXE", "C:\\D", true));
    EXPECT_TRUE(host.started.empty());
    EXPECT_TRUE(host.warnings.empty());
  }
  {
    // The line the user edited runs, with the shorthand.
    ScriptedLaunchHost host;
    std::string typed = "dos dir";
    // The host keeps a pointer to this string, so it has to live until the run is over.
    host.dialogText = &typed;
    // The starting line is empty and the text comes out of the dialog, so the shorthand must be
    // rewritten after the dialog; rewriting beforehand would leave "dos dir" as typed.
    EXPECT_TRUE(RunCommandLine(host, "", "C:\\D", true));
    EXPECT_EQ(host.started, Lines{"command.com /k dir @C:\\D"});
  }
  {
    ScriptedLaunchHost host;
    host.missing.insert("C:\\GONE");
    EXPECT_FALSE(RunCommandLine(host, "X.EXE", "C:\\GONE", false));
    // A logged warning is the box's caption and its text joined by a bar. The caption matters
    // here, since other failures use "Error!!".
    EXPECT_EQ(host.warnings, Lines{"Error!|" + With(kBadRunDirectory, "C:\\GONE")});
  }
  {
    ScriptedLaunchHost host;
    // The batch check works on the full path and comes before the start, hence the empty log of
    // starts below.
    EXPECT_FALSE(RunCommandLine(host, "C:\\W\\SETUP.BAT", "", false));
    EXPECT_EQ(host.warnings, Lines{"Error!|" + With(kBatchNotRun, "C:\\W\\SETUP.BAT")});
    EXPECT_TRUE(host.started.empty());
  }
  {
    ScriptedLaunchHost host;
    host.failEveryStart = true;
    EXPECT_FALSE(RunCommandLine(host, "NOWHERE.EXE", "", false));
    EXPECT_EQ(host.warnings, Lines{"Error!|" + With(kCannotRun, "NOWHERE.EXE")});
  }
  {
    // 607 bytes run whole; 608 are refused before anything starts.
    ScriptedLaunchHost host;
    // "X.EXE " takes 6 bytes, so the filling brings the line to exactly OPEN_LINE_LIMIT.
    std::string exact = "X.EXE " + std::string(OPEN_LINE_LIMIT - 6, 'a');
    EXPECT_TRUE(RunCommandLine(host, exact.c_str(), "", true));
    EXPECT_EQ(host.dialogs, Lines{exact});
    // This must be an ASSERT, because the next line indexes the first element.
    ASSERT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.started[0], exact + " @C:\\W");
    std::string over = exact + "a";
    EXPECT_FALSE(RunCommandLine(host, over.c_str(), "", true));
    EXPECT_EQ(host.warnings, Lines{std::string("Error!|") + kLineTooLong});
    // The same host served both runs, so a count still at 1 means that the longer line was not
    // even tried.
    EXPECT_EQ(host.started.size(), 1u);
  }
}

// The table shows each macro at work: $P is the folder, $D the drive, $C the cursor name, $X that
// name without its extension, $T the marked names and $t the same without extensions. $$ gives one
// dollar, while an unknown letter or a dollar at the end stays as typed.
TEST(LauncherLine, MacrosAndFlagsBuildTheArguments) {
  LaunchSubject inRoot;
  // A root path already ends in a backslash, so "$P\$C" must not double it: the result is
  // c:\A.TXT. The drive letter is in lower case here, yet $D gives "C:".
  inRoot.path = "c:\\";
  inRoot.hasCursor = true;
  inRoot.cursor = "A.TXT";
  LaunchSubject inFolder;
  // The blank in the folder name shows what gets quoted. $P is inserted bare, but a full path
  // added by a flag is quoted as a whole, so even ONE.TXT gets quotes once C:\MY DIR stands before
  // it.
  inFolder.path = "C:\\MY DIR";
  inFolder.hasCursor = true;
  inFolder.cursor = "READ ME.TXT";
  inFolder.marked = {"ONE.TXT", "TWO FILE.DOC", "\x8E\x91\x97\xBF \x82\xA0.TXT"};  // 資料 あ.TXT
  LaunchSubject onParent = inFolder;
  // The parent entry counts as no file: $C expands to nothing and the name flags add no name. What
  // remains of "[$C]" is "[]" and the blank that the flags put after the options.
  onParent.cursorIsParent = true;
  onParent.cursor = "..";
  onParent.marked.clear();
  // With neither cursor nor marks the flag adds nothing at all, not even that blank, so "$C$P"
  // gives just the folder.
  LaunchSubject empty;
  empty.path = "D:\\E";

  struct Case {
    const LaunchSubject* subject;
    const char* options;
    uint32_t flags;
    const char* arguments;
  } cases[] = {
      {&inRoot, "/p $P\\$C", 0, "/p c:\\A.TXT"},
      {&inRoot, "$D $X $$ $Q $", 0, "C: A $ $Q $"},
      {&inFolder, "$P|$C|$X", 0, "C:\\MY DIR|\"READ ME.TXT\"|\"READ ME\""},
      {&inFolder, "$T", 0, "ONE.TXT \"TWO FILE.DOC\" \"\x8E\x91\x97\xBF \x82\xA0.TXT\" "},
      {&inFolder, "-$t-", 0, "-ONE \"TWO FILE\" \"\x8E\x91\x97\xBF \x82\xA0\" -"},
      {&inFolder, "", LAUNCH_FULL_PATH, "\"C:\\MY DIR\\READ ME.TXT\""},
      {&inFolder, "-v", LAUNCH_NAME, "-v \"READ ME.TXT\""},
      {&inFolder, "", LAUNCH_ALL_MARKED | LAUNCH_NAME, "ONE.TXT \"TWO FILE.DOC\" \"\x8E\x91\x97\xBF \x82\xA0.TXT\" "},
      {&inFolder, "", LAUNCH_ALL_MARKED | LAUNCH_FULL_PATH,
       "\"C:\\MY DIR\\ONE.TXT\" \"C:\\MY DIR\\TWO FILE.DOC\" \"C:\\MY DIR\\\x8E\x91\x97\xBF \x82\xA0.TXT\" "},
      {&inFolder, "-x", LAUNCH_CONFIRM, "-x "},
      {&onParent, "[$C]", LAUNCH_NAME | LAUNCH_FULL_PATH, "[] "},
      {&empty, "$C$P", LAUNCH_FULL_PATH, "D:\\E"},
  };
  // Trailing blanks are part of the expected text. Every marked name is followed by one, which is
  // why "-$t-" has a blank before its last dash. Flags put a blank after options that are not
  // empty, even LAUNCH_CONFIRM, which adds no name; with empty options the name comes first,
  // without a leading blank.
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(BuildLauncherArguments(c.options, *c.subject, c.flags, out), LaunchLineError::NONE) << c.options;
    EXPECT_EQ(out, c.arguments) << c.options << " " << c.flags;
  }

  // One string serves all the calls below, so they also show that the line is replaced and not
  // appended to.
  std::string line;
  // The program is quoted because of the blank in its path. Without options the line ends right
  // after the program, as the T.EXE case shows.
  ASSERT_EQ(BuildLauncherLine("C:\\MY TOOLS\\T.EXE", "-a", inRoot, 0, line), LaunchLineError::NONE);
  EXPECT_EQ(line, "\"C:\\MY TOOLS\\T.EXE\" -a");
  ASSERT_EQ(BuildLauncherLine("T.EXE", "", inRoot, 0, line), LaunchLineError::NONE);
  EXPECT_EQ(line, "T.EXE");

  // A name no quoting can carry, and a line past 607 bytes, are refused.
  LaunchSubject quoted = inRoot;
  quoted.cursor = "A\"B.TXT";
  EXPECT_EQ(BuildLauncherLine("T.EXE", "$C", quoted, 0, line), LaunchLineError::QUOTE_IN_NAME);
  // "T.EXE " takes 6 bytes, so this many letters fill the line to the limit exactly, and one more
  // is refused.
  std::string many(OPEN_LINE_LIMIT - 6, 'o');
  EXPECT_EQ(BuildLauncherLine("T.EXE", many, inRoot, 0, line), LaunchLineError::NONE);
  EXPECT_EQ(line.size(), OPEN_LINE_LIMIT);
  EXPECT_EQ(BuildLauncherLine("T.EXE", many + "o", inRoot, 0, line), LaunchLineError::TOO_LONG);
}

TEST(LauncherEntry, OncePerMarkedFileEachThroughTheDialog) {
  ScriptedLaunchHost host;
  LaunchSubject subject;
  subject.path = "C:\\W";
  subject.hasCursor = true;
  subject.cursor = "CUR.TXT";
  subject.marked = {"A.TXT", "B C.TXT", "D.TXT"};
  EXPECT_TRUE(RunLauncherEntry(host, subject, "C:\\BIN\\T.EXE", "$C", "", LAUNCH_EACH_MARKED | LAUNCH_CONFIRM));
  // The extra parentheses are needed because the preprocessor would split the braced list at its
  // commas.
  EXPECT_EQ(host.dialogs, (Lines{"C:\\BIN\\T.EXE A.TXT ", "C:\\BIN\\T.EXE \"B C.TXT\" ", "C:\\BIN\\T.EXE D.TXT "}));
  EXPECT_EQ(host.started.size(), 3u);

  // Without marks the entry runs once on the cursor file, in its own folder.
  ScriptedLaunchHost once;
  subject.marked.clear();
  // The options are empty, so the file comes from LAUNCH_FULL_PATH alone. Neither folder nor name
  // holds a blank, so the path stays unquoted.
  EXPECT_TRUE(RunLauncherEntry(once, subject, "T.EXE", "", "C:\\RUN", LAUNCH_EACH_MARKED | LAUNCH_FULL_PATH));
  EXPECT_EQ(once.started, Lines{"T.EXE C:\\W\\CUR.TXT @C:\\RUN"});

  // One run refused does not stop the others.
  ScriptedLaunchHost refused;
  subject.marked = {"A\"Q.TXT", "B.TXT"};
  // The answer is false as soon as one run is refused, although B.TXT does start after it.
  EXPECT_FALSE(RunLauncherEntry(refused, subject, "T.EXE", "$C", "", LAUNCH_EACH_MARKED));
  // Any flag bit adds a blank after the options.
  EXPECT_EQ(refused.started, Lines{"T.EXE B.TXT  @C:\\W"});
  EXPECT_EQ(refused.warnings.size(), 1u);
}

// An association list with a viewer for TXT (bare name), an editor only
// for DOC and a viewer for extensionless files.
void Associate(ExtList& list) {
  ExtGroup txt;
  txt.SetExtension("TXT");
  // The flag makes the program receive "A.TXT" instead of C:\W\A.TXT. The empty folder means that
  // it runs where the file is.
  txt.Add(MakeExtEntry("view", "C:\\BIN\\TV.EXE", "-r", "", EXT_PASS_BARE_NAME), ExtGroup::VIEW);
  ExtGroup doc;
  // Written in lower case, yet R.DOC below finds it.
  doc.SetExtension("doc");
  doc.Add(MakeExtEntry("edit", "C:\\BIN\\DE.EXE", "", "C:\\WORK", 0), ExtGroup::EDIT);
  list.Append(txt);
  list.Append(doc);
}

// Each row pins one choice: an association counts only for the role asked for, Windows comes
// before the default viewer, and useDefault skips even the executable class. Programs run as
// themselves pass through the dialog first.
TEST(OpenOneFile, FollowsTheOrderOfChoice) {
  struct Case {
    const char* what;
    bool edit;
    const char* name;
    uint32_t attributes;
    bool useDefault;
    const char* windows;  // the program Windows names for it, or null
    Lines started;
    Lines documents;
    Lines dialogs;
  } cases[] = {
      {"association, bare name", false, "A.TXT", CLASS_NORMAL, false, nullptr, {"C:\\BIN\\TV.EXE -r A.TXT @C:\\W"}, {}, {}},
      {"association in its own folder", true, "R.DOC", CLASS_NORMAL, false, nullptr,
       {"C:\\BIN\\DE.EXE C:\\W\\R.DOC @C:\\WORK"}, {}, {}},
      {"edit-only association when viewing: Windows", false, "R.DOC", CLASS_NORMAL, false, "C:\\WIN\\WRITE.EXE", {},
       {"C:\\W\\R.DOC @C:\\W"}, {}},
      {"edit-only association when viewing: default viewer", false, "R.DOC", CLASS_NORMAL, false, nullptr,
       {"C:\\BIN\\VIEW.EXE C:\\W\\R.DOC @C:\\W"}, {}, {}},
      {"no extension: Windows gets the trailing dot", false, "README", CLASS_NORMAL, false, "C:\\WIN\\NOTEPAD.EXE", {},
       {"C:\\W\\README. @C:\\W"}, {}},
      {"no extension: the default viewer gets the plain path", false, "README", CLASS_NORMAL, false, nullptr,
       {"C:\\BIN\\VIEW.EXE C:\\W\\README @C:\\W"}, {}, {}},
      {"an executable goes through the dialog", false, "SETUP.EXE", CLASS_EXEC, false, nullptr,
       {"C:\\W\\SETUP.EXE @C:\\W"}, {}, {"C:\\W\\SETUP.EXE"}},
      {"a program Windows runs as itself goes through the dialog", false, "tool", CLASS_NORMAL, false, "C:\\W\\tool",
       {"C:\\W\\tool @C:\\W"}, {}, {"C:\\W\\tool"}},
      {"use-default skips everything, full path", false, "A.TXT", CLASS_EXEC, true, "C:\\WIN\\NOTEPAD.EXE",
       {"C:\\BIN\\VIEW.EXE C:\\W\\A.TXT @C:\\W"}, {}, {}},
      {"the default editor, name quoted", true, "MY FILE.LOG", CLASS_NORMAL, false, nullptr,
       {"C:\\BIN\\EDIT.EXE \"C:\\W\\MY FILE.LOG\" @C:\\W"}, {}, {}},
  };
  for (const Case& c : cases) {
    // The host's logs grow with each call, so every case needs a fresh one.
    ScriptedLaunchHost host;
    Associate(host.associations);
    // The key holds the name as it was passed in, so README is looked up without the dot that its
    // document later gets. With no key set, Windows names no program.
    if (c.windows) host.windowsPrograms[std::string("C:\\W|") + c.name] = c.windows;
    EXPECT_TRUE(OpenOneFile(host, c.edit, c.name, c.attributes, "C:\\W", c.useDefault)) << c.what;
    EXPECT_EQ(host.started, c.started) << c.what;
    EXPECT_EQ(host.documents, c.documents) << c.what;
    EXPECT_EQ(host.dialogs, c.dialogs) << c.what;
    // All these cases succeed, so a box here would mean that a fallback was reached only after a
    // complaint.
    EXPECT_TRUE(host.warnings.empty()) << c.what << ": " << testing::PrintToString(host.warnings);
  }
}

TEST(OpenOneFile, FailuresAndRefusals) {
  {
    // A registry file answered No: nothing runs and all is well.
    ScriptedLaunchHost host;
    host.windowsPrograms["C:\\W|X.REG"] = "C:\\WIN\\REGEDIT.EXE";
    EXPECT_TRUE(OpenOneFile(host, false, "X.REG", CLASS_NORMAL, "C:\\W", false));
    EXPECT_EQ(host.registryQuestions, 1);
    EXPECT_TRUE(host.documents.empty());
    EXPECT_TRUE(host.started.empty());
    host.registryAnswer = true;
    // The key is set again in the new spelling. The question must come up for either letter case,
    // and a Yes hands the file to Windows as a document.
    host.windowsPrograms["C:\\W|x.reg"] = "C:\\WIN\\REGEDIT.EXE";
    EXPECT_TRUE(OpenOneFile(host, false, "x.reg", CLASS_NORMAL, "C:\\W", false));
    // The host is shared with the refused file, so a list of one entry also shows that X.REG was
    // not opened.
    EXPECT_EQ(host.documents, Lines{"C:\\W\\x.reg @C:\\W"});
  }
  {
    // An executable that does not start answers the run's failure, and no
    // viewer is tried on it.
    ScriptedLaunchHost host;
    host.failEveryStart = true;
    EXPECT_FALSE(OpenOneFile(host, false, "BAD.EXE", CLASS_EXEC, "C:\\W", false));
    // A failed start is logged too, so a count of 1 means one attempt and no second program.
    EXPECT_EQ(host.started.size(), 1u);
    EXPECT_EQ(host.warnings, Lines{"Error!|" + With(kCannotRun, "C:\\W\\BAD.EXE")});
  }
  {
    // A batch file is never run.
    ScriptedLaunchHost host;
    EXPECT_FALSE(OpenOneFile(host, false, "GO.BAT", CLASS_EXEC, "C:\\W", false));
    EXPECT_TRUE(host.started.empty());
    EXPECT_EQ(host.warnings, Lines{"Error!|" + With(kBatchNotRun, "C:\\W\\GO.BAT")});
  }
  {
    // The association's program does not start: the default viewer gets the
    // bare name its flag asked for.
    ScriptedLaunchHost host;
    Associate(host.associations);
    // The key is the command line without its folder, so this one start fails and the viewer's
    // still works.
    host.startsFail.insert("C:\\BIN\\TV.EXE -r A.TXT");
    EXPECT_TRUE(OpenOneFile(host, false, "A.TXT", CLASS_NORMAL, "C:\\W", false));
    // The flag of the failed association carries over: the viewer gets A.TXT, where it would
    // otherwise get C:\W\A.TXT.
    EXPECT_EQ(host.started, (Lines{"C:\\BIN\\TV.EXE -r A.TXT @C:\\W", "C:\\BIN\\VIEW.EXE A.TXT @C:\\W"}));
  }
  {
    // Nothing starts at all.
    ScriptedLaunchHost host;
    host.failEveryStart = true;
    // Naming some other program sends the file down the document route first. That fails, then the
    // default viewer fails, and just one box reports it all.
    host.windowsPrograms["C:\\W|A.ZZZ"] = "C:\\X.EXE";
    host.documentsOpen = false;
    EXPECT_FALSE(OpenOneFile(host, false, "A.ZZZ", CLASS_NORMAL, "C:\\W", false));
    EXPECT_EQ(host.warnings, Lines{std::string("Error!!|") + kNoViewer});
  }
  {
    // A folder that cannot be entered.
    ScriptedLaunchHost host;
    host.missing.insert("C:\\GONE");
    EXPECT_FALSE(OpenOneFile(host, false, "A.ZZZ", CLASS_NORMAL, "C:\\GONE", false));
    // front() and back() on an empty vector are undefined, so the test has to stop here if no box
    // came up.
    ASSERT_FALSE(host.warnings.empty());
    EXPECT_EQ(host.warnings.front(), "Error!|" + With(kBadDirectory, "C:\\GONE"));
    EXPECT_EQ(host.warnings.back(), std::string("Error!!|") + kNoViewer);
    EXPECT_TRUE(host.started.empty());
  }
  {
    // A name holding a double quote never reaches a command line.
    ScriptedLaunchHost host;
    // useDefault goes straight to the viewer, so the refusal does not depend on an association or
    // on Windows.
    EXPECT_FALSE(OpenOneFile(host, false, "A\"B.TXT", CLASS_NORMAL, "C:\\W", true));
    EXPECT_TRUE(host.started.empty());
  }
}

TEST(ApplicationPopup, ItemsAndTheRequestsTheyStandFor) {
  ExtGroup group;
  group.SetExtension("TXT");
  group.Add(MakeExtEntry("Plain", "C:\\P.EXE", "-p", "C:\\PD", 0), ExtGroup::PLAIN);
  group.Add(MakeExtEntry("Viewer", "C:\\V.EXE", "", "", EXT_PASS_BARE_NAME), ExtGroup::VIEW);
  group.Add(MakeExtEntry("Editor", "C:\\E.EXE", "", "", 0), ExtGroup::EDIT);
  // Three items come from the group, two are the default viewer and editor, and the last names the
  // Windows program by its file name without the folder.
  std::vector<AppItem> items = ApplicationItems(&group, "C:\\WIN\\NOTEPAD.EXE");
  std::vector<std::string> texts;
  std::vector<UINT> ids;
  for (const AppItem& item : items) {
    texts.push_back(item.text);
    ids.push_back(item.id);
  }
  // The literal is split before the E because a hex escape takes in all hex digits that follow it:
  // "\x1EE" would be read as a single character. V is no hex digit, so the Viewer text needs no
  // split.
  EXPECT_EQ(texts, (Lines{" \tPlain", "\x1EV\tViewer", "\x1E" "E\tEditor", kDefaultViewerItem, kDefaultEditorItem,
                          std::string(kWindowsProgramItem) + "NOTEPAD.EXE"}));
  // Group entries are numbered upwards from 41199 in group order, so RequestForItem can find the
  // entry again from the id: 41201 is the third one.
  EXPECT_EQ(ids, (std::vector<UINT>{41199, 41200, 41201, 41189, 41190, 41191}));
  // With no group and no Windows program, the two defaults remain.
  EXPECT_EQ(ApplicationItems(nullptr, "").size(), 2u);

  ScriptedLaunchHost host;
  ProgramRequest request;
  ASSERT_TRUE(RequestForItem(41199, &group, "", host, &request));
  EXPECT_STREQ(request.program, "C:\\P.EXE");
  EXPECT_STREQ(request.directory, "C:\\PD");
  ASSERT_TRUE(RequestForItem(41200, &group, "", host, &request));
  EXPECT_EQ(request.flags, EXT_PASS_BARE_NAME);
  ASSERT_TRUE(RequestForItem(kAppDefaultEditorId, &group, "", host, &request));
  // The default editor comes from the host, not from the group's own Editor entry, whose program
  // is C:\E.EXE.
  EXPECT_STREQ(request.program, "C:\\BIN\\EDIT.EXE");
  EXPECT_EQ(request.flags, 1u);
  ASSERT_TRUE(RequestForItem(kAppWindowsProgramId, &group, "C:\\WIN\\NOTEPAD.EXE", host, &request));
  EXPECT_STREQ(request.program, "C:\\WIN\\NOTEPAD.EXE");
  // The id alone is not enough: without a program name there is nothing to request.
  EXPECT_FALSE(RequestForItem(kAppWindowsProgramId, &group, "", host, &request));
  // One past the last of the three entries, so it must be refused and not read beyond the group.
  EXPECT_FALSE(RequestForItem(41202, &group, "", host, &request));
}

}  // namespace
