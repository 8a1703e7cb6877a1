#pragma once
// What the whole-game tests beside a real card game share: a fast copy of the
// assistant in a folder of its own (its data and the game's configuration kept
// there too), the game and the assistant as child processes placed side by side,
// AutoPlay pressed by a synthesised click, and the faults a user causes during
// AutoPlay: the game's window closed, or resized over a window of another program
// that must never be clicked.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/x11/X11TestWindow.h"
#include "tests/support/ChildProcess.h"

namespace e2e {

class RealGameFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void TearDown() override;

  // Makes the folder (named after `game` and this process) with the assistant's
  // copy and the sub-folders `folders`, and points XDG_DATA_HOME, XDG_CONFIG_HOME
  // and XDG_CACHE_HOME at its "data", "config" and "cache". Fails the test when
  // xdotool or the game's program `program` is missing. `thorough`: the assistant's
  // "Thorough solving" is on.
  void prepare(const std::string& game, const std::string& program, const std::vector<std::string>& folders,
               bool thorough = false);

  // Starts the assistant beside the game window `table`, waits for its dialog,
  // places the two side by side and presses AutoPlay; the dialog's window id, or ""
  // with a failure recorded. `idle` then holds the dialog's look with AutoPlay off.
  std::string startAssistantAndPlay();

  // True while the assistant and the game both run.
  bool stillRunning();

  // Closes the game's window as a user does, some seconds into AutoPlay, and
  // expects AutoPlay to stop with "Game Not Found" while the assistant runs on.
  void expectStopWhenTheGameIsClosed(const std::string& dialog);

  // Opens a window of another program where the game's window lies, behind it and
  // larger than it before and after a resize; it counts the clicks it gets.
  void openDecoy();
  // Expects the decoy to have got no click.
  void expectDecoyNeverClicked();

  std::filesystem::path dir;
  std::optional<testsupport::ChildProcess> game;
  std::optional<testsupport::ChildProcess> assistant;
  std::string table;  // the game's window id
  QImage idle;
  std::unique_ptr<platform::X11TestWindow> decoy;
};

}  // namespace e2e
