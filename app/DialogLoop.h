#pragma once
// The main dialog's game loop without its window: on its timers it finds and reads
// the game, asks the engine for the next action and shows it or plays it; it runs
// AutoPlay and Play Hint, stops a run held by the mouse button, keeps the game in
// front, and counts the games. It shows everything through a DialogView. Plain C++.

#include <cstdint>
#include <string>
#include <vector>

#include "app/DialogView.h"
#include "app/LocalTime.h"
#include "app/LoopRules.h"
#include "engine/Engine.h"
#include "gamescreen/GameScreen.h"
#include "platform/Desktop.h"

namespace app {

class DialogLoop {
 public:
  // Works through `desktop` and shows through `view`; both must outlive the loop.
  // Nothing is shown and no timer armed before Open.
  DialogLoop(platform::Desktop& desktop, DialogView& view);
  ~DialogLoop();
  DialogLoop(const DialogLoop&) = delete;
  DialogLoop& operator=(const DialogLoop&) = delete;

  // The dialog opens (its settings loaded): the start sound, the games and wins
  // lines, and the watch and clock-enable timers.
  void Open();
  // One tick of a timer of app/LoopRules.h.
  void OnTimer(int id);

  // The buttons: AutoPlay starts or stops a run, Show Hint shows the next move once
  // and Play Hint plays it once.
  void OnAutoPlay();
  void OnShowHint();
  void OnPlayHint();
  // The dialog was minimized: it goes to the tray when the settings say so.
  void OnMinimized();
  // Menu commands with something to decide.
  void OnOptions();
  void OnBugReport(const char* topic);
  void OnStatistics();

  // Shows `text` on the status line for `ms` milliseconds of the desktop's clock,
  // before the loop's own status texts come back: what failed and what to do.
  void ShowNotice(const std::string& text, std::uint32_t ms = kNoticeMs);
  static constexpr std::uint32_t kNoticeMs = 20000;

  // Counts a finished game once per end, writes the games and wins lines and adds
  // the game to the history of games.
  void UpdateStatistics(const std::string& report);

  bool clockEnabled() const { return clockEnabled_; }
  bool stepReady() const { return stepReady_; }
  int gamesPlayed() const { return gamesPlayed_; }
  int gamesWon() const { return gamesWon_; }
  engine::Engine& gameEngine() { return engine_; }
  gamescreen::GameScreen& gameScreen() { return screen_; }

  // The file of the history of games; empty, no history is kept.
  std::string historyFile;

 private:
  void RefreshFromScreen();
  void AutoPlayStep();
  void ArmPlayTimeLimit();
  void OnWatchTick();
  void OnAutoPlayTick();
  void OnPlayWhenSolved();
  void OnShowWhenSolved();
  void OnClockTick();
  void OnKeepFrontTick();
  bool BugReportOpen();
  // True, with the status line saying so, while one of the program's own windows
  // hides part of the game area: the screen there is then no picture of the game.
  bool TableCoveredByMe();
  // The loop's status texts; they wait while a notice or the hold-to-stop text shows.
  void SetStatus(const std::string& text);
  void PlayMove();
  void CountMove();
  void RecordGame(bool won);
  StatisticsFigures Figures() const;

  platform::Desktop& desktop_;
  DialogView& view_;
  engine::Engine engine_;
  gamescreen::GameScreen screen_;
  bool clockEnabled_ = false;
  bool stepReady_ = true;
  LocalTime runStart_;

  HoldToStop holdToStop_;
  bool holding_ = false;  // the mouse button held during auto-play, away from its button
  std::uint32_t noticeStart_ = 0;
  std::uint32_t noticeMs_ = 0;
  bool frontWait_ = false;
  // Reports kept for the program run, one per reader of the screen.
  std::string watchReport_;
  std::string stepReport_;
  std::string hintReport_;
  // Game counting.
  int gamesPlayed_ = 0;
  int gamesWon_ = 0;
  // Set only by a game seen in play, so that a play-again screen already showing
  // at start is not counted as a game.
  bool gameInProgress_ = false;
  // Moves the assistant played since the last counted game, for its history record.
  int movesThisGame_ = 0;
  gamescreen::mainType boardOfLastMove_;  // the table the last counted move was played on
  bool historyWriteFailed_ = false;
};

}  // namespace app
