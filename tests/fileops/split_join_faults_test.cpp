// Split and join under faults, every tree compared byte for byte afterwards:
// a fixed target without room refused before anything is written, a
// removable one whose disk is not changed, the stop button in the middle of
// a piece with an earlier split in the target, a split and a join into a
// file system that fills up, and the process killed at random moments of a
// split over an earlier one and of a join.
#include "tree_fixture.h"

#include "fileops/split_join.h"
#include "fileops/split_texts.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cstdio>
#include <chrono>
#include <random>
#include <string>

namespace {

using namespace fileops_test;
using namespace split_text;

class SplitJoinFaults : public OperationTest {
 protected:
  // Every file of `tree` that is not `spared` is a whole piece of `source`:
  // its bytes are those at its counter's offset.
  static void ExpectWholePieces(const Tree& tree, const std::string& source, int64_t pieceSize,
                                const std::string& spared = "") {
    for (const auto& [name, bytes] : tree) {
      if (name == spared) continue;
      ASSERT_EQ(name.substr(0, 4), "BIG.") << name;
      size_t counter = std::stoul(name.substr(4));
      size_t at = counter * static_cast<size_t>(pieceSize);
      ASSERT_LT(at, source.size()) << name;
      EXPECT_TRUE(bytes == source.substr(at, std::min<size_t>(pieceSize, source.size() - at))) << "a partial piece " << name;
    }
  }
};

TEST_F(SplitJoinFaults, AFixedTargetWithoutRoomIsRefusedBeforeAnythingIsWritten) {
  SmallTmpfs small(sandbox, "small", 1 << 20);
  if (!small.mounted()) GTEST_SKIP() << "mounting a tmpfs was refused";
  WriteAll(Host("src/BIG.DAT"), Pattern(2 << 20, 1));
  EXPECT_NE(SplitOne(ui, Dos("src/BIG.DAT").c_str(), Dos("small").c_str(), 512 << 10, true), OUT_DONE);
  ASSERT_FALSE(ui.boxes.empty());
  char text[100];
  std::snprintf(text, sizeof text, kSplitDriveNoRoom, 'T');
  EXPECT_EQ(ui.boxes.back().text, text);
  EXPECT_TRUE(ReadTree(small.path()).empty());
}

TEST_F(SplitJoinFaults, ARemovableDiskNotChangedEndsTheSplitWithWholePiecesAndNoInformationFile) {
  SmallTmpfs floppy(sandbox, "floppy", 1 << 20);
  if (!floppy.mounted()) GTEST_SKIP() << "mounting a tmpfs was refused";
  SandboxDrive drive{'U'};
  HostMapDrive('U', floppy.path(), DriveKind::Removable);
  const std::string source = Pattern(3 << 20, 2);
  WriteAll(Host("src/BIG.DAT"), source);
  int asked = 0;
  ui.onAsk = [&](const ScriptedOperationUi::Box& box) {
    ++asked;
    EXPECT_EQ(box.style, 117u);
    return IDCANCEL;
  };
  EXPECT_NE(SplitOne(ui, Dos("src/BIG.DAT").c_str(), "U:\\", 600 << 10, true) & OUT_STOP, 0u);
  EXPECT_EQ(asked, 1);
  Tree written = ReadTree(floppy.path());
  EXPECT_EQ(written.size(), 1u);
  ExpectWholePieces(written, source, 600 << 10);
  EXPECT_TRUE(ReadAll(Host("src/BIG.DAT")) == source);
}

TEST_F(SplitJoinFaults, AStopInTheMiddleOfAPieceKeepsTheEarlierSplitsInformationFile) {
  const std::string older = Pattern(3 << 20, 3);
  WriteAll(Host("src/BIG.DAT"), older);
  fs::create_directories(Host("out"));
  ASSERT_EQ(SplitOne(ui, Dos("src/BIG.DAT").c_str(), Dos("out").c_str(), 1 << 20, false), OUT_DONE);
  const std::string info = ReadAll(Host("out/BIG.DIV"));
  // A new version, split over the old pieces and stopped in its second piece.
  const std::string newer = Pattern(20 << 20, 4);
  WriteAll(Host("src/BIG.DAT"), newer);
  ui.onConflict = [](ConflictQuestion& q) {
    q.method = OW_ALWAYS;
    return true;
  };
  ui.stopAtFileProgress = ui.fileProgressCalls + 4;  // in the second piece
  EXPECT_NE(SplitOne(ui, Dos("src/BIG.DAT").c_str(), Dos("out").c_str(), 8 << 20, false) & OUT_STOP, 0u);
  EXPECT_EQ(ui.boxes.back().text, kStopSplitQuestion);
  EXPECT_EQ(ReadAll(Host("out/BIG.DIV")), info);
  Tree out = ReadTree(Host("out"));
  // BIG.000 is the new first piece, whole; BIG.001 and BIG.002 the old ones.
  EXPECT_TRUE(out["BIG.000"] == newer.substr(0, 8 << 20));
  EXPECT_TRUE(out["BIG.001"] == older.substr(1 << 20, 1 << 20));
  EXPECT_TRUE(out["BIG.002"] == older.substr(2 << 20, 1 << 20));
  EXPECT_EQ(out.size(), 4u);
}

TEST_F(SplitJoinFaults, AJoinIntoAFileSystemThatFillsUpLeavesItAsItWas) {
  SmallTmpfs small(sandbox, "small", 3 << 20);
  if (!small.mounted()) GTEST_SKIP() << "mounting a tmpfs was refused";
  WriteAll(Host("src/BIG.DAT"), Pattern(5 << 20, 5));
  fs::create_directories(Host("out"));
  ASSERT_EQ(SplitOne(ui, Dos("src/BIG.DAT").c_str(), Dos("out").c_str(), 1 << 20, false), OUT_DONE);
  WriteAll(small.path() + "/KEEP.TXT", "kept");
  Tree before = ReadTree(small.path());
  ui.boxes.clear();
  EXPECT_FALSE(JoinDivided(ui, Dos("out").c_str(), "BIG.DIV", Dos("small").c_str()));
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ReadTree(small.path()), before);
  // The room the unnamed file took is free again.
  struct statvfs room {};
  ASSERT_EQ(statvfs(small.path().c_str(), &room), 0);
  EXPECT_GT(room.f_bavail * room.f_frsize, size_t{2} << 20);
}

