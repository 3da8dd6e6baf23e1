// The ISH commands on files of a sandbox drive: decoding, encoding, volumes,
// malformed commands and every way writing can fail.
#include "archiver/archiver_api.h"
#include "common/dos_time.h"
#include "ish/ish_commands.h"
#include "ish/ish_decoder.h"
#include "ish/ish_encoder.h"
#include "ish/ish_header.h"
#include "ish/ish_line.h"
#include "ish_test_support.h"
#include "support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// Runs whole ISH commands against a sandbox drive T: and looks at three things: the returned code,
// the text in out_ and the files left behind. Paths in commands are DOS paths on T:, while the
// helpers take paths relative to the root of the drive.
class IshCommands : public ::testing::Test {
 protected:
  int Run(const std::string& command) {
    // Starts from empty text, so Output() shows the last command only.
    out_ = OutputText();
    return RunIshCommand(command, [](const std::string& dos, std::string& host) {
      return HostPathFromDos(dos.c_str(), host);
    }, out_);
  }
  std::string Output() const { return out_.text(); }

  // The fixture keeps its bytes but may get another name, which lets tests vary the case or the
  // extension.
  void CopyFixture(const std::string& fixture, const std::string& relative) {
    std::vector<uint8_t> data = ReadFixture(fixture);
    drive_.writeFile(relative, std::string(data.begin(), data.end()));
  }

  // The names in a sandbox folder (UTF-8), sorted.
  std::vector<std::string> Names(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(drive_.hostPath(relative))) names.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before a test compares them
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // The same seed gives the same bytes on every run, so a failure can be repeated. The bytes take
  // any value, including zero and line ends.
  std::string RandomBytes(size_t n, unsigned seed) const {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
  }

  void SetMtime(const std::string& relative, time_t when) const {
    struct timespec t[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, drive_.hostPath(relative).c_str(), t, 0), 0);
  }

  // Looks at the entry itself and not at what a link points to; -1 stands for a missing file.
  time_t Mtime(const std::string& relative) const {
    struct stat st;
    if (lstat(drive_.hostPath(relative).c_str(), &st) != 0) return -1;
    return st.st_mtime;
  }

  SandboxDrive drive_{'T'};
  OutputText out_;
};

}  // namespace

// The output file takes its name from the header, not from TEXT.ISH. That name is stored in Shift
// JIS and appears on the host in UTF-8.
TEST_F(IshCommands, DecodingWritesTheHeaderNameIntoTheTargetWithItsTime) {
  CopyFixture("text_jis7.ish", "TEXT.ISH");
  drive_.makeDir("OUT");
  ASSERT_EQ(Run("/q T:\\TEXT.ISH /f=T:\\OUT"), ARC_OK) << Output();
  EXPECT_EQ(Names("OUT"), std::vector<std::string>{"日本語.txt"});
  std::string data = drive_.readFile("OUT/日本語.txt");
  EXPECT_EQ(data.size(), 3895u);
  EXPECT_EQ(IshFileCrc(reinterpret_cast<const uint8_t*>(data.data()), data.size()), 0x61DE);
  EXPECT_EQ(Mtime("OUT/日本語.txt"), HostTimeFromDosDateTime(0x28210000));
  EXPECT_NE(Output().find("restored"), std::string::npos);
  // Messages end their lines with a bare line feed.
  EXPECT_EQ(Output().find('\r'), std::string::npos);
}

