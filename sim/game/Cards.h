#pragma once
// Playing cards of the stand-in table: rank 1 (ace) to 13 (king), four suits.
// The suit order is the order of the foundation piles on the table, left to right.

#include <string>

namespace sim {

enum class Suit { Spades = 0, Hearts = 1, Clubs = 2, Diamonds = 3 };

struct Card {
  int rank = 0;  // 1 = ace ... 13 = king; 0 only in a default-constructed card
  Suit suit = Suit::Spades;
  bool faceUp = true;
  bool operator==(const Card&) const = default;
};

inline bool isRed(Suit s) { return s == Suit::Hearts || s == Suit::Diamonds; }
inline int suitIndex(Suit s) { return static_cast<int>(s); }

// 'A', '2'..'9', 'T', 'J', 'Q', 'K'; '.' for anything else.
char rankLetter(int rank);
// 'S', 'H', 'C', 'D'.
char suitLetter(Suit s);
// Two characters, rank then suit (e.g. "TS"); a face-down card is "##".
std::string cardText(const Card& c);

}  // namespace sim
