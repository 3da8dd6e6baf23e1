// Host names with the Unicode variants of cp932 characters (what Linux input
// methods write for 〜 − ‖ — ¢ £ ¬ ¦) are shown with the cp932 character and
// reached through it; aliases keep every character cp932 can write.
#include "support/sandbox.h"

#include "tests/platform/dos_helpers.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

using dostest::Names;
using dostest::ReadThroughDos;

// `name` with the four hex digits after its last "~" made "####", so that an
// alias compares with a plain text (cp932 bytes are no regular expression).
std::string MaskHash(std::string name) {
  static const std::regex hash("~[0-9A-F]{4}");
  size_t at = name.rfind('~');
  while (at != std::string::npos) {
    if (std::regex_match(name.substr(at, 5), hash)) return name.replace(at + 1, 4, "####");
    at = at ? name.rfind('~', at - 1) : std::string::npos;
  }
  return name;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// One host character, the cp932 code it is shown as, and a name holding it.
struct VariantCase {
  const char* host;     // UTF-8 host name
  const char* shown;    // cp932 bytes of the listed name
};

const VariantCase kVariants[] = {
    {u8"資料〜最新.txt", "\x8E\x91\x97\xBF\x81\x60\x8D\xC5\x90\x56.txt"},  // WAVE DASH, 0x8160
    {u8"マイナス−.txt", "\x83\x7D\x83\x43\x83\x69\x83\x58\x81\x7C.txt"},   // MINUS SIGN, 0x817C
    {u8"a‖b.txt", "a\x81\x61" "b.txt"},                                       // DOUBLE VERTICAL LINE, 0x8161
    {u8"a—b.txt", "a\x81\x5C" "b.txt"},                                       // EM DASH, 0x815C (trail byte 0x5C)
    {u8"100¢.txt", "100\x81\x91.txt"},                                          // CENT SIGN
    {u8"£5.txt", "\x81\x92" "5.txt"},                                           // POUND SIGN
    {u8"¬x.txt", "\x81\xCA" "x.txt"},                                           // NOT SIGN
    {u8"a¦b.txt", "a\xFA\x55" "b.txt"},                                       // BROKEN BAR, 0xFA55
};

TEST(DosVariantNames, EachVariantIsShownAsItsCp932CharacterAndLeadsBackToTheHostFile) {
  for (const VariantCase& c : kVariants) {
    SCOPED_TRACE(c.host);
    SandboxDrive drive('T');
    drive.writeFile(c.host, "variant");
    std::vector<std::string> names = Names(drive.dos("*.*"), 0x37);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], c.shown) << "host to DOS";
    std::string upper = c.shown;
    upper.replace(upper.size() - 3, 3, "TXT");
    for (const std::string& typed : {std::string(c.shown), upper}) {
      EXPECT_EQ(ReadThroughDos(drive.dos(typed)), "variant") << "DOS to host: " << typed;
      std::string host;
      ASSERT_EQ(HostPathFromDos(drive.dos(typed).c_str(), host), 0u);
      EXPECT_EQ(host, drive.hostPath(c.host));
    }
    char back[DOS_PATH_SIZE];
    ASSERT_TRUE(HostPathToDos(drive.hostPath(c.host), back, sizeof back));
    EXPECT_EQ(std::string(back), drive.dos(c.shown));
    // Writing under the shown name reaches the host file; nothing new appears.
    HFILE file = _lcreat(drive.dos(c.shown).c_str(), 0);
    ASSERT_NE(file, HFILE_ERROR);
    _lwrite(file, "again", 5);
    _lclose(file);
    EXPECT_EQ(drive.readFile(c.host), "again");
    EXPECT_EQ(Names(drive.dos("*.*"), 0x37).size(), 1u);
    // A pattern with the cp932 character finds it too.
    std::string pattern = std::string(c.shown).substr(0, std::string(c.shown).find('.')) + ".*";
    EXPECT_EQ(Names(drive.dos(pattern), 0), std::vector<std::string>{c.shown});
  }
}

TEST(DosVariantNames, InAFolderThatAlsoHoldsTheExactFormTheVariantGetsAnAlias) {
  const std::string exact = u8"資料～最新.txt", variant = u8"資料〜最新.txt";
  const std::string shown = kVariants[0].shown;
  for (bool exactFirst : {true, false}) {
    SCOPED_TRACE(exactFirst ? "exact form made first" : "variant made first");
    SandboxDrive drive('T');
    drive.writeFile(exactFirst ? exact : variant, exactFirst ? "exact" : "variant");
    drive.writeFile(exactFirst ? variant : exact, exactFirst ? "variant" : "exact");
    std::vector<std::string> names = Sorted(Names(drive.dos("*.*"), 0));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], shown) << "the exact form keeps the plain spelling";
    std::string stem = shown.substr(0, shown.size() - 4);
    EXPECT_EQ(MaskHash(names[1]), stem + "~####.txt");
    EXPECT_EQ(ReadThroughDos(drive.dos(names[0])), "exact");
    EXPECT_EQ(ReadThroughDos(drive.dos(names[1])), "variant");
  }
}

