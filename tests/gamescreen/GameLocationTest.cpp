#include <gtest/gtest.h>

#include <memory>

#include "TableWindow.h"
#include "TemplatePage.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/ReaderState.h"
#include "platform/virtual/VirtualDesktop.h"
#include "screen/Capture.h"

namespace gamescreen {
namespace {

using platform::VirtualDesktop;
using testing::TemplatePage;
using testing::openTableWindow;

// Page x of the home icon's centre, measured from the page's right edge.
constexpr int kIconFromRight = 25;
constexpr int kIconY = 150;

class GameLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int id : {157, 204, 206, 209, 214, 988}) {
      platform::PixelView t;
      ASSERT_TRUE(screen::loadTemplateBitmap(id, t)) << "template " << id << " missing";
    }
  }

  // A plain (non-browser) game window of 848 x 600 at (100, 50), in front.
  platform::WindowId openPlainWindow(const std::string& className = "FreeCellTable") {
    return openTableWindow(desktop, page, 100, 50, className);
  }

  VirtualDesktop::Browser openBrowser(int pageWidth, int pageHeight) {
    const int outerW = pageWidth + 2 * VirtualDesktop::kBrowserBorder;
    const int outerH = pageHeight + VirtualDesktop::kBrowserToolbarHeight + VirtualDesktop::kBrowserBorder;
    VirtualDesktop::Browser b = desktop.createBrowser({40, 30, 40 + outerW, 30 + outerH}, "Game - Browser", page);
    desktop.setForegroundWindow(b.frame);
    return b;
  }

  // Calls LocateGame up to n times (one game-loop tick apart); the call number of
  // the first success, or 0.
  int locateWithin(int n) {
    for (int i = 1; i <= n; ++i) {
      if (reader.LocateGame()) return i;
      desktop.advance(500);
    }
    return 0;
  }

  int zoomKeyEvents() {
    int n = 0;
    for (const auto& e : desktop.inputLog())
      if (e.kind == VirtualDesktop::InputEvent::Kind::Key) ++n;
    return n;
  }

  VirtualDesktop desktop{1920, 1080};
  std::shared_ptr<TemplatePage> page = std::make_shared<TemplatePage>();
  GameScreen reader{desktop};
};

TEST_F(GameLocation, EachAnchorIsFoundInItsSearchCycle) {
  struct Case {
    int templateId;
    int x, y;  // centre in the window
    int state;
    int cycle;  // the search cycle that finds it from a cold start
  };
  const Case cases[] = {
      {157, 180, 120, kStateTable, 1},   {209, 200, 150, kStateScore, 1},
      {206, 120, 90, kStateWon, 1},      {204, 300, 200, kStateWelcome, 1},
      {214, 150, 450, kStateReady, 3},
  };
  for (const Case& c : cases) {
    VirtualDesktop desk(1920, 1080);
    auto content = std::make_shared<TemplatePage>();
    content->stamps = {{c.templateId, c.x, c.y}};
    openTableWindow(desk, content);
    GameScreen gs(desk);
    int found = 0;
    for (int call = 1; call <= 6 && found == 0; ++call)
      if (gs.LocateGame()) found = call;
    EXPECT_EQ(found, c.cycle) << "template " << c.templateId;
    EXPECT_EQ(gs.searchCycle(), c.cycle);
    EXPECT_EQ(gs.screenState(), c.state);
    EXPECT_EQ(gs.GetOrigin(), (Point{c.x, c.y}));
    EXPECT_TRUE(gs.IsGameAreaKnown());
    // Once located, every call searches around the anchor (cycle 7) and finds it.
    EXPECT_TRUE(gs.LocateGame());
    EXPECT_EQ(gs.searchCycle(), 7);
    EXPECT_EQ(gs.GetOrigin(), (Point{c.x, c.y}));
  }
}

