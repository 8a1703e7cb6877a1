#include "tables/aisleriot/TableLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

namespace aisleriot {

namespace {

struct Run {
  int left = 0;
  int right = 0;  // inclusive
  int width() const { return right - left + 1; }
};

bool felt(int r, int g, int b) { return r < 40 && g > 50 && g < 110 && b < 45 && g - r > 40; }

bool near(platform::Colour c, int r, int g, int b, int tolerance) {
  return std::abs(platform::redOf(c) - r) <= tolerance && std::abs(platform::greenOf(c) - g) <= tolerance &&
         std::abs(platform::blueOf(c) - b) <= tolerance;
}

// The stretches of row y that are not felt and are as wide as a pile could be: the
// window manager's frame and the felt's grain are left out.
std::vector<Run> runsOff(const platform::PixelView& picture, int y) {
  std::vector<Run> runs;
  const int narrowest = picture.width() / 20;
  auto add = [&](int left, int right) {
    if (right - left + 1 >= narrowest) runs.push_back({left, right});
  };
  if (y < 0 || y >= picture.height()) {  // off the picture reads black, which is no felt
    if (picture.width() > 0) add(0, picture.width() - 1);
    return runs;
  }
  int start = -1;
  const std::uint8_t* row = picture.row(y);
  for (int x = 0; x < picture.width(); ++x) {
    const bool isFelt = felt(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    if (!isFelt && start < 0) start = x;
    if (isFelt && start >= 0) {
      add(start, x - 1);
      start = -1;
    }
  }
  if (start >= 0) add(start, picture.width() - 1);
  return runs;
}

// Eight stretches as wide as piles: a row through one row of the table's piles. A
// stretch reaching the picture's edge is no pile (the felt has a margin there) but
// the menu bar or a frame.
bool throughPiles(const std::vector<Run>& runs, int pictureWidth) {
  return runs.size() == 8 && runs.front().left > 0 && runs.back().right < pictureWidth - 1;
}

// The first row at or below `from` that runs through eight piles, or -1.
int firstPileRow(const platform::PixelView& picture, int from) {
  for (int y = std::max(0, from); y < picture.height(); ++y)
    if (throughPiles(runsOff(picture, y), picture.width())) return y;
  return -1;
}

// The stretch of column x around row y that is not felt: [top, bottom].
std::pair<int, int> spanOff(const platform::PixelView& picture, int x, int y) {
  int top = y, bottom = y;
  while (top > 0 && !isFelt(picture.pixel(x, top - 1))) --top;
  while (bottom + 1 < picture.height() && !isFelt(picture.pixel(x, bottom + 1))) ++bottom;
  return {top, bottom};
}

// One pile of a row as seen on row y: a card, or an empty slot, which the game draws
// a little inside the place of a card.
struct Seen {
  Run run;
  bool slot = false;
  int top = 0, bottom = 0;  // what shows down the pile's middle
};

std::vector<Seen> seeRow(const platform::PixelView& picture, int y) {
  std::vector<Seen> seen;
  for (const Run& r : runsOff(picture, y)) {
    Seen s;
    s.run = r;
    s.slot = isSlot(picture.pixel(r.left + r.width() / 8, y)) && isSlot(picture.pixel(r.left + r.width() / 2, y));
    std::tie(s.top, s.bottom) = spanOff(picture, r.left + r.width() / 2, y);
    seen.push_back(s);
  }
  return seen;
}

}  // namespace

bool isFelt(platform::Colour c) { return felt(platform::redOf(c), platform::greenOf(c), platform::blueOf(c)); }

bool isSlot(platform::Colour c) { return near(c, 87, 129, 50, 24); }

std::optional<TableLayout> findTableLayout(const platform::PixelView& picture, std::string* why) {
  auto fail = [&](const char* text) -> std::optional<TableLayout> {
    if (why) *why = text;
    return std::nullopt;
  };
  const int topRowStart = firstPileRow(picture, 0);
  if (topRowStart < 0) return fail("no table of eight piles shows on the felt");
  int topRowEnd = topRowStart;
  while (topRowEnd + 1 < picture.height() && throughPiles(runsOff(picture, topRowEnd + 1), picture.width()))
    ++topRowEnd;
  const std::vector<Seen> top = seeRow(picture, (topRowStart + topRowEnd) / 2);
  const int columnsStart = firstPileRow(picture, topRowEnd + 2);
  if (columnsStart < 0) return fail("the table's columns do not show");
  // A little below the tops, past the cards' rounded corners.
  const std::vector<Seen> columns = seeRow(picture, columnsStart + (topRowEnd - topRowStart) / 10);
  if (top.size() != 8 || columns.size() != 8) return fail("the table's piles are not where they belong");

  // The card size from any card; the slots' margin from the difference.
  int cardWidth = 0, slotWidth = 0, cardHeight = 0, slotHeight = 0;
  for (const auto* row : {&top, &columns})
    for (const Seen& s : *row) {
      if (s.slot) {
        slotWidth = std::max(slotWidth, s.run.width());
        if (row == &top) slotHeight = std::max(slotHeight, s.bottom - s.top + 1);
      } else {
        cardWidth = std::max(cardWidth, s.run.width());
        if (row == &top) cardHeight = std::max(cardHeight, s.bottom - s.top + 1);
      }
    }
  if (cardWidth == 0) return fail("no card shows on the table");
  const int margin = slotWidth > 0 ? (cardWidth - slotWidth) / 2 : 0;
  if (margin < 0 || margin > cardWidth / 10) return fail("the piles are not all of one size");
  if (cardHeight == 0) cardHeight = slotHeight + 2 * margin;
  if (cardHeight < cardWidth || cardHeight > 2 * cardWidth) return fail("the cards do not have a card's shape");

  TableLayout layout;
  layout.cardHeight = cardHeight;
  layout.piles.cardWidth = cardWidth;
  auto place = [&](const Seen& s) {
    kpat::PileSpan span;
    const int inset = s.slot ? margin : 0;
    span.left = s.run.left - inset;
    span.top = s.top - inset;
    span.bottom = s.bottom + inset;
    return span;
  };
  for (int k = 0; k < 4; ++k) {
    layout.piles.freeCells[k] = place(top[k]);
    layout.piles.foundations[k] = place(top[4 + k]);
  }
  // A long column may reach the felt's bottom edge, where the window's status bar
  // follows with no felt between: a column ends with the felt, as seen between the
  // first two columns.
  const int gapX = (columns[0].run.right + columns[1].run.left) / 2;
  int feltBottom = columnsStart;
  while (feltBottom + 1 < picture.height() && isFelt(picture.pixel(gapX, feltBottom + 1))) ++feltBottom;
  layout.feltBottom = feltBottom;
  for (int c = 0; c < 8; ++c) {
    layout.piles.columns[c] = place(columns[c]);
    layout.piles.columns[c].bottom = std::min(layout.piles.columns[c].bottom, feltBottom);
  }
  for (const auto& span : layout.piles.columns)
    if (span.bottom - span.top + 1 < cardHeight - 2) return fail("a column is shorter than a card");
  return layout;
}

}  // namespace aisleriot
