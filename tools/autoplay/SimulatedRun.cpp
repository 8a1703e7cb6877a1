/*
 * Drives the dialog by hand on simulated time. The constructor ties table, dialog and desktop to
 * one tick count, Start gets the game located and auto-play switched on, and PlayDeal then repeats
 * Tick until the table's listener adds a record to finished_. Start must therefore succeed before
 * PlayDeal is called. The loop flags and engine state are program-wide, so the constructor resets
 * them and the destructor leaves the flags off.
 */
#include "tools/autoplay/SimulatedRun.h"

#include <QCoreApplication>
#include <QDateTime>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "app/AutoPlayFlags.h"
#include "app/CTavrinDlg.h"
#include "app/LoopRules.h"
#include "engine/Engine.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/ReaderState.h"
#include "settings/Settings.h"
#include "sim/game/Screens.h"
#include "sim/host/Hosting.h"
#include "sim/host/TableContent.h"

namespace autoplay {

namespace {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;
constexpr int kTableX = 40;
constexpr int kTableY = 30;
constexpr std::uint32_t kClockStart = 1000000;
// Watch ticks that may pass before the game area must be located (zoom reset and
// browser sizing take a few).
constexpr int kLocateTicks = 80;
// A solve of the engine takes far less; longer means the solving thread hangs.
constexpr auto kSolverDeadline = std::chrono::minutes(5);
// Events of the dialog's own window are handled every so many ticks.
constexpr long long kTicksPerEventRound = 32;

}  // namespace

SimulatedRun::SimulatedRun(const RunSetup& setup)
    : setup_(setup), desktop_(kScreenWidth, kScreenHeight) {
  desktop_.setTickCount(kClockStart);
  table_ = std::make_shared<sim::TableContent>(setup_.table, [this] { return desktop_.tickCount(); });
  // PlayDeal knows a deal has ended only by finished_ growing here.
  table_->setFinishedListener([this](const sim::GameRecord& r) { finished_.push_back(r); });
  if (setup_.browser) {
    tableWindow_ = sim::hostInBrowser(desktop_, kTableX, kTableY, table_, setup_.table.zoom).frame;
  } else {
    tableWindow_ = sim::hostPlainWindow(desktop_, kTableX, kTableY, table_);
  }
  desktop_.setForegroundWindow(tableWindow_);
  desktop_.setCursor({kScreenWidth - 100, kScreenHeight - 100});

  app::autoPlayOn = false;
  app::playHintPending = false;
  // A run starts as the program does: no board or move record is left from an
  // earlier run in the same process.
  engine::resetEngineState();
  gamescreen::screenBoard.clear();
  gamescreen::cardMemoryRecords.clear();
  gamescreen::deductionMode = 0;
  gamescreen::gameWon = false;
  dialog_ = std::make_unique<CTavrinDlg>(desktop_);
  dialog_->historyFile.clear();  // simulated games are not the user's
  // With the manual clock a timer goes off only when Tick fires it.
  dialog_->timers().UseManualClock([this] { return desktop_.tickCount(); });
  // The run clock follows the simulated ticks.
  const QDateTime start(QDate(2026, 1, 1), QTime(8, 0, 0));
  // Taking off kClockStart makes the run begin at 08:00:00: tick 1090000 is 90000 ms later, so
  // 08:01:30.
  dialog_->localNow = [this, start] {
    return start.addMSecs(static_cast<std::uint32_t>(desktop_.tickCount() - kClockStart));
  };
  dialog_->fontDpiSum = [] { return 192; };
}

// OnAutoPlay switches both ways, so it is pressed only while auto-play is on. The dialog goes
// last, once no solve is running that could still need it.
SimulatedRun::~SimulatedRun() {
  if (app::autoPlayOn) dialog_->OnAutoPlay();
  WaitForSolver();
  dialog_.reset();
  app::autoPlayOn = false;
  app::playHintPending = false;
}

// The deadline is in real time, as the simulated clock stands still during the wait.
void SimulatedRun::WaitForSolver() {
  const auto deadline = std::chrono::steady_clock::now() + kSolverDeadline;
  while (engine::solverBusy.load(std::memory_order_acquire)) {
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("the solving thread did not finish within 5 minutes");
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

bool SimulatedRun::Start(std::string& error) {
  dialog_->show();
  QCoreApplication::processEvents();
  // The settings of an unattended run, whatever the settings file said.
  auto& s = settings::settingsRecord;
  s.PlaySpeed = setup_.playSpeed;
  s.AlwaysPlayAgain = true;
  s.PlayTime = 6;  // never stop
  s.AlwaysHint = false;
  s.ThoroughSolving = setup_.thorough;
  // The dialog seeded the program's generator with the time; a run repeats itself.
  std::srand(static_cast<unsigned>(setup_.table.seed));
  // Tick's answer is not needed: with no timer armed the remaining passes change nothing and the
  // check below reports the failure.
  for (int i = 0; i < kLocateTicks && !dialog_->gameScreen().IsGameAreaKnown(); ++i) Tick();
  if (!dialog_->gameScreen().IsGameAreaKnown()) {
    error = "the game area was not found: " + DescribeState();
    return false;
  }
  dialog_->OnAutoPlay();
  if (!app::autoPlayOn) {
    error = "auto-play did not start: " + DescribeState();
    return false;
  }
  return true;
}

bool SimulatedRun::Tick() {
  // Waiting comes before NextDue, so the handler about to run finds the solve ended and the
  // solving thread's real speed does not alter the run.
  WaitForSolver();
  int id = 0;
  std::uint32_t inMs = 0;
  if (!dialog_->timers().NextDue(id, inMs)) return false;
  // The clock moves before the timer fires, so the handler sees the time at which it was due.
  desktop_.advance(inMs);
  if (id == app::TIMER_AUTOPLAY_STEP) ++steps_;
  dialog_->timers().FireNext(id);
  if (++ticks_ % kTicksPerEventRound == 0) QCoreApplication::processEvents();
  return true;
}

void SimulatedRun::RunFor(std::uint32_t ms) {
  const std::uint32_t end = desktop_.tickCount() + ms;
  int id = 0;
  std::uint32_t inMs = 0;
  // The signed difference stays right when the 32-bit tick count wraps, as long as ms is below
  // 2^31. With ms = 100 and a timer every 40 ms, ticks come at 40 and 80; then 20 is less than 40
  // and the loop ends.
  while (dialog_->timers().NextDue(id, inMs) &&
         static_cast<std::int32_t>(end - desktop_.tickCount()) >= static_cast<std::int32_t>(inMs))
    Tick();
  // Covers the rest after the last timer, from 80 to 100 in that example.
  desktop_.setTickCount(end);
}

std::string SimulatedRun::DescribeState() const {
  auto& screen = dialog_->gameScreen();
  const engine::Point from = engine::fromPoint.load();
  std::string text = "table on " + std::string(sim::screenName(table_->session().screen())) +
                     ", reader state " + std::to_string(screen.screenState()) + ", report " +
                     screen.lastReport() + ", status \"" + dialog_->GetText(0).toStdString() + "\"";
  if (from == engine::kUnsolvedPoint) text += ", deal not solved";
  return text;
}

// The read, solve and step counters run on through the whole run, so their values are noted first
// and the outcome holds the differences.
DealOutcome SimulatedRun::PlayDeal() {
  const std::size_t before = finished_.size();
  const long long stepsBefore = steps_;
  const long long readsBefore = dialog_->gameScreen().readsDone();
  const int solvesBefore = dialog_->gameEngine().solverCalls();
  bool unsolvedSeen = false;
  std::string stuck;
  while (finished_.size() == before) {
    if (!app::autoPlayOn) {
      stuck = "auto-play stopped: " + DescribeState();
      break;
    }
    // With a limit of 1500, it is the 1501st step that ends a deal still unfinished.
    if (steps_ - stepsBefore > setup_.stepLimit) {
      stuck = "stuck for " + std::to_string(setup_.stepLimit) + " steps: " + DescribeState();
      break;
    }
    if (!Tick()) {
      stuck = "no timer armed: " + DescribeState();
      break;
    }
    // The point counts as unsolved only while the solver is idle, since during a solve the answer
    // is still open. Once seen, it is remembered for the reason of a lost deal.
    if (dialog_->gameScreen().screenState() == gamescreen::kStateTable &&
        !engine::solverBusy.load(std::memory_order_acquire) && engine::fromPoint.load() == engine::kUnsolvedPoint)
      unsolvedSeen = true;
  }
  DealOutcome out;
  if (finished_.size() == before) {
    WaitForSolver();
    const std::uint32_t deal = table_->session().dealNumber();
    // When this answers true, the listener must have added the record already, because
    // finished_[before] is read below.
    if (!table_->abandonDeal()) {
      // Nothing in play to end (the flow never reached a deal): count it anyway.
      finished_.push_back(sim::GameRecord{deal, false, table_->session().moves(), table_->session().clicks(), 0.0});
    }
    // Pressed only if auto-play has stopped; after a step limit it is still on, and a press would
    // switch it off for the next deal.
    if (!app::autoPlayOn) dialog_->OnAutoPlay();
  }
  const sim::GameRecord& r = finished_[before];
  out.deal = r.deal;
  out.won = r.won;
  out.moves = r.moves;
  out.clicks = r.clicks;
  out.reads = dialog_->gameScreen().readsDone() - readsBefore;
  out.solverCalls = dialog_->gameEngine().solverCalls() - solvesBefore;
  out.steps = steps_ - stepsBefore;
  if (!r.won) {
    // A reason from the loop above goes first; without one, the table itself recorded the loss.
    if (!stuck.empty())
      out.reason = stuck;
    else
      out.reason = unsolvedSeen ? "abandoned through New Game: the solver found no solution"
                                : "abandoned through New Game";
  }
  return out;
}

}  // namespace autoplay