TEST_F(SplitJoinFaults, KilledAtRandomMomentsOfASplitAndOfAJoinNoFileIsPartial) {
  const std::string older = Pattern(6 << 20, 6);
  WriteAll(Host("src/BIG.DAT"), older);
  fs::create_directories(Host("out"));
  ASSERT_EQ(SplitOne(ui, Dos("src/BIG.DAT").c_str(), Dos("out").c_str(), 2 << 20, false), OUT_DONE);
  const Tree earlier = ReadTree(Host("out"));
  const std::string newer = Pattern(24 << 20, 7);
  WriteAll(Host("src/BIG.DAT"), newer);
  auto split = [&] {
    ScriptedOperationUi quiet;
    quiet.onConflict = [](ConflictQuestion& q) {
      q.method = OW_ALWAYS;
      return true;
    };
    quiet.onAsk = [](const ScriptedOperationUi::Box&) { return IDYES; };
    SplitOne(quiet, Dos("src/BIG.DAT").c_str(), Dos("out").c_str(), 2 << 20, false);
  };
  auto reset = [&] {
    fs::remove_all(Host("out"));
    for (const auto& [name, bytes] : earlier) WriteAll(Host("out/" + name), bytes);
  };
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(KillAfter(std::chrono::seconds(20), split));
  auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::mt19937 rng(19);
  for (int moment = 0; moment < 25; ++moment) {
    reset();
    auto delay = std::chrono::microseconds(std::uniform_int_distribution<long>(0, whole.count())(rng));
    KillAfter(delay, split);
    Tree out = ReadTree(Host("out"));
    // The information file is the old one or the new one, whole; every piece
    // is an old or a new one, whole.
    std::string info = out["BIG.DIV"];
    ASSERT_TRUE(info == earlier.at("BIG.DIV") || info.find("25165824    ") != std::string::npos) << moment;
    for (const auto& [name, bytes] : out) {
      // A replacing rename killed half-way leaves the layer's temporary,
      // which the next start-up sweeps away.
      if (name == "BIG.DIV" || name.compare(0, 4, ".~kv") == 0) continue;
      ASSERT_EQ(name.substr(0, 4), "BIG.") << name;
      size_t at = std::stoul(name.substr(4)) * (2u << 20);
      bool isOld = earlier.count(name) && bytes == earlier.at(name);
      bool isNew = at < newer.size() && bytes == newer.substr(at, 2u << 20);
      ASSERT_TRUE(isOld || isNew) << "a partial piece " << name << " at moment " << moment;
    }
    ASSERT_TRUE(ReadAll(Host("src/BIG.DAT")) == newer);
  }

  // The join of the whole new split, killed: nothing or the whole file.
  fs::remove_all(Host("out"));
  fs::create_directories(Host("out"));
  ASSERT_TRUE(KillAfter(std::chrono::seconds(20), split));
  fs::create_directories(Host("back"));
  auto join = [&] {
    ScriptedOperationUi quiet;
    JoinDivided(quiet, Dos("out").c_str(), "BIG.DIV", Dos("back").c_str());
  };
  started = std::chrono::steady_clock::now();
  ASSERT_TRUE(KillAfter(std::chrono::seconds(20), join));
  whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  ASSERT_TRUE(ReadAll(Host("back/BIG.DAT")) == newer);
  for (int moment = 0; moment < 25; ++moment) {
    fs::remove_all(Host("back"));
    fs::create_directories(Host("back"));
    auto delay = std::chrono::microseconds(std::uniform_int_distribution<long>(0, whole.count())(rng));
    KillAfter(delay, join);
    Tree back = ReadTree(Host("back"));
    ASSERT_LE(back.size(), 1u);
    if (!back.empty()) {
      ASSERT_TRUE(back["BIG.DAT"] == newer) << "a partial join at moment " << moment;
    }
  }
}

