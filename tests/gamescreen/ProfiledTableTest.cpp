// A real game's table read through its profile on the virtual desktop: a table that
// stands still is located and read once and then only compared, while a changed
// picture, a move sent, a new size or a read that failed is looked at afresh.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "gamescreen/GameScreen.h"
#include "gamescreen/ReaderState.h"
#include "gamescreen/TableProfile.h"
#include "platform/virtual/VirtualDesktop.h"
#include "platform/virtual/WindowContent.h"

namespace gamescreen {
namespace {

using platform::VirtualDesktop;

constexpr char kGameClass[] = "cardgame";
constexpr int kTableInPlay = 13;
constexpr int kGameEnded = 12;
constexpr std::uint32_t kGameProcess = 4242;

// A window of one flat colour that the test changes.
struct FlatPicture : platform::WindowContent {
  platform::Colour colour = platform::makeColour(0, 90, 20);
  void paint(platform::PixelView& client) override { client.fill(colour); }
};

// A profile that counts what it is asked and reads a fixed position (or fails).
struct CountingProfile : TableProfile {
  int locates = 0;
  int reads = 0;
  bool readsOk = true;
  bool won = false;
  char kingSuit = 'S';
  int heightWanted = 0;  // a table cut by the window's bottom when set
  std::function<void()> duringRead;  // what happens on the desktop while the table is read

  std::string gameName() const override { return "Card Game"; }
  bool takesWindowClass(const std::string& windowClass) const override { return windowClass == kGameClass; }
  std::optional<Rect> locateTable(const platform::PixelView& window, std::string&) override {
    ++locates;
    return Rect{10, 10, window.width() - 10, window.height() - 10};
  }
  TableReading readTable(const platform::PixelView&) override {
    ++reads;
    if (duringRead) duringRead();
    TableReading r;
    if (heightWanted > 0) {
      r.failure = "a column runs past the bottom of the game's window";
      r.windowHeightWanted = heightWanted;
      return r;
    }
    if (!readsOk) {
      r.failure = "a card on the table could not be read";
      return r;
    }
    r.ok = true;
    r.won = won;
    card c;
    c.rank = 'K';
    c.suit = kingSuit;
    c.colour = 1;
    c.x = 100;
    c.y = 200;
    r.board.columns[0] = {c};
    return r;
  }
  bool playMove(platform::Desktop&, platform::WindowId, Point, Point) override { return true; }
  bool startNextGame(platform::Desktop&, platform::WindowId, bool) override {
    ++nextGames;
    return true;
  }
  int nextGames = 0;
};

class ProfiledTable : public ::testing::Test {
 public:
  void SetUp() override {
    auto owned = std::make_unique<CountingProfile>();
    profile = owned.get();
    reader.AddTableProfile(std::move(owned));
    reader.links.autoPlayOn = [] { return true; };
    VirtualDesktop::WindowParams params;
    params.className = kGameClass;
    params.title = "Card Game";
    params.rect = {100, 50, 900, 650};
    params.processId = kGameProcess;
    params.content = picture;
    window = desktop.createWindow(params);
    desktop.setForegroundWindow(window);
  }

  // One step of the game loop: a read, then the loop's pause.
  screenReport Step() {
    const screenReport report = reader.ReadScreen();
    desktop.advance(500);
    return report;
  }
  // Steps until the table reads as settled (two reads agree); the report then.
  screenReport Settle() {
    screenReport report;
    for (int i = 0; i < 3; ++i) report = Step();
    return report;
  }

