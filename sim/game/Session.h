#pragma once
// One run of the stand-in game: the screen flow (welcome, ready, table, won, score,
// and the site's interstitial and lobby pages), the deals in order, the table with
// its mouse rules, the pop-up, the counters of each deal and the finished-deal
// records. Input arrives as page points (848 x 600 page); the caller supplies a
// monotonic time in milliseconds, so the session itself never reads a clock.

#include <cstdint>
#include <functional>
#include <optional>

#include "sim/game/MouseRules.h"
#include "sim/game/Options.h"
#include "sim/game/Results.h"
#include "sim/game/Rng.h"
#include "sim/game/Table.h"
#include "sim/render/Layout.h"

namespace sim {

// The picture's animation (covered suit corners, noise) moves on this often.
inline constexpr int kAnimationStepMs = 400;

class Session {
 public:
  explicit Session(const Options& options);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // A mouse press at page point (x, y); the second press of a double click goes to
  // doublePress instead.
  void press(int x, int y, std::uint64_t nowMs);
  void doublePress(int x, int y, std::uint64_t nowMs);
  // The pointer is over page point (x, y); (-1, -1) when it left the page.
  // Answers true when the picture changes (a button lights up or goes dark).
  bool hover(int x, int y);
  // Advances the picture's animation (hidden suit corners, noise) by one step.
  void tick() {
    ++epoch_;
    ++version_;
  }

  // Moves the table's own motion on to nowMs: a card whose slide is over lands,
  // cards that can safely go home follow (with --auto-foundation), and a deal whose
  // last card has landed ends as won. The window calls it before it draws.
  void advance(std::uint64_t nowMs);

  // Cards sliding from one place to another (--animate); the table already holds
  // them at their destination, but they are drawn at `at` until endMs.
  struct Slide {
    std::vector<Card> cards;  // deepest first
    Place to;                 // a foundation is the pile of the cards' suit
    Point from;               // top-left corner of the first card at the start
    Point dest;               // and at the end
    std::uint64_t startMs = 0;
    std::uint64_t endMs = 0;
    Point at;                 // where the first card is as of the last advance
  };
  const std::optional<Slide>& slide() const { return slide_; }

  // Called with each finished deal, right after it finished.
  void setFinishedHandler(std::function<void(const GameRecord&)> handler) {
    onFinished_ = std::move(handler);
  }
  int finishedGames() const { return finished_; }
  int gamesWon() const { return gamesWon_; }

  Screen screen() const { return screen_; }
  const Table& table() const { return table_; }
  const std::optional<Selection>& selection() const { return rules_.selection(); }
  std::uint32_t dealNumber() const { return deal_; }
  bool popupShown() const { return screen_ == Screen::Table && popupVisible_; }
  bool bonusShown() const { return screen_ == Screen::Score && bonusVisible_; }
  // The interstitial shows BACK TO GAME instead of CONTINUE GAME.
  bool backToGame() const { return backToGame_; }
  Button hoveredButton() const { return hovered_; }
  int moves() const { return moves_; }
  int clicks() const { return clicks_; }
  std::uint64_t epoch() const { return epoch_; }
  // Changes whenever anything that the page shows may have changed.
  std::uint64_t version() const { return version_; }
  const Options& options() const { return options_; }

  // Ends the deal in play as lost, as New Game does, from the table or from a site
  // page shown before it. False (nothing changes) when no deal is in play.
  bool abandonDeal(std::uint64_t nowMs);
  // Opens the page at `start`: the welcome screen as it is, the ready screen, or
  // the table with the first deal dealt (its pop-up as the options draw it; a site
  // page due before it is passed over). The window does this once, before any input.
  void open(Screen start, std::uint64_t nowMs);
  // For frames and tests: deal the next deal and show the table at once.
  void dealNext(std::uint64_t nowMs);
  // For frames and tests: plays up to k random legal moves (fewer when none is left).
  int playRandomMoves(int k);
  // For frames: shows `s` as it looks now (the table keeps its cards).
  void show(Screen s) {
    screen_ = s;
    ++version_;
  }
  // For frames and tests: shows the pop-up now, or the bonus button on the score.
  void showPopup() {
    popupVisible_ = true;
    ++version_;
  }
  void showBonus() {
    bonusVisible_ = true;
    ++version_;
  }

 private:
  // What a page point lands on: a button (or the home icon) or a place of the table.
  struct PageHit {
    Button button = Button::None;
    bool home = false;
    TableHit table;
  };
  PageHit hitTest(int x, int y) const;
  void press(int x, int y, bool isDouble, std::uint64_t nowMs);
  void pressButton(Button b, std::uint64_t nowMs);
  void goHome();
  void pressTable(const TableHit& hit, bool isDouble, std::uint64_t nowMs);
  void afterTableClick(ClickOutcome outcome, std::uint64_t nowMs);
  // A move just applied to the table: counts it and starts its slide.
  void moved(const Move& m, const std::vector<Card>& cards, std::uint64_t nowMs);
  // Sends one card that can safely go home to its foundation; false when none can.
  bool playAutoFoundationMove(std::uint64_t nowMs);
  void startNextDeal(std::uint64_t nowMs);
  void enterTable(std::uint64_t nowMs);
  void finishDeal(bool won, std::uint64_t nowMs);
  std::uint32_t chooseDeal();

  Options options_;
  std::function<void(const GameRecord&)> onFinished_;
  Rng dealOrder_;
  Screen screen_ = Screen::Welcome;
  Screen beforeLobby_ = Screen::Welcome;
  Table table_;
  MouseRules rules_{table_};
  std::uint64_t dealsStarted_ = 0;
  std::uint32_t deal_ = 0;
  int moves_ = 0;
  int clicks_ = 0;
  std::uint64_t dealStartMs_ = 0;
  std::optional<Slide> slide_;
  bool autoFoundationDue_ = false;  // a move was made: safe cards go home next
  int popupAtMove_ = -1;  // the move count at which the pop-up appears; -1 none
  bool popupVisible_ = false;
  bool bonusVisible_ = false;
  bool backToGame_ = false;
  Button hovered_ = Button::None;
  int finished_ = 0;
  int gamesWon_ = 0;
  std::uint64_t epoch_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace sim
