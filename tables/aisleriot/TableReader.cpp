#include "tables/aisleriot/TableReader.h"

#include <algorithm>
#include <array>
#include <utility>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tables/kpat/CardElimination.h"
#include "tables/kpat/CardIndex.h"
#include "tables/kpat/FullDeckCheck.h"

namespace aisleriot {

namespace {

// Differences are kept in sixteenths of a level per channel: two faces alike but for
// a small corner suit (the red aces, in a large card's top strip) differ by little
// more than one level on average.
constexpr int kScale = 16;
// A face matches where its pixels differ from the picture's by at most 28 levels on
// average (per channel, out of 255), and a second face must differ clearly more:
// the game draws the deck with another renderer, so edges differ a little.
constexpr int kMatchLimit = 28 * kScale;
constexpr double kRunnerUpRatio = 1.6;
constexpr int kRunnerUpMargin = kScale / 4;

// True when row y of the pile is a card's top edge: dark across the card, apart from
// its rounded corners (outside the picture counts as dark, as it reads black).
bool topEdgeAt(const platform::PixelView& picture, int left, int width, int y) {
  if (y < 0 || y >= picture.height()) return true;
  const int corner = width / 16 + 1;
  const std::uint8_t* row = picture.row(y);
  for (int x = std::max(0, left + corner); x < std::min(picture.width(), left + width - corner); ++x)
    if (std::max({row[3 * x], row[3 * x + 1], row[3 * x + 2]}) > 105) return false;
  return true;
}

// Sum of absolute differences of n bytes: a plain loop that the compiler turns into
// the processor's byte-wise sums.
long bytesDifference(const std::uint8_t* a, const std::uint8_t* b, int n) {
  unsigned sum = 0;
  for (int i = 0; i < n; ++i) sum += static_cast<unsigned>(std::abs(int{a[i]} - int{b[i]}));
  return sum;
}

// A face laid over the picture with its top-left at (left, top), compared over its
// rows [firstRow, endRow) and columns clear of the card's edges.
struct Overlay {
  Overlay(const platform::PixelView& picture, const kpat::CardTemplates& faces, int left, int top, int shownRows)
      : inset(std::max(2, faces.width() / 30)),
        firstRow(inset),
        endRow(std::min(shownRows, faces.height() - inset)),
        columns(std::max(0, faces.width() - 2 * inset)),
        count(3L * std::max(0, endRow - firstRow) * columns),
        fits(count > 0 && top + firstRow >= 0 && top + endRow <= picture.height() && left + inset >= 0 &&
             left + inset + columns <= picture.width()),
        left(left),
        top(top) {}

  // `sum` with the differences of face rows [from, to) added, counted only until it
  // reaches `stop`.
  long add(const platform::PixelView& picture, const platform::PixelView& face, int from, int to, long sum,
           long stop) const {
    for (int fy = from; fy < to && sum < stop; ++fy)
      sum += bytesDifference(face.row(fy) + 3 * inset, picture.row(top + fy) + 3 * (left + inset), 3 * columns);
    return sum;
  }
  // The sum from which the mean (see mean) exceeds `cap`.
  long overCap(int cap) const { return ((static_cast<long>(cap) + 1) * count + kScale - 1) / kScale; }
  // Mean difference per channel, in 1/kScale levels.
  int mean(long sum) const { return static_cast<int>(sum * kScale / count); }

