#include "sim/fcsim/Start.h"

#include <cstdio>
#include <string>
#include <vector>

#include "sim/fcsim/FrameMode.h"

namespace sim {

std::optional<int> startWithoutWindow(int argc, char** argv, Options& options) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!parseOptions(args, options, error)) {
    std::fprintf(stderr, "fcsim: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(helpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("fcsim " MIVEX_VERSION);
    return 0;
  }
  if (!options.frame.empty()) {
    if (!renderFrame(options, error)) {
      std::fprintf(stderr, "fcsim: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  return std::nullopt;
}

}  // namespace sim
