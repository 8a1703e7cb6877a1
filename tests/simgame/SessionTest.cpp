// The screen flow of the stand-in game, driven by page clicks.
#include <gtest/gtest.h>

#include "SolverPlay.h"
#include "TableFixture.h"
#include "sim/game/SceneBuilder.h"
#include "sim/game/Session.h"

namespace {

using sim::Button;
using sim::Screen;

sim::Options dealsFrom(std::uint32_t first, std::uint32_t last) {
  sim::Options o;
  o.dealsGiven = true;
  o.firstDeal = first;
  o.lastDeal = last;
  return o;
}

void pressButton(sim::Session& s, Button b, std::uint64_t now = 0) {
  const sim::Point p = sim::buttonRect(b).centre();
  s.press(p.x, p.y, now);
}

struct Recorder {
  std::vector<sim::GameRecord> games;
  void attach(sim::Session& s) {
    s.setFinishedHandler([this](const sim::GameRecord& r) { games.push_back(r); });
  }
};

TEST(SessionFlow, WelcomeReadyTableNewGameScoreAndTheNextDeal) {
  sim::Session s(dealsFrom(7, 8));
  Recorder rec;
  rec.attach(s);
  EXPECT_EQ(s.screen(), Screen::Welcome);
  pressButton(s, Button::ReadyDeal);  // not on this screen
  EXPECT_EQ(s.screen(), Screen::Welcome);
  pressButton(s, Button::WelcomeIcon);
  EXPECT_EQ(s.screen(), Screen::Ready);
  pressButton(s, Button::ReadyDeal, 1000);
  ASSERT_EQ(s.screen(), Screen::Table);
  EXPECT_EQ(s.dealNumber(), 7u);
  EXPECT_EQ(simtest::columnText(s.table(), 0), "3D 2S 7S 9C 4H KH JS");  // deal 7, first column
  s.press(5, 5, 2000);  // felt: a click, nothing else
  pressButton(s, Button::TableNewGame, 4500);
  EXPECT_EQ(s.screen(), Screen::Score);
  EXPECT_FALSE(s.bonusShown());
  ASSERT_EQ(rec.games.size(), 1u);
  EXPECT_EQ(rec.games[0].deal, 7u);
  EXPECT_FALSE(rec.games[0].won);
  EXPECT_EQ(rec.games[0].moves, 0);
  EXPECT_EQ(rec.games[0].clicks, 2);
  EXPECT_DOUBLE_EQ(rec.games[0].seconds, 3.5);
  pressButton(s, Button::ScorePlayAgain);
  EXPECT_EQ(s.screen(), Screen::Table);
  EXPECT_EQ(s.dealNumber(), 8u);
  pressButton(s, Button::TableNewGame);
  pressButton(s, Button::ScorePlayAgain);
  EXPECT_EQ(s.dealNumber(), 7u);  // the range starts again
  EXPECT_EQ(s.finishedGames(), 2);
}

TEST(SessionFlow, AWonDealPlayedByClicksLeadsToTheWonAndScoreScreens) {
  const auto moves = simtest::solveDeal(1);
  ASSERT_FALSE(moves.empty()) << "no solution from fc-solve and make-microsoft-freecell-board: missing, or a line in wording the test does not know";
  sim::Session s(dealsFrom(1, 1));
  Recorder rec;
  rec.attach(s);
  pressButton(s, Button::WelcomeIcon);
  pressButton(s, Button::ReadyDeal);
  ASSERT_EQ(simtest::playByClicks(s, moves, 0), -1);
  EXPECT_EQ(s.screen(), Screen::Won);
  ASSERT_EQ(rec.games.size(), 1u);
  EXPECT_TRUE(rec.games[0].won);
  EXPECT_EQ(rec.games[0].moves, static_cast<int>(moves.size()));
  EXPECT_GE(rec.games[0].clicks, 2 * static_cast<int>(moves.size()));
  EXPECT_EQ(sim::resultLine(rec.games[0]).find("\"won\": true") != std::string::npos, true);
  pressButton(s, Button::WonContinue);
  EXPECT_EQ(s.screen(), Screen::Score);
  EXPECT_TRUE(s.bonusShown());
  pressButton(s, Button::ScoreBonus);
  EXPECT_EQ(s.screen(), Screen::Score);
  EXPECT_FALSE(s.bonusShown());
  pressButton(s, Button::ScorePlayAgain);
  EXPECT_EQ(s.screen(), Screen::Table);
}

TEST(SessionFlow, SolverGamesAreWonForSeveralDeals) {
  for (std::uint32_t deal : {2u, 617u, 24000u}) {
    const auto moves = simtest::solveDeal(deal);
    ASSERT_FALSE(moves.empty()) << "no solution of deal " << deal << " from fc-solve";
    sim::Session s(dealsFrom(deal, deal));
    pressButton(s, Button::WelcomeIcon);
    pressButton(s, Button::ReadyDeal);
    EXPECT_EQ(simtest::playByClicks(s, moves, 0), -1) << "deal " << deal;
    EXPECT_EQ(s.screen(), Screen::Won) << "deal " << deal;
  }
}

TEST(SessionFlow, ThePopupBlocksTheTableUntilOk) {
  const auto moves = simtest::solveDeal(1);
  ASSERT_FALSE(moves.empty()) << "no solution from fc-solve and make-microsoft-freecell-board: missing, or a line in wording the test does not know";
  sim::Options o = dealsFrom(1, 1);
  o.popup = 1.0;
  sim::Session s(o);
  pressButton(s, Button::WelcomeIcon);
  pressButton(s, Button::ReadyDeal);
  // The pop-up comes before one of the first twenty moves and stops the play there.
  const int stopped = simtest::playByClicks(s, moves, 0);
  ASSERT_GE(stopped, 0);
  EXPECT_LE(stopped, 20);
  ASSERT_TRUE(s.popupShown());
  EXPECT_EQ(s.moves(), stopped);
  EXPECT_FALSE(s.selection());
  pressButton(s, Button::TableNewGame);
  EXPECT_EQ(s.screen(), Screen::Table);
  pressButton(s, Button::TablePopupOk);
  EXPECT_FALSE(s.popupShown());
  const std::vector<simtest::SolverMove> rest(moves.begin() + stopped, moves.end());
  EXPECT_EQ(simtest::playByClicks(s, rest, 0), -1);
  EXPECT_EQ(s.screen(), Screen::Won);
}

TEST(SessionFlow, InterstitialReturnsToTheTableByEitherOfItsButtons) {
  for (bool viaContinue : {true, false}) {
    sim::Options o = dealsFrom(5, 5);
    o.interstitial = 1.0;
    sim::Session s(o);
    pressButton(s, Button::WelcomeIcon);
    pressButton(s, Button::ReadyDeal);
    ASSERT_EQ(s.screen(), Screen::Interstitial);
    // No home icon on the interstitial.
    s.press(sim::kHomeIconCentre.x, sim::kHomeIconCentre.y, 0);
    EXPECT_EQ(s.screen(), Screen::Interstitial);
    pressButton(s, viaContinue ? Button::InterContinue
                               : (s.backToGame() ? Button::InterBackToGame : Button::InterContinueGame));
    EXPECT_EQ(s.screen(), Screen::Table);
    EXPECT_EQ(s.dealNumber(), 5u);
  }
}

TEST(SessionFlow, HomeIconOpensTheLobbyAndTheLobbyReturns) {
  sim::Session s(dealsFrom(5, 5));
  pressButton(s, Button::WelcomeIcon);
  pressButton(s, Button::ReadyDeal);
  s.press(sim::kHomeIconCentre.x, sim::kHomeIconCentre.y, 0);
  EXPECT_EQ(s.screen(), Screen::Lobby);
  pressButton(s, Button::LobbyPlay);
  EXPECT_EQ(s.screen(), Screen::Table);
  EXPECT_EQ(s.finishedGames(), 0);
}

TEST(SessionFlow, FaceDownOptionHidesTheLastCardOfKColumns) {
  sim::Options o = dealsFrom(9, 9);
  o.faceDown = 3;
  sim::Session s(o);
  s.dealNext(0);
  int down = 0;
  for (int c = 0; c < 8; ++c) down += s.table().column(c).back().faceUp ? 0 : 1;
  EXPECT_EQ(down, 3);
}

TEST(SessionFlow, SameSeedAndInputsGiveTheSameScenes) {
  sim::Options o;
  o.seed = 42;
  o.hideSuits = 0.3;
  o.popup = 0.5;
  o.faceDown = 2;
  o.noise = 5;
  auto run = [&o]() {
    sim::Session s(o);
    std::vector<sim::Scene> scenes;
    pressButton(s, Button::WelcomeIcon);
    pressButton(s, Button::ReadyDeal);
    for (int i = 0; i < 40; ++i) {
      s.press(200 + (i * 37) % 600, 30 + (i * 53) % 500, i);
      scenes.push_back(sim::buildScene(s));
    }
    return scenes;
  };
  const auto a = run();
  const auto b = run();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].columns, b[i].columns);
    EXPECT_EQ(a[i].suitCovered, b[i].suitCovered);
    EXPECT_EQ(a[i].noiseSeed, b[i].noiseSeed);
    EXPECT_EQ(a[i].popupShown, b[i].popupShown);
  }
  // Without a deal option the deal comes from the seed.
  sim::Options other = o;
  other.seed = 43;
  sim::Session s1(o), s2(other);
  s1.dealNext(0);
  s2.dealNext(0);
  EXPECT_NE(s1.dealNumber(), s2.dealNumber());
}

}  // namespace