  const int inset, firstRow, endRow, columns;
  const long count;
  const bool fits;
  const int left, top;
};

// Mean difference per channel (in 1/kScale levels) between the picture at (left,
// top) and a face's rows [0, shownRows); INT_MAX when that part leaves the picture.
// Only a difference up to `cap` is of use to the caller: above it the counting stops
// and cap + 1 is returned.
int difference(const platform::PixelView& picture, const kpat::CardTemplates& faces, int card, int left, int top,
               int shownRows, int cap = INT_MAX - 1) {
  const Overlay at(picture, faces, left, top, shownRows);
  if (!at.fits) return INT_MAX;
  const long stop = at.overCap(cap);
  const long sum = at.add(picture, faces.face(card), at.firstRow, at.endRow, 0, stop);
  return sum >= stop ? cap + 1 : at.mean(sum);
}

// What a face in the picture was read as: one card for certain, or (card -1) the
// few cards of one rank it matches about equally well, when it shows too little of
// itself to tell them apart; empty when it matches nothing closely.
struct Look {
  int card = -1;
  std::vector<int> alike;
  // The nearest face's difference; INT_MAX when no face was compared.
  int best = INT_MAX;
};

// How far a face is clearly behind the nearest one, whose difference is `best`.
int clearlyBehind(int best) { return static_cast<int>(std::ceil(best * kRunnerUpRatio + kRunnerUpMargin)); }

// The difference of one face at (left, top), a pixel's shift either way allowed, given
// its difference `unshifted` in place. It is exact when below `limit`; otherwise it is
// only known to be `limit` or more, and the shifts stop counting there.
int shiftedDifference(const platform::PixelView& picture, const kpat::CardTemplates& faces, int card, int left,
                      int top, int shownRows, int unshifted, int limit = INT_MAX) {
  int score = unshifted;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0)
        score = std::min(score,
                         difference(picture, faces, card, left + dx, top + dy, shownRows, std::min(score, limit - 1)));
  return score;
}

// The top quarter of a face (rank, suit and the top of its picture or pips) tells
// the 52 cards apart; more rows only cost time.
int rowsCompared(const kpat::CardTemplates& faces, int shownRows) {
  return std::min(shownRows, std::max(faces.height() / 4, 16));
}

// How many of the faces nearest unshifted are tried with the pixel's shifts.
constexpr int kShiftedLooks = 6;

// For each face, a bound below its difference sum (as Overlay::add counts it) with the
// picture, from their block means (see kpat::blockMeans) over the whole blocks of the
// compared part.
std::array<std::pair<long, int>, kpat::kCards> boundsBelow(const platform::PixelView& picture,
                                                           const kpat::CardTemplates& faces, const Overlay& at) {
  constexpr int k = kpat::CardTemplates::kBlock;
  const int firstColumn = (at.inset + k - 1) / k, columns = (at.inset + at.columns) / k - firstColumn;
  const int firstRow = (at.firstRow + k - 1) / k, rows = at.endRow / k - firstRow;
  std::array<std::pair<long, int>, kpat::kCards> bounds;
  for (int c = 0; c < kpat::kCards; ++c) bounds[c] = {0, c};
  if (columns <= 0 || rows <= 0) return bounds;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(columns) * rows * 3);
  kpat::blockMeans(picture, at.left + k * firstColumn, at.top + k * firstRow, columns, rows, seen.data());
  const long means = static_cast<long>(seen.size());
  for (int c = 0; c < kpat::kCards; ++c) {
    long apart = 0;
    for (int r = 0; r < rows; ++r) {
      const std::uint8_t* face = faces.blockMeans(c) + ((firstRow + r) * faces.blockColumns() + firstColumn) * 3;
      apart += bytesDifference(face, seen.data() + r * columns * 3, columns * 3);
    }
    bounds[c].first = std::max(0L, k * k * apart - (k * k - 1) * means);
  }
  return bounds;
}

// The kShiftedLooks + 1 faces nearest the picture at (left, top) unshifted, as
// (difference, card), nearest first (all INT_MAX where the card leaves the picture).
// Only these need their exact difference: the faces are taken in the order of their
// bounds below (see boundsBelow), each counted only until it falls behind the nearest
// found so far, and the rest left out once their bound is that far.
std::array<std::pair<int, int>, kShiftedLooks + 1> nearestFaces(const platform::PixelView& picture,
                                                                 const kpat::CardTemplates& faces, int left, int top,
                                                                 int shownRows) {
  const Overlay at(picture, faces, left, top, shownRows);
  std::array<std::pair<int, int>, kpat::kCards> unshifted;
  for (int c = 0; c < kpat::kCards; ++c) unshifted[c] = {INT_MAX, c};
  if (at.fits) {
    auto bounds = boundsBelow(picture, faces, at);
    std::sort(bounds.begin(), bounds.end());
    std::array<int, kShiftedLooks + 1> nearest;
    nearest.fill(INT_MAX - 1);
    for (const auto& [bound, c] : bounds) {
      const long stop = at.overCap(nearest.back());
      if (bound >= stop) break;  // so are all after it
      const long sum = at.add(picture, faces.face(c), at.firstRow, at.endRow, 0, stop);
      const int d = sum >= stop ? nearest.back() + 1 : at.mean(sum);
      unshifted[c].first = d;
      if (d < nearest.back()) {
        nearest.back() = d;
        std::sort(nearest.begin(), nearest.end());
      }
    }
  }
  std::partial_sort(unshifted.begin(), unshifted.begin() + kShiftedLooks + 1, unshifted.end());
  std::array<std::pair<int, int>, kShiftedLooks + 1> out;
  std::copy_n(unshifted.begin(), out.size(), out.begin());
  return out;
}

