// Where the assistant's dialog opens beside the stand-in table on a real X display,
// both separate programs as a user runs them: on a first start on the side of the
// screen away from the table, later where the user left it (kept in Zelkor.ini and
// brought back onto the screen), and a dialog over the table leaves it unread and
// unplayed until it is moved off.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <QRect>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/AutoPlayButton.h"
#include "tests/e2e/DialogCounts.h"
#include "tests/e2e/WindowGeometry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DesktopPrograms.h"
#include "tests/support/ResultsFile.h"
#include "tests/ui/QtTestSupport.h"

namespace {

namespace fs = std::filesystem;
using e2e::Geometry;
using testsupport::ChildProcess;
using testsupport::commandOutput;
using testsupport::waitForWindow;
using testsupport::waitUntil;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// Window frames of openbox are a few pixels wide; a title bar is taller.
constexpr int kFrameSlack = 10;
constexpr int kTitleSlack = 40;
const QString kCovered = QStringLiteral("Move me off the table");

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A program with its window.
struct Running {
  std::unique_ptr<ChildProcess> process;
  std::string window;
};

class PlacementEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qtsupport::app(); }

  void SetUp() override {
    ASSERT_FALSE(commandOutput("command -v xdotool").empty()) << "xdotool is missing (scripts/install-deps)";
    dir = fs::temp_directory_path() / ("mivex_place_" + std::to_string(::getpid()));
    testsupport::makeFastAssistantCopy(dir);
    options = readFile(dir / "Zelkor.ini");
  }
  void TearDown() override {
    assistant = {};
    table = {};
    if (!dir.empty()) fs::remove_all(dir);
  }

  // The stand-in table, its window moved to (x, y).
  void StartTable(int x, int y, std::vector<std::string> more = {}) {
    std::vector<std::string> args{(fs::path(MIVEX_BINARY_DIR) / "bin" / "fcsim").string(), "--start", "table"};
    args.insert(args.end(), more.begin(), more.end());
    table.process = std::make_unique<ChildProcess>(args);
    ASSERT_TRUE(table.process->started());
    table.window = waitForWindow("^FreeCell Table$");
    ASSERT_FALSE(table.window.empty()) << "the table's window did not appear";
    MoveTo(table.window, x, y);
  }
  void StartAssistant() {
    assistant.process = std::make_unique<ChildProcess>(std::vector<std::string>{(dir / "mivex").string()});
    ASSERT_TRUE(assistant.process->started());
    assistant.window = waitForWindow("^Freecell Mivex");
    ASSERT_FALSE(assistant.window.empty()) << "the assistant's dialog did not appear";
    // The window manager has placed it once its place stays put.
    std::optional<Geometry> last;
    ASSERT_TRUE(waitUntil(
        [&] {
          const auto now = e2e::windowGeometry(assistant.window);
          const bool settled = now && last && *now == *last;
          last = now;
          return settled;
        },
        10));
  }
  // Ends the assistant with Escape; it must end cleanly.
  void EndAssistant() {
    e2e::pressEscapeOn(assistant.window);
    int status = -1;
    ASSERT_TRUE(assistant.process->ended(15, status)) << "Escape did not end the assistant";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    assistant = {};
  }
  void MoveTo(const std::string& window, int x, int y) {
    const auto before = e2e::windowGeometry(window);
    commandOutput("xdotool windowmove --sync " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                  " 2>/dev/null");
    ASSERT_TRUE(waitUntil([&] { return e2e::windowGeometry(window) != before; }, 5) ||
                e2e::windowGeometry(window)->x == x)
        << "the window did not move";
  }
  Geometry Where(const Running& program) {
    const auto g = e2e::windowGeometry(program.window);
    EXPECT_TRUE(g.has_value()) << "no geometry for window " << program.window;
    return g.value_or(Geometry{});
  }
  void WritePlace(const std::string& value) {
    std::ofstream(dir / "Zelkor.ini", std::ios::binary) << options << "[WINDOW]\nPosition:=" << value << "\n";
  }

  fs::path dir;
  std::string options;  // the settings file as the test made it
  Running table;
  Running assistant;
};

