// mivex-autoplay-bench: the assistant plays a range of deals of the stand-in table
// in-process, on a simulated clock, and reports how many it won and at what cost.

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/autoplay/BenchOptions.h"
#include "tools/autoplay/SimulatedRun.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  autoplay::RunSetup setup;
  bool help = false;
  std::string error;
  if (!autoplay::parseBenchOptions(args, setup, help, error)) {
    std::fprintf(stderr, "mivex-autoplay-bench: %s\n", error.c_str());
    return 2;
  }
  if (help) {
    std::fputs(autoplay::benchHelpText().c_str(), stdout);
    return 0;
  }
  // The dialog needs no screen of its own: the game lives on the virtual desktop.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  try {
    autoplay::SimulatedRun run(setup);
    if (!run.Start(error)) {
      std::fprintf(stderr, "mivex-autoplay-bench: %s\n", error.c_str());
      return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const long long deals = static_cast<long long>(setup.table.lastDeal) - setup.table.firstDeal + 1;
    long long won = 0, moves = 0, reads = 0;
    for (long long i = 0; i < deals; ++i) {
      const autoplay::DealOutcome d = run.PlayDeal();
      won += d.won ? 1 : 0;
      moves += d.moves;
      reads += d.reads;
      std::printf("deal %u won %d moves %d clicks %d reads %lld solver %d steps %lld", d.deal,
                  d.won ? 1 : 0, d.moves, d.clicks, d.reads, d.solverCalls, d.steps);
      if (!d.reason.empty()) std::printf(" reason \"%s\"", d.reason.c_str());
      std::printf("\n");
      std::fflush(stdout);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("won %lld of %lld, %.1f moves per game, %.0f reads per second\n", won, deals,
                deals > 0 ? static_cast<double>(moves) / static_cast<double>(deals) : 0.0,
                seconds > 0 ? static_cast<double>(reads) / seconds : 0.0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mivex-autoplay-bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
