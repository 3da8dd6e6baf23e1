// LoadLibrary, GetProcAddress and FreeLibrary on a test library beside the
// test executable, and GetModuleFileName of the program and of a library.
#include "support/sandbox.h"

#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// The test library, built into the folder of the test executables.
const char kLibraryName[] = "KTESTLIB.DLL";

// Follows the kernel's link to the running program. readlink writes no terminator, so the string
// is built from the returned length; a failure gives an empty string.
std::string ExecutableHostPath() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// Without a separator rfind gives npos, and npos + 1 wraps to 0, so the whole path comes back.
std::string BaseName(const std::string& path, char separator) { return path.substr(path.rfind(separator) + 1); }

// The DOS path of the test library, through the drive map.
std::string LibraryDosPath() {
  std::string host = ExecutableHostPath();
  // Keeps the folder with its slash and puts the library's name behind it: /x/bin/tests becomes
  // /x/bin/KTESTLIB.DLL.
  host = host.substr(0, host.rfind('/') + 1) + kLibraryName;
  char dos[DOS_PATH_SIZE];
  // Fails when no drive of the map reaches the folder; callers then get an empty path.
  if (!HostPathToDos(host, dos, sizeof dos)) return std::string();
  return dos;
}

// The sandbox drive holds only the files that must fail to load; the real library lies beside the
// executable.
class LibrariesTest : public ::testing::Test {
 protected:
  SandboxDrive drive{'T'};
};

TEST_F(LibrariesTest, ADosPathLoadsTheLibraryAndItsFunctionsAnswer) {
  std::string path = LibraryDosPath();
  ASSERT_FALSE(path.empty());
  HINSTANCE library = LoadLibrary(path.c_str());
  // LoadLibrary has one return value for both outcomes: 32 and above is a handle, anything below
  // is an error number.
  ASSERT_GE(HANDLE_VALUE(library), 32u);
  auto add = reinterpret_cast<int (*)(int, int)>(GetProcAddress(library, "KovraTestAdd"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  auto answer = reinterpret_cast<intptr_t (*)()>(GetProcAddress(library, "KovraTestAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(library, "NoSuchEntry"), nullptr);
  // A small number passed as the name pointer means an ordinal. It must be recognised before the
  // pointer is read as text, and here it finds nothing.
  EXPECT_EQ(GetProcAddress(library, reinterpret_cast<LPCSTR>(uintptr_t{1})), nullptr);  // an ordinal
  FreeLibrary(library);
}

TEST_F(LibrariesTest, ABareNameIsFoundInTheProgramFolderIgnoringCase) {
  HINSTANCE byName = LoadLibrary("ktestlib.dll");
  ASSERT_GE(HANDLE_VALUE(byName), 32u);
  HINSTANCE byPath = LoadLibrary(LibraryDosPath().c_str());
  EXPECT_EQ(byPath, byName);  // one library, counted twice
  char name[DOS_PATH_SIZE];
  int length = GetModuleFileName(byName, name, sizeof name);
  EXPECT_EQ(length, static_cast<int>(std::strlen(name)));
  EXPECT_EQ(lstrcmpi(BaseName(name, '\\').c_str(), kLibraryName), 0);
  // The library reports its full path even though it was loaded by a bare name in lower case.
  EXPECT_EQ(std::string(name), LibraryDosPath());

  FreeLibrary(byPath);
  EXPECT_NE(GetProcAddress(byName, "KovraTestAdd"), nullptr);  // still one reference
  FreeLibrary(byName);
  // The second release drops the count from 1 to 0, and from then on the handle names no module.
  EXPECT_EQ(GetProcAddress(byName, "KovraTestAdd"), nullptr);
  FreeLibrary(byName);  // a released handle is ignored
}

TEST_F(LibrariesTest, FailuresAnswerNumbersBelow32) {
  drive.writeFile("BAD.DLL", "this is not a shared object");
  ASSERT_EQ(mkfifo(drive.hostPath("FIFO.DLL").c_str(), 0666), 0);
  drive.makeDir("DIR.DLL");
  const struct {
    const char* name;
    uintptr_t answer;
  } cases[] = {
      {"NOSUCH.DLL", 2},
      {"T:\\NOSUCH.DLL", 2},
      {"T:\\NOPE\\NOSUCH.DLL", 2},
      {"", 2},
      {"T:\\BAD.DLL", 11},
      {"T:\\FIFO.DLL", 11},  // never opened, so never blocks
      {"T:\\DIR.DLL", 11},
  };
  // The table separates two outcomes: 2 when nothing is found, also for a missing folder or an
  // empty name, and 11 when something is there but is not a loadable library.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HANDLE_VALUE(LoadLibrary(c.name)), c.answer);
  }
  EXPECT_EQ(HANDLE_VALUE(LoadLibrary(nullptr)), 2u);
}

TEST_F(LibrariesTest, UnknownModulesHaveNoEntryPoints) {
  EXPECT_EQ(GetProcAddress(nullptr, "KovraTestAdd"), nullptr);
  EXPECT_EQ(GetProcAddress(MAKE_HANDLE(HINSTANCE, 40000), "KovraTestAdd"), nullptr);
  // There is no result to compare; the test is that the call returns.
  FreeLibrary(MAKE_HANDLE(HINSTANCE, 40000));
}

TEST(ModuleFileName, TheProgramsPathIsADosPathEndingInTheExecutablesName) {
  char path[DOS_PATH_SIZE];
  int length = GetModuleFileName(nullptr, path, sizeof path);
  // A drive letter, colon and backslash already take three characters, so a real name needs more.
  ASSERT_GT(length, 3);
  EXPECT_EQ(length, static_cast<int>(std::strlen(path)));
  EXPECT_EQ(path[1], ':');
  EXPECT_EQ(path[2], '\\');
  EXPECT_EQ(BaseName(path, '\\'), BaseName(ExecutableHostPath(), '/'));
  std::string host;
  // Maps the DOS path back to the host and expects the very file that is running, which proves
  // both directions of the drive map agree.
  ASSERT_EQ(HostPathFromDos(path, host), 0u);
  EXPECT_EQ(host, ExecutableHostPath());
}

TEST(ModuleFileName, ASmallBufferGetsACutTerminatedPath) {
  char full[DOS_PATH_SIZE];
  // The full path has to be longer than the small buffer, or nothing would be cut.
  ASSERT_GT(GetModuleFileName(nullptr, full, sizeof full), 8);
  char cut[8];
  std::memset(cut, 'x', sizeof cut);
  // Eight bytes hold seven characters and the terminator. The 'x' filling ensures that a zero
  // found at the end was written by the call.
  EXPECT_EQ(GetModuleFileName(nullptr, cut, sizeof cut), 7);
  EXPECT_EQ(std::string(cut), std::string(full, 7));
  EXPECT_EQ(GetModuleFileName(nullptr, cut, 0), 0);
  EXPECT_EQ(cut[0], full[0]);  // a size of 0 writes nothing
}

}  // namespace
