#pragma once
// Test helpers for tests that run the project's programs as separate processes.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/PollUntil.h"

extern char** environ;

namespace testsupport {

// Waits up to `seconds` for `condition`, checking every 100 ms.
inline bool waitUntil(const std::function<bool()>& condition, int seconds) {
  return pollUntil(condition, std::chrono::seconds(seconds), std::chrono::milliseconds(100));
}

// How the end of a started program is judged.
enum class EndCheck {
  // The project's programs: when the object goes, a program still running is ended
  // with SIGTERM; it must then exit by itself with status 0 and nothing from a
  // sanitizer on its standard error (kept in a file for the check and shown when
  // it fails). A program that ended earlier is judged the same way.
  Clean,
  // Outside programs (a browser, an X server) and programs a test breaks on
  // purpose: ended with SIGTERM, their end not looked at.
  None,
};

// A program started in the background.
class ChildProcess {
 public:
  // Time a program has to end after SIGTERM, its exit-time leak check included.
  static constexpr int kEndSeconds = 60;

  explicit ChildProcess(std::vector<std::string> args, EndCheck check = EndCheck::Clean) : check_(check) {
    if (args.empty()) return;
    program_ = args[0];
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int errorsFd = -1;
    if (check_ == EndCheck::Clean) {
      std::string path = (std::filesystem::temp_directory_path() / "mivex_stderr_XXXXXX").string();
      errorsFd = ::mkstemp(path.data());
      if (errorsFd < 0) return;  // not started
      errorsFile_ = path;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (errorsFd >= 0) {
      posix_spawn_file_actions_adddup2(&actions, errorsFd, STDERR_FILENO);
      posix_spawn_file_actions_addclose(&actions, errorsFd);
    }
    if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (errorsFd >= 0) ::close(errorsFd);
    started_ = pid_ > 0;
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (check_ == EndCheck::Clean && started_ && !judged_) {
      const ::testing::AssertionResult clean = stop();
      if (!clean) ADD_FAILURE() << clean.message();
    } else if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (!errorsFile_.empty()) std::filesystem::remove(errorsFile_);
  }

  bool started() const { return pid_ > 0; }
  // The process id while it runs (-1 once it has ended or when it never started).
  pid_t pid() const { return pid_; }
  // True while the program has not ended.
  bool running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      status_ = status;
      return false;
    }
    return true;
  }
  // Waits up to `seconds` for the program to end; true with its wait status.
  bool ended(int seconds, int& status) {
    if (!waitUntil([this] { return !running(); }, seconds)) return false;
    status = status_;
    return true;
  }

  // Ends the program with SIGTERM if it still runs and judges its end as
  // EndCheck::Clean says. Once judged, the end is not judged again.
  ::testing::AssertionResult stop(int seconds = kEndSeconds) {
    judged_ = true;
    if (!started_) return ::testing::AssertionFailure() << program_ << " never started";
    if (pid_ > 0) ::kill(pid_, SIGTERM);
    int status = 0;
    if (!ended(seconds, status)) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return ::testing::AssertionFailure() << program_ << " still ran " << seconds << " s after SIGTERM"
                                           << errorsShown();
    }
    if (WIFSIGNALED(status))
      return ::testing::AssertionFailure() << program_ << " ended by signal " << WTERMSIG(status) << errorsShown();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return ::testing::AssertionFailure() << program_ << " exited with status " << WEXITSTATUS(status)
                                           << errorsShown();
    const std::string errors = errorText();
    if (errors.find("Sanitizer") != std::string::npos || errors.find("runtime error") != std::string::npos)
      return ::testing::AssertionFailure() << program_ << " exited with a sanitizer report" << errorsShown();
    return ::testing::AssertionSuccess();
  }

  // The test ends or ended the program by force (SIGKILL): its end is not judged.
  void endUnchecked() { judged_ = true; }

  // What the program wrote to its standard error so far (EndCheck::Clean only).
  std::string errorText() const {
    std::ifstream in(errorsFile_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string errorsShown() const {
    constexpr std::size_t kShown = 6000;
    std::string errors = errorText();
    if (errors.empty()) return "";
    if (errors.size() > kShown) errors = "..." + errors.substr(errors.size() - kShown);
    return "; its standard error:\n" + errors;
  }

  EndCheck check_;
  std::string program_;
  std::string errorsFile_;
  pid_t pid_ = -1;
  bool started_ = false;
  bool judged_ = false;
  int status_ = 0;
};

// A command run to its end: how it ended and what it wrote to its standard error.
struct Finished {
  bool exited = false;  // ended by exit(), not by a signal
  int code = -1;        // the exit status when it exited
  std::string errors;
};

// Runs a shell command to its end with its standard error kept. A program killed by
// a signal shows as not exited, or as exited with 128 + the signal's number when
// the shell outlived it: never as the program's own error status.
inline Finished runToEnd(const std::string& command) {
  Finished f;
  std::string path = (std::filesystem::temp_directory_path() / "mivex_run_XXXXXX").string();
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return f;
  ::close(fd);
  const int status = std::system((command + " 2>'" + path + "'").c_str());
  f.exited = status != -1 && WIFEXITED(status);
  f.code = f.exited ? WEXITSTATUS(status) : -1;
  std::ifstream in(path, std::ios::binary);
  f.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  in.close();
  std::filesystem::remove(path);
  return f;
}

// Runs a shell command and returns what it printed, without trailing blanks.
inline std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace testsupport
