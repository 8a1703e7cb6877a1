// The Win32 desktop against wine's real window system: windows this test makes
// itself, captured, clicked and typed into through the desktop's calls.
#include <gtest/gtest.h>
#include <process.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AbsoluteCoords.h"
#include "platform/virtual/WindowContent.h"
#include "platform/win32/SwappedMouseButtons.h"
#include "platform/win32/Win32ContentWindow.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32TestWindow.h"

namespace platform {
namespace {

// Both sizes must stay multiples of kBlock. They give 12 by 9 whole blocks; a remainder would be
// dropped by the integer division and leave an unpainted strip.
constexpr int kWidth = 120;
constexpr int kHeight = 90;
constexpr int kBlock = 10;

// Blocks of 10 x 10 pixels, each of its own colour, so that a picture read one
// pixel off, or from the wrong place, differs.
PixelView blockPicture() {
  PixelView p(kWidth, kHeight);
  for (int by = 0; by < kHeight / kBlock; ++by) {
    for (int bx = 0; bx < kWidth / kBlock; ++bx) {
      p.fillRect(bx * kBlock, by * kBlock, (bx + 1) * kBlock, (by + 1) * kBlock,
                 makeColour(20 + bx * 19, 30 + by * 23, (bx * 7 + by * 11) * 5));
    }
  }
  // Two opposite corners get colours of their own, so a capture that loses or repeats an edge row
  // or column there is noticed even though blocks are uniform inside.
  p.setPixel(0, 0, makeColour(255, 255, 255));
  p.setPixel(kWidth - 1, kHeight - 1, makeColour(255, 0, 255));
  return p;
}

class Win32DesktopTest : public ::testing::Test {
 protected:
  // The caller owns the window. A failed opening is only recorded here, because a helper that
  // returns a value cannot use ASSERT, and the test goes on.
  std::unique_ptr<Win32TestWindow> open(const std::string& className, const std::string& title, int x, int y) {
    auto w = std::make_unique<Win32TestWindow>(className, title, x, y, picture);
    EXPECT_TRUE(w->isOpen()) << "the test window " << className << " did not open";
    return w;
  }

  // Moves the cursor to a screen point through the desktop's normalised coordinates.
  void moveTo(ScreenPoint p) {
    const ScreenSize size = desktop.screenSize();
    desktop.sendAbsoluteMouseMove(pixelToNormalised(p.x, size.width), pixelToNormalised(p.y, size.height));
  }

