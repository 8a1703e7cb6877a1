// The hint a person sees, on a real X display: the stand-in table opened at its
// card table and the assistant beside it with its default settings. The dialog's
// own pixels are captured until its display shows the table picture and the red
// marker blinks on it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/PixelView.h"
#include "platform/Png.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopPrograms.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::commandOutput;
using testsupport::waitForWindow;

constexpr int kSecondsToShowTheHint = 60;
// The display's place in the skin, and the table picture's place in the display.
constexpr int kDisplayX = 8, kDisplayY = 11;
constexpr int kTableX = 1, kTableY = 6, kTableWidth = 210, kTableHeight = 160;
// Marker pixels that come and go: most of one 23 x 23 diamond at least, two at most.
constexpr int kMarkerPixelsAtLeast = 200;
constexpr int kMarkerPixelsAtMost = 2 * 23 * 23;

bool farApart(platform::Colour a, platform::Colour b) {
  return std::abs(platform::redOf(a) - platform::redOf(b)) > 24 || std::abs(platform::greenOf(a) - platform::greenOf(b)) > 24 ||
         std::abs(platform::blueOf(a) - platform::blueOf(b)) > 24;
}
bool isMarkerRed(platform::Colour c) {
  const int r = platform::redOf(c), g = platform::greenOf(c), b = platform::blueOf(c);
  return r > g + 60 && r > b + 60;
}

// Rows of the dialog above its skin (a menu bar): the offset at which the skin's
// first rows match the capture exactly.
// Columns of plain wood left of the skin: the dialog is widened evenly on both sides
// so that the title bar shows its whole caption.
int skinLeft(const platform::PixelView& capture, const platform::PixelView& skin) {
  return (capture.width() - skin.width()) / 2;
}

std::optional<int> skinTop(const platform::PixelView& capture, const platform::PixelView& skin) {
  const int left = skinLeft(capture, skin);
  for (int dy = 0; dy + 12 <= capture.height() && dy <= 100; ++dy) {
    bool same = true;
    for (int y = 0; y < 12 && same; ++y)
      for (int x = 0; x < skin.width() && same; ++x) same = capture.pixel(left + x, dy + y) == skin.pixel(x, y);
    if (same) return dy;
  }
  return std::nullopt;
}

struct TableArea {
  int changed = 0;    // pixels unlike the skin's felt under them
  int markerRed = 0;  // marker reds (and the red suits of the cards)
};

// Counts the table picture's area of the display in a capture whose skin starts at
// row `top`, against the skin itself.
TableArea countTableArea(const platform::PixelView& image, int top, const platform::PixelView& skin) {
  TableArea a;
  const int left = skinLeft(image, skin);
  for (int y = kDisplayY + kTableY; y < kDisplayY + kTableY + kTableHeight; ++y)
    for (int x = kDisplayX + kTableX; x < kDisplayX + kTableX + kTableWidth; ++x) {
      const platform::Colour c = image.pixel(left + x, top + y);
      a.changed += farApart(c, skin.pixel(x, y));
      a.markerRed += isMarkerRed(c);
    }
  return a;
}

class X11HintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mivex_hint_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A private copy of the assistant: no settings file beside it, so the defaults hold.
    fs::copy_file(fs::path(MIVEX_BINARY_DIR) / "bin" / "mivex", dir / "mivex");
  }
  void TearDown() override { fs::remove_all(dir); }

  bool Capture(const std::string& window, platform::PixelView& out) {
    const fs::path file = dir / "dialog.png";
    fs::remove(file);
    commandOutput("import -window " + window + " '" + file.string() + "' 2>/dev/null");
    return platform::readPngFile(file.string(), out);
  }

  fs::path dir;
};

TEST_F(X11HintTest, TheDisplayShowsTheTableAndABlinkingMarker) {
  for (const char* tool : {"xdotool", "import"})
    ASSERT_FALSE(commandOutput(std::string("command -v ") + tool).empty()) << tool << " is missing (scripts/install-deps)";
  platform::PixelView skin;
  ASSERT_TRUE(platform::readPngFile(std::string(MIVEX_SOURCE_DIR) + "/res/156.png", skin));

  ChildProcess table({(fs::path(MIVEX_BINARY_DIR) / "bin" / "fcsim").string(), "--deal", "5", "--start", "table"});
  ASSERT_TRUE(table.started());
  const std::string tableWindow = waitForWindow("^FreeCell Table$");
  ASSERT_FALSE(tableWindow.empty()) << "the table's window did not appear";
  ChildProcess assistant({(dir / "mivex").string()});
  ASSERT_TRUE(assistant.started());
  const std::string dialog = waitForWindow("^Freecell Mivex");
  ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";
  testsupport::placeSideBySide(tableWindow, dialog);

  bool tableShown = false;
  std::optional<int> top;
  std::vector<int> redCounts;  // marker reds of each capture once the table shows
  bool blinked = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsToShowTheHint);
  while (!blinked && std::chrono::steady_clock::now() < deadline) {
    platform::PixelView image;
    if (Capture(dialog, image)) {
      if (!top) top = skinTop(image, skin);
      if (top) {
        const TableArea now = countTableArea(image, *top, skin);
        // The skin alone leaves nothing changed; the table's cards, frame and felt
        // (close to the skin's own) change a good part of the area.
        tableShown = tableShown || now.changed > kTableWidth * kTableHeight / 6;
        if (tableShown) redCounts.push_back(now.markerRed);
      }
    }
    // Shown, hidden and shown again: the red pixels that come and go are the markers.
    if (redCounts.size() >= 3) {
      const int lowest = *std::min_element(redCounts.begin(), redCounts.end());
      const auto on = [&](int n) { return n - lowest >= kMarkerPixelsAtLeast; };
      int changes = 0;
      for (std::size_t i = 1; i < redCounts.size(); ++i) changes += on(redCounts[i]) != on(redCounts[i - 1]);
      blinked = changes >= 2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  ASSERT_TRUE(top.has_value()) << "the dialog's skin was not found in its window";
  EXPECT_TRUE(tableShown) << "the display never showed the table picture";
  EXPECT_TRUE(blinked) << "the marker did not come and go; red counts seen: " << redCounts.size();
  if (!redCounts.empty()) {
    const auto [lowest, highest] = std::minmax_element(redCounts.begin(), redCounts.end());
    EXPECT_LE(*highest - *lowest, kMarkerPixelsAtMost) << "more than two markers' worth of red changed";
  }
  EXPECT_TRUE(assistant.running());
  EXPECT_TRUE(table.running());
}

}  // namespace
