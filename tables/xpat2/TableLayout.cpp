#include "tables/xpat2/TableLayout.h"

#include "tables/xpat2/Geometry.h"

namespace xpat2 {

namespace {

// Card and pile outlines are drawn in pure black.
bool isBlack(platform::Colour c) { return platform::redOf(c) < 40 && platform::greenOf(c) < 40 && platform::blueOf(c) < 40; }

// The straight part of a card's top edge starts this far right of its left edge and
// is at least this long (the corners are rounded).
constexpr int kTopEdgeInset = 7;
constexpr int kTopEdgeMin = 60;
constexpr int kTopEdgeMax = 70;
// Rows of a pile's side edges that are straight, from the pile's top.
constexpr int kSideFrom = 12;
constexpr int kSideTo = 110;

bool hasSides(const platform::PixelView& p, int left, int top) {
  for (int y = top + kSideFrom; y <= top + kSideTo; y += 7)
    if (!isBlack(p.pixel(left, y)) || !isBlack(p.pixel(left + kCardWidth - 1, y))) return false;
  return true;
}

bool hasTopEdge(const platform::PixelView& p, int left, int top) {
  for (int x = left + kTopEdgeInset; x < left + kTopEdgeInset + kTopEdgeMin; x += 4)
    if (!isBlack(p.pixel(x, top))) return false;
  return true;
}

bool isPile(const platform::PixelView& p, int left, int top) { return hasTopEdge(p, left, top) && hasSides(p, left, top); }

}  // namespace

std::optional<kpat::TableLayout> findTableLayout(const platform::PixelView& picture, std::string* why) {
  // The first free cell is the first pile outline met reading the picture row by row:
  // a black run as long as a card's top edge, with the card's sides below it.
  for (int y = 0; y + kCardHeight <= picture.height(); ++y) {
    int run = 0;
    for (int x = 0; x <= picture.width(); ++x) {
      if (x < picture.width() && isBlack(picture.pixel(x, y))) {
        ++run;
        continue;
      }
      const int left = x - run - kTopEdgeInset;
      const bool edgeLength = run >= kTopEdgeMin && run <= kTopEdgeMax;
      run = 0;
      if (!edgeLength || left < 0 || !isPile(picture, left, y)) continue;
      if (left + 8 * kPileStep - (kPileStep - kCardWidth) > picture.width()) break;
      bool topRow = true;
      for (int k = 1; k < 8 && topRow; ++k) topRow = isPile(picture, left + k * kPileStep, y);
      if (!topRow) continue;
      kpat::TableLayout layout;
      layout.cardWidth = kCardWidth;
      for (int k = 0; k < 4; ++k) {
        layout.freeCells[k] = {left + k * kPileStep, y, y + kCardHeight - 1};
        layout.foundations[k] = {left + (4 + k) * kPileStep, y, y + kCardHeight - 1};
      }
      const int columnsTop = y + kColumnsBelowTopRow;
      for (int c = 0; c < 8; ++c) layout.columns[c] = {left + c * kPileStep, columnsTop, columnsTop + kCardHeight - 1};
      return layout;
    }
  }
  if (why) *why = "no row of eight piles of xpat2's FreeCell was found";
  return std::nullopt;
}

}  // namespace xpat2
