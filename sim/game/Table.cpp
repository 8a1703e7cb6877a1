/*
 * Holds a deal's cards and the rules for moving them. A column's last element is its playable
 * card, and a foundation is only the top rank of its suit. isLegal is the one judge of moves:
 * apply asks it before changing anything, and legalMoves filters its candidates through it.
 * safeFoundationMove and movingCards only read, so a caller can look up a move and its cards
 * before applying it.
 */
#include "sim/game/Table.h"

#include <algorithm>

namespace sim {

namespace {
// lower is the card lying on upper: a red 6 goes on a black 7. A face-down card on either side
// never fits.
bool stacksOn(const Card& lower, const Card& upper) {
  return lower.faceUp && upper.faceUp && lower.rank + 1 == upper.rank &&
         isRed(lower.suit) != isRed(upper.suit);
}
}  // namespace

int Table::sequenceLimit(int toColumn) const {
  int freeCells = 0;
  for (const auto& f : freeCells_) freeCells += f ? 0 : 1;
  int limit = freeCells + 1;
  // Each empty column doubles what can be moved one card at a time: 2 free cells and 1 empty
  // column give (2 + 1) * 2 = 6. The target is left out, since it cannot be a stopover for cards
  // headed there.
  for (int c = 0; c < 8; ++c)
    if (c != toColumn && columns_[c].empty()) limit *= 2;
  return limit;
}

int Table::runLength(int c) const {
  const auto& col = columns_.at(c);
  if (col.empty() || !col.back().faceUp) return 0;
  int n = 1;
  // Walks up from the end while neighbours fit: 5H 9S 8D 7C gives 3, stopping where 9S does not
  // fit on 5H.
  for (int i = static_cast<int>(col.size()) - 1; i > 0 && stacksOn(col[i], col[i - 1]); --i) ++n;
  return n;
}

std::optional<Card> Table::topOf(const Place& p) const {
  // isLegal relies on this range check before it indexes with the move's source.
  if (p.index < 0 || p.index > (p.kind == PlaceKind::Column ? 7 : 3)) return std::nullopt;
  if (p.kind == PlaceKind::Column) {
    const auto& col = columns_[p.index];
    if (col.empty()) return std::nullopt;
    return col.back();
  }
  if (p.kind == PlaceKind::FreeCell) return freeCells_[p.index];
  return std::nullopt;  // foundation cards never move away
}

bool Table::fitsOnColumn(const Card& moving, int toColumn) const {
  const auto& col = columns_[toColumn];
  return col.empty() || stacksOn(moving, col.back());
}

std::optional<Move> Table::safeFoundationMove() const {
  auto safe = [this](const Card& c) {
    if (!c.faceUp || foundations_[suitIndex(c.suit)] + 1 != c.rank) return false;
    // Only aces could lie on a two, and an ace can go home itself.
    if (c.rank <= 2) return true;
    for (int k = 0; k < 4; ++k) {
      const Suit s = static_cast<Suit>(k);
      if (s == c.suit) continue;
      // For the 6 of hearts, spades and clubs must have reached 5, so no black 5 still needs it,
      // and diamonds must have reached 4.
      const int needed = isRed(s) != isRed(c.suit) ? c.rank - 1 : c.rank - 2;
      if (foundations_[k] < needed) return false;
    }
    return true;
  };
  // The index is a placeholder; isLegal and apply find the pile by the card's suit.
  const Place home{PlaceKind::Foundation, 0};
  for (int k = 0; k < 4; ++k)
    if (freeCells_[k] && safe(*freeCells_[k])) return Move{{PlaceKind::FreeCell, k}, home, 1};
  for (int c = 0; c < 8; ++c)
    if (!columns_[c].empty() && safe(columns_[c].back())) return Move{{PlaceKind::Column, c}, home, 1};
  return std::nullopt;
}

std::vector<Card> Table::movingCards(const Move& m) const {
  if (m.from.kind == PlaceKind::FreeCell) {
    const auto& cell = freeCells_.at(m.from.index);
    return cell ? std::vector<Card>{*cell} : std::vector<Card>{};
  }
  if (m.from.kind != PlaceKind::Column || m.count < 1) return {};
  const auto& col = columns_.at(m.from.index);
  // Legality is not checked here, so the count is cut to the column's size to keep the iterator in
  // range.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(m.count), col.size());
  return std::vector<Card>(col.end() - static_cast<std::ptrdiff_t>(n), col.end());
}

bool Table::isLegal(const Move& m) const {
  if (m.from.kind == PlaceKind::Foundation || m.count < 1) return false;
  auto top = topOf(m.from);
  if (!top || !top->faceUp) return false;
  const int maxIndex = m.to.kind == PlaceKind::Column ? 7 : 3;
  if (m.to.index < 0 || m.to.index > maxIndex) return false;
  if (m.count > 1 && (m.from.kind != PlaceKind::Column || m.to.kind != PlaceKind::Column))
    return false;
  switch (m.to.kind) {
    case PlaceKind::Foundation:
      return foundations_[suitIndex(top->suit)] + 1 == top->rank;
    case PlaceKind::FreeCell:
      return !freeCells_[m.to.index].has_value() && m.from != m.to;
    case PlaceKind::Column: {
      if (m.from == m.to) return false;
      if (m.from.kind == PlaceKind::Column) {
        if (m.count > runLength(m.from.index) || m.count > sequenceLimit(m.to.index))
          return false;
        const auto& src = columns_[m.from.index];
        // The deepest moving card must fit the target: 3 out of 7 tests index 4. The runLength
        // check above keeps the index valid.
        return fitsOnColumn(src[src.size() - m.count], m.to.index);
      }
      return fitsOnColumn(*top, m.to.index);
    }
  }
  return false;
}

bool Table::apply(const Move& m) {
  if (!isLegal(m)) return false;
  std::vector<Card> moving;
  if (m.from.kind == PlaceKind::Column) {
    auto& src = columns_[m.from.index];
    // Copied out before the erase destroys them, deepest first, so that the insert below keeps
    // their order.
    moving.assign(src.end() - m.count, src.end());
    src.erase(src.end() - m.count, src.end());
  } else {
    moving.push_back(*freeCells_[m.from.index]);
    freeCells_[m.from.index].reset();
  }
  switch (m.to.kind) {
    // Storing the rank is enough, because isLegal let through only the next one up.
    case PlaceKind::Foundation: foundations_[suitIndex(moving[0].suit)] = moving[0].rank; break;
    case PlaceKind::FreeCell: freeCells_[m.to.index] = moving[0]; break;
    case PlaceKind::Column:
      columns_[m.to.index].insert(columns_[m.to.index].end(), moving.begin(), moving.end());
      break;
  }
  return true;
}

std::vector<Move> Table::legalMoves() const {
  std::vector<Move> out;
  auto consider = [&](const Move& m) {
    if (isLegal(m)) out.push_back(m);
  };
  std::vector<Place> sources;
  for (int c = 0; c < 8; ++c) sources.push_back({PlaceKind::Column, c});
  for (int k = 0; k < 4; ++k) sources.push_back({PlaceKind::FreeCell, k});
  for (const auto& from : sources) consider({from, {PlaceKind::Foundation, 0}, 1});
  for (const auto& from : sources)
    for (int to = 0; to < 8; ++to) {
      // An empty column or a face-down last card gives 0, so no lengths are tried. Several lengths
      // can be legal at once when the target is empty.
      int longest = from.kind == PlaceKind::Column ? runLength(from.index) : 1;
      for (int n = 1; n <= longest; ++n) consider({from, {PlaceKind::Column, to}, n});
    }
  // One free cell stands for all empty ones: moving into either is the same position.
  for (int k = 0; k < 4; ++k) {
    if (freeCells_[k]) continue;
    for (int c = 0; c < 8; ++c) consider({{PlaceKind::Column, c}, {PlaceKind::FreeCell, k}, 1});
    break;
  }
  return out;
}

bool Table::turnLastCard(int c) {
  auto& col = columns_.at(c);
  if (col.empty() || col.back().faceUp) return false;
  col.back().faceUp = true;
  return true;
}

void Table::hideLastCard(int c) {
  auto& col = columns_.at(c);
  // Until it is turned, a hidden last card cannot move and nothing can be stacked on it.
  if (!col.empty()) col.back().faceUp = false;
}

bool Table::isWon() const { return cardsOnFoundations() == 52; }

// Piles grow by one from the ace, so a pile's top rank is also its number of cards; four kings
// make 52.
int Table::cardsOnFoundations() const {
  int n = 0;
  for (int r : foundations_) n += r;
  return n;
}

}  // namespace sim
