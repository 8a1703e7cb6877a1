/*
 * Tests how the game window is picked from the desktop's windows and then kept across calls.
 * Candidates are filtered by class, title, state and size and listed from the top of the stacking
 * order down; FindGameWindow chooses among them and records the result in GameWindowState. Once an
 * origin is set, the point it gives inside the window must belong to that window, which is then
 * remembered for later calls. The remaining tests cover the search for child windows by class, the
 * walk up to the top-level window and the conversion to screen coordinates.
 */
#include <gtest/gtest.h>

#include "platform/virtual/VirtualDesktop.h"
#include "screen/WindowFinder.h"

namespace {

using platform::VirtualDesktop;
using platform::WindowId;
using platform::WindowRect;
using platform::kNoWindow;

// The desktop and the state are new for each test but carry over between calls within one, which
// the tests of the remembered window depend on. A window created later lies above the earlier ones
// until lowerWindow moves it.
class FinderTest : public ::testing::Test {
 protected:
  WindowId add(const std::string& cls, const std::string& title, WindowRect rect, bool visible = true,
               bool minimized = false) {
    VirtualDesktop::WindowParams params;
    params.className = cls;
    params.title = title;
    params.rect = rect;
    params.visible = visible;
    params.minimized = minimized;
    return desk.createWindow(params);
  }
  // At 900 x 700 the window clears the size filter, and its corner at (100,100) makes window and
  // screen coordinates differ.
  WindowId addBig(const std::string& cls, const std::string& title = "Window") {
    return add(cls, title, WindowRect{100, 100, 1000, 800});
  }
  std::vector<WindowId> candidates() {
    std::vector<WindowId> list;
    screen::enumerateCandidateWindows(desk, list);
    return list;
  }

  VirtualDesktop desk{1920, 1080};
  screen::GameWindowState state;
};

TEST_F(FinderTest, SkipListIsACaseSensitiveSubstringTest) {
  struct Case {
    const char* cls;
    bool candidate;
  } cases[] = {
      {"MyButtonHost", false},          {"WindowsForms10.Window.8.app", false},
      {"tooltips_class32", false},      {"Qt5QWindowIcon", false},
      {"xShell_TrayWndx", false},       {"#32770", false},
      {"button", true},                 {"windowsforms", true},
      {"Chrome_WidgetWin_1", true},     {"firefox", true},
      {"Afx:0000000000400000:0:10003", false},
  };
  for (const Case& c : cases) {
    // A desktop for each class keeps the expected count at 0 or 1, whatever the earlier rows
    // created.
    VirtualDesktop d;
    VirtualDesktop::WindowParams params;
    params.className = c.cls;
    params.title = "Title";
    params.rect = WindowRect{0, 0, 800, 600};
    const WindowId w = d.createWindow(params);
    std::vector<WindowId> list;
    EXPECT_EQ(screen::enumerateCandidateWindows(d, list), c.candidate ? 1 : 0) << c.cls;
    EXPECT_EQ(list.empty(), !c.candidate) << c.cls;
    if (c.candidate) {
      EXPECT_EQ(list.front(), w);
    }
  }
}

TEST_F(FinderTest, FiltersTitleStateAndSize) {
  // 451 x 401 is one pixel over both limits, the smallest size that passes. The windows exactly
  // 450 wide (460 - 10) and 400 high (410 - 10) are turned away.
  const WindowId ok = add("App", "Ok", WindowRect{0, 0, 451, 401});
  add("App", "", WindowRect{0, 0, 800, 600});                          // no title
  add("App", "Get it from Microsoft Store", WindowRect{0, 0, 800, 600});
  add("App", "microsoft store", WindowRect{0, 0, 800, 600});           // other case passes
  add("App", "Exactly 450 wide", WindowRect{10, 10, 460, 600});
  add("App", "Exactly 400 high", WindowRect{10, 10, 800, 410});
  add("App", "Hidden", WindowRect{0, 0, 800, 600}, false);
  add("App", "Minimised", WindowRect{0, 0, 800, 600}, true, true);
  const std::vector<WindowId> list = candidates();
  ASSERT_EQ(list.size(), 2u);
  // Created later than the Ok window and therefore above it, so it is listed first.
  EXPECT_EQ(desk.windowTitle(list[0]), "microsoft store");
  EXPECT_EQ(list[1], ok);
}

TEST_F(FinderTest, EnumerationAppendsTopOfZOrderFirst) {
  const WindowId bottom = addBig("A");
  const WindowId top = addBig("B");
  std::vector<WindowId> list{kNoWindow};
  // The return value is the length of the whole list, counting the entry already there, and not
  // the number of windows added.
  EXPECT_EQ(screen::enumerateCandidateWindows(desk, list), 3);
  EXPECT_EQ(list, (std::vector<WindowId>{kNoWindow, top, bottom}));
}

TEST_F(FinderTest, ChoosesTopmostCandidateAndPassesOverDecoysAndOwnWindow) {
  // Created first, so the program's own window and all the decoys lie above it and each has to be
  // passed over.
  const WindowId browser = desk.createBrowser(WindowRect{0, 0, 1000, 800}, "Game", nullptr).frame;
  state.ownWindow = addBig("OwnDialogClass", "Assistant");
  desk.addTooltipDecoy(10, 10);
  desk.addTaskbarDecoy();
  desk.addSmallWindowDecoy(50, 50);
  EXPECT_TRUE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.gameWindow, browser);
  EXPECT_EQ(state.gameWindowClass, desk.windowClass(browser));
  EXPECT_FALSE(state.gameWindowClass.empty());
  // Without a located game area nothing is remembered.
  EXPECT_EQ(state.rememberedGameWindow, kNoWindow);
}

