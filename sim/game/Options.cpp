/*
 * Reads command-line arguments into an Options value and holds the matching help text.
 * parseOptions looks each value option up in a table that pairs a setter with a phrase describing
 * valid values; the setters use toInteger and toReal for numbers and write straight into the
 * caller's options. Switches without a value are handled before the lookup. Parsing stops at the
 * first error, and what was set before it stays set.
 */
#include "sim/game/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "sim/game/Deal.h"
#include "sim/game/Screens.h"

namespace sim {

namespace {

// Accepts text only if all of it is one decimal integer within lo to hi. from_chars skips no
// spaces and takes no plus sign, and it reports overflow through ec; the end check refuses "12x".
// On failure out keeps its old value.
bool toInteger(const std::string& text, long long lo, long long hi, long long& out) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Accepts text only if the whole of it is a finite number within lo to hi, and leaves out alone
// otherwise. stod throws when it finds no number or one too large for a double, which the catch
// turns into a plain false.
bool toReal(const std::string& text, double lo, double hi, double& out) {
  if (text.empty()) return false;
  try {
    std::size_t used = 0;
    double v = std::stod(text, &used);
    // The used count refuses trailing text such as "0.5x". The isfinite test is needed for "nan",
    // which would pass both range comparisons because each of them is false for it.
    if (used != text.size() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// Works through the arguments from left to right, so when an option is repeated the last value
// wins.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  using Setter = std::function<bool(const std::string&)>;
  // Builds a setter that keeps a reference to the field, so it may be used only while that field
  // exists; the table holding the setters is local to this call. The cast does not check anything:
  // the limits given in the table must fit the field's type.
  auto integer = [](auto& field, long long lo, long long hi) {
    return Setter([&field, lo, hi](const std::string& v) {
      long long n = 0;
      if (!toInteger(v, lo, hi, n)) return false;
      field = static_cast<std::remove_reference_t<decltype(field)>>(n);
      return true;
    });
  };
  auto real = [](double& field, double lo, double hi) {
    return Setter([&field, lo, hi](const std::string& v) { return toReal(v, lo, hi, field); });
  };
  // Assigns before testing, so an empty value is reported as an error but has already replaced the
  // field.
  auto text = [](std::string& field) {
    return Setter([&field](const std::string& v) {
      field = v;
      return !v.empty();
    });
  };
  // The phrase beside each setter completes both error messages, the one for a missing value and
  // the one for a bad value. A limit changed in a setter has to be changed in its phrase as well.
  const std::map<std::string, std::pair<Setter, const char*>> valued = {
      {"--deal", {[&](const std::string& v) {
                    long long n = 0;
                    if (!toInteger(v, kFirstDeal, kLastDeal, n)) return false;
                    out.dealsGiven = true;
                    // A single deal is stored as a range of one, so N becomes both ends.
                    out.firstDeal = out.lastDeal = static_cast<std::uint32_t>(n);
                    return true;
                  },
                  "a deal number from 1 to 2147483647"}},
      {"--deals", {[&](const std::string& v) {
                     // The search starts at index 1, so the part before the dash has at least one
                     // character. "1-5" splits at index 1 into 1 and 5.
                     auto dash = v.find('-', 1);
                     long long a = 0, b = 0;
                     // The order matters: A is parsed first and then serves as the lower limit for
                     // B. "7-3" fails because 3 is below 7, while "5-5" passes. Neither end is
                     // stored until both are valid.
                     if (dash == std::string::npos ||
                         !toInteger(v.substr(0, dash), kFirstDeal, kLastDeal, a) ||
                         !toInteger(v.substr(dash + 1), a, kLastDeal, b))
                       return false;
                     out.dealsGiven = true;
                     out.firstDeal = static_cast<std::uint32_t>(a);
                     out.lastDeal = static_cast<std::uint32_t>(b);
                     return true;
                   },
                   "a range A-B of deal numbers with A <= B"}},
      {"--games", {integer(out.games, 0, 1000000000), "a number of games from 0"}},
      {"--seed", {integer(out.seed, 0, 0x7FFFFFFFFFFFFFFFll), "a non-negative seed"}},
      {"--noise", {integer(out.noise, 0, 255), "a jitter from 0 to 255"}},
      {"--face-down", {integer(out.faceDown, 0, 8), "a number of columns from 0 to 8"}},
      {"--hide-suits", {real(out.hideSuits, 0, 1), "a probability from 0 to 1"}},
      {"--popup", {real(out.popup, 0, 1), "a probability from 0 to 1"}},
      {"--interstitial", {real(out.interstitial, 0, 1), "a probability from 0 to 1"}},
      {"--zoom", {real(out.zoom, 0.25, 4), "a zoom factor from 0.25 to 4"}},
      {"--animate", {integer(out.animateMs, 0, 10000), "a slide time from 0 to 10000 ms"}},
      {"--results", {text(out.results), "a file name"}},
      {"--moves", {text(out.moves), "a file name"}},
      {"--frame", {text(out.frame), "a PNG file name"}},
      {"--truth", {text(out.truth), "a text file name"}},
      {"--serve", {integer(out.servePort, 0, 65535), "a port from 0 (any free port) to 65535"}},
      {"--random-moves", {integer(out.randomMoves, 0, 100000), "a number of moves from 0"}},
      {"--start", {[&](const std::string& v) {
                     // Stricter than --screen: only these three of the screen names can open the
                     // window.
                     if (v != "welcome" && v != "ready" && v != "table") return false;
                     out.start = v;
                     return true;
                   },
                   "one of welcome, ready, table"}},
      {"--screen", {[&](const std::string& v) {
                      if (!screenFromName(v)) return false;
                      out.screen = v;
                      // Separates an explicit "--screen table" from the default, which has the
                      // same text.
                      out.screenGiven = true;
                      return true;
                    },
                    "one of welcome, ready, table, won, score, interstitial, lobby"}},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Does not end the parsing, so a later unknown option or bad value still makes the call fail.
    if (name == "--help" || name == "-h") {
      out.help = true;
      continue;
    }
    if (name == "--version") {
      out.version = true;
      continue;
    }
    if (name == "--auto-foundation") {
      out.autoFoundation = true;
      continue;
    }
    if (name == "--resizable") {
      out.resizable = true;
      continue;
    }
    if (name == "--browser-window") {
      out.browserWindow = true;
      continue;
    }
    auto it = valued.find(name);
    if (it == valued.end()) {
      error = "unknown option " + name + " (see --help)";
      return false;
    }
    // Reached when a value option is the last argument; args[i + 1] would lie past the end.
    if (i + 1 >= args.size()) {
      error = name + " needs a value: " + it->second.second;
      return false;
    }
    // Takes the next argument whatever it looks like and steps over it: "--results --help" names a
    // file "--help" and does not ask for help.
    const std::string& value = args[++i];
    if (!it->second.first(value)) {
      error = name + " " + value + ": expected " + it->second.second;
      return false;
    }
  }
  // Checked after the loop, so --truth may come before or after --frame.
  if (!out.truth.empty() && out.frame.empty()) {
    error = "--truth needs --frame";
    return false;
  }
  return true;
}

// Written by hand and not derived from the option table or from the defaults in Options, so a new
// option, limit or default has to be entered here too.
std::string helpText() {
  return
      "Usage: fcsim [OPTION...]\n"
      "A FreeCell table to play with the mouse, the stand-in game of the assistant.\n"
      "\n"
      "Deals:\n"
      "  --deal N            play deal N (1 to 2147483647) every game\n"
      "  --deals A-B         play deals A, A+1, ..., B, then A again\n"
      "                      (default: deals drawn from 1-1000000 with the seed)\n"
      "  --games N           end the program after N finished deals (0: never)\n"
      "  --seed S            seed of every random choice (default 1)\n"
      "  --start SCREEN      open at the welcome, ready or table screen\n"
      "                      (default welcome)\n"
      "  --results FILE      append one JSON line per finished deal:\n"
      "                      {\"deal\": N, \"won\": true|false, \"moves\": N, \"clicks\": N, "
      "\"seconds\": S}\n"
      "  --moves FILE        append one JSON line per card move in the window:\n"
      "                      {\"deal\": N, \"moves\": M} (M: moves so far in the deal)\n"
      "\n"
      "Realism (all off by default):\n"
      "  --noise N           jitter every pixel channel by up to N\n"
      "  --face-down K       deal the last card of K columns face down\n"
      "  --hide-suits P      cover each column card's suit corner with probability P\n"
      "  --popup P           chance per deal of a pop-up that blocks the table\n"
      "  --interstitial P    chance per deal of an interstitial page before the table\n"
      "                      (a site page: the assistant knows it only in a browser)\n"
      "  --zoom Z            page zoom until Ctrl+0 (with --browser-window, or in the\n"
      "                      virtual desktop's browser)\n"
      "  --animate MS        a moved card slides to its place over MS milliseconds,\n"
      "                      drawn above the table; clicks on the table meanwhile are ignored\n"
      "  --auto-foundation   after each move, cards that can safely go home move there\n"
      "                      by themselves (one at a time, each sliding with --animate)\n"
      "  --resizable         the window can be made larger than the page, which stays\n"
      "                      at its top-left corner (as in a browser window)\n"
      "  --browser-window    (Windows) show the table as the page of a resizable\n"
      "                      browser-like window, at --zoom until Ctrl+0\n"
      "\n"
      "Frames without a window:\n"
      "  --frame OUT.png     draw one page into OUT.png and end\n"
      "  --truth OUT.txt     write what a perfect reader reads from that page\n"
      "  --random-moves K    play K random legal moves first (default 0)\n"
      "  --screen NAME       welcome, ready, table, won, score, interstitial or lobby\n"
      "                      (default table)\n"
      "\n"
      "In a web browser:\n"
      "  --serve PORT        serve the table as a web page on 127.0.0.1:PORT instead of\n"
      "                      opening a window (0: any free port); prints its address.\n"
      "                      --screen and --random-moves start it as --frame draws it;\n"
      "                      the page's URL may choose deal, deals, seed, noise,\n"
      "                      face-down, hide-suits, popup and interstitial\n"
      "                      (http://127.0.0.1:PORT/?deals=1-5&popup=0.5)\n"
      "\n"
      "  --help              show this text\n"
      "  --version           show the version\n";
}

}  // namespace sim
