// The assistant against the stand-in table in Debian's Chromium on a real X display:
// it resets a zoomed page with Ctrl+0, sizes the browser so that the whole page
// shows, passes the site's interstitial and lobby pages, and wins deals; a browser
// window too small for the page is sized and then read.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "sim/render/Layout.h"
#include "tests/browser/BrowserRun.h"
#include "tests/support/DesktopPrograms.h"
#include "tests/support/ResultsFile.h"
#include "ui/SkinLayout.h"

namespace browsertest {
namespace {

using testsupport::ChildProcess;
using testsupport::commandOutput;
using Clock = std::chrono::steady_clock;

// The centre of the AutoPlay button on the dialog's skin, which lies below the menu bar
// and between two even margins of wood.
constexpr int kAutoPlayX = ui::layout::kAutoPlaySpot.x + ui::layout::kButtonWidth / 2;
constexpr int kAutoPlayYFromSkinBottom =
    ui::layout::kSkinHeight - (ui::layout::kAutoPlaySpot.y + ui::layout::kButtonHeight / 2);
// Beyond the page the page's own background shows (its style sheet).
constexpr platform::Colour kBeyondPage = platform::makeColour(0xEC, 0xEC, 0xEC);

double secondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// The assistant in a folder of its own with a prepared settings file: the fastest
// pace, no hints between moves, playing again after each game.
class Assistant {
 public:
  Assistant() : dir_("assistant") { testsupport::makeFastAssistantCopy(dir_.path()); }

  // Starts it, puts its dialog to the right of the browser and gives the browser
  // the focus back, as a user would. False when the dialog did not appear.
  bool start(const std::string& browserWindow) {
    process_ = std::make_unique<ChildProcess>(std::vector<std::string>{(dir_.path() / "mivex").string()});
    dialog_ = commandOutput("timeout 30 xdotool search --sync --onlyvisible --name '^Freecell Mivex' 2>/dev/null | head -n 1");
    if (dialog_.empty()) return false;
    commandOutput("xdotool windowmove " + dialog_ + " 900 30");
    commandOutput("xdotool windowactivate --sync " + browserWindow + " 2>/dev/null");
    return true;
  }
  bool pressAutoPlay() {
    const auto dialog = windowGeometry(dialog_);
    if (!dialog) return false;
    const int skinLeft = (dialog->width - ui::layout::kSkinWidth) / 2;
    commandOutput("xdotool mousemove --window " + dialog_ + " " + std::to_string(skinLeft + kAutoPlayX) + " " +
                  std::to_string(dialog->height - kAutoPlayYFromSkinBottom) + " click 1");
    parkPointer();
    return true;
  }
  bool running() { return process_ && process_->running(); }
  pid_t pid() const { return process_ ? process_->pid() : -1; }

