#pragma once
// Boards for engine tests and benchmarks: tables shaped as the screen reader leaves
// them (one card per free cell and foundation, 18 slots a column, every slot with
// its aiming point for a game area at kOriginX, kOriginY), and the classic numbered deals.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "gamescreen/MainType.h"

namespace enginetest {

constexpr int kOriginX = 180;
constexpr int kOriginY = 120;

using Columns = std::vector<std::vector<std::string>>;  // card texts, top of each column first

engine::Point columnAim(int column, int slot);
engine::Point freeCellAim(int cell);
engine::Point foundationAim(int pile);

// An empty table: every slot an empty card with its aiming point.
gamescreen::mainType emptyTable();
// Writes a card text ("7C", ".C", "..") into a slot.
void put(gamescreen::card& slot, const std::string& text);
// An empty table with these columns dealt (at most 8 columns, 18 cards each).
gamescreen::mainType tableWith(const Columns& columns);
// The screen table that shows a solution position (foundations in the solver's order,
// columns deepest card first).
gamescreen::mainType tableShowing(const gamescreen::mainType& position);

// Deal `number` of the classic numbered deals: 8 columns, the first four of 7 cards.
Columns microsoftDeal(unsigned number);

}  // namespace enginetest
