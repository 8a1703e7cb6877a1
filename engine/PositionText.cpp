#include "engine/PositionText.h"

#include <algorithm>

namespace engine {

namespace {

// Walks the character pairs after the ':' at `colon` until a line feed is the
// current or the next character (or the text ends). Returns where the walk stopped.
template <typename F>
std::size_t walkPairs(const std::string& s, std::size_t colon, F onPair) {
  std::size_t i = colon + 1;
  while (i + 1 < s.size() && s[i] != '\n' && s[i + 1] != '\n') {
    onPair(s[i], s[i + 1]);
    i += 2;
  }
  return i;
}

gamescreen::card makeCard(char rank, char suit) {
  gamescreen::card c;
  c.rank = rank;
  c.suit = suit;
  return c;
}

// Fills up to four piles, one pair each; a pair starting with 'N' leaves its pile empty.
std::size_t walkFourPiles(const std::string& s, std::size_t colon, std::array<gamescreen::Pile, 4>& piles) {
  std::size_t pile = 0;
  return walkPairs(s, colon, [&](char a, char b) {
    if (pile < piles.size() && a != 'N') piles[pile].push_back(makeCard(a, b));
    ++pile;
  });
}

}  // namespace

gamescreen::mainType parsePositionText(const std::string& text) {
  std::string s = text;
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());

  gamescreen::mainType board;
  std::size_t colon = s.find(':');
  if (colon == std::string::npos) return board;
  std::size_t lineEnd = walkFourPiles(s, colon, board.foundations);

  colon = s.find(':', lineEnd);
  if (colon == std::string::npos) return board;
  lineEnd = walkFourPiles(s, colon, board.freeCells);

  for (auto& column : board.columns) {
    colon = s.find(':', lineEnd);
    if (colon == std::string::npos) break;
    lineEnd = walkPairs(s, colon, [&](char a, char b) {
      if (a != 'N') column.push_back(makeCard(a, b));
    });
  }
  return board;
}

}  // namespace engine
