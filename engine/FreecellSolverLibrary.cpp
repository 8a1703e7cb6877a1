/*
 * Runs the quick solve and translates between the engine's text and the library's. The board text
 * goes through toLibraryBoardText into a new library instance; if that reports solved,
 * recordSolution walks the moves and passes each state through toPositionText. The translation
 * works line by line, choosing a rewriter by how the line starts. The helpers keep no state
 * between calls, so each solve depends only on its board text.
 */
#include "engine/FreecellSolverLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <freecell-solver/fcs_user.h>

#include "engine/LibraryInstance.h"

namespace engine {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    // getline splits at '\n' only. A '\r' left by a CR LF ending would stay in the last free-cell
    // field, where trim removes spaces only.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string foundationsLine(const std::string& line) {
  // Tokens "H-5": suit, '-', rank ('0' when empty).
  char top[4] = {'N', 'N', 'N', 'N'};  // clubs, diamonds, spades, hearts
  // A suit's index here is its slot in top, so "H-5 C-0 D-A S-2" becomes "NC AD 2S 5H". A suit
  // that is absent keeps 'N'.
  const std::string suits = "CDSH";
  for (const auto& word : splitWords(line.substr(line.find(':') + 1))) {
    if (word.size() != 3 || word[1] != '-') continue;
    const auto k = suits.find(word[0]);
    if (k != std::string::npos && word[2] != '0') top[k] = word[2];
  }
  char out[40];
  std::snprintf(out, sizeof out, "Foundations: %cC %cD %cS %cH", top[0], top[1], top[2], top[3]);
  return out;
}

std::string freeCellsLine(const std::string& line) {
  // Four fields of four characters after the colon, blank when the cell is empty.
  const std::string fields = line.substr(line.find(':') + 1);
  std::string out = "Freecells:";
  for (std::size_t k = 0; k < 4; ++k) {
    // Cutting by width keeps each card in its own cell; splitting into words would shift a card
    // left past a blank cell. A short line leaves the remaining cells empty.
    std::string cellText = k * 4 < fields.size() ? trim(fields.substr(k * 4, 4)) : "";
    if (cellText.size() != 2) cellText = "NO";
    char cell[8];
    std::snprintf(cell, sizeof cell, "%3s", cellText.c_str());
    out += cell;
  }
  return out;
}

std::string columnLine(int index, const std::string& line) {
  const auto colon = line.find(':');
  const auto cards = colon == std::string::npos ? std::vector<std::string>{} : splitWords(line.substr(colon + 1));
  char head[24];
  // Seven cards in the first column give "0( 7): " before the cards.
  std::snprintf(head, sizeof head, "%d(%2d): ", index, static_cast<int>(cards.size()));
  std::string out = head;
  for (std::size_t i = 0; i < cards.size(); ++i) out += (i ? " " : "") + cards[i];
  return out;
}

}  // namespace

std::string toLibraryBoardText(const std::string& boardText) {
  std::string out;
  for (const auto& line : splitLines(boardText)) {
    if (startsWith(line, "Freecells:")) {
      std::string cells = "Freecells:";
      // Skips the ten characters of "Freecells:", so "Freecells: NO 5H NO NO" becomes "Freecells:-
      // 5H - - ".
      for (const auto& word : splitWords(line.substr(10))) cells += (word == "NO" ? "-" : word) + " ";
      out += cells;
    } else {
      out += line;
    }
    out += '\n';
  }
  return out;
}

std::string toPositionText(const std::string& libraryState) {
  std::string out;
  int column = 0;
  for (const auto& line : splitLines(libraryState)) {
    if (startsWith(line, "Foundations:")) {
      out += foundationsLine(line) + "\r\n";
    } else if (startsWith(line, "Freecells:")) {
      // Columns are numbered from 0 in order of appearance, and blank ones count too, since they
      // still start with ':'. Lines past the eighth are dropped.
      out += freeCellsLine(line) + "\r\n";
    } else if (!line.empty() && line.front() == ':' && column < 8) {
      out += columnLine(column++, line) + "\r\n";
    }
  }
  return out;
}

int FreecellSolverLibrary::Solve(const std::string& boardText, Solution& out) {
  // Cleared first, so every unsolved return leaves an empty solution.
  out = Solution{};
  LibraryInstance solver = newLibraryInstance();
  if (!solver) return FCS_STATE_NOT_BEGAN_YET;

  char* orderError = nullptr;
  freecell_solver_user_set_tests_order(solver.get(), kTestsOrder, &orderError);
  // The library allocates the error text and the caller frees it; freeing null does nothing.
  std::free(orderError);
  freecell_solver_user_limit_iterations_long(solver.get(), kMaxIterations);

  const int result = freecell_solver_user_solve_board(solver.get(), toLibraryBoardText(boardText).c_str());
  if (result != FCS_STATE_WAS_SOLVED) return result;
  // The moves are read from the instance, so they are copied before it is freed on return.
  recordSolution(solver.get(), out);
  return kSolveSolved;
}

}  // namespace engine
