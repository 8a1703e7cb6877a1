#include "tables/xpat2/Xpat2Profile.h"

#include <algorithm>

#include "input/Drag.h"
#include "input/Keys.h"
#include "input/Mouse.h"
#include "tables/kpat/SolverBoard.h"
#include "tables/xpat2/Geometry.h"
#include "tables/xpat2/KnownDeal.h"
#include "tables/xpat2/TableLayout.h"
#include "tables/xpat2/TableReader.h"

namespace xpat2 {

namespace {

// The game marks the card of the first middle click before it takes the second.
constexpr std::uint32_t kBetweenClicksMs = 120;

// The game's foundations each take one suit, in the order clubs, spades, hearts,
// diamonds from the left.
constexpr char kFoundationSuits[4] = {'C', 'S', 'H', 'D'};
// The solver bridge's order of the foundations.
constexpr char kSolverSuits[4] = {'S', 'H', 'C', 'D'};

// An empty foundation of the solver board is aimed at the game's pile of its suit
// (the shared conversion fills empty ones in table order, as for games whose
// foundations take any ace).
void AimEmptyFoundationsBySuit(const kpat::TableLayout& layout, gamescreen::mainType& board) {
  for (int s = 0; s < 4; ++s) {
    gamescreen::Pile& pile = board.foundations[s];
    if (pile.empty() || !pile.back().isEmpty()) continue;
    for (int k = 0; k < 4; ++k)
      if (kFoundationSuits[k] == kSolverSuits[s]) {
        pile.back().x = layout.foundations[k].left + kCardWidth / 2;
        pile.back().y = layout.foundations[k].top + kCardHeight / 2;
      }
  }
}

// Where the lowest card of a freshly dealt position ends, in window pixels.
int dealtColumnsBottom(const gamescreen::mainType& dealt, const kpat::TableLayout& layout) {
  int bottom = 0;
  for (int c = 0; c < 8; ++c) {
    const int cards = static_cast<int>(dealt.columns[c].size());
    if (cards > 0) bottom = std::max(bottom, layout.columns[c].top + (cards - 1) * kColumnStep + kCardHeight);
  }
  return bottom;
}

}  // namespace

bool Xpat2Profile::takesWindowClass(const std::string& windowClass) const {
  return windowClass == "xpat2" || windowClass == "XPat";
}

std::optional<gamescreen::Rect> Xpat2Profile::locateTable(const platform::PixelView& window, std::string& why) {
  std::optional<kpat::TableLayout> found = findTableLayout(window, &why);
  if (!found) return std::nullopt;
  layout_ = std::move(found);
  const kpat::TableLayout& l = *layout_;
  const int margin = kCardWidth / 4;
  gamescreen::Rect r;
  r.left = std::max(0, l.freeCells[0].left - margin);
  r.top = std::max(0, l.freeCells[0].top - margin);
  r.right = std::min(window.width() - 1, l.foundations[3].left + kCardWidth + margin);
  // The small table keeps the proportions of the display it is shown in.
  r.bottom = std::min(window.height() - 1, r.top + (r.right - r.left) * 4 / 5);
  return r;
}

gamescreen::TableReading Xpat2Profile::readTable(const platform::PixelView& window) {
  gamescreen::TableReading out;
  if (faces_.empty()) {
    const std::optional<kpat::TableLayout> layout = findTableLayout(window, &out.failure);
    if (!layout) return out;
    std::string why;
    if (window.height() < dealtColumnsBottom(knownDeal(), *layout)) {
      out.failure = kColumnCutFailure;
      out.windowHeightWanted = heightShowingLongestColumn(*layout);
      return out;
    }
    if (!faces_.learn(window, *layout, knownDeal(), why)) {
      out.failure = "xpat2's card faces are learnt from its deal of seed " + std::to_string(kKnownSeed) +
                    ": start it once as \"xpat2 -rules fc " + std::to_string(kKnownSeed) + "\"";
      return out;
    }
  }
  const kpat::TableRead read = xpat2::readTable(window, faces_);
  if (!read.ok) {
    out.failure = read.failure;
    out.windowHeightWanted = read.windowHeightWanted;
    return out;
  }
  layout_ = read.layout;
  out.ok = true;
  out.board = kpat::solverBoard(read.board, *read.layout, kCardHeight);
  AimEmptyFoundationsBySuit(*read.layout, out.board);
  out.won = kpat::allHome(out.board);
  return out;
}

bool Xpat2Profile::playMove(platform::Desktop& desktop, platform::WindowId window, gamescreen::Point from,
                            gamescreen::Point to) {
  if (!input::middleClickInWindow(desktop, window, from.x, from.y)) return false;
  input::waitPumping(desktop, kBetweenClicksMs);
  if (input::middleClickInWindow(desktop, window, to.x, to.y)) return true;
  // The card stays marked when the second click could not be sent; a click on it
  // again takes the mark off, so that the table reads as before.
  input::middleClickInWindow(desktop, window, from.x, from.y);
  return false;
}

bool Xpat2Profile::startNextGame(platform::Desktop& desktop, platform::WindowId window, bool abandon) {
  // The game deals anew on a capital N (lowercase n answers its questions with no),
  // without asking, whether or not the deal was finished. It reads keys only on its
  // table: the pointer rests on the first free cell meanwhile.
  (void)abandon;
  if (!layout_) return false;
  const kpat::PileSpan& cell = layout_->freeCells[0];
  return input::sendKeyChordWithPointerAt(desktop, window, cell.left + kCardWidth / 2, cell.top + kCardHeight / 2,
                                          {platform::Key::Shift, platform::Key::N});
}

}  // namespace xpat2
