#pragma once
// The classic Microsoft deals as the tests expect KPatience to show them.

#include <cstdint>
#include <string>

#include "gamescreen/MainType.h"

namespace kpattest {

// Parses the columns that make-microsoft-freecell-board prints ("10C" for the ten).
// Cards that cannot be parsed make the board empty.
gamescreen::mainType parseDealText(const std::string& text);

// Deal `number` from make-microsoft-freecell-board; an empty board when the tool fails.
gamescreen::mainType microsoftDeal(int number);

// Deal `number` as the program's own dealer deals it, without the tool.
gamescreen::mainType dealtBoard(std::uint32_t number);

// Moves home what an autodrop takes at the deal: a column's last card when it is next
// on its foundation and either an ace or two, or both foundations of the other
// colour hold the rank below it. Foundations get one card each, the top one, in the
// order the cards went home.
void autodrop(gamescreen::mainType& board);

// The board as text that ignores which foundation or free cell a card lies in.
std::string canonical(const gamescreen::mainType& board);

}  // namespace kpattest
