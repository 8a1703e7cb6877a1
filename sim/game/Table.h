#pragma once
// The FreeCell position and its rules: eight columns, four free cells and four
// foundations (one per suit, in the suit order of Cards.h). Moves are checked
// here and nowhere else; the mouse rules and the random mover build on them.

#include <array>
#include <optional>
#include <vector>

#include "sim/game/Cards.h"
#include "sim/game/Deal.h"

namespace sim {

enum class PlaceKind { Column, FreeCell, Foundation };

struct Place {
  PlaceKind kind = PlaceKind::Column;
  int index = 0;  // column 0..7, free cell 0..3, foundation 0..3
  bool operator==(const Place&) const = default;
};

// Moves `count` cards from the end of `from` to `to`. Only columns move more than
// one card. A move to a foundation goes to the pile of the card's suit, whichever
// foundation index `to` names.
struct Move {
  Place from;
  Place to;
  int count = 1;
  bool operator==(const Move&) const = default;
};

class Table {
 public:
  Table() = default;
  explicit Table(const Columns& dealt) : columns_(dealt) {}
  // Any position: columns, free cells and the highest rank on each foundation.
  Table(const Columns& columns, const std::array<std::optional<Card>, 4>& freeCells,
        const std::array<int, 4>& foundationRanks)
      : columns_(columns), freeCells_(freeCells), foundations_(foundationRanks) {}

  const std::vector<Card>& column(int c) const { return columns_.at(c); }
  const std::optional<Card>& freeCell(int k) const { return freeCells_.at(k); }
  // Highest rank on foundation pile `k` (suit k), 0 when empty.
  int foundationRank(int k) const { return foundations_.at(k); }

  // Cards that may move as one sequence to `to` (a column): (free cells + 1) x
  // 2^(empty columns other than the destination).
  int sequenceLimit(int toColumn) const;
  // Length of the run at the end of column c that is face up, descending by one and
  // alternating in colour (0 for an empty column or a face-down last card).
  int runLength(int c) const;

  bool isLegal(const Move& m) const;
  // The cards a move takes from its source, deepest first (empty when there are none).
  std::vector<Card> movingCards(const Move& m) const;
  // Applies a legal move; an illegal one changes nothing and answers false.
  bool apply(const Move& m);
  // A move that sends a card home which no card still in play can need: an ace or a
  // two, or a card whose rank less one is on both foundations of the other colour
  // and whose rank less two is on the other foundation of its colour. Free cells
  // first, then columns left to right; none when no such card lies free.
  std::optional<Move> safeFoundationMove() const;
  // Every legal move, in a fixed order (to a foundation, then columns, then free cells).
  std::vector<Move> legalMoves() const;

  // Turns the last card of column c face up when it is face down.
  bool turnLastCard(int c);
  // Turns the last card of column c face down (used when dealing).
  void hideLastCard(int c);

  bool isWon() const;
  int cardsOnFoundations() const;

 private:
  std::optional<Card> topOf(const Place& p) const;
  bool fitsOnColumn(const Card& moving, int toColumn) const;

  std::array<std::vector<Card>, 8> columns_;
  std::array<std::optional<Card>, 4> freeCells_;
  std::array<int, 4> foundations_{};
};

}  // namespace sim
