// Moves of the solution turned into points, and the move record played with clicks.
#include <vector>

#include "EngineFixture.h"

using namespace enginetest;
using engine::Engine;
using engine::Point;

namespace {

// A table with a bit of everything: column 3 ends in the seven of clubs, column 5
// is empty, column 7 has an unread card below its king, the first free cell holds
// the four of hearts and the second a card whose suit was not read.
gamescreen::mainType movesTable() {
  auto board = tableWith({{"AS"}, {"9D", "8S", "7H", "6C"}, {"KH", "QS", "JD", "7C"}, {"2H"}, {}, {"QD"}, {"KD", "Q."}});
  put(board.freeCells[0][0], "4H");
  put(board.freeCells[1][0], "8.");
  put(board.freeCells[2][0], "TC");
  return board;
}

Point shifted(Point p, int dy) { return {p.x, p.y + dy}; }

}  // namespace

TEST_F(EngineTest, MovePointAimsEachKindOfLetter) {
  Engine e(screen, memory, deductionMode, &counting);
  engine::workingBoard = movesTable();
  struct Case {
    const char* move;
    int index;
    Point expected;
  };
  const Case cases[] = {
      {"3h", 1, columnAim(2, 3)},      // column: its last fully known card
      {"3h", 2, foundationAim(2)},     // clubs go to the third foundation
      {"1h", 2, foundationAim(0)},     // spades
      {"4h", 2, foundationAim(1)},     // hearts
      {"6h", 2, foundationAim(3)},     // diamonds
      {"ah", 2, foundationAim(1)},     // free-cell card's suit
      {"bh", 2, foundationAim(3)},     // suit not read: the last foundation
      {"ch", 2, foundationAim(2)},
      {"a5", 2, columnAim(4, 0)},      // empty column: its top slot
      {"a5", 1, freeCellAim(0)},
      {"7a", 1, columnAim(6, 0)},      // unread card below the king: the king
      {"db", 2, freeCellAim(1)},
      {"28", 2, columnAim(7, 0)},
      {"3h", 0, engine::kNoPoint},     // index other than 1 or 2
      {"3h", 3, engine::kNoPoint},
      {"09", 1, engine::kNoPoint},     // letters that name nothing
      {"09", 2, engine::kNoPoint},
      {"3", 2, engine::kNoPoint},      // too short
      {"", 1, engine::kNoPoint},
      {"eh", 2, foundationAim(3)},     // unknown first letter: the last foundation
  };
  for (const auto& c : cases) EXPECT_EQ(e.MovePoint(c.move, c.index), c.expected) << c.move << " " << c.index;
}

TEST_F(EngineTest, SequenceMovesAimAtTheDeepestMovingCard) {
  Engine e(screen, memory, deductionMode, &counting);
  engine::workingBoard = movesTable();
  struct Case {
    const char* text;
    Point expected;
  };
  // Column 2 holds 9D 8S 7H 6C: counts the column shows aim at that card itself;
  // counts beyond what the column shows fall back to 20 pixels a card.
  const Case cases[] = {
      {"Move 3 cards from stack 1 to stack 5", columnAim(1, 1)},
      {"Move 4 cards from stack 1 to stack 5", columnAim(1, 0)},
      {"Move 1 cards from stack 1 to stack 5", columnAim(1, 3)},
      {"Move a card from stack 1 to stack 5", columnAim(1, 3)},
      {"Move 10 cards from stack 1 to stack 5", shifted(columnAim(1, 3), -180)},
      {"Move 13 cards from stack 1 to stack 5", shifted(columnAim(1, 3), -240)},
      {"Move", columnAim(1, 3)},
      {"", columnAim(1, 3)},
  };
  for (const auto& c : cases) {
    engine::solutionMoves = {"26"};
    engine::solutionTexts = {c.text};
    EXPECT_EQ(e.TurnMoveIntoPoints(0), c.expected) << c.text;
    EXPECT_EQ(engine::toPoint.load(), columnAim(5, 0)) << c.text;
  }
  // A move the list does not hold aims nowhere.
  EXPECT_EQ(e.TurnMoveIntoPoints(1), engine::kNoPoint);
  EXPECT_EQ(engine::toPoint.load(), engine::kNoPoint);
}

