#pragma once
// What every fcsim program answers before it opens a window: its options, --help,
// --version and --frame.

#include <optional>

#include "sim/game/Options.h"

namespace sim {

// What a program can show besides its plain table window. An option that asks for
// something else is an error, never silently dropped.
struct WindowModes {
  bool browserWindow = false;  // --browser-window (and --zoom with it)
  bool serve = false;          // --serve
  bool movesFile = false;      // --moves
};

// Parses the command line into `options` and answers what needs no window. Returns
// the program's exit code when it is done, or nothing when it is to open its window.
std::optional<int> startWithoutWindow(int argc, char** argv, const WindowModes& modes, Options& options);

}  // namespace sim