// Each switch must give the variant named in the first line of the text, and decoding must find
// that variant without being told. The switches ignore case, and "/s" alone means the same as
// "/s7".
TEST_F(IshCommands, EveryEncodeSwitchRoundTripsThroughDecoding) {
  struct Case { const char* command; const char* variant; };
  const Case cases[] = {{"/s", "jis7"}, {"/s7", "jis7"}, {"/s8", "jis8"}, {"/SS", "shift_jis"}, {"/sn", "non-kana"}};
  const std::string original = RandomBytes(7777, 1);
  drive_.writeFile("DATA.BIN", original);
  // DOS times count seconds in twos, so an odd second could not come back unchanged.
  SetMtime("DATA.BIN", 1000000000);  // 2001-09-09, an even second
  for (const Case& c : cases) {
    // Both folders start empty for each switch, so a file left by the switch before cannot pass
    // for a result.
    fs::remove_all(drive_.hostPath("OUT"));
    fs::remove_all(drive_.hostPath("BACK"));
    drive_.makeDir("OUT");
    drive_.makeDir("BACK");
    ASSERT_EQ(Run(std::string(c.command) + " T:\\DATA.BIN /f=T:\\OUT"), ARC_OK) << c.command << Output();
    ASSERT_EQ(Names("OUT"), std::vector<std::string>{"DATA.ish"}) << c.command;
    std::string text = drive_.readFile("OUT/DATA.ish");
    EXPECT_EQ(text.find("<<< DATA.BIN for MS-DOS or Human68K ( use " + std::string(c.variant) + " ish )"), 0u) << c.command;
    // CR LF by default, as DOS text files have.
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    // The first line feed directly follows the first carriage return, so no bare line feed comes
    // before it.
    EXPECT_EQ(text.find("\r\n") + 1, text.find('\n'));
    ASSERT_EQ(Run("/q T:\\OUT\\DATA.ish /f=T:\\BACK"), ARC_OK) << c.command << Output();
    EXPECT_EQ(drive_.readFile("BACK/DATA.BIN"), original) << c.command;
    EXPECT_EQ(Mtime("BACK/DATA.BIN"), 1000000000) << c.command;
  }
}

TEST_F(IshCommands, BareLineFeedsOnRequest) {
  drive_.writeFile("A.TXT", "hello");
  ASSERT_EQ(Run("/s T:\\A.TXT /f=T:\\ /LF"), ARC_OK) << Output();
  std::string text = drive_.readFile("A.ish");
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 6);
}

// /mv limits the lines of a volume; at 120 lines, 9000 bytes need three volumes, numbered in the
// extension. Decoding may start from any of the names tried here, the first or the last, and looks
// for the others in the same folder.
TEST_F(IshCommands, VolumesAreWrittenAndFoundBesideTheOneGiven) {
  const std::string original = RandomBytes(9000, 2);
  drive_.writeFile("BIG.DAT", original);
  drive_.makeDir("OUT");
  ASSERT_EQ(Run("/s T:\\BIG.DAT /f=T:\\OUT /mv=120"), ARC_OK) << Output();
  EXPECT_EQ(Names("OUT"), (std::vector<std::string>{"BIG.i01", "BIG.i02", "BIG.i03"}));
  for (const char* given : {"BIG.i01", "BIG.i03"}) {
    fs::remove_all(drive_.hostPath("BACK"));
    drive_.makeDir("BACK");
    ASSERT_EQ(Run(std::string("/q T:\\OUT\\") + given + " /f=T:\\BACK"), ARC_OK) << Output();
    EXPECT_EQ(drive_.readFile("BACK/BIG.DAT"), original) << given;
  }
  // Without its middle volume the set cannot be restored, and nothing is written.
  fs::remove(drive_.hostPath("OUT/BIG.i02"));
  fs::remove_all(drive_.hostPath("BACK"));
  drive_.makeDir("BACK");
  EXPECT_EQ(Run("/q T:\\OUT\\BIG.i01 /f=T:\\BACK"), ARC_ARCHIVE_TRUNCATED);
  // The message names the volume that is absent: number 2 of 3.
  EXPECT_NE(Output().find("<2/3>"), std::string::npos) << Output();
  EXPECT_TRUE(Names("BACK").empty());
}

// The command names the set in capitals while the files are in lower case, so the volumes are
// looked up without regard to case.
TEST_F(IshCommands, TheFixtureVolumeSetJoinsToTheFile) {
  CopyFixture("multivol.i01", "multivol.i01");
  CopyFixture("multivol.i02", "multivol.i02");
  CopyFixture("multivol.i03", "multivol.i03");
  CopyFixture("binary_jis7.ish", "whole.ish");
  drive_.makeDir("A");
  drive_.makeDir("B");
  ASSERT_EQ(Run("/q T:\\MULTIVOL.I01 /f=T:\\A"), ARC_OK) << Output();
  ASSERT_EQ(Run("/q T:\\whole.ish /f=T:\\B"), ARC_OK) << Output();
  EXPECT_EQ(drive_.readFile("A/random.bin"), drive_.readFile("B/random.bin"));
  // Two missing files could compare as equal above; the size rules that out.
  EXPECT_EQ(drive_.readFile("A/random.bin").size(), 9000u);
}

