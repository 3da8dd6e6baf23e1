// ISH.DLL through its exported entry points, loaded the way the program loads it.
#include "archiver/archiver_api.h"
#include "ish_test_support.h"
#include "support/sandbox.h"
#include "win16/types.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using IshFn = int (*)(HWND, LPCSTR);
using IshExFn = int (*)(LPCSTR, LPSTR, DWORD);
using GetVersionFn = WORD (*)();
using GetRunningFn = BOOL (*)();
using SetBackGroundModeFn = BOOL (*)(BOOL);
using GetBackGroundModeFn = BOOL (*)();
using CheckArchiveFn = BOOL (*)(LPCSTR, int);

// Each test loads the library by path and looks up what it needs by name, so a missing or renamed
// export shows at run time and not when the test is linked.
class IshEntryPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    dll_ = dlopen(ISH_DLL_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(dll_, nullptr) << dlerror();
  }
  void TearDown() override {
    if (dll_) dlclose(dll_);
  }
  template <typename Fn>
  Fn Get(const char* name) {
    // The cast is unchecked: Fn must match the real signature, and an unknown name yields null.
    // Callers use the result at once, so they should ask only for names that the export test
    // covers.
    return reinterpret_cast<Fn>(dlsym(dll_, name));
  }
  void CopyFixture(const std::string& fixture, const std::string& relative) {
    std::vector<uint8_t> data = ReadFixture(fixture);
    // Built from iterators, the string keeps zero bytes, which a C string would be cut at.
    drive_.writeFile(relative, std::string(data.begin(), data.end()));
  }

  void* dll_ = nullptr;
  SandboxDrive drive_{'T'};
};

}  // namespace

TEST_F(IshEntryPoints, ExportsTheEightEntriesAndNoOthersTheProgramLooksFor) {
  for (const char* name : {"Ish", "IshEx", "IshGetVersion", "IshGetRunning", "IshSetBackGroundMode",
                           "IshGetBackGroundMode", "IshCheckArchive", "IshConfigDialog"}) {
    EXPECT_NE(dlsym(dll_, name), nullptr) << name;
  }
  for (const char* name : {"IshOpenArchive", "IshFindFirst", "RunIshCommand", "EncodeIsh"}) {
    EXPECT_EQ(dlsym(dll_, name), nullptr) << name;
  }
}

TEST_F(IshEntryPoints, VersionStateAndSettings) {
  // The number counts hundredths: 34 is the 0.34 that the settings dialog shows.
  EXPECT_EQ(Get<GetVersionFn>("IshGetVersion")(), 34);
  EXPECT_FALSE(Get<GetRunningFn>("IshGetRunning")());
  // The setter returns TRUE for switching on and for switching off alike, so its result does not
  // tell the mode; only the getter does.
  EXPECT_TRUE(Get<SetBackGroundModeFn>("IshSetBackGroundMode")(TRUE));
  EXPECT_TRUE(Get<GetBackGroundModeFn>("IshGetBackGroundMode")());
  EXPECT_TRUE(Get<SetBackGroundModeFn>("IshSetBackGroundMode")(0));
  EXPECT_FALSE(Get<GetBackGroundModeFn>("IshGetBackGroundMode")());
}

TEST_F(IshEntryPoints, CheckArchiveAcceptsIshTextInBothModes) {
  CopyFixture("text_jis8.ish", "A.ISH");
  CopyFixture("truncated.ish", "CUT.ISH");
  drive_.writeFile("B.TXT", "plain text\n");
  auto check = Get<CheckArchiveFn>("IshCheckArchive");
  for (int mode : {0, 1}) {
    // Both modes must give the same answers throughout: TRUE for ISH text, FALSE for other text, a
    // missing file, an empty path and null.
    EXPECT_TRUE(check(drive_.dos("A.ISH").c_str(), mode));
    // Damage further in shows when decoding, with its own code.
    EXPECT_TRUE(check(drive_.dos("CUT.ISH").c_str(), mode));
    EXPECT_FALSE(check(drive_.dos("B.TXT").c_str(), mode));
    EXPECT_FALSE(check(drive_.dos("NONE.ISH").c_str(), mode));
    EXPECT_FALSE(check(drive_.dos("").c_str(), mode));
    EXPECT_FALSE(check(nullptr, mode));
  }
}

