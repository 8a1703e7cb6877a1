// The xpat2 profile against the real game on the test's own display: the faces learnt
// from the dealt seed, moves made as middle-click pairs (to a free cell, and an ace
// to its foundation, which the game never plays by itself), and N dealing anew.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/x11/X11Desktop.h"
#include "tests/support/ProfileOnRealGame.h"
#include "tables/xpat2/KnownDeal.h"
#include "tables/xpat2/Xpat2Profile.h"

namespace {

namespace fs = std::filesystem;
using platform::PixelView;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string text(const gamescreen::Pile& pile) {
  std::string out;
  for (const auto& c : pile)
    if (!c.isEmpty()) out += std::string{c.rank, c.suit, ' '};
  return out;
}

class Xpat2Game : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desk.isOpen()) << desk.openError();
    const char* xpat2 = "/usr/games/xpat2";
    ASSERT_EQ(access(xpat2, X_OK), 0) << "xpat2 is not installed (run scripts/install-deps)";
    // The game writes its saved games into the home folder: a private one.
    home = fs::path(testing::TempDir()) / ("xpat2-game-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
      setenv("HOME", home.c_str(), 1);
      const std::string seed = std::to_string(xpat2::kKnownSeed);
      execl(xpat2, xpat2, "-rules", "fc", seed.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    window = testsupport::waitForProfileWindow(desk, profile, "Free Cell");
    ASSERT_NE(window, platform::kNoWindow) << "no xpat2 window appeared";
  }

  void TearDown() override {
    testsupport::endGame(game);
    if (!home.empty()) fs::remove_all(home);
  }

  gamescreen::TableReading readWindow(const gamescreen::mainType* before = nullptr) {
    return testsupport::readProfileWindow(desk, window, profile, 30, before);
  }

  platform::X11Desktop desk;
  xpat2::Xpat2Profile profile;
  fs::path home;
  pid_t game = -1;
  platform::WindowId window = platform::kNoWindow;
};

TEST_F(Xpat2Game, LearnsTheFacesPlaysMiddleClickPairsAndDealsAnewWithN) {
  const gamescreen::TableReading dealt = readWindow();
  ASSERT_TRUE(dealt.ok) << dealt.failure;
  EXPECT_TRUE(profile.knowsFaces());
  const gamescreen::mainType deal = xpat2::knownDeal();
  for (int c = 0; c < 8; ++c) EXPECT_EQ(text(dealt.board.columns[c]), text(deal.columns[c])) << "column " << c;

  // The queen of clubs, last in column 7, to the first free cell.
  const gamescreen::card queen = dealt.board.columns[6].back();
  ASSERT_EQ(text({queen}), "QC ");
  const gamescreen::card cell = dealt.board.freeCells[0][0];
  ASSERT_TRUE(profile.playMove(desk, window, {queen.x, queen.y}, {cell.x, cell.y}));
  gamescreen::TableReading after = readWindow(&dealt.board);
  ASSERT_TRUE(after.ok) << after.failure;
  EXPECT_EQ(text(after.board.freeCells[0]), "QC ");
  EXPECT_EQ(text(after.board.columns[6]), "2H 7C AS 6H 2S JC ");

  // The four of diamonds off the ace of hearts, then the ace home: the game leaves it
  // in its column until it is played.
  const gamescreen::card four = after.board.columns[3].back();
  ASSERT_TRUE(
      profile.playMove(desk, window, {four.x, four.y}, {after.board.freeCells[1][0].x, after.board.freeCells[1][0].y}));
  gamescreen::mainType before = after.board;
  after = readWindow(&before);
  ASSERT_TRUE(after.ok) << after.failure;
  EXPECT_EQ(text(after.board.columns[3]), "2C 6S TS TD AH ");
  const gamescreen::card ace = after.board.columns[3].back();
  const gamescreen::card hearts = after.board.foundations[1][0];  // spades, hearts, clubs, diamonds
  ASSERT_TRUE(profile.playMove(desk, window, {ace.x, ace.y}, {hearts.x, hearts.y}));
  before = after.board;
  after = readWindow(&before);
  ASSERT_TRUE(after.ok) << after.failure;
  EXPECT_EQ(text(after.board.foundations[1]), "AH ");
  EXPECT_EQ(text(after.board.columns[3]), "2C 6S TS TD ");
  EXPECT_FALSE(after.won);

  // N goes only to the game in the foreground; then it deals anew.
  ASSERT_TRUE(desk.setForegroundWindow(window));
  for (int i = 0; i < 50 && desk.foregroundWindow() != window; ++i) sleepMs(100);
  ASSERT_TRUE(profile.startNextGame(desk, window, false));
  const gamescreen::TableReading next = readWindow(&after.board);
  ASSERT_TRUE(next.ok) << next.failure;
  EXPECT_TRUE(text(next.board.foundations[1]).empty());
  int inColumns = 0;
  for (const auto& column : next.board.columns) inColumns += static_cast<int>(text(column).size() / 3);
  EXPECT_EQ(inColumns, 52);
}

}  // namespace
