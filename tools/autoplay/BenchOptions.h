#pragma once
// The command line of mivex-autoplay-bench: the stand-in table's deal and realism
// options, plus where the table is hosted and when a deal counts as stuck.

#include <string>
#include <vector>

#include "tools/autoplay/SimulatedRun.h"

namespace autoplay {

// Parses the arguments after the program name into a run set-up. --deals A-B (or
// --deal N) is required. On an error answers false with a one-line reason.
bool parseBenchOptions(const std::vector<std::string>& args, RunSetup& out, bool& help,
                       std::string& error);

std::string benchHelpText();

}  // namespace autoplay
