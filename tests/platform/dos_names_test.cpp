// Host names in the DOS view: Japanese names both ways, aliases for names that
// cp932 cannot hold, case-insensitive resolution and cp932's duplicate codes.
#include "support/sandbox.h"

#include "tests/platform/dos_helpers.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/kernel.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>

namespace {

using dostest::Names;
using dostest::ReadThroughDos;

std::string Basename(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The only name a folder lists (the fixtures below hold one file each).
std::string OnlyName(const SandboxDrive& drive) {
  std::vector<std::string> names = Names(drive.dos("*.*"), 0x37);
  return names.size() == 1 ? names[0] : "<" + std::to_string(names.size()) + " names>";
}

TEST(DosNames, JapaneseNamesRoundTripBetweenHostAndDos) {
  // 表 and ソ end in the trail byte 0x5C; ｶﾅ is half-width; ① and 髙 are NEC and IBM extensions.
  const char* names[] = {u8"表.TXT", u8"ｶﾅ.txt", u8"①②.dat", u8"ソ能.doc", u8"髙﨑の資料.txt"};
  for (const char* utf8 : names) {
    std::string name = utf8;
    SCOPED_TRACE(name);
    SandboxDrive drive('T');
    drive.writeFile(name, "content");
    std::string dos = drive.dos(sj(name));

    EXPECT_EQ(OnlyName(drive), sj(name)) << "host to DOS";
    EXPECT_EQ(ReadThroughDos(dos), "content") << "DOS to host";
    std::string host;
    ASSERT_EQ(HostPathFromDos(dos.c_str(), host), 0u);
    EXPECT_EQ(host, drive.hostPath(name));
    char back[DOS_PATH_SIZE];
    ASSERT_TRUE(HostPathToDos(drive.hostPath(name), back, sizeof back));
    EXPECT_EQ(std::string(back), dos);
  }
}

TEST(DosNames, ATrailByte5CIsNeverASeparator) {
  SandboxDrive drive('T');
  drive.makeDir(u8"表");
  drive.writeFile(u8"表/ソ.TXT", "deep");
  std::string path = drive.dos(sj(u8"表") + "\\" + sj(u8"ソ.TXT"));
  EXPECT_EQ(ReadThroughDos(path), "deep");
  ASSERT_EQ(_dos_mkdir(drive.dos(sj(u8"表") + "\\" + sj(u8"新しい表")).c_str()), 0u);
  EXPECT_TRUE(drive.exists(u8"表/新しい表"));
  EXPECT_EQ(Names(drive.dos(sj(u8"表") + "\\*.*"), 0x10).size(), 4u);  // ".", "..", the file, the folder
}

// Host names that cp932 cannot hold, and the alias each one gets.
struct AliasCase {
  const char* what;
  std::string host;
  const char* alias;  // a regular expression
};

TEST(DosNames, NamesWithoutACp932FormAreFoundOpenedRenamedAndDeletedByAlias) {
  const AliasCase cases[] = {
      {"accented letter", u8"café.txt", "caf_~99E1\\.txt"},
      {"Korean", u8"한국어.txt", "___~6E8E\\.txt"},
      {"invalid UTF-8", "a\xFF.bin", "a_~EAAD\\.bin"},
      {"backslash", "a\\b.txt", "a_b~[0-9A-F]{4}\\.txt"},
      {"control character", "tab\there", "tab_here~[0-9A-F]{4}"},
  };
  for (const AliasCase& c : cases) {
    SCOPED_TRACE(c.what);
    SandboxDrive drive('T');
    drive.writeFile(c.host, c.what);
    std::string alias = OnlyName(drive);
    EXPECT_TRUE(std::regex_match(alias, std::regex(c.alias))) << alias;
    EXPECT_EQ(ReadThroughDos(drive.dos(alias)), c.what);
    std::string lower = alias;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_EQ(ReadThroughDos(drive.dos(lower)), c.what) << "aliases ignore case";

    ASSERT_EQ(_dos_rename(drive.dos(alias).c_str(), drive.dos("PLAIN.TXT").c_str()), 0u);
    EXPECT_FALSE(drive.exists(c.host));
    EXPECT_EQ(drive.readFile("PLAIN.TXT"), c.what);
    ASSERT_EQ(_dos_rename(drive.dos("PLAIN.TXT").c_str(), drive.dos("OTHER.TXT").c_str()), 0u);

    drive.writeFile(c.host, "again");
    std::vector<std::string> all = Names(drive.dos("*.*"), 0);
    ASSERT_EQ(all.size(), 2u);
    alias = all[0] == "OTHER.TXT" ? all[1] : all[0];
    ASSERT_EQ(_dos_delete(drive.dos(alias).c_str()), 0u);
    EXPECT_FALSE(drive.exists(c.host));
    EXPECT_TRUE(drive.exists("OTHER.TXT"));
  }
}

TEST(DosNames, NothingIsCreatedUnderAnAliasSpelling) {
  SandboxDrive drive('T');
  drive.writeFile(u8"café.txt", "old");
  std::string alias = OnlyName(drive);
  // Creating through the alias reaches the host file, never a new "CAF~..." file.
  HFILE file = _lcreat(drive.dos(alias).c_str(), 0);
  ASSERT_NE(file, HFILE_ERROR);
  _lwrite(file, "new", 3);
  _lclose(file);
  EXPECT_EQ(drive.readFile(u8"café.txt"), "new");
  EXPECT_EQ(Names(drive.dos("*.*"), 0x37).size(), 1u);
  EXPECT_EQ(_dos_mkdir(drive.dos(alias).c_str()), (unsigned)ERROR_ACCESS_DENIED);
  // Renaming an alias to itself in another case keeps the host name.
  std::string lower = alias;
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  EXPECT_EQ(_dos_rename(drive.dos(alias).c_str(), drive.dos(lower).c_str()), 0u);
  EXPECT_TRUE(drive.exists(u8"café.txt"));
}

// alias -> host name, for every entry of the drive's root shown under an alias.
std::map<std::string, std::string> AliasMap(const SandboxDrive& drive) {
  std::map<std::string, std::string> map;
  for (const std::string& name : Names(drive.dos("*.*"), 0x37)) {
    std::string host;
    if (HostPathFromDos(drive.dos(name).c_str(), host) != 0 || Basename(host) == name) continue;
    map[name] = Basename(host);
  }
  return map;
}

TEST(DosNames, AliasesAreStableAcrossScansAndIndependentOfCreationOrder) {
  // Same stem and extension for all, and a plain file that takes the first
  // choice of one alias, so that clashes must be resolved.
  std::vector<std::string> hosts = {u8"résumé.doc", u8"résumé2.doc", u8"résumé3.doc", u8"ré.doc", "r\xE9.doc"};
  std::map<std::string, std::string> first;
  {
    SandboxDrive probe('T');
    probe.writeFile(hosts[0]);
    first = AliasMap(probe);
  }
  ASSERT_EQ(first.size(), 1u);
  std::string squatter = first.begin()->first;  // what résumé.doc is called when alone

  std::map<std::string, std::string> forward, backward, again;
  {
    SandboxDrive drive('T');
    drive.writeFile(squatter, "plain");
    for (const std::string& h : hosts) drive.writeFile(h);
    forward = AliasMap(drive);
    again = AliasMap(drive);
    EXPECT_EQ(ReadThroughDos(drive.dos(squatter)), "plain") << "a real name keeps its spelling";
  }
  {
    SandboxDrive drive('T');
    for (auto it = hosts.rbegin(); it != hosts.rend(); ++it) drive.writeFile(*it);
    drive.writeFile(squatter, "plain");
    backward = AliasMap(drive);
  }
  EXPECT_EQ(forward.size(), hosts.size());
  EXPECT_EQ(forward, again);
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(forward.count(squatter), 0u) << "the clash moved résumé.doc to another alias";
}

// Which host file a typed spelling reaches when several differ only in case.
TEST(DosNames, ResolutionPrefersTheExactSpellingThenByteOrder) {
  SandboxDrive drive('T');
  drive.writeFile("readme.txt", "lower");
  drive.writeFile("README.TXT", "upper");
  drive.writeFile("ReadMe.Txt", "mixed");
  const struct {
    const char* typed;
    const char* content;
  } cases[] = {
      {"readme.txt", "lower"},
      {"README.TXT", "upper"},
      {"ReadMe.Txt", "mixed"},
      {"rEADME.txt", "upper"},  // no exact spelling: "README.TXT" sorts first
  };
  for (const auto& c : cases) EXPECT_EQ(ReadThroughDos(drive.dos(c.typed)), c.content) << c.typed;
  EXPECT_EQ(Names(drive.dos("*.*"), 0).size(), 3u);
}

TEST(DosNames, CaseInsensitiveResolutionReachesFoldersAndFiles) {
  SandboxDrive drive('T');
  drive.makeDir("Work/Sub");
  drive.writeFile("Work/Sub/Data.Bin", "x");
  std::string host;
  ASSERT_EQ(HostPathFromDos(drive.dos("WORK\\SUB\\DATA.BIN").c_str(), host), 0u);
  EXPECT_EQ(host, drive.hostPath("Work/Sub/Data.Bin"));
  char full[DOS_PATH_SIZE];
  ASSERT_EQ(_dos_fullpath(full, drive.dos("work\\sub\\data.bin").c_str(), sizeof full), 0u);
  EXPECT_EQ(std::string(full), drive.dos("Work\\Sub\\Data.Bin")) << "existing parts in host spelling";
}

TEST(DosNames, DuplicateCp932CodesCompareAsUnicode) {
  {
    // WAVE DASH converts to 0x8160, which reads back as FULLWIDTH TILDE: with
    // the tilde's file beside it, that file keeps the name and the wave dash's
    // takes an alias. Both stay reachable.
    SandboxDrive drive('T');
    drive.writeFile(u8"a〜b.txt", "wave");
    drive.writeFile(u8"a～b.txt", "tilde");
    std::vector<std::string> names = Names(drive.dos("*.*"), 0);
    ASSERT_EQ(names.size(), 2u);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names[0], "a\x81\x60" "b.txt");
    EXPECT_TRUE(std::regex_match(names[1], std::regex("a\x81\x60" "b~[0-9A-F]{4}\\.txt"))) << names[1];
    EXPECT_EQ(ReadThroughDos(drive.dos(names[0])), "tilde");
    EXPECT_EQ(ReadThroughDos(drive.dos(names[1])), "wave");
  }
  {
    // An NEC-selected IBM code (0xED40) and its IBM twin (0xFA5C) name one file.
    SandboxDrive drive('T');
    drive.writeFile(u8"纊.txt", "same");
    EXPECT_EQ(ReadThroughDos(drive.dos("\xED\x40.txt")), "same");
    EXPECT_EQ(ReadThroughDos(drive.dos("\xFA\x5C.txt")), "same");
    EXPECT_EQ(Names(drive.dos("\xED\x40.*"), 0).size(), 1u) << "wildcards compare them too";
  }
}

TEST(DosNames, TheLongestHostNamesAreShownAsTheyAre) {
  // Linux names stop at 255 bytes, and a cp932 name is never longer than its
  // UTF-8 form, so every convertible host name fits the 261-byte limit.
  SandboxDrive drive('T');
  std::string ascii = std::string(251, 'L') + ".txt";
  drive.writeFile(ascii, "long");
  std::string kanji;
  for (int i = 0; i < 85; ++i) kanji += u8"漢";
  drive.writeFile(kanji, "wide");
  std::vector<std::string> names = Names(drive.dos("*.*"), 0);
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], ascii);
  EXPECT_EQ(names[1], sj(kanji));
  EXPECT_EQ(ReadThroughDos(drive.dos(ascii)), "long");
  EXPECT_EQ(ReadThroughDos(drive.dos(sj(kanji))), "wide");
}

