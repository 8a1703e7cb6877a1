// Solving the classic deals 1 to 1,000 as full boards: through the engine (board text,
// library, solution walk and positions), with and without thorough solving (the extra
// time is that of the thorough searches), and, for comparison in the same run, through
// the library's own command-line solver with the same tests order and iteration cap.
// Also the look-up of the next move in a stored solution, which replaces a solve
// while the game follows the solution.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "TableBoards.h"
#include "engine/Engine.h"
#include "engine/FreecellSolverLibrary.h"

using namespace enginetest;

namespace {

constexpr unsigned kDeals = 1000;

struct Spread {
  double medianMs = 0;
  double p95Ms = 0;
};

Spread spreadOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const std::size_t p95 = (ms.size() * 95 + 99) / 100 - 1;
  return {ms[ms.size() / 2], ms[p95]};
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of the calling thread, in milliseconds.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// CPU time (user and system) of the finished child processes, in milliseconds.
double childrenCpuMs() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// Per-deal wall-clock and CPU times: the machine may be shared, so both are given.
void report(benchmark::State& state, unsigned solved, const std::vector<double>& wallMs,
            const std::vector<double>& cpuMs) {
  const Spread wall = spreadOf(wallMs);
  const Spread cpu = spreadOf(cpuMs);
  state.counters["solved_pct"] = 100.0 * solved / kDeals;
  state.counters["median_ms"] = wall.medianMs;
  state.counters["p95_ms"] = wall.p95Ms;
  state.counters["median_cpu_ms"] = cpu.medianMs;
  state.counters["p95_cpu_ms"] = cpu.p95Ms;
}

std::string libraryText(unsigned deal) {
  return engine::toLibraryBoardText(engine::Engine::BuildBoardText(tableWith(microsoftDeal(deal))));
}

// Passes solves to the library and times its thorough searches (wall clock and CPU).
class TimingSolver : public engine::Solver {
 public:
  int Solve(const std::string& boardText, engine::Solution& out) override { return library_.Solve(boardText, out); }
  int SolveThoroughly(const std::string& boardText, engine::Solution& out, const engine::StopCheck& stop) override {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuMs();
    const int outcome = library_.SolveThoroughly(boardText, out, stop);
    thoroughCpuMs += threadCpuMs() - cpuStart;
    thoroughMs += msSince(start);
    return outcome;
  }
  double thoroughMs = 0;
  double thoroughCpuMs = 0;

