// ShellExecute: a program started as WinExec does, a document opened with the
// program WIN.INI [extensions] names ("^" the path without its extension, the
// word quoted), "browser" and unnamed kinds opened with the desktop's own
// application through GIO, and the failures.
#include "support/saved_env.h"
#include "support/sandbox.h"

#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/shell.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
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
    drive.writeFile("MY DOCS/DATA.ZZQ", "?");
    Program("BIN/ECHOARGS", kEchoArgs);
    Program("BIN/BROWSER", kEchoArgs);
    // The desktop's browser: a stub registered as the text/html handler.
    drive.writeFile("share/applications/stub-browser.desktop",
                    "[Desktop Entry]\nType=Application\nName=Stub\nExec=" + drive.hostPath("BIN/BROWSER") +
                        " %f\nMimeType=text/html;\n");
    drive.writeFile("config/mimeapps.list", "[Default Applications]\ntext/html=stub-browser.desktop\n");
    // GIO reads the desktop's folders once per process: every test gives the same ones.
    setenv("KOVRA_WINDOWS_DIR", drive.hostPath("WIN").c_str(), 1);
    setenv("XDG_DATA_HOME", drive.hostPath("share").c_str(), 1);
    setenv("XDG_DATA_DIRS", drive.hostPath("share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", drive.hostPath("config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", drive.hostPath("config").c_str(), 1);
    drive.writeFile("WIN/WIN.INI", "[extensions]\ntxt=T:\\BIN\\ECHOARGS ^.txt\nhlp=browser ^.hlp\n");
  }

  void Program(const std::string& relative, const std::string& text) {
    drive.writeFile(relative, text);
    chmod(drive.hostPath(relative).c_str(), 0755);
  }

  std::vector<std::string> Output(const std::string& program) {
    std::string out = program + ".out";
    for (int i = 0; i < 500 && !drive.exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> lines;
    std::istringstream in(drive.exists(out) ? drive.readFile(out) : "");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  static uintptr_t Code(HINSTANCE h) { return reinterpret_cast<uintptr_t>(h); }

  SandboxDrive drive{'T'};
  SavedEnv windows{"KOVRA_WINDOWS_DIR"}, dataHome{"XDG_DATA_HOME"}, dataDirs{"XDG_DATA_DIRS"};
  SavedEnv configHome{"XDG_CONFIG_HOME"}, configDirs{"XDG_CONFIG_DIRS"};
};

TEST_F(ShellExecuteTest, ADocumentGoesToTheProgramWinIniNamesAsOneWord) {
  HINSTANCE h = ShellExecute(nullptr, "open", "READ ME.TXT", nullptr, "T:\\MY DOCS", 1);
  EXPECT_GT(Code(h), 32u);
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
  EXPECT_EQ(Code(ShellExecute(nullptr, "print", "T:\\MY DOCS\\READ ME.TXT", nullptr, nullptr, 1)), SE_ERR_NOASSOC);
}

TEST_F(ShellExecuteTest, AProgramIsStartedWithItsParameters) {
  drive.writeFile("BIN/RUN.EXE", kEchoArgs);
  chmod(drive.hostPath("BIN/RUN.EXE").c_str(), 0755);
  HINSTANCE h = ShellExecute(nullptr, nullptr, "T:\\BIN\\RUN.EXE", "one T:\\MY", nullptr, 1);
  EXPECT_GT(Code(h), 32u);
  EXPECT_EQ(Output("BIN/RUN.EXE"), (std::vector<std::string>{"one", drive.hostPath("MY")}));
}

}  // namespace
