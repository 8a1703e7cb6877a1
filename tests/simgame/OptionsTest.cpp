// Command-line options and the results file.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sim/game/Options.h"
#include "sim/game/Results.h"

namespace {

// Resets o to its defaults first, so a test can parse twice into the same object without values of
// the first call showing in the second. error is handed on as it stands, not cleared.
bool parse(std::vector<std::string> args, sim::Options& o, std::string& error) {
  o = sim::Options{};
  return sim::parseOptions(args, o, error);
}

TEST(Options, ParsesEveryOption) {
  sim::Options o;
  std::string error;
  ASSERT_TRUE(parse({"--deals", "10-20", "--games", "3", "--seed", "99", "--noise", "4", "--face-down", "2",
                     "--hide-suits", "0.25", "--popup", "1", "--interstitial", "0.5", "--zoom", "1.5",
                     "--results", "r.jsonl", "--frame", "f.png", "--truth", "t.txt", "--random-moves", "12",
                     "--screen", "score", "--browser-window"},
                    o, error))
      << error;
  EXPECT_TRUE(o.dealsGiven);
  EXPECT_EQ(o.firstDeal, 10u);
  EXPECT_EQ(o.lastDeal, 20u);
  EXPECT_EQ(o.games, 3);
  EXPECT_EQ(o.seed, 99u);
  EXPECT_EQ(o.noise, 4);
  EXPECT_EQ(o.faceDown, 2);
  EXPECT_DOUBLE_EQ(o.hideSuits, 0.25);
  EXPECT_DOUBLE_EQ(o.popup, 1.0);
  EXPECT_DOUBLE_EQ(o.interstitial, 0.5);
  EXPECT_DOUBLE_EQ(o.zoom, 1.5);
  EXPECT_EQ(o.results, "r.jsonl");
  EXPECT_EQ(o.frame, "f.png");
  EXPECT_EQ(o.truth, "t.txt");
  EXPECT_EQ(o.randomMoves, 12);
  EXPECT_EQ(o.screen, "score");
  EXPECT_TRUE(o.browserWindow);
  // A single --deal sets both ends of the range. 2147483647 is the largest number accepted: the
  // next test has 2147483648 refused.
  ASSERT_TRUE(parse({"--deal", "2147483647", "--help"}, o, error));
  EXPECT_EQ(o.firstDeal, 2147483647u);
  EXPECT_EQ(o.lastDeal, 2147483647u);
  EXPECT_TRUE(o.help);
}

TEST(Options, RejectsBadValuesWithAReason) {
  // Each row breaks one rule: a number out of range, trailing text, a reversed or half range, an
  // unknown screen, an empty or absent value, an unknown option. The last row is well formed, and
  // the same option passes in the full list above, but it is refused when it stands alone.
  const std::vector<std::vector<std::string>> bad = {
      {"--deal", "0"},          {"--deal", "2147483648"}, {"--deal", "12x"},   {"--deals", "20-10"},
      {"--deals", "5"},         {"--games", "-1"},        {"--noise", "256"},  {"--face-down", "9"},
      {"--hide-suits", "1.5"},  {"--popup", "nan"},       {"--zoom", "0"},     {"--screen", "menu"},
      {"--results", ""},        {"--games"},              {"--bogus", "1"},    {"--truth", "t.txt"},
  };
  for (const auto& args : bad) {
    sim::Options o;
    std::string error;
    // The label is the option's name alone, so a failure of one of the three --deal rows does not
    // tell which value it was.
    EXPECT_FALSE(parse(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

TEST(Options, HelpNamesEveryOption) {
  const std::string help = sim::helpText();
  // The space after "--deal" matters: without it the search would also be satisfied by "--deals",
  // and a help text lacking the single form would pass.
  for (const char* name : {"--deal ", "--deals", "--games", "--seed", "--noise", "--face-down", "--hide-suits",
                           "--popup", "--interstitial", "--zoom", "--results", "--frame", "--truth",
                           "--random-moves", "--screen", "--browser-window", "--help", "--version"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

TEST(Results, OneJsonLinePerDealAppended) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("simgame_results_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "r.jsonl").string();
  ASSERT_TRUE(sim::appendResult(path, {1, true, 91, 200, 73.24}));
  // The second call has to add to the file the first one made; if it replaced it, the first
  // getline below would give deal 617.
  ASSERT_TRUE(sim::appendResult(path, {617, false, 3, 9, 1.0}));
  {
    // Read as bytes: every line ends in a line feed alone, on Windows too.
    std::ifstream in(path, std::ios::binary);
    std::string a, b, c;
    std::getline(in, a);
    std::getline(in, b);
    // A third read must fail: the file holds two lines and nothing after the last line feed. A
    // carriage return would stay at the end of a or b, since the stream is binary, and break the
    // comparisons.
    EXPECT_FALSE(std::getline(in, c));
    // Seconds are written with one decimal: 73.24 becomes 73.2, and the 1.0 of the other line
    // keeps its zero.
    EXPECT_EQ(a, R"({"deal": 1, "won": true, "moves": 91, "clicks": 200, "seconds": 73.2})");
    EXPECT_EQ(b, R"({"deal": 617, "won": false, "moves": 3, "clicks": 9, "seconds": 1.0})");
  }  // closed, so that Windows lets the folder be removed
  std::string error;
  // The folder "missing" was not created, so the file cannot be opened there. The reason has to
  // contain the path, which the next line checks by the folder's name.
  EXPECT_FALSE(sim::appendResult((dir / "missing" / "r.jsonl").string(), {1, true, 1, 1, 1}, &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(Results, LinesKeepTheDecimalPointUnderACommaLocale) {
  // Copied into a string, because the text setlocale points to may be overwritten by the later
  // calls. The locale is global to the process, so it has to be put back for the tests that
  // follow.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  bool comma = false;
  // POSIX locale names, then the Windows name of the same locale.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "German_Germany.1252"})
    if (std::setlocale(LC_NUMERIC, name)) {
      comma = true;
      break;
    }
  // When this stops the test there is nothing to put back: setlocale leaves the locale as it was
  // for a name it does not know.
  ASSERT_TRUE(comma) << "no locale with a decimal comma is installed (scripts/install-deps makes de_DE.UTF-8)";
  const std::string line = sim::resultLine({3, false, 1, 2, 4.25});
  std::setlocale(LC_NUMERIC, before.c_str());
  // 4.25 lies exactly between two one-decimal values and is expected to come out as 4.2. Under the
  // comma locale a plain printf would write 4,2 and the search would fail.
  EXPECT_NE(line.find("\"seconds\": 4.2"), std::string::npos) << line;
}

}  // namespace