  VirtualDesktop desktop{1920, 1080};
  std::shared_ptr<FlatPicture> picture = std::make_shared<FlatPicture>();
  GameScreen reader{desktop};
  CountingProfile* profile = nullptr;
  platform::WindowId window = platform::kNoWindow;
};

TEST_F(ProfiledTable, AStillTableIsReadOnceAndThenOnlyCompared) {
  ASSERT_EQ(Settle()[kTableInPlay], 'X');
  const int locates = profile->locates;
  const int reads = profile->reads;
  for (int i = 0; i < 10; ++i) {
    const screenReport report = Step();
    EXPECT_EQ(report[kTableInPlay], 'X') << "step " << i;
    EXPECT_EQ(screenBoard.columns[0].size(), 1u);
  }
  EXPECT_EQ(profile->locates, locates);
  EXPECT_EQ(profile->reads, reads);
  EXPECT_EQ(reader.tableReadProblem(), "");
}

TEST_F(ProfiledTable, WhatCanChangeTheTableIsLookedAtAfresh) {
  struct Case {
    const char* what;
    std::function<void(ProfiledTable&)> change;
    bool locatedAgain;
  } cases[] = {
      {"the picture changed", [](ProfiledTable& t) { t.picture->colour = platform::makeColour(0, 91, 20); }, true},
      {"a move was sent", [](ProfiledTable& t) { ASSERT_TRUE(t.reader.PlayMoveOnTable({100, 200}, {300, 200})); },
       false},
      {"the window got another size",
       [](ProfiledTable& t) { t.desktop.moveWindow(t.window, {100, 50, 880, 640}); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Settle()[kTableInPlay], 'X');
    const int locates = profile->locates;
    const int reads = profile->reads;
    c.change(*this);
    Step();
    EXPECT_GT(profile->reads, reads);
    if (c.locatedAgain) {
      EXPECT_GT(profile->locates, locates);
    }
    // Settled again, the table is in play as before.
    EXPECT_EQ(Settle()[kTableInPlay], 'X');
  }
}

TEST_F(ProfiledTable, AReadThatFailedIsTriedAgainOnTheSamePicture) {
  profile->readsOk = false;
  Settle();
  const int reads = profile->reads;
  const int locates = profile->locates;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Step()[kTableInPlay], '.');
  // Profiles count failed reads (to learn their deck anew, or to believe a won
  // table): each step must reach them.
  EXPECT_EQ(profile->reads, reads + 4);
  EXPECT_EQ(profile->locates, locates + 4);
  EXPECT_EQ(reader.tableReadProblem(), "a card on the table could not be read");
}

TEST_F(ProfiledTable, AWonOrGivenUpTableStaysAnEndedGameWhileItStandsStill) {
  profile->won = true;
  ASSERT_EQ(Settle()[kGameEnded], 'X');
  for (int i = 0; i < 3; ++i) {
    const screenReport report = Step();
    EXPECT_EQ(report[kGameEnded], 'X');
    EXPECT_EQ(report[kTableInPlay], '.');
    EXPECT_TRUE(gameWon);
  }

  profile->won = false;
  picture->colour = platform::makeColour(0, 92, 20);  // a new deal
  ASSERT_EQ(Settle()[kTableInPlay], 'X');
  EXPECT_FALSE(gameWon);
  // Giving up shows the still table as an ended, lost game at once.
  reader.PerformActions({13});
  const screenReport report = Step();
  EXPECT_EQ(report[kGameEnded], 'X');
  EXPECT_FALSE(gameWon);
}

TEST_F(ProfiledTable, ADealGivenUpEndsWhenAnotherDealLiesOnTheTable) {
  ASSERT_EQ(Settle()[kTableInPlay], 'X');
  reader.PerformActions({13});
  ASSERT_EQ(Step()[kGameEnded], 'X');
  // The user deals the next game in the game itself rather than through the
  // program: the new cards are a table in play, not the deal given up.
  profile->kingSuit = 'H';
  picture->colour = platform::makeColour(0, 93, 20);
  const screenReport report = Settle();
  EXPECT_EQ(report[kTableInPlay], 'X');
  EXPECT_EQ(report[kGameEnded], '.');
}

TEST_F(ProfiledTable, ATableCutByTheWindowsBottomMakesTheWindowTallerAsFarAsTheScreenAllows) {
  // The game window starts 50 px down a 1080 px screen, 600 px tall.
  struct Case {
    const char* what;
    int wanted;
    int heightAfter;
  } cases[] = {
      {"room on the screen", 840, 840},
      {"more than the screen has below the window's top", 1400, 1030},
      {"no taller than it is", 500, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desktop.moveWindow(window, {100, 50, 900, 650});
    profile->heightWanted = 0;
    ASSERT_EQ(Settle()[kTableInPlay], 'X');
    profile->heightWanted = c.wanted;
    picture->colour = platform::makeColour(0, 90, c.wanted % 200);
    Step();
    Step();
    platform::WindowRect rect;
    ASSERT_TRUE(desktop.windowRect(window, rect));
    EXPECT_EQ(rect.height(), c.heightAfter);
    EXPECT_EQ(rect.width(), 800) << "only the height changes";
    EXPECT_EQ(rect.top, 50) << "the window stays where it is";
    EXPECT_EQ(reader.tableReadProblem(), "a column runs past the bottom of the game's window");
  }
}

// The user sizes the game's window after its picture was taken: the window made
// taller keeps the width the user gave it, and grows from the height it has now.
TEST_F(ProfiledTable, AWindowSizedWhileItsTableWasReadKeepsTheUsersWidth) {
  ASSERT_EQ(Settle()[kTableInPlay], 'X');
  profile->heightWanted = 700;
  profile->duringRead = [this] {
    desktop.moveWindow(window, {100, 50, 1000, 410});
    profile->duringRead = nullptr;
  };
  picture->colour = platform::makeColour(0, 90, 77);
  Step();
  platform::WindowRect rect;
  ASSERT_TRUE(desktop.windowRect(window, rect));
  EXPECT_EQ(rect.width(), 900) << "the user's width was undone";
  EXPECT_EQ(rect.height(), 700);
  EXPECT_EQ(rect.top, 50);
}

TEST_F(ProfiledTable, OnlyTheGamesOwnMessageInFrontLetsTheNextGameStart) {
  // The game's end-of-game message is a window of its own that holds the
  // foreground; the profile closes it and deals. Any other window in front stops
  // the action.
  reader.links.alwaysPlayAgain = [] { return true; };
  profile->won = true;
  struct Case {
    const char* what;
    const char* className;
    std::uint32_t process;
    int nextGames;
  } cases[] = {
      {"the game's message", kGameClass, kGameProcess, 1},
      {"another program's window of the same class", kGameClass, kGameProcess + 1, 0},
      {"another window of the game's process", "texteditor", kGameProcess, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desktop.setForegroundWindow(window);
    ASSERT_EQ(Settle()[kGameEnded], 'X');
    VirtualDesktop::WindowParams params;
    params.className = c.className;
    params.title = "";
    params.rect = {300, 250, 600, 400};
    params.processId = c.process;
    const platform::WindowId front = desktop.createWindow(params);
    desktop.setForegroundWindow(front);
    profile->nextGames = 0;
    reader.PerformActions({kGameEnded});
    EXPECT_EQ(profile->nextGames, c.nextGames);
    desktop.destroyWindow(front);
  }
}

}  // namespace
}  // namespace gamescreen
