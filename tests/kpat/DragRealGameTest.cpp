// The input driver against the real KPatience: the game is started on the test's own
// display with private settings folders, dealt with F5, and a move is made with a
// drag; the table read before and after shows the card where it was dragged. Then
// Ctrl+N and Return on the game's question start a new deal.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "input/Drag.h"
#include "input/Keys.h"
#include "input/Mouse.h"
#include "platform/x11/X11Desktop.h"
#include "tables/decks/DeckFiles.h"
#include "tables/decks/LearnDeck.h"
#include "tables/kpat/TableReader.h"
#include "tests/kpat/MicrosoftDeal.h"

namespace {

namespace fs = std::filesystem;
using platform::Key;
using platform::PixelView;

constexpr const char* kDecks = "/usr/share/carddecks";

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool samePicture(const PixelView& a, const PixelView& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

class RealGameDrag : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desk.isOpen()) << desk.openError();
    const char* kpat = "/usr/games/kpat";
    if (access(kpat, X_OK) != 0) GTEST_SKIP() << "kpat is not installed (run scripts/install-deps)";
    home = fs::path(testing::TempDir()) / ("kpat-drag-" + std::to_string(getpid()));
    fs::remove_all(home);
    for (const char* sub : {"config", "data", "cache"}) fs::create_directories(home / sub);
    std::ofstream(home / "config" / "kpatrc") << "[General Settings]\nCardname=" << decks::kDefaultDeck << "\n";
    std::ofstream(home / "deal.kpat") << "<kpat-game game-type=\"freecell\" deal-number=\"1\"/>\n";
    // The game and its bus in a process group of their own, ended together.
    game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
      setsid();
      setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
      setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
      setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
      const std::string deal = (home / "deal.kpat").string();
      execlp("dbus-run-session", "dbus-run-session", "--", kpat, deal.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 300 && window == platform::kNoWindow; ++i) {
      for (const auto& listed : desk.topLevelWindowFacts())
        if (listed.facts.windowClass == "kpat" && listed.facts.visible) window = listed.id;
      if (window == platform::kNoWindow) sleepMs(100);
    }
    ASSERT_NE(window, platform::kNoWindow) << "no KPatience window appeared";
  }

  void TearDown() override {
    if (game > 0) {
      kill(-game, SIGTERM);
      int status = 0;
      waitpid(game, &status, 0);
    }
    if (!home.empty()) fs::remove_all(home);
  }

  // The window's image as it is on the screen.
  PixelView snapshot() {
    platform::WindowRect r;
    PixelView picture;
    if (desk.windowRect(window, r)) desk.captureScreen(r.left, r.top, r.right - 1, r.bottom - 1, picture);
    return picture;
  }

  // Waits until `count` snapshots in a row, 300 ms apart, are the same; returns the last.
  PixelView atRest(int count = 3) {
    PixelView last = snapshot();
    for (int same = 1, i = 0; i < 60 && same < count; ++i) {
      sleepMs(300);
      PixelView now = snapshot();
      same = samePicture(now, last) ? same + 1 : 1;
      last = std::move(now);
    }
    return last;
  }

  kpat::TableRead read(const PixelView& picture) {
    kpat::TableRead found = kpat::readTable(picture, templates);
    if (found.ok || !found.layout) return found;
    std::string why;
    const std::string path = decks::deckSvgPath(kDecks, decks::kDefaultDeck, &why);
    EXPECT_FALSE(path.empty()) << why;
    EXPECT_TRUE(deck.load(path, &why)) << why;
    EXPECT_TRUE(decks::learnDeck(deck, picture, *found.layout, templates));
    return kpat::readTable(picture, templates);
  }

  platform::X11Desktop desk;
  fs::path home;
  pid_t game = -1;
  platform::WindowId window = platform::kNoWindow;
  decks::SvgDeck deck;
  kpat::CardTemplates templates;
};