TEST_F(FinderTest, NothingLargeEnoughFails) {
  state.ownWindow = addBig("OwnDialogClass", "Assistant");
  desk.addSmallWindowDecoy(50, 50);
  // Values from an earlier success are planted to show that a failed search clears both the window
  // and its class.
  state.gameWindow = 1234;
  state.gameWindowClass = "Left over";
  EXPECT_FALSE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.gameWindow, kNoWindow);
  EXPECT_EQ(state.gameWindowClass, "");
}

TEST_F(FinderTest, SetOriginRemembersWindowThatOwnsTheGamePoint) {
  const auto browser = desk.createBrowser(WindowRect{100, 100, 1000, 800}, "Game", nullptr);
  // The origin is relative to the window's corner: (100 + 300, 100 + 200) is the screen point
  // (400,300) that gets checked.
  state.originX = 300;
  state.originY = 200;  // inside the page-area child: its top-level ancestor is the browser
  ASSERT_TRUE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.rememberedGameWindow, browser.frame);

  // Remembered: used even when another window now lies above it.
  const WindowId other = addBig("Other");
  // The new window is now the topmost candidate, so only the remembered id can lead back to the
  // browser.
  ASSERT_TRUE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.gameWindow, browser.frame);
  EXPECT_EQ(state.gameWindowClass, desk.windowClass(browser.frame));
  (void)other;
}

TEST_F(FinderTest, SetOriginCoveredByAnotherWindowFailsAndForgets) {
  const WindowId game = addBig("Game");
  // A non-candidate (too small) window of another program covers the game point.
  add("Cover", "Cover", WindowRect{350, 250, 450, 350});
  state.originX = 300;
  state.originY = 200;  // screen (400, 300)
  // The cover is 100 x 100 and never becomes a candidate, so Game is still considered first; the
  // pass fails because the window found at the point is not Game.
  EXPECT_FALSE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.gameWindow, kNoWindow);
  EXPECT_EQ(state.gameWindowClass, "");
  EXPECT_EQ(state.rememberedGameWindow, kNoWindow);
  (void)game;
}

TEST_F(FinderTest, StaleRememberedWindowFailsOnceThenNewWindowIsVerified) {
  const WindowId first = addBig("Game");
  const WindowId second = add("Game", "Second", WindowRect{0, 0, 900, 700});
  // Second was created last and would be on top. Lowering it makes first the window that is found
  // and remembered.
  desk.lowerWindow(second);
  state.originX = 100;
  state.originY = 100;
  ASSERT_TRUE(screen::FindGameWindow(desk, state));
  ASSERT_EQ(state.rememberedGameWindow, first);

  desk.destroyWindow(first);
  // The stale memory differs from the first candidate: this pass fails and forgets.
  EXPECT_FALSE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.rememberedGameWindow, kNoWindow);
  // With nothing remembered, second is judged afresh: its corner is (0,0), so the point (100,100)
  // falls inside it and it is accepted. A caller therefore needs two passes to move to a new
  // window.
  EXPECT_TRUE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.gameWindow, second);
  EXPECT_EQ(state.gameWindowClass, "Game");
  EXPECT_EQ(state.rememberedGameWindow, second);
}

TEST_F(FinderTest, MinimisedGameWindow) {
  const WindowId game = addBig("Game");
  const WindowId below = add("Other", "Other", WindowRect{0, 0, 900, 700});
  desk.lowerWindow(below);
  state.originX = 50;
  state.originY = 50;
  ASSERT_TRUE(screen::FindGameWindow(desk, state));
  desk.setMinimized(game, true);
  // Minimising takes the game out of the candidates, and the window below it is not accepted in
  // its place while the origin is set. The outcome is that of a destroyed window: failure, and the
  // memory is cleared.
  EXPECT_FALSE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.rememberedGameWindow, kNoWindow);
  // With the origin reset, the topmost other window is taken.
  state.originX = state.originY = 0;
  EXPECT_TRUE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.gameWindow, below);
}

TEST_F(FinderTest, OwnWindowIsNeverChosenEvenWhenRemembered) {
  const WindowId own = addBig("OwnDialogClass", "Assistant");
  state.ownWindow = own;
  state.originX = 10;
  state.originY = 10;
  // The point (110,110) does lie in this window, the only one created, yet the search fails rather
  // than return it.
  EXPECT_FALSE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.gameWindow, kNoWindow);
}

