// Fitting a browser window to the game's page: the resize arithmetic, the page area
// of a browser without a page-area window (as on X11), and the whole location pass
// on such a browser hosting the stand-in table.

#include <gtest/gtest.h>

#include <memory>

#include "gamescreen/BrowserFit.h"
#include "gamescreen/GameScreen.h"
#include "platform/virtual/VirtualDesktop.h"
#include "sim/host/TableContent.h"

namespace gamescreen {
namespace {

using platform::VirtualDesktop;
using platform::WindowRect;

TEST(BrowserFit, SizeForPageArea) {
  struct Case {
    WindowRect area;
    std::optional<WindowSize> expected;
  };
  // A 1000 x 800 window at (0, 0) with a 4-pixel frame and an 87-pixel toolbar.
  const WindowRect outer{0, 0, 1000, 800};
  const Case cases[] = {
      {{4, 87, 4 + 848, 87 + 600}, std::nullopt},                 // exact: left alone
      {{4, 87, 4 + 850, 87 + 600}, WindowSize{1000 - 850 + 848 - 5, 800}},  // wider
      {{4, 87, 4 + 840, 87 + 600}, WindowSize{1000 - 840 + 848, 800}},      // narrower
      {{4, 87, 4 + 848, 87 + 709}, WindowSize{848 + 152 - 5, 800 - 709 + 600}},  // height
      {{4, 87, 4 + 500, 87 + 300}, WindowSize{1000 - 500 + 848 - 5, 800 - 300 + 600}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(browserSizeForPage(outer, c.area), c.expected)
        << "page area " << c.area.width() << " x " << c.area.height();
  }
}

TEST(BrowserFit, PageAreaFromAPointOfThePage) {
  struct Case {
    int windowWidth, windowHeight;
    Point inWindow, onPage;
    bool found;
    WindowRect area;
  };
  const Case cases[] = {
      // Home icon (831, 110) seen at (835, 197): page at (4, 87), frame 4 all round.
      {1000, 800, {835, 197}, {831, 110}, true, {4, 87, 996, 796}},
      // Table anchor (180, 120) in a window just large enough.
      {856, 691, {184, 207}, {180, 120}, true, {4, 87, 852, 687}},
      // No frame at all.
      {848, 600, {150, 90}, {150, 90}, true, {0, 0, 848, 600}},
      // A point that would put the page's corner left of or above the window.
      {1000, 800, {100, 197}, {831, 110}, false, {}},
      {1000, 800, {835, 50}, {831, 110}, false, {}},
      // A window too small to hold any of the page beyond its frame.
      {8, 800, {4, 197}, {0, 110}, false, {}},
  };
  for (const Case& c : cases) {
    WindowRect area{-1, -1, -1, -1};
    EXPECT_EQ(pageAreaFromContent(c.windowWidth, c.windowHeight, c.inWindow, c.onPage, area), c.found)
        << c.inWindow.x << "," << c.inWindow.y;
    if (c.found) {
      EXPECT_EQ(area, c.area) << c.inWindow.x << "," << c.inWindow.y;
    } else {
      EXPECT_EQ(area, (WindowRect{-1, -1, -1, -1})) << "a failed search leaves the area unchanged";
    }
  }
}

// A browser as on X11: one window of the browser's class, no page-area child, the
// toolbar above the page and a thin frame, hosting the stand-in table at 100 %.
struct X11StyleBrowser {
  static constexpr VirtualDesktop::Frame kFrame{4, 87, 4, 4};

  X11StyleBrowser(const std::string& className, int pageAreaWidth, int pageAreaHeight,
                  sim::Screen screen) {
    sim::Options options;
    options.dealsGiven = true;
    options.firstDeal = options.lastDeal = 5;
    table = std::make_shared<sim::TableContent>(options, [this] { return desktop.tickCount(); });
    table->session().dealNext(0);
    table->session().show(screen);
    VirtualDesktop::WindowParams params;
    params.className = className;
    params.title = "FreeCell Table - Chromium";
    params.frame = kFrame;
    params.rect = {30, 20, 30 + kFrame.left + pageAreaWidth + kFrame.right,
                   20 + kFrame.top + pageAreaHeight + kFrame.bottom};
    params.content = table;
    window = desktop.createWindow(params);
    desktop.setForegroundWindow(window);
  }

  WindowRect pageArea() { return desktop.clientRect(window); }
  bool pageShowsWhole() {
    const WindowRect area = pageArea();
    return area.width() == kPageWidth && area.height() == kPageHeight;
  }

  // Location passes, one game-loop tick apart, until the page area is 848 x 600 and
  // the game is located; the number of passes, or 0 after n.
  int fitWithin(int n) {
    for (int i = 1; i <= n; ++i) {
      const bool located = reader.LocateGame();
      if (located && pageShowsWhole()) return i;
      desktop.advance(500);
    }
    return 0;
  }

  VirtualDesktop desktop{1920, 1080};
  std::shared_ptr<sim::TableContent> table;
  GameScreen reader{desktop};
  platform::WindowId window = platform::kNoWindow;
};

TEST(X11BrowserFit, WindowIsSizedToThePageFromWhereThePageShows) {
  struct Case {
    const char* what;
    int areaWidth, areaHeight;
    sim::Screen screen;
    int expectedState;
  };
  const Case cases[] = {
      {"too small: the home icon is cut off, the table anchor shows", 700, 520, sim::Screen::Table,
       kStateTable},
      {"too large: the home icon lies outside its search band", 1100, 800, sim::Screen::Table,
       kStateTable},
      {"too small on the score screen", 640, 480, sim::Screen::Score, kStateScore},
      {"too short on the ready screen, whose anchor is low", 848, 560, sim::Screen::Ready, kStateReady},
      {"a little narrow", 846, 600, sim::Screen::Welcome, kStateWelcome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    X11StyleBrowser b("Chromium", c.areaWidth, c.areaHeight, c.screen);
    ASSERT_GT(b.fitWithin(40), 0) << "page area " << b.pageArea().width() << " x " << b.pageArea().height();
    EXPECT_EQ(b.reader.screenState(), c.expectedState);
    EXPECT_EQ(b.reader.resizedBrowser(), b.window);
    WindowRect outer{};
    ASSERT_TRUE(b.desktop.windowRect(b.window, outer));
    EXPECT_EQ(outer.left, 30) << "the window keeps its place";
    EXPECT_EQ(outer.top, 20);
    // Once fitted it stays as it is.
    for (int i = 0; i < 8; ++i) b.reader.LocateGame();
    EXPECT_TRUE(b.pageShowsWhole());
  }
}

TEST(X11BrowserFit, NonBrowserWindowIsNeverSized) {
  X11StyleBrowser b("fcsim", 700, 520, sim::Screen::Table);
  for (int i = 0; i < 12; ++i) {
    b.reader.LocateGame();
    b.desktop.advance(500);
  }
  EXPECT_EQ(b.reader.screenState(), kStateTable);
  EXPECT_EQ(b.pageArea().width(), 700);
  EXPECT_EQ(b.pageArea().height(), 520);
  EXPECT_EQ(b.reader.resizedBrowser(), platform::kNoWindow);
}

TEST(X11BrowserFit, SitePagesAreLocatedInTheFittedBrowser) {
  X11StyleBrowser b("Chromium", 900, 640, sim::Screen::Table);
  ASSERT_GT(b.fitWithin(40), 0);
  GameScreen& reader = b.reader;
  ASSERT_EQ(reader.screenState(), kStateTable);

  // The lobby: no anchor, the home icon shows.
  b.table->session().show(sim::Screen::Lobby);
  bool lobby = false;
  for (int i = 0; i < 8 && !lobby; ++i) lobby = reader.LocateGame() && reader.screenState() == kStateLobby;
  ASSERT_TRUE(lobby);
  const Point icon = reader.homeIconPoint();
  EXPECT_EQ(icon, (Point{X11StyleBrowser::kFrame.left + 831, X11StyleBrowser::kFrame.top + 110}));
  EXPECT_EQ(reader.GetOrigin(), icon);

  // The interstitial: no anchor and no home icon; located at the last icon point.
  b.table->session().show(sim::Screen::Interstitial);
  ASSERT_TRUE(reader.LocateGame());
  EXPECT_EQ(reader.screenState(), kStatePage);
  EXPECT_EQ(reader.GetOrigin(), icon);
  EXPECT_TRUE(b.pageShowsWhole());
}

// Sized from the table's anchor while the home icon was cut off, the browser then
// shows a site page with neither: nothing on it tells where the game area is.
TEST(X11BrowserFit, BrowserSizedFromTheAnchorAloneReportsNoAreaOnASitePage) {
  X11StyleBrowser b("Chromium", 700, 520, sim::Screen::Table);
  GameScreen& reader = b.reader;
  for (int i = 0; i < 12 && reader.resizedBrowser() == platform::kNoWindow; ++i) {
    reader.LocateGame();
    b.desktop.advance(500);
  }
  ASSERT_EQ(reader.resizedBrowser(), b.window);
  ASSERT_FALSE(reader.homeIconSeen());

  b.table->session().show(sim::Screen::Interstitial);
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(reader.LocateGame()) << "pass " << i;
    EXPECT_NE(reader.screenState(), kStatePage) << "pass " << i;
  }
  EXPECT_EQ(reader.GetOrigin(), (Point{0, 0}));

  // Once the table shows again the page is found as before, and with it the icon:
  // a later site page is then located at the icon.
  b.table->session().show(sim::Screen::Table);
  ASSERT_GT(b.fitWithin(40), 0);
  bool iconSeen = false;
  for (int i = 0; i < 8 && !iconSeen; ++i) iconSeen = reader.LocateGame() && reader.homeIconSeen();
  ASSERT_TRUE(iconSeen);
  b.table->session().show(sim::Screen::Interstitial);
  ASSERT_TRUE(reader.LocateGame());
  EXPECT_EQ(reader.screenState(), kStatePage);
  EXPECT_EQ(reader.GetOrigin(), reader.homeIconPoint());
}

}  // namespace
}  // namespace gamescreen