TEST_F(RealGameDrag, DragsACardToAFreeCellThenCtrlNAndReturnDealAnew) {
  // The saved game opens on a bare table; F5 (restart) deals the numbered deal.
  const PixelView bare = atRest(2);
  ASSERT_TRUE(desk.setForegroundWindow(window));
  for (int i = 0; i < 50 && desk.foregroundWindow() != window; ++i) sleepMs(100);
  bool dealt = false;
  for (int attempt = 0; attempt < 3 && !dealt; ++attempt) {
    ASSERT_TRUE(input::sendKeyChordToWindow(desk, window, {Key::F5}));
    for (int i = 0; i < 25 && !dealt; ++i) {
      sleepMs(200);
      dealt = !samePicture(snapshot(), bare);
    }
  }
  ASSERT_TRUE(dealt) << "KPatience did not deal";
  EXPECT_EQ(desk.windowTitle(window).rfind("Freecell - 1 ", 0), 0u) << desk.windowTitle(window);

  const kpat::TableRead before = read(atRest());
  ASSERT_TRUE(before.ok) << before.failure;
  gamescreen::mainType expected = kpattest::microsoftDeal(1);
  ASSERT_EQ(expected.countKnownCards(), 52) << "make-microsoft-freecell-board failed";
  kpattest::autodrop(expected);
  ASSERT_EQ(kpattest::canonical(before.board), kpattest::canonical(expected));

  // The six of spades, last in the first column, cannot go home: dragged to the first
  // free cell (the window image is the picture read).
  const gamescreen::card six = before.board.columns[0].back();
  const kpat::PileSpan& cell = before.layout->freeCells[0];
  const int toX = cell.left + before.layout->cardWidth / 2;
  const int toY = (cell.top + cell.bottom) / 2;
  input::sendAbsoluteMove(desk, 3, 4);
  ASSERT_TRUE(input::dragInWindow(desk, window, six.x, six.y, toX, toY));
  EXPECT_FALSE(input::isMouseButtonDown(desk));
  EXPECT_EQ(desk.cursorPosition(), (platform::ScreenPoint{3, 4}));

  const kpat::TableRead after = read(atRest());
  ASSERT_TRUE(after.ok) << after.failure;
  expected.freeCells[0] = {expected.columns[0].back()};
  expected.columns[0].pop_back();
  EXPECT_EQ(kpattest::canonical(after.board), kpattest::canonical(expected));
  ASSERT_FALSE(after.board.freeCells[0].empty());
  EXPECT_EQ(after.board.freeCells[0].back().rank, six.rank);
  EXPECT_EQ(after.board.freeCells[0].back().suit, six.suit);

  // With a game in progress, Ctrl+N asks "Abandon Current Game?" in a window of its
  // own, which takes the focus: keys for the table are refused meanwhile, and Return
  // there starts a new deal.
  ASSERT_TRUE(input::sendKeyChordToWindow(desk, window, {Key::Control, Key::N}));
  platform::WindowId question = platform::kNoWindow;
  for (int i = 0; i < 50 && question == platform::kNoWindow; ++i) {
    sleepMs(100);
    const platform::WindowId front = desk.foregroundWindow();
    if (front != window && desk.windowTitle(front).rfind("Abandon Current Game?", 0) == 0) question = front;
  }
  ASSERT_NE(question, platform::kNoWindow) << "no question after Ctrl+N";
  EXPECT_EQ(desk.windowClass(question), "kpat");
  EXPECT_FALSE(input::sendKeyChordToWindow(desk, window, {Key::Return}));
  sleepMs(300);
  ASSERT_TRUE(input::sendKeyChordToWindow(desk, question, {Key::Return}));
  bool newDeal = false;
  for (int i = 0; i < 50 && !newDeal; ++i) {
    sleepMs(100);
    const std::string title = desk.windowTitle(window);
    newDeal = title.rfind("Freecell - ", 0) == 0 && title.rfind("Freecell - 1 ", 0) != 0;
  }
  EXPECT_TRUE(newDeal) << desk.windowTitle(window);
  EXPECT_FALSE(desk.windowExists(question) && desk.isVisible(question));
}

}  // namespace
