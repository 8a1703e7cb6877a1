/*
 * Fills the gaps of a freshly read board in place. Remembered cards restore suits by column and
 * slot, deduction gives some of the remaining cards a suit not yet in use, and column repair swaps
 * cards around unreadable slots. Each suit written counts as present when the next card is
 * checked, so the result depends on the column-by-column order of the loops.
 */
#include "gamescreen/BoardAmend.h"

#include <array>
#include <string>
#include <utility>

namespace gamescreen {

namespace {

std::string cardText(const card& c) { return std::string{c.rank, c.suit}; }

bool onBoardOrPlayed(const mainType& board, const std::string& text) {
  return board.containsCard(text) || board.foundationHolds(text);
}

bool isRedSuit(char suit) { return suit == 'H' || suit == 'D'; }
bool isDarkSuit(char suit) { return suit == 'S' || suit == 'C'; }

// The pointer leads into the vector and is good only until the next push_back, which the caller
// does only when nothing was found.
cardMemoryEntry* findRecord(cardMemory& memory, int column, int slot) {
  for (cardMemoryEntry& e : memory)
    if (e.column == column && e.slot == slot) return &e;
  return nullptr;
}

// Suit candidates in the order they are tried; the last one not on the board wins.
struct SuitOrder {
  std::array<char, 2> dark;
  std::array<char, 2> red;
};

SuitOrder suitOrderForMode(int mode) {
  switch (mode) {
    case 1: return {{'C', 'S'}, {'D', 'H'}};
    case 2: return {{'C', 'S'}, {'H', 'D'}};
    case 3:
    case 4: return {{'S', 'C'}, {'D', 'H'}};
    default: return {{'S', 'C'}, {'H', 'D'}};
  }
}

}  // namespace

void fillInFromMemory(mainType& board, cardMemory& memory) {
  for (int c = 0; c < static_cast<int>(board.columns.size()); ++c) {
    Pile& pile = board.columns[c];
    for (int s = 0; s < static_cast<int>(pile.size()); ++s) {
      card& cd = pile[s];
      if (cd.rank != '.' && cd.suit == '.') {
        if (cardMemoryEntry* record = findRecord(memory, c, s)) {
          const card& seen = record->seen;
          // A slot that now shows a red 7 refuses a remembered 7S, because the colours differ. A
          // card lying elsewhere is refused too, so no card is restored twice.
          if (seen.suit != '.' && seen.rank == cd.rank && seen.colour == cd.colour &&
              !onBoardOrPlayed(board, cardText(seen))) {
            cd.suit = seen.suit;
          }
        } else {
          // The empty record marks the slot; the loop below fills it once a card there has both
          // rank and suit.
          memory.push_back({c, s, card{}});
        }
      }
      if (cd.rank != '.' && cd.suit != '.') {
        for (cardMemoryEntry& e : memory)
          if (e.column == c && e.slot == s) e.seen = cd;
      }
    }
  }
}

void deduceSuits(mainType& board, int mode) {
  const SuitOrder order = suitOrderForMode(mode);
  for (Pile& pile : board.columns) {
    for (card& cd : pile) {
      if (cd.rank == '.' || cd.suit != '.') continue;
      const bool red = cd.colour == 2;
      std::array<char, 2> candidates{};
      int count = 2;
      // With H as the sole candidate, a red 5 keeps '.' when 5H is already on the board or played.
      if (cd.rank == '5' && red) {
        candidates = {'H', 'H'};
        count = 1;
      } else if (cd.rank == 'A' || cd.rank == '2' || cd.rank == '4') {
        candidates = red ? order.red : order.dark;
      } else {
        continue;
      }
      // The loop runs on after a hit, so a later free candidate overwrites an earlier one. In mode
      // 1, with both black aces unread, the first tries C, then S, and becomes AS; the second
      // finds AS taken and stays AC.
      for (int i = 0; i < count; ++i) {
        const std::string text{cd.rank, candidates[i]};
        if (onBoardOrPlayed(board, text)) continue;
        cd.suit = candidates[i];
        if (text != "5H") cd.suitGuessed = 1;
      }
    }
  }
}

void repairColumns(mainType& board) {
  auto rv = [](const card& c) { return c.rankValue(); };
  for (std::size_t c = 0; c < board.columns.size(); ++c) {
    Pile& col = board.columns[c];
    for (int j = static_cast<int>(col.size()) - 1; j >= 1; --j) {
      const card& J = col[j];
      if (J.rank == '.' || col[j - 1].rank != '.') continue;
      int k = j - 2;
      while (k >= 0 && col[k].rank == '.') --k;
      if (k < 0) continue;
      const card& K = col[k];
      // A suit still '.' is neither red nor dark, so both cards need a known suit.
      const bool oppositeSuits = (isRedSuit(K.suit) && isDarkSuit(J.suit)) ||
                                 (isDarkSuit(K.suit) && isRedSuit(J.suit));
      if (rv(K) != rv(J) + 1 || !oppositeSuits) continue;
      int m = k - 1;
      while (m >= 0 && (col[m].rank == '.' || (col[m].rank == K.rank && col[m].colour == K.colour)))
        --m;
      if (m >= 0) {
        // Whole cards change places, aiming points included. Top to bottom, 4D, 9S, unreadable, 8H
        // becomes 9S, 4D, unreadable, 8H.
        std::swap(col[k], col[m]);
        continue;
      }
      // Reached only when nothing different lies above K in its own column.
      for (std::size_t i = 0; i < board.columns.size(); ++i) {
        if (i == c) continue;
        Pile& other = board.columns[i];
        if (other.size() < 2 || other[0].rank == '.' || other[1].rank == '.') continue;
        const bool sequence = rv(other[0]) == rv(other[1]) + 1 && other[0].colour != other[1].colour;
        const bool kFits = rv(K) == rv(other[1]) + 1 && K.colour != other[1].colour;
        if (sequence || kFits) continue;
        std::swap(col[k], other[0]);
        break;
      }
    }
  }
}

}  // namespace gamescreen