  PixelView picture = blockPicture();
  Win32Desktop desktop;
};

// Releases a button pressed through the desktop, whatever the test's outcome.
struct ButtonRelease {
  // Create it before the press. The destructor then runs at the end of the block and also when an
  // ASSERT returns early, so no test leaves the button held for the next one.
  Win32Desktop& desktop;
  ~ButtonRelease() { desktop.sendMouseButton(MouseButton::Left, false); }
};

TEST_F(Win32DesktopTest, ListsTheWindowWithItsFacts) {
  // The title goes in as UTF-8 with characters of two and three bytes, and must come back byte for
  // byte.
  const std::string title = "Mivex t\xC3\xABst \xE2\x99\xA3 window";  // "Mivex tëst ♣ window"
  auto window = open("MivexListedWindow", title, 200, 150);
  const WindowId id = window->id();

  const std::vector<ListedWindow> listed = desktop.topLevelWindowFacts();
  // Other programs' windows may be listed as well, so the test searches for its own id and relies
  // on no position or count.
  const auto it = std::find_if(listed.begin(), listed.end(), [&](const ListedWindow& l) { return l.id == id; });
  ASSERT_NE(it, listed.end()) << "the test window is not among the top-level windows";
  EXPECT_TRUE(it->facts.exists);
  EXPECT_TRUE(it->facts.visible);
  EXPECT_FALSE(it->facts.minimized);
  EXPECT_EQ(it->facts.windowClass, "MivexListedWindow");
  EXPECT_EQ(it->facts.title, title);
  // The window was made by this very process, so its owner is known exactly.
  EXPECT_EQ(it->facts.processId, static_cast<std::uint32_t>(_getpid()));

  // The outer rectangle holds the client area, with a frame or title bar around it.
  WindowRect rect;
  ASSERT_TRUE(desktop.windowRect(id, rect));
  const ScreenPoint client = window->clientOrigin();
  EXPECT_LE(rect.left, client.x);
  // Strict at the top, where a title bar or frame must take up some room; the other sides may have
  // no visible border at all.
  EXPECT_LT(rect.top, client.y);
  EXPECT_GE(rect.right, client.x + kWidth);
  EXPECT_GE(rect.bottom, client.y + kHeight);
  EXPECT_EQ(desktop.topLevelWindowAt(ScreenPoint{client.x + 5, client.y + 5}), id);
  EXPECT_EQ(desktop.parentOf(id), kNoWindow);

  // The size asked for is that of the outer rectangle. The top-left corner must stay, so only
  // right and bottom move, by 40 and 30.
  ASSERT_TRUE(desktop.resizeWindow(id, rect.width() + 40, rect.height() + 30));
  window->pump(200);
  WindowRect resized;
  ASSERT_TRUE(desktop.windowRect(id, resized));
  EXPECT_EQ(resized, (WindowRect{rect.left, rect.top, rect.right + 40, rect.bottom + 30}));

  window->minimise();
  EXPECT_TRUE(desktop.isMinimized(id));

  // Destroys the window while its id is kept, to see how the desktop answers for an id that has
  // gone.
  window.reset();
  EXPECT_FALSE(desktop.windowExists(id));
  EXPECT_FALSE(desktop.windowRect(id, rect));
  const std::vector<WindowFacts> gone = desktop.windowFacts({id});
  // An id that no longer exists still gets its entry, so results can be matched to the ids asked
  // for.
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_FALSE(gone[0].exists);
  EXPECT_EQ(gone[0].windowClass, "");
  EXPECT_EQ(gone[0].title, "");
}

TEST_F(Win32DesktopTest, CapturesTheClientAreaPixelForPixel) {
  auto window = open("MivexCapturedWindow", "captured", 300, 200);
  const ScreenPoint c = window->clientOrigin();
  PixelView shot;
  // The last column and row are included, hence the - 1: without it the shot would be 121 by 91
  // and could not equal the picture.
  ASSERT_TRUE(desktop.captureScreen(c.x, c.y, c.x + kWidth - 1, c.y + kHeight - 1, shot));
  EXPECT_EQ(shot, picture);
  // Once more into the same view, which is written over.
  shot.fill(makeColour(1, 2, 3));
  ASSERT_TRUE(desktop.captureScreen(c.x, c.y, c.x + kWidth - 1, c.y + kHeight - 1, shot));
  EXPECT_EQ(shot, picture);
  // A part of it with the right and bottom edges inclusive.
  ASSERT_TRUE(desktop.captureScreen(c.x + 15, c.y + 25, c.x + 44, c.y + 34, shot));
  EXPECT_EQ(shot, picture.crop(15, 25, 44, 34));
}

TEST_F(Win32DesktopTest, CaptureOutsideTheScreenIsBlack) {
  auto window = open("MivexCornerWindow", "corner", 0, 0);
  const ScreenSize size = desktop.screenSize();
  PixelView inside;
  // The reference for the on-screen part, 30 by 20 pixels, taken while the test window sits in the
  // corner.
  ASSERT_TRUE(desktop.captureScreen(0, 0, 29, 19, inside));
  PixelView overlapping;
  // From -10 to 29 is 40 columns and from -5 to 19 is 25 rows, so screen point (0, 0) lands at
  // (10, 5) in the result.
  ASSERT_TRUE(desktop.captureScreen(-10, -5, 29, 19, overlapping));
  ASSERT_EQ(overlapping.width(), 40);
  ASSERT_EQ(overlapping.height(), 25);
  EXPECT_EQ(overlapping.crop(10, 5, 39, 24), inside);
  // Compared without being filled: a new view counts as black.
  PixelView black(10, 25);
  EXPECT_EQ(overlapping.crop(0, 0, 9, 24), black);
  PixelView beyond;
  // An area wholly off the screen is no failure; it gives a black picture of the size asked for.
  ASSERT_TRUE(desktop.captureScreen(size.width + 5, 0, size.width + 14, 9, beyond));
  EXPECT_EQ(beyond, PixelView(10, 10));
}

TEST_F(Win32DesktopTest, FindsAChildWindowAndItsParent) {
  auto window = open("MivexParentWindow", "parent", 220, 180);
  // Position (30, 20) and size 40 by 30 in client coordinates, so the child covers x 30 to 69 and
  // y 20 to 49: (45, 35) is inside and (5, 5) is not.
  const WindowId child = window->addChild(30, 20, 40, 30);
  ASSERT_NE(child, kNoWindow);
  const ScreenPoint c = window->clientOrigin();
  const ScreenPoint inChild{c.x + 45, c.y + 35};
  const ScreenPoint besideChild{c.x + 5, c.y + 5};
  EXPECT_EQ(desktop.windowAt(inChild), child);
  EXPECT_EQ(desktop.windowAt(besideChild), window->id());
  // The same point gives the child from windowAt but its outermost ancestor from here.
  EXPECT_EQ(desktop.topLevelWindowAt(inChild), window->id());
  EXPECT_EQ(desktop.parentOf(child), window->id());
  EXPECT_EQ(desktop.descendants(window->id()), std::vector<WindowId>{child});
  EXPECT_TRUE(desktop.descendants(child).empty());
}

TEST_F(Win32DesktopTest, MovesTheCursorToTheExactPixel) {
  const ScreenSize size = desktop.screenSize();
  ASSERT_GT(size.width, 1);
  ASSERT_GT(size.height, 1);
  // The corners are the ends of the normalised range, where a rounding error would show first. The
  // last point needs a screen of at least 642 by 480, since the cursor cannot leave the screen.
  const ScreenPoint points[] = {{0, 0}, {size.width - 1, size.height - 1}, {size.width - 1, 0}, {0, size.height - 1},
                                {size.width / 2 + 1, size.height / 3}, {641, 479}};
  for (const ScreenPoint p : points) {
    moveTo(p);
    // The position is read only after pending events are handled and a short wait, as injected
    // input need not have taken effect when the call returns.
    desktop.processEvents();
    desktop.sleepMs(30);
    EXPECT_EQ(desktop.cursorPosition(), p) << "moved to " << p.x << "," << p.y;
  }
}

struct ClickCase {
  // Becomes the ending of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Relative to the client area; the test adds the client origin to get the screen point.
  int x;
  int y;
};

class Win32ClickTest : public Win32DesktopTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Win32ClickTest, ClickArrivesAtThePoint) {
  auto window = open("MivexClickedWindow", "clicked", 400, 300);
  const ScreenPoint c = window->clientOrigin();
  const ScreenPoint target{c.x + GetParam().x, c.y + GetParam().y};
  moveTo(target);
  window->pump(50);
  EXPECT_EQ(desktop.cursorPosition(), target);
  {
    // The block does nothing but press, so the button is up again before the wait below begins.
    ButtonRelease release{desktop};
    desktop.sendMouseButton(MouseButton::Left, true);
  }
  ASSERT_TRUE(window->waitForPresses(1, 5000)) << "no press reached the window";
  // Exactly one press: this also guards the indexing below and catches a click delivered twice.
  ASSERT_EQ(window->presses().size(), 1u);
  EXPECT_EQ(window->presses()[0].x, GetParam().x);
  EXPECT_EQ(window->presses()[0].y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Points, Win32ClickTest,
                         ::testing::Values(ClickCase{"TopLeft", 0, 0}, ClickCase{"Inside", 37, 21},
                                           ClickCase{"BottomRight", kWidth - 1, kHeight - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class Win32HeldButtonTest : public Win32DesktopTest, public ::testing::WithParamInterface<bool> {};

// With swapped buttons a left-handed user's physical left button is the logical
// right one: the desktop presses and answers for physical buttons whatever the
// swap (its callers map the primary button to a physical one themselves).
TEST_P(Win32HeldButtonTest, SeesTheHeldPhysicalButton) {
  auto window = open("MivexHeldWindow", "held", 250, 250);
  const ScreenPoint c = window->clientOrigin();
  moveTo(ScreenPoint{c.x + kWidth / 2, c.y + kHeight / 2});
  window->pump(50);
  // Filled only for the swapped case, so one body serves both. It has to exist before the press
  // and lives to the end of the test.
  std::optional<SwappedMouseButtons> swapped;
  if (GetParam()) swapped.emplace();
  // The usual case relies on the machine's own setting being unswapped; otherwise the test stops
  // here, before anything is pressed.
  ASSERT_EQ(desktop.buttonsSwapped(), GetParam());
  EXPECT_FALSE(desktop.isButtonDown(MouseButton::Left));
  {
    ButtonRelease release{desktop};
    desktop.sendMouseButton(MouseButton::Left, true);
    window->pump(100);
    EXPECT_TRUE(desktop.isButtonDown(MouseButton::Left));
    // Tells physical from logical: an answer by logical button would report Right here while the
    // buttons are swapped.
    EXPECT_FALSE(desktop.isButtonDown(MouseButton::Right));
  }
  window->pump(100);
  EXPECT_FALSE(desktop.isButtonDown(MouseButton::Left));
}

INSTANTIATE_TEST_SUITE_P(Buttons, Win32HeldButtonTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Swapped" : "Usual"); });

TEST_F(Win32DesktopTest, BringsAWindowBehindAnotherToTheFront) {
  auto behind = open("MivexBehindWindow", "behind", 100, 100);
  auto front = open("MivexFrontWindow", "front", 150, 130);
  const ScreenPoint c = front->clientOrigin();
  const ScreenPoint overlap{c.x + 5, c.y + 5};
  // Without this the later checks would prove nothing, as the first window might have been on top
  // from the start.
  ASSERT_EQ(desktop.topLevelWindowAt(overlap), front->id()) << "the second window does not cover the first";

  EXPECT_TRUE(desktop.setForegroundWindow(behind->id()));
  behind->pump(300);
  EXPECT_EQ(desktop.topLevelWindowAt(overlap), behind->id());
  EXPECT_EQ(desktop.foregroundWindow(), behind->id());
  const std::vector<WindowId> order = desktop.topLevelWindows();
  // Gives the position in the list, or the list's length for an id that is not in it, so a missing
  // first window cannot pass the comparison.
  const auto at = [&](WindowId id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  EXPECT_LT(at(behind->id()), at(front->id())) << "the list is not in Z order, top first";
}

struct KeyCase {
  Key key;
  int virtualKey;
};

TEST_F(Win32DesktopTest, TypesEveryKeyIntoTheForegroundWindow) {
  // The virtual-key codes of Windows for the keys the program presses.
  const KeyCase cases[] = {{Key::Control, 0x11}, {Key::Digit0, '0'}, {Key::Shift, 0x10}, {Key::Alt, 0x12},
                           {Key::N, 'N'},        {Key::D, 'D'},      {Key::Z, 'Z'},      {Key::Return, 0x0D},
                           {Key::Escape, 0x1B},  {Key::F2, 0x71},    {Key::F5, 0x74}};
  auto window = open("MivexTypedWindow", "typed", 350, 350);
  ASSERT_TRUE(desktop.setForegroundWindow(window->id()));
  window->pump(300);
  // One entry for each key, in the order sent; releases are not expected in the record.
  std::vector<int> expected;
  for (const KeyCase& k : cases) {
    desktop.sendKey(k.key, true);
    // Each key is let go before the next goes down, so Control, Shift and Alt do not combine with
    // the keys after them.
    desktop.sendKey(k.key, false);
    expected.push_back(k.virtualKey);
  }
  window->waitForPresses(expected.size(), 5000);
  EXPECT_EQ(window->keys(), expected);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A window content that shows the block picture and records the presses and keys
// that reach it, as "what x,y".
struct RecordingContent : WindowContent {
  PixelView picture = blockPicture();
  std::vector<std::string> events;
  void paint(PixelView& client) override { client.blit(picture, 0, 0); }
  void mouseButton(MouseButton button, bool down, int x, int y) override {
    // Other buttons are left out of the record, so only the left button's events can satisfy the
    // test.
    if (button == MouseButton::Left) record(down ? "down" : "up", x, y);
  }
  void mouseDoubleClick(MouseButton button, int x, int y) override {
    if (button == MouseButton::Left) record("double", x, y);
  }
  void key(Key key, bool down) override {
    // The release of N and all other keys are ignored, and the zeros merely fill the common "what
    // x,y" form.
    if (key == Key::N && down) record("N", 0, 0);
  }
  void record(const char* what, int x, int y) {
    events.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

TEST_F(Win32DesktopTest, ContentWindowShowsItsContentAndTakesClicksDoubleClicksAndKeys) {
  // Declared before the window that uses it, so it is destroyed after it.
  RecordingContent content;
  Win32ContentWindow window({"MivexContentWindow", "content", kWidth, kHeight, false}, content);
  ASSERT_TRUE(window.isOpen());
  window.pump(200);
  const ScreenPoint c = window.clientOrigin();
  PixelView shot;
  ASSERT_TRUE(desktop.captureScreen(c.x, c.y, c.x + kWidth - 1, c.y + kHeight - 1, shot));
  EXPECT_EQ(shot, content.picture);

  moveTo({c.x + 37, c.y + 21});
  window.pump(50);
  {
    ButtonRelease release{desktop};
    desktop.sendMouseButton(MouseButton::Left, true);
  }
  window.pump(50);
  // A second press at the same point soon after is a double click.
  {
    // The cursor has not moved and only a short pump lies between the presses, which keeps the
    // pair within the system's limits for a double click.
    ButtonRelease release{desktop};
    desktop.sendMouseButton(MouseButton::Left, true);
  }
  window.pump(200);
  // The second press comes as "double" in place of "down", not in addition to it, and has a
  // release of its own.
  EXPECT_EQ(content.events, (std::vector<std::string>{"down 37,21", "up 37,21", "double 37,21", "up 37,21"}));

  content.events.clear();
  // Key input goes to the foreground window, so this must come before the keys are sent.
  ASSERT_TRUE(desktop.setForegroundWindow(window.id()));
  window.pump(100);
  desktop.sendKey(Key::N, true);
  desktop.sendKey(Key::N, false);
  window.pump(200);
  EXPECT_EQ(content.events, std::vector<std::string>{"N 0,0"});
}

}  // namespace
}  // namespace platform