TEST_F(FinderTest, NoWindowOfTheProgramsOwnProcessIsChosenWhateverItsKind) {
  constexpr std::uint32_t kOwnProcess = 4242;
  // state.ownWindow stays unset, so the process id alone has to rule the chooser out.
  state.ownProcess = kOwnProcess;
  VirtualDesktop::WindowParams game;
  game.className = "FreeCellTable";
  game.title = "FreeCell Table";
  game.rect = WindowRect{0, 0, 900, 700};
  game.processId = 77;
  const WindowId table = desk.createWindow(game);
  // A file chooser of the program, larger than 450 x 400 and above the table.
  VirtualDesktop::WindowParams chooser;
  chooser.className = "mivex";
  chooser.title = "Choose a sound file";
  // 700 x 500 passes the size filter, and being created after the table puts the chooser on top.
  chooser.rect = WindowRect{100, 100, 800, 600};
  chooser.processId = kOwnProcess;
  desk.createWindow(chooser);

  ASSERT_TRUE(screen::FindGameWindow(desk, state));
  EXPECT_EQ(state.gameWindow, table);
  // The same chooser of a process not known as the program's is a candidate.
  state.ownProcess = 0;
  ASSERT_TRUE(screen::FindGameWindow(desk, state));
  // This shows that the first search skipped the chooser for its process and not for its class,
  // title or size.
  EXPECT_NE(state.gameWindow, table);
}

TEST_F(FinderTest, FindChildWindowByClass) {
  const auto browser = desk.createBrowser(WindowRect{0, 0, 1000, 800}, "Game", nullptr);
  VirtualDesktop::WindowParams unnamed;
  unnamed.rect = WindowRect{0, 0, 10, 10};
  desk.createChild(browser.frame, unnamed);  // empty class: passed over
  VirtualDesktop::WindowParams legacy;
  legacy.className = "Chrome_RenderWidgetLegacy";
  // A child of the page, not of the frame: the search has to go down more than one level to reach
  // it.
  const WindowId grandchild = desk.createChild(browser.page, legacy);
  using List = std::vector<std::string>;
  struct Case {
    List include;
    List exclude;
    bool caseSensitive;
    WindowId expected;
  } cases[] = {
      {{"Chrome_RenderWidgetHostHWND"}, {}, false, browser.page},
      {{"chrome_renderwidgethosthwnd"}, {}, false, browser.page},
      {{"chrome_renderwidgethosthwnd"}, {}, true, kNoWindow},
      {{"Render"}, {}, true, browser.page},                 // first in enumeration order
      {{"Render"}, {"HostHWND"}, true, grandchild},         // excluded: the next one
      {{"Render"}, {"hosthwnd"}, true, browser.page},       // exclusion is case-sensitive too
      {{"Chrome", "Legacy"}, {}, true, grandchild},         // every include fragment
      {{"Chrome", "Missing"}, {}, false, kNoWindow},
      {{}, {"Widget"}, false, kNoWindow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen::findChildWindowByClass(desk, browser.frame, c.include, c.exclude, c.caseSensitive),
              c.expected);
  }
}

TEST_F(FinderTest, TopLevelAncestorAndWindowToScreen) {
  const auto browser = desk.createBrowser(WindowRect{100, 50, 1000, 800}, "Game", nullptr);
  VirtualDesktop::WindowParams popup;
  popup.className = "Popup";
  popup.rect = WindowRect{0, 0, 10, 10};
  // The popup is a top-level window tied to the browser by ownership, not by parenthood, and the
  // walk upwards must follow that link too.
  popup.owner = browser.frame;
  const WindowId owned = desk.createWindow(popup);
  EXPECT_EQ(screen::topLevelAncestor(desk, kNoWindow), kNoWindow);
  EXPECT_EQ(screen::topLevelAncestor(desk, browser.page), browser.frame);
  EXPECT_EQ(screen::topLevelAncestor(desk, owned), browser.frame);
  EXPECT_EQ(screen::topLevelAncestor(desk, browser.frame), browser.frame);
  EXPECT_EQ(screen::topLevelAncestor(desk, desk.desktopWindow()), desk.desktopWindow());

  // The window's corner is added to the offset: 100 + 5 and 50 + 7.
  EXPECT_EQ(screen::windowToScreen(desk, browser.frame, 5, 7), (platform::ScreenPoint{105, 57}));
  platform::ScreenPoint p{-9, -9};
  desk.destroyWindow(browser.frame);
  // For a window that is gone, this overload reports failure and leaves the caller's point as it
  // was.
  EXPECT_FALSE(screen::windowToScreen(desk, browser.frame, 5, 7, p));
  EXPECT_EQ(p, (platform::ScreenPoint{-9, -9}));
}

}  // namespace
