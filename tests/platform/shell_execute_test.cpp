// ShellExecute: a program started as WinExec does, a document opened with the
// program WIN.INI [extensions] names ("^" the path without its extension, the
// word quoted), "browser" and unnamed kinds opened with the desktop's own
// application through GIO, and the failures.
#include "support/saved_env.h"
#include "support/sandbox.h"

#include "win16/dos.h"
#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/shell.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes each argument on a line to a file beside itself (renamed into place).
const char kEchoArgs[] =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\n"
    "mv \"$0.part\" \"$0.out\"\n";

// The desktop's text editor: writes its arguments, its working folder and
// where its standard error goes.
const char kStubEditor[] =
    "#!/bin/sh\n"
    "{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; pwd; readlink /proc/self/fd/2; } > \"$0.part\"\n"
    "mv \"$0.part\" \"$0.out\"\n";

// Builds a small desktop on the sandbox drive T: stub scripts that record how they were started,
// documents of several kinds, a WIN.INI, and desktop entries naming two of the stubs. The
// environment is pointed at it before a test body runs, so a test learns which program was chosen,
// and with what arguments, from the file that program leaves.
class ShellExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.makeDir("BIN");
    drive.makeDir("MY DOCS");
    drive.makeDir("WIN");
    drive.makeDir("share/applications");
    drive.makeDir("config");
    drive.writeFile("MY DOCS/READ ME.TXT", "text");
    drive.writeFile("MY DOCS/HELP.HLP", "<html></html>");
    // The explicit length keeps the zero byte, at which a plain literal would end. The content is
    // not text, so the file suits neither desktop entry.
    drive.writeFile("MY DOCS/DATA.ZZQ", std::string("\x01\x02\x00\xff", 4));
    drive.writeFile("MY DOCS/NOTES.MD", "# notes\n");
    drive.writeFile("MY DOCS/README", "plain words\n");
    drive.writeFile("MY DOCS/SETUP.BAT", "@echo off\n");
    Program("BIN/ECHOARGS", kEchoArgs);
    Program("BIN/BROWSER", kEchoArgs);
    Program("BIN/EDITOR", kStubEditor);
    drive.writeFile("share/applications/stub-editor.desktop",
                    "[Desktop Entry]\nType=Application\nName=Editor\nExec=" + drive.hostPath("BIN/EDITOR") +
                        " %F\nMimeType=text/plain;\n");
    // The desktop's browser: a stub registered as the text/html handler.
    drive.writeFile("share/applications/stub-browser.desktop",
                    "[Desktop Entry]\nType=Application\nName=Stub\nExec=" + drive.hostPath("BIN/BROWSER") +
                        " %f\nMimeType=text/html;\n");
    drive.writeFile("config/mimeapps.list", "[Default Applications]\ntext/html=stub-browser.desktop\n"
                    "text/plain=stub-editor.desktop\n");
    // GIO reads the desktop's folders once per process: every test gives the same ones.
    setenv("KOVRA_WINDOWS_DIR", drive.hostPath("WIN").c_str(), 1);
    setenv("XDG_DATA_HOME", drive.hostPath("share").c_str(), 1);
    // The search paths lead to the sandbox as well, so applications installed on the machine are
    // not picked instead of the stubs.
    setenv("XDG_DATA_DIRS", drive.hostPath("share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", drive.hostPath("config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", drive.hostPath("config").c_str(), 1);
    // For READ ME.TXT the ^ becomes the full path up to READ ME, and the entry itself puts the
    // .txt back.
    drive.writeFile("WIN/WIN.INI", "[extensions]\ntxt=T:\\BIN\\ECHOARGS ^.txt\nhlp=browser ^.hlp\n");
  }

  void Program(const std::string& relative, const std::string& text) {
    drive.writeFile(relative, text);
    chmod(drive.hostPath(relative).c_str(), 0755);
  }

  // Polls for up to 500 x 10 ms, 5 seconds, because the started program runs on its own. The stubs
  // rename their finished file into place, so one that exists is complete. On a timeout the list
  // is empty and the caller's comparison fails. The file stays afterwards, so a test that runs the
  // same program twice must delete it in between.
  std::vector<std::string> Output(const std::string& program) {
    std::string out = program + ".out";
    for (int i = 0; i < 500 && !drive.exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> lines;
    std::istringstream in(drive.exists(out) ? drive.readFile(out) : "");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Values above 32 mean success, lower ones are error codes.
  static uintptr_t Code(HINSTANCE h) { return reinterpret_cast<uintptr_t>(h); }

  SandboxDrive drive{'T'};
  // Constructed with the fixture, before SetUp changes these variables.
  SavedEnv windows{"KOVRA_WINDOWS_DIR"}, dataHome{"XDG_DATA_HOME"}, dataDirs{"XDG_DATA_DIRS"};
  SavedEnv configHome{"XDG_CONFIG_HOME"}, configDirs{"XDG_CONFIG_DIRS"};
};

TEST_F(ShellExecuteTest, ADocumentGoesToTheProgramWinIniNamesAsOneWord) {
  HINSTANCE h = ShellExecute(nullptr, "open", "READ ME.TXT", nullptr, "T:\\MY DOCS", 1);
  EXPECT_GT(Code(h), 32u);
  // The list has one element: the space in the name must not split it. The relative name was
  // resolved against the folder argument.
  EXPECT_EQ(Output("BIN/ECHOARGS"), std::vector<std::string>{drive.hostPath("MY DOCS/READ ME.TXT")});
}

TEST_F(ShellExecuteTest, BrowserOpensTheDocumentWithTheDesktopsHtmlApplication) {
  HINSTANCE h = ShellExecute(nullptr, "open", "T:\\MY DOCS\\HELP.HLP", nullptr, nullptr, 1);
  ASSERT_GT(Code(h), 32u);
  EXPECT_EQ(Output("BIN/BROWSER"), std::vector<std::string>{drive.hostPath("MY DOCS/HELP.HLP")});
  // Nothing on the desktop opens this kind.
  EXPECT_EQ(Code(ShellExecute(nullptr, "open", "T:\\MY DOCS\\DATA.ZZQ", nullptr, nullptr, 1)), SE_ERR_NOASSOC);
}

TEST_F(ShellExecuteTest, FailuresAnswerTheirCodes) {
  EXPECT_EQ(Code(ShellExecute(nullptr, "open", "T:\\MY DOCS\\GONE.TXT", nullptr, nullptr, 1)), SE_ERR_FNF);
  EXPECT_EQ(Code(ShellExecute(nullptr, "open", nullptr, nullptr, nullptr, 1)), SE_ERR_FNF);
  // WIN.INI names a program for txt, but that covers opening and not printing.
  EXPECT_EQ(Code(ShellExecute(nullptr, "print", "T:\\MY DOCS\\READ ME.TXT", nullptr, nullptr, 1)), SE_ERR_NOASSOC);
}

TEST_F(ShellExecuteTest, AProgramIsStartedWithItsParameters) {
  drive.writeFile("BIN/RUN.EXE", kEchoArgs);
  chmod(drive.hostPath("BIN/RUN.EXE").c_str(), 0755);
  HINSTANCE h = ShellExecute(nullptr, nullptr, "T:\\BIN\\RUN.EXE", "one T:\\MY", nullptr, 1);
  EXPECT_GT(Code(h), 32u);
  // The parameters split at the space, and the DOS path among them reaches the program as a host
  // path, even though T:\MY does not exist.
  EXPECT_EQ(Output("BIN/RUN.EXE"), (std::vector<std::string>{"one", drive.hostPath("MY")}));
}

TEST_F(ShellExecuteTest, AKindWinIniDoesNotNameGoesToTheDesktopsApplicationInItsFolderWithQuietStreams) {
  HINSTANCE h = ShellExecute(nullptr, "open", "NOTES.MD", nullptr, "T:\\MY DOCS", 1);
  ASSERT_GT(Code(h), 32u);
  // The stub's three lines are its argument, its working folder and where its standard error
  // leads.
  EXPECT_EQ(Output("BIN/EDITOR"),
            (std::vector<std::string>{drive.hostPath("MY DOCS/NOTES.MD"), drive.hostPath("MY DOCS"), "/dev/null"}));
}

TEST_F(ShellExecuteTest, AHostExecutableRunsWhateverItsNameAndABatchFileNever) {
  // No extension here: the execute bit is what marks this file as a program.
  Program("BIN/TOOL", kEchoArgs);
  EXPECT_GT(Code(ShellExecute(nullptr, "open", "T:\\BIN\\TOOL", "x", nullptr, 1)), 32u);
  EXPECT_EQ(Output("BIN/TOOL"), std::vector<std::string>{"x"});
  // A batch file with an execute bit is still not handed to a shell.
  Program("MY DOCS/SETUP.BAT", "#!/bin/sh\ntouch \"$0.ran\"\n");
  EXPECT_EQ(Code(ShellExecute(nullptr, "open", "T:\\MY DOCS\\SETUP.BAT", nullptr, nullptr, 1)), 11u);
  // Gives a wrongly started script time to leave its .ran file; checking at once could pass too
  // early.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(drive.exists("MY DOCS/SETUP.BAT.ran"));
}

TEST_F(ShellExecuteTest, FindExecutableNamesTheProgramShellExecuteWouldUse) {
  char editor[DOS_PATH_SIZE] = {};
  // The desktop entry holds a host path while FindExecutable answers a DOS path, so the expected
  // value is converted first.
  ASSERT_TRUE(HostPathToDos(drive.hostPath("BIN/EDITOR"), editor, sizeof editor));
  struct Case {
    const char* file;
    uintptr_t code;
    std::string program;
  } cases[] = {
      {"T:\\MY DOCS\\READ ME.TXT", 33, "T:\\BIN\\ECHOARGS"},  // WIN.INI first
      {"T:\\MY DOCS\\NOTES.MD", 33, editor},                   // the desktop's text editor
      {"T:\\MY DOCS\\README", 33, editor},                     // no extension: its content decides
      {"T:\\BIN\\ECHOARGS", 33, "T:\\BIN\\ECHOARGS"},          // a program is its own
      {"T:\\MY DOCS\\DATA.ZZQ", SE_ERR_NOASSOC, ""},
      {"T:\\MY DOCS\\SETUP.BAT", SE_ERR_NOASSOC, ""},
      {"T:\\MY DOCS\\GONE.TXT", SE_ERR_FNF, ""},
      {"T:\\NO DIR\\GONE.TXT", SE_ERR_PNF, ""},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so the empty string expected of a failure has to be written by the call.
    char result[DOS_PATH_SIZE] = "junk";
    EXPECT_EQ(Code(FindExecutable(c.file, nullptr, result)), c.code) << c.file;
    EXPECT_EQ(result, c.program) << c.file;
  }
}

TEST_F(ShellExecuteTest, NotepadOnTheCommandLineOpensTheDesktopsTextEditor) {
  char windows[DOS_PATH_SIZE] = {};
  GetWindowsDirectory(windows, sizeof windows);
  // Both spellings lead to the editor: the bare name, and the full path in the Windows folder,
  // where SetUp puts no such file.
  for (std::string program : {std::string("notepad.exe"), std::string(windows) + "\\NOTEPAD.EXE"}) {
    // The first pass leaves this file behind, and Output would read it again instead of waiting
    // for the second.
    std::remove(drive.hostPath("BIN/EDITOR.out").c_str());
    unsigned drives = 0;
    // Drives count from 1 for A, so T is 20. The relative file name on the command line is
    // resolved against this drive and folder.
    _dos_setdrive(drive.letter() - 'A' + 1, &drives);
    ASSERT_EQ(_dos_chdir("T:\\MY DOCS"), 0u);
    EXPECT_GT(WinExec((program + " \"READ ME.TXT\"").c_str(), 1), 32u) << program;
    EXPECT_EQ(Output("BIN/EDITOR"), (std::vector<std::string>{drive.hostPath("MY DOCS/READ ME.TXT"),
                                                               drive.hostPath("MY DOCS"), "/dev/null"}));
  }
  // Another folder's NOTEPAD.EXE is only itself.
  EXPECT_EQ(WinExec("T:\\BIN\\NOTEPAD.EXE x", 1), 2u);
}

}  // namespace

TEST_F(ShellExecuteTest, AProgramStartsInTheGivenFolderAndTheCurrentDirectoryStaysAsItWas) {
  Program("BIN/WHERE", kStubEditor);
  char before[DOS_PATH_SIZE] = {};
  // Drive 0 means the current one. Its directory is read before and after the start, to show that
  // the folder argument affects only the started program.
  ASSERT_EQ(_dos_getdcwd(0, before, sizeof before), 0u);
  EXPECT_GT(Code(ShellExecute(nullptr, "open", "T:\\BIN\\WHERE", "x", "T:\\MY DOCS", 1)), 32u);
  EXPECT_EQ(Output("BIN/WHERE"), (std::vector<std::string>{"x", drive.hostPath("MY DOCS"), "/dev/null"}));
  char after[DOS_PATH_SIZE] = {};
  ASSERT_EQ(_dos_getdcwd(0, after, sizeof after), 0u);
  EXPECT_STREQ(after, before);
  // A folder that is not there starts nothing.
  EXPECT_EQ(Code(ShellExecute(nullptr, "open", "T:\\BIN\\WHERE", "y", "T:\\GONE", 1)), SE_ERR_PNF);
}
