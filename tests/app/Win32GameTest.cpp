// mivex.exe beside fcsim.exe under wine: AutoPlay is pressed with a synthesised click,
// the assistant wins the deal, the dialog's Games and Won lines agree with the games
// the table wrote to its results file, and a window that is not the game never
// receives a click.
#include <gtest/gtest.h>
#include <process.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AbsoluteCoords.h"
#include "platform/Files.h"
#include "platform/win32/Win32ChildProcess.h"
#include "platform/win32/Win32DialogItems.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32TestWindow.h"
#include "tests/support/ResultsFile.h"

namespace {

namespace fs = std::filesystem;
using platform::kNoWindow;
using platform::WindowId;
using platform::WindowRect;

constexpr const char* kDialogTitle = "Freecell Mivex 3.7 - Pogo version";
constexpr int kAutoPlayButton = 1003;
// The dialog's hidden items that hold its status texts: the status line, Games, Won.
constexpr int kStatusText = 1100;
constexpr int kGamesText = 1102;
constexpr int kWonText = 1104;
constexpr int kSecondsForTheDeal = 150;

std::string besideTests(const char* program) { return platform::files::executableFolder() + "/" + program; }

class Win32GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mivex_win32_game_" + std::to_string(_getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A copy of the program with settings of its own beside it: fast steps, no hints
    // while watching, no sound, and playing one game after another.
    fs::copy_file(besideTests("mivex.exe"), dir / "mivex.exe");
    std::ofstream(dir / "Zelkor.ini") << "[SPEED]\nPlaySpeed:=1\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=0\n"
                                         "AlwaysOnTop:=1\n[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\n"
                                         "[SOUND]\nPlaySoundOnStart:=0\nSoundFile:=Zelkor.wav\n";
  }
  void TearDown() override {
    assistant.reset();
    table.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  WindowId waitForWindow(const std::string& title, std::uint32_t process, int seconds) {
    for (int waited = 0; waited < seconds * 10; ++waited) {
      for (const platform::ListedWindow& w : desktop.topLevelWindowFacts())
        if (w.facts.title == title && desktop.windowProcessId(w.id) == process && desktop.isVisible(w.id))
          return w.id;
      pump(100);
    }
    return kNoWindow;
  }

  // Waits, while the decoy window takes its messages.
  void pump(int ms) {
    if (decoy)
      decoy->pump(ms);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  std::string text(WindowId dialog, int item) { return platform::windowText(platform::dialogItem(dialog, item)); }

  bool waitForText(WindowId dialog, int item, const std::string& expected, int seconds) {
    for (int waited = 0; waited < seconds * 5; ++waited) {
      if (text(dialog, item) == expected) return true;
      pump(200);
    }
    return false;
  }

  void click(const WindowRect& r) {
    const platform::ScreenSize size = desktop.screenSize();
    desktop.sendAbsoluteMouseMove(platform::pixelToNormalised((r.left + r.right) / 2, size.width),
                                  platform::pixelToNormalised((r.top + r.bottom) / 2, size.height));
    pump(100);
    desktop.sendMouseButton(platform::MouseButton::Left, true);
    pump(50);
    desktop.sendMouseButton(platform::MouseButton::Left, false);
  }

  fs::path dir;
  platform::Win32Desktop desktop;
  // Ended by force, if still running, whichever way the test ends.
  std::unique_ptr<platform::Win32ChildProcess> table;
  std::unique_ptr<platform::Win32ChildProcess> assistant;
  std::unique_ptr<platform::Win32TestWindow> decoy;
};

TEST_F(Win32GameTest, AutoPlayWinsTheDealAndTheDialogCountsItAsTheTableRecordsIt) {
  const std::string results = (dir / "results.jsonl").string();
  // The table deals 13 again and again; its window opens at (40, 40).
  table = std::make_unique<platform::Win32ChildProcess>(
      besideTests("fcsim.exe"), std::vector<std::string>{"--deals", "13-13", "--start", "table", "--results", results});
  ASSERT_TRUE(table->started());
  ASSERT_NE(waitForWindow("FreeCell Table", table->processId(), 20), kNoWindow) << "the table's window did not appear";

  // A plain application window below the table, which the assistant must leave alone.
  platform::PixelView grey(300, 200);
  grey.fill(platform::makeColour(128, 128, 128));
  decoy = std::make_unique<platform::Win32TestWindow>("MivexDecoy", "Notes", 60, 720, grey);
  ASSERT_TRUE(decoy->isOpen());

  assistant = std::make_unique<platform::Win32ChildProcess>((dir / "mivex.exe").string(), std::vector<std::string>{});
  ASSERT_TRUE(assistant->started());
  const WindowId dialog = waitForWindow(kDialogTitle, assistant->processId(), 20);
  ASSERT_NE(dialog, kNoWindow) << "the assistant's dialog did not appear";
  EXPECT_EQ(text(dialog, kGamesText), "Games: 0");
  EXPECT_EQ(text(dialog, kWonText), "Wins: 0");
  ASSERT_TRUE(waitForText(dialog, kStatusText, "Monitoring game...", 30))
      << "the assistant did not find the table; its status line reads \"" << text(dialog, kStatusText) << "\"";

  // The dialog opened beside the table, not over it.
  WindowRect dialogRect, tableRect;
  ASSERT_TRUE(desktop.windowRect(dialog, dialogRect));
  ASSERT_TRUE(desktop.windowRect(waitForWindow("FreeCell Table", table->processId(), 1), tableRect));
  EXPECT_TRUE(dialogRect.left >= tableRect.right || dialogRect.right <= tableRect.left)
      << "the dialog covers the table";

  WindowRect button;
  ASSERT_TRUE(desktop.windowRect(platform::dialogItem(dialog, kAutoPlayButton), button));
  bool playing = false;
  for (int attempt = 0; attempt < 3 && !playing; ++attempt) {
    click(button);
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

  decoy->pump(100);
  EXPECT_TRUE(decoy->presses().empty()) << decoy->presses().size() << " clicks reached the decoy window";
}

}  // namespace
