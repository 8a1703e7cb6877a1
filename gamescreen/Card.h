#pragma once
// One slot of the FreeCell table as the screen reader saw it.

namespace gamescreen {

class card {
 public:
  virtual ~card() = default;

  unsigned char suitGuessed = 0;  // 1 when the suit was deduced, not read
  unsigned char backShown = 0;    // 1 when the slot shows a card back
  int colour = 0;                 // rank glyph colour: 0 none, 1 dark, 2 red
  char suit = '.';                // 'S', 'H', 'C', 'D' or '.'
  char rank = '.';                // 'A', '2'..'9', 'T', 'J', 'Q', 'K' or '.'
  int x = -1;                     // aiming point in game-window image coordinates
  int y = -1;

  // A = 1, 2..9, T = 10, J = 11, Q = 12, K = 13; anything else 0.
  int rankValue() const { return rankValueOf(rank); }
  // Both rank and suit unknown: an empty or unreadable slot.
  bool isEmpty() const { return rank == '.' && suit == '.'; }

  static int rankValueOf(char rank);
};

}  // namespace gamescreen
