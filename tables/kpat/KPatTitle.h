#pragma once
// What KPatience's window title tells: the game shown and its deal, as in
// "Freecell - 617 — KPatience" (the title bar) or "Freecell - 617" (the window's name).
// Plain C++.

#include <cstdint>
#include <optional>
#include <string>

namespace kpat {

struct KPatTitle {
  std::string game;                   // "" when the title names no game
  std::optional<std::uint32_t> deal;  // the deal number after the game's name
};

// Reads a window title, which comes from another program: anything else than a game's
// name, " - " and a deal number of 1 to 2147483647 leaves the parts it cannot read
// empty.
KPatTitle readKPatTitle(const std::string& title);

// True when `game` is FreeCell's name as the title gives it, in any case.
bool isFreecell(const std::string& game);

}  // namespace kpat
