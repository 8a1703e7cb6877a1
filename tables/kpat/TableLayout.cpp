#include "tables/kpat/TableLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kpat {

namespace {

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
};

// The table's green felt: green outweighs red and blue together, and red clearly.
// Card faces, ink and the translucent outlines of empty piles are not felt, nor the
// pure yellow of court cards' art, whose green equals its red. `bgr` is one pixel
// of a view.
constexpr int kFeltGreenOverRed = 20;
inline bool isFelt(const std::uint8_t* bgr) {
  const int b = bgr[0], g = bgr[1], r = bgr[2];
  // Both tests always made (&, not &&): no branch per pixel.
  return (11 * g > 10 * (b + r)) & (g > r + kFeltGreenOverRed);
}

// The box and the runs look at every fourth row only: cards are far taller than that.
constexpr int kRowStep = 4;

// Felt mask of the picture's rows that the search looks at (every kRowStep-th from
// the first): 1 where the pixel is felt.
class FeltMask {
 public:
  explicit FeltMask(const platform::PixelView& p)
      : width_(p.width()), bytes_(static_cast<std::size_t>(p.width()) * ((p.height() + kRowStep - 1) / kRowStep)) {
    for (int y = 0; y < p.height(); y += kRowStep) {
      const std::uint8_t* pixels = p.row(y);
      std::uint8_t* out = bytes_.data() + static_cast<std::size_t>(y / kRowStep) * width_;
      for (int x = 0; x < width_; ++x) out[x] = isFelt(pixels + 3 * x);
    }
  }
  // Row y, a multiple of kRowStep.
  const std::uint8_t* row(int y) const { return bytes_.data() + static_cast<std::size_t>(y / kRowStep) * width_; }

 private:
  int width_;
  std::vector<std::uint8_t> bytes_;
};

// The rows and columns where felt makes up at least a third: the table's area,
// without menus, tool bar and status bar.
Box feltBox(const FeltMask& mask, int w, int h) {
  Box box{w, h, -1, -1};
  std::vector<int> perColumn(w, 0);
  int feltRows = 0;
  for (int y = 0; y < h; y += kRowStep) {
    const std::uint8_t* row = mask.row(y);
    int n = 0;
    for (int x = 0; x < w; ++x) n += row[x];
    if (3 * n < w) continue;
    ++feltRows;
    box.top = std::min(box.top, y);
    box.bottom = y;
    for (int x = 0; x < w; ++x) perColumn[x] += row[x];
  }
  for (int x = 0; x < w; ++x)
    if (feltRows > 0 && 3 * perColumn[x] >= feltRows) {
      box.left = std::min(box.left, x);
      box.right = x;
    }
  return box;
}

struct Run {
  int x, y, length;
};

// Runs of non-felt pixels inside the box that touch neither of its sides.
std::vector<Run> cardRuns(const FeltMask& mask, const Box& box) {
  std::vector<Run> runs;
  for (int y = box.top; y <= box.bottom; y += kRowStep) {
    const std::uint8_t* row = mask.row(y);
    const std::uint8_t* end = row + box.right + 1;
    // memchr: the felt between runs is most of a row.
    for (const std::uint8_t* at = row + box.left; at < end;) {
      const auto* start = static_cast<const std::uint8_t*>(std::memchr(at, 0, end - at));
      if (!start) break;
      const auto* stop = static_cast<const std::uint8_t*>(std::memchr(start, 1, end - start));
      if (!stop) break;  // touches the box's right side
      if (start > row + box.left) runs.push_back({static_cast<int>(start - row), y, static_cast<int>(stop - start)});
      at = stop;
    }
  }
  return runs;
}

// The most common run length that could be a card's width. Empty piles' outlines
// are a few pixels narrower than a card and outnumber the cards late in a game: a
// clearly longer length that is at least a quarter as common is then the cards'.
int cardWidthOf(const std::vector<Run>& runs, int boxWidth) {
  const int maxWidth = boxWidth / 9;
  std::vector<int> hist(maxWidth + 2, 0);
  for (const Run& r : runs)
    if (r.length >= 12 && r.length <= maxWidth) ++hist[r.length];
  int best = 0;
  for (int l = 12; l <= maxWidth; ++l)
    if (hist[l] > hist[best]) best = l;
  int wider = 0;
  for (int l = best + 3; l <= maxWidth; ++l)
    if (hist[l] > hist[wider]) wider = l;
  return wider > 0 && 4 * hist[wider] >= hist[best] ? wider : best;
}