TEST_F(IshCommands, WithoutATargetTheCurrentFolderIsUsed) {
  drive_.makeDir("WORK");
  CopyFixture("empty_jis7.ish", "WORK/E.ISH");
  unsigned drives = 0;
  // _dos_setdrive counts from A as 1, so T is 20. The drive is set first because the path given to
  // _dos_chdir names none and therefore applies to the current one.
  _dos_setdrive(drive_.letter() - 'A' + 1, &drives);
  ASSERT_EQ(_dos_chdir("\\WORK"), 0u);
  ASSERT_EQ(Run("/q E.ISH"), ARC_OK) << Output();
  EXPECT_EQ(Names("WORK"), (std::vector<std::string>{"E.ISH", "empty.txt"}));
  // The source without a folder is found in the current one, and the encoded text goes there as
  // well.
  ASSERT_EQ(Run("/s8 empty.txt"), ARC_OK) << Output();
  EXPECT_TRUE(drive_.exists("WORK/empty.ish"));
}

// A volume fixture whose header record has its CRC-32 (or whole-file CRC-16) changed.
std::string WithSetCrcs(const std::string& fixture, uint32_t crc32, uint16_t crc16) {
  std::vector<uint8_t> text = ReadFixture(fixture);
  // Decoding is used only to get at the header, so the fixture has to hold exactly one item.
  std::vector<IshItem> items = DecodeIshText(text.data(), text.size());
  EXPECT_EQ(items.size(), 1u);
  IshHeader h = items.at(0).header;
  h.wholeCrc32 = crc32;
  h.wholeCrc16 = crc16;
  std::vector<uint8_t> record = BuildHeaderRecord(h);
  // Both lines are encoded as JIS7, so this works on fixtures of that variant only.
  std::string oldLine = EncodeLine(IshVariant::Jis7, items[0].headerRecord.data());
  std::string newLine = EncodeLine(IshVariant::Jis7, record.data());
  std::string s(text.begin(), text.end());
  // Replaces every copy of the header line in the volume. The search starts over from the front
  // until the old line is gone, so the CRCs passed in must not both equal the stored ones.
  for (size_t at; (at = s.find(oldLine)) != std::string::npos;) s.replace(at, oldLine.size(), newLine);
  return s;
}

// Set A differs in the CRC-32 and set B in the CRC-16. All three volumes are changed alike, so
// they still agree with each other and what is tested is the check of the whole file.
TEST_F(IshCommands, AWrongSetCrc32IsOnlyAWarningButAWrongCrc16Fails) {
  // Some writers store a wrong CRC-32 in every volume; the CRC-16s still vouch for the data.
  drive_.makeDir("A");
  drive_.makeDir("B");
  for (int v = 1; v <= 3; ++v) {
    std::string name = "multivol.i0" + std::to_string(v);
    drive_.writeFile("A/" + name, WithSetCrcs(name, 0x12345678, 0xD6F1));
    drive_.writeFile("B/" + name, WithSetCrcs(name, 0x6BB4C4BE, 0x1111));
  }
  drive_.makeDir("OUT");
  EXPECT_EQ(Run("/q T:\\A\\multivol.i01 /f=T:\\OUT"), ARC_OK) << Output();
  EXPECT_NE(Output().find("warning: the CRC-32"), std::string::npos) << Output();
  EXPECT_EQ(drive_.readFile("OUT/random.bin").size(), 9000u);
  // Removed so that the empty folder below proves that the second command wrote nothing.
  fs::remove(drive_.hostPath("OUT/random.bin"));
  EXPECT_EQ(Run("/q T:\\B\\multivol.i02 /f=T:\\OUT"), ARC_BAD_DATA) << Output();
  EXPECT_TRUE(Names("OUT").empty());
}

TEST_F(IshCommands, TooSmallAVolumeLimitIsRefused) {
  drive_.writeFile("BIG.DAT", RandomBytes(5000, 3));
  EXPECT_EQ(Run("/s T:\\BIG.DAT /f=T:\\ /mv=40"), ARC_BAD_COMMAND);
  EXPECT_NE(Output().find("at least"), std::string::npos);
  EXPECT_FALSE(drive_.exists("BIG.ish"));
}