TEST_F(GameLocation, AnchorOutsideItsQuarterIsNotFound) {
  // The table anchor in the bottom-right quarter: no cycle searches there.
  page->stamps = {{157, 700, 500}};
  openPlainWindow();
  EXPECT_EQ(locateWithin(12), 0);
  EXPECT_FALSE(reader.IsGameAreaKnown());
  EXPECT_EQ(reader.GetOrigin(), (Point{0, 0}));
}

TEST_F(GameLocation, ElementRectanglesFollowTheOrigin) {
  page->stamps = {{157, 180, 120}};
  openPlainWindow();
  ASSERT_EQ(locateWithin(1), 1);
  const auto& r = reader.elementRects();
  EXPECT_EQ(r[13], (Rect{180 - 135, 120 + 433, 180 - 43, 120 + 470}));
  EXPECT_EQ(r[8], (Rect{180 + 212, 120 + 137, 180 + 307, 120 + 158}));
  EXPECT_EQ(r[1], (Rect{180 - 553, 120 + 290, 180 - 235, 120 + 511}));
  EXPECT_EQ(r[0], (Rect{0, 10, 0, 10}));
  EXPECT_EQ(r[12], (Rect{0, 10, 0, 10}));
}

TEST_F(GameLocation, HeldMouseButtonChangesNothing) {
  page->stamps = {{157, 180, 120}};
  openPlainWindow();
  desktop.setButtonHeld(platform::MouseButton::Left, true);
  EXPECT_FALSE(reader.LocateGame());
  EXPECT_EQ(reader.searchCycle(), 0);
  EXPECT_FALSE(reader.IsGameWindowFound());
  desktop.setButtonHeld(platform::MouseButton::Left, false);
  ASSERT_TRUE(reader.LocateGame());
  // Held again: the answer is the last one, even if the game has gone meanwhile.
  page->stamps.clear();
  desktop.setButtonHeld(platform::MouseButton::Left, true);
  EXPECT_TRUE(reader.LocateGame());
  EXPECT_EQ(reader.searchCycle(), 1);
}

TEST_F(GameLocation, ResizedWindowIsLocatedAgainOnlyFromAFullCycle) {
  // The ready screen's anchor lies in the bottom-left quarter (cycle 3).
  page->stamps = {{214, 150, 450}};
  const platform::WindowId w = openPlainWindow();
  ASSERT_EQ(locateWithin(6), 3);
  ASSERT_TRUE(reader.LocateGame());  // cycle 7
  desktop.moveWindow(w, {100, 50, 950, 650});
  EXPECT_FALSE(reader.LocateGame());  // cycle 1
  EXPECT_FALSE(reader.LocateGame());  // cycle 2
  EXPECT_TRUE(reader.LocateGame());   // cycle 3
  EXPECT_EQ(reader.searchCycle(), 3);
}

TEST_F(GameLocation, NoGameWindowResetsEverything) {
  int resets = 0;
  reader.links.resetFailedSolves = [&] { ++resets; };
  EXPECT_FALSE(reader.LocateGame());
  EXPECT_FALSE(reader.IsGameWindowFound());
  EXPECT_EQ(reader.GetOrigin(), (Point{0, 0}));
  EXPECT_EQ(resets, 1);
}

TEST_F(GameLocation, ZoomResetIsSentOnceAfterThreeSecondsInFront) {
  page->stamps = {{157, 180, 120}};
  VirtualDesktop::Browser b = openBrowser(848, 600);
  ASSERT_TRUE(reader.LocateGame());
  EXPECT_TRUE(reader.zoomResetPending());
  desktop.advance(2999);
  reader.LocateGame();
  EXPECT_EQ(zoomKeyEvents(), 0);
  desktop.advance(1);
  reader.LocateGame();
  ASSERT_EQ(zoomKeyEvents(), 4);
  const auto& log = desktop.inputLog();
  EXPECT_EQ(log[0].key, platform::Key::Control);
  EXPECT_TRUE(log[0].down);
  EXPECT_EQ(log[1].key, platform::Key::Digit0);
  EXPECT_TRUE(log[1].down);
  EXPECT_EQ(log[2].key, platform::Key::Digit0);
  EXPECT_FALSE(log[2].down);
  EXPECT_EQ(log[3].key, platform::Key::Control);
  EXPECT_FALSE(log[3].down);
  EXPECT_FALSE(reader.zoomResetPending());
  desktop.advance(10000);
  reader.LocateGame();
  EXPECT_EQ(zoomKeyEvents(), 4);
  (void)b;
}

