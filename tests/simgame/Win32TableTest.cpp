// fcsim.exe under wine, driven through the Win32 desktop as the assistant drives a
// game: found in the window list by class and title, its browser page area found by
// class, captured, clicked, sent Ctrl+0 and resized; and its refusal of options it
// cannot honour.
#include <gtest/gtest.h>
#include <process.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AimPoints.h"
#include "platform/AbsoluteCoords.h"
#include "platform/Files.h"
#include "platform/virtual/PageZoom.h"
#include "platform/win32/Win32ChildProcess.h"
#include "platform/win32/Win32Desktop.h"
#include "screen/WindowFinder.h"
#include "sim/game/SceneBuilder.h"
#include "sim/game/Screens.h"
#include "sim/host/Hosting.h"
#include "sim/render/Renderer.h"
#include "tests/support/PollUntil.h"

namespace {

namespace fs = std::filesystem;
using platform::kNoWindow;
using platform::PixelView;
using platform::ScreenPoint;
using platform::WindowId;
using platform::WindowRect;

// What the table shows beyond the page in a larger page area.
constexpr platform::Colour kBeyondPage = platform::makeColour(236, 236, 236);

std::string fcsimPath() { return platform::files::executableFolder() + "/fcsim.exe"; }

bool waitUntil(const std::function<bool()>& condition, int ms) {
  return testsupport::pollUntil(condition, std::chrono::milliseconds(ms));
}

// The page the renderer draws for the game as it stands.
PixelView pageOf(const sim::Session& session) {
  PixelView page;
  sim::drawPage(sim::buildScene(session), page);
  return page;
}

// The game that fcsim plays with `args`, opened at the same screen.
std::unique_ptr<sim::Session> shadowOf(const std::vector<std::string>& args) {
  sim::Options o;
  std::string error;
  if (!sim::parseOptions(args, o, error)) return nullptr;
  auto session = std::make_unique<sim::Session>(o);
  session->open(sim::screenFromName(o.start).value_or(sim::Screen::Welcome), 0);
  return session;
}

class Win32TableTest : public ::testing::Test {
 protected:
  // Starts fcsim.exe with `args` and waits for its window among the windows the
  // assistant takes for candidates, known by class, title and process.
  WindowId start(const std::vector<std::string>& args, const std::string& className, const std::string& title) {
    // The cursor away from where the window opens, so that no button shows hovered.
    moveTo({0, 0});
    fcsim = std::make_unique<platform::Win32ChildProcess>(fcsimPath(), args);
    if (!fcsim->started()) return kNoWindow;
    WindowId found = kNoWindow;
    waitUntil(
        [&] {
          std::vector<WindowId> candidates;
          screen::enumerateCandidateWindows(desktop, candidates);
          for (WindowId w : candidates) {
            if (desktop.windowClass(w) == className && desktop.windowTitle(w) == title &&
                desktop.windowProcessId(w) == fcsim->processId())
              found = w;
          }
          return found != kNoWindow;
        },
        15000);
    return found;
  }

  void moveTo(ScreenPoint p) {
    const platform::ScreenSize size = desktop.screenSize();
    desktop.sendAbsoluteMouseMove(platform::pixelToNormalised(p.x, size.width),
                                  platform::pixelToNormalised(p.y, size.height));
  }

  // Clicks the page point p of the page area at `zoom`, and lets the same press
  // reach the shadow game. The test's clicks in a row are never on the same spot,
  // so that no two of them make a double click.
  void clickPage(WindowId page, sim::Point p, double zoom, sim::Session& shadow) {
    WindowRect area;
    ASSERT_TRUE(desktop.windowRect(page, area));
    moveTo({area.left + static_cast<int>(std::lround((p.x + 0.5) * zoom)),
            area.top + static_cast<int>(std::lround((p.y + 0.5) * zoom))});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    desktop.sendMouseButton(platform::MouseButton::Left, true);
    desktop.sendMouseButton(platform::MouseButton::Left, false);
    shadow.press(p.x, p.y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  PixelView capture(WindowId w) {
    PixelView shot;
    WindowRect r;
    if (desktop.windowRect(w, r)) desktop.captureScreen(r.left, r.top, r.right - 1, r.bottom - 1, shot);
    return shot;
  }

  // Waits up to 3 s for the window to show `expected`; else says how the last
  // capture differs.
  ::testing::AssertionResult showsPicture(WindowId w, const PixelView& expected) {
    PixelView shot;
    if (waitUntil(
            [&] {
              shot = capture(w);
              return shot == expected;
            },
            3000))
      return ::testing::AssertionSuccess();
    if (shot.width() != expected.width() || shot.height() != expected.height())
      return ::testing::AssertionFailure() << "the window shows " << shot.width() << " x " << shot.height()
                                           << " pixels, not " << expected.width() << " x " << expected.height();
    int differing = 0;
    ScreenPoint first{-1, -1};
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (shot.pixel(x, y) == expected.pixel(x, y)) continue;
        if (differing++ == 0) first = {x, y};
      }
    }
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << first.x << ", "
                                         << first.y << ")";
  }