// Covers an unknown or missing command, a missing file name, an empty or repeated value, and
// switches that belong to another command: /mv and /lf go with encoding only, and /t takes no
// target. Each one must print the usage text, and the listing at the end shows that none of them
// wrote a file.
TEST_F(IshCommands, MalformedCommandsAreRefusedWithUsage) {
  CopyFixture("empty_jis7.ish", "E.ISH");
  const char* cases[] = {
      "",
      "   ",
      "/x T:\\E.ISH",
      "/q",
      "/q /f=T:\\",
      "/q T:\\E.ISH /f=",
      "/q T:\\E.ISH /f=T:\\ /f=T:\\",
      "/q T:\\E.ISH /mv=100",
      "/q T:\\E.ISH /lf",
      "/s T:\\E.ISH /mv=",
      "/s T:\\E.ISH /mv=abc",
      "/s T:\\E.ISH /mv=0",
      "/s T:\\E.ISH /mv=100 /mv=200",
      "/s T:\\E.ISH /zz",
      "/t T:\\E.ISH /f=T:\\",
      "/? T:\\E.ISH",
      "/q \"\" /f=T:\\",
  };
  for (const char* c : cases) {
    EXPECT_EQ(Run(c), ARC_BAD_COMMAND) << "[" << c << "]";
    EXPECT_NE(Output().find("/q <ish file>"), std::string::npos) << c;
  }
  EXPECT_EQ(Names(""), std::vector<std::string>{"E.ISH"});
}

TEST_F(IshCommands, NamesWithBlanksAreQuoted) {
  drive_.makeDir("MY DIR");
  drive_.makeDir("OUT DIR");
  CopyFixture("binary_sjis.ish", "MY DIR/A B.ISH");
  // The quote may open in the middle of a word, after "/f=", and the quotes are not part of the
  // path.
  ASSERT_EQ(Run("/q \"T:\\MY DIR\\A B.ISH\" /f=\"T:\\OUT DIR\""), ARC_OK) << Output();
  EXPECT_EQ(drive_.readFile("OUT DIR/random.bin").size(), 9000u);
  // The backslash before the closing quote belongs to the folder name and does not escape the
  // quote.
  ASSERT_EQ(Run("/s \"T:\\OUT DIR\\random.bin\" /f=\"T:\\MY DIR\\\""), ARC_OK) << Output();
  EXPECT_TRUE(drive_.exists("MY DIR/random.ish"));
  // Unquoted, the blank splits the name and the first part does not exist.
  EXPECT_EQ(Run("/q T:\\MY DIR\\A B.ISH /f=T:\\"), ARC_FILE_NOT_FOUND);
}

// A missing target folder is not created, and a plain file given as the target gets the same code
// as a missing folder. A folder given as the source counts as unreadable, not as missing. The
// final listing shows that none of these commands left anything behind.
TEST_F(IshCommands, MissingFilesAndFoldersAndForeignFiles) {
  drive_.writeFile("PLAIN.TXT", "just text\nover a few lines\n");
  CopyFixture("empty_jis7.ish", "E.ISH");
  EXPECT_EQ(Run("/q T:\\NONE.ISH /f=T:\\"), ARC_FILE_NOT_FOUND);
  EXPECT_EQ(Run("/s T:\\NONE.BIN /f=T:\\"), ARC_FILE_NOT_FOUND);
  EXPECT_EQ(Run("/q T:\\PLAIN.TXT /f=T:\\"), ARC_NOT_ARCHIVE);
  EXPECT_NE(Output().find("not an ISH file"), std::string::npos);
  EXPECT_EQ(Run("/q T:\\E.ISH /f=T:\\NOWHERE"), ARC_CANNOT_MAKE_DIR);
  EXPECT_EQ(Run("/s T:\\PLAIN.TXT /f=T:\\NOWHERE\\DEEPER"), ARC_CANNOT_MAKE_DIR);
  EXPECT_EQ(Run("/q T:\\E.ISH /f=T:\\PLAIN.TXT"), ARC_CANNOT_MAKE_DIR);
  drive_.makeDir("SUB");
  EXPECT_EQ(Run("/s T:\\SUB /f=T:\\"), ARC_CANNOT_READ);
  EXPECT_EQ(Names(""), (std::vector<std::string>{"E.ISH", "PLAIN.TXT", "SUB"}));
}

