#pragma once
// What the main dialog's loop (app/DialogLoop.h) needs from the window that shows
// it: its texts, the AutoPlay button's look, the move display, its timers, its own
// windows and dialogs, the local time and the start sound. The Qt dialog is one
// such view; the loop's tests use one of their own. Plain C++.

#include <cstdint>
#include <string>
#include <vector>

#include "app/LocalTime.h"
#include "app/StatisticsFigures.h"
#include "engine/Engine.h"
#include "platform/Desktop.h"
#include "screen/OwnWindows.h"

namespace app {

// How the options dialog ended.
enum class OptionsResult { Cancelled, Saved, NotSaved };

class DialogView {
 public:
  virtual ~DialogView() = default;

  // Text slots: 0 the status line, 1 the run clock, 2 the games line, 3 the screen
  // state of a bug report, 4 the wins line. Texts are UTF-8.
  virtual void ShowText(int slot, const std::string& text) = 0;
  // The AutoPlay button's look for a run that is on or off.
  virtual void ShowAutoPlayOn(bool on) = 0;

  // The move display: the report of the table read, the actions worked out for it,
  // or nothing at all.
  virtual void ShowReport(const std::string& report) = 0;
  virtual void ShowActions(const engine::ActionList& actions) = 0;
  virtual void ClearMoveDisplay() = 0;

  // Repeating timers by id (app/LoopRules.h), each tick handed to DialogLoop::OnTimer.
  // Arming a running timer restarts it with the new period.
  virtual void ArmTimer(int id, int ms) = 0;
  virtual void KillTimer(int id) = 0;

  virtual LocalTime LocalNow() = 0;
  // Plays the sound the settings choose for the start, if any; a missing file or
  // sound device plays nothing.
  virtual void PlayStartSound() = 0;
  // Hides the dialog to the tray (after a minimize), where there is one.
  virtual void HideToTray() = 0;

  // The program's windows shown on the desktop, in its pixels.
  virtual std::vector<screen::KnownOwnWindow> OwnWindowsShown() = 0;
  // Whether the screen point `p` lies on the AutoPlay button as shown.
  virtual bool CursorOnAutoPlayButton(const platform::ScreenPoint& p) = 0;

  // Runs the options dialog to its end.
  virtual OptionsResult RunOptionsDialog() = 0;
  // Reads the settings file again and applies what shows at once (always on top).
  virtual void ReloadSettings() = 0;
  // Runs the bug report window about `topic` for the game window `game`.
  virtual void OpenBugReport(const char* topic, platform::WindowId game) = 0;
  // The Statistics window: opened (or raised) with `figures`, and refreshed while open.
  virtual void ShowStatistics(const StatisticsFigures& figures) = 0;
  virtual bool StatisticsWindowOpen() = 0;
  virtual void RefreshStatistics(const StatisticsFigures& figures) = 0;
};

}  // namespace app
