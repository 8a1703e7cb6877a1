#include "tables/kpat/KPatProfile.h"

#include <algorithm>
#include <utility>

#include "input/Drag.h"
#include "input/Keys.h"
#include "input/Mouse.h"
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

}  // namespace

KPatProfile::KPatProfile(DeckLearner learner) : learner_(std::move(learner)) {}

bool KPatProfile::takesWindowClass(const std::string& windowClass) const { return windowClass == kWindowClass; }

int KPatProfile::CardHeight(int cardWidth) const {
  // Before a deck is learnt, the proportions of most decks.
  return templates_.width() == cardWidth ? templates_.height() : cardWidth * 17 / 12;
}

std::optional<gamescreen::Rect> KPatProfile::locateTable(const platform::PixelView& window, std::string& why) {
  layout_ = findTableLayout(window, &why);
  if (!layout_) return std::nullopt;
  const TableLayout& l = *layout_;
  const int margin = l.cardWidth / 4;
  gamescreen::Rect r;
  r.left = std::max(0, l.freeCells[0].left - margin);
  r.top = std::max(0, std::min(l.freeCells[0].top, l.foundations[0].top) - margin);
  r.right = std::min(window.width() - 1, l.columns[7].left + l.cardWidth + margin);
  // The small table keeps the proportions of the display it is shown in.
  r.bottom = std::min(window.height() - 1, r.top + (r.right - r.left) * 4 / 5);
  return r;
}

bool KPatProfile::Learn(int cardWidth, std::string& why) {
  if (!learner_) {
    why = "no deck to learn";
    return false;
  }
  std::string learnWhy;
  if (learner_(cardWidth, templates_, learnWhy)) return true;
  why = "the deck of cards could not be learnt (" + learnWhy + ")";
  return false;
}

gamescreen::TableReading KPatProfile::readTable(const platform::PixelView& window) {
  gamescreen::TableReading out;
  TableRead read = kpat::readTable(window, templates_);
  if (!read.ok && read.layout) {
    const bool sizeChanged = !templatesFit(*read.layout, templates_);
    const bool unsure = !sizeChanged && ++unsureReads_ % kRelearnAfterUnsureReads == 0;
    if (sizeChanged || unsure) {
      if (!Learn(read.layout->cardWidth, out.failure)) return out;
      read = kpat::readTable(window, templates_);
    }
  }
  if (!read.ok) {
    out.failure = read.failure;
    return out;
  }
  unsureReads_ = 0;
  layout_ = read.layout;
  out.ok = true;
  out.board = solverBoard(read.board, *read.layout, templates_.height());
  out.won = allHome(out.board);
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
