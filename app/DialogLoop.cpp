/*
 * Drives the game from timer ticks and button presses. OnWatchTick finds the game and keeps the
 * status line current, while OnAutoPlayTick runs steps that read the screen, ask the engine for
 * actions and perform them. When the solver is still busy, a step or a hint hands over to a
 * polling timer that finishes the job later. stepReady_ holds back new steps and hints meanwhile,
 * and autoPlayOn and playHintPending tell which kind of run is on. Open must come first, since it
 * arms the watch timer.
 */
#include "app/DialogLoop.h"

#include <cstdlib>
#include <ctime>

#include "app/AutoPlayFlags.h"
#include "engine/DesktopMoveClicker.h"
#include "gamescreen/ReaderState.h"
#include "input/Mouse.h"
#include "settings/Settings.h"

namespace app {

namespace {

constexpr const char* kCoveredText = "Move me off the table";
constexpr const char* kHoldText = "Holding the button 3 seconds stops AutoPlay";

bool solverBusy() { return engine::solverBusy.load(std::memory_order_acquire); }

}  // namespace

DialogLoop::DialogLoop(platform::Desktop& desktop, DialogView& view)
    : desktop_(desktop), view_(view), screen_(desktop) {
  // What the screen reader needs from the loop and the engine.
  auto& links = screen_.links;
  // These read the flags and settings at call time, so the screen reader sees a change without
  // being linked again.
  links.autoPlayOn = [] { return autoPlayOn; };
  links.playHintPending = [] { return playHintPending; };
  links.alwaysPlayAgain = [] { return settings::settingsRecord.AlwaysPlayAgain; };
  links.playSpeed = [] { return settings::settingsRecord.PlaySpeed; };
  links.resetFailedSolves = [] { engine::failedSolves = 0; };
  links.resetRepeatClicks = [] { engine::repeatClicks = 0; };
  links.clearMovePoints = [] {
    engine::fromPoint = engine::kNoPoint;
    engine::toPoint = engine::kNoPoint;
  };
  links.playMove = [this] { PlayMove(); };
  engine_.SetMovableCardsOnly([this] { return screen_.ActiveProfile() != nullptr; });
}

DialogLoop::~DialogLoop() {
  // The screen reader's links point into this loop.
  screen_.links = {};
}

void DialogLoop::PlayMove() {
  // Counting reads the engine's move points and working board, so it comes before the move is
  // played.
  CountMove();
  if (screen_.ActiveProfile() != nullptr) {
    engine_.PlayMoveRecordWith(
        [this](engine::Point from, engine::Point to) { return screen_.PlayMoveOnTable({from.x, from.y}, {to.x, to.y}); });
    return;
  }
  // Without an active profile the move is clicked into the game window, with the table's origin as
  // offset.
  engine::DesktopMoveClicker clicker(desktop_, screen_.gameWindowId());
  const gamescreen::Point origin = screen_.GetOrigin();
  engine_.PlayMoveRecord(clicker, origin.x, origin.y);
}

void DialogLoop::Open() {
  emptyReportTemplate = std::string(gamescreen::kScreenReportLength, '.');
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  view_.PlayStartSound();
  clockEnabled_ = false;
  stepReady_ = true;
  view_.ShowText(2, "Games: 0");
  view_.ShowText(4, "Wins: 0");
  view_.ArmTimer(TIMER_WATCH, kWatchMs);
  view_.ArmTimer(TIMER_CLOCK_ENABLE, kClockEnableMs);
}

void DialogLoop::ShowNotice(const std::string& text, std::uint32_t ms) {
  // Writes slot 0 directly, because SetStatus would hold the text back while an earlier notice is
  // still running.
  noticeStart_ = desktop_.tickCount();
  noticeMs_ = ms;
  view_.ShowText(0, text);
}

void DialogLoop::SetStatus(const std::string& text) {
  if (holding_) return;
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps: from 0xFFFFFF00
  // to 0x00000100 gives 512 ms.
  if (noticeMs_ != 0 && static_cast<std::uint32_t>(desktop_.tickCount() - noticeStart_) < noticeMs_) return;
  // Clearing the length ends the notice for good; otherwise a later wrap of the tick count could
  // make it look current again.
  noticeMs_ = 0;
  view_.ShowText(0, text);
}

bool DialogLoop::TableCoveredByMe() {
  if (!screen_.CoveredByOwnWindow(view_.OwnWindowsShown())) return false;
  SetStatus(kCoveredText);
  return true;
}

void DialogLoop::OnTimer(int id) {
  switch (id) {
    case TIMER_TRAY_HIDE:
      view_.KillTimer(TIMER_TRAY_HIDE);
      view_.HideToTray();
      break;
    case TIMER_WATCH: OnWatchTick(); break;
    case TIMER_AUTOPLAY_STEP: OnAutoPlayTick(); break;
    case TIMER_PLAY_TIME:
      view_.KillTimer(TIMER_PLAY_TIME);
      // Does not stop the run at once: AutoPlayStep ends it when a report next shows a finished
      // game, and OnAutoPlay may then set the option again.
      settings::settingsRecord.AlwaysPlayAgain = false;
      break;
    case TIMER_CLOCK: OnClockTick(); break;
    case TIMER_CLOCK_ENABLE:
      view_.KillTimer(TIMER_CLOCK_ENABLE);
      clockEnabled_ = true;
      break;
    case TIMER_KEEP_FRONT: OnKeepFrontTick(); break;
    case TIMER_SHOW_WHEN_SOLVED: OnShowWhenSolved(); break;
    case TIMER_PLAY_WHEN_SOLVED: OnPlayWhenSolved(); break;
  }
}

bool DialogLoop::BugReportOpen() {
  for (const platform::ListedWindow& listed : desktop_.topLevelWindowFacts())
    if (listed.facts.windowClass == "libBRDlg" && listed.facts.title == "Send Bug Report") return true;
  return false;
}

void DialogLoop::OnWatchTick() {
  view_.KillTimer(TIMER_WATCH);
  if (!BugReportOpen()) {
    // LocateGame runs only while the area is unknown. The branches below therefore deal with a
    // search that has just failed, from no window at all to a window without a known area.
    if (screen_.IsGameAreaKnown() || screen_.LocateGame()) {
      if (!TableCoveredByMe()) RefreshFromScreen();
    } else if (!screen_.IsGameWindowFound()) {
      SetStatus("Game Not Found");
      view_.ClearMoveDisplay();
    } else if (!screen_.otherGameShown().empty() && screen_.ActiveProfile() != nullptr) {
      SetStatus("Searching for game area: " + screen_.ActiveProfile()->gameName() + " shows " +
                screen_.otherGameShown() + ", not FreeCell");
    } else if (!screen_.IsGameAreaKnown()) {
      SetStatus(screen_.zoomResetPending() ? "searching for game area" : "Searching for game area");
    }
  }
  view_.ArmTimer(TIMER_WATCH, kWatchMs);
}

void DialogLoop::RefreshFromScreen() {
  // During AutoPlay the steps do their own reading and counting, so the watch tick only refreshes
  // the status text.
  if (!autoPlayOn) {
    watchReport_ = screen_.ReadScreen();
    UpdateStatistics(watchReport_);
    view_.ShowReport(watchReport_);
    if (settings::settingsRecord.AlwaysHint) view_.ShowActions(engine_.GetNextActions(watchReport_));
  }
  const std::string& unread = screen_.tableReadProblem();
  if (!unread.empty())
    SetStatus("Cannot read the table: " + unread);
  else if (solverBusy())
    SetStatus("Thinking...");
  else if (autoPlayOn)
    SetStatus("Playing...");
  else
    SetStatus("Monitoring game...");
}

void DialogLoop::OnAutoPlayTick() {
  // The timer is stopped for the length of the tick and armed again at the end only if the run is
  // still on, which also picks up a changed PlaySpeed.
  view_.KillTimer(TIMER_AUTOPLAY_STEP);
  // A covered table is left alone; the run goes on once it is clear.
  if (stepReady_ && !TableCoveredByMe()) AutoPlayStep();
  // Only a running auto-play is stopped here; a run that the step has just ended
  // must not start again.
  if (autoPlayOn && !screen_.IsGameWindowFound()) {
    OnClockTick();  // the clock keeps the time played up to the loss
    OnAutoPlay();
    view_.ClearMoveDisplay();
  }

  const bool down = input::isMouseButtonDown(desktop_);
  const platform::ScreenPoint cursor = down && autoPlayOn ? desktop_.cursorPosition() : platform::ScreenPoint{};
  const bool onButton = down && autoPlayOn && view_.CursorOnAutoPlayButton(cursor);
  // Tells the user holding the button what it does, until they let go.
  const bool holding = down && autoPlayOn && !onButton;
  if (holding) view_.ShowText(0, kHoldText);
  holding_ = holding;
  // OnAutoPlay toggles, so it must be reached here only with a run on; Tick is given autoPlayOn
  // for that. It is called on every tick, also with the button up, so that it can see a release.
  if (holdToStop_.Tick(down, autoPlayOn, cursor.x, cursor.y, desktop_.tickCount(), onButton)) OnAutoPlay();

  if (autoPlayOn) view_.ArmTimer(TIMER_AUTOPLAY_STEP, AutoPlayStepMs(settings::settingsRecord.PlaySpeed));
}

void DialogLoop::AutoPlayStep() {
  stepReport_ = screen_.ReadScreen();
  UpdateStatistics(stepReport_);
  view_.ShowReport(stepReport_);
  // Position 12 holds 'X' when a game has ended, the same mark UpdateStatistics counts by. The
  // size test comes first because a shorter report has no such position.
  if (!settings::settingsRecord.AlwaysPlayAgain && stepReport_.size() > 12 && stepReport_[12] == 'X') {
    OnAutoPlay();
    return;
  }
  // Until this is true again, later ticks skip the step and both hint buttons do nothing. With a
  // busy solver, OnPlayWhenSolved sets it back.
  stepReady_ = false;
  const engine::ActionList actions = engine_.GetNextActions(stepReport_);
  if (solverBusy()) {
    view_.ArmTimer(TIMER_PLAY_WHEN_SOLVED, kSolverPollMs);
    return;
  }
  stepReady_ = screen_.PerformActions(actions);
  // A Play Hint is a run that ends after the first step with actions. If steps keep bringing none,
  // it ends once kPlayHintGiveUpMs have passed since the press.
  if (playHintPending &&
      (!actions.empty() || static_cast<std::uint32_t>(desktop_.tickCount() - playHintTick) >= kPlayHintGiveUpMs))
    OnAutoPlay();
}

// Polls until the solver is done, relying on the timer to repeat. Stopping a run does not kill
// this timer: the poll must still come through once to set stepReady_, and with autoPlayOn false
// it plays nothing.
void DialogLoop::OnPlayWhenSolved() {
  if (solverBusy()) return;
  view_.KillTimer(TIMER_PLAY_WHEN_SOLVED);
  const engine::ActionList actions{engine::kActionPlayMove};
  screen_.ReadScreen();  // read for its side effects; only the list is used
  const engine::Point from = engine::fromPoint.load();
  // Over a covered table the move waits, and a move worked out for a table that has
  // moved on since is never played: the next step reads the table again.
  if (from.x > -1 && from.y > -1 && !TableCoveredByMe() && engine_.MoveFitsTable()) {
    if (autoPlayOn) screen_.PerformActions(actions);
    if (playHintPending) OnAutoPlay();
  }
  stepReady_ = true;
  if (autoPlayOn) view_.ArmTimer(TIMER_AUTOPLAY_STEP, AutoPlayStepMs(settings::settingsRecord.PlaySpeed));
}

void DialogLoop::OnShowWhenSolved() {
  if (solverBusy()) return;
  view_.KillTimer(TIMER_SHOW_WHEN_SOLVED);
  // The poll is already ended here, so a hint for a covered table is dropped and the user has to
  // ask again.
  if (TableCoveredByMe()) return;
  const engine::ActionList actions{engine::kActionPlayMove};
  const std::string report = screen_.ReadScreen();
  const engine::Point from = engine::fromPoint.load();
  if (from.x > -1 && from.y > -1) {
    view_.ShowReport(report);
    view_.ShowActions(actions);
  }
}

void DialogLoop::ArmPlayTimeLimit() {
  // A limit that is neither Arm nor Kill leaves the timer as it is.
  const PlayTimeLimit limit = PlayTimeLimitFor(settings::settingsRecord.PlayTime);
  if (limit.kind == PlayTimeLimit::Kind::Arm)
    view_.ArmTimer(TIMER_PLAY_TIME, limit.ms);
  else if (limit.kind == PlayTimeLimit::Kind::Kill)
    view_.KillTimer(TIMER_PLAY_TIME);
}

void DialogLoop::OnClockTick() {
  if (!clockEnabled_) return;
  view_.ShowText(1, FormatRunClock(WallClockSeconds(runStart_, view_.LocalNow())));
}

void DialogLoop::OnKeepFrontTick() {
  view_.KillTimer(TIMER_KEEP_FRONT);
  const KeepFrontStep step =
      NextKeepFront(screen_.IsGameInForeground(), input::isMouseButtonDown(desktop_), frontWait_);
  if (step.bringToFront) screen_.BringGameToFront();
  view_.ArmTimer(TIMER_KEEP_FRONT, step.nextMs);
}

// Toggles the run, for the button as well as for the loop's own stops. Starting needs a located
// game, while stopping works without one. Callers that mean to stop must therefore check that a
// run is on, or they would start one.
void DialogLoop::OnAutoPlay() {
  if (!autoPlayOn && !screen_.LocateGame()) return;
  autoPlayOn = !autoPlayOn;
  if (autoPlayOn && !playHintPending) {
    const platform::ScreenPoint p = desktop_.cursorPosition();
    // With the cursor at (400, 300) the move goes to (400, 275). A Play Hint leaves the cursor
    // where it is.
    input::sendAbsoluteMove(desktop_, p.x, p.y - 25);  // off the button just pressed
  }
  if (!autoPlayOn) {
    // A flag left set would end the next AutoPlay run after its first move.
    playHintPending = false;
    holding_ = false;
  }

  if (autoPlayOn) {
    view_.ArmTimer(TIMER_AUTOPLAY_STEP, kFirstStepMs);
    ArmPlayTimeLimit();
    runStart_ = view_.LocalNow();
    view_.ArmTimer(TIMER_CLOCK, kClockMs);
  } else {
    view_.KillTimer(TIMER_AUTOPLAY_STEP);
    view_.KillTimer(TIMER_PLAY_TIME);
    view_.KillTimer(TIMER_CLOCK);
    engine_.CancelSolve();  // a long thorough search ends with the run
  }
  // Done at start and at stop alike, so a run that the play time limit ended leaves the option on
  // for the next one.
  if (settings::settingsRecord.PlayTime < 6) settings::settingsRecord.AlwaysPlayAgain = true;
  if (autoPlayOn && !screen_.IsGameInForeground()) screen_.BringGameToFront();
  if (autoPlayOn)
    view_.ArmTimer(TIMER_KEEP_FRONT, kKeepFrontMs);
  else
    view_.KillTimer(TIMER_KEEP_FRONT);
  view_.ShowAutoPlayOn(autoPlayOn);
}

void DialogLoop::OnPlayHint() {
  if (!screen_.IsGameAreaKnown() || autoPlayOn || !stepReady_ || TableCoveredByMe()) return;
  playHintTick = desktop_.tickCount();
  // Set before OnAutoPlay, which reads it to tell a hint from a full run; the tick above starts
  // the give-up time.
  playHintPending = true;
  OnAutoPlay();
}

void DialogLoop::OnShowHint() {
  // Needs a known area, no run and no step still waiting for the solver, since all of them share
  // the one engine and its move points.
  if (!screen_.IsGameAreaKnown() || autoPlayOn || !stepReady_ || TableCoveredByMe()) return;
  hintReport_ = screen_.ReadScreen();
  view_.ShowReport(hintReport_);
  UpdateStatistics(hintReport_);
  const engine::ActionList actions = engine_.GetNextActions(hintReport_);
  if (solverBusy()) {
    view_.ArmTimer(TIMER_SHOW_WHEN_SOLVED, kSolverPollMs);
    return;
  }
  view_.ShowActions(actions);
  // A solve started by this press may already have ended before solverBusy was
  // looked at; the engine then answered nothing yet, and the poll shows its move.
  if (actions.empty()) view_.ArmTimer(TIMER_SHOW_WHEN_SOLVED, kSolverPollMs);
}

void DialogLoop::OnMinimized() {
  if (settings::settingsRecord.MinimizeToTray) view_.ArmTimer(TIMER_TRAY_HIDE, kTrayHideMs);
}

}  // namespace app
