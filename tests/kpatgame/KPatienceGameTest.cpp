// The KPatience fixture against the real game: dealing by number, the game's own Demo
// playing a deal to a win, and the statistics KPatience writes into its private
// settings file.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/kpatgame/KPatienceGame.h"
#include "tests/support/ChildProcess.h"

namespace {

using kpattest::KPatienceGame;

// A window's size as xdotool reports it.
void windowSize(const std::string& window, int& width, int& height) {
  const std::string shell = testsupport::commandOutput("xdotool getwindowgeometry --shell " + window);
  width = height = -1;
  const auto at = shell.find("WIDTH=");
  if (at != std::string::npos) std::sscanf(shell.c_str() + at, "WIDTH=%d\nHEIGHT=%d", &width, &height);
}

TEST(KPatienceGame, DemoWinIsCountedAndStatisticsOutliveARestart) {
  KPatienceGame game({.deal = 1, .deck = "", .size = ""});
  ASSERT_TRUE(game.started()) << game.failure();
  EXPECT_EQ(game.title().rfind("Freecell - 1 ", 0), 0u) << game.title();
  ASSERT_TRUE(game.running());
  EXPECT_EQ(::getpgid(game.pid()), game.processGroup());
  // The game's settings file is its own: nothing counted yet.
  EXPECT_EQ(game.counts().played, 0);
  EXPECT_EQ(game.counts().won, 0);

  // KPatience's Demo plays deal 1 to its end in about a minute; the table then rests
  // under the won message. The counts reach kpatrc when the game quits.
  ASSERT_TRUE(game.toggleDemo());
  ASSERT_TRUE(game.waitForRest(5, 300));
  EXPECT_EQ(game.counts().won, 0) << "counts written before the game quit";
  ASSERT_TRUE(game.quit());
  EXPECT_FALSE(game.running());
  EXPECT_EQ(game.counts().played, 1);
  EXPECT_EQ(game.counts().won, 1);

  // Started again on the same folders, the counts go on. A deal abandoned after moves
  // is a game lost; a deal left before any move is not counted.
  ASSERT_TRUE(game.restart(2));
  EXPECT_EQ(game.title().rfind("Freecell - 2 ", 0), 0u) << game.title();
  ASSERT_TRUE(game.dealNumbered(617));
  EXPECT_EQ(game.title().rfind("Freecell - 617 ", 0), 0u) << game.title();
  ASSERT_TRUE(game.toggleDemo());
  sleep(3);
  ASSERT_TRUE(game.toggleDemo());
  ASSERT_TRUE(game.dealNumbered(11982)) << "after moves, the game asks before abandoning the deal";
  EXPECT_EQ(game.title().rfind("Freecell - 11982 ", 0), 0u) << game.title();
  ASSERT_TRUE(game.quit());
  EXPECT_EQ(game.counts().played, 2);
  EXPECT_EQ(game.counts().won, 1);
}

TEST(KPatienceGame, EndsItsProcessesAndFoldersWhenDestroyed) {
  pid_t pid = -1, group = -1;
  std::filesystem::path settings;
  {
    KPatienceGame game({.deal = 5, .deck = "svg-standard", .size = "1100x850"});
    ASSERT_TRUE(game.started()) << game.failure();
    pid = game.pid();
    group = game.processGroup();
    settings = game.settingsFile();
    EXPECT_EQ(kpat::readSettingsFile(settings.string()).deck, "svg-standard");
    int width = 0, height = 0;
    windowSize(game.window(), width, height);
    // A window manager may take a pixel off a window as wide as the screen.
    EXPECT_NEAR(width, 1100, 1);
    EXPECT_EQ(height, 850);
  }
  EXPECT_NE(::kill(pid, 0), 0);
  EXPECT_NE(::kill(-group, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(settings.parent_path()));
}

}  // namespace
