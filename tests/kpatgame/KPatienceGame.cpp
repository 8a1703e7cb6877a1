/*
 * Runs a real KPatience by calling the kpat-game script and xdotool through the shell, and turns
 * each command's exit into a test result. start() reads the window, process group and pid from
 * what the script prints, and the later calls hand that window or group back to it. end() resets
 * all three, so quitting, restarting and destruction can each go through it. The temporary folder
 * stays until the destructor, which is how a restarted game finds its earlier settings.
 */
#include "tests/kpatgame/KPatienceGame.h"

#include <signal.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/ChildProcess.h"

namespace kpattest {

namespace {

namespace fs = std::filesystem;

// Inside single quotes the shell takes everything literally except the quote itself, which has to
// close the string, be added escaped and open it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs scripts/kpat-game with `arguments`; what it printed goes to `out`.
testing::AssertionResult kpatGame(const std::string& arguments, std::string* out = nullptr) {
  // The pid in the name keeps test programs that run at the same time from sharing this file.
  const fs::path printed = fs::temp_directory_path() / ("kpat-game-out-" + std::to_string(::getpid()));
  const testsupport::Finished f = testsupport::runToEnd(shellQuoted(std::string(MIVEX_SOURCE_DIR) + "/scripts/kpat-game") +
                                                        " " + arguments + " >" + shellQuoted(printed.string()));
  if (out) {
    std::ifstream in(printed);
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::remove(printed);
  if (f.exited && f.code == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "kpat-game " << arguments << " failed (" << f.code << "): " << f.errors;
}

}  // namespace

KPatienceGame::KPatienceGame(KPatienceOptions options) : options_(std::move(options)) {
  std::string folder = (fs::path(testing::TempDir()) / "kpat-XXXXXX").string();
  // mkdtemp fills in the X's within `folder` itself. home_ is set only after it succeeds, so after
  // a failure the destructor has no folder to remove.
  if (!::mkdtemp(folder.data())) {
    failure_ = "no temporary folder";
    return;
  }
  home_ = folder;
  start();
}

KPatienceGame::~KPatienceGame() {
  end();
  std::error_code ec;
  // The overload with an error code does not throw for a file that cannot be removed, as a
  // destructor must not.
  if (!home_.empty()) fs::remove_all(home_, ec);
}

void KPatienceGame::start() {
  std::string arguments = "start --home " + shellQuoted(home_.string()) + " --deal " + std::to_string(options_.deal);
  if (!options_.deck.empty()) arguments += " --deck " + shellQuoted(options_.deck);
  if (!options_.size.empty()) arguments += " --size " + shellQuoted(options_.size);
  std::string printed;
  const testing::AssertionResult ran = kpatGame(arguments, &printed);
  std::istringstream words(printed);
  // A short output such as "12 34" has already set window_ and group_ when the pid fails to parse.
  // Without the reset below, started() would then be true.
  if (!ran || !(words >> window_ >> group_ >> pid_)) {
    failure_ = ran ? "kpat-game printed \"" + printed + "\"" : ran.message();
    window_.clear();
    group_ = pid_ = -1;
    return;
  }
  failure_.clear();
}

void KPatienceGame::end() {
  // With no group this does nothing, so a destructor that runs after quit() is harmless.
  if (group_ > 0) kpatGame("end --group " + std::to_string(group_));
  group_ = pid_ = -1;
  window_.clear();
}

// Signal 0 delivers nothing and only asks whether the process exists. The test for a positive pid
// matters because kill() takes 0 and -1 as many processes at once.
bool KPatienceGame::running() const { return pid_ > 0 && ::kill(pid_, 0) == 0; }

std::string KPatienceGame::title() const {
  return testsupport::commandOutput("xdotool getwindowname " + window_ + " 2>/dev/null");
}

fs::path KPatienceGame::settingsFile() const { return home_ / "config" / "kpatrc"; }

testing::AssertionResult KPatienceGame::dealNumbered(int deal) {
  return kpatGame("deal --window " + window_ + " --deal " + std::to_string(deal));
}

testing::AssertionResult KPatienceGame::toggleDemo() {
  // --sync waits until the window is active, since the key goes to whichever window has the focus;
  // if activating fails, && keeps the key from being sent.
  const testsupport::Finished f =
      testsupport::runToEnd("xdotool windowactivate --sync " + window_ + " >/dev/null && xdotool key d");
  if (f.exited && f.code == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "could not press D in the game: " << f.errors;
}

testing::AssertionResult KPatienceGame::waitForRest(double stillSeconds, int withinSeconds) {
  std::ostringstream arguments;
  // One digit after the point: 5 is passed as 5.0, and anything finer than a tenth of a second is
  // rounded.
  arguments.precision(1);
  arguments << std::fixed << "settle --window " << window_ << " --still " << stillSeconds << " --within "
            << withinSeconds;
  return kpatGame(arguments.str());
}

testing::AssertionResult KPatienceGame::quit() {
  // This has to come before end(), which clears window_.
  const testing::AssertionResult ended = kpatGame("quit --window " + window_);
  // The bus ends with the game; the group goes either way.
  end();
  return ended;
}

testing::AssertionResult KPatienceGame::restart(int deal) {
  end();
  // Only the deal changes; deck and size stay as the constructor got them.
  options_.deal = deal;
  start();
  if (started()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << failure_;
}

kpat::GameCounts KPatienceGame::counts() const { return kpat::readSettingsFile(settingsFile().string()).freeCell; }

}  // namespace kpattest