TEST(DosNames, ANameWithoutAnExactHostFormIsNeverCreated) {
  SandboxDrive drive('T');
  auto before = dostest::Snapshot(drive.host());
  // 0x80 is no cp932 character; 0x8540 is an unassigned double-byte code.
  for (const char* bad : {"\x80.TXT", "\x85\x40.TXT"}) {
    EXPECT_EQ(_dos_mkdir(drive.dos(bad).c_str()), (unsigned)ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(_lcreat(drive.dos(bad).c_str(), 0), HFILE_ERROR);
  }
  EXPECT_EQ(dostest::Snapshot(drive.host()), before);
}

}  // namespace

// A typed spelling that names no host entry exactly is looked up in the
// folder's names, which the layer keeps between lookups: every change made
// behind its back (by another program, here the host calls) must show at the
// next lookup, on the usual disk and on a tmpfs alike.
TEST(DosNames, ALookupAfterTheFolderChangedBehindTheLayersBackSeesTheChange) {
  namespace fs = std::filesystem;
  for (const std::string& parent : {std::string(), std::string("/dev/shm")}) {
    if (!parent.empty() && !fs::is_directory(parent)) continue;
    SandboxDrive drive('T', parent);
    drive.makeDir("Box");
    drive.writeFile("Box/other.txt");
    const std::string box = drive.hostPath("Box");
    const struct {
      const char* step;
      std::function<void()> change;
      const char* resolved;  // the host name "box\\data.txt" resolves to
    } steps[] = {
        {"nothing there yet", [] {}, "data.txt"},
        {"another program makes DATA.TXT", [&] { drive.writeFile("Box/DATA.TXT", "1"); }, "DATA.TXT"},
        {"it renames it Data.Txt", [&] { fs::rename(box + "/DATA.TXT", box + "/Data.Txt"); }, "Data.Txt"},
        {"it adds DaTa.TxT, which sorts first", [&] { drive.writeFile("Box/DaTa.TxT"); }, "DaTa.TxT"},
        {"it removes both", [&] { fs::remove(box + "/DaTa.TxT"); fs::remove(box + "/Data.Txt"); }, "data.txt"},
        {"the folder is replaced by another holding DATA.txt",
         [&] {
           fs::rename(box, drive.hostPath("Old"));
           drive.makeDir("Box");
           drive.writeFile("Box/DATA.txt");
         },
         "DATA.txt"},
        {"a file moves in from elsewhere",
         [&] {
           fs::remove(box + "/DATA.txt");
           fs::rename(drive.hostPath("Old/other.txt"), box + "/dAtA.TXT");
         },
         "dAtA.TXT"},
    };
    for (const auto& s : steps) {
      s.change();
      std::string host;
      ASSERT_EQ(HostPathFromDos(drive.dos("box\\data.txt").c_str(), host), 0u) << s.step;
      EXPECT_EQ(host, box + "/" + s.resolved) << s.step << (parent.empty() ? "" : " on " + parent);
      // Lookups of other missing names in the same folder keep it listed.
      HostPathFromDos(drive.dos("box\\missing.txt").c_str(), host);
    }
  }
}

