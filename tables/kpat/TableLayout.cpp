#include "tables/kpat/TableLayout.h"

#include <algorithm>
#include <cstdint>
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
  return 11 * bgr[1] > 10 * (bgr[0] + bgr[2]) && bgr[1] > bgr[2] + kFeltGreenOverRed;
}

// The box and the runs look at every fourth row only: cards are far taller than that.
constexpr int kRowStep = 4;

// Felt mask of the picture's rows that the search looks at: 1 where the pixel is felt.
std::vector<std::uint8_t> feltMask(const platform::PixelView& p) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(p.width()) * p.height());
  for (int y = 0; y < p.height(); y += kRowStep) {
    const std::uint8_t* row = p.row(y);
    std::uint8_t* out = mask.data() + static_cast<std::size_t>(y) * p.width();
    for (int x = 0; x < p.width(); ++x) out[x] = isFelt(row + 3 * x);
  }
  return mask;
}

// The rows and columns where felt makes up at least a third: the table's area,
// without menus, tool bar and status bar.
Box feltBox(const std::vector<std::uint8_t>& mask, int w, int h) {
  Box box{w, h, -1, -1};
  std::vector<int> perColumn(w, 0);
  int feltRows = 0;
  for (int y = 0; y < h; y += kRowStep) {
    const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y) * w;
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
std::vector<Run> cardRuns(const std::vector<std::uint8_t>& mask, int w, const Box& box) {
  std::vector<Run> runs;
  for (int y = box.top; y <= box.bottom; y += kRowStep) {
    const std::uint8_t* row = mask.data() + static_cast<std::size_t>(y) * w;
    int x = box.left;
    while (x <= box.right) {
      if (row[x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x <= box.right && !row[x]) ++x;
      if (start > box.left && x <= box.right) runs.push_back({start, y, x - start});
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

// The rows of piles: spans of rows where at least four runs are about a card wide
// (gaps where card art breaks the runs are bridged). The top row of free cells and
// foundations comes first, then the columns.
std::vector<Box> pileRows(const std::vector<Run>& runs, int cardWidth, const Box& box) {
  std::vector<int> perRow(box.bottom + 1, 0);
  for (const Run& r : runs)
    if (cardWide(r, cardWidth)) ++perRow[r.y];
  std::vector<Box> rows;
  const int bridge = cardWidth / 4;
  for (int y = box.top; y <= box.bottom; ++y) {
    if (perRow[y] < 4) continue;
    if (!rows.empty() && y - rows.back().bottom <= bridge)
      rows.back().bottom = y;
    else
      rows.push_back({box.left, y, box.right, y});
  }
  std::erase_if(rows, [&](const Box& b) { return b.bottom - b.top < cardWidth / 2; });
  return rows;
}

std::vector<int> pileLefts(const std::vector<Run>& runs, int cardWidth, int pictureWidth, const Box& band) {
  std::vector<int> starts(pictureWidth + 1, 0);
  for (const Run& r : runs)
    if (cardWide(r, cardWidth) && r.y >= band.top && r.y <= band.bottom) ++starts[r.x];
  std::vector<int> lefts;
  const int minRows = cardWidth / (3 * kRowStep);
  for (int x = 0; x < pictureWidth; ++x) {
    if (starts[x] < minRows) continue;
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

// The piles starting at `left`: runs of rows where most of the card's width is not
// felt (card art may hold some green), at least a card's width tall.
void stacksAt(int left, int cardWidth, const platform::PixelView& p, const Box& box, int fromY, int toY,
              std::vector<Stack>& stacks) {
  const int right = std::min(left + cardWidth - 1, box.right);
  auto pileRow = [&](int y) {
    const std::uint8_t* row = p.row(y);
    int felt = 0, all = 0;
    for (int x = left; x <= right; x += 3, ++all) felt += isFelt(row + 3 * x);
    return 2 * felt < all;
  };
  int top = -1;
  for (int y = fromY; y <= toY + 1; ++y) {
    const bool in = y <= toY && pileRow(y);
    if (in && top < 0) top = y;
    if (!in && top >= 0) {
      if (y - top >= cardWidth) stacks.push_back({left, top, y - 1});
      top = -1;
    }
  }
}

bool fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

}  // namespace

std::optional<TableLayout> findTableLayout(const platform::PixelView& picture, std::string* why) {
  const int w = picture.width();
  const auto mask = feltMask(picture);
  const Box box = feltBox(mask, w, picture.height());
  if (box.right - box.left < 100 || box.bottom - box.top < 100) {
    fail(why, "no card table in the picture");
    return std::nullopt;
  }
  const auto runs = cardRuns(mask, w, box);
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
  // Each row's piles from a little above its first card-wide run down to the next row.
  std::vector<Stack> stacks;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int from = std::max(box.top, rows[i].top - cardWidth / 4);
    const int to = i + 1 < rows.size() ? rows[i + 1].top - cardWidth / 4 - 1 : box.bottom;
    for (int left : pileLefts(runs, cardWidth, w, rows[i])) stacksAt(left, cardWidth, picture, box, from, to, stacks);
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
