/*
 * Checks how GameScreen turns a window's picture into a report of visible elements, and how a list
 * of action codes becomes mouse presses or calls through its links. Each test puts stamps on a
 * shared page, reads the screen until the game is located, and then looks at the report, the
 * board, the element pictures or the desktop's input log. Actions depend on an earlier read,
 * because the element rectangles they press follow from the anchor found there. The board, the won
 * flag and the card memory live outside the fixture, so they can carry over between tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TableWindow.h"
#include "TemplatePage.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/ReaderState.h"
#include "platform/virtual/VirtualDesktop.h"

namespace gamescreen {
namespace {

using platform::VirtualDesktop;
using testing::TemplatePage;
using testing::openTableWindow;
using Stamp = TemplatePage::Stamp;

// Offsets below are relative to this anchor: the marker at (180 - 89, 120 + 451) = (91, 571) falls
// in the middle of element rectangle 13, which spans (45, 553) to (137, 590).
constexpr int kX0 = 180;
constexpr int kY0 = 120;
constexpr int kWinLeft = 100;
constexpr int kWinTop = 50;

// Screens drawn with their anchor at (kX0, kY0) and their buttons in their rectangles.
const std::vector<Stamp> kTableWithMarker = {{157, kX0, kY0}, {197, kX0 - 89, kY0 + 451}};
// The extra stamp at (440, 267) lies within rectangle 8, (392, 257) to (487, 278), so position 8
// of the report is marked as well as 13.
const std::vector<Stamp> kTableWithPopup = {
    {157, kX0, kY0}, {197, kX0 - 89, kY0 + 451}, {195, kX0 + 260, kY0 + 147}};
const std::vector<Stamp> kWonScreen = {{206, kX0, kY0}, {207, kX0 + 198, kY0 + 259}};
const std::vector<Stamp> kScoreScreen = {
    {209, kX0, kY0}, {210, kX0 + 181, kY0 + 284}, {212, kX0 + 256, kY0 + 293}};
const std::vector<Stamp> kWelcomeScreen = {{204, kX0, kY0}, {205, kX0 + 116, kY0 + 143}};

class ScreenElements : public ::testing::Test {
 protected:
  void SetUp() override {
    window = openTableWindow(desktop, page, kWinLeft, kWinTop);
    // A known resting place for the cursor, so that a test can tell whether a press put it back.
    desktop.setCursor({5, 5});
    // The links read the fixture's fields at call time, so a test can flip a switch between two
    // actions without setting the link again.
    reader.links.autoPlayOn = [this] { return autoPlay; };
    reader.links.alwaysPlayAgain = [this] { return alwaysPlayAgain; };
    reader.links.playHintPending = [this] { return playHint; };
    reader.links.playSpeed = [] { return 3; };
    reader.links.playMove = [this] { ++movesPlayed; };
    reader.links.resetRepeatClicks = [this] { ++repeatResets; };
    cardMemoryRecords.clear();
  }

  // Reads up to six times, since one read may search only part of the window, and stops at the
  // first that knows the game area. If none does, the last report is returned, so callers should
  // check it when location matters.
  screenReport show(const std::vector<Stamp>& stamps) {
    page->stamps = stamps;
    screenReport r;
    for (int i = 0; i < 6; ++i) {
      r = reader.ReadScreen();
      if (reader.IsGameAreaKnown()) break;
    }
    return r;
  }

  // Presses sent so far, as window-image points.
  std::vector<Point> presses() {
    // Counts from the last clearing of the log, and takes only the button going down, so one click
    // gives one point. Subtracting the window's corner makes points comparable with element
    // rectangles.
    std::vector<Point> out;
    for (const auto& e : desktop.inputLog())
      if (e.kind == VirtualDesktop::InputEvent::Kind::Button && e.down)
        out.push_back({e.at.x - kWinLeft, e.at.y - kWinTop});
    return out;
  }

  // Both edges count as inside, on the right and bottom too.
  static bool inside(Point p, const Rect& r) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
  }

  VirtualDesktop desktop{1920, 1080};
  std::shared_ptr<TemplatePage> page = std::make_shared<TemplatePage>();
  // Must stay declared after the desktop, which it is constructed with.
  GameScreen reader{desktop};
  platform::WindowId window = platform::kNoWindow;
  bool autoPlay = true;
  bool alwaysPlayAgain = false;
  bool playHint = false;
  int movesPlayed = 0;
  int repeatResets = 0;
};

TEST_F(ScreenElements, ReportsPerScreen) {
  struct Case {
    const char* name;
    const std::vector<Stamp>* stamps;
    int state;
    const char* report;
  };
  const Case cases[] = {
      {"table with its marker", &kTableWithMarker, kStateTable, ".............X......"},
      {"table with a pop-up", &kTableWithPopup, kStateTable, "........X....X......"},
      {"won game", &kWonScreen, kStateWon, "............X......."},
      {"score with bonus", &kScoreScreen, kStateScore, "..X.........X......."},
      {"welcome", &kWelcomeScreen, kStateWelcome, "......X............."},
  };
  for (const Case& c : cases) {
    // A fresh desktop and reader per case keep an earlier anchor from helping. One read is enough
    // because the anchors lie where the first search cycle looks.
    VirtualDesktop desk(1920, 1080);
    auto content = std::make_shared<TemplatePage>();
    content->stamps = *c.stamps;
    openTableWindow(desk, content);
    GameScreen gs(desk);
    screenReport r = gs.ReadScreen();
    EXPECT_EQ(gs.screenState(), c.state) << c.name;
    EXPECT_EQ(r, c.report) << c.name;
  }
}

TEST_F(ScreenElements, TableReadFillsTheBoardAndItsPicture) {
  screenReport r = show(kTableWithMarker);
  ASSERT_EQ(r, ".............X......");
  // No cards are drawn, yet each column still holds 18 empty slots that carry screen positions.
  for (const Pile& col : screenBoard.columns) {
    ASSERT_EQ(col.size(), 18u);
    for (const card& c : col) EXPECT_TRUE(c.isEmpty());
  }
  // Column index 2 gives 180 + 32 + 152 + 11 = 375.
  EXPECT_EQ(screenBoard.columns[2][5].x, kX0 + 32 + 2 * 76 + 11);
  EXPECT_EQ(screenBoard.columns[2][5].y, kY0 + 7 + 100 + 2 + 8);
  EXPECT_EQ(reader.boardPictureRect(), (Rect{kX0 + 24, kY0 - 106, kX0 + 637, kY0 + 383}));
  // Rectangle edges are inclusive, hence 637 - 24 + 1 = 614 wide and 383 + 106 + 1 = 490 high.
  EXPECT_EQ(reader.boardPicture().width(), 614);
  EXPECT_EQ(reader.boardPicture().height(), 490);
  EXPECT_FALSE(reader.elementPictures()[13].empty());
  EXPECT_TRUE(reader.elementPictures()[8].empty());
}

TEST_F(ScreenElements, WonScreenSetsGameWonAndForgetsCards) {
  // Planted so that the emptied memory below proves something was cleared.
  cardMemoryRecords.push_back({1, 2, card{}});
  gameWon = false;
  screenReport r = show(kWonScreen);
  EXPECT_EQ(r, "............X.......");
  EXPECT_TRUE(gameWon);
  EXPECT_TRUE(cardMemoryRecords.empty());
  EXPECT_GE(repeatResets, 1);
  // Element 12 borrows the rectangle of the button found on the end screen, here number 4.
  EXPECT_EQ(reader.elementRects()[12], reader.elementRects()[4]);
  // The next table read clears the flag.
  show(kTableWithMarker);
  EXPECT_FALSE(gameWon);
}

TEST_F(ScreenElements, ReportWhileMouseHeldIsThePreviousOne) {
  const screenReport first = show(kTableWithPopup);
  // The new screen must not show in the report while the button is down.
  page->stamps = kWonScreen;
  desktop.setButtonHeld(platform::MouseButton::Left, true);
  EXPECT_EQ(reader.ReadScreen(), first);
  desktop.setButtonHeld(platform::MouseButton::Left, false);
}

TEST_F(ScreenElements, ElementPictureKeepsItsFirstSighting) {
  show(kTableWithMarker);
  const platform::PixelView first = reader.elementPictures()[13];
  ASSERT_FALSE(first.empty());
  // The marker stays visible while its surroundings change, so a picture taken anew would differ
  // from the first.
  page->background = platform::makeColour(110, 150, 150);
  reader.ReadScreen();
  EXPECT_EQ(reader.elementPictures()[13], first);
}

TEST_F(ScreenElements, NoGameGivesAnEmptyReport) {
  // The window itself remains in front; only the anchor is absent.
  page->stamps.clear();
  EXPECT_EQ(reader.ReadScreen(), emptyScreenReport());
}

TEST_F(ScreenElements, PressesAnElementInsideItsRectangle) {
  show(kTableWithMarker);
  reader.PerformActions({13});
  const auto p = presses();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(inside(p[0], reader.elementRects()[13]));
  EXPECT_EQ(desktop.cursorPosition(), (platform::ScreenPoint{5, 5}));
}

TEST_F(ScreenElements, NothingIsDoneUnlessAllowed) {
  struct Case {
    const char* name;
    bool autoPlay, inFront, held;
  };
  const Case cases[] = {
      {"auto-play off", false, true, false},
      {"game not in front", true, false, false},
      {"user holds the mouse button", true, true, true},
  };
  show(kTableWithMarker);
  VirtualDesktop::WindowParams other;
  other.className = "Other";
  other.title = "Other";
  other.rect = {1200, 700, 1700, 1000};
  const platform::WindowId otherWindow = desktop.createWindow(other);
  for (const Case& c : cases) {
    // Presses are counted afresh per case, whereas movesPlayed adds up, so zero also covers the
    // earlier cases.
    desktop.clearInputLog();
    autoPlay = c.autoPlay;
    desktop.setForegroundWindow(c.inFront ? window : otherWindow);
    desktop.setButtonHeld(platform::MouseButton::Left, c.held);
    // The result is true even though nothing was carried out, so it does not tell whether an
    // action ran.
    EXPECT_TRUE(reader.PerformActions({13, 17}));
    EXPECT_TRUE(presses().empty()) << c.name;
    EXPECT_EQ(movesPlayed, 0) << c.name;
  }
}

TEST_F(ScreenElements, EndScreenButtonOnlyWhenPlayAgainOrPlayHintAllows) {
  show(kWonScreen);
  reader.PerformActions({12});
  EXPECT_TRUE(presses().empty());
  playHint = true;
  reader.PerformActions({12});
  EXPECT_EQ(presses().size(), 1u);
  playHint = false;
  alwaysPlayAgain = true;
  reader.PerformActions({12});
  // The log is not cleared in this test, so two means one press for each switch.
  ASSERT_EQ(presses().size(), 2u);
  EXPECT_TRUE(inside(presses()[1], reader.elementRects()[4]));
}

TEST_F(ScreenElements, StopsAtTheFirstCodeThatMayNotRun) {
  show(kWonScreen);
  // The first 17 plays a move, 12 is refused with both switches off, and the last 17 is not
  // reached; skipping 12 instead would give two moves.
  reader.PerformActions({17, 12, 17});
  EXPECT_EQ(movesPlayed, 1);
}

TEST_F(ScreenElements, SkipsRectanglesOutsideTheWindowAndWaitsBetweenCodes) {
  show(kTableWithMarker);
  const std::uint32_t before = desktop.tickCount();
  // Rectangle 1 lies left of the window: skipped, the list goes on.
  reader.PerformActions({1, 13});
  const auto p = presses();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(inside(p[0], reader.elementRects()[13]));
  // Nothing in the test moves the clock after the first reading, so these 903 ms or more must come
  // from PerformActions.
  EXPECT_GE(desktop.tickCount() - before, 3u * 301u);
  reader.PerformActions({17});
  EXPECT_EQ(movesPlayed, 1);
}

}  // namespace
}  // namespace gamescreen