// Resolving a path remembers the folder it reached by exact names: whatever
// happens to a folder along that path behind the layer's back (renamed to
// another case, so only the case-blind match reaches it; replaced; replaced
// by a link; the drive's own folder replaced; a file system mounted on it)
// shows at the next resolution.
TEST(DosNames, APathResolvedAgainAfterAFolderOnItChangedReachesWhatIsThereNow) {
  namespace fs = std::filesystem;
  for (const std::string& parent : {std::string(), std::string("/dev/shm")}) {
    if (!parent.empty() && !fs::is_directory(parent)) continue;
    SandboxDrive drive('T', parent);
    const std::string root = drive.host();
    const std::string moved = root + ".moved";
    fs::create_directories(root + "/A/B/C");
    drive.writeFile("A/B/C/F.TXT", "first");
    bool mounted = false;
    const struct {
      const char* step;
      std::function<void()> change;
      const char* content;  // what T:\A\B\C\F.TXT reads then
    } steps[] = {
        {"as made", [] {}, "first"},
        {"C renamed c", [&] { fs::rename(root + "/A/B/C", root + "/A/B/c"); }, "first"},
        {"B renamed b", [&] { fs::rename(root + "/A/B", root + "/A/b"); }, "first"},
        {"A renamed a", [&] { fs::rename(root + "/A", root + "/a"); }, "first"},
        {"a replaced by another A",
         [&] {
           fs::rename(root + "/a", root + "/a.old");
           fs::create_directories(root + "/A/B/C");
           drive.writeFile("A/B/C/F.TXT", "second");
         },
         "second"},
        {"C replaced by a link to another folder",
         [&] {
           fs::create_directories(root + "/ELSE");
           drive.writeFile("ELSE/f.txt", "linked");
           fs::remove_all(root + "/A/B/C");
           fs::create_directory_symlink(root + "/ELSE", root + "/A/B/C");
         },
         "linked"},
        {"the drive's folder itself replaced",
         [&] {
           fs::rename(root, moved);
           fs::create_directories(root + "/A/B/C");
           drive.writeFile("A/B/C/F.TXT", "new drive");
         },
         "new drive"},
        {"a file system mounted on B, holding c",
         [&] {
           mounted = mount("tmpfs", (root + "/A/B").c_str(), "tmpfs", 0, "size=1m") == 0;
           if (mounted) {
             fs::create_directories(root + "/A/B/c");
             drive.writeFile("A/B/c/F.TXT", "mounted");
           }
         },
         "mounted"},
        {"and unmounted again", [&] { if (mounted) umount2((root + "/A/B").c_str(), MNT_DETACH); }, "new drive"},
    };
    for (const auto& s : steps) {
      // Read first, so the path is remembered before the change.
      ReadThroughDos(drive.dos("A\\B\\C\\F.TXT"));
      s.change();
      if (std::string(s.step).find("mounted") != std::string::npos && !mounted) continue;  // not allowed here
      EXPECT_EQ(ReadThroughDos(drive.dos("A\\B\\C\\F.TXT")), s.content) << s.step << " " << parent;
    }
    fs::remove_all(moved);
  }
}
