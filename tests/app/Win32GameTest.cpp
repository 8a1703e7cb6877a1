// mivex.exe beside fcsim.exe under wine: AutoPlay is pressed with a synthesised click,
// the assistant wins the deal, the dialog's Games and Won lines agree with the games
// the table wrote to its results file, and a window that is not the game never
// receives a click; the games go to the history of games. Played on the plain table,
// and on the table as a zoomed browser page opened at a wrong size, with pixel noise,
// sliding cards and automatic foundation moves, where the assistant resets the zoom
// and sizes the window to the page first.
#include "Win32ProgramFixture.h"
#include "app/GameHistory.h"
#include "screen/WindowFinder.h"
#include "sim/host/Hosting.h"
#include "sim/render/Layout.h"
#include "tests/support/ResultsFile.h"

namespace {

using platform::kNoWindow;
using platform::WindowId;
using platform::WindowRect;

constexpr int kAutoPlayButton = 1003;
// The dialog's hidden items that hold its status texts: the status line, Games, Won.
constexpr int kStatusText = 1100;
constexpr int kGamesText = 1102;
constexpr int kWonText = 1104;
// A deal takes a minute or two under wine; a machine busy with other tests may take
// twice as long.
constexpr int kSecondsForTheDeal = 300;

struct GameCase {
  const char* name;
  std::vector<std::string> tableOptions;  // beyond the deal, the start screen and the results file
  bool browser;                           // a browser window whose page the assistant must size
};

std::ostream& operator<<(std::ostream& out, const GameCase& c) { return out << c.name; }

const GameCase kCases[] = {
    {"PlainTable", {}, false},
    {"ZoomedBrowserAtAWrongSizeWithNoiseAndSlidingCards",
     {"--browser-window", "--zoom", "1.25", "--noise", "10", "--seed", "5", "--animate", "200", "--auto-foundation"},
     true},
};

class Win32GameTest : public win32test::ProgramFixture, public ::testing::WithParamInterface<GameCase> {};

TEST_P(Win32GameTest, AutoPlayWinsTheDealAndTheDialogCountsItAsTheTableRecordsIt) {
  const GameCase& c = GetParam();
  const std::string results = (dir / "results.jsonl").string();
  // The table deals 13 again and again; its window opens at (40, 40).
  std::vector<std::string> options{"--deals", "13-13", "--start", "table", "--results", results};
  options.insert(options.end(), c.tableOptions.begin(), c.tableOptions.end());
  table = std::make_unique<platform::Win32ChildProcess>(win32test::besideTests("fcsim.exe"), options);
  ASSERT_TRUE(table->started());
  const std::string tableTitle = c.browser ? sim::kBrowserTitle : sim::kTableWindowTitle;
  const WindowId tableWindow = waitForWindow(tableTitle, table->processId(), 20);
  ASSERT_NE(tableWindow, kNoWindow) << "the table's window did not appear";
  WindowId page = kNoWindow;
  if (c.browser) {
    page = screen::findChildWindowByClass(desktop, tableWindow, {sim::kBrowserPageClass}, {}, true);
    ASSERT_NE(page, kNoWindow) << "no page area in the browser window";
    // A page area a little too wide and much too low, as a user may leave it; the
    // page's home icon at the right stays in view once the zoom is reset.
    WindowRect outer, area;
    ASSERT_TRUE(desktop.windowRect(tableWindow, outer));
    ASSERT_TRUE(desktop.windowRect(page, area));
    const int wrongWidth = sim::kPageWidth + 28, wrongHeight = sim::kPageHeight - 100;
    ASSERT_TRUE(desktop.resizeWindow(tableWindow, outer.width() - area.width() + wrongWidth,
                                     outer.height() - area.height() + wrongHeight));
    pump(300);
    ASSERT_TRUE(desktop.windowRect(page, area));
    ASSERT_EQ(area.width(), wrongWidth) << "the window kept its size";
    ASSERT_EQ(area.height(), wrongHeight) << "the window kept its size";
  }

  // A plain application window below the table, which the assistant must leave alone.
  platform::PixelView grey(300, 200);
  grey.fill(platform::makeColour(128, 128, 128));
  decoy = std::make_unique<platform::Win32TestWindow>("MivexDecoy", "Notes", 60, 720, grey);
  ASSERT_TRUE(decoy->isOpen());

  const WindowId dialog = startAssistant();
  ASSERT_NE(dialog, kNoWindow) << "the assistant's dialog did not appear";
  EXPECT_EQ(text(dialog, kGamesText), "Games: 0");
  EXPECT_EQ(text(dialog, kWonText), "Wins: 0");
  if (c.browser) {
    // The user has the browser in front: there the assistant resets its zoom and
    // sizes it so that its page area holds the page at 100 %, before AutoPlay.
    // The dialog may take the front as it opens; the user brings the browser back.
    WindowRect area;
    bool sized = false;
    for (int waited = 0; waited < 150 && !sized; ++waited) {
      if (desktop.foregroundWindow() != tableWindow) desktop.setForegroundWindow(tableWindow);
      sized = desktop.windowRect(page, area) && area.width() == sim::kPageWidth && area.height() == sim::kPageHeight;
      if (!sized) pump(200);
    }
    ASSERT_TRUE(sized) << "the browser's page area is " << area.width() << " x " << area.height() << ", not "
                       << sim::kPageWidth << " x " << sim::kPageHeight << "; the status line reads \""
                       << text(dialog, kStatusText) << "\"" << (desktop.foregroundWindow() == tableWindow ? "" : "; the browser is not in front");
  }
  ASSERT_TRUE(waitForText(dialog, kStatusText, "Monitoring game...", 30))
      << "the assistant did not find the table; its status line reads \"" << text(dialog, kStatusText) << "\"";

  // The dialog opened beside the table, not over it.
  WindowRect dialogRect, tableRect;
  ASSERT_TRUE(desktop.windowRect(dialog, dialogRect));
  ASSERT_TRUE(desktop.windowRect(tableWindow, tableRect));
  EXPECT_TRUE(dialogRect.left >= tableRect.right || dialogRect.right <= tableRect.left)
      << "the dialog covers the table";

  bool playing = false;
  for (int attempt = 0; attempt < 3 && !playing; ++attempt) {
    clickItem(dialog, kAutoPlayButton);
    playing = waitForText(dialog, kStatusText, "Playing...", 5) || text(dialog, kStatusText) == "Thinking...";
  }
  ASSERT_TRUE(playing) << "AutoPlay did not start after three clicks; the status line reads \""
                       << text(dialog, kStatusText) << "\"";

  std::vector<testsupport::GameResult> played;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsForTheDeal);
  while (played.empty() && std::chrono::steady_clock::now() < deadline) {
    pump(500);
    played = testsupport::readResults(results);
  }
  ASSERT_FALSE(played.empty()) << "the deal did not end in " << kSecondsForTheDeal << " s; the status line reads \""
                               << text(dialog, kStatusText) << "\"";
  EXPECT_EQ(played[0].deal, 13);
  EXPECT_TRUE(played[0].won) << "the assistant lost the deal";

