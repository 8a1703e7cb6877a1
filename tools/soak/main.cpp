// mivex-soak --steps N: the whole assistant plays the stand-in table unattended for N
// auto-play steps, in-process on a simulated clock, with the table's realism options
// on and the desktop busy around it: a tool tip over the game's top edge, a task bar,
// a small window over a corner of the game, another window that takes the foreground
// now and then, and a user who presses the mouse button for a moment. Every event the
// assistant sends is checked (see InputGuard.h). The last line reads
//   steps S outside E rss-start A KiB rss-end B KiB
// and the program fails when any check failed or memory grew by more than 10 %.

#include <QApplication>
#include <cstdio>
#include <exception>
#include <fstream>
#include <random>
#include <string>

#include "app/AutoPlayFlags.h"
#include "app/CTavrinDlg.h"
#include "tools/autoplay/SimulatedRun.h"
#include "tools/soak/InputGuard.h"

namespace {

using platform::VirtualDesktop;

// Resident memory of this process in KiB, 0 when unknown.
long long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
  return 0;
}

platform::WindowId decoy(VirtualDesktop& desktop, const char* cls, const char* title,
                         platform::WindowRect rect, bool topmost) {
  VirtualDesktop::WindowParams p;
  p.className = cls;
  p.title = title;
  p.rect = rect;
  p.topmost = topmost;
  p.background = platform::makeColour(240, 240, 200);
  return desktop.createWindow(p);
}

int usage() {
  std::fputs("usage: mivex-soak --steps N [--seed S]\n", stderr);
  return 2;
}

// Steps played before memory is first measured: the reader's and the engine's
// buffers reach their working size over the first deal.
constexpr long long kWarmUpSteps = 300;

}  // namespace

int main(int argc, char** argv) {
  long long steps = -1;
  unsigned seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--steps" || a == "--seed") && i + 1 < argc) {
      try {
        if (a == "--steps") {
          steps = std::stoll(argv[++i]);
        } else {
          seed = static_cast<unsigned>(std::stoul(argv[++i]));
        }
      } catch (const std::exception&) {
        return usage();
      }
    } else {
      return usage();
    }
  }
  if (steps < 0) return usage();

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  try {
    autoplay::RunSetup setup;
    setup.table.dealsGiven = true;
    setup.table.firstDeal = 1;
    setup.table.lastDeal = 1000000;
    setup.table.seed = seed;
    setup.table.noise = 8;
    setup.table.faceDown = 1;
    setup.table.hideSuits = 0.05;
    setup.table.popup = 0.2;
    autoplay::SimulatedRun run(setup);
    VirtualDesktop& desktop = run.desktop();
    platform::WindowRect game{};
    desktop.windowRect(run.tableWindow(), game);
    decoy(desktop, "tooltips_class32", "", {game.left + 300, game.top - 6, game.left + 460, game.top + 14}, true);
    decoy(desktop, "Shell_TrayWnd", "", {0, 960, 1600, 1000}, true);
    decoy(desktop, "Notepad", "corner", {game.right - 24, game.bottom - 16, game.right + 200, game.bottom + 150},
          false);
    const platform::WindowId thief = decoy(desktop, "Editor", "Notes", {1000, 700, 1400, 900}, false);

    std::string error;
    if (!run.Start(error)) {
      std::fprintf(stderr, "mivex-soak: %s\n", error.c_str());
      return 1;
    }
    std::mt19937 rng(seed);
    soak::InputGuard guard;
    long long rssStart = 0;
    long long restarts = 0;
    long long thefts = 0;  // times the other window took the foreground
    long long holds = 0;   // times the user pressed and held the button
    std::uint32_t releaseAt = 0;
    bool holding = false;
    while (run.steps() < steps + kWarmUpSteps) {
      if (rssStart == 0 && run.steps() >= kWarmUpSteps) rssStart = residentKiB();
      // The user's doings between two ticks of the loop.
      const int roll = static_cast<int>(rng() % 1000);
      if (roll < 4) {
        ++thefts;
        desktop.setForegroundWindow(thief);
      }
      if (!holding && roll >= 4 && roll < 7) {
        ++holds;
        holding = true;
        desktop.setButtonHeld(platform::MouseButton::Left, true);
        releaseAt = desktop.tickCount() + 1200;  // shorter than the 3 s that stop auto-play
      } else if (holding && static_cast<std::int32_t>(desktop.tickCount() - releaseAt) >= 0) {
        holding = false;
        desktop.setButtonHeld(platform::MouseButton::Left, false);
      }
      if (roll >= 7 && roll < 9) desktop.setCursor({static_cast<int>(rng() % 1600), static_cast<int>(rng() % 960)});

      soak::TickStart start;
      desktop.windowRect(run.tableWindow(), start.gameRect);
      start.gameInFront = desktop.foregroundWindow() == run.tableWindow();
      start.buttonHeld = holding;
      start.cursor = desktop.cursorPosition();
      const std::size_t before = desktop.inputLog().size();
      if (!run.Tick()) {
        std::fprintf(stderr, "mivex-soak: the loop stopped all its timers\n");
        return 1;
      }
      const auto& log = desktop.inputLog();
      guard.CheckTick(start, std::span(log).subspan(before), desktop.cursorPosition());
      if (log.size() > 4096) desktop.clearInputLog();
      if (!app::autoPlayOn && !holding) {
        // Auto-play stopped (a stuck deal, a long hold): the user presses it again.
        ++restarts;
        run.dialog().OnAutoPlay();
      }
    }
    const long long rssEnd = residentKiB();
    const soak::InputCounts& c = guard.counts();
    std::printf("deals %zu events %lld clicks %lld away %lld held %lld cursor-not-back %lld restarts %lld "
                "foreground-taken %lld button-held %lld\n",
                run.finishedDeals().size(), c.events, c.clicks, c.whileAway, c.whileHeld, c.cursorNotBack,
                restarts, thefts, holds);
    std::printf("steps %lld outside %lld rss-start %lld KiB rss-end %lld KiB\n", run.steps() - kWarmUpSteps,
                c.outside, rssStart, rssEnd);
    const bool memoryFlat = rssStart > 0 && rssEnd * 10 <= rssStart * 11;
    return c.clean() && memoryFlat ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mivex-soak: %s\n", e.what());
    return 1;
  }
}
