#pragma once
// Test helpers for tests that run the project's programs as separate processes.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace testsupport {

// Waits up to `seconds` for `condition`, checking every 100 ms.
inline bool waitUntil(const std::function<bool()>& condition, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// A program started in the background; ended with SIGTERM when the object goes.
class ChildProcess {
 public:
  explicit ChildProcess(std::vector<std::string> args) {
    if (args.empty()) return;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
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

 private:
  pid_t pid_ = -1;
  int status_ = 0;
};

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
