/*
 * Settles what can be done before a window exists: bad options, help, version, unsupported modes
 * and a single frame. A returned number ends that work, with 0 for success, 1 for a failed frame
 * and 2 for refused options; no number means the caller goes on with the parsed options.
 */
#include "sim/fcsim/Start.h"

#include <cstdio>
#include <string>
#include <vector>

#include "sim/fcsim/FrameMode.h"

namespace sim {

namespace {

// Why this program cannot do what the options ask for, or "" when it can.
std::string unavailableMode(const Options& options, const WindowModes& modes) {
  if (options.browserWindow && !modes.browserWindow) return "--browser-window: this program has no browser window";
  // Port 0 is a request too; a negative port means serving was not asked for.
  if (options.servePort >= 0 && !modes.serve) return "--serve: this program cannot serve the table as a web page";
  if (!options.moves.empty() && !modes.movesFile) return "--moves: this program writes no moves file";
  // Where a browser window exists, a zoom without it would be dropped unseen.
  if (modes.browserWindow && !options.browserWindow && options.zoom != 1.0)
    return "--zoom needs --browser-window (only a browser zooms its page)";
  return "";
}

}  // namespace

std::optional<int> startWithoutWindow(int argc, char** argv, const WindowModes& modes, Options& options) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!parseOptions(args, options, error)) {
    std::fprintf(stderr, "fcsim: %s\n", error.c_str());
    return 2;
  }
  // Comes before the mode check, so help is printed even beside an option this program lacks.
  if (options.help) {
    std::fputs(helpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("fcsim " MIVEX_VERSION);
    return 0;
  }
  // Checked before the frame is drawn, so a refused combination writes no files.
  if (const std::string why = unavailableMode(options, modes); !why.empty()) {
    std::fprintf(stderr, "fcsim: %s\n", why.c_str());
    return 2;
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
