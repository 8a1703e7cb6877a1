// The assistant's real loop, reader, engine and mouse driver play the stand-in table on
// a virtual desktop with thorough solving on and off, and auto-play is stopped while a
// long thorough search runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/AutoPlayFlags.h"
#include "app/CTavrinDlg.h"
#include "engine/Engine.h"
#include "settings/Settings.h"
#include "sim/host/TableContent.h"
#include "tools/autoplay/BenchOptions.h"
#include "tools/autoplay/SimulatedRun.h"

namespace {

// A classic deal that the quick solver settings leave unsolved from the first
// position, and one that cannot be won at all.
constexpr const char* kQuickUnsolvedDeal = "9";
constexpr const char* kHopelessDeal = "11982";

class ThoroughPlayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_thorough_play";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
  }
  void TearDown() override { settings::settingsRecord = {}; }

  // A run set up from the bench's own command line.
  static autoplay::RunSetup setupFor(std::vector<std::string> args) {
    autoplay::RunSetup setup;
    bool help = false;
    std::string error;
    EXPECT_TRUE(autoplay::parseBenchOptions(args, setup, help, error)) << error;
    return setup;
  }

  template <typename Condition>
  static bool waitFor(Condition condition, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

}  // namespace

TEST_F(ThoroughPlayTest, ADealTheQuickSolveLeavesOpenIsWonOnlyWithTheOption) {
  const struct {
    bool thorough;
    bool won;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--deal", kQuickUnsolvedDeal, "--noise", "8", "--face-down", "1"};
    if (c.thorough) args.push_back("--thorough");
    autoplay::SimulatedRun run(setupFor(args));
    std::string error;
    ASSERT_TRUE(run.Start(error)) << error;
    const autoplay::DealOutcome outcome = run.PlayDeal();
    EXPECT_EQ(outcome.won, c.won) << "thorough " << c.thorough << ": " << outcome.reason;
    EXPECT_EQ(run.dialog().gameEngine().thoroughSolves() > 0, c.thorough);
    if (!c.won) {
      EXPECT_NE(outcome.reason.find("the solver found no solution"), std::string::npos) << outcome.reason;
    }
  }
}

TEST_F(ThoroughPlayTest, StoppingAutoPlayEndsALongThoroughSearchAtOnce) {
  autoplay::SimulatedRun run(setupFor({"--deal", kHopelessDeal, "--thorough"}));
  engine::Engine& e = run.dialog().gameEngine();
  e.SetThoroughBudget(std::chrono::hours(1));
  std::string error;
  ASSERT_TRUE(run.Start(error)) << error;

  // Step the loop until its solve has gone on to the thorough search.
  bool searching = false;
  for (int i = 0; i < 200 && !searching; ++i) {
    ASSERT_TRUE(run.Tick());
    ASSERT_TRUE(waitFor([&] { return e.thoroughSolves() > 0 || !engine::solverBusy.load(); },
                        std::chrono::seconds(60)));
    searching = e.thoroughSolves() > 0;
  }
  ASSERT_TRUE(searching);
  ASSERT_TRUE(engine::solverBusy.load());
  const int movesBefore = run.table().session().moves();

  run.dialog().OnAutoPlay();
  EXPECT_FALSE(app::autoPlayOn);
  // Searching the deal to its end takes seconds of work (and the budget is an hour);
  // a stopped search ends after its current step and leaves nothing to play.
  ASSERT_TRUE(waitFor([] { return !engine::solverBusy.load(); }, std::chrono::seconds(60)));
  EXPECT_EQ(engine::fromPoint.load(), engine::kNoPoint);
  EXPECT_EQ(engine::failedSolves, 0);
  run.RunFor(5000);
  EXPECT_EQ(run.table().session().moves(), movesBefore);
}
