// Turning a move of the solution into the two points of the move record.
#include "engine/CardChecks.h"
#include "engine/Engine.h"

namespace engine {

namespace {

constexpr int kSlotPitch = 20;  // pixels between the slots of a column, rounded down

// The column's last fully known card, or its top slot when it has none; null for an empty pile.
const gamescreen::card* columnTop(const gamescreen::Pile& pile) {
  for (auto it = pile.rbegin(); it != pile.rend(); ++it)
    if (fullyKnown(*it)) return &*it;
  return pile.empty() ? nullptr : &pile.front();
}

const gamescreen::card* firstCard(const gamescreen::Pile& pile) { return pile.empty() ? nullptr : &pile.front(); }

Point aimOrNone(const gamescreen::card* c) { return c ? aimOf(*c) : kNoPoint; }

// Foundation pile (table order spades, hearts, clubs, diamonds) of the card a move
// takes, named by the move's first letter; diamonds for anything unknown.
std::size_t foundationFor(const gamescreen::mainType& board, char source) {
  const gamescreen::card* moving = nullptr;
  if (source >= 'a' && source <= 'd') moving = firstCard(board.freeCells[source - 'a']);
  if (source >= '1' && source <= '8') {
    const auto* top = columnTop(board.columns[source - '1']);
    if (top && fullyKnown(*top)) moving = top;
  }
  switch (moving ? moving->suit : '.') {
    case 'S': return 0;
    case 'H': return 1;
    case 'C': return 2;
    default: return 3;
  }
}

// Cards a move takes, from its verbose wording: "Move a card ..." is one,
// "Move 3 cards ..." three; anything unreadable counts as one.
int cardCount(const std::string& text) {
  if (text.size() > 5 && text[5] == 'a') return 1;
  int n = 0;
  for (std::size_t i = 5; i <= 6 && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = n * 10 + (text[i] - '0');
  return n;
}

}  // namespace

Point Engine::MovePoint(const std::string& move, int index) const {
  if ((index != 1 && index != 2) || move.size() < static_cast<std::size_t>(index)) return kNoPoint;
  const char letter = move[index - 1];
  if (letter >= '1' && letter <= '8') return aimOrNone(columnTop(workingBoard.columns[letter - '1']));
  if (letter >= 'a' && letter <= 'd') return aimOrNone(firstCard(workingBoard.freeCells[letter - 'a']));
  if (letter >= 'e' && letter <= 'h') return aimOrNone(firstCard(workingBoard.foundations[foundationFor(workingBoard, move[0])]));
  return kNoPoint;
}

namespace {

// The aiming point of the deepest of the n cards a column move takes. The slots are
// 20.5 pixels apart on average, so a shift of 20 pixels a card drifts half a pixel
// per card and from about ten cards on lands on the card below the wanted one;
// the card's own aiming point is exact. Without that card on the board (a move the
// board does not show), fall back to the shift from the top card.
Point deepestMovingCard(const gamescreen::mainType& board, const std::string& move, int n, Point top) {
  if (!move.empty() && move[0] >= '1' && move[0] <= '8') {
    const auto& pile = board.columns[move[0] - '1'];
    const gamescreen::card* last = columnTop(pile);
    if (last) {
      const auto lastIndex = static_cast<long>(last - pile.data());
      const long deepest = lastIndex - (n - 1);
      if (deepest >= 0 && fullyKnown(pile[deepest])) return aimOf(pile[deepest]);
    }
  }
  return {top.x, top.y - (n - 1) * kSlotPitch};
}

}  // namespace

Point Engine::TurnMoveIntoPoints(std::size_t k) const {
  if (k >= solutionMoves.size() || k >= solutionTexts.size()) {
    toPoint = kNoPoint;
    return kNoPoint;
  }
  Point from = MovePoint(solutionMoves[k], 1);
  toPoint = MovePoint(solutionMoves[k], 2);
  const int n = cardCount(solutionTexts[k]);
  if (n >= 2 && from.valid()) from = deepestMovingCard(workingBoard, solutionMoves[k], n, from);
  return from;
}

}  // namespace engine
