#pragma once
// A view of the main dialog's loop that keeps what the loop shows, runs its timers
// on the virtual desktop's clock and answers the loop's questions as a test sets.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/DialogLoop.h"
#include "app/DialogView.h"
#include "app/ManualTimers.h"
#include "platform/virtual/VirtualDesktop.h"

class FakeView : public app::DialogView {
 public:
  explicit FakeView(platform::VirtualDesktop& desktop)
      : timers([&desktop] { return desktop.tickCount(); },
               [this](int id) {
                 if (loop != nullptr) loop->OnTimer(id);
               }) {}

  // The loop that receives the timers' ticks.
  app::DialogLoop* loop = nullptr;
  app::ManualTimers timers;

  // What the loop showed: the latest text of each slot and every status line text.
  std::map<int, std::string> texts;
  std::vector<std::string> statusLines;
  std::optional<bool> autoPlayLook;  // unset until the loop sets the button's look
  std::string report;
  engine::ActionList actions;
  int displayClears = 0;
  int startSounds = 0;
  int settingsReloads = 0;
  std::vector<StatisticsFigures> statisticsShown;

  // Answers to the loop's questions.
  std::vector<screen::KnownOwnWindow> ownWindows;
  bool cursorOnAutoPlayButton = false;
  app::OptionsResult optionsResult = app::OptionsResult::Cancelled;
  // The local time, as the test sets it.
  app::LocalTime now;
  // Slot 3 while the bug report is open.
  std::optional<std::string> screenSlotDuringBugReport;

  void ShowText(int slot, const std::string& text) override {
    texts[slot] = text;
    if (slot == 0) statusLines.push_back(text);
  }
  void ShowAutoPlayOn(bool on) override { autoPlayLook = on; }
  void ShowReport(const std::string& r) override { report = r; }
  void ShowActions(const engine::ActionList& a) override { actions = a; }
  void ClearMoveDisplay() override {
    report.clear();
    actions.clear();
    ++displayClears;
  }
  void ArmTimer(int id, int ms) override { timers.Arm(id, ms); }
  void KillTimer(int id) override { timers.Kill(id); }
  app::LocalTime LocalNow() override { return now; }
  void PlayStartSound() override { ++startSounds; }
  void HideToTray() override {}
  std::vector<screen::KnownOwnWindow> OwnWindowsShown() override { return ownWindows; }
  bool CursorOnAutoPlayButton(const platform::ScreenPoint&) override { return cursorOnAutoPlayButton; }
  app::OptionsResult RunOptionsDialog() override { return optionsResult; }
  void ReloadSettings() override { ++settingsReloads; }
  void OpenBugReport(const char*, platform::WindowId) override { screenSlotDuringBugReport = texts[3]; }
  void ShowStatistics(const StatisticsFigures& figures) override { statisticsShown.push_back(figures); }
  bool StatisticsWindowOpen() override { return !statisticsShown.empty(); }
  void RefreshStatistics(const StatisticsFigures& figures) override { statisticsShown.push_back(figures); }
};