TEST_F(IshCommands, DamagedTextGivesItsCodeAndLeavesTheTargetEmpty) {
  struct Case { const char* fixture; int code; };
  const Case cases[] = {
      {"damaged_3lines.ish", ARC_BAD_DATA},
      {"truncated.ish", ARC_ARCHIVE_TRUNCATED},
      {"badcrc.ish", ARC_BAD_DATA},
  };
  for (const Case& c : cases) {
    // Emptied for each fixture, so the check below sees only what this command wrote.
    fs::remove_all(drive_.hostPath("OUT"));
    drive_.makeDir("OUT");
    CopyFixture(c.fixture, "IN.ISH");
    EXPECT_EQ(Run("/q T:\\IN.ISH /f=T:\\OUT"), c.code) << c.fixture;
    EXPECT_NE(Output().find("nothing written"), std::string::npos) << Output();
    EXPECT_TRUE(Names("OUT").empty()) << c.fixture;
  }
  // Two damaged lines in a block can still be rebuilt, while the fixture with three fails above.
  // The repair is reported with its block and lines, and the result counts as success.
  CopyFixture("damaged_2lines.ish", "IN.ISH");
  EXPECT_EQ(Run("/q T:\\IN.ISH /f=T:\\OUT"), ARC_OK);
  EXPECT_NE(Output().find("block 1: lines 6, 13 repaired"), std::string::npos) << Output();
  EXPECT_EQ(Names("OUT"), std::vector<std::string>{"random.bin"});
}

TEST_F(IshCommands, TestingDecodesWithoutWriting) {
  CopyFixture("damaged_1line.ish", "ONE.ISH");
  CopyFixture("truncated.ish", "CUT.ISH");
  EXPECT_EQ(Run("/t T:\\ONE.ISH"), ARC_OK);
  EXPECT_NE(Output().find("random.bin: ok (9000 bytes)"), std::string::npos) << Output();
  // The first file fails and the second is intact; the command still returns the code of the
  // failure.
  EXPECT_EQ(Run("/t T:\\CUT.ISH T:\\ONE.ISH"), ARC_ARCHIVE_TRUNCATED);
  EXPECT_EQ(Names(""), (std::vector<std::string>{"CUT.ISH", "ONE.ISH"}));
  EXPECT_EQ(Run("/?"), ARC_OK);
  EXPECT_NE(Output().find("/mv=<lines>"), std::string::npos);
}

// Covers both directions: a decoded file and an encoded text meet an existing read-only file of
// the same name. The old contents stay, and no extra file is left beside them.
TEST_F(IshCommands, AReadOnlyFileInTheWayIsKept) {
  CopyFixture("binary_jis8.ish", "IN.ISH");
  drive_.writeFile("random.bin", "keep me");
  // Mode bits do not keep root from writing, so when the tests run as root the refusal has to come
  // from looking at the mode, not from a failed open.
  chmod(drive_.hostPath("random.bin").c_str(), 0444);
  EXPECT_EQ(Run("/q T:\\IN.ISH /f=T:\\"), ARC_READONLY_TARGET);
  EXPECT_EQ(drive_.readFile("random.bin"), "keep me");
  drive_.writeFile("X.TXT", "data");
  drive_.writeFile("X.ish", "old");
  chmod(drive_.hostPath("X.ish").c_str(), 0444);
  EXPECT_EQ(Run("/s T:\\X.TXT /f=T:\\"), ARC_READONLY_TARGET);
  EXPECT_EQ(drive_.readFile("X.ish"), "old");
  EXPECT_EQ(Names(""), (std::vector<std::string>{"IN.ISH", "X.TXT", "X.ish", "random.bin"}));
}

