// AisleRiot's key file as outside input: how moves are made, the FreeCell statistics
// and the card theme, from well-formed and odd texts.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tables/aisleriot/Settings.h"
#include "tables/aisleriot/Theme.h"

namespace {

// Feeds key-file texts to the settings and theme readers and compares what comes back with fixed
// expectations. The statistics test runs once for each row of the table below, a row holding the
// text and the three values expected from it. The theme tests call themeName and findThemeFile
// directly, and where a name or file is refused they also check the reason written to the caller's
// string.
struct KeyFileCase {
  const char* name;
  const char* text;
  bool clickToMove;
  // Zero stands for a text without FreeCell statistics, nullopt for a Statistic entry that can't
  // be used. The text gives the games won first: "3;7;95;410;" is expected as played 7, won 3.
  std::optional<int> played, won;
};

class AisleriotKeyFile : public testing::TestWithParam<KeyFileCase> {};

TEST_P(AisleriotKeyFile, ReadsMovesAndStatistics) {
  const KeyFileCase& c = GetParam();
  const aisleriot::Settings s = aisleriot::readSettings(c.text);
  EXPECT_EQ(s.clickToMove, c.clickToMove);
  EXPECT_EQ(s.played, c.played);
  EXPECT_EQ(s.won, c.won);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, AisleriotKeyFile,
    testing::Values(
        KeyFileCase{"Empty", "", false, 0, 0},
        KeyFileCase{"AsWritten",
                    "[Aisleriot Config]\nShowToolbar=true\nClickToMove=true\nVariation=freecell.scm\n\n"
                    "[freecell.scm]\nStatistic=3;7;95;410;\n",
                    true, 7, 3},
        KeyFileCase{"OtherGamesOnly", "[klondike.scm]\nStatistic=1;2;0;0;\n", false, 0, 0},
        KeyFileCase{"ClickToMoveOff", "[Aisleriot Config]\nClickToMove=false\n", false, 0, 0},
        KeyFileCase{"ClickToMoveInAnotherGroup", "[freecell.scm]\nClickToMove=true\n", false, 0, 0},
        KeyFileCase{"NoTrailingSeparator", "[freecell.scm]\nStatistic=0;1;0;0\n", false, 1, 0},
        KeyFileCase{"NotANumber", "[freecell.scm]\nStatistic=x;1;0;0;\n", false, std::nullopt, std::nullopt},
        KeyFileCase{"Negative", "[freecell.scm]\nStatistic=-1;1;0;0;\n", false, std::nullopt, std::nullopt},
        KeyFileCase{"TooLarge", "[freecell.scm]\nStatistic=1;99999999999;0;0;\n", false, std::nullopt,
                    std::nullopt},
        KeyFileCase{"MoreWonThanPlayed", "[freecell.scm]\nStatistic=5;2;0;0;\n", false, std::nullopt, std::nullopt},
        KeyFileCase{"OneField", "[freecell.scm]\nStatistic=4\n", false, std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<KeyFileCase>& info) { return std::string(info.param.name); });

TEST(AisleriotTheme, NamesTheGamesOwnThemesAndRefusesOthers) {
  std::string why;
  EXPECT_EQ(aisleriot::themeName(""), "bonded.svgz");
  EXPECT_EQ(aisleriot::themeName("[Aisleriot Config]\nTheme=svg:bonded.svgz\n"), "bonded.svgz");
  EXPECT_EQ(aisleriot::themeName("[Aisleriot Config]\nTheme=other.svg\n"), "other.svg");
  // One name for each ground of refusal: another prefix than "svg:", a path climbing out of the
  // folder, a subfolder, another file ending.
  for (const char* refused : {"kde:svg-oxygen-air", "../../etc/passwd.svgz", "dir/bonded.svgz", "bonded.png"}) {
    // Emptied each time, or the reason left by the previous name would satisfy the check below.
    why.clear();
    EXPECT_EQ(aisleriot::themeName(std::string("[Aisleriot Config]\nTheme=") + refused + "\n", &why), "") << refused;
    EXPECT_FALSE(why.empty()) << refused;
  }
}

TEST(AisleriotTheme, FindsTheFileInTheFirstDataFolderHoldingIt) {
  std::string why;
  EXPECT_EQ(aisleriot::findThemeFile("relative:/nonexistent", "bonded.svgz", &why), "");
  EXPECT_NE(why.find("not installed"), std::string::npos);
  // The installed game's own theme, in the usual data folders.
  EXPECT_NE(aisleriot::findThemeFile(nullptr, "bonded.svgz", &why), "") << why;
}

}  // namespace