 private:
  engine::FreecellSolverLibrary library_;
};

// Every deal from its first position; with `thorough`, deals the quick solve leaves
// open go on to the thorough search, whose time per deal is the extra cost.
void solveDeals(benchmark::State& state, bool thorough) {
  gamescreen::mainType screen;
  gamescreen::cardMemory memory;
  int mode = 0;
  TimingSolver solver;
  engine::Engine e(screen, memory, mode, &solver);
  e.SetThoroughOption([thorough] { return thorough; });
  for (auto _ : state) {
    unsigned solved = 0;
    std::vector<double> times, cpu, extraMs, extraCpuMs;
    for (unsigned deal = 1; deal <= kDeals; ++deal) {
      engine::resetEngineState();
      engine::workingBoard = tableWith(microsoftDeal(deal));
      const int thoroughBefore = e.thoroughSolves();
      solver.thoroughMs = 0;
      solver.thoroughCpuMs = 0;
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = threadCpuMs();
      const engine::Point from = e.SolveNextMove();
      cpu.push_back(threadCpuMs() - cpuStart);
      times.push_back(msSince(start));
      if (from.valid()) ++solved;
      if (e.thoroughSolves() != thoroughBefore) {
        extraMs.push_back(solver.thoroughMs);
        extraCpuMs.push_back(solver.thoroughCpuMs);
      }
    }
    report(state, solved, times, cpu);
    if (thorough) {
      state.counters["thorough_deals"] = static_cast<double>(extraMs.size());
      if (!extraMs.empty()) {
        const Spread extra = spreadOf(extraMs);
        state.counters["extra_median_ms"] = extra.medianMs;
        state.counters["extra_p95_ms"] = extra.p95Ms;
        state.counters["extra_max_ms"] = *std::max_element(extraMs.begin(), extraMs.end());
        const Spread extraCpu = spreadOf(extraCpuMs);
        state.counters["extra_median_cpu_ms"] = extraCpu.medianMs;
        state.counters["extra_p95_cpu_ms"] = extraCpu.p95Ms;
        state.counters["extra_max_cpu_ms"] = *std::max_element(extraCpuMs.begin(), extraCpuMs.end());
      }
    }
  }
}

void BM_EngineSolvesDeals(benchmark::State& state) { solveDeals(state, false); }
BENCHMARK(BM_EngineSolvesDeals)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EngineSolvesDealsThoroughly(benchmark::State& state) { solveDeals(state, true); }
BENCHMARK(BM_EngineSolvesDealsThoroughly)->Iterations(1)->Unit(benchmark::kMillisecond);

// The command-line solver, one process per deal, reading the board from a file.
void BM_CommandLineSolverSolvesDeals(benchmark::State& state) {
  if (std::system("command -v fc-solve >/dev/null 2>&1") != 0) {
    state.SkipWithError("fc-solve not found (Debian package freecell-solver-bin)");
    return;
  }
  setenv("FREECELL_SOLVER_QUIET", "1", 1);
  char path[] = "/tmp/mivex-bench-board-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("cannot create a temporary board file");
    return;
  }
  close(fd);
  const std::string command =
      std::string("fc-solve --method soft-dfs -to '") + engine::kTestsOrder + "' --max-iters " +
      std::to_string(engine::kMaxIterations) + " " + path + " 2>/dev/null";
  for (auto _ : state) {
    unsigned solved = 0;
    std::vector<double> times, cpu;
    for (unsigned deal = 1; deal <= kDeals; ++deal) {
      FILE* board = std::fopen(path, "w");
      std::fputs(libraryText(deal).c_str(), board);
      std::fclose(board);
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = childrenCpuMs();
      FILE* out = popen(command.c_str(), "r");
      std::string output;
      char buffer[4096];
      while (out && std::fgets(buffer, sizeof buffer, out)) output += buffer;
      if (out) pclose(out);
      times.push_back(msSince(start));
      cpu.push_back(childrenCpuMs() - cpuStart);
      if (output.find("This game is solveable.") != std::string::npos) ++solved;
    }
    report(state, solved, times, cpu);
  }
  std::remove(path);
}
BENCHMARK(BM_CommandLineSolverSolvesDeals)->Iterations(1)->Unit(benchmark::kMillisecond);

// An engine that has solved deal 1 and holds its solution.
struct SolvedDealOne {
  SolvedDealOne() {
    engine::resetEngineState();
    engine::workingBoard = tableWith(microsoftDeal(1));
    e.SolveNextMove();
    if (engine::solutionPositions.size() < 2) throw std::runtime_error("deal 1 did not solve");
  }
  gamescreen::mainType screen;
  gamescreen::cardMemory memory;
  int mode = 0;
  engine::Engine e{screen, memory, mode};
};

// The solving thread's work when the board is a stored position: no solve.
void BM_LookUpNextMove(benchmark::State& state) {
  SolvedDealOne solved;
  engine::Engine& e = solved.e;
  const auto positions = engine::solutionPositions;
  engine::workingBoard = tableShowing(positions[positions.size() / 2]);
  const int callsBefore = e.solverCalls();
  for (auto _ : state) benchmark::DoNotOptimize(e.SolveNextMove());
  if (e.solverCalls() != callsBefore) state.SkipWithError("the look-up called the solver");
  state.counters["stored_positions"] = static_cast<double>(positions.size());
}
BENCHMARK(BM_LookUpNextMove)->Unit(benchmark::kMicrosecond);

// A whole cycle of the loop for a looked-up move: ask, solving thread, wait for it.
void BM_LookUpCycle(benchmark::State& state) {
  SolvedDealOne solved;
  engine::Engine& e = solved.e;
  solved.screen = tableShowing(engine::solutionPositions[engine::solutionPositions.size() / 2]);
  auto report = gamescreen::emptyScreenReport();
  report[13] = 'X';
  const int callsBefore = e.solverCalls();
  for (auto _ : state) {
    engine::forceSolve = true;
    e.GetNextActions(report);
    while (engine::solverBusy.load(std::memory_order_acquire)) {
    }
  }
  if (e.solverCalls() != callsBefore) state.SkipWithError("the look-up called the solver");
}
BENCHMARK(BM_LookUpCycle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