// Writing through the link would change victim.txt outside the target folder. lstat does not
// follow links, so the regular file it reports is the entry itself, now holding the 9000 decoded
// bytes.
TEST_F(IshCommands, ALinkInTheWayIsReplacedNeverWrittenThrough) {
  CopyFixture("binary_nkana.ish", "IN.ISH");
  drive_.makeDir("OUT");
  drive_.writeFile("victim.txt", "untouched");
  ASSERT_EQ(symlink(drive_.hostPath("victim.txt").c_str(), drive_.hostPath("OUT/random.bin").c_str()), 0);
  ASSERT_EQ(Run("/q T:\\IN.ISH /f=T:\\OUT"), ARC_OK) << Output();
  EXPECT_EQ(drive_.readFile("victim.txt"), "untouched");
  struct stat st;
  ASSERT_EQ(lstat(drive_.hostPath("OUT/random.bin").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_size, 9000);
}

// Several ISH texts one after another in a file are decoded as separate items. Names with a
// separator, a drive letter or ".." are passed over one by one, and the command goes on with the
// next item. The code still reports the skipped names although two files were restored.
TEST_F(IshCommands, UnsafeHeaderNamesAreSkippedAndTheRestRestored) {
  std::string text;
  IshEncodeOptions o;
  for (const char* name : {"..\\..\\evil.txt", "good.txt", "c:x", "a/b", "..", "ok\x95\x5C.txt"}) {
    std::vector<std::string> t = EncodeIsh(name, reinterpret_cast<const uint8_t*>("abc"), 3, o);
    text += t.at(0);
  }
  drive_.writeFile("MIX.ISH", text);
  drive_.makeDir("OUT/IN");
  EXPECT_EQ(Run("/q T:\\MIX.ISH /f=T:\\OUT\\IN"), ARC_UNSAFE_PATH) << Output();
  // 表 ends in the byte of a backslash, which is no separator inside the character.
  EXPECT_EQ(Names("OUT/IN"), (std::vector<std::string>{"good.txt", "ok表.txt"}));
  EXPECT_EQ(Names("OUT"), std::vector<std::string>{"IN"});
  EXPECT_NE(Output().find("unsafe file name"), std::string::npos);
}

// The output name is the source name with the extension .ish, which here is the source itself.
// Writing it would destroy the input, so the command is refused and the file keeps its text.
TEST_F(IshCommands, EncodingNeverReplacesItsOwnSource) {
  drive_.writeFile("SELF.ish", "not ish text at all");
  EXPECT_EQ(Run("/s T:\\SELF.ish /f=T:\\"), ARC_CANNOT_WRITE);
  EXPECT_EQ(drive_.readFile("SELF.ish"), "not ish text at all");
  EXPECT_EQ(Names(""), std::vector<std::string>{"SELF.ish"});
}

TEST_F(IshCommands, AFullDiskLeavesNothingHalfWritten) {
  drive_.makeDir("FULL");
  // The mount is tried only as root; anywhere it cannot be made, the test is skipped.
  if (geteuid() != 0 || mount("tmpfs", drive_.hostPath("FULL").c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  // Unmounts in its destructor, so a failed ASSERT that leaves the test early still frees the
  // folder. It is built only after the mount has succeeded and goes out of scope before the
  // fixture removes its drive.
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{drive_.hostPath("FULL")};
  // The 200000 bytes are about three times the 64 KB of the small disk, so neither the encoded
  // text nor the decoded file can fit.
  drive_.writeFile("BIG.DAT", RandomBytes(200000, 4));
  EXPECT_EQ(Run("/s T:\\BIG.DAT /f=T:\\FULL"), ARC_DISK_FULL) << Output();
  EXPECT_TRUE(Names("FULL").empty());
  // Encoded once more onto the sandbox drive, which has room, to give the decoding below a good
  // input.
  ASSERT_EQ(Run("/s T:\\BIG.DAT /f=T:\\"), ARC_OK);
  EXPECT_EQ(Run("/q T:\\BIG.ish /f=T:\\FULL"), ARC_DISK_FULL) << Output();
  EXPECT_TRUE(Names("FULL").empty());
  // The same holds for a volume set: no volume may stay behind.
  EXPECT_EQ(Run("/s T:\\BIG.DAT /f=T:\\FULL /mv=2000"), ARC_DISK_FULL) << Output();
  EXPECT_TRUE(Names("FULL").empty());
}

// Recognition goes by the contents, not by the extension. A missing file and a folder simply give
// false, so a caller need not test for them first.
TEST_F(IshCommands, IshFilesAreRecognised) {
  CopyFixture("text_sjis.ish", "A.ISH");
  drive_.writeFile("B.TXT", std::string(100, '!') + "\n");
  EXPECT_TRUE(IsIshFile(drive_.hostPath("A.ISH")));
  EXPECT_FALSE(IsIshFile(drive_.hostPath("B.TXT")));
  EXPECT_FALSE(IsIshFile(drive_.hostPath("NONE")));
  EXPECT_FALSE(IsIshFile(drive_.host()));
}
