// The reader on a real X11 display: the stand-in table's own window program is
// started, found, located on each of its screens, pressed through to a deal, and
// the deal is read card by card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamescreen/GameScreen.h"
#include "gamescreen/ReaderState.h"
#include "platform/x11/X11Desktop.h"
#include "sim/game/Deal.h"
#include "tests/support/ChildProcess.h"

namespace gamescreen {
namespace {

constexpr std::uint32_t kDeal = 5;

class X11Table : public ::testing::Test {
 protected:
  // Reads until the wanted screen shows (one game-loop tick apart), at most ~10 s.
  screenReport readUntil(int state) {
    screenReport r;
    for (int i = 0; i < 40; ++i) {
      r = reader.ReadScreen();
      if (reader.screenState() == state && reader.IsGameAreaKnown()) return r;
      if (reader.IsGameWindowFound()) reader.BringGameToFront();
      desktop.sleepMs(250);
    }
    return r;
  }

  platform::X11Desktop desktop;
  GameScreen reader{desktop};
};

TEST_F(X11Table, FindsThePagesAndReadsTheDeal) {
  ASSERT_TRUE(desktop.isOpen()) << desktop.openError();
  testsupport::ChildProcess table({std::string(MIVEX_BINARY_DIR) + "/bin/fcsim", "--deal", std::to_string(kDeal), "--seed", "3"});
  ASSERT_TRUE(table.started());
  reader.links.autoPlayOn = [] { return true; };
  reader.links.alwaysPlayAgain = [] { return true; };

  // Welcome page: its icon button starts the room.
  screenReport r = readUntil(kStateWelcome);
  ASSERT_EQ(reader.screenState(), kStateWelcome) << "report " << r;
  EXPECT_EQ(r[6], 'X');
  reader.PerformActions({6});

  // Ready page: the pink bar button deals.
  r = readUntil(kStateReady);
  ASSERT_EQ(reader.screenState(), kStateReady) << "report " << r;
  EXPECT_EQ(r[12], 'X');
  reader.PerformActions({12});

  r = readUntil(kStateTable);
  ASSERT_EQ(reader.screenState(), kStateTable) << "report " << r;
  EXPECT_EQ(r[13], 'X');
  const sim::Columns deal = sim::microsoftDeal(kDeal);
  for (int c = 0; c < 8; ++c) {
    for (std::size_t i = 0; i < 18; ++i) {
      const card& got = screenBoard.columns[c][i];
      const std::string text{got.rank, got.suit};
      const std::string expected = i < deal[c].size() ? sim::cardText(deal[c][i]) : "..";
      EXPECT_EQ(text, expected) << "column " << c + 1 << " slot " << i;
    }
  }
  EXPECT_EQ(screenBoard.countKnownCards(), 52);
}

}  // namespace
}  // namespace gamescreen
