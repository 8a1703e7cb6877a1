#pragma once
// What every fcsim program answers before it opens a window: its options, --help,
// --version and --frame.

#include <optional>

#include "sim/game/Options.h"

namespace sim {

// Parses the command line into `options` and answers what needs no window. Returns
// the program's exit code when it is done, or nothing when it is to open its window.
std::optional<int> startWithoutWindow(int argc, char** argv, Options& options);

}  // namespace sim
