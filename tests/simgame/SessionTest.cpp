// The screen flow of the stand-in game, driven by page clicks.
#include <gtest/gtest.h>

#include "SessionDriving.h"
#include "TableFixture.h"
#include "sim/game/SceneBuilder.h"
#include "sim/game/Session.h"

namespace {

using sim::Button;
using sim::Screen;
using simtest::dealsFrom;
using simtest::pressButton;
using simtest::Recorder;

TEST(SessionFlow, WelcomeReadyTableNewGameScoreAndTheNextDeal) {
  sim::Session s(dealsFrom(7, 8));
  Recorder rec;
  rec.attach(s);
  EXPECT_EQ(s.screen(), Screen::Welcome);
  pressButton(s, Button::ReadyDeal);  // not on this screen
  EXPECT_EQ(s.screen(), Screen::Welcome);
  pressButton(s, Button::WelcomeIcon);
  EXPECT_EQ(s.screen(), Screen::Ready);
  // The time of this press, 1000 ms, is where the game's clock starts.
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
  // The two clicks are the one on the felt and the one on New Game; the press that dealt the cards
  // is not counted.
  EXPECT_EQ(rec.games[0].clicks, 2);
  // From the deal at 1000 ms to New Game at 4500 ms is 3.5 seconds.
  EXPECT_DOUBLE_EQ(rec.games[0].seconds, 3.5);
  pressButton(s, Button::ScorePlayAgain);
  EXPECT_EQ(s.screen(), Screen::Table);
  EXPECT_EQ(s.dealNumber(), 8u);
  pressButton(s, Button::TableNewGame);
  pressButton(s, Button::ScorePlayAgain);
  EXPECT_EQ(s.dealNumber(), 7u);  // the range starts again
  // Deals 7 and 8 were ended by New Game; the second round of deal 7 is still being played and
  // does not count.
  EXPECT_EQ(s.finishedGames(), 2);
}

TEST(SessionFlow, InterstitialReturnsToTheTableByEitherOfItsButtons) {
  for (bool viaContinue : {true, false}) {
    sim::Options o = dealsFrom(5, 5);
    // A chance of 1 makes the interstitial certain, so the test does not depend on the seed.
    o.interstitial = 1.0;
    sim::Session s(o);
    pressButton(s, Button::WelcomeIcon);
    pressButton(s, Button::ReadyDeal);
    ASSERT_EQ(s.screen(), Screen::Interstitial);
    // No home icon on the interstitial.
    s.press(sim::kHomeIconCentre.x, sim::kHomeIconCentre.y, 0);
    EXPECT_EQ(s.screen(), Screen::Interstitial);
    // The second button comes in two forms, and the session tells by backToGame() which one this
    // interstitial has. Pressing the other form could miss.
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
  // Going to the lobby leaves the game open: it is not recorded as finished.
  EXPECT_EQ(s.finishedGames(), 0);
}

TEST(SessionFlow, FaceDownOptionHidesTheLastCardOfKColumns) {
  sim::Options o = dealsFrom(9, 9);
  o.faceDown = 3;
  sim::Session s(o);
  // Deals directly, without going through the welcome and ready screens.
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
  // Each run builds its own session from the same options, so any difference between the two must
  // come from something other than the seed and the clicks.
  auto run = [&o]() {
    sim::Session s(o);
    std::vector<sim::Scene> scenes;
    pressButton(s, Button::WelcomeIcon);
    pressButton(s, Button::ReadyDeal);
    for (int i = 0; i < 40; ++i) {
      // Spreads the clicks over x 200 to 799 and y 30 to 529 by a fixed rule. For i = 17 the point
      // is 200 + 629 % 600 = 229 and 30 + 901 % 500 = 431.
      s.press(200 + (i * 37) % 600, 30 + (i * 53) % 500, i);
      // A scene is kept after every click, so the runs are compared step by step and not just at
      // their end.
      scenes.push_back(sim::buildScene(s));
    }
    return scenes;
  };
  const auto a = run();
  const auto b = run();
  // Stops here on a difference, since the loop below uses the size of a to index b.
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
  // Different seeds could in principle give the same deal; this holds for 42 and 43.
  EXPECT_NE(s1.dealNumber(), s2.dealNumber());
}

}  // namespace
