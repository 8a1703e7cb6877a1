#pragma once
// The options of the stand-in table program, parsed from its command line.

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct Options {
  // Deals are played in order from firstDeal to lastDeal, then from firstDeal again.
  // Without --deal or --deals the deals are drawn from 1..1000000 with the seed.
  bool dealsGiven = false;
  std::uint32_t firstDeal = 1;
  std::uint32_t lastDeal = 1;
  int games = 0;  // finished deals after which the program ends; 0 = no limit
  std::uint64_t seed = 1;
  // Realism, all off by default.
  int noise = 0;            // every pixel channel jittered by up to this much
  int faceDown = 0;         // columns whose last card is dealt face down
  double hideSuits = 0.0;   // chance that a column card's suit corner is covered
  double popup = 0.0;       // chance per deal of the pop-up on the table
  double interstitial = 0.0;  // chance per deal of the interstitial page
  double zoom = 1.0;        // page zoom in the virtual browser
  int animateMs = 0;        // a moved card slides this long; table clicks meanwhile are ignored
  bool autoFoundation = false;  // cards that can safely go home move there after each move
  // The window may be made larger than the page, as a browser window can; the page
  // stays at its top-left corner.
  bool resizable = false;
  // The page in a browser-like window (a toolbar strip above a page area), shown
  // at `zoom` until Ctrl+0; only the Windows program has it.
  bool browserWindow = false;
  std::string results;      // file that gets one JSON line per finished deal
  std::string moves;        // file that gets one JSON line per card move (window only)
  // The screen the window opens at: "welcome", "ready" or "table".
  std::string start = "welcome";
  // Frame rendering without a window.
  std::string frame;
  std::string truth;
  int randomMoves = 0;
  std::string screen = "table";
  bool screenGiven = false;  // --screen was given
  // Serving the page to a web browser: the loopback port, or -1 for the window.
  int servePort = -1;
  bool help = false;
  bool version = false;  // --version
};

// Parses the arguments after the program name. On an error answers false with a
// one-line reason; `out` may then be partly filled.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// The --help text.
std::string helpText();

}  // namespace sim
