#pragma once
// The main dialog beside the stand-in table (deal 1, at its card table) on a
// virtual desktop whose clock the test controls; the dialog itself is shown on a
// real display. Tests derive from it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/AutoPlayFlags.h"
#include "app/CTavrinDlg.h"
#include "app/LoopRules.h"
#include "engine/Engine.h"
#include "gamescreen/ReaderState.h"
#include "platform/virtual/VirtualDesktop.h"
#include "settings/Settings.h"
#include "sim/host/Hosting.h"
#include "tests/dialogloop/TableAtDeal.h"
#include "tests/ui/QtTestSupport.h"

class DialogWithTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    app::autoPlayOn = false;
    app::playHintPending = false;
    gamescreen::gameWon = false;
    desktop.setTickCount(1000000);
    const testtable::TableAtDeal hosted = testtable::hostDeal(desktop, 1, [this] { AddWindows(); });
    table = hosted.content;
    tableWindow = hosted.window;

    dialog = std::make_unique<CTavrinDlg>(desktop);
    dialog->fontDpiSum = [] { return 192; };
    ConfigureDialog(*dialog);
    dialog->move(1000, 60);
    ASSERT_TRUE(qtsupport::showAndWait(*dialog));
    settings::settingsRecord = {};
    settings::settingsRecord.AlwaysHint = false;  // the watch tick then only reads
  }

  void TearDown() override {
    if (app::autoPlayOn) dialog->OnAutoPlay();
    WaitForSolver();
    dialog.reset();
    settings::settingsRecord = {};
    gamescreen::gameWon = false;
  }

  // More windows on the desktop, made before the table takes the foreground.
  virtual void AddWindows() {}
  // Set-up of the dialog before it is shown.
  virtual void ConfigureDialog(CTavrinDlg&) {}

  static void WaitForSolver() {
    for (int i = 0; i < 3000 && engine::solverBusy.load(); ++i) qtsupport::pump(5);
  }
  // Runs auto-play ticks (with the solver polls), 700 ms apart on the desktop's
  // clock, until `done` holds or auto-play stops, at most n ticks.
  void AutoPlayUntil(const std::function<bool()>& done, int n) {
    for (int i = 0; i < n && app::autoPlayOn && !done(); ++i) {
      dialog->OnTimer(app::TIMER_AUTOPLAY_STEP);
      WaitForSolver();
      if (dialog->timers().IsArmed(app::TIMER_PLAY_WHEN_SOLVED)) dialog->OnTimer(app::TIMER_PLAY_WHEN_SOLVED);
      desktop.advance(700);
    }
  }
  // Runs the watch tick until the game area is located.
  void Locate() {
    for (int i = 0; i < 20 && !dialog->gameScreen().IsGameAreaKnown(); ++i) dialog->OnTimer(app::TIMER_WATCH);
    ASSERT_TRUE(dialog->gameScreen().IsGameAreaKnown());
  }

  platform::VirtualDesktop desktop{1280, 1024};
  std::shared_ptr<sim::TableContent> table;
  platform::WindowId tableWindow = platform::kNoWindow;
  std::unique_ptr<CTavrinDlg> dialog;
};
