// Whole games of the assistant: the real main dialog with its timers, reader,
// engine and mouse driver plays the stand-in table on a virtual desktop, on a
// simulated clock, through every kind of page and realism the table has.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CTavrinDlg.h"
#include "app/GameHistory.h"
#include "sim/host/TableContent.h"
#include "sim/render/Layout.h"
#include "tests/settings/TempDir.h"
#include "tools/autoplay/SimulatedRun.h"

namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "autoplay_whole_games_tests";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

struct Case {
  const char* name;
  std::uint32_t firstDeal;
  std::uint32_t lastDeal;
  bool browser = false;
  double zoom = 1.0;
  double interstitial = 0.0;
  int noise = 0;
  int faceDown = 0;
  double hideSuits = 0.0;
  double popup = 0.0;
  int animateMs = 0;
  bool autoFoundation = false;
};

autoplay::RunSetup setupOf(const Case& c) {
  autoplay::RunSetup s;
  s.table.dealsGiven = true;
  s.table.firstDeal = c.firstDeal;
  s.table.lastDeal = c.lastDeal;
  s.browser = c.browser;
  s.table.zoom = c.zoom;
  s.table.interstitial = c.interstitial;
  s.table.noise = c.noise;
  s.table.faceDown = c.faceDown;
  s.table.hideSuits = c.hideSuits;
  s.table.popup = c.popup;
  s.table.animateMs = c.animateMs;
  s.table.autoFoundation = c.autoFoundation;
  return s;
}

class WholeGames : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { application(); }
};

// Deals the solver settings solve from the first position (checked with the
// solver's command-line tools), so that every deal is to be won.
TEST_P(WholeGames, EveryDealIsWonAndTheDialogCountsWhatTheTableRecorded) {
  const Case& c = GetParam();
  autoplay::SimulatedRun run(setupOf(c));
  std::string error;
  ASSERT_TRUE(run.Start(error)) << error;
  const TempDir dir;
  run.dialog().historyFile = dir.file("game-history.tsv");
  const int deals = static_cast<int>(c.lastDeal - c.firstDeal + 1);
  std::vector<autoplay::DealOutcome> outcomes;
  for (int i = 0; i < deals; ++i) {
    const autoplay::DealOutcome& d = outcomes.emplace_back(run.PlayDeal());
    EXPECT_EQ(d.deal, c.firstDeal + static_cast<std::uint32_t>(i));
    EXPECT_TRUE(d.won) << "deal " << d.deal << ": " << d.reason;
    EXPECT_GT(d.moves, 50) << "deal " << d.deal;
    EXPECT_GE(d.clicks, d.moves) << "deal " << d.deal;
    EXPECT_GT(d.reads, 0);
    EXPECT_GT(d.solverCalls, 0);
  }
  // The dialog counts a game when it sees the play-again button after it.
  for (int i = 0; i < 400 && run.dialog().gamesPlayed() < deals; ++i) run.Tick();
  EXPECT_EQ(run.dialog().gamesPlayed(), deals);
  EXPECT_EQ(run.dialog().gamesWon(), deals);
  EXPECT_EQ(run.dialog().GetText(2).toStdString(), "Games: " + std::to_string(deals));
  EXPECT_EQ(run.table().session().finishedGames(), deals);
  if (c.zoom != 1.0) { EXPECT_EQ(run.desktop().pageZoom(run.tableWindow()), 1.0) << "zoom not reset"; }

  // The history holds each game with the moves the assistant played: those the
  // table counted, less those it made by itself.
  const app::HistoryContents history = app::GameHistory(run.dialog().historyFile).Read();
  ASSERT_EQ(history.games.size(), outcomes.size());
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    EXPECT_TRUE(history.games[i].won) << "deal " << outcomes[i].deal;
    if (c.autoFoundation) {
      EXPECT_GT(history.games[i].moves, 50) << "deal " << outcomes[i].deal;
      EXPECT_LT(history.games[i].moves, outcomes[i].moves) << "deal " << outcomes[i].deal;
    } else {
      // The history counts a move when it is sent, and the same move sent again on an
      // unchanged table once; the table counts what it took. A move is never sent
      // on a read taken before the table showed the last one, so the two agree.
      EXPECT_EQ(history.games[i].moves, outcomes[i].moves) << "deal " << outcomes[i].deal;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Realism, WholeGames,
    ::testing::Values(
        Case{.name = "plain", .firstDeal = 1, .lastDeal = 2},
        Case{.name = "browser_zoom_interstitial", .firstDeal = 2, .lastDeal = 3, .browser = true,
             .zoom = 1.5, .interstitial = 1.0},
        Case{.name = "face_down_covered_suits_popup_noise", .firstDeal = 4, .lastDeal = 4, .noise = 16,
             .faceDown = 2, .hideSuits = 0.1, .popup = 1.0},
        Case{.name = "slides_and_auto_foundation", .firstDeal = 5, .lastDeal = 5, .noise = 8,
             .hideSuits = 0.05, .animateMs = 200, .autoFoundation = true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A deal stuck for longer than the step limit is ended as lost, with its reason,
// and the run goes on with the next deal.
TEST(WholeGamesLimits, AStuckDealIsEndedWithItsReason) {
  application();
  Case c{.name = "stuck", .firstDeal = 1, .lastDeal = 2};
  autoplay::RunSetup setup = setupOf(c);
  setup.stepLimit = 5;  // far fewer than any deal needs
  autoplay::SimulatedRun run(setup);
  std::string error;
  ASSERT_TRUE(run.Start(error)) << error;
  const autoplay::DealOutcome d = run.PlayDeal();
  EXPECT_EQ(d.deal, 1u);
  EXPECT_FALSE(d.won);
  EXPECT_NE(d.reason.find("stuck for 5 steps"), std::string::npos) << d.reason;
  EXPECT_LE(d.steps, 6);
  ASSERT_EQ(run.finishedDeals().size(), 1u);
  EXPECT_FALSE(run.finishedDeals()[0].won);
}

}  // namespace
