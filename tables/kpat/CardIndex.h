#pragma once
// The 52 cards numbered 0..51: suit (clubs, diamonds, hearts, spades) times 13 plus
// rank - 1. Deck templates and the table reader share this order.

#include "gamescreen/Card.h"

namespace kpat {

constexpr int kCards = 52;
constexpr char kSuits[4] = {'C', 'D', 'H', 'S'};
constexpr char kRanks[13] = {'A', '2', '3', '4', '5', '6', '7', '8', '9', 'T', 'J', 'Q', 'K'};

constexpr int cardIndex(int suit, int rank) { return suit * 13 + rank - 1; }
constexpr char suitOf(int index) { return kSuits[index / 13]; }
constexpr char rankOf(int index) { return kRanks[index % 13]; }

// Gives `c` the rank, suit and colour (1 black, 2 red) of card `index`.
inline void nameCard(gamescreen::card& c, int index) {
  c.suit = suitOf(index);
  c.rank = rankOf(index);
  c.colour = (c.suit == 'D' || c.suit == 'H') ? 2 : 1;
}

// The index of card `c`, or -1 when it is no card (an empty slot, an unread suit).
inline int cardNumber(const gamescreen::card& c) {
  for (int s = 0; s < 4; ++s)
    if (kSuits[s] == c.suit && c.rankValue() > 0) return cardIndex(s, c.rankValue());
  return -1;
}

}  // namespace kpat
