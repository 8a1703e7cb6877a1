// KPatience's statistics and deck read from its settings file, including files the
// game never wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "tables/kpat/KPatSettings.h"

namespace {

// Unknown is kept apart from zero: zero means that no game was recorded, unknown that a value is
// there but cannot be used.
constexpr std::optional<int> kUnknown = std::nullopt;

struct CountsCase {
  const char* name;
  const char* kpatrc;
  std::optional<int> played;
  std::optional<int> won;
};

class FreeCellCounts : public testing::TestWithParam<CountsCase> {};

// The two counts are checked separately, as one bad value must not spoil the other: with total30=4
// and won30=yes, played is 4 and won is unknown.
TEST_P(FreeCellCounts, ReadsPlayedAndWon) {
  const kpat::GameCounts counts = kpat::readSettings(GetParam().kpatrc).freeCell;
  EXPECT_EQ(counts.played, GetParam().played);
  EXPECT_EQ(counts.won, GetParam().won);
}

// A key that is absent from [Scores] counts as 0, while one whose value is not plain digits within
// int is unknown, so even -0 and an empty value are unknown. Keys must match whole: total3 and
// total300 are not total30. Of two total30 lines the first holds, giving 2 and not 9, and
// 2147483647 is the largest count accepted.
INSTANTIATE_TEST_SUITE_P(
    Settings, FreeCellCounts,
    testing::Values(
        CountsCase{"NothingWrittenYet", "", 0, 0},
        CountsCase{"AsTheGameWritesThem",
                   "[General Settings]\nCardname=svg-standard\n\n[Scores]\nloss30=2\nmaxloss30=2\ntotal30=7\n"
                   "won30=5\nwinstreak30=1\n",
                   7, 5},
        CountsCase{"OnlyAGameLost", "[Scores]\nloss30=1\ntotal30=1\n", 1, 0},
        CountsCase{"OtherGamesCountsOnly", "[Scores]\ntotal3=4\nwon3=4\ntotal300=9\nwon300=9\n", 0, 0},
        CountsCase{"CountsInAnotherGroup", "[General Settings]\ntotal30=4\nwon30=3\n[Scores]\n", 0, 0},
        CountsCase{"BlanksAndCarriageReturns", "[Scores]\r\n total30 = 12 \r\nwon30=\t3\r\n", 12, 3},
        CountsCase{"FirstOfTwoValues", "[Scores]\ntotal30=2\ntotal30=9\nwon30=1\n", 2, 1},
        CountsCase{"Words", "[Scores]\ntotal30=many\nwon30=two\n", kUnknown, kUnknown},
        CountsCase{"Negative", "[Scores]\ntotal30=-1\nwon30=-0\n", kUnknown, kUnknown},
        CountsCase{"TrailingJunk", "[Scores]\ntotal30=3x\nwon30=2.5\n", kUnknown, kUnknown},
        CountsCase{"SignedAndEmpty", "[Scores]\ntotal30=+3\nwon30=\n", kUnknown, kUnknown},
        CountsCase{"BeyondInt", "[Scores]\ntotal30=99999999999999999999\nwon30=2147483647\n", kUnknown,
                   2147483647},
        CountsCase{"OneBadOneGood", "[Scores]\ntotal30=4\nwon30=yes\n", 4, kUnknown},
        CountsCase{"BinaryBytes", "[Scores]\ntotal30=1\xff\nwon30=\xff\xfe\n", kUnknown, kUnknown}),
    [](const testing::TestParamInfo<CountsCase>& info) { return std::string(info.param.name); });

// The last check gives a deck name that climbs out of its folder; the default deck must come back
// in its place.
TEST(KPatSettings, ReadsTheDeckWithTheCounts) {
  const kpat::Settings s = kpat::readSettings("[General Settings]\nCardname=svg-penguins\n[Scores]\ntotal30=1\n");
  EXPECT_EQ(s.deck, "svg-penguins");
  EXPECT_EQ(s.freeCell.played, 1);
  EXPECT_EQ(kpat::readSettings("[General Settings]\nCardname=../x\n").deck, "svg-oxygen-air");
}

// Files: one the game has not written yet, one it wrote, and paths that are no file.
TEST(KPatSettingsFile, MissingFileIsNoGamesButUnreadableIsUnknown) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / "kpatsettings";
  // What an earlier run left behind is cleared first, so that the file named absent really is
  // absent.
  fs::remove_all(dir);
  fs::create_directories(dir / "kpatrc-folder");
  // The temporary stream is closed at the end of this statement, so the text is on disk before it
  // is read.
  std::ofstream(dir / "kpatrc") << "[General Settings]\nCardname=svg-standard\n[Scores]\ntotal30=3\nwon30=2\n";

  // A missing file reads like an empty one: the default deck and zero games, not unknown.
  const kpat::Settings missing = kpat::readSettingsFile((dir / "absent").string());
  EXPECT_EQ(missing.deck, "svg-oxygen-air");
  EXPECT_EQ(missing.freeCell.played, 0);
  EXPECT_EQ(missing.freeCell.won, 0);

  const kpat::Settings written = kpat::readSettingsFile((dir / "kpatrc").string());
  EXPECT_EQ(written.deck, "svg-standard");
  EXPECT_EQ(written.freeCell.played, 3);
  EXPECT_EQ(written.freeCell.won, 2);

  // This path exists but is a folder, so its counts must be unknown; zeros would claim that no
  // game was played.
  const kpat::Settings folder = kpat::readSettingsFile((dir / "kpatrc-folder").string());
  EXPECT_EQ(folder.freeCell.played, kUnknown);
  EXPECT_EQ(folder.freeCell.won, kUnknown);

  // Far larger than any settings file: not read.
  {
    // The counts at the start are valid, so only the size, a little over 2 MiB, can make them
    // unknown. The inner block closes the stream before the file is read.
    std::ofstream big(dir / "big");
    big << "[Scores]\ntotal30=1\nwon30=1\n" << std::string(2 << 20, '#');
  }
  EXPECT_EQ(kpat::readSettingsFile((dir / "big").string()).freeCell.played, kUnknown);
  fs::remove_all(dir);
}

}  // namespace
