#pragma once
// A plain description of one page of the stand-in game: what the renderer draws.
// The game model fills it; the renderer turns it into pixels.

#include <array>
#include <cstdint>
#include <vector>

#include "sim/render/Layout.h"

namespace sim {

// One card as drawn. rank 0 means "no card" (an empty free cell or foundation).
struct SceneCard {
  int rank = 0;      // 1 = ace .. 13 = king
  char suit = 'S';   // 'S', 'H', 'C' or 'D'
  bool faceUp = true;
  bool operator==(const SceneCard&) const = default;
};

// The selected cards: a free-cell card, or a column's cards from firstSlot down.
struct SceneSelection {
  enum class Kind { None, Column, FreeCell };
  Kind kind = Kind::None;
  int index = -1;
  int firstSlot = 0;
  bool operator==(const SceneSelection&) const = default;
};

struct Scene {
  Screen screen = Screen::Table;

  // Table contents (used on Screen::Table).
  std::array<SceneCard, kCells> freeCells{};
  std::array<SceneCard, kCells> foundations{};  // top card of each pile, spades hearts clubs diamonds
  std::array<std::vector<SceneCard>, kColumns> columns{};
  SceneSelection selection{};
  // suitCovered[c][i]: the suit corner of the card at column c, slot i is covered for
  // this frame (as by a passing animation).
  std::array<std::array<bool, kSlots>, kColumns> suitCovered{};
  bool popupShown = false;  // the small pop-up with its OK button
  // Cards sliding to their place, drawn above the table: the first with its top-left
  // corner at flyingAt, each further card one column slot lower.
  std::vector<SceneCard> flying;
  Point flyingAt{};

  bool bonusShown = false;    // score screen: the blue bonus button
  bool backToGame = false;    // interstitial: BACK TO GAME instead of CONTINUE GAME
  bool homeIconShown = true;  // the site's home icon; off on the interstitial
  Button highlighted = Button::None;  // the button under the mouse, drawn in its highlighted look

  // Informational numbers shown beside the table and on the score screen.
  int dealNumber = 0;
  int moves = 0;
  int gamesWon = 0;
  int gamesPlayed = 0;

  // Every pixel channel is jittered by up to +-noise (0 = none), from noiseSeed.
  int noise = 0;
  std::uint32_t noiseSeed = 1;
};

}  // namespace sim
