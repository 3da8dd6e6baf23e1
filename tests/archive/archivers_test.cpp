// The archiver objects over the libraries as built: loading (and running
// without them), versions, busy and version boxes, the choice of an
// archiver by name and by the self-extracting mark, and the member
// enumeration of every kind.
#include "archive_test_support.h"

#include "archive/archive_texts.h"
#include "archive/archiver_set.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// An archiver over any library under any prefix, for the cases the four
// objects never meet: a missing library, a library without the entries.
struct ProbeArchiver : Archiver {
  // Only the library and prefix vary; the name and kind are fixed, so a failure comes from loading
  // and not from the kind.
  ProbeArchiver(const char* library, const char* prefix) : Archiver(library, prefix, "PROBE", ARCHIVE_LZH) {}
  // The four operations are stubs that refuse. The tests use the probe for what it inherits, such
  // as Load, Version, CheckIdle and Run.
  bool Extract(const ArchiveRequest&) override { return false; }
  bool Compress(const ArchiveRequest&) override { return false; }
  bool DeleteMembers(const char*, const char*) override { return false; }
  bool RenameMember(const char*, const char*) override { return false; }
  bool CheckVersion() override { return VersionAtLeast(41, kLhaVersion); }
};

// Loads the libraries anew for each test, so a test may unload one without affecting the next. A
// fatal failure in SetUp keeps the test body from running when fewer than four load.
class Archivers : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(libraries.loaded, 4); }
  std::vector<std::string> MemberNames(Archiver& archiver, const std::string& dosPath, const char* pattern = "*.*") {
    std::vector<std::string> names;
    // A marker entry instead of an empty vector, so that an archive that fails to open can be told
    // from one that opens but has no matching members.
    if (!archiver.OpenListing(dosPath.c_str())) return {"(not opened)"};
    ArchiveMember member;
    for (bool more = archiver.FirstMember(pattern, member); more; more = archiver.NextMember(member))
      names.push_back(member.path);
    EXPECT_TRUE(archiver.CloseListing());
    return names;
  }

  // Declared before the drive, so it is constructed first and destroyed last: the libraries are
  // unloaded only after the sandbox drive is gone.
  LoadedArchivers libraries;
  SandboxDrive drive{'T'};
};

}  // namespace

TEST_F(Archivers, EveryLibraryLoadsWithANewEnoughVersion) {
  struct Case {
    Archiver* archiver;
    int minimum;
    bool browse;
  } cases[] = {{&LhaObject(), 41, true}, {&ZipObject(), 65, true}, {&ArjObject(), 158, true}, {&IshObject(), 34, false}};
  ArchiveBoxes boxes;
  for (const Case& c : cases) {
    EXPECT_TRUE(c.archiver->available) << c.archiver->name();
    EXPECT_GE(c.archiver->Version(), c.minimum) << c.archiver->name();
    EXPECT_TRUE(c.archiver->CheckVersion()) << c.archiver->name();
    EXPECT_TRUE(c.archiver->CheckIdle()) << c.archiver->name();
    EXPECT_EQ(c.archiver->CanBrowse(), c.browse) << c.archiver->name();
  }
  // The version and idle checks must be silent when they succeed; a box for any of the four
  // objects fails here.
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(ArchiverOfKind(ARCHIVE_LZH), &LhaObject());
  EXPECT_EQ(ArchiverOfKind(ARCHIVE_ISH), &IshObject());
  // A number that belongs to no archiver gives null, so callers have to test the result.
  EXPECT_EQ(ArchiverOfKind(7), nullptr);
}

