// FreeCell rules: which moves are legal, the sequence limit, foundations, winning.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TableFixture.h"

namespace {

using sim::Move;
using sim::PlaceKind;
using simtest::table;

// Tests the FreeCell rules in two ways: hand-built positions with a known answer, and long walks
// through dealt games. The case tables build a position from short texts, ask isLegal,
// sequenceLimit or runLength, and apply moves to see what the table does with them. In the walks,
// movesByRules generates candidates, followsRules filters them, and the result is compared with
// legalMoves before each step. moveText turns moves into set keys, so that extra, repeated and
// absent moves all show up.
constexpr PlaceKind Col = PlaceKind::Column;
constexpr PlaceKind Cell = PlaceKind::FreeCell;
constexpr PlaceKind Home = PlaceKind::Foundation;

// The source comes before the target. Nothing is checked here, so cases can also build moves that
// the table has to refuse.
Move mv(PlaceKind fk, int f, PlaceKind tk, int t, int n = 1) { return Move{{fk, f}, {tk, t}, n}; }

// The field legal is the expected answer of both isLegal and apply for this move.
struct MoveCase {
  const char* name;
  sim::Table position;
  Move move;
  bool legal;
};

// Every column holds a card unless the case says otherwise, so that empty columns
// only appear where a case wants them.
const std::vector<std::string> kBusy = {"KS", "KH", "KC", "KD", "QS", "QH", "QC", "QD"};

// Takes the columns by value, so kBusy stays as it is and calls can be nested to change several
// columns.
std::vector<std::string> with(std::vector<std::string> cols, int c, const std::string& text) {
  cols[c] = text;
  return cols;
}

// Foundation counts run spades, hearts, clubs, diamonds: {0, 0, 0, 1} means the ace of diamonds is
// home, so 2D fits (2 = 1 + 1), while with a count of 0 it is refused. The AD case aims at
// foundation 0 and is still legal, because the index need not match the suit.
TEST(TableRules, LegalAndIllegalSingleMoves) {
  const std::vector<MoveCase> cases = {
      {"red on black one higher", table(with(with(kBusy, 0, "9S"), 1, "8H")), mv(Col, 1, Col, 0), true},
      {"same colour", table(with(with(kBusy, 0, "9S"), 1, "8C")), mv(Col, 1, Col, 0), false},
      {"two lower", table(with(with(kBusy, 0, "9S"), 1, "7H")), mv(Col, 1, Col, 0), false},
      {"one higher", table(with(with(kBusy, 0, "9S"), 1, "TH")), mv(Col, 1, Col, 0), false},
      {"any card to an empty column", table(with(with(kBusy, 0, ""), 1, "8H")), mv(Col, 1, Col, 0), true},
      {"onto its own column", table(kBusy), mv(Col, 1, Col, 1), false},
      {"from an empty column", table(with(kBusy, 2, "")), mv(Col, 2, Col, 0), false},
      {"to an empty free cell", table(kBusy), mv(Col, 0, Cell, 2), true},
      {"to a full free cell", table(kBusy, ".. .. 2C .."), mv(Col, 0, Cell, 2), false},
      {"free cell to column", table(with(kBusy, 0, "9S"), "8D .. .. .."), mv(Cell, 0, Col, 0), true},
      {"empty free cell to column", table(kBusy), mv(Cell, 0, Col, 0), false},
      {"ace to its foundation", table(with(kBusy, 3, "AD")), mv(Col, 3, Home, 0), true},
      {"two before the ace", table(with(kBusy, 3, "2D")), mv(Col, 3, Home, 3), false},
      {"two after the ace", table(with(kBusy, 3, "2D"), ".. .. .. ..", {0, 0, 0, 1}), mv(Col, 3, Home, 3), true},
      {"free-cell ace home", table(kBusy, ".. AH .. .."), mv(Cell, 1, Home, 1), true},
      {"foundation cards stay", table(kBusy, ".. .. .. ..", {1, 0, 0, 0}), mv(Home, 0, Col, 0), false},
      {"face-down card cannot move", table(with(kBusy, 0, "?8H")), mv(Col, 0, Cell, 0), false},
      {"nothing goes onto a face-down card", table(with(with(kBusy, 0, "?9S"), 1, "8H")), mv(Col, 1, Col, 0), false},
      {"several cards only between columns", table(with(kBusy, 0, "9S 8H")), mv(Col, 0, Cell, 0, 2), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.position.isLegal(c.move), c.legal) << c.name;
    // The move is made on a copy, which leaves the case's position as the reference for the
    // comparison below.
    sim::Table t = c.position;
    EXPECT_EQ(t.apply(c.move), c.legal) << c.name;
    if (!c.legal) {
      // A refused move must leave the columns untouched, not half carried out.
      for (int k = 0; k < 8; ++k) EXPECT_EQ(simtest::columnText(t, k), simtest::columnText(c.position, k)) << c.name;
    }
  }
}

// The expected limit is (empty free cells + 1), doubled for each empty column apart from the
// target. One free cell and two empty columns give 2 * 2 * 2 = 8. When the only empty column is
// the target, the same free cell gives just 2 * 1 = 2.
TEST(TableRules, SequenceLimitCountsFreeCellsAndEmptyColumnsOtherThanTheTarget) {
  // Run of five in column 0 (9S 8H 7S 6H 5S); column 1 ends with TD.
  const std::string run = "KC 9S 8H 7S 6H 5S";
  struct Case {
    const char* name;
    std::vector<std::string> columns;
    const char* cells;
    int toColumn;
    int limit;
  };
  const std::vector<Case> cases = {
      {"no free cell, no empty column", with(with(kBusy, 0, run), 1, "TD"), "2C 3C 4C 5C", 1, 1},
      {"two free cells", with(with(kBusy, 0, run), 1, "TD"), "2C 3C .. ..", 1, 3},
      {"four free cells", with(with(kBusy, 0, run), 1, "TD"), ".. .. .. ..", 1, 5},
      {"one free cell, one empty column", with(with(with(kBusy, 0, run), 1, "TD"), 5, ""), "2C 3C 4C ..", 1, 4},
      {"one free cell, two empty columns", with(with(with(with(kBusy, 0, run), 1, "TD"), 5, ""), 6, ""), "2C 3C 4C ..", 1, 8},
      {"the target empty column does not count", with(with(kBusy, 0, run), 5, ""), "2C 3C 4C ..", 5, 2},
  };
  for (const auto& c : cases) {
    const sim::Table t = table(c.columns, c.cells);
    EXPECT_EQ(t.sequenceLimit(c.toColumn), c.limit) << c.name;
    for (int n = 1; n <= 5; ++n) {
      // Onto TD only the run starting with a black nine fits, i.e. all five cards;
      // into an empty column any tail of the run fits.
      const bool fits = t.column(c.toColumn).empty() || n == 5;
      // Both conditions must hold. With a limit of 3 nothing is legal onto TD, since the five
      // cards that fit are too many; with a limit of 8 only n = 5 is. Into the empty target n = 1
      // and n = 2 are legal.
      EXPECT_EQ(t.isLegal(mv(Col, 0, Col, c.toColumn, n)), fits && n <= c.limit) << c.name << " n=" << n;
    }
  }
}

// The run is counted from the last card upwards. In "9S 8S 7H" the red 7 follows the black 8, but
// 8S on 9S repeats the colour, so the count stops at 2. An empty column or a face-down last card
// gives 0.
TEST(TableRules, RunLengthStopsAtABreakInColourOrRank) {
  EXPECT_EQ(table({"KC 9S 8H 7S"}).runLength(0), 3);
  EXPECT_EQ(table({"9S 8S 7H"}).runLength(0), 2);
  EXPECT_EQ(table({"9S 7H"}).runLength(0), 1);
  EXPECT_EQ(table({""}).runLength(0), 0);
  EXPECT_EQ(table({"9S ?8H"}).runLength(0), 0);
}

// The four empty free cells allow five cards, so the limit does not interfere with moving three.
// 9S must land on TD and 7S must end up last again.
TEST(TableRules, ApplyingASequenceMovesItInOrder) {
  sim::Table t = table(with(with(kBusy, 0, "KC 9S 8H 7S"), 1, "TD"));
  ASSERT_TRUE(t.apply(mv(Col, 0, Col, 1, 3)));
  EXPECT_EQ(simtest::columnText(t, 0), "KC");
  EXPECT_EQ(simtest::columnText(t, 1), "TD 9S 8H 7S");
}

// The counts {0, 12, 13, 13} leave hearts one card short and spades empty. After KH hearts stands
// at 13, yet the game is not won while spades is still at 0.
TEST(TableRules, FoundationMovesGoToTheCardsOwnSuitAndFillingAllWins) {
  sim::Table t = table({"AS", "KH"}, ".. .. .. ..", {0, 12, 13, 13});
  EXPECT_FALSE(t.isWon());
  ASSERT_TRUE(t.apply(mv(Col, 1, Home, 0)));  // to foundation 0, still lands on hearts
  EXPECT_EQ(t.foundationRank(1), 13);
  EXPECT_EQ(t.foundationRank(0), 0);
  EXPECT_FALSE(t.isWon());
  ASSERT_TRUE(t.apply(mv(Col, 0, Home, 3)));
  EXPECT_EQ(t.foundationRank(0), 1);
}

// The rules written out once more, apart from Table::isLegal, so that a fault in the
// table's rules shows up as a disagreement with the moves it lists.
bool followsRules(const sim::Table& t, const Move& m) {
  std::vector<sim::Card> moving;
  if (m.from.kind == Col) {
    const auto& src = t.column(m.from.index);
    // This range check must come before the iterator arithmetic below, which would leave the
    // column for a count larger than its size.
    if (m.count < 1 || m.count > static_cast<int>(src.size())) return false;
    moving.assign(src.end() - m.count, src.end());
  } else if (m.from.kind == Cell) {
    if (m.count != 1 || !t.freeCell(m.from.index)) return false;
    moving.push_back(*t.freeCell(m.from.index));
  } else {
    return false;
  }
  // The cards run from the highest rank to the lowest, so each must be one lower than the one
  // before it and of the other colour.
  for (std::size_t i = 0; i < moving.size(); ++i) {
    if (!moving[i].faceUp) return false;
    if (i > 0 && (moving[i].rank != moving[i - 1].rank - 1 ||
                  sim::isRed(moving[i].suit) == sim::isRed(moving[i - 1].suit)))
      return false;
  }
  // There is at least one card here, as the branches above return for a count below 1 or an empty
  // cell. The first is the one that touches the target.
  const sim::Card& first = moving.front();
  switch (m.to.kind) {
    // The target index is ignored: the card's own suit picks the foundation.
    case Home:
      return m.count == 1 && first.rank == t.foundationRank(sim::suitIndex(first.suit)) + 1;
    case Cell:
      // A move from one free cell to another is refused, because it would change nothing that
      // matters.
      return m.from.kind == Col && !t.freeCell(m.to.index);
    case Col: {
      if (m.from.kind == Col && m.from.index == m.to.index) return false;
      int emptyCells = 0;
      int emptyColumns = 0;
      for (int k = 0; k < 4; ++k) emptyCells += t.freeCell(k) ? 0 : 1;
      // The target is left out because the cards end up there and it cannot serve as a stopover.
      // The source still holds its cards, so it does not count either.
      for (int c = 0; c < 8; ++c) emptyColumns += (c != m.to.index && t.column(c).empty()) ? 1 : 0;
      if (m.count > (emptyCells + 1) << emptyColumns) return false;
      const auto& dst = t.column(m.to.index);
      // An empty column takes a card of any rank, but only after the limit above has been applied.
      if (dst.empty()) return true;
      return dst.back().faceUp && dst.back().rank == first.rank + 1 &&
             sim::isRed(dst.back().suit) != sim::isRed(first.suit);
    }
  }
  return false;
}

// Every move the rules allow, with one foundation index and the first empty free cell
// standing for the others, as the table lists them.
std::vector<Move> movesByRules(const sim::Table& t) {
  std::vector<Move> out;
  int firstEmptyCell = -1;
  // Going downwards lets the lowest empty index overwrite the others; -1 remains when all four
  // cells are taken.
  for (int k = 3; k >= 0; --k)
    if (!t.freeCell(k)) firstEmptyCell = k;
  std::vector<sim::Place> sources;
  for (int c = 0; c < 8; ++c) sources.push_back({Col, c});
  for (int k = 0; k < 4; ++k) sources.push_back({Cell, k});
  for (const auto& from : sources) {
    // Candidates are deliberately too many: a free cell with n above 1, or a column onto itself,
    // is dropped later by followsRules. A run cannot exceed the 13 ranks, which bounds n.
    std::vector<Move> candidates = {{from, {Home, 0}, 1}};
    if (firstEmptyCell >= 0) candidates.push_back({from, {Cell, firstEmptyCell}, 1});
    for (int to = 0; to < 8; ++to)
      for (int n = 1; n <= 13; ++n) candidates.push_back({from, {Col, to}, n});
    for (const auto& m : candidates)
      if (followsRules(t, m)) out.push_back(m);
  }
  return out;
}

// Every field goes into the text, so two moves share it only if they are equal. It also serves in
// failure messages.
std::string moveText(const Move& m) {
  return std::to_string(int(m.from.kind)) + ":" + std::to_string(m.from.index) + "->" +
         std::to_string(int(m.to.kind)) + ":" + std::to_string(m.to.index) + " x" +
         std::to_string(m.count);
}

// Set equality is checked from both sides: each listed move must follow the rules, and each move
// from movesByRules must be listed. The kinds are gathered over all four deals, so a kind need not
// occur in each of them.
TEST(TableRules, LegalMovesAreExactlyTheRulesMovesKeepEveryCardAndCoverEachKind) {
  std::set<std::pair<PlaceKind, PlaceKind>> kinds;
  for (std::uint32_t deal : {1u, 2u, 3u, 4u}) {
    sim::Table t(sim::microsoftDeal(deal));
    for (int i = 0; i < 300; ++i) {
      const auto moves = t.legalMoves();
      std::set<std::string> listed;
      for (const auto& m : moves) {
        EXPECT_TRUE(followsRules(t, m)) << "listed against the rules: " << moveText(m);
        EXPECT_TRUE(listed.insert(moveText(m)).second) << "listed twice: " << moveText(m);
        kinds.insert({m.from.kind, m.to.kind});
      }
      for (const auto& m : movesByRules(t))
        EXPECT_TRUE(listed.count(moveText(m))) << "allowed but not listed: " << moveText(m);
      if (moves.empty()) break;  // a random walk can block itself
      // The choice depends only on i and the number of moves, so a failing walk repeats exactly:
      // step 10 with 12 moves takes index 70 % 12 = 10. The check above keeps the modulo from
      // dividing by zero.
      const Move chosen = moves[(i * 7) % moves.size()];
      ASSERT_TRUE(t.apply(chosen));
      // Foundations, columns and free cells must add up to a full deck after each step, which
      // catches a card lost or doubled by apply.
      int cards = t.cardsOnFoundations();
      for (int c = 0; c < 8; ++c) cards += static_cast<int>(t.column(c).size());
      for (int k = 0; k < 4; ++k) cards += t.freeCell(k) ? 1 : 0;
      ASSERT_EQ(cards, 52);
    }
  }
  for (auto from : {Col, Cell}) {
    for (auto to : {Col, Cell, Home}) {
      if (from == Cell && to == Cell) continue;  // never worth listing
      EXPECT_TRUE(kinds.count({from, to})) << int(from) << "->" << int(to);
    }
  }
}

// The second call on column 0 finds the card already face up and returns false. Column 2 is empty,
// so the call must cope with having no last card.
TEST(TableRules, TurningOnlyTurnsAFaceDownLastCard) {
  sim::Table t = table({"?9S", "8H", ""});
  EXPECT_TRUE(t.turnLastCard(0));
  EXPECT_TRUE(t.column(0).back().faceUp);
  EXPECT_FALSE(t.turnLastCard(0));
  EXPECT_FALSE(t.turnLastCard(1));
  EXPECT_FALSE(t.turnLastCard(2));
}

}  // namespace