  platform::Win32Desktop desktop;
  // Ended by force, if it still runs, whichever way the test ends.
  std::unique_ptr<platform::Win32ChildProcess> fcsim;
};

TEST_F(Win32TableTest, BrowserWindowZoomsUntilCtrlZeroTakesClicksAsPagePointsAndRelaysOnResize) {
  const fs::path dir = fs::temp_directory_path() / ("simgame_win32_" + std::to_string(_getpid()));
  fs::create_directories(dir);
  const std::string results = (dir / "results.jsonl").string();
  const std::vector<std::string> args{"--deal", "1", "--start", "table", "--zoom", "1.25",
                                      "--games", "1", "--results", results};
  std::vector<std::string> browserArgs = args;
  browserArgs.push_back("--browser-window");
  const WindowId frame = start(browserArgs, sim::kBrowserWindowClass, sim::kBrowserTitle);
  ASSERT_NE(frame, kNoWindow) << "no browser window of fcsim.exe among the candidate windows";
  const WindowId page = screen::findChildWindowByClass(desktop, frame, {sim::kBrowserPageClass}, {}, true);
  ASSERT_NE(page, kNoWindow) << "no page area in the browser window";
  WindowRect outer, area;
  ASSERT_TRUE(desktop.windowRect(frame, outer));
  ASSERT_TRUE(desktop.windowRect(page, area));
  EXPECT_EQ(area.width(), sim::kPageWidth);
  EXPECT_EQ(area.height(), sim::kPageHeight);
  EXPECT_GT(area.top, outer.top) << "the page area is not below the toolbar";
  const auto shadow = shadowOf(args);
  ASSERT_TRUE(shadow);
  ASSERT_EQ(shadow->screen(), sim::Screen::Table);
  const double zoom = 1.25;

  // At 125 % the area shows the page's top-left part drawn larger.
  const platform::ScreenSize drawn = platform::zoomedContentSize(area.width(), area.height(), zoom);
  auto zoomedPage = [&] {
    return platform::scaledNearest(pageOf(*shadow).crop(0, 0, drawn.width - 1, drawn.height - 1), area.width(),
                                   area.height());
  };
  EXPECT_TRUE(showsPicture(page, zoomedPage()));
  EXPECT_FALSE(capture(page) == pageOf(*shadow));

  // Deal 1: column 6 ends in 3D; clicked at the zoomed places, it goes to a free cell.
  clickPage(page, simtest::columnPoint(*shadow, 5), zoom, *shadow);
  clickPage(page, sim::freeCellRankBox(0).centre(), zoom, *shadow);
  ASSERT_EQ(shadow->moves(), 1);
  EXPECT_TRUE(showsPicture(page, zoomedPage())) << "the clicks did not move the card";

  // Ctrl+0 through the desktop: the page at 100 %, the renderer's frame pixel for pixel.
  ASSERT_TRUE(desktop.setForegroundWindow(frame));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  desktop.sendKey(platform::Key::Control, true);
  desktop.sendKey(platform::Key::Digit0, true);
  desktop.sendKey(platform::Key::Digit0, false);
  desktop.sendKey(platform::Key::Control, false);
  EXPECT_TRUE(showsPicture(page, pageOf(*shadow))) << "Ctrl+0 did not show the page at 100 %";
  clickPage(page, simtest::columnPoint(*shadow, 5), 1.0, *shadow);
  clickPage(page, sim::freeCellRankBox(1).centre(), 1.0, *shadow);
  ASSERT_EQ(shadow->moves(), 2);
  EXPECT_TRUE(showsPicture(page, pageOf(*shadow))) << "the clicks at 100 % did not move the card";

  // A larger window: the page area grows below the toolbar, the page stays at its
  // top-left corner and the rest is the table's grey.
  ASSERT_TRUE(desktop.resizeWindow(frame, outer.width() + 100, outer.height() + 40));
  WindowRect larger;
  EXPECT_TRUE(waitUntil([&] { return desktop.windowRect(page, larger) && larger.height() == area.height() + 40; }, 3000));
  EXPECT_EQ(larger.width(), area.width() + 100);
  EXPECT_EQ(larger.top, area.top);
  PixelView relaid(larger.width(), larger.height());
  relaid.fill(kBeyondPage);
  relaid.blit(pageOf(*shadow), 0, 0);
  EXPECT_TRUE(showsPicture(page, relaid)) << "the larger page area does not show the page at its top-left";

  // New Game ends the deal as lost: with --games 1 that is the run's last game,
  // recorded in the results file.
  clickPage(page, sim::buttonRect(sim::Button::TableNewGame).centre(), 1.0, *shadow);
  int exitCode = -1;
  ASSERT_TRUE(fcsim->waitForExit(5000, exitCode)) << "fcsim.exe still runs after its one game";
  EXPECT_EQ(exitCode, 0);
  std::ifstream in(results);
  std::string line, more;
  ASSERT_TRUE(std::getline(in, line)) << "no line in the results file";
  EXPECT_FALSE(std::getline(in, more));
  EXPECT_EQ(line.rfind("{\"deal\": 1, \"won\": false, \"moves\": 2,", 0), 0u) << line;
  in.close();
  fs::remove_all(dir);
}

// The realism options reach the game the window shows, as in the Linux program, and
// the plain window is found by its own class and title.
TEST_F(Win32TableTest, OptionsReachTheTableInBothWindows) {
  // The pop-up comes at a move drawn from the seed: the first seed whose deal shows
  // it at once.
  std::vector<std::string> args;
  std::unique_ptr<sim::Session> shadow;
  for (int seed = 1; seed <= 200 && !(shadow && shadow->popupShown()); ++seed) {
    args = {"--deals", "5-9", "--face-down", "3", "--popup", "1", "--seed", std::to_string(seed), "--start", "table"};
    shadow = shadowOf(args);
  }
  ASSERT_TRUE(shadow && shadow->popupShown()) << "no seed up to 200 shows the pop-up at once";
  std::vector<std::string> browserArgs = args;
  browserArgs.push_back("--browser-window");
  const WindowId frame = start(browserArgs, sim::kBrowserWindowClass, sim::kBrowserTitle);
  ASSERT_NE(frame, kNoWindow);
  const WindowId page = screen::findChildWindowByClass(desktop, frame, {sim::kBrowserPageClass}, {}, true);
  ASSERT_NE(page, kNoWindow);
  EXPECT_TRUE(showsPicture(page, pageOf(*shadow)));
  fcsim.reset();

  const WindowId plain = start(args, sim::kTableWindowClass, sim::kTableWindowTitle);
  ASSERT_NE(plain, kNoWindow) << "no plain table window of fcsim.exe among the candidate windows";
  WindowRect outer;
  ASSERT_TRUE(desktop.windowRect(plain, outer));
  EXPECT_GE(outer.width(), sim::kPageWidth);
  EXPECT_GE(outer.height(), sim::kPageHeight);
}

// Options the program cannot honour end it at once with a reason and exit code 2.
TEST_F(Win32TableTest, RefusesWhatItCannotDoWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--deal", "0"}, "--deal 0: expected"},
      {{"--zoom", "1.5"}, "--zoom needs --browser-window"},
      {{"--serve", "0"}, "--serve"},
      {{"--moves", "m.jsonl"}, "--moves"},
      // A value with spaces, quotes and backslashes reaches the program as written.
      {{"--start", "a \"b\" c\\ d\\"}, "--start a \"b\" c\\ d\\: expected"},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // A file of its own for each run: the last one's may still be held a moment
    // after its program ended.
    const fs::path output = fs::temp_directory_path() / ("simgame_win32_refusal_" + std::to_string(_getpid()) +
                                                         "_" + std::to_string(++run) + ".txt");
    platform::Win32ChildProcess refused(fcsimPath(), c.args, output.string());
    ASSERT_TRUE(refused.started());
    int exitCode = -1;
    ASSERT_TRUE(refused.waitForExit(10000, exitCode));
    EXPECT_EQ(exitCode, 2);
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(c.reason), std::string::npos) << text.str();
    in.close();
    std::error_code ignored;
    fs::remove(output, ignored);
  }
}

}  // namespace
