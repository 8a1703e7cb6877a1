/*
 * Turns hits on the table into selections and moves. A click first tries to turn a face-down last
 * card, then moves an existing selection, and only then picks up a new one. Moves pass through the
 * private apply, which leaves the remembered last move untouched when the table refuses.
 */
#include "sim/game/MouseRules.h"

namespace sim {

namespace {
std::optional<Place> placeOf(const TableHit& hit) {
  switch (hit.kind) {
    case TableHit::Kind::Column: return Place{PlaceKind::Column, hit.index};
    case TableHit::Kind::FreeCell: return Place{PlaceKind::FreeCell, hit.index};
    case TableHit::Kind::Foundation: return Place{PlaceKind::Foundation, hit.index};
    case TableHit::Kind::None: break;
  }
  return std::nullopt;
}
}  // namespace

ClickOutcome MouseRules::click(const TableHit& hit) {
  if (hit.kind == TableHit::Kind::Column && hit.index >= 0 && hit.index < 8) {
    const auto& col = table_.column(hit.index);
    const int last = static_cast<int>(col.size()) - 1;
    // In an empty column last is -1, so the check on last has to come before back() is called.
    if (hit.slot == last && last >= 0 && !col.back().faceUp) {
      selection_.reset();
      return table_.turnLastCard(hit.index) ? ClickOutcome::Turned : ClickOutcome::Nothing;
    }
  }
  if (selection_) return moveSelectionTo(hit);
  return pickUp(hit);
}

ClickOutcome MouseRules::doubleClick(const TableHit& hit) {
  std::optional<Place> from;
  if (hit.kind == TableHit::Kind::FreeCell && hit.index >= 0 && hit.index < 4 &&
      table_.freeCell(hit.index))
    from = Place{PlaceKind::FreeCell, hit.index};
  if (hit.kind == TableHit::Kind::Column && hit.index >= 0 && hit.index < 8 &&
      hit.slot >= 0 && hit.slot + 1 == static_cast<int>(table_.column(hit.index).size()))
    from = Place{PlaceKind::Column, hit.index};
  // A selection, often left by the first press, is cleared only if the card goes home; otherwise
  // click() below still finds it and tries to move it.
  if (from && apply(Move{*from, {PlaceKind::Foundation, 0}, 1})) {
    selection_.reset();
    return ClickOutcome::Moved;
  }
  return click(hit);
}

ClickOutcome MouseRules::pickUp(const TableHit& hit) {
  if (hit.kind == TableHit::Kind::FreeCell && hit.index >= 0 && hit.index < 4 &&
      table_.freeCell(hit.index)) {
    selection_ = Selection{{PlaceKind::FreeCell, hit.index}, 1};
    return ClickOutcome::Selected;
  }
  if (hit.kind == TableHit::Kind::Column && hit.index >= 0 && hit.index < 8 && hit.slot >= 0) {
    const int size = static_cast<int>(table_.column(hit.index).size());
    // In a column of 7 cards, a hit on slot 4 asks for 3 cards, which is allowed only if the run
    // at the column's end is at least 3 long.
    const int count = size - hit.slot;
    if (count >= 1 && count <= table_.runLength(hit.index)) {
      selection_ = Selection{{PlaceKind::Column, hit.index}, count};
      return ClickOutcome::Selected;
    }
  }
  return ClickOutcome::Nothing;
}

ClickOutcome MouseRules::moveSelectionTo(const TableHit& hit) {
  // Copied because the selection is cleared before the move is tried; a refused move therefore
  // drops it too.
  const Selection sel = *selection_;
  selection_.reset();
  auto to = placeOf(hit);
  if (to && apply(Move{sel.from, *to, sel.count})) return ClickOutcome::Moved;
  return ClickOutcome::Dropped;
}

bool MouseRules::apply(const Move& m) {
  // Read before the move, while the cards are still at their source.
  std::vector<Card> cards = table_.movingCards(m);
  if (!table_.apply(m)) return false;
  lastMove_ = m;
  lastMoved_ = std::move(cards);
  return true;
}

}  // namespace sim