// The slots of a column are 20.5 pixels apart on average: a long sequence must be
// picked up at its own deepest card, not 20 pixels a card above the top card,
// which from about ten cards on points into the card below it.
TEST_F(EngineTest, LongSequenceIsPickedUpAtItsOwnDeepestCard) {
  Engine e(screen, memory, deductionMode, &counting);
  engine::workingBoard = tableWith({{"9C", "8D", "KS", "QH", "JC", "TD", "9S", "8H", "7C", "6D", "5S", "4H", "3C", "2D"}});
  engine::solutionMoves = {"15"};
  engine::solutionTexts = {"Move 12 cards from stack 0 to stack 4"};
  const Point from = e.TurnMoveIntoPoints(0);
  EXPECT_EQ(from, columnAim(0, 2));  // the king of spades
  // Where 20 pixels a card would have aimed: below the king's rank box centre by
  // the half pixels the slots add, five of them over eleven slots.
  EXPECT_EQ(shifted(columnAim(0, 13), -11 * 20).y - from.y, 13 / 2 - 2 / 2);
}

namespace {

struct Click {
  int left, top, right, bottom;
  bool doubleClick;
  engine::ClickTiming timing;
};

class RecordingClicker : public engine::MoveClicker {
 public:
  bool pointInWindow(int x, int y) override { return x >= 0 && x <= width && y >= 0 && y <= height; }
  bool clickInRect(int l, int t, int r, int b, bool doubleClick, const engine::ClickTiming& timing) override {
    clicks.push_back({l, t, r, b, doubleClick, timing});
    return windowExists;
  }
  bool dragInWindow(int, int, int, int) override { return false; }
  void waitPumping(int ms) override { waited += ms; }

  int width = 860;
  int height = 640;
  bool windowExists = true;
  std::vector<Click> clicks;
  int waited = 0;
};

void expectClickAround(const Click& c, Point p, bool doubleClick, int hold) {
  EXPECT_EQ(c.left, p.x - 3);
  EXPECT_EQ(c.top, p.y - 3);
  EXPECT_EQ(c.right, p.x + 3);
  EXPECT_EQ(c.bottom, p.y + 3);
  EXPECT_EQ(c.doubleClick, doubleClick);
  EXPECT_EQ(c.timing.delayBeforeRestore, 30);
  EXPECT_EQ(c.timing.delayAfterMove, 20);
  EXPECT_EQ(c.timing.holdBase, hold);
}

}  // namespace

TEST_F(EngineTest, MoveToAFoundationDoubleClicksTheCardThenClicksTheFoundation) {
  Engine e(screen, memory, deductionMode, &counting);
  engine::workingBoard = movesTable();
  engine::solutionMoves = {"3h"};
  engine::solutionTexts = {"Move a card from stack 2 to the foundations"};
  engine::fromPoint = e.TurnMoveIntoPoints(0);

  RecordingClicker clicker;
  e.PlayMoveRecord(clicker, kOriginX, kOriginY);
  ASSERT_EQ(clicker.clicks.size(), 2u);
  expectClickAround(clicker.clicks[0], columnAim(2, 3), true, 20);
  expectClickAround(clicker.clicks[1], foundationAim(2), false, 8);
  EXPECT_EQ(clicker.waited, 40);
  EXPECT_EQ(engine::clicksThisGame, 2);
  EXPECT_EQ(engine::repeatClicks, 0);
}

TEST_F(EngineTest, FoundationRowEdgesDecideTheDoubleClick) {
  Engine e(screen, memory, deductionMode, &counting);
  struct Case {
    Point to;
    bool doubleClick;
  };
  const Case cases[] = {
      {{kOriginX + 636, kOriginY - 9}, true},    {{kOriginX + 637, kOriginY - 9}, false},
      {{kOriginX + 330, kOriginY - 104}, true},  {{kOriginX + 329, kOriginY - 104}, false},
      {{kOriginX + 400, kOriginY - 105}, false}, {{kOriginX + 400, kOriginY - 8}, false},
      {freeCellAim(3), false},
  };
  for (const auto& c : cases) {
    engine::fromPoint = columnAim(0, 0);
    engine::toPoint = c.to;
    RecordingClicker clicker;
    e.PlayMoveRecord(clicker, kOriginX, kOriginY);
    ASSERT_EQ(clicker.clicks.size(), 2u);
    EXPECT_EQ(clicker.clicks[0].doubleClick, c.doubleClick) << c.to.x << "," << c.to.y;
    EXPECT_FALSE(clicker.clicks[1].doubleClick);
  }
}