  // The dialog counts a game once it sees the score screen that follows it.
  bool counted = false;
  for (int waited = 0; waited < 100 && !counted; ++waited) {
    played = testsupport::readResults(results);
    int won = 0;
    for (const auto& r : played) won += r.won ? 1 : 0;
    counted = text(dialog, kGamesText) == "Games: " + std::to_string(played.size()) &&
              text(dialog, kWonText) == "Won: " + std::to_string(won);
    if (!counted) pump(200);
  }
  EXPECT_TRUE(counted) << "the dialog shows \"" << text(dialog, kGamesText) << "\" and \"" << text(dialog, kWonText)
                       << "\" for " << played.size() << " games recorded by the table";

  // The history of games holds the same games, played by the assistant.
  const app::HistoryContents history = app::GameHistory((dir / "data" / "mivex" / "game-history.tsv").string()).Read();
  ASSERT_EQ(history.games.size(), played.size()) << "the history of games does not hold the games played";
  for (std::size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(history.games[i].table, tableTitle);
    EXPECT_EQ(history.games[i].won, played[i].won) << "game " << i + 1;
    EXPECT_GT(history.games[i].moves, 0) << "game " << i + 1 << " was not played by the assistant";
  }

  decoy->pump(100);
  EXPECT_TRUE(decoy->presses().empty()) << decoy->presses().size() << " clicks reached the decoy window";
}

INSTANTIATE_TEST_SUITE_P(Tables, Win32GameTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

}  // namespace
