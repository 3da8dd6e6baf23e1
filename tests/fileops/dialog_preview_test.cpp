// The dialog preview tool: a saved dialog is a whole PNG of the dialog's
// size, an unknown template fails without writing, and --list names the
// dialogs with classes.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the tool with `args` on the headless display; returns its exit code
// and, in `out`, what it printed.
int RunPreview(const std::string& args, std::string* out = nullptr) {
  // The arguments go to the shell unquoted, so callers pass words the shell can split as they
  // stand. The tool's error output is dropped and only standard output is captured.
  std::string command = "KOVRA_DISPLAY=headless " + std::string(KOVRA_PREVIEW_TOOL) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[256];
  std::string text;
  while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
  int status = pclose(pipe);
  if (out) *out = text;
  // A tool that dies from a signal gives -1, which matches none of the exit codes the tests expect
  // (0, 1 or 2).
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& path) {
  // A file that can't be opened reads as an empty string, so callers check the size before they
  // index into it.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
  // Each byte passes through uint8_t first, because a signed char of 0x80 or more would spread its
  // sign over the higher bytes. The width 302 is stored as 00 00 01 2E: 256 + 46.
  return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
         (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

class DialogPreview : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder.empty()); }
  TempFolder made{"kovra-preview"};
  const std::string& folder = made.path();
};

TEST_F(DialogPreview, ASavedDialogIsAWholePngOfItsSize) {
  struct Case {
    const char* name;
    uint32_t width, height;  // the opening picture has no caption: 300 x 96 and the frame
  };
  // A zero width means the exact size isn't pinned, and only a plausible minimum is checked.
  const Case cases[] = {{"DialogOpening", 302, 98}, {"DialogQuit", 0, 0}, {"DialogCopyStatus", 0, 0},
                        {"DialogCheckOverWrite", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string png = folder + "/" + c.name + ".png";
    ASSERT_EQ(RunPreview(std::string(c.name) + " --png " + png), 0);
    std::string bytes = ReadAll(png);
    // 33 bytes are the 8-byte signature and the 25-byte IHDR chunk; the fixed offsets read below
    // rely on them.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    // The file ends with the IEND type and its 4-byte checksum, so a picture cut short fails here.
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
    uint32_t width = BigEndian(bytes, 16), height = BigEndian(bytes, 20);
    if (c.width) {
      EXPECT_EQ(width, c.width);
      EXPECT_EQ(height, c.height);
    } else {
      EXPECT_GT(width, 100u);
      EXPECT_GT(height, 40u);
    }
  }
}

TEST_F(DialogPreview, AnUnknownTemplateFailsAndWritesNothing) {
  std::string png = folder + "/none.png";
  // Exit code 1 stands for a template that isn't found, 2 for a command line that can't be used.
  EXPECT_EQ(RunPreview("DialogNoSuchThing --png " + png), 1);
  EXPECT_NE(access(png.c_str(), F_OK), 0);
  EXPECT_EQ(RunPreview("--png " + png), 2);  // no name
  EXPECT_EQ(RunPreview("DialogQuit --display nowhere"), 2);
}

TEST_F(DialogPreview, TheListNamesTheDialogsWithClasses) {
  std::string out;
  ASSERT_EQ(RunPreview("--list", &out), 0);
  for (const char* name : {"DialogStatus", "DialogCopyStatus", "DialogGetExecCmd", "DialogGetInstance", "DialogOpening",
                           "DialogAbout"}) {
    // With the newline, a longer name that merely begins with this one doesn't count.
    EXPECT_NE(out.find(std::string(name) + "\n"), std::string::npos) << name;
  }
}

}  // namespace
