// The table's own motion: moved cards that slide for a while (clicks meanwhile are
// lost) and cards that go home by themselves after each move.
#include <gtest/gtest.h>

#include <optional>

#include "SolverPlay.h"
#include "TableFixture.h"
#include "sim/game/SceneBuilder.h"
#include "sim/game/Session.h"

namespace {

using sim::Move;
using sim::PlaceKind;

TEST(SafeFoundationMove, OnlyCardsNoCardInPlayCanNeedGoHome) {
  struct Case {
    const char* name;
    std::vector<std::string> columns;
    std::string cells;
    std::array<int, 4> foundations;  // spades, hearts, clubs, diamonds
    std::optional<Move> expected;
  };
  const sim::Place home{PlaceKind::Foundation, 0};
  const auto fromColumn = [&](int c) { return Move{{PlaceKind::Column, c}, home, 1}; };
  const Case cases[] = {
      {"an ace at a column's end", {"KS", "5D AH"}, ".. .. .. ..", {0, 0, 0, 0}, fromColumn(1)},
      {"a two on its ace", {"2H"}, ".. .. .. ..", {0, 1, 0, 0}, fromColumn(0)},
      {"a two without its ace", {"2H"}, ".. .. .. ..", {0, 0, 0, 0}, std::nullopt},
      {"a three while a black two is out", {"3H"}, ".. .. .. ..", {2, 2, 1, 1}, std::nullopt},
      {"a three with both black twos home", {"3H"}, ".. .. .. ..", {2, 2, 2, 1}, fromColumn(0)},
      {"a five while the other red suit is two short", {"5D"}, ".. .. .. ..", {4, 2, 4, 4}, std::nullopt},
      {"a five with the other red suit one short", {"5D"}, ".. .. .. ..", {4, 3, 4, 4}, fromColumn(0)},
      {"a face-down ace", {"?AS"}, ".. .. .. ..", {0, 0, 0, 0}, std::nullopt},
      {"an ace under another card", {"AS 9D"}, ".. .. .. ..", {0, 0, 0, 0}, std::nullopt},
      {"free cells before columns", {"AH"}, ".. AC .. ..", {0, 0, 0, 0},
       Move{{PlaceKind::FreeCell, 1}, home, 1}},
  };
  for (const Case& c : cases) {
    const sim::Table t = simtest::table(c.columns, c.cells, c.foundations);
    EXPECT_EQ(t.safeFoundationMove(), c.expected) << c.name;
    if (c.expected) {
      sim::Table after = t;
      EXPECT_TRUE(after.apply(*c.expected)) << c.name;
    }
  }
}

sim::Options motionOptions(std::uint32_t deal, int animateMs, bool autoFoundation) {
  sim::Options o;
  o.dealsGiven = true;
  o.firstDeal = o.lastDeal = deal;
  o.animateMs = animateMs;
  o.autoFoundation = autoFoundation;
  return o;
}

// Moves the last card of the first column that has one into free cell 0, by clicks.
void clickToFreeCell(sim::Session& s, int column, std::uint64_t now) {
  const sim::Point card = simtest::columnPoint(s, column);
  s.press(card.x, card.y, now);
  const sim::Point cell = sim::freeCellRankBox(0).centre();
  s.press(cell.x, cell.y, now + 20);
}

TEST(Slide, AMovedCardSlidesAboveTheTableAndClicksMeanwhileAreLost) {
  sim::Session s(motionOptions(1, 200, false));
  s.dealNext(0);
  const sim::Card moving = s.table().column(0).back();
  clickToFreeCell(s, 0, 1000);
  ASSERT_EQ(s.moves(), 1);
  ASSERT_TRUE(s.slide());
  EXPECT_EQ(s.slide()->endMs, 1220u);
  EXPECT_EQ(s.table().freeCell(0), moving);  // the game already holds the move

  sim::Scene scene = sim::buildScene(s);
  EXPECT_EQ(scene.freeCells[0].rank, 0) << "drawn in its free cell before it arrived";
  ASSERT_EQ(scene.flying.size(), 1u);
  EXPECT_EQ(scene.flying[0].rank, moving.rank);
  const sim::Rect source = sim::columnCardRect(0, static_cast<int>(s.table().column(0).size()));
  EXPECT_EQ(scene.flyingAt, (sim::Point{source.left, source.top}));

  // Half way: between its source and the free cell, and a click on a card is lost.
  const int clicks = s.clicks();
  const sim::Point other = simtest::columnPoint(s, 3);
  s.press(other.x, other.y, 1120);
  EXPECT_EQ(s.clicks(), clicks + 1);
  EXPECT_FALSE(s.selection());
  scene = sim::buildScene(s);
  const sim::Rect cell = sim::freeCellRect(0);
  EXPECT_LT(scene.flyingAt.y, source.top);
  EXPECT_GT(scene.flyingAt.y, cell.top);

  s.advance(1220);
  EXPECT_FALSE(s.slide());
  scene = sim::buildScene(s);
  EXPECT_TRUE(scene.flying.empty());
  EXPECT_EQ(scene.freeCells[0].rank, moving.rank);
  s.press(other.x, other.y, 1230);
  EXPECT_TRUE(s.selection()) << "a click after the slide picks the card up";
}

// The first deal from `first` with an ace at the end of a column other than column
// 0, whose last card is then free to go to a free cell.
std::uint32_t dealWithAFreeAce(std::uint32_t first, int& aceColumn) {
  for (std::uint32_t d = first;; ++d) {
    sim::Session probe(motionOptions(d, 0, false));
    probe.dealNext(0);
    for (int c = 1; c < 8; ++c)
      if (probe.table().column(c).back().rank == 1) {
        aceColumn = c;
        return d;
      }
  }
}

TEST(AutoFoundation, AfterAMoveTheFreeAceGoesHomeAfterTheMovedCardLanded) {
  int aceColumn = -1;
  const std::uint32_t deal = dealWithAFreeAce(1, aceColumn);
  for (const int animateMs : {0, 200}) {
    SCOPED_TRACE(animateMs);
    sim::Session s(motionOptions(deal, animateMs, true));
    s.dealNext(0);
    const sim::Card ace = s.table().column(aceColumn).back();
    EXPECT_FALSE(s.table().safeFoundationMove() == std::nullopt);
    EXPECT_EQ(s.table().foundationRank(sim::suitIndex(ace.suit)), 0) << "nothing moves before the first move";
    clickToFreeCell(s, 0, 1000);
    if (animateMs > 0) {
      EXPECT_EQ(s.table().foundationRank(sim::suitIndex(ace.suit)), 0) << "the ace waits for the first slide";
      s.advance(1020 + animateMs);  // the first card landed: the ace sets off
      ASSERT_TRUE(s.slide());
      EXPECT_EQ(s.slide()->cards.front(), ace);
      EXPECT_EQ(sim::buildScene(s).foundations[sim::suitIndex(ace.suit)].rank, 0);
      s.advance(1020 + 52 * animateMs);  // the ace and any cards that followed it
    }
    EXPECT_GE(s.table().foundationRank(sim::suitIndex(ace.suit)), 1);
    EXPECT_FALSE(s.slide());
    EXPECT_GE(s.moves(), 2);  // the click's move and the ace's
  }
}

TEST(MotionOptions, AnimateTakesMillisecondsAndAutoFoundationIsAFlag) {
  sim::Options o;
  std::string error;
  ASSERT_TRUE(sim::parseOptions({"--animate", "200", "--auto-foundation", "--deal", "5"}, o, error)) << error;
  EXPECT_EQ(o.animateMs, 200);
  EXPECT_TRUE(o.autoFoundation);
  EXPECT_EQ(o.firstDeal, 5u);
  for (const char* bad : {"-1", "10001", "fast"}) {
    sim::Options b;
    EXPECT_FALSE(sim::parseOptions({"--animate", bad}, b, error)) << bad;
  }
  EXPECT_NE(sim::helpText().find("--auto-foundation"), std::string::npos);
}

}  // namespace