TEST_F(Archivers, AMissingLibraryOrOneWithoutItsEntriesLeavesTheObjectUnavailable) {
  ArchiveBoxes boxes;
  struct Case {
    const char* library;
    const char* prefix;
  } cases[] = {{"NOSUCH.DLL", "Unlha"}, {"UNZIP.DLL", "Unlha"}};
  for (const Case& c : cases) {
    ProbeArchiver probe(c.library, c.prefix);
    EXPECT_FALSE(probe.Load()) << c.library;
    EXPECT_FALSE(probe.available);
    EXPECT_EQ(probe.Version(), 0);
    EXPECT_FALSE(probe.CheckArchive("T:\\A.LZH", 0));
    EXPECT_FALSE(probe.CheckIdle());
    EXPECT_FALSE(probe.OpenListing("T:\\A.LZH"));
    EXPECT_EQ(probe.Run("l T:\\A.LZH", nullptr, 0), ARC_BAD_COMMAND);
    EXPECT_FALSE(probe.CheckVersion());
  }
  // The version box names version 0 for a library that is not there.
  ASSERT_EQ(boxes.boxes.size(), 2u);
  // Two cases gave two boxes, so each probe showed exactly one: the calls before CheckVersion,
  // CheckIdle among them, fail without a message.
  EXPECT_NE(boxes.boxes[0].text.find("0.00"), std::string::npos);
  EXPECT_EQ(boxes.boxes[0].caption, "Error!");
  EXPECT_EQ(boxes.boxes[0].type, UINT{MB_OK | MB_ICONEXCLAMATION});
}

namespace {

// What the archivers said about being busy while UNLHA's rename asked.
std::vector<bool> g_idleWhileRenaming;

// Called from inside the rename, while UNLHA is still at work. That is the only moment when the
// busy state can be seen from a single thread.
BOOL AskWhetherIdle(LPCSTR, LPSTR, DWORD) {
  g_idleWhileRenaming = {LhaObject().CheckIdle(), ZipObject().CheckIdle()};
  return FALSE;  // cancelled
}

}  // namespace

TEST_F(Archivers, ALibraryAtWorkIsRefusedWithItsMessageAndTheOthersStayFree) {
  drive.writeFile("A.LZH", ReadHostFile(Fixture("lzh/jlha_lh5_l2.lzh")));
  const std::string before = drive.readFile("A.LZH");
  // Takes a reference of its own to the library, released by FreeLibrary below. In Win16 a handle
  // below 32 is an error code, hence the comparison.
  HINSTANCE unlha = LoadLibrary("UNLHA.DLL");
  ASSERT_GE(HANDLE_VALUE(unlha), 32u);
  auto setPrompt = reinterpret_cast<ArchiverSetRenamePromptForTests*>(GetProcAddress(unlha, "UnlhaSetRenamePromptForTests"));
  ASSERT_NE(setPrompt, nullptr);
  setPrompt(AskWhetherIdle);
  g_idleWhileRenaming.clear();
  {
    ArchiveBoxes boxes;
    EXPECT_FALSE(LhaObject().RenameMember(drive.dos("A.LZH").c_str(), "readonly.txt"));
    // LHA reports busy and ZIP reports idle, which shows the state is kept per library. An empty
    // vector here would mean the prompt was never called.
    EXPECT_EQ(g_idleWhileRenaming, (std::vector<bool>{false, true}));
    ASSERT_FALSE(boxes.boxes.empty());
    // Only the first box is compared: it comes from CheckIdle inside the prompt, before the
    // cancelled rename returns.
    EXPECT_EQ(boxes.boxes[0].text, kLhaBusy);
    EXPECT_EQ(boxes.boxes[0].caption, "Message!");
    EXPECT_EQ(boxes.boxes[0].type, UINT{MB_OK | MB_ICONEXCLAMATION});
  }
  // Removes the callback before the reference is released, so that later renames do not run this
  // test's prompt.
  setPrompt(nullptr);
  FreeLibrary(unlha);
  // Free again once the command is over; the archive is as it was.
  EXPECT_TRUE(LhaObject().CheckIdle());
  EXPECT_EQ(drive.readFile("A.LZH"), before);
}