// Left edges of the piles: where many rows start a run about a card wide. Empty
// piles' outlines are drawn a little narrower than a card, so shorter runs count too.
bool cardWide(const Run& r, int cardWidth) { return 10 * r.length >= 9 * cardWidth && r.length <= cardWidth + 2; }

// The rows of piles: spans of rows where at least four runs are about a card wide.
// Gaps where card art breaks the runs are bridged, but not a row of bare felt: decks
// whose cards are wider than tall leave less than a quarter of a card's width of felt
// between the two rows. The top row of free cells and foundations comes first, then
// the columns.
std::vector<Box> pileRows(const std::vector<Run>& runs, int cardWidth, const Box& box) {
  std::vector<int> perRow(box.bottom + 1, 0);
  std::vector<bool> bare(box.bottom + 1, true);
  for (const Run& r : runs) {
    bare[r.y] = false;
    if (cardWide(r, cardWidth)) ++perRow[r.y];
  }
  std::vector<Box> rows;
  const int bridge = cardWidth / 4;
  auto bareBetween = [&](int from, int to) {
    for (int y = from + 1; y < to; ++y)
      if (bare[y] && y % kRowStep == box.top % kRowStep) return true;
    return false;
  };
  for (int y = box.top; y <= box.bottom; ++y) {
    if (perRow[y] < 4) continue;
    if (!rows.empty() && y - rows.back().bottom <= bridge && !bareBetween(rows.back().bottom, y))
      rows.back().bottom = y;
    else
      rows.push_back({box.left, y, box.right, y});
  }
  std::erase_if(rows, [&](const Box& b) { return b.bottom - b.top < cardWidth / 2; });
  return rows;
}

// How far apart, in pixels, the rows of one pile may start.
constexpr int kLeftSpread = 3;

std::vector<int> pileLefts(const std::vector<Run>& runs, int cardWidth, int pictureWidth, const Box& band) {
  std::vector<int> starts(pictureWidth + 1, 0);
  for (const Run& r : runs)
    if (cardWide(r, cardWidth) && r.y >= band.top && r.y <= band.bottom) ++starts[r.x];
  std::vector<int> lefts;
  const int minRows = cardWidth / (3 * kRowStep);
  // Rounded corners, and a card drawn a few pixels wider than the outline of the pile
  // it lies on, spread one pile's starts over a few neighbouring pixels: the rows
  // count together, and the pixel where most start is the pile's left edge.
  auto startsNear = [&](int x) {
    int n = 0;
    for (int o = std::max(0, x - kLeftSpread); o <= std::min(pictureWidth - 1, x + kLeftSpread); ++o) n += starts[o];
    return n;
  };
  for (int x = 0; x < pictureWidth; ++x) {
    if (starts[x] == 0 || startsNear(x) < minRows) continue;
    // The strongest start within half a card either side.
    bool strongest = true;
    for (int d = -cardWidth / 2; d <= cardWidth / 2 && strongest; ++d) {
      const int o = x + d;
      if (d == 0 || o < 0 || o >= pictureWidth) continue;
      strongest = starts[o] < starts[x] || (starts[o] == starts[x] && o > x);
    }
    if (strongest) lefts.push_back(x);
  }
  return lefts;
}

struct Stack {
  int left, top, bottom;
};

// A pile is at least this tall, in hundredths of the card width: most decks' cards
// are taller than wide, but some are wider than tall (Future's, 70 high for 100 wide).
constexpr int kMinPileHeightPercent = 60;

