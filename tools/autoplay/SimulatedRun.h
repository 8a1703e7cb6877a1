#pragma once
// The whole assistant playing the stand-in table in-process: the real main dialog
// with its timer loop, screen reader, engine and mouse driver, against the table
// hosted on a virtual desktop (plain window or virtual browser). The dialog's
// timers and the desktop share one simulated clock: each tick jumps the clock to
// the next due timer, so a run has no step delay, and a solve looks as if it ended
// within one 20 ms poll (the run waits for the solving thread before each tick).
//
// A QApplication must exist before a run is made. One run at a time per process:
// the loop's flags and the engine's records are program-wide.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/virtual/VirtualDesktop.h"
#include "sim/game/Options.h"
#include "sim/game/Results.h"

class CTavrinDlg;
namespace sim {
class TableContent;
}

namespace autoplay {

struct RunSetup {
  sim::Options table;    // deals, seed and realism of the stand-in table
  bool browser = false;  // the table as the page of the virtual browser (zoom applies)
  int playSpeed = 1;     // PlaySpeed of the run
  bool thorough = false; // ThoroughSolving of the run
  // Auto-play steps after which a deal counts as stuck and is ended as lost.
  int stepLimit = 1500;
};

// One finished deal as the table recorded it, with the assistant's effort.
struct DealOutcome {
  std::uint32_t deal = 0;
  bool won = false;
  int moves = 0;
  int clicks = 0;
  long long reads = 0;    // screen reads
  int solverCalls = 0;    // solves handed to the solver library
  long long steps = 0;    // auto-play steps
  std::string reason;     // why it was not won; empty when won
};

class SimulatedRun {
 public:
  explicit SimulatedRun(const RunSetup& setup);
  ~SimulatedRun();
  SimulatedRun(const SimulatedRun&) = delete;
  SimulatedRun& operator=(const SimulatedRun&) = delete;

  // Shows the dialog, lets its watch timer locate the game and presses AutoPlay.
  // False with a reason when the game area is not found or auto-play does not start.
  bool Start(std::string& error);
  // Moves the clock to the dialog's next due timer and delivers it. False when no
  // timer is armed (the loop has stopped altogether).
  bool Tick();
  // Ticks until the table finishes a deal. A deal still going after stepLimit
  // auto-play steps, or during which auto-play stops, is ended as lost with its
  // reason (auto-play is then pressed again for the next deal).
  DealOutcome PlayDeal();
  // Delivers ticks for `ms` of simulated time.
  void RunFor(std::uint32_t ms);

  platform::VirtualDesktop& desktop() { return desktop_; }
  CTavrinDlg& dialog() { return *dialog_; }
  sim::TableContent& table() { return *table_; }
  platform::WindowId tableWindow() const { return tableWindow_; }
  // Auto-play steps delivered since the run was made.
  long long steps() const { return steps_; }
  // Deals the table finished, in order.
  const std::vector<sim::GameRecord>& finishedDeals() const { return finished_; }

 private:
  void WaitForSolver();
  std::string DescribeState() const;

  RunSetup setup_;
  platform::VirtualDesktop desktop_;
  std::shared_ptr<sim::TableContent> table_;
  platform::WindowId tableWindow_ = platform::kNoWindow;
  std::unique_ptr<CTavrinDlg> dialog_;
  std::vector<sim::GameRecord> finished_;
  long long steps_ = 0;
  long long ticks_ = 0;
};

}  // namespace autoplay
