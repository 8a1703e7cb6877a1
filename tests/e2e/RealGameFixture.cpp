/*
 * Drives the assistant beside a real card game. prepare() builds a private folder and points the
 * XDG variables into it, and startAssistantAndPlay() runs the assistant copied there and presses
 * AutoPlay. Nothing here sets `game` or `table`, so the test must fill both in between those two
 * calls. The dialog look saved in `idle` before the press is what the later stop check compares
 * with.
 */
#include "tests/e2e/RealGameFixture.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/e2e/AutoPlayButton.h"
#include "tests/support/DesktopPrograms.h"
#include "tests/ui/QtTestSupport.h"

namespace e2e {

namespace fs = std::filesystem;
using testsupport::commandOutput;

void RealGameFixture::SetUpTestSuite() { qtsupport::app(); }

// The processes end before the folder is removed, because the assistant runs from it. `dir` is
// still empty if prepare() failed one of its first two checks.
void RealGameFixture::TearDown() {
  game.reset();
  assistant.reset();
  decoy.reset();
  if (!dir.empty()) fs::remove_all(dir);
}

void RealGameFixture::prepare(const std::string& gameName, const std::string& program,
                              const std::vector<std::string>& folders, bool thorough) {
  // A failed ASSERT only returns from prepare(); the calling test runs on unless it checks for a
  // fatal failure itself.
  ASSERT_FALSE(commandOutput("command -v xdotool").empty()) << "xdotool is missing (scripts/install-deps)";
  ASSERT_EQ(::access(program.c_str(), X_OK), 0) << program << " is missing (scripts/install-deps)";
  dir = fs::temp_directory_path() / ("mivex_" + gameName + "_e2e_" + std::to_string(::getpid()));
  testsupport::makeFastAssistantCopy(dir, "PlaySoundOnStart2:=0\nSoundFile:=Zelkor.wav\n",
                                     thorough ? "ThoroughSolving:=1\n" : "");
  // Environment changes reach only processes started afterwards, so the game must be started after
  // this call.
  for (const std::string& sub : folders) fs::create_directories(dir / sub);
  ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
}

std::string RealGameFixture::startAssistantAndPlay() {
  assistant.emplace(std::vector<std::string>{(dir / "mivex").string()});
  const std::string dialog = testsupport::waitForWindow("^Freecell Mivex");
  // ASSERT macros need a void function, so failures are recorded with ADD_FAILURE and an empty id
  // is returned.
  if (dialog.empty()) {
    ADD_FAILURE() << "the assistant's dialog did not appear";
    return {};
  }
  testsupport::placeSideBySide(table, dialog);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  idle = idleAutoPlayLook(dialog);
  if (!pressAutoPlay(dialog, idle)) {
    ADD_FAILURE() << "AutoPlay did not start";
    return {};
  }
  return dialog;
}

bool RealGameFixture::stillRunning() {
  // Testing the optionals first makes this false, not undefined, before either program is started.
  return assistant && game && assistant->running() && game->running();
}

void RealGameFixture::expectStopWhenTheGameIsClosed(const std::string& dialog) {
  // Some moves, then the game goes away as a user closing it would see it.
  std::this_thread::sleep_for(std::chrono::seconds(8));
  commandOutput("xdotool windowclose " + table + " 2>/dev/null || xdotool windowkill " + table);
  EXPECT_TRUE(waitForAutoPlayStop(dialog, idle, QStringLiteral("Game Not Found"), 20))
      << "AutoPlay did not stop with \"Game Not Found\" after the game was closed";
  EXPECT_TRUE(assistant->running()) << "the assistant ended with the game";
}

void RealGameFixture::openDecoy() {
  platform::PixelView grey(1100, 950);
  grey.fill(platform::makeColour(128, 128, 128));
  decoy = std::make_unique<platform::X11TestWindow>("Notes", "Notes", 0, 0, grey);
  ASSERT_TRUE(decoy->isOpen());
}

void RealGameFixture::expectDecoyNeverClicked() {
  ASSERT_TRUE(decoy);
  // Handles waiting window events first, so that late clicks are counted too.
  decoy->pump(50);
  EXPECT_EQ(decoy->buttonPresses(), 0) << "clicks reached the window behind the game";
}

}  // namespace e2e
