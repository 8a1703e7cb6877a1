#pragma once
// How the table reacts to the mouse: a click on a face-up card selects it with
// the cards below it when they form a sequence; the next click on a column, free
// cell or foundation moves the selection there when the move is legal; any other
// click drops the selection. A double click on a column's last card or a free-cell
// card sends it to its foundation. A click on a face-down last card turns it over.

#include <optional>

#include "sim/game/Table.h"
#include "sim/render/Layout.h"

namespace sim {

// The cards picked up: a free-cell card, or the last `count` cards of a column.
struct Selection {
  Place from;
  int count = 1;
  bool operator==(const Selection&) const = default;
};

// A click lands on what the layout's hitTable answers (TableHit: column and
// slot, free cell, foundation or nothing).

// What a click did, so the caller can count moves.
enum class ClickOutcome { Nothing, Selected, Moved, Dropped, Turned };

class MouseRules {
 public:
  explicit MouseRules(Table& table) : table_(table) {}

  ClickOutcome click(const TableHit& hit);
  // The second press of a double click; when it cannot send a card to its
  // foundation it acts as an ordinary click.
  ClickOutcome doubleClick(const TableHit& hit);

  const std::optional<Selection>& selection() const { return selection_; }
  // The move of the last click that answered Moved.
  const Move& lastMove() const { return lastMove_; }
  // The cards it moved, deepest first.
  const std::vector<Card>& lastMoved() const { return lastMoved_; }
  void dropSelection() { selection_.reset(); }

 private:
  ClickOutcome pickUp(const TableHit& hit);
  ClickOutcome moveSelectionTo(const TableHit& hit);
  bool apply(const Move& m);

  Table& table_;
  std::optional<Selection> selection_;
  Move lastMove_;
  std::vector<Card> lastMoved_;
};

}  // namespace sim
