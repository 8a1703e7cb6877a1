/*
 * Runs the game as a state machine over screen_. A press is hit-tested against the screen showing
 * and either works a button, which may change the screen, or goes to the mouse rules as a table
 * click. Moves made by the rules or by the auto foundation pass through moved, which counts them
 * and may start a slide; advance lands slides, chains further foundation moves and hands a won
 * deal to finishDeal. Randomness comes from streams mixed from the seed, so the order of draws
 * within a stream is part of what a seed means.
 */
#include "sim/game/Session.h"

#include <cstdlib>

#include "sim/game/Deal.h"

namespace sim {

namespace {
// Labels of the random sub-streams drawn from the seed.
constexpr std::uint64_t kDealOrderStream = 1;
constexpr std::uint64_t kDealStream = 0x100;
constexpr std::uint64_t kRandomMoveStream = 0x200;
// Default deal numbers when none are given.
constexpr int kDefaultDealCount = 1000000;
// The pop-up appears before one of the first moves of a deal.
constexpr int kPopupLatestMove = 20;
// A press this close to the home icon's centre opens the lobby.
constexpr int kHomeIconReach = 12;
}  // namespace

Session::Session(const Options& options)
    : options_(options), dealOrder_(mixSeed(options.seed, kDealOrderStream)) {}

Session::PageHit Session::hitTest(int x, int y) const {
  PageHit hit;
  const Point p{x, y};
  hit.button = hitButton(screen_, p, bonusShown(), popupShown(), backToGame_);
  if (hit.button == Button::None && screen_ != Screen::Interstitial &&
      std::abs(x - kHomeIconCentre.x) <= kHomeIconReach &&
      std::abs(y - kHomeIconCentre.y) <= kHomeIconReach)
    hit.home = true;
  if (hit.button == Button::None && !hit.home && screen_ == Screen::Table) {
    std::array<int, kColumns> lengths{};
    for (int c = 0; c < kColumns; ++c) lengths[c] = static_cast<int>(table_.column(c).size());
    hit.table = hitTable(p, lengths);
  }
  return hit;
}

void Session::press(int x, int y, std::uint64_t nowMs) { press(x, y, false, nowMs); }

void Session::doublePress(int x, int y, std::uint64_t nowMs) { press(x, y, true, nowMs); }

void Session::press(int x, int y, bool isDouble, std::uint64_t nowMs) {
  // Motion is settled first, so the press meets the table as it stands at nowMs. If that ends the
  // deal, the press lands on the won screen.
  advance(nowMs);
  ++epoch_;
  ++version_;
  const PageHit hit = hitTest(x, y);
  // Counted before the press acts, so that a New Game press is in the record finishDeal makes.
  // Presses lost to a slide or the pop-up count too.
  if (screen_ == Screen::Table) ++clicks_;
  if (hit.home) {
    goHome();
  } else if (hit.button != Button::None) {
    pressButton(hit.button, nowMs);
  } else if (screen_ == Screen::Table && !popupVisible_ && !slide_) {
    // A click on the table while a card slides is lost, as in many web games.
    pressTable(hit.table, isDouble, nowMs);
  }
  // The pointer rests where it pressed; the screen under it may have changed.
  hovered_ = hitTest(x, y).button;
}

bool Session::hover(int x, int y) {
  const Button b = x < 0 || y < 0 ? Button::None : hitTest(x, y).button;
  if (b == hovered_) return false;
  hovered_ = b;
  ++version_;
  return true;
}

void Session::goHome() {
  // Returning from the lobby itself keeps beforeLobby_ from becoming Lobby, which would leave the
  // play button leading nowhere.
  if (screen_ == Screen::Interstitial || screen_ == Screen::Lobby) return;
  rules_.dropSelection();
  beforeLobby_ = screen_;
  screen_ = Screen::Lobby;
}

void Session::pressButton(Button b, std::uint64_t nowMs) {
  switch (b) {
    case Button::WelcomeIcon: screen_ = Screen::Ready; break;
    case Button::ReadyDeal:
    case Button::ScorePlayAgain: startNextDeal(nowMs); break;
    case Button::TableNewGame: finishDeal(false, nowMs); break;
    case Button::TablePopupOk: popupVisible_ = false; break;
    case Button::WonContinue: screen_ = Screen::Score; break;
    case Button::ScoreBonus: bonusVisible_ = false; break;
    case Button::InterContinue:
    case Button::InterContinueGame:
    // The deal was dealt before the site page came up; its clock starts only here.
    case Button::InterBackToGame: enterTable(nowMs); break;
    // Only the screen is restored, so a deal's clock has kept running during the lobby visit.
    case Button::LobbyPlay: screen_ = beforeLobby_; break;
    case Button::None: break;
  }
}

void Session::pressTable(const TableHit& hit, bool isDouble, std::uint64_t nowMs) {
  const ClickOutcome outcome = isDouble ? rules_.doubleClick(hit) : rules_.click(hit);
  afterTableClick(outcome, nowMs);
}

void Session::afterTableClick(ClickOutcome outcome, std::uint64_t nowMs) {
  if (outcome != ClickOutcome::Moved) return;
  moved(rules_.lastMove(), rules_.lastMoved(), nowMs);
  // Without animation this plays the safe cards home and notices a win at once; with a slide just
  // started it returns early.
  advance(nowMs);
}

void Session::moved(const Move& m, const std::vector<Card>& cards, std::uint64_t nowMs) {
  ++moves_;
  // Set for automatic moves as well, which is what keeps the chain going until no card is safe.
  autoFoundationDue_ = options_.autoFoundation;
  if (popupAtMove_ >= 0 && moves_ >= popupAtMove_) {
    popupVisible_ = true;
    // Cleared so that the pop-up appears once per deal.
    popupAtMove_ = -1;
  }
  if (options_.animateMs <= 0 || cards.empty()) return;
  auto topLeft = [](const Rect& r) { return Point{r.left, r.top}; };
  Slide s;
  s.cards = cards;
  s.to = m.to;
  // The column's size is now the slot the first card left: 7 cards losing 2 leave 5, and the first
  // of the two was at slot 5.
  if (m.from.kind == PlaceKind::Column)  // the column has already lost the cards
    s.from = topLeft(columnCardRect(m.from.index, static_cast<int>(table_.column(m.from.index).size())));
  else
    s.from = topLeft(freeCellRect(m.from.index));
  switch (m.to.kind) {
    case PlaceKind::Column: {
      // The destination already includes the cards: 4 plus 2 arriving make 6, so the first lands
      // at slot 4.
      const int first = static_cast<int>(table_.column(m.to.index).size() - cards.size());
      s.dest = topLeft(columnCardRect(m.to.index, first));
      break;
    }
    case PlaceKind::FreeCell: s.dest = topLeft(freeCellRect(m.to.index)); break;
    case PlaceKind::Foundation:
      // A move to a foundation need not name the right pile, since the table goes by suit; the
      // slide needs the real one to be drawn.
      s.to.index = suitIndex(cards.front().suit);
      s.dest = topLeft(foundationRect(s.to.index));
      break;
  }
  s.startMs = nowMs;
  s.endMs = nowMs + static_cast<std::uint64_t>(options_.animateMs);
  s.at = s.from;
  slide_ = s;
  ++version_;
}

bool Session::playAutoFoundationMove(std::uint64_t nowMs) {
  const std::optional<Move> m = table_.safeFoundationMove();
  if (!m) {
    autoFoundationDue_ = false;
    return false;
  }
  // Taken before apply, which removes the cards from their source.
  const std::vector<Card> cards = table_.movingCards(*m);
  if (!table_.apply(*m)) return false;
  moved(*m, cards, nowMs);
  return true;
}

void Session::advance(std::uint64_t nowMs) {
  // Dropping the slide loses nothing, as the table already has the cards in place.
  if (screen_ != Screen::Table) {
    slide_.reset();
    return;
  }
  std::uint64_t t = nowMs;
  // With 200 ms slides, one begun at 1000 and a call at 1500, the first lands at 1200, the next
  // runs from 1200 to 1400, and a third begun at 1400 is drawn halfway. Late calls thus do not
  // stretch the chain.
  for (;;) {
    if (slide_) {
      if (nowMs < slide_->endMs) {
        // The divisor is positive because slides exist only when animateMs is above 0. The
        // unsigned difference relies on time not running backwards.
        const double f = static_cast<double>(nowMs - slide_->startMs) /
                         static_cast<double>(slide_->endMs - slide_->startMs);
        const Point at{slide_->from.x + static_cast<int>((slide_->dest.x - slide_->from.x) * f),
                       slide_->from.y + static_cast<int>((slide_->dest.y - slide_->from.y) * f)};
        if (!(at == slide_->at)) {
          slide_->at = at;
          ++version_;
        }
        return;
      }
      // Landed; the next card home starts when this one arrived.
      t = slide_->endMs;
      slide_.reset();
      ++version_;
    }
    if (!autoFoundationDue_ || !playAutoFoundationMove(t)) break;
  }
  // Reached only with no slide under way, so the last card is seen landing before the deal ends.
  if (table_.isWon()) finishDeal(true, nowMs);
}

std::uint32_t Session::chooseDeal() {
  if (!options_.dealsGiven) return 1 + static_cast<std::uint32_t>(dealOrder_.below(kDefaultDealCount));
  // Computed in 64 bits so that the full range of deal numbers does not wrap to 0. Deals 5 to 7
  // give a span of 3 and come as 5, 6, 7, 5.
  const std::uint64_t span = std::uint64_t{options_.lastDeal} - options_.firstDeal + 1;
  return static_cast<std::uint32_t>(options_.firstDeal + (dealsStarted_ % span));
}

void Session::startNextDeal(std::uint64_t nowMs) {
  // Chosen before the counter goes up, so that the first deal gets offset 0.
  deal_ = chooseDeal();
  ++dealsStarted_;
  Rng rng(mixSeed(options_.seed, kDealStream + dealsStarted_));
  table_ = Table(microsoftDeal(deal_));
  rules_.dropSelection();
  // K distinct columns get their last card face down.
  int order[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  // A full shuffle, so the first K entries are distinct columns.
  for (int i = 7; i > 0; --i) std::swap(order[i], order[rng.below(i + 1)]);
  for (int i = 0; i < options_.faceDown && i < 8; ++i) table_.hideLastCard(order[i]);
  // Draws 0 to 19. chance draws nothing when its probability is 0 or 1, so this option also shifts
  // the values drawn below.
  popupAtMove_ = rng.chance(options_.popup) ? rng.below(kPopupLatestMove) : -1;
  popupVisible_ = false;
  const bool interstitial = rng.chance(options_.interstitial);
  backToGame_ = rng.below(2) == 1;
  bonusVisible_ = false;
  moves_ = 0;
  clicks_ = 0;
  if (interstitial) {
    screen_ = Screen::Interstitial;
  } else {
    enterTable(nowMs);
  }
}

void Session::enterTable(std::uint64_t nowMs) {
  screen_ = Screen::Table;
  dealStartMs_ = nowMs;
  // moved first looks after move 1, so a pop-up due at 0 has to be shown here.
  if (popupAtMove_ == 0) {
    popupVisible_ = true;
    popupAtMove_ = -1;
  }
}

void Session::finishDeal(bool won, std::uint64_t nowMs) {
  // Filled before the state is cleared; the handler runs last and sees the counters and screen
  // already updated.
  GameRecord r;
  r.deal = deal_;
  r.won = won;
  r.moves = moves_;
  r.clicks = clicks_;
  r.seconds = nowMs >= dealStartMs_ ? static_cast<double>(nowMs - dealStartMs_) / 1000.0 : 0.0;
  rules_.dropSelection();
  slide_.reset();
  autoFoundationDue_ = false;
  popupVisible_ = false;
  popupAtMove_ = -1;
  if (won) ++gamesWon_;
  screen_ = won ? Screen::Won : Screen::Score;
  // Shows only once the won screen has been continued to the score.
  bonusVisible_ = won;
  ++finished_;
  if (onFinished_) onFinished_(r);
}

bool Session::abandonDeal(std::uint64_t nowMs) {
  const bool inPlay = screen_ == Screen::Table || screen_ == Screen::Interstitial ||
                      (screen_ == Screen::Lobby && beforeLobby_ == Screen::Table);
  // show can put up the table before a deal was started, hence the second test.
  if (!inPlay || dealsStarted_ == 0) return false;
  ++version_;
  finishDeal(false, nowMs);
  return true;
}

void Session::open(Screen start, std::uint64_t nowMs) {
  ++version_;
  if (start == Screen::Ready)
    screen_ = Screen::Ready;
  else if (start == Screen::Table)
    startNextDeal(nowMs);
  if (screen_ == Screen::Interstitial) enterTable(nowMs);
}

void Session::dealNext(std::uint64_t nowMs) {
  ++version_;
  startNextDeal(nowMs);
  if (screen_ == Screen::Interstitial) enterTable(nowMs);
  if (popupAtMove_ >= 0) {
    popupVisible_ = true;
    popupAtMove_ = -1;
  }
}

int Session::playRandomMoves(int k) {
  ++version_;
  Rng rng(mixSeed(options_.seed, kRandomMoveStream + dealsStarted_));
  int played = 0;
  for (; played < k; ++played) {
    const auto moves = table_.legalMoves();
    if (moves.empty()) break;
    // Free cells fill up fast on a random walk; most of the time prefer the other moves.
    std::vector<Move> others;
    for (const auto& m : moves)
      if (m.to.kind != PlaceKind::FreeCell) others.push_back(m);
    // Three times in four the pick is limited to moves that avoid free cells, if there are some.
    const auto& pool = !others.empty() && rng.below(4) != 0 ? others : moves;
    // Applied straight to the table, so there is no slide, pop-up or automatic move; a win is
    // noticed at the next advance.
    table_.apply(pool[rng.below(static_cast<int>(pool.size()))]);
    ++moves_;
  }
  rules_.dropSelection();
  return played;
}

}  // namespace sim