TEST_F(GameLocation, ZoomResetWaitsForTheGameInFrontAndOutsideAutoPlay) {
  page->stamps = {{157, 180, 120}};
  VirtualDesktop::Browser b = openBrowser(848, 600);
  bool autoPlay = true;
  reader.links.autoPlayOn = [&] { return autoPlay; };
  ASSERT_TRUE(reader.LocateGame());
  desktop.advance(5000);
  reader.LocateGame();
  EXPECT_EQ(zoomKeyEvents(), 0);  // auto-play on
  autoPlay = false;
  VirtualDesktop::WindowParams other;
  other.className = "Other";
  other.title = "Other";
  other.rect = {1300, 700, 1500, 800};
  desktop.setForegroundWindow(desktop.createWindow(other));
  reader.LocateGame();
  EXPECT_EQ(zoomKeyEvents(), 0);  // game not in front
  desktop.setForegroundWindow(b.frame);
  reader.LocateGame();
  EXPECT_EQ(zoomKeyEvents(), 4);
}

TEST_F(GameLocation, ZoomResetOnlyForKnownBrowserClasses) {
  page->stamps = {{157, 180, 120}};
  openPlainWindow("SomeViewer");
  ASSERT_TRUE(reader.LocateGame());
  desktop.advance(3000);
  reader.LocateGame();
  EXPECT_FALSE(reader.zoomResetPending());
  EXPECT_EQ(zoomKeyEvents(), 0);
}

TEST_F(GameLocation, PageAreaResizeArithmetic) {
  struct Case {
    int pageW, pageH;
    int expectedPageW, expectedPageH;  // page area after one resize step
  };
  const Case cases[] = {
      {848, 600, 848, 600},  // exact: never resized
      {850, 600, 843, 600},  // too wide: five pixels less than wanted
      {840, 600, 848, 600},  // too narrow: the wanted width
      {848, 620, 843, 600},  // other height: both, width five less
      {900, 560, 843, 600},
  };
  for (const Case& c : cases) {
    VirtualDesktop desk(1920, 1080);
    auto content = std::make_shared<TemplatePage>();
    content->stamps = {{988, kIconFromRight, kIconY, true}};
    const int outerW = c.pageW + 2 * VirtualDesktop::kBrowserBorder;
    const int outerH = c.pageH + VirtualDesktop::kBrowserToolbarHeight + VirtualDesktop::kBrowserBorder;
    VirtualDesktop::Browser b = desk.createBrowser({10, 10, 10 + outerW, 10 + outerH}, "Game", content);
    desk.setForegroundWindow(b.frame);
    GameScreen gs(desk);
    gs.LocateGame();  // finds the home icon
    EXPECT_TRUE(gs.homeIconSeen());
    gs.LocateGame();  // sizes the browser
    platform::WindowRect area{};
    ASSERT_TRUE(desk.windowRect(b.page, area));
    EXPECT_EQ(area.width(), c.expectedPageW) << c.pageW << "x" << c.pageH;
    EXPECT_EQ(area.height(), c.expectedPageH) << c.pageW << "x" << c.pageH;
    EXPECT_EQ(gs.resizedBrowser(), b.frame);
  }
}

