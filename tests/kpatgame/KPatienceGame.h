#pragma once
// KPatience's FreeCell for end-to-end tests: the real game on the test's display with
// settings, data and cache folders of its own in a temporary folder, so that the
// user's settings and statistics are never touched. Built on scripts/kpat-game.
//
// When KPatience writes its statistics: it counts a game when it ends (won, or
// abandoned for a new deal after a move was made; a deal left without a move is not
// counted) but keeps the counts in memory. They reach kpatrc only when the game quits
// normally (quit(): Ctrl+Q): neither a win, nor a new deal, nor moving or resizing
// the window writes them, and a game ended by a signal loses them. counts() is
// therefore what the last normal quit left.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "tables/kpat/KPatSettings.h"

namespace kpattest {

struct KPatienceOptions {
  int deal = 1;      // Microsoft deal number
  std::string deck;  // deck folder name; empty: the game's default
  std::string size;  // window size "WxH"; empty: the game's default
};

class KPatienceGame {
 public:
  // Starts the game and waits until the deal is dealt and its autodrop has ended.
  // started() tells whether it did, failure() why not.
  explicit KPatienceGame(KPatienceOptions options);
  // Ends the game's process group and removes its folders.
  ~KPatienceGame();
  KPatienceGame(const KPatienceGame&) = delete;
  KPatienceGame& operator=(const KPatienceGame&) = delete;

  bool started() const { return group_ > 0; }
  const std::string& failure() const { return failure_; }
  // The X window id of the game's main window (decimal, as xdotool takes it).
  const std::string& window() const { return window_; }
  // The game's own process, and the process group of the game and its session bus.
  pid_t pid() const { return pid_; }
  pid_t processGroup() const { return group_; }
  bool running() const;
  // The window's title, "Freecell - N — KPatience" for deal N.
  std::string title() const;
  // The game's settings file (kpatrc).
  std::filesystem::path settingsFile() const;

  // Deals Microsoft deal `deal` through the game's New Numbered Deal dialog
  // (abandoning a game in progress) and waits for the table to rest.
  testing::AssertionResult dealNumbered(int deal);
  // Starts or stops the game's own Demo (its shortcut D), which plays the deal.
  testing::AssertionResult toggleDemo();
  // Waits until the window has not changed for `stillSeconds`, at most `withinSeconds`.
  testing::AssertionResult waitForRest(double stillSeconds, int withinSeconds);
  // Quits the game normally (Ctrl+Q), which writes its statistics.
  testing::AssertionResult quit();
  // Starts the game again on the same folders (statistics kept) with another deal.
  testing::AssertionResult restart(int deal);

  // FreeCell's played and won counts as kpatrc holds them now.
  kpat::GameCounts counts() const;

 private:
  void start();
  void end();

  KPatienceOptions options_;
  std::filesystem::path home_;
  std::string window_;
  pid_t pid_ = -1;
  pid_t group_ = -1;
  std::string failure_;
};

}  // namespace kpattest