// Room enough when the split asks, then another writer fills the file
// system: the short write is reported, the pieces named are whole ones, and
// no information file claims a split that is not there.
TEST_F(SplitJoinFaults, AFixedTargetThatFillsDuringTheSplitIsReportedAndNamesNoPartialPiece) {
  SmallTmpfs small(sandbox, "small", 4 << 20);
  if (!small.mounted()) GTEST_SKIP() << "mounting a tmpfs was refused";
  const std::string source = Pattern(3 << 20, 8);
  WriteAll(Host("src/BIG.DAT"), source);
  bool filled = false;
  ui.onPoll = [&] {
    if (filled || ui.fileProgressCalls < 2) return false;
    filled = true;
    std::FILE* filler = std::fopen((small.path() + "/FILL").c_str(), "wb");
    const std::string block(64 << 10, 'F');
    while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    if (filler) std::fclose(filler);
    return false;
  };
  EXPECT_NE(SplitOne(ui, Dos("src/BIG.DAT").c_str(), Dos("small").c_str(), 1 << 20, true), OUT_DONE);
  EXPECT_TRUE(filled);
  EXPECT_FALSE(ui.boxes.empty());
  Tree written = ReadTree(small.path());
  EXPECT_EQ(written.count("BIG.DIV"), 0u);
  EXPECT_EQ(written.count("BIG.BAT"), 0u);
  ExpectWholePieces(written, source, 1 << 20, "FILL");
  EXPECT_TRUE(ReadAll(Host("src/BIG.DAT")) == source);
}

}  // namespace