TEST_F(Archivers, ArchivesAreChosenByExtensionOnlyWhenTheirLibraryAcceptsThem) {
  drive.writeFile("A.LZH", ReadHostFile(Fixture("lzh/jlha_lh5_l2.lzh")));
  drive.writeFile("b.lzh", ReadHostFile(Fixture("lzh/jlha_lh5_l0.lzh")));
  drive.writeFile("C.ZIP", ReadHostFile(Fixture("zip/infozip_cp932.zip")));
  drive.writeFile("D.ARJ", ReadHostFile(Fixture("arj/arj_dos_m1.arj")));
  drive.writeFile("E.ZIP", "not an archive at all");
  drive.writeFile("F.TXT", ReadHostFile(Fixture("lzh/jlha_lh5_l2.lzh")));
  drive.writeFile("G.ARJ", ReadHostFile(Fixture("zip/infozip_cp932.zip")));
  drive.makeDir("DIR.LZH");
  // Kind 0 means no archiver. F.TXT holds a valid LZH under the wrong extension, G.ARJ holds a ZIP
  // under the ARJ extension, and DIR.LZH is a directory: neither name nor content is enough alone.
  struct Case {
    const char* name;
    int kind;
  } cases[] = {{"A.LZH", 1}, {"b.lzh", 1}, {"C.ZIP", 2}, {"D.ARJ", 4}, {"E.ZIP", 0},
               {"F.TXT", 0}, {"G.ARJ", 0}, {"DIR.LZH", 0}, {"NONE.LZH", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ArchiverKindByName(drive.dos(c.name).c_str()), c.kind) << c.name;
    EXPECT_EQ(ArchiverForName(drive.dos(c.name).c_str()) != nullptr, c.kind != 0) << c.name;
  }
  // A library that is not loaded never chooses.
  ZipObject().Unload();
  EXPECT_EQ(ArchiverKindByName(drive.dos("C.ZIP").c_str()), 0);
}

TEST_F(Archivers, TheSelfExtractingMarkCountsAtOffsetsUpTo38) {
  struct Case {
    size_t offset;
    size_t size;
    int expected;
  } cases[] = {{0, 48, 1}, {38, 48, 1}, {39, 48, 0}, {20, 47, 0}, {2, 4096, 1}};
  for (const Case& c : cases) {
    std::string data(c.size, 'M');
    data.replace(c.offset, 9, "LHA's SFX");
    data.resize(c.size);
    drive.writeFile("S.EXE", data);
    EXPECT_EQ(IsSelfExtracting(drive.dos("S.EXE").c_str()), c.expected) << c.offset << " " << c.size;
    // The .EXE extension selects no archiver here; passing true lets the mark decide, and the
    // answer has to agree with IsSelfExtracting.
    EXPECT_EQ(ArchiverForName(drive.dos("S.EXE").c_str(), true) == &LhaObject(), c.expected == 1);
  }
  EXPECT_EQ(IsSelfExtracting(drive.dos("NONE.EXE").c_str()), 0);
}

TEST_F(Archivers, LzhAndArjMembersComeThroughTheFindEntries) {
  drive.writeFile("A.LZH", ReadHostFile(Fixture("lzh/jlha_lh5_l2.lzh")));
  drive.writeFile("D.ARJ", ReadHostFile(Fixture("arj/arj_dos_m1.arj")));
  std::vector<std::string> lzh = MemberNames(LhaObject(), drive.dos("A.LZH"));
  EXPECT_GT(lzh.size(), 3u);
  EXPECT_NE(std::find(lzh.begin(), lzh.end(), "readonly.txt"), lzh.end());
  std::vector<std::string> arj = MemberNames(ArjObject(), drive.dos("D.ARJ"));
  EXPECT_FALSE(arj.empty());
  EXPECT_EQ(MemberNames(LhaObject(), drive.dos("NONE.LZH")), std::vector<std::string>{"(not opened)"});
}

TEST_F(Archivers, ZipMembersComeFromTheListingText) {
  drive.writeFile("C.ZIP", ReadHostFile(Fixture("zip/infozip_cp932.zip")));
  std::vector<std::string> names = MemberNames(ZipObject(), drive.dos("C.ZIP"));
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names[0], sj(u8"日本語ファイル.txt"));
  EXPECT_EQ(names[8], "readonly.txt");
  // The pattern selects by the whole name.
  EXPECT_EQ(MemberNames(ZipObject(), drive.dos("C.ZIP"), "*.bin"), std::vector<std::string>{"zeros_256KiB.bin"});
  ArchiveMember member;
  ASSERT_TRUE(ZipObject().OpenListing(drive.dos("C.ZIP").c_str()));
  // A full name without wildcards also works as a pattern and selects just that member.
  ASSERT_TRUE(ZipObject().FirstMember("readonly.txt", member));
  EXPECT_EQ(member.unpackedSize, 10u);
  // Split in two because the joined text contains a trigraph, which some language modes would turn
  // into a tilde. Trigraphs are replaced before adjacent literals are joined, so the split keeps
  // the question marks.
  EXPECT_STREQ(member.attributes, "-??" "?-");
  EXPECT_STREQ(member.method, "Stored");
  EXPECT_TRUE(ZipObject().CloseListing());
  drive.writeFile("E.ZIP", "not an archive at all");
  EXPECT_FALSE(ZipObject().OpenListing(drive.dos("E.ZIP").c_str()));
}

