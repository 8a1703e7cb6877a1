#include "tables/xpat2/TableReader.h"

#include <algorithm>

#include "tables/kpat/CardIndex.h"
#include "tables/kpat/FullDeckCheck.h"
#include "tables/xpat2/Geometry.h"
#include "tables/xpat2/TableLayout.h"

namespace xpat2 {

namespace {

gamescreen::card cardAt(int number, int left, int top, int shownHeight) {
  gamescreen::card c;
  kpat::nameCard(c, number);
  c.x = left + kCardWidth / 2;
  c.y = top + shownHeight / 2;
  return c;
}

// One card or none on a pile of the top row; false when the pile shows something else.
bool readTopPile(const platform::PixelView& picture, const FaceStrips& faces, const kpat::PileSpan& pile,
                 gamescreen::Pile& out) {
  const StripMatch m = faces.match(picture, pile.left, pile.top);
  if (m.card >= 0) out.push_back(cardAt(m.card, pile.left, pile.top, kCardHeight));
  return m.card >= 0 || m.plain;
}

}  // namespace

const char* const kColumnCutFailure = "a column runs past the bottom of the game's window; make the window taller";

int heightShowingLongestColumn(const kpat::TableLayout& layout) {
  int top = 0;
  for (const kpat::PileSpan& pile : layout.columns) top = std::max(top, pile.top);
  return top + (kLongestColumn - 1) * kColumnStep + kCardHeight + kColumnStep;
}

kpat::TableRead readTable(const platform::PixelView& picture, const FaceStrips& faces) {
  kpat::TableRead read;
  read.layout = findTableLayout(picture, &read.failure);
  if (!read.layout) return read;
  if (faces.empty()) {
    read.failure = "the card faces are not learnt yet";
    return read;
  }
  const kpat::TableLayout& layout = *read.layout;
  for (int k = 0; k < 4; ++k) {
    if (!readTopPile(picture, faces, layout.freeCells[k], read.board.freeCells[k]) ||
        !readTopPile(picture, faces, layout.foundations[k], read.board.foundations[k])) {
      read.failure = "a card in the top row could not be read";
      return read;
    }
  }
  for (int c = 0; c < 8; ++c) {
    const kpat::PileSpan& pile = layout.columns[c];
    gamescreen::Pile& column = read.board.columns[c];
    // Cards follow one another a step apart; below the last one's strip lies the rest
    // of its face, which matches no strip.
    for (int top = pile.top;; top += kColumnStep) {
      const StripMatch m = faces.match(picture, pile.left, top);
      if (m.card < 0) {
        if (column.empty() && !m.plain) {
          read.failure = "a card in a column could not be read";
          return read;
        }
        break;
      }
      column.push_back(cardAt(m.card, pile.left, top, kColumnStep));
    }
    if (!column.empty()) {
      // The game does not squeeze a long column: it runs on below the window's
      // bottom, where no card can be read.
      if (column.back().y - kColumnStep / 2 + kCardHeight > picture.height()) {
        read.failure = kColumnCutFailure;
        read.windowHeightWanted = heightShowingLongestColumn(layout);
        return read;
      }
      gamescreen::card& last = column.back();
      last.y = last.y - kColumnStep / 2 + kCardHeight / 2;
    }
  }
  read.failure = kpat::findInconsistency(read.board);
  read.ok = read.failure.empty();
  return read;
}

}  // namespace xpat2