 private:
  TempFolder dir_;
  std::unique_ptr<ChildProcess> process_;
  std::string dialog_;
};

// The page shows whole at 100 % and the browser's page area ends with it: right of
// and below the page lies the browser's frame, not the page's background.
std::optional<screen::Point> fittedPage(const platform::PixelView& frame) {
  const platform::PixelView shot = screenshot();
  const auto at = findPage(shot, frame);
  if (!at) return std::nullopt;
  if (shot.pixel(at->x + 848, at->y + 300) == kBeyondPage || shot.pixel(at->x + 424, at->y + 600) == kBeyondPage)
    return std::nullopt;
  return at;
}

void click(screen::Point p) {
  commandOutput("xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1");
}

TEST(AssistantInChromium, ResetsTheZoomFitsTheBrowserPassesSitePagesAndWinsTwoDeals) {
  TempFolder dir("browser_autoplay");
  const std::string results = (dir.path() / "results.jsonl").string();
  // Every deal brings the interstitial page, the pop-up and two face-down cards.
  TableServer server({"--deals", "13-14", "--games", "2", "--results", results, "--popup", "1", "--face-down",
                      "2", "--interstitial", "1", "--seed", "3"});
  ASSERT_TRUE(server.ready()) << "fcsim --serve did not answer";
  const platform::PixelView welcome = renderedFrame({"--deal", "13", "--screen", "welcome"});
  const platform::PixelView lobby = renderedFrame({"--deal", "13", "--screen", "lobby"});
  ASSERT_FALSE(welcome.empty());
  ASSERT_FALSE(lobby.empty());

  // Larger than the page, so that the assistant must shrink it.
  Chromium browser(server.url(), 10, 10, 880, 760);
  ASSERT_FALSE(browser.window().empty()) << "Chromium's window did not appear";
  parkPointer();
  ASSERT_TRUE(waitFor(90, [&] { return findPage(screenshot(), welcome).has_value(); }))
      << "the page did not show at 100 %";
  // Zoomed in twice, as a user may have left it: the page's pixels are no longer there.
  commandOutput("xdotool windowactivate --sync " + browser.window() + " 2>/dev/null");
  commandOutput("xdotool key --clearmodifiers ctrl+plus");
  commandOutput("xdotool key --clearmodifiers ctrl+plus");
  ASSERT_TRUE(waitFor(30, [&] { return !findPage(screenshot(), welcome).has_value(); }))
      << "the page did not zoom in";

  Assistant assistant;
  const auto started = Clock::now();
  ASSERT_TRUE(assistant.start(browser.window())) << "the assistant's dialog did not appear";
  std::optional<screen::Point> page;
  ASSERT_TRUE(waitFor(120, [&] { return (page = fittedPage(welcome)).has_value(); }))
      << "the zoom was not reset or the browser not fitted to the page";
  const double firstRead = secondsSince(started);
  std::printf("[ figures  ] zoom reset and browser fitted %.1f s after the assistant started\n", firstRead);
  RecordProperty("seconds_to_first_read", std::to_string(firstRead));

  // The user visits the site's lobby by the home icon and comes back to the game;
  // the assistant, watching, keeps the fitted browser and locates the lobby by the
  // icon alone.
  click({page->x + sim::kHomeIconCentre.x, page->y + sim::kHomeIconCentre.y});
  parkPointer();
  EXPECT_TRUE(waitFor(30, [&] { return findPage(screenshot(), lobby).has_value(); })) << "the lobby did not show";
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const sim::Rect tile = sim::buttonRect(sim::Button::LobbyPlay);
  click({page->x + tile.centre().x, page->y + tile.centre().y});
  parkPointer();
  EXPECT_TRUE(waitFor(30, [&] { return fittedPage(welcome).has_value(); })) << "the game did not come back";

  const double browserCpuBefore = cpuSeconds(browser.pid());
  const double assistantCpuBefore = cpuSeconds(assistant.pid());
  const auto playStarted = Clock::now();
  ASSERT_TRUE(assistant.pressAutoPlay());

  // The table program ends by itself after its last game.
  int status = 0;
  const bool ended = server.process().ended(360, status);
  const double playSeconds = secondsSince(playStarted);
  const double browserCpu = (cpuSeconds(browser.pid()) - browserCpuBefore) / playSeconds * 100;
  const double assistantCpu = (cpuSeconds(assistant.pid()) - assistantCpuBefore) / playSeconds * 100;
  std::printf("[ figures  ] AutoPlay %.0f s; CPU of one core: browser %.0f %%, assistant %.0f %%\n", playSeconds,
              browserCpu, assistantCpu);
  RecordProperty("browser_cpu_percent", std::to_string(browserCpu));
  RecordProperty("assistant_cpu_percent", std::to_string(assistantCpu));
  const auto games = testsupport::readResults(results);
  ASSERT_TRUE(ended) << "the games did not end; played so far: " << games.size();
  EXPECT_TRUE(assistant.running()) << "the assistant ended during the run";
  ASSERT_EQ(games.size(), 2u);
  int won = 0;
  for (std::size_t i = 0; i < games.size(); ++i) {
    EXPECT_EQ(games[i].deal, 13 + static_cast<int>(i));
    EXPECT_TRUE(games[i].won) << "deal " << games[i].deal << " was lost";
    won += games[i].won ? 1 : 0;
  }
  std::printf("[ figures  ] won %d of %zu deals in the browser\n", won, games.size());
}

TEST(AssistantInChromium, SizesATooSmallBrowserSoThePageShowsWholeAndReadsIt) {
  TableServer server({"--deal", "13", "--screen", "table"});
  ASSERT_TRUE(server.ready()) << "fcsim --serve did not answer";
  const platform::PixelView table = renderedFrame({"--deal", "13", "--screen", "table"});
  ASSERT_FALSE(table.empty());

  Chromium browser(server.url(), 10, 10, 640, 480);
  ASSERT_FALSE(browser.window().empty()) << "Chromium's window did not appear";
  parkPointer();
  const auto small = windowGeometry(browser.window());
  ASSERT_TRUE(small.has_value());
  ASSERT_LT(small->width, 848) << "the window manager did not keep the small size";
  ASSERT_FALSE(findPage(screenshot(), table).has_value()) << "the small window shows the whole page";

  Assistant assistant;
  ASSERT_TRUE(assistant.start(browser.window())) << "the assistant's dialog did not appear";
  std::optional<screen::Point> page;
  ASSERT_TRUE(waitFor(120, [&] { return (page = fittedPage(table)).has_value(); }))
      << "the browser was not sized to the page";
  const auto fitted = windowGeometry(browser.window());
  ASSERT_TRUE(fitted.has_value());
  EXPECT_EQ(fitted->x, small->x) << "the window keeps its place";
  EXPECT_EQ(fitted->y, small->y);

  // Read and played: the first move changes the cards of the table.
  ASSERT_TRUE(assistant.pressAutoPlay());
  const platform::PixelView cards = table.crop(190, 0, 847, 599);
  EXPECT_TRUE(waitFor(120, [&] {
    const platform::PixelView shot = screenshot();
    return !(shot.crop(page->x + 190, page->y, page->x + 847, page->y + 599) == cards);
  })) << "the assistant made no move on the table it was shown";
}

}  // namespace
}  // namespace browsertest