TEST(DosVariantNames, TwoVariantsOfOneNameBothGetAliasesWhateverTheirCase) {
  const std::vector<std::string> hosts[] = {
      {u8"a〜−.txt", u8"a～−.txt"},  // neither is exact
      {u8"x〜.TXT", u8"X～.txt"},     // the exact one differs in ASCII case only
  };
  for (const std::vector<std::string>& group : hosts) {
    SCOPED_TRACE(group[0]);
    std::vector<std::string> forward, backward;
    {
      SandboxDrive drive('T');
      for (const std::string& h : group) drive.writeFile(h, h);
      forward = Sorted(Names(drive.dos("*.*"), 0));
      for (const std::string& name : forward) {
        std::string host;
        ASSERT_EQ(HostPathFromDos(drive.dos(name).c_str(), host), 0u) << name;
        EXPECT_EQ(ReadThroughDos(drive.dos(name)), host.substr(host.rfind('/') + 1));
      }
    }
    {
      SandboxDrive drive('T');
      for (auto it = group.rbegin(); it != group.rend(); ++it) drive.writeFile(*it, *it);
      backward = Sorted(Names(drive.dos("*.*"), 0));
    }
    ASSERT_EQ(forward.size(), 2u);
    EXPECT_EQ(forward, backward) << "the folder's order never matters";
    size_t aliases = std::count_if(forward.begin(), forward.end(),
                                   [](const std::string& n) { return n.find('~') != std::string::npos; });
    std::string exact;
    bool oneExact = std::any_of(group.begin(), group.end(),
                                [&](const std::string& h) { return Utf8ToCp932Exact(h, exact); });
    EXPECT_EQ(aliases, oneExact ? 1u : 2u);
  }
}

// Host names with characters cp932 has no form for, and the alias each gets.
TEST(DosVariantNames, AliasesKeepEveryCharacterCp932CanWrite) {
  const struct {
    const char* host;
    std::string alias;  // cp932 bytes, "####" for the hash
  } cases[] = {
      {u8"名前😀.txt", sj(u8"名前") + "_~####.txt"},
      {u8"한국어とかな.txt", "___" + sj(u8"とかな") + "~####.txt"},
      {u8"Ελληνικά.doc", sj(u8"Ελληνικ") + "_~####.doc"},
      {u8"資料〜😀.txt", sj(u8"資料～") + "_~####.txt"},  // a variant and a stranger
      {u8"¥100.txt", "_100~####.txt"},                     // never a backslash
      {u8"😀", "_~####"},
      {u8".隠し😀", sj(u8".隠し") + "_~####"},               // a leading dot starts no extension
      {u8"表😀.ソ", sj(u8"表") + "_~####." + sj(u8"ソ")},   // trail bytes 0x5C stay characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    SandboxDrive drive('T');
    drive.writeFile(c.host, c.host);
    std::vector<std::string> names = Names(drive.dos("*.*"), 0x37);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(MaskHash(names[0]), c.alias);
    EXPECT_EQ(ReadThroughDos(drive.dos(names[0])), c.host);
    char back[DOS_PATH_SIZE];
    ASSERT_TRUE(HostPathToDos(drive.hostPath(c.host), back, sizeof back));
    EXPECT_EQ(std::string(back), drive.dos(names[0]));
  }
  // Names cp932 writes whole stay as they are.
  SandboxDrive drive('T');
  drive.writeFile(u8"Привет.txt");
  EXPECT_EQ(Names(drive.dos("*.*"), 0), std::vector<std::string>{sj(u8"Привет.txt")});
}

TEST(DosVariantNames, NameConversionTakesOnlyTheWellKnownVariants) {
  const struct {
    const char* utf8;
    NameConversion result;
    const char* cp932;
  } cases[] = {
      {u8"～", NameConversion::Exact, "\x81\x60"},
      {u8"〜", NameConversion::Variant, "\x81\x60"},
      {u8"−", NameConversion::Variant, "\x81\x7C"},
      {u8"‖", NameConversion::Variant, "\x81\x61"},
      {u8"—", NameConversion::Variant, "\x81\x5C"},
      {u8"¢£¬", NameConversion::Variant, "\x81\x91\x81\x92\x81\xCA"},
      {u8"¥", NameConversion::Replaced, "_"},   // a one-way form: 0x5C would be a backslash
      {u8"‾", NameConversion::Replaced, "_"},   // OVERLINE would read back as "~"
      {u8"é😀", NameConversion::Replaced, "__"},
      {"a\xFF", NameConversion::Replaced, "a_"},
  };
  for (const auto& c : cases) {
    std::string cp932;
    EXPECT_EQ(Utf8ToCp932Name(c.utf8, cp932), c.result) << c.utf8;
    EXPECT_EQ(cp932, c.cp932) << c.utf8;
  }
}

}  // namespace
