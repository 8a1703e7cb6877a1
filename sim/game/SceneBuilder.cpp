/*
 * Copies the session's present state into a self-contained Scene. The table already holds sliding
 * cards at their destination, so the cards are first laid out as the table has them, and the slide
 * step then takes the moving ones off again and lists them as flying. Covered corners and noise
 * are drawn from the seed and the session's epoch, so building twice without a press or tick
 * between gives the same ones.
 */
#include "sim/game/SceneBuilder.h"

#include <algorithm>

#include "sim/game/Rng.h"

namespace sim {

namespace {
constexpr std::uint64_t kCoverStream = 0x300;
constexpr std::uint64_t kNoiseStream = 0x400;

SceneCard sceneCard(const Card& c) { return SceneCard{c.rank, suitLetter(c.suit), c.faceUp}; }
}  // namespace

Scene buildScene(const Session& session) {
  const Options& o = session.options();
  const Table& table = session.table();
  Scene s;
  s.screen = session.screen();
  for (int k = 0; k < kCells; ++k) {
    if (table.freeCell(k)) s.freeCells[k] = sceneCard(*table.freeCell(k));
    const int rank = table.foundationRank(k);
    if (rank > 0) s.foundations[k] = SceneCard{rank, kFoundationSuits[k], true};
  }
  // One generator serves the whole table, so a corner's outcome depends on the order in which the
  // face-up cards are visited.
  Rng cover(mixSeed(o.seed, kCoverStream + session.epoch()));
  for (int c = 0; c < kColumns; ++c) {
    const auto& col = table.column(c);
    for (std::size_t i = 0; i < col.size(); ++i) {
      s.columns[c].push_back(sceneCard(col[i]));
      if (i < static_cast<std::size_t>(kSlots) && col[i].faceUp && o.hideSuits > 0)
        s.suitCovered[c][i] = cover.chance(o.hideSuits);
    }
  }
  if (const auto& slide = session.slide()) {
    // The sliding cards are drawn where they are now, not yet at their destination.
    const int i = slide->to.index;
    switch (slide->to.kind) {
      case PlaceKind::Column: {
        auto& col = s.columns[i];
        // The min keeps the unsigned subtraction from wrapping if the column is shorter than the
        // slide.
        col.resize(col.size() - std::min(col.size(), slide->cards.size()));
        break;
      }
      case PlaceKind::FreeCell: s.freeCells[i] = SceneCard{}; break;
      case PlaceKind::Foundation: {
        // The foundation's rank already counts the arriving card: a sliding 5 leaves the 4
        // showing, a sliding ace an empty pile.
        const int below = table.foundationRank(i) - 1;
        s.foundations[i] = below > 0 ? SceneCard{below, kFoundationSuits[i], true} : SceneCard{};
        break;
      }
    }
    for (const Card& c : slide->cards) s.flying.push_back(sceneCard(c));
    s.flyingAt = slide->at;
  }
  if (const auto& sel = session.selection()) {
    if (sel->from.kind == PlaceKind::Column) {
      s.selection.kind = SceneSelection::Kind::Column;
      // The selected cards are the column's last ones: 3 selected out of 7 start at slot 4.
      s.selection.firstSlot = static_cast<int>(table.column(sel->from.index).size()) - sel->count;
    } else {
      s.selection.kind = SceneSelection::Kind::FreeCell;
    }
    s.selection.index = sel->from.index;
  }
  s.popupShown = session.popupShown();
  s.bonusShown = session.bonusShown();
  s.backToGame = session.backToGame();
  s.homeIconShown = s.screen != Screen::Interstitial;
  s.highlighted = session.hoveredButton();
  s.dealNumber = static_cast<int>(session.dealNumber());
  s.moves = session.moves();
  s.gamesWon = session.gamesWon();
  s.gamesPlayed = session.finishedGames();
  s.noise = o.noise;
  s.noiseSeed = static_cast<std::uint32_t>(mixSeed(o.seed, kNoiseStream + session.epoch()));
  return s;
}

}  // namespace sim