// The face in the picture at (left, top) over face rows [0, shownRows). A pixel's
// shift either way is allowed for the renderers' rounding; it is tried for the faces
// nearest unshifted, since a shift never brings a far face close.
Look look(const platform::PixelView& picture, const kpat::CardTemplates& faces, int left, int top, int shownRows) {
  shownRows = rowsCompared(faces, shownRows);
  const auto unshifted = nearestFaces(picture, faces, left, top, shownRows);
  // A face's exact difference matters only while it is not clearly behind the
  // nearest one so far.
  std::array<int, kShiftedLooks> scores{};
  int best = INT_MAX, card = -1;
  for (int i = 0; i < kShiftedLooks; ++i) {
    const auto [d, c] = unshifted[i];
    const int limit = best == INT_MAX ? INT_MAX : clearlyBehind(best);
    scores[i] = shiftedDifference(picture, faces, c, left, top, shownRows, d, limit);
    if (scores[i] < best) {
      best = scores[i];
      card = c;
    }
  }
  Look out;
  out.best = best;
  if (best > kMatchLimit) return out;
  const int behind = clearlyBehind(best);
  if (unshifted[kShiftedLooks].first < behind) return out;  // too many alike
  for (int i = 0; i < kShiftedLooks; ++i)
    if (scores[i] < behind) out.alike.push_back(unshifted[i].second);
  if (out.alike.size() == 1) {
    out.card = card;
    out.alike.clear();
    return out;
  }
  // Faces alike but for their suit's small details; any other likeness is no read.
  const auto red = [](int c) { return kpat::suitOf(c) == 'D' || kpat::suitOf(c) == 'H'; };
  for (int c : out.alike)
    if (kpat::rankOf(c) != kpat::rankOf(card) || red(c) != red(card)) {
      out.alike.clear();
      return out;
    }
  return out;
}

// The card last read at `index` of column `column`, or -1.
int rememberedCard(const gamescreen::mainType* lastRead, int column, std::size_t index) {
  if (lastRead == nullptr || index >= lastRead->columns[column].size()) return -1;
  return kpat::cardNumber(lastRead->columns[column][index]);
}

// The card whose face shows at (left, top), or -1 unless one face matches closely
// and alone.
int identify(const platform::PixelView& picture, const kpat::CardTemplates& faces, int left, int top,
             int shownRows) {
  return look(picture, faces, left, top, shownRows).card;
}

gamescreen::card cardAt(int number, int left, int top, int width, int shownHeight) {
  gamescreen::card c;
  if (number >= 0) kpat::nameCard(c, number);
  c.x = left + width / 2;
  c.y = top + shownHeight / 2;
  return c;
}

}  // namespace

