#pragma once
// Plays a deal to its end through page clicks, the way the assistant clicks: the
// solver package's command-line solver gives the moves, each move becomes a click
// on its card (a sequence is picked up by its deepest card, 20 pixels a card above
// the last card's rank box centre) and a click on its destination, or a double
// click on the card for a move to the foundations.

#include <cstdio>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "AimPoints.h"
#include "sim/game/Session.h"

namespace simtest {

struct SolverMove {
  enum class Kind { ColumnToColumn, ColumnToCell, CellToColumn, CellToCell, ColumnHome, CellHome } kind;
  int from = 0;
  int to = 0;
  int count = 1;
};

inline bool runCommand(const std::string& command, std::string& out) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return false;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe.get())) out += buf;
  return true;
}

// The solution of a deal in the solver's verbose wording; empty when the tools are
// missing or the text has a line this parser does not know.
inline std::vector<SolverMove> solveDeal(std::uint32_t deal) {
  std::string text;
  if (!runCommand("FREECELL_SOLVER_QUIET=1 make-microsoft-freecell-board -t " + std::to_string(deal) +
                      " | FREECELL_SOLVER_QUIET=1 fc-solve -m 2>/dev/null",
                  text))
    return {};
  std::vector<SolverMove> moves;
  const std::regex many(R"(Move (\d+) cards from stack (\d+) to stack (\d+))");
  const std::regex stackStack(R"(Move a card from stack (\d+) to stack (\d+))");
  const std::regex stackCell(R"(Move a card from stack (\d+) to freecell (\d+))");
  const std::regex cellStack(R"(Move a card from freecell (\d+) to stack (\d+))");
  const std::regex cellCell(R"(Move a card from freecell (\d+) to freecell (\d+))");
  const std::regex stackHome(R"(Move a card from stack (\d+) to the foundations)");
  const std::regex cellHome(R"(Move a card from freecell (\d+) to the foundations)");
  std::smatch m;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.rfind("Move ", 0) != 0) continue;
    auto n = [&](int i) { return std::stoi(m[i].str()); };
    using K = SolverMove::Kind;
    if (std::regex_match(line, m, many)) moves.push_back({K::ColumnToColumn, n(2), n(3), n(1)});
    else if (std::regex_match(line, m, stackStack)) moves.push_back({K::ColumnToColumn, n(1), n(2), 1});
    else if (std::regex_match(line, m, stackCell)) moves.push_back({K::ColumnToCell, n(1), n(2), 1});
    else if (std::regex_match(line, m, cellStack)) moves.push_back({K::CellToColumn, n(1), n(2), 1});
    else if (std::regex_match(line, m, cellCell)) moves.push_back({K::CellToCell, n(1), n(2), 1});
    else if (std::regex_match(line, m, stackHome)) moves.push_back({K::ColumnHome, n(1), 0, 1});
    else if (std::regex_match(line, m, cellHome)) moves.push_back({K::CellHome, n(1), 0, 1});
    else return {};
  }
  return moves;
}

// Presses at a page point: a single click, or a double click (two presses, the
// second reported as the double click).
using Clicker = std::function<void(sim::Point p, bool isDouble)>;

// Plays the moves through `click`; a move the table refuses stops the play and
// answers its index; all played answers -1. Every click is shifted by up to 3
// pixels the way the assistant's random clicking point is.
inline int playMoves(const sim::Session& s, const std::vector<SolverMove>& moves, const Clicker& click) {
  static const int offsets[4][2] = {{-3, -3}, {2, 2}, {-3, 2}, {2, -3}};
  int turn = 0;
  auto jittered = [&](sim::Point p, bool dbl) {
    const auto* o = offsets[turn++ % 4];
    click({p.x + o[0], p.y + o[1]}, dbl);
  };
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const SolverMove& m = moves[i];
    const int before = s.moves();
    using K = SolverMove::Kind;
    sim::Point from = m.kind == K::CellToColumn || m.kind == K::CellToCell || m.kind == K::CellHome
                          ? sim::freeCellRankBox(m.from).centre()
                          : columnPoint(s, m.from);
    from.y -= (m.count - 1) * 20;
    const bool home = m.kind == K::ColumnHome || m.kind == K::CellHome;
    int suit = 0;
    if (home) {
      const auto& card = m.kind == K::CellHome ? *s.table().freeCell(m.from) : s.table().column(m.from).back();
      suit = sim::suitIndex(card.suit);
    }
    jittered(from, home);
    if (home) {
      jittered(sim::foundationRankBox(suit).centre(), false);
    } else if (m.kind == K::ColumnToCell || m.kind == K::CellToCell) {
      jittered(sim::freeCellRankBox(m.to).centre(), false);
    } else {
      jittered(columnPoint(s, m.to), false);
    }
    if (s.moves() != before + 1) return static_cast<int>(i);
  }
  return -1;
}

// playMoves with presses straight into the session at time `now`.
inline int playByClicks(sim::Session& s, const std::vector<SolverMove>& moves, std::uint64_t now) {
  return playMoves(s, moves, [&s, now](sim::Point p, bool dbl) {
    s.press(p.x, p.y, now);
    if (dbl) s.doublePress(p.x, p.y, now);
  });
}

}  // namespace simtest
