// One running copy of the assistant per display: a second start brings the running
// copy to the front and ends, and a copy that was killed leaves nothing that blocks
// the next start. Real processes on a real X display.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopPrograms.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::commandOutput;
using testsupport::waitForWindow;
using testsupport::waitUntil;

// Both tests start every copy from the same folder, so a second start differs from the first only
// in finding another copy running or killed. The process id in the folder's name keeps test
// programs running at the same time apart.
class SingleCopyEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(commandOutput("command -v xdotool").empty()) << "xdotool is missing (scripts/install-deps)";
    dir = fs::temp_directory_path() / ("mivex_single_" + std::to_string(::getpid()));
    testsupport::makeFastAssistantCopy(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  std::vector<std::string> Assistant() const { return {(dir / "mivex").string()}; }
  // Gives the active window's id as text, in the same decimal form that the window search prints,
  // so ids can be compared as strings.
  static std::string ActiveWindow() { return commandOutput("xdotool getactivewindow 2>/dev/null"); }

  fs::path dir;
};

TEST_F(SingleCopyEndToEnd, ASecondStartBringsTheFirstForwardAndEnds) {
  ChildProcess table({(fs::path(MIVEX_BINARY_DIR) / "bin" / "fcsim").string(), "--start", "table"});
  ASSERT_TRUE(table.started());
  const std::string tableWindow = waitForWindow("^FreeCell Table$");
  ASSERT_FALSE(tableWindow.empty()) << "the table's window did not appear";

  ChildProcess first(Assistant());
  ASSERT_TRUE(first.started());
  const std::string dialog = waitForWindow("^Freecell Mivex");
  ASSERT_FALSE(dialog.empty()) << "the assistant's dialog did not appear";
  // The user works in the table: the assistant is not the active window.
  commandOutput("xdotool windowminimize --sync " + dialog + " 2>/dev/null");
  // The table must really be active before the second copy starts. If the dialog still had the
  // focus, the later check that it is in front would pass without the second copy doing anything.
  commandOutput("xdotool windowactivate --sync " + tableWindow + " 2>/dev/null");
  ASSERT_TRUE(waitUntil([&] { return ActiveWindow() == tableWindow; }, 5));

  ChildProcess second(Assistant());
  ASSERT_TRUE(second.started());
  int status = -1;
  ASSERT_TRUE(second.ended(20, status)) << "the second copy kept running";
  // `status` is a raw wait status, so the exit code is read only once WIFEXITED confirms a normal
  // exit; a crash fails here too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_TRUE(first.running()) << "the first copy ended";
  EXPECT_TRUE(waitUntil([&] { return ActiveWindow() == dialog; }, 5))
      << "the running copy was not brought to the front; active: " << ActiveWindow();
  // The search prints one id per line: two visible dialogs would give two lines and none an empty
  // text, and neither equals the single id in `dialog`.
  EXPECT_EQ(commandOutput("xdotool search --onlyvisible --name '^Freecell Mivex' 2>/dev/null"), dialog)
      << "not exactly the first copy's dialog shows";
}

TEST_F(SingleCopyEndToEnd, AKilledCopyBlocksNoLaterStart) {
  {
    ChildProcess crashed(Assistant());
    ASSERT_TRUE(crashed.started());
    ASSERT_FALSE(waitForWindow("^Freecell Mivex").empty()) << "the assistant's dialog did not appear";
    crashed.endUnchecked();
    kill(crashed.pid(), SIGKILL);  // no chance to clean up after itself
    int status = -1;
    ASSERT_TRUE(crashed.ended(10, status));
    // Confirms that the signal ended the copy; after a normal exit the test would prove nothing
    // about a crash.
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  // The killed copy's window must be gone first, or the next wait could find that old window and
  // pass although the new copy showed none.
  ASSERT_TRUE(waitUntil(
      [] { return commandOutput("xdotool search --onlyvisible --name '^Freecell Mivex' 2>/dev/null").empty(); }, 10));

  ChildProcess next(Assistant());
  ASSERT_TRUE(next.started());
  EXPECT_FALSE(waitForWindow("^Freecell Mivex").empty()) << "a start after the crash showed no dialog";
  // A dialog that appears once is not enough: the pause lets a copy that shows its window and then
  // quits be caught by the last check.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_TRUE(next.running()) << "a start after the crash ended";
}

}  // namespace
