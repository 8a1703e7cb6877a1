#pragma once
// A fixture that runs the engine against a screen board, card memory and deduction
// mode of its own, with solvers that count, replay a script or hold a solve open.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "TableBoards.h"
#include "engine/Engine.h"
#include "engine/FreecellSolverLibrary.h"

namespace enginetest {

// Passes solves to another solver and counts them.
class CountingSolver : public engine::Solver {
 public:
  explicit CountingSolver(engine::Solver& inner) : inner_(inner) {}
  int Solve(const std::string& boardText, engine::Solution& out) override {
    ++calls;
    lastText = boardText;
    return inner_.Solve(boardText, out);
  }
  int SolveThoroughly(const std::string& boardText, engine::Solution& out, const engine::StopCheck& stop) override {
    ++thoroughCalls;
    return inner_.SolveThoroughly(boardText, out, stop);
  }
  std::atomic<int> calls{0};
  std::atomic<int> thoroughCalls{0};  // counted when the thorough search starts
  std::string lastText;  // read only after the solve has ended

 private:
  engine::Solver& inner_;
};

// Answers every solve with the same outcome and solution, and every thorough
// solve with its own.
class ScriptedSolver : public engine::Solver {
 public:
  int Solve(const std::string&, engine::Solution& out) override {
    out = solution;
    return outcome;
  }
  int SolveThoroughly(const std::string&, engine::Solution& out, const engine::StopCheck&) override {
    out = thoroughSolution;
    return thoroughOutcome;
  }
  int outcome = engine::kSolveSolved;
  engine::Solution solution;
  int thoroughOutcome = 5;
  engine::Solution thoroughSolution;
};

// Holds each solve open until released, then answers "not solved".
class BlockingSolver : public engine::Solver {
 public:
  int Solve(const std::string&, engine::Solution&) override {
    std::unique_lock lock(mutex_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return released_; });
    return 5;
  }
  int SolveThoroughly(const std::string& boardText, engine::Solution& out, const engine::StopCheck&) override {
    return Solve(boardText, out);
  }
  void waitUntilSolving() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return entered_; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool released_ = false;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::resetEngineState(); }
  void TearDown() override {
    waitIdle();
    engine::resetEngineState();
  }

  static void waitIdle() {
    while (engine::solverBusy.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::microseconds(100));
  }

  // Report of a table in play (the table marker at position 13).
  static std::string tableReport() {
    auto report = gamescreen::emptyScreenReport();
    report[13] = 'X';
    return report;
  }

  // One game-loop cycle: ask, then wait for a solve the call started.
  engine::ActionList ask(engine::Engine& e, const std::string& report = tableReport()) {
    auto actions = e.GetNextActions(report);
    waitIdle();
    return actions;
  }

  // Makes the next call see nothing changed since the last solve.
  void settle(const std::string& report = tableReport()) {
    engine::solvedBoard = screen;
    engine::solvedReport = report;
  }

  gamescreen::mainType screen;
  gamescreen::cardMemory memory;
  int deductionMode = 0;
  engine::FreecellSolverLibrary library;
  CountingSolver counting{library};
};

}  // namespace enginetest
