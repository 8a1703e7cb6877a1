#include "tables/kpat/KPatProfile.h"

#include <algorithm>
#include <utility>

#include "input/Drag.h"
#include "input/Keys.h"
#include "input/Mouse.h"
#include "tables/kpat/KPatTitle.h"
#include "tables/kpat/SolverBoard.h"
#include "tables/kpat/TableReader.h"

namespace kpat {

namespace {

constexpr const char* kWindowClass = "kpat";
// Failed reads of a table whose cards have the learnt size before the deck is learnt
// anew (a learn takes tens of milliseconds).
constexpr int kRelearnAfterUnsureReads = 8;
// The questions KPatience asks before it abandons a deal come up within this time.
constexpr std::uint32_t kQuestionWaitMs = 3000;
constexpr int kAimRadius = 2;
// Cards home at the last confident read from which a cleared table means a won game:
// the game sends the last cards home by itself once nothing can block them, which
// may be many cards at once (a game at 720 x 576 went from fewer than 26 cards home
// to the won table between two reads). A new deal started by the assistant forgets
// the count, so that its cards flying in are not taken for a won table.
constexpr int kCardsHomeBeforeTheEnd = 13;
// Reads in a row that must show the cleared table: a new deal clears it too, but
// only for the moment its cards fly in.
constexpr int kWonReadsToBelieve = 3;

int cardsHome(const gamescreen::mainType& board) {
  int home = 0;
  for (const gamescreen::Pile& pile : board.foundations)
    if (!pile.empty()) home += pile.back().rankValue();
  return home;
}

}  // namespace

KPatProfile::KPatProfile(DeckLearner learner) : learner_(std::move(learner)) {}

bool KPatProfile::takesWindowClass(const std::string& windowClass) const { return windowClass == kWindowClass; }

std::string KPatProfile::otherGameShown(const std::string& windowTitle) const {
  const KPatTitle title = readKPatTitle(windowTitle);
  return title.game.empty() || isFreecell(title.game) ? std::string() : title.game;
}

void KPatProfile::noteWindowTitle(const std::string& windowTitle) {
  const KPatTitle title = readKPatTitle(windowTitle);
  dealNumber_ = isFreecell(title.game) ? title.deal : std::nullopt;
}

int KPatProfile::CardHeight(int cardWidth) const {
  // Before a deck is learnt, the proportions of most decks.
  return templates_.tableWidth() == cardWidth ? templates_.height() : cardWidth * 17 / 12;
}

std::optional<gamescreen::Rect> KPatProfile::locateTable(const platform::PixelView& window, std::string& why) {
  std::optional<TableLayout> found = findTableLayout(window, &why);
  if (!found) {
    // The last layout stays known: the won game's table is told by its piles.
    if (ShowsWonTable(window)) return tableRect_;
    return std::nullopt;
  }
  layout_ = std::move(found);
  const TableLayout& l = *layout_;
  const int margin = l.cardWidth / 4;
  gamescreen::Rect r;
  r.left = std::max(0, l.freeCells[0].left - margin);
  r.top = std::max(0, std::min(l.freeCells[0].top, l.foundations[0].top) - margin);
  r.right = std::min(window.width() - 1, l.columns[7].left + l.cardWidth + margin);
  // The small table keeps the proportions of the display it is shown in.
  r.bottom = std::min(window.height() - 1, r.top + (r.right - r.left) * 4 / 5);
  tableRect_ = r;
  return r;
}

bool KPatProfile::Learn(const platform::PixelView& window, const TableLayout& layout, std::string& why) {
  if (!learner_) {
    why = "no deck to learn";
    return false;
  }
  std::string learnWhy;
  if (learner_(window, layout, templates_, learnWhy)) return true;
  why = "the deck of cards could not be learnt (" + learnWhy + ")";
  return false;
}

gamescreen::TableReading KPatProfile::readTable(const platform::PixelView& window) {
  gamescreen::TableReading out;
  TableRead read = kpat::readTable(window, templates_, dealNumber_);
  if (!read.ok && read.layout) {
    const bool sizeChanged = !templatesFit(*read.layout, templates_);
    const bool unsure = !sizeChanged && ++unsureReads_ % kRelearnAfterUnsureReads == 0;
    if (sizeChanged || unsure) {
      if (!Learn(window, *read.layout, out.failure)) return out;
      read = kpat::readTable(window, templates_, dealNumber_);
    }
  }
  if (!read.ok) {
    wonReads_ = ShowsWonTable(window) ? wonReads_ + 1 : 0;
    if (wonReads_ >= kWonReadsToBelieve) return WonReading();
    out.failure = wonReads_ > 0 ? std::string() : read.failure;
    return out;
  }
  unsureReads_ = 0;
  wonReads_ = 0;
  layout_ = read.layout;
  out.ok = true;
  out.board = solverBoard(read.board, *read.layout, templates_.height());
  out.won = allHome(out.board);
  cardsHome_ = cardsHome(out.board);
  return out;
}

bool KPatProfile::ShowsWonTable(const platform::PixelView& window) const {
  // The won game's message covers the columns, so the table is not found; its top row
  // still shows, every pile of it emptied.
  if (cardsHome_ < kCardsHomeBeforeTheEnd || !layout_ || !templatesFit(*layout_, templates_)) return false;
  for (int i = 0; i < 4; ++i)
    if (pileShowsCard(window, layout_->freeCells[i], templates_) ||
        pileShowsCard(window, layout_->foundations[i], templates_))
      return false;
  return true;
}

gamescreen::TableReading KPatProfile::WonReading() const {
  gamescreen::TableReading out;
  out.ok = true;
  out.won = true;
  out.board = wonBoard(*layout_, templates_.height());
  return out;
}

bool KPatProfile::playMove(platform::Desktop& desktop, platform::WindowId window, gamescreen::Point from,
                           gamescreen::Point to) {
  if (!layout_ || input::isMouseButtonDown(desktop)) return false;
  // A double click sends a card home by the game's own rule; anywhere else it might
  // choose a free cell, so other moves are dragged.
  if (onFoundation(*layout_, CardHeight(layout_->cardWidth), to.x, to.y))
    return input::doubleClickInRect(desktop, window, from.x - kAimRadius, from.y - kAimRadius, from.x + kAimRadius,
                                    from.y + kAimRadius, input::kLeftButton, true, 30, 20, 20);
  return input::dragInWindow(desktop, window, from.x, from.y, to.x, to.y);
}

bool KPatProfile::startNextGame(platform::Desktop& desktop, platform::WindowId window, bool abandon) {
  if (!input::sendKeyChordToWindow(desktop, window, {platform::Key::Control, platform::Key::N})) return false;
  cardsHome_ = 0;
  wonReads_ = 0;
  if (!abandon) return true;
  // A deal in play is abandoned only after the game's question ("Abandon Current
  // Game?"), which opens as another window of the game's own, takes the focus and
  // takes Return as yes.
  const std::uint32_t start = desktop.tickCount();
  while (static_cast<std::uint32_t>(desktop.tickCount() - start) < kQuestionWaitMs) {
    const platform::WindowId front = desktop.foregroundWindow();
    if (front != window && front != platform::kNoWindow && desktop.windowClass(front) == kWindowClass)
      return input::sendKeyChordToWindow(desktop, front, {platform::Key::Return});
    input::waitPumping(desktop, 50);
  }
  return true;
}

}  // namespace kpat
