// Which deck KPatience's settings choose, and finding its drawing among the installed decks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tables/decks/DeckFiles.h"

namespace {

// Takes deck lookup from settings and environment to a file path. Settings text gives a deck name,
// environment values give an ordered list of deck folders, and name and folders together give the
// path of the drawing. The first two steps are checked with tables of plain strings; the path
// tests first write small deck folders under the test's temporary directory. A refused deck is
// expected to come back as an empty path with a reason in the string passed in.
struct SettingsCase {
  const char* name;
  const char* kpatrc;
  const char* deck;
};

class DeckFromSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(DeckFromSettings, NamesTheDeck) { EXPECT_EQ(decks::deckNameFromSettings(GetParam().kpatrc), GetParam().deck); }

// Cardname counts only under [General Settings], with blanks and a carriage return around the
// value dropped. A value that is missing, empty or a path, such as ../../etc, gives the default
// svg-oxygen-air.
INSTANTIATE_TEST_SUITE_P(
    Settings, DeckFromSettings,
    testing::Values(SettingsCase{"NoSettings", "", "svg-oxygen-air"},
                    SettingsCase{"Chosen", "[General Settings]\nCardname=svg-standard\n", "svg-standard"},
                    SettingsCase{"SpacesAndCarriageReturns", "[General Settings]\r\nCardname = svg-penguins \r\n",
                                 "svg-penguins"},
                    SettingsCase{"OtherGroup", "[Settings]\nCardname=svg-standard\n[General Settings]\nX=1\n",
                                 "svg-oxygen-air"},
                    SettingsCase{"PathOutOfTheDecks", "[General Settings]\nCardname=../../etc\n", "svg-oxygen-air"},
                    SettingsCase{"Empty", "[General Settings]\nCardname=\n", "svg-oxygen-air"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST(DeckSvgPath, RefusesMissingAndUnsafeDecks) {
  const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "decks";
  std::filesystem::create_directories(root / "svg-escape");
  // The SVG entry climbs from decks/svg-escape to a file beside decks, outside the root. The
  // temporary stream closes at the end of the statement, so the text is on disk before the lookup
  // reads it.
  std::ofstream(root / "svg-escape" / "index.desktop") << "[KDE Backdeck]\nSVG=../../secret.svgz\n";
  std::filesystem::create_directories(root / "svg-nofile");
  std::ofstream(root / "svg-nofile" / "index.desktop") << "[KDE Backdeck]\nSVG=gone.svgz\n";
  for (const char* name : {"svg-missing", "svg-escape", "svg-nofile", "..", "../svg-escape"}) {
    // Fresh for each name, so a reason left by an earlier refusal cannot satisfy the check below.
    std::string why;
    EXPECT_EQ(decks::deckSvgPath(root.string(), name, &why), "") << name;
    EXPECT_FALSE(why.empty()) << name;
  }
}

struct RootsCase {
  const char* name;
  const char* dataHome;
  const char* home;
  const char* dataDirs;
  std::vector<std::string> roots;
};

class DeckRoots : public testing::TestWithParam<RootsCase> {};

TEST_P(DeckRoots, PutTheUsersOwnDecksFirst) {
  const RootsCase& c = GetParam();
  // Compares whole vectors, so the order of the folders matters as well as their presence.
  EXPECT_EQ(decks::deckRoots(c.dataHome, c.home, c.dataDirs), c.roots);
}

// In DataFolders the relative and the empty entries of the colon-separated list are dropped, so
// four entries give two folders, in their given order. A null or empty list gives the two /usr
// defaults.
INSTANTIATE_TEST_SUITE_P(
    Environment, DeckRoots,
    testing::Values(
        RootsCase{"OnlyHome", nullptr, "/home/ann", nullptr,
                  {"/home/ann/.local/share/carddecks", "/usr/local/share/carddecks", "/usr/share/carddecks"}},
        RootsCase{"DataFolders", "/data/ann", "/home/ann", "/opt/games/share:relative/share::/usr/share",
                  {"/data/ann/carddecks", "/opt/games/share/carddecks", "/usr/share/carddecks"}},
        RootsCase{"RelativeDataHomeFallsBackToHome", "data", "/home/ann", "",
                  {"/home/ann/.local/share/carddecks", "/usr/local/share/carddecks", "/usr/share/carddecks"}},
        RootsCase{"NoHome", nullptr, nullptr, nullptr, {"/usr/local/share/carddecks", "/usr/share/carddecks"}}),
    [](const testing::TestParamInfo<RootsCase>& info) { return std::string(info.param.name); });

TEST(FindDeckSvg, TakesTheFirstFolderThatHasTheDeck) {
  const std::filesystem::path user = std::filesystem::path(testing::TempDir()) / "user-decks";
  const std::filesystem::path system = std::filesystem::path(testing::TempDir()) / "system-decks";
  std::filesystem::create_directories(user / "svg-downloaded");
  std::ofstream(user / "svg-downloaded" / "index.desktop") << "[KDE Backdeck]\nSVG=mine.svgz\n";
  // One byte is enough: the lookup has to find the drawing, not render it.
  std::ofstream(user / "svg-downloaded" / "mine.svgz") << "x";
  std::filesystem::create_directories(system / "svg-oxygen-air");
  std::ofstream(system / "svg-oxygen-air" / "index.desktop") << "[KDE Backdeck]\nSVG=oxygen-air.svgz\n";
  std::ofstream(system / "svg-oxygen-air" / "oxygen-air.svgz") << "x";
  const std::vector<std::string> roots{user.string(), system.string()};

  std::string why;
  EXPECT_EQ(decks::findDeckSvg(roots, "svg-downloaded", &why), (user / "svg-downloaded" / "mine.svgz").string())
      << why;
  // A deck only the system has is found there.
  EXPECT_EQ(decks::findDeckSvg(roots, decks::kDefaultDeck, &why),
            (system / "svg-oxygen-air" / "oxygen-air.svgz").string())
      << why;
  for (const char* name : {"svg-nowhere", "..", "../user-decks"}) {
    EXPECT_EQ(decks::findDeckSvg(roots, name, &why), "") << name;
    EXPECT_FALSE(why.empty()) << name;
  }
}

}  // namespace