TEST_F(EngineTest, OnlyValidPointsInsideTheWindowAreClicked) {
  Engine e(screen, memory, deductionMode, &counting);
  struct Case {
    Point from, to;
    bool fromClicked;
    int clicks;
  };
  const Case cases[] = {
      {columnAim(4, 2), engine::kNoPoint, true, 1},  // a card back: one click
      {{0, 0}, columnAim(1, 1), false, 1},
      {{2, 300}, columnAim(1, 1), false, 1},          // within 3 pixels of the left edge
      {{857, 300}, columnAim(1, 1), true, 2},         // +3 is exactly the width: still inside
      {{858, 300}, columnAim(1, 1), false, 1},        // one further: outside
      {{400, 637}, columnAim(1, 1), true, 2},
      {engine::kUnsolvedPoint, engine::kNoPoint, false, 0},
  };
  for (const auto& c : cases) {
    engine::resetEngineState();
    engine::fromPoint = c.from;
    engine::toPoint = c.to;
    RecordingClicker clicker;
    e.PlayMoveRecord(clicker, kOriginX, kOriginY);
    const std::string where = std::to_string(c.from.x) + "," + std::to_string(c.from.y);
    ASSERT_EQ(static_cast<int>(clicker.clicks.size()), c.clicks) << where;
    EXPECT_EQ(engine::clicksThisGame, c.clicks) << where;
    if (c.clicks > 0) {
      EXPECT_EQ(clicker.clicks[0].left, (c.fromClicked ? c.from : c.to).x - 3) << where;
    }
  }
}

TEST_F(EngineTest, RepeatedClicksOnTheSamePointsAreCounted) {
  Engine e(screen, memory, deductionMode, &counting);
  RecordingClicker clicker;
  engine::fromPoint = columnAim(3, 4);
  engine::toPoint = columnAim(6, 2);
  e.PlayMoveRecord(clicker, kOriginX, kOriginY);
  EXPECT_EQ(engine::repeatClicks, 0);
  for (int round = 1; round <= 7; ++round) e.PlayMoveRecord(clicker, kOriginX, kOriginY);
  EXPECT_EQ(engine::repeatClicks, 14);
  EXPECT_EQ(engine::clicksThisGame, 16);

  // The next play is one click too many for the decision step.
  e.PlayMoveRecord(clicker, kOriginX, kOriginY);
  screen = movesTable();
  settle();
  EXPECT_EQ(e.GetNextActions(tableReport()), engine::ActionList{engine::kActionStuck});

  engine::toPoint = columnAim(6, 3);  // another destination
  e.PlayMoveRecord(clicker, kOriginX, kOriginY);
  EXPECT_EQ(engine::repeatClicks, 0);
}

// Clicks the mouse driver refused because the game window went away were never
// sent: however often the move is tried, the deal is not taken for stuck.
TEST_F(EngineTest, RefusedClicksDoNotCountTowardTheStuckLimits) {
  Engine e(screen, memory, deductionMode, &counting);
  RecordingClicker clicker;
  engine::fromPoint = columnAim(3, 4);
  engine::toPoint = columnAim(6, 2);
  e.PlayMoveRecord(clicker, kOriginX, kOriginY);
  ASSERT_EQ(engine::clicksThisGame, 2);

  clicker.windowExists = false;
  clicker.clicks.clear();
  for (int round = 1; round <= 400; ++round) e.PlayMoveRecord(clicker, kOriginX, kOriginY);
  EXPECT_EQ(clicker.clicks.size(), 400u);  // each try stops at its refused first click
  EXPECT_EQ(engine::clicksThisGame, 2);
  EXPECT_EQ(engine::repeatClicks, 0);

  screen = movesTable();
  settle();
  EXPECT_NE(e.GetNextActions(tableReport()), engine::ActionList{engine::kActionStuck});
}