// The piles starting at `left`: runs of rows where most of the card's width is not
// felt (card art may hold some green), at least kMinPileHeightPercent of a card's
// width tall. Rows are looked
// at kRowStep apart, on the felt mask, and one by one only where the answer changes
// between two of them: a pile has no gap that short.
void stacksAt(int left, int cardWidth, const platform::PixelView& p, const FeltMask& mask, const Box& box, int fromY,
              int toY, std::vector<Stack>& stacks) {
  const int right = std::min(left + cardWidth - 1, box.right);
  auto pileRow = [&](int y) {
    if (y < fromY || y > toY) return false;
    const bool masked = y % kRowStep == 0;
    const std::uint8_t* row = masked ? mask.row(y) : p.row(y);
    int felt = 0, all = 0;
    for (int x = left; x <= right; x += 3, ++all) felt += masked ? row[x] : isFelt(row + 3 * x);
    return 2 * felt < all;
  };
  bool in = pileRow(fromY);
  int top = in ? fromY : -1;
  for (int y = fromY; y <= toY;) {
    const int next = std::min(toY + 1, (y / kRowStep + 1) * kRowStep);
    const bool nextIn = pileRow(next);
    if (nextIn != in) {
      int change = y + 1;
      while (pileRow(change) == in) ++change;
      if (nextIn) {
        top = change;
      } else {
        if (change - top >= kMinPileHeightPercent * cardWidth / 100) stacks.push_back({left, top, change - 1});
        top = -1;
      }
      in = nextIn;
    }
    y = next;
  }
}

bool fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

}  // namespace

std::optional<TableLayout> findTableLayout(const platform::PixelView& picture, std::string* why) {
  const int w = picture.width();
  const FeltMask mask(picture);
  const Box box = feltBox(mask, w, picture.height());
  if (box.right - box.left < 100 || box.bottom - box.top < 100) {
    fail(why, "no card table in the picture");
    return std::nullopt;
  }
  const auto runs = cardRuns(mask, box);
  const int cardWidth = cardWidthOf(runs, box.right - box.left + 1);
  if (cardWidth == 0) {
    fail(why, "no cards on the table");
    return std::nullopt;
  }
  const std::vector<Box> rows = pileRows(runs, cardWidth, box);
  if (rows.size() != 2) {
    fail(why, "the piles are not in two rows");
    return std::nullopt;
  }
  // Each row's piles from a little above its first card-wide run down to where the
  // next row's search starts; where the rows lie closer than that, halfway between.
  std::vector<Stack> stacks;
  int nextFrom = box.top;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int from = std::max(nextFrom, rows[i].top - cardWidth / 4);
    int to = box.bottom;
    if (i + 1 < rows.size()) {
      to = rows[i + 1].top - cardWidth / 4 - 1;
      if (to <= rows[i].bottom) to = (rows[i].bottom + rows[i + 1].top) / 2;
      nextFrom = to + 1;
    }
    for (int left : pileLefts(runs, cardWidth, w, rows[i])) stacksAt(left, cardWidth, picture, mask, box, from, to, stacks);
  }
  std::sort(stacks.begin(), stacks.end(), [](const Stack& a, const Stack& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  if (stacks.size() != 16) {
    fail(why, "the table does not show sixteen piles");
    return std::nullopt;
  }
  // The first eight stacks are the top row (free cells, then foundations), the
  // other eight the columns; each row starts at one height.
  auto byLeft = [](const Stack& a, const Stack& b) { return a.left < b.left; };
  std::sort(stacks.begin(), stacks.begin() + 8, byLeft);
  std::sort(stacks.begin() + 8, stacks.end(), byLeft);
  auto rowAligned = [&](int from) {
    for (int i = from; i < from + 8; ++i)
      if (std::abs(stacks[i].top - stacks[from].top) > 2) return false;
    return true;
  };
  if (!rowAligned(0) || !rowAligned(8)) {
    fail(why, "the piles are not in two rows");
    return std::nullopt;
  }
  TableLayout layout;
  layout.cardWidth = cardWidth;
  for (int i = 0; i < 8; ++i) {
    const PileSpan top{stacks[i].left, stacks[i].top, stacks[i].bottom};
    (i < 4 ? layout.freeCells[i] : layout.foundations[i - 4]) = top;
    layout.columns[i] = {stacks[8 + i].left, stacks[8 + i].top, stacks[8 + i].bottom};
  }
  return layout;
}

}  // namespace kpat
