// WinExec: host programs started directly with translated arguments, in the
// DOS current directory, never through a shell and never left as zombies.
#include "support/sandbox.h"

#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Copied beside the sandbox's programs under this name, this test program is
// itself a program of the window system (it needs the layer's library): run
// so, it writes its arguments and working folder like the echo script below
// and ends before any test runs.
const char kLayerEcho[] = "LAYRECHO.EXE";

const bool kRunAsLayerEcho = [] {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  for (std::string arg; std::getline(cmdline, arg, '\0');) args.push_back(arg);
  if (args.empty()) return false;
  const std::string& self = args[0];
  size_t slash = self.rfind('/');
  if (self.substr(slash == std::string::npos ? 0 : slash + 1) != kLayerEcho) return false;
  {
    std::ofstream out(self + ".part");
    for (size_t i = 1; i < args.size(); ++i) out << args[i] << '\n';
    char folder[4096];
    if (getcwd(folder, sizeof folder)) out << folder << '\n';
  }
  std::rename((self + ".part").c_str(), (self + ".out").c_str());
  _exit(0);
}();

// A host program that writes each argument and then its working folder, one
// per line, to a file beside itself (renamed into place when complete).
const char kEchoArgs[] =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\n"
    "pwd >> \"$0.part\"\n"
    "mv \"$0.part\" \"$0.out\"\n";

class WinExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.makeDir("BIN");
    drive.makeDir("WORK");
    drive.makeDir("DATA");
    drive.makeDir("MY DIR");
    drive.writeFile("DATA/F.TXT", "x");
    Program("BIN/ECHOARGS", kEchoArgs, 0755);
    unsigned drives;
    _dos_setdrive(drive.letter() - 'A' + 1, &drives);
    ASSERT_EQ(_dos_chdir("T:\\WORK"), 0u);
  }

  void Program(const std::string& relative, const std::string& text, mode_t mode) {
    drive.writeFile(relative, text);
    chmod(drive.hostPath(relative).c_str(), mode);
  }

  // The lines the echo program wrote, waiting for it for a few seconds.
  std::vector<std::string> Output(const std::string& program) {
    std::string out = program + ".out";
    for (int i = 0; i < 500 && !drive.exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> lines;
    std::istringstream text(drive.readFile(out));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  SandboxDrive drive{'T'};
};

TEST_F(WinExecTest, ArgumentsArriveWholeWithDosPathsTranslated) {
  std::string command = "T:\\BIN\\ECHOARGS \"two words\" T:\\DATA\\f.txt a;rm -rf x $HOME `id` \"T:\\MY DIR\" " +
                        sj(u8"表示") + " plain";
  EXPECT_EQ(WinExec(command.c_str(), SW_SHOWNORMAL), 33u);
  std::vector<std::string> expected = {
      "two words", drive.hostPath("DATA/F.TXT"), "a;rm", "-rf", "x", "$HOME", "`id`", drive.hostPath("MY DIR"),
      u8"表示", "plain", drive.hostPath("WORK")};
  EXPECT_EQ(Output("BIN/ECHOARGS"), expected);
}

// A program of the window system reads its command line as a Windows program
// does: DOS paths stay DOS paths (a host path could even read as one of its
// options), and the text is UTF-8 on the way as every argument is.
TEST_F(WinExecTest, AProgramOfTheWindowSystemGetsItsDosPathsUntranslated) {
  ASSERT_FALSE(kRunAsLayerEcho);
  std::ifstream self("/proc/self/exe", std::ios::binary);
  std::string image((std::istreambuf_iterator<char>(self)), std::istreambuf_iterator<char>());
  Program(std::string("BIN/") + kLayerEcho, image, 0755);
  std::string command = std::string("T:\\BIN\\") + kLayerEcho + " T:\\DATA\\f.txt \"T:\\MY DIR\" " + sj(u8"表示");
  EXPECT_EQ(WinExec(command.c_str(), SW_SHOWNORMAL), 33u);
  std::vector<std::string> expected = {"T:\\DATA\\f.txt", "T:\\MY DIR", u8"表示", drive.hostPath("WORK")};
  EXPECT_EQ(Output(std::string("BIN/") + kLayerEcho), expected);
}

TEST_F(WinExecTest, AQuotedSemicolonWordIsOneArgumentAndABackslashNeverEscapes) {
  EXPECT_EQ(WinExec("T:\\BIN\\ECHOARGS \"a;rm -rf x\" \"T:\\MY DIR\\\" \"\"", SW_SHOWNORMAL), 33u);
  std::vector<std::string> lines = Output("BIN/ECHOARGS");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "a;rm -rf x");
  EXPECT_EQ(lines[1].rfind(drive.hostPath("MY DIR"), 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "");  // the quote after the backslash closed the word
}

TEST_F(WinExecTest, RelativeProgramsAndMissingExtensionsAreFound) {
  Program("BIN/TOOL.EXE", kEchoArgs, 0755);
  ASSERT_EQ(_dos_chdir("T:\\BIN"), 0u);
  EXPECT_EQ(WinExec("tool one", SW_SHOWNORMAL), 33u);
  std::vector<std::string> lines = Output("BIN/TOOL.EXE");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[1], drive.hostPath("BIN"));
}

TEST_F(WinExecTest, ProgramsThatCannotRunAnswerErrorsBelow32) {
  Program("BIN/PLAIN.EXE", kEchoArgs, 0644);
  Program("BIN/SETUP.BAT", "@echo off\r\necho hello\r\n", 0755);  // executable bit, but no host program
  Program("BIN/BROKEN", "#!/kovra-no-such-interpreter\n", 0755);
  const struct {
    const char* command;
    UINT answer;
  } cases[] = {
      {"T:\\BIN\\MISSING.EXE", 2},
      {"T:\\BIN\\MISSING", 2},
      {"T:\\NOPE\\PROGRAM.EXE arg", 3},
      {"T:\\BIN\\PLAIN.EXE", 11},
      {"T:\\BIN\\SETUP.BAT", 11},
      {"T:\\BIN", 11},
      {"T:\\BIN\\BROKEN", 2},
      {"", 2},
      {"   ", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(WinExec(c.command, SW_SHOWNORMAL), c.answer);
  }
}

TEST_F(WinExecTest, NoChildIsLeftBehind) {
  Program("BIN/QUICK", "#!/bin/sh\nexit 0\n", 0755);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(WinExec("T:\\BIN\\QUICK", SW_SHOWNORMAL), 33u);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int status;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
