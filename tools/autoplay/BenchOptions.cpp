/*
 * Turns the bench's command line into a RunSetup in two stages. Words the bench knows itself are
 * stored at once, while the others are collected in their order and handed to sim::parseOptions in
 * one call. The checks that need the table options come last, because those options are filled in
 * only by that call.
 */
#include "tools/autoplay/BenchOptions.h"

#include <algorithm>
#include <charconv>

namespace autoplay {

namespace {
// Table options that make no sense for a bench run.
const char* const kRefused[] = {"--games", "--frame", "--truth", "--random-moves", "--screen"};
}  // namespace

bool parseBenchOptions(const std::vector<std::string>& args, RunSetup& out, bool& help,
                       std::string& error) {
  help = false;
  std::vector<std::string> tableArgs;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help ends the parsing before the check for --deals, so the caller must look at help before
    // it uses the set-up. A bad option further left still wins: "--step-limit 0 --help" is an
    // error.
    if (a == "--help" || a == "-h") {
      help = true;
      return true;
    }
    if (a == "--browser") {
      out.browser = true;
    } else if (a == "--thorough") {
      out.thorough = true;
    } else if (a == "--step-limit") {
      int n = 0;
      const std::string v = i + 1 < args.size() ? args[++i] : std::string();
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // from_chars stops at the first character it can't use: "12x" gives n = 12 with end on the
      // x, so only the comparison with the text's end refuses it. A number too large for int sets
      // ec.
      if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < 1) {
        error = "--step-limit needs a number of steps from 1";
        return false;
      }
      out.stepLimit = n;
    } else if (std::find(std::begin(kRefused), std::end(kRefused), a) != std::end(kRefused)) {
      error = a + " is not a bench option (see --help)";
      return false;
    } else {
      tableArgs.push_back(a);
    }
  }
  if (!sim::parseOptions(tableArgs, out.table, error)) return false;
  if (!out.table.dealsGiven) {
    error = "--deals A-B (or --deal N) is required";
    return false;
  }
  // A plain window is hosted without a zoom, so one other than exactly 1.0 would be silently
  // ignored there.
  if (!out.browser && (out.table.zoom != 1.0 || out.table.interstitial > 0.0)) {
    error = "--zoom and --interstitial need --browser (site pages exist only in the browser)";
    return false;
  }
  return true;
}

std::string benchHelpText() {
  return "Usage: mivex-autoplay-bench --deals A-B [OPTION...]\n"
         "Plays the deals with the assistant's real loop, reader, engine and mouse driver\n"
         "against the stand-in table on a virtual desktop, on a simulated clock with\n"
         "PlaySpeed 1, and prints one line per deal and the total.\n"
         "\n"
         "  --deals A-B         the deals to play, in order (or --deal N)\n"
         "  --browser           host the table as the page of the virtual browser\n"
         "  --thorough          with thorough solving (the ThoroughSolving setting)\n"
         "  --step-limit N      end a deal as lost after N auto-play steps (default 1500)\n"
         "  --seed, --noise, --face-down, --hide-suits, --popup, --interstitial, --zoom,\n"
         "  --animate, --auto-foundation, --results: as for fcsim (see fcsim --help)\n"
         "\n"
         "Output: deal D won 0|1 moves M clicks C reads R solver S steps T [reason \"...\"]\n"
         "and last: won W of N, X moves per game, Y reads per second\n";
}

}  // namespace autoplay