TEST_F(GameLocation, PlainWindowIsNeverResized) {
  page->stamps = {{988, kIconFromRight, kIconY, true}};
  const platform::WindowId w = openPlainWindow("FreeCellTable");
  reader.LocateGame();
  reader.LocateGame();
  platform::WindowRect r{};
  ASSERT_TRUE(desktop.windowRect(w, r));
  EXPECT_EQ(r.width(), 848);
  EXPECT_EQ(reader.resizedBrowser(), platform::kNoWindow);
  EXPECT_FALSE(reader.IsGameAreaKnown());
}

TEST_F(GameLocation, ResizedBrowserWithoutAnchorGivesLobbyAndPageStates) {
  page->stamps = {{988, kIconFromRight, kIconY, true}};
  VirtualDesktop::Browser b = openBrowser(848, 600);
  EXPECT_FALSE(reader.LocateGame());  // icon found, browser not yet taken
  ASSERT_TRUE(reader.LocateGame());
  EXPECT_EQ(reader.screenState(), kStateLobby);
  const Point icon = reader.homeIconPoint();
  EXPECT_EQ(reader.GetOrigin(), icon);
  EXPECT_EQ(icon.x, 1 + 848 - kIconFromRight);
  EXPECT_EQ(icon.y, VirtualDesktop::kBrowserToolbarHeight + kIconY);
  // The icon disappears (a site page): still located, at the last icon point.
  page->stamps.clear();
  ASSERT_TRUE(reader.LocateGame());
  EXPECT_EQ(reader.screenState(), kStatePage);
  EXPECT_EQ(reader.GetOrigin(), icon);
  // An anchor showing again wins over both.
  page->stamps = {{157, 180, 120}};
  for (int i = 0; i < 6 && reader.screenState() != kStateTable; ++i) reader.LocateGame();
  EXPECT_EQ(reader.screenState(), kStateTable);
  EXPECT_EQ(reader.GetOrigin(), (Point{181, 206}));
  (void)b;
}

TEST_F(GameLocation, SitePageButtonsAreFoundAndFollowed) {
  page->stamps = {{988, kIconFromRight, kIconY, true}};
  openBrowser(848, 600);
  reader.LocateGame();
  ASSERT_TRUE(reader.LocateGame());
  const Point icon = reader.homeIconPoint();
  // The site page: no home icon, CONTINUE and CONTINUE GAME at page points
  // inside element rectangles 1 and 5 (window point = page point + (1, 86)).
  const Point cont{icon.x - 394, icon.y + 400};
  const Point contGame{icon.x - 396, icon.y + 60};
  page->stamps = {{987, cont.x - 1, cont.y - 86}, {991, contGame.x - 1, contGame.y - 86}};
  const screenReport r = reader.ReadScreen();
  ASSERT_EQ(reader.screenState(), kStatePage);
  EXPECT_EQ(r, ".X...X..............");
  EXPECT_EQ(reader.elementRects()[1], (Rect{cont.x - 70, cont.y - 15, cont.x + 70, cont.y + 15}));
  EXPECT_EQ(reader.elementRects()[5], (Rect{contGame.x - 90, contGame.y - 15, contGame.x + 50, contGame.y + 15}));
  const platform::PixelView first = reader.elementPictures()[1];
  ASSERT_FALSE(first.empty());
  // Seen again on another background: the picture of element 1 is taken anew.
  page->background = platform::makeColour(90, 100, 200);
  reader.ReadScreen();
  EXPECT_FALSE(reader.elementPictures()[1] == first);
  // BACK TO GAME instead of CONTINUE GAME gets a centred rectangle.
  page->stamps = {{989, contGame.x - 1, contGame.y - 86}};
  EXPECT_EQ(reader.ReadScreen(), ".....X..............");
  EXPECT_EQ(reader.elementRects()[5], (Rect{contGame.x - 70, contGame.y - 15, contGame.x + 70, contGame.y + 15}));
}

}  // namespace
}  // namespace gamescreen