TEST_F(PlacementEndToEnd, FirstStartOpensOnTheSideAwayFromTheTable) {
  struct Case {
    const char* name;
    int tableX;
    bool dialogOnTheRight;
  } cases[] = {{"table on the left", 10, true}, {"table on the right", kScreenWidth - 870, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::makeFastAssistantCopy(dir);
    StartTable(c.tableX, 30);
    StartAssistant();
    const Geometry tableArea = Where(table);
    const Geometry dialog = Where(assistant);
    EXPECT_FALSE(dialog.overlaps(tableArea)) << "the dialog opened over the table";
    if (c.dialogOnTheRight) {
      EXPECT_GE(dialog.x, tableArea.right());
      EXPECT_GE(dialog.right(), kScreenWidth - kFrameSlack);
    } else {
      EXPECT_LE(dialog.right(), tableArea.x);
      EXPECT_LE(dialog.x, kFrameSlack);
    }
    EXPECT_LE(dialog.right(), kScreenWidth);
    EXPECT_LE(dialog.bottom(), kScreenHeight);

    // Ending keeps the place after the options, which stay as they were.
    EndAssistant();
    const std::string ini = readFile(dir / "Zelkor.ini");
    EXPECT_EQ(ini.substr(0, options.size()), options);
    EXPECT_NE(ini.find("\n[WINDOW]\nPosition:="), std::string::npos) << ini;
    table = {};
  }
}

TEST_F(PlacementEndToEnd, ReopensWhereTheUserLeftIt) {
  StartTable(10, 30);
  StartAssistant();
  MoveTo(assistant.window, 700, 420);
  const Geometry left = Where(assistant);
  ASSERT_GT(left.x, 600);
  EndAssistant();

  StartAssistant();
  EXPECT_EQ(Where(assistant), left);
  EndAssistant();
}

TEST_F(PlacementEndToEnd, KeptPlaceOffTheScreenComesBackAndAnUnreadableOneIsPassedOver) {
  StartTable(10, 30);
  const Geometry tableArea = Where(table);
  struct Case {
    const char* value;
    // Checks the dialog's client area.
    std::function<void(const Geometry&)> check;
  } cases[] = {
      {"5000,4000",
       [](const Geometry& g) {
         EXPECT_LE(g.right(), kScreenWidth);
         EXPECT_LE(g.bottom(), kScreenHeight);
         EXPECT_GE(g.right(), kScreenWidth - kFrameSlack);
         EXPECT_GE(g.bottom(), kScreenHeight - kFrameSlack);
       }},
      {"-400,-300",
       [](const Geometry& g) {
         EXPECT_GE(g.x, 0);
         EXPECT_LE(g.x, kFrameSlack);
         EXPECT_GE(g.y, 0);
         EXPECT_LE(g.y, kTitleSlack);
       }},
      {"left of the table",
       [&](const Geometry& g) {
         EXPECT_GE(g.x, tableArea.right()) << "an unreadable place is a first start";
         EXPECT_GE(g.right(), kScreenWidth - kFrameSlack);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    WritePlace(c.value);
    StartAssistant();
    c.check(Where(assistant));
    EndAssistant();
  }
}

TEST_F(PlacementEndToEnd, ADialogOverTheTableLeavesItAloneUntilMovedOff) {
  const fs::path results = dir / "results.jsonl";
  StartTable(10, 30, {"--deals", "13-13", "--results", results.string()});
  StartAssistant();
  const Geometry tableArea = Where(table);
  MoveTo(assistant.window, 420, 160);
  ASSERT_TRUE(Where(assistant).overlaps(tableArea));
  ASSERT_TRUE(e2e::pressAutoPlay(assistant.window, e2e::idleAutoPlayLook(assistant.window)))
      << "AutoPlay did not start after three clicks";
  EXPECT_TRUE(waitUntil([&] { return e2e::statusLineShows(e2e::captureWindow(assistant.window), kCovered); }, 10))
      << "the status line does not ask to be moved";

  // The table's left part, which the dialog leaves free, shows the move counter:
  // nothing may change there while the dialog covers the cards.
  const int freeWidth = Where(assistant).x - tableArea.x - kFrameSlack;
  ASSERT_GT(freeWidth, 150);
  const QImage before = e2e::captureWindow(table.window).copy(0, 0, freeWidth, tableArea.height);
  std::this_thread::sleep_for(std::chrono::seconds(4));
  const QImage after = e2e::captureWindow(table.window).copy(0, 0, freeWidth, tableArea.height);
  EXPECT_TRUE(before == after) << "the covered table was played";
  EXPECT_TRUE(testsupport::readResults(results.string()).empty());
  EXPECT_TRUE(e2e::statusLineShows(e2e::captureWindow(assistant.window), kCovered));

  // Beside the table, the run goes on and wins the deal.
  MoveTo(assistant.window, tableArea.right() + 20, 30);
  ASSERT_FALSE(Where(assistant).overlaps(tableArea));
  EXPECT_TRUE(waitUntil([&] { return !testsupport::readResults(results.string()).empty(); }, 400))
      << "the deal was not played once the table was clear";
  const auto played = testsupport::readResults(results.string());
  ASSERT_FALSE(played.empty());
  EXPECT_TRUE(played.front().won);
  EXPECT_FALSE(e2e::statusLineShows(e2e::captureWindow(assistant.window), kCovered));
  ASSERT_TRUE(assistant.process->running()) << "the assistant ended during the run";
  ASSERT_TRUE(table.process->running()) << "the table program ended during the run";
}

}  // namespace