TEST_F(IshEntryPoints, CommandsReturnTheirTextWithBareLineFeedsCutToTheBuffer) {
  CopyFixture("damaged_1line.ish", "ONE.ISH");
  drive_.makeDir("OUT");
  auto ishEx = Get<IshExFn>("IshEx");
  char output[4096];
  ASSERT_EQ(ishEx("/q T:\\ONE.ISH /f=T:\\OUT", output, sizeof output), ARC_OK) << output;
  // Copied because later calls overwrite `output`, while the short buffer is still to be compared
  // with this text.
  std::string text = output;
  // A repaired line is still a success: the result is ARC_OK, and only the text mentions the
  // repair.
  EXPECT_EQ(text, "random.bin: block 1: line 6 repaired\nrandom.bin: restored (9000 bytes)\n");
  EXPECT_EQ(drive_.readFile("OUT/random.bin").size(), 9000u);

  char small[12];
  // Filled with x so that the closing zero must come from the call. Twelve bytes hold eleven
  // characters and the zero: "random.bin:".
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(ishEx("/q T:\\ONE.ISH /f=T:\\OUT", small, sizeof small), ARC_OK);
  EXPECT_EQ(std::string(small), text.substr(0, sizeof small - 1));
  // A caller that wants no text passes null and 0 and still gets the result code.
  EXPECT_EQ(ishEx("/q T:\\ONE.ISH /f=T:\\OUT", nullptr, 0), ARC_OK);
  EXPECT_EQ(ishEx(nullptr, output, sizeof output), ARC_BAD_COMMAND);
  // The free command box: any of the commands, any text.
  EXPECT_EQ(ishEx("/?", output, sizeof output), ARC_OK);
  EXPECT_NE(std::string(output).find("/s7 /s8 /ss /sn"), std::string::npos);
  EXPECT_EQ(ishEx("hello there", output, sizeof output), ARC_BAD_COMMAND);
  EXPECT_NE(std::string(output).find("no command given"), std::string::npos) << output;
  EXPECT_EQ(ishEx("/z T:\\ONE.ISH", output, sizeof output), ARC_BAD_COMMAND);
  EXPECT_NE(std::string(output).find("unknown command /z"), std::string::npos) << output;
  // The refused commands above must not leave the library marked as running.
  EXPECT_FALSE(Get<GetRunningFn>("IshGetRunning")());
}

TEST_F(IshEntryPoints, IshRunsTheProgramsEncodeAndDecodeCommands) {
  drive_.makeDir("SRC");
  drive_.makeDir("ISH");
  drive_.makeDir("BACK");
  // The second byte of the first character equals a backslash in cp932, so code that splits the
  // path byte by byte would cut the name in two. The drive takes the name in UTF-8, while the
  // commands below carry cp932 bytes.
  drive_.writeFile("SRC/表.TXT", "double-byte name, trail byte 5C\n");
  auto ish = Get<IshFn>("Ish");
  const std::string source = drive_.dos("SRC\\") + sj("表.TXT");
  ASSERT_EQ(ish(nullptr, ("/s " + source + " /f=" + drive_.dos("ISH")).c_str()), ARC_OK);
  EXPECT_TRUE(drive_.exists("ISH/表.ish"));
  ASSERT_EQ(ish(nullptr, ("/q " + drive_.dos("ISH\\") + sj("表.ish") + " /f=" + drive_.dos("BACK")).c_str()), ARC_OK);
  // The .TXT ending returns although the command named only a .ish file, so the name is taken from
  // the encoded text.
  EXPECT_EQ(drive_.readFile("BACK/表.TXT"), "double-byte name, trail byte 5C\n");
}
