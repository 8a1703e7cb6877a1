// The hint a person sees, on a real X display: the stand-in table opened at its
// card table and the assistant beside it with its default settings. The dialog's
// own pixels are captured until its display shows the table picture and the red
// marker blinks on it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopPrograms.h"
#include "tests/ui/BlinkingMarker.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::commandOutput;
using testsupport::waitForWindow;

constexpr int kSecondsToShowTheHint = 60;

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

  fs::path dir;
};

TEST_F(X11HintTest, TheDisplayShowsTheTableAndABlinkingMarker) {
  for (const char* tool : {"xdotool", "import"})
    ASSERT_FALSE(commandOutput(std::string("command -v ") + tool).empty()) << tool << " is missing (scripts/install-deps)";

  ChildProcess table({(fs::path(MIVEX_BINARY_DIR) / "bin" / "fcsim").string(), "--deal", "5", "--start", "table"});
  ASSERT_TRUE(table.started());
  const std::string tableWindow = waitForWindow("^FreeCell Table$");
  ASSERT_FALSE(tableWindow.empty()) << "the table's window did not appear";
  ChildProcess assistant({(dir / "mivex").string()});
  ASSERT_TRUE(assistant.started());
  const std::string dialog = waitForWindow("^Freecell Mivex");
  ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";
  testsupport::placeSideBySide(tableWindow, dialog);

  const hinttest::MarkerWatch watch = hinttest::watchForBlinkingMarker(
      dialog, dir, std::string(MIVEX_SOURCE_DIR) + "/res/156.png", kSecondsToShowTheHint);
  ASSERT_TRUE(watch.skinFound) << "the dialog's skin was not found in its window";
  EXPECT_TRUE(watch.tableShown) << "the display never showed the table picture";
  EXPECT_TRUE(watch.blinked) << "the marker did not come and go; red counts seen: " << watch.redCounts.size();
  EXPECT_LE(watch.redSpread(), hinttest::kMarkerPixelsAtMost) << "more than two markers' worth of red changed";
  EXPECT_TRUE(assistant.running());
  EXPECT_TRUE(table.running());
}

}  // namespace
