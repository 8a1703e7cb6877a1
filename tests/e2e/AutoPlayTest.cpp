// The whole assistant against the stand-in table on a real X display, as a user
// runs it: the table program and the assistant are separate processes, AutoPlay
// is pressed with a synthesised click, and the games the table records in its
// results file are checked against each other and against the Games and Won
// lines of the assistant's dialog, and with the history of games that the
// assistant keeps in the user's data folder. One case plays the plain table, one the table
// with face-down cards, covered suits, the pop-up and pixel noise, one a table
// whose moved cards slide for a while and whose safe cards go home by themselves.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <QRect>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/GameHistory.h"
#include "tests/e2e/AutoPlayButton.h"
#include "tests/e2e/DialogCounts.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopPrograms.h"
#include "tests/support/ResultsFile.h"
#include "tests/ui/QtTestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::commandOutput;
using testsupport::readResults;
using testsupport::waitForWindow;

constexpr int kSecondsForAllGames = 420;
constexpr int kSecondsForTheDialogToCount = 30;

int wonCount(const std::vector<testsupport::GameResult>& results) {
  int won = 0;
  for (const auto& r : results) won += r.won ? 1 : 0;
  return won;
}

// One run: the deals the table deals one after another, how many games must be won,
// and the table's realism options.
struct TableRun {
  const char* name;
  int firstDeal;
  int lastDeal;
  std::vector<std::string> tableOptions;
};

void PrintTo(const TableRun& run, std::ostream* out) { *out << run.name; }

// Deals 13 and 14 are finished by the solver within its iteration cap.
const TableRun kRuns[] = {
    {"Plain", 13, 14, {}},
    {"FaceDownCoveredSuitsPopupNoise", 13, 14,
     {"--face-down", "2", "--hide-suits", "0.05", "--popup", "0.3", "--noise", "10", "--seed", "5"}},
    {"SlidingCardsAndAutomaticFoundations", 13, 14, {"--animate", "200", "--auto-foundation"}},
};

class AutoPlayEndToEnd : public ::testing::TestWithParam<TableRun> {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    ASSERT_FALSE(commandOutput("command -v xdotool").empty()) << "xdotool is missing (scripts/install-deps)";
    dir = fs::temp_directory_path() / ("mivex_e2e_" + std::to_string(::getpid()));
    testsupport::makeFastAssistantCopy(dir);
    // The assistant started below keeps its history of games in the test's folder.
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  fs::path dir;
};

TEST_P(AutoPlayEndToEnd, WinsTheDealsAndTheDialogCountsThem) {
  const TableRun& run = GetParam();
  const int games = run.lastDeal - run.firstDeal + 1;
  const fs::path results = dir / "results.jsonl";
  std::vector<std::string> table{(fs::path(MIVEX_BINARY_DIR) / "bin" / "fcsim").string(), "--deals",
                                 std::to_string(run.firstDeal) + "-" + std::to_string(run.lastDeal),
                                 "--results", results.string()};
  table.insert(table.end(), run.tableOptions.begin(), run.tableOptions.end());
  ChildProcess tableProgram(table);
  ASSERT_TRUE(tableProgram.started());
  const std::string tableWindow = waitForWindow("^FreeCell Table$");
  ASSERT_FALSE(tableWindow.empty()) << "the table's window did not appear";

  ChildProcess assistant({(dir / "mivex").string()});
  ASSERT_TRUE(assistant.started());
  const std::string dialog = waitForWindow("^Freecell Mivex");
  ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";

  // Side by side, as a user places them: the dialog stays on top and must not
  // cover the game it reads.
  testsupport::placeSideBySide(tableWindow, dialog);
  std::this_thread::sleep_for(std::chrono::seconds(2));

  const auto atStart = e2e::readDialogCounts(e2e::captureWindow(dialog), 0);
  ASSERT_TRUE(atStart.has_value()) << "the dialog's Games and Wins lines were not read";
  ASSERT_TRUE(e2e::pressAutoPlay(dialog, e2e::idleAutoPlayLook(dialog))) << "AutoPlay did not start after three clicks";

  // The table goes on dealing its range again; the run is over once it has
  // recorded every deal of the range.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsForAllGames);
  while (readResults(results).size() < static_cast<std::size_t>(games) &&
         std::chrono::steady_clock::now() < deadline && tableProgram.running() && assistant.running())
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  testsupport::keepScreenshot(std::string("e2e-autoplay-") + run.name + ".png");
  ASSERT_TRUE(tableProgram.running()) << "the table program ended during the run";
  ASSERT_TRUE(assistant.running()) << "the assistant ended during the run";
  auto played = readResults(results);
  ASSERT_GE(played.size(), static_cast<std::size_t>(games))
      << "the games did not end in " << kSecondsForAllGames << " s; played so far: " << played.size();
  for (int i = 0; i < games; ++i) {
    EXPECT_EQ(played[i].deal, run.firstDeal + i);
    EXPECT_TRUE(played[i].won) << "deal " << played[i].deal << " was lost";
  }

  // The dialog counts a game when it sees the score screen that follows it.
  std::optional<e2e::DialogCounts> shown;
  const auto countDeadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsForTheDialogToCount);
  do {
    played = readResults(results);
    shown = e2e::readDialogCounts(e2e::captureWindow(dialog), games + 1);
    if (shown && shown->games == static_cast<int>(played.size())) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  } while (std::chrono::steady_clock::now() < countDeadline);
  ASSERT_TRUE(shown.has_value()) << "the dialog's Games and Won lines were not read";
  EXPECT_EQ(shown->games, static_cast<int>(played.size()));
  EXPECT_EQ(shown->won, wonCount(played));

  // Each game counted is in the history, won as the table recorded it.
  const app::HistoryContents history = app::GameHistory((dir / "data/mivex/game-history.tsv").string()).Read();
  ASSERT_EQ(history.games.size(), static_cast<std::size_t>(shown->games));
  EXPECT_EQ(history.damagedLines, 0);
  for (std::size_t i = 0; i < history.games.size(); ++i) {
    EXPECT_EQ(history.games[i].table, "FreeCell Table");
    EXPECT_EQ(history.games[i].won, played[i].won) << "game " << i + 1;
    EXPECT_GT(history.games[i].moves, 0) << "game " << i + 1 << " was played by the assistant";
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, AutoPlayEndToEnd, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<TableRun>& info) { return std::string(info.param.name); });

}  // namespace