TableRead readTable(const platform::PixelView& picture, const kpat::CardTemplates& faces,
                    const gamescreen::mainType* lastRead) {
  TableRead read;
  std::optional<TableLayout> found = findTableLayout(picture, &read.failure);
  if (!found) return read;
  read.layout = found->piles;
  read.cardHeight = found->cardHeight;
  const int width = found->piles.cardWidth, height = found->cardHeight;
  if (faces.empty() || faces.width() != width || faces.height() != height) {
    read.failure = "the card faces are not drawn at the table's card size yet";
    return read;
  }
  const kpat::TableLayout& layout = found->piles;

  // A pile of the top row holds one card or shows its slot.
  auto readTopPile = [&](const kpat::PileSpan& pile, gamescreen::Pile& out) {
    if (isSlot(picture.pixel(pile.left + width / 2, pile.top + height / 2))) return true;
    const int card = identify(picture, faces, pile.left, pile.top, height);
    if (card < 0) return false;
    out.push_back(cardAt(card, pile.left, pile.top, width, height));
    return true;
  };
  for (int k = 0; k < 4; ++k)
    if (!readTopPile(layout.freeCells[k], read.board.freeCells[k]) ||
        !readTopPile(layout.foundations[k], read.board.foundations[k])) {
      read.failure = "a card in the top row could not be read";
      return read;
    }

  // Covered faces left open among alike cards (see look).
  struct OpenFace {
    gamescreen::Pile* column;
    std::size_t index;
    std::vector<int> alike;
  };
  std::vector<OpenFace> open;
  for (int c = 0; c < 8; ++c) {
    const kpat::PileSpan& pile = layout.columns[c];
    if (isSlot(picture.pixel(pile.left + width / 2, pile.top + height / 2))) continue;
    // The cards' tops: edges from the column's top down to one card above its bottom.
    // A large card's edge is drawn over a few rows; the first is the card's top. A
    // column the game could not squeeze enough runs on under the status bar where
    // the felt ends: its last card may lose some rows at the bottom there, never
    // the top quarter it is read by.
    const int lastTop = pile.bottom + 1 - height;
    const int hiddenRows = pile.bottom >= found->feltBottom ? height / 4 : 1;
    const int thickestEdge = std::max(2, height / 40);
    std::vector<int> tops;
    for (int y = pile.top; y <= lastTop + hiddenRows; ++y)
      if (topEdgeAt(picture, pile.left, width, y) && (tops.empty() || y > tops.back() + thickestEdge))
        tops.push_back(y);
    if (tops.empty() || tops.front() > pile.top + 1 || tops.back() < lastTop - 1 ||
        tops.back() > lastTop + hiddenRows) {
      read.failure = "the cards of a column are not where they belong";
      return read;
    }
    // What each card shows, and whether the card last read at its place is among
    // the faces nearest to it.
    std::vector<Look> looks;
    std::vector<int> shownRows;
    bool memoryFits = rememberedCard(lastRead, c, 0) >= 0;
    for (std::size_t i = 0; i < tops.size(); ++i) {
      const int shown = i + 1 < tops.size() ? tops[i + 1] - tops[i] : std::min(height, pile.bottom + 1 - tops[i]);
      looks.push_back(look(picture, faces, pile.left, tops[i], shown));
      shownRows.push_back(shown);
      const Look& seen = looks.back();
      const int remembered = rememberedCard(lastRead, c, i);
      if (!memoryFits || remembered < 0) continue;
      if (seen.card >= 0) {
        memoryFits = seen.card == remembered;
      } else {
        const int rows = rowsCompared(faces, shown);
        memoryFits = seen.best <= kMatchLimit &&
                     shiftedDifference(picture, faces, remembered, pile.left, tops[i], rows,
                                       difference(picture, faces, remembered, pile.left, tops[i], rows),
                                       clearlyBehind(seen.best)) < clearlyBehind(seen.best);
      }
    }
    for (std::size_t i = 0; i < tops.size(); ++i) {
      Look& seen = looks[i];
      const int shown = shownRows[i];
      // A card squeezed short under others was seen before, when its column was
      // shorter. Between two reads that pass, one move takes cards off a column's end
      // or puts some on, so the cards both reads have at a place are the same: the
      // last read is taken for such a card only when every card it has in the column
      // is among the faces nearest to what shows at that place.
      const int remembered = rememberedCard(lastRead, c, i);
      if (seen.card < 0 && memoryFits && remembered >= 0 && shown < height) {
        seen.card = remembered;
        seen.alike.clear();
      }
      // A covered card squeezed short may show too little to tell two suits of one
      // colour apart; it is settled once the whole table is read. A whole face must
      // be told alone.
      if (seen.card < 0 && (seen.alike.empty() || shown >= height)) {
        read.failure = "a card in a column could not be read";
        return read;
      }
      gamescreen::Pile& column = read.board.columns[c];
      if (seen.card < 0) open.push_back({&column, column.size(), seen.alike});
      column.push_back(cardAt(seen.card, pile.left, tops[i], width, shown));
    }
  }
  if (!open.empty()) {
    std::vector<std::vector<int>> alike;
    for (const OpenFace& f : open) alike.push_back(f.alike);
    const auto chosen = kpat::settleByElimination(alike, kpat::cardsShown(read.board));
    if (!chosen) {
      read.failure = "a card in a column could not be read";
      return read;
    }
    for (std::size_t i = 0; i < open.size(); ++i) kpat::nameCard((*open[i].column)[open[i].index], (*chosen)[i]);
  }
  read.failure = kpat::findInconsistency(read.board);
  read.ok = read.failure.empty();
  return read;
}

bool showsKingsHome(const platform::PixelView& picture, const TableLayout& layout, const kpat::CardTemplates& faces) {
  if (faces.width() != layout.piles.cardWidth || faces.height() != layout.cardHeight) return false;
  return std::all_of(layout.piles.foundations.begin(), layout.piles.foundations.end(), [&](const kpat::PileSpan& pile) {
    const int card = identify(picture, faces, pile.left, pile.top, layout.cardHeight);
    return card >= 0 && kpat::rankOf(card) == 'K';
  });
}

}  // namespace aisleriot
