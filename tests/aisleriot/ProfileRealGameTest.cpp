// The AisleRiot profile against the real game on the test's own display, in both ways
// the game takes moves: dragged (its default), and with "Click to Move" set in its key
// file a click on the card and one on its target. Then Ctrl+N deals anew.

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

#include "platform/x11/X11Desktop.h"
#include "tables/aisleriot/AisleriotProfile.h"
#include "tables/aisleriot/Theme.h"
#include "tables/decks/SvgDeck.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProfileOnRealGame.h"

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

bool drawFaces(int width, int height, kpat::CardTemplates& faces, std::string& why) {
  static decks::SvgDeck deck;
  if (!deck.loaded()) {
    const std::string file = aisleriot::findThemeFile(nullptr, aisleriot::kDefaultTheme, &why);
    if (file.empty() || !deck.load(file, &why, decks::SvgDeck::Names::SuitFirst)) return false;
  }
  return faces.set(deck.renderFaces(width, height));
}

class AisleriotGame : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desk.isOpen()) << desk.openError();
    const char* sol = "/usr/games/sol";
    ASSERT_EQ(access(sol, X_OK), 0) << "aisleriot is not installed (run scripts/install-deps)";
    folder = fs::path(testing::TempDir()) / ("aisleriot-game-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "config" / "gnome-games");
    keyFile = folder / "config" / "gnome-games" / "aisleriot";
    std::ofstream(keyFile) << "[Aisleriot Config]\nClickToMove=" << (GetParam() ? "true" : "false") << "\n";
    game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
      // Private folders, and no session bus (see scripts/aisleriot-frame).
      setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
      setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
      setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
      setenv("NO_AT_BRIDGE", "1", 1);
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
      execl(sol, sol, "-v", "freecell", static_cast<char*>(nullptr));
      _exit(127);
    }
    window = testsupport::waitForProfileWindow(desk, profile, "Freecell");
    ASSERT_NE(window, platform::kNoWindow) << "no AisleRiot window appeared";
  }

  void TearDown() override {
    testsupport::endGame(game);
    if (!folder.empty()) fs::remove_all(folder);
  }

  gamescreen::TableReading readWindow(const gamescreen::mainType* before = nullptr) {
    return testsupport::readProfileWindow(desk, window, profile, 40, before);
  }

  platform::X11Desktop desk;
  aisleriot::AisleriotProfile profile{drawFaces, [this] { return aisleriot::readSettingsFile(keyFile.string()); }};
  fs::path folder, keyFile;
  pid_t game = -1;
  platform::WindowId window = platform::kNoWindow;
};

TEST_P(AisleriotGame, MovesACardToAFreeCellAndDealsAnew) {
  const gamescreen::TableReading dealt = readWindow();
  ASSERT_TRUE(dealt.ok) << dealt.failure;

  // A column's last card of rank 3 or more to the first free cell: the game sends
  // nothing of it home by itself.
  int column = -1;
  for (int c = 0; c < 8 && column < 0; ++c) {
    const char rank = dealt.board.columns[c].back().rank;
    if (rank != 'A' && rank != '2') column = c;
  }
  ASSERT_GE(column, 0);
  const gamescreen::card moved = dealt.board.columns[column].back();
  const gamescreen::card cell = dealt.board.freeCells[0][0];
  ASSERT_TRUE(profile.playMove(desk, window, {moved.x, moved.y}, {cell.x, cell.y}));
  const gamescreen::TableReading after = readWindow(&dealt.board);
  ASSERT_TRUE(after.ok) << after.failure;
  EXPECT_EQ(text(after.board.freeCells[0]), text({moved}));
  gamescreen::Pile rest = dealt.board.columns[column];
  rest.pop_back();
  // Below it an ace may show, which the game then sends home by itself, and after it
  // the two of its suit, and so on: the column keeps the rest but for cards now home.
  const gamescreen::Pile& left = after.board.columns[column];
  ASSERT_LE(left.size(), rest.size()) << text(left);
  EXPECT_EQ(text(left), text(gamescreen::Pile(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(left.size()))));
  for (std::size_t k = left.size(); k < rest.size(); ++k) {
    const std::string card{rest[k].rank, rest[k].suit};
    EXPECT_TRUE(after.board.foundationHolds(card)) << card << " left the column but is not home";
  }

  // A dialog of the game in front, as its end-of-game message is (here its Select
  // Game dialog): it is closed before the next deal, which it would block.
  ASSERT_TRUE(desk.setForegroundWindow(window));
  for (int i = 0; i < 50 && desk.foregroundWindow() != window; ++i) sleepMs(100);
  testsupport::commandOutput("xdotool key ctrl+o");
  for (int i = 0; i < 50 && desk.foregroundWindow() == window; ++i) sleepMs(100);
  const platform::WindowId dialog = desk.foregroundWindow();
  ASSERT_NE(dialog, window) << "the game's Select Game dialog did not open";
  ASSERT_TRUE(profile.startNextGame(desk, window, false));
  EXPECT_FALSE(desk.isVisible(dialog)) << "the game's dialog is still up";
  const gamescreen::TableReading next = readWindow(&after.board);
  ASSERT_TRUE(next.ok) << next.failure;
  int inColumns = 0;
  for (const auto& c : next.board.columns) inColumns += static_cast<int>(text(c).size() / 3);
  EXPECT_EQ(inColumns, 52);
}

INSTANTIATE_TEST_SUITE_P(Real, AisleriotGame, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ClickToMove" : "Drag");
                         });

}  // namespace
