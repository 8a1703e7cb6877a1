/*
 * Builds the boards that the tests expect and turns boards into text for comparing. A deal comes
 * either from the external tool, whose output is parsed, or from the program's own dealer. The
 * autodrop is then played on that board in place, and the canonical text of the result is set
 * against that of the board read from a picture. A deal that fails to parse comes back as an empty
 * board, so callers should check the card count first.
 */
#include "tests/kpat/MicrosoftDeal.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "gamescreen/MicrosoftDeal.h"

namespace kpattest {

using gamescreen::card;
using gamescreen::mainType;

gamescreen::mainType parseDealText(const std::string& text) {
  mainType board;
  std::istringstream lines(text);
  std::string line;
  int column = 0;
  while (std::getline(lines, line) && column < 8) {
    std::istringstream words(line);
    std::string word;
    bool any = false;
    while (words >> word) {
      card c;
      c.suit = word.back();
      const std::string rank = word.substr(0, word.size() - 1);
      // Ranks are held as one character, so 10C becomes T and C. Any other length becomes a
      // question mark, to be refused on the next line.
      c.rank = rank == "10" ? 'T' : rank.size() == 1 ? rank[0] : '?';
      if (c.rankValue() == 0 || std::string("CDHS").find(c.suit) == std::string::npos) return {};
      board.columns[column].push_back(c);
      any = true;
    }
    // Blank lines do not use up a column.
    if (any) ++column;
  }
  if (column != 8) return {};
  return board;
}

mainType microsoftDeal(int number) {
  const std::string command = "make-microsoft-freecell-board " + std::to_string(number);
  // The deleter closes the pipe on each way out; unique_ptr does not call it for a null pipe.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) text += buffer;
  return parseDealText(text);
}

mainType dealtBoard(std::uint32_t number) {
  mainType board;
  const auto columns = gamescreen::microsoftDealCards(number);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    for (int k : columns[i]) {
      card c;
      // Four cards in a row share a rank: 5 gives rank 1 and suit 1, the two of diamonds.
      c.rank = "A23456789TJQK"[k / 4];
      c.suit = "CDHS"[k % 4];
      board.columns[i].push_back(c);
    }
  }
  return board;
}

void autodrop(mainType& board) {
  std::map<char, int> home{{'C', 0}, {'D', 0}, {'H', 0}, {'S', 0}};
  std::vector<card> order;
  auto red = [](char s) { return s == 'D' || s == 'H'; };
  // Passes repeat until one moves nothing, since a card sent home may free one in a column already
  // passed.
  for (bool moved = true; moved;) {
    moved = false;
    for (auto& column : board.columns) {
      if (column.empty()) continue;
      const card c = column.back();
      const int r = c.rankValue();
      if (home[c.suit] != r - 1) continue;
      bool safe = r <= 2;
      if (!safe) {
        safe = true;
        // A black five goes only when both red suits have reached four.
        for (auto& [suit, top] : home)
          if (red(suit) != red(c.suit) && top < r - 1) safe = false;
      }
      if (!safe) continue;
      home[c.suit] = r;
      column.pop_back();
      // A suit keeps just its newest card, placed last: AS, AH, 2S leaves AH, 2S.
      std::erase_if(order, [&](const card& o) { return o.suit == c.suit; });
      order.push_back(c);
      moved = true;
    }
  }
  for (std::size_t i = 0; i < order.size() && i < 4; ++i) board.foundations[i] = {order[i]};
}

std::string canonical(const mainType& board) {
  auto text = [](const card& c) { return std::string{c.rank, c.suit}; };
  std::vector<std::string> foundations, cells;
  for (const auto& pile : board.foundations)
    for (const auto& c : pile) foundations.push_back(text(c));
  for (const auto& pile : board.freeCells)
    for (const auto& c : pile) cells.push_back(text(c));
  // Sorting hides which pile a card lies in; columns keep their order.
  std::sort(foundations.begin(), foundations.end());
  std::sort(cells.begin(), cells.end());
  std::string out = "foundations:";
  for (const auto& f : foundations) out += " " + f;
  out += "\ncells:";
  for (const auto& c : cells) out += " " + c;
  out += "\n";
  for (const auto& column : board.columns) {
    for (const auto& c : column) out += text(c) + " ";
    out += "\n";
  }
  return out;
}

}  // namespace kpattest