TEST_F(Archivers, AZipOfThousandsOfMembersIsListedWhole) {
  if (!HavePeer("zip")) GTEST_SKIP() << "zip is needed";
  drive.makeDir("many");
  // Stores without compressing. The archive goes one level above the folder the command runs in,
  // so member names carry no folder and the archive is not among its own inputs.
  std::vector<std::string> args = {"zip", "-q", "-0", "../MANY.ZIP"};
  for (int i = 0; i < 2500; ++i) {
    std::string name = "member number " + std::to_string(i) + ".txt";
    drive.writeFile("many/" + name, std::to_string(i));
    args.push_back(name);
  }
  ASSERT_EQ(RunPeer(args, drive.hostPath("many")), 0);
  std::vector<std::string> names = MemberNames(ZipObject(), drive.dos("MANY.ZIP"));
  ASSERT_EQ(names.size(), 2500u);
  // Checking the last name as well as the count shows that the listing reaches the end and keeps
  // the order in which the names were passed.
  EXPECT_EQ(names[2499], "member number 2499.txt");
}

TEST_F(Archivers, ZipSizesPastSevenDigitsAndPastFourGibibytesReadWhole) {
  // 10000001 has eight digits, one past a seven-digit column. 5 << 30 is 5368709120, which cut to
  // 32 bits would read as 1073741824. The small member shows that ordinary sizes still read
  // correctly beside them.
  ASSERT_TRUE(WriteHoleZip(drive.hostPath("BIG.ZIP"), {{"ten.bin", 10000001}, {"five gib.bin", 5ull << 30},
                                                       {"small.txt", 12}}));
  ASSERT_TRUE(ZipObject().OpenListing(drive.dos("BIG.ZIP").c_str()));
  std::map<std::string, uint64_t> sizes;
  ArchiveMember member;
  for (bool more = ZipObject().FirstMember("*.*", member); more; more = ZipObject().NextMember(member)) {
    sizes[member.path] = member.unpackedSize;
    // The members are stored, so both sizes must agree, including those held in the ZIP64 fields.
    EXPECT_EQ(member.packedSize, member.unpackedSize) << member.path;
    // A DOS date packs year minus 1980, month and day: 0x2821 is 20, 1, 1, or 2000-01-01, the date
    // WriteHoleZip gives each member.
    EXPECT_EQ(member.dosDate, 0x2821) << member.path;
  }
  ZipObject().CloseListing();
  EXPECT_EQ(sizes, (std::map<std::string, uint64_t>{{"ten.bin", 10000001}, {"five gib.bin", 5ull << 30},
                                                    {"small.txt", 12}}));
}

TEST_F(Archivers, AnArchiveReplacedBetweenItsCheckAndItsListingIsListedAsItIsNow) {
  drive.writeFile("A.LZH", ReadHostFile(Fixture("lzh/jlha_lh5_l2.lzh")));
  // Checks the first archive before it is replaced, so anything remembered from this check would
  // show up in the listing below.
  ASSERT_TRUE(LhaObject().CheckArchive(drive.dos("A.LZH").c_str(), 1));
  // Another archive under the same name, as another program may write it.
  drive.writeFile("A.LZH", ReadHostFile(Fixture("lzh/hand_attributes.lzh")));
  std::vector<std::string> now = MemberNames(LhaObject(), drive.dos("A.LZH"));
  EXPECT_EQ(std::find(now.begin(), now.end(), "zeros_256KiB.bin"), now.end()) << ::testing::PrintToString(now);
  // Gone: nothing is listed and the check says no.
  std::filesystem::remove(drive.hostPath("A.LZH"));
  // The same path was accepted earlier in this test, so a refusal now shows that the check looks
  // at the disk again.
  EXPECT_FALSE(LhaObject().CheckArchive(drive.dos("A.LZH").c_str(), 1));
  EXPECT_EQ(MemberNames(LhaObject(), drive.dos("A.LZH")), std::vector<std::string>{"(not opened)"});
}
