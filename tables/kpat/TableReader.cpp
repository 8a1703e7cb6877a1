#include "tables/kpat/TableReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "gamescreen/MicrosoftDeal.h"
#include "tables/kpat/CardElimination.h"
#include "tables/kpat/FaceDistance.h"
#include "tables/kpat/FullDeckCheck.h"

namespace kpat {

namespace {

// A card's top edge changes a sample from the one above by more than this (summed
// over the three colours).
constexpr int kEdgeStep = 60;
// Decks of white faces with no border (Nicu's) mark a covered card's top only with a
// faint grey line: edges this faint are looked for where no column split at the
// usual contrast reads.
constexpr int kFaintEdgeStep = 30;
// Of 10000 samples, at most this many may differ for a face to be taken for a card.
constexpr int kMaxDistance = 2500;
// A covered face showing more than two fifths of itself (the game shows a third, less
// where it squeezes a long column) belongs to a split of fewer cards than edges
// suggest; its long strip must match this closely, as wrong faces come nearer on a
// long strip than on a short one.
constexpr int kMaxLongStripDistance = 1500;
// The runner-up must differ in this many more samples (of 10000) than the best match.
constexpr int kMinMargin = 30;
// A whole face this close (of 10000) lies where its pile was found.
constexpr int kAlignedDistance = 100;
// A covered face this close to its best match, with others as close, is one of those
// cards for certain; which one the rest of the table tells (see Reader::settle).
constexpr int kAlikeDistance = 300;

// Whether a covered face showing `visible` rows of a card `height` tall is a long strip.
bool isLongStrip(int visible, int height) { return visible < height && 5 * visible > 2 * height; }

// Whether a covered face showing `visible` rows lies closer than the game spaces
// cards (see atGameSpacing): the game squeezed its column into the window.
bool isSqueezedStrip(int visible, int height) { return 100 * visible < 27 * height; }

int colourDistance(const std::uint8_t* a, const std::uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// A row where a card's top edge lies over the card below: most sample columns change
// sharply from the row above.
bool isEdgeRow(const platform::PixelView& p, int left, int y, const CardTemplates& t, int edgeStep) {
  if (y <= 0 || y >= p.height()) return false;
  const std::uint8_t* above = p.row(y - 1);
  const std::uint8_t* row = p.row(y);
  if (left + t.sampleX(0) < 0 || left + t.sampleX(t.columns() - 1) >= p.width()) return false;
  // Six in ten must change: most rows are told apart after the first few samples.
  const int needed = (6 * t.columns() + 9) / 10;
  int changed = 0;
  for (int i = 0; i < t.columns(); ++i) {
    const int x = left + t.sampleX(i);
    if (colourDistance(above + 3 * x, row + 3 * x) > edgeStep && ++changed >= needed) return true;
    if (changed + t.columns() - 1 - i < needed) return false;
  }
  return false;
}

// A split: for each card from the deepest, the rows its top may lie at, nearest to
// the even step first.
using Split = std::vector<std::vector<int>>;

// The ways the column splits into cards at one even step with an edge near every
// card's top, most cards first. Empty when no step fits. Rows where a court card's
// picture starts across most of its width (its frame, the crown and large pip of the
// Standard deck's king of diamonds) are edges too and may fit a step with more cards
// than there are, or lie a row or two from a card's real top; only reading the faces
// tells which split, and which row, is right.
std::vector<Split> cardSplits(const platform::PixelView& p, const PileSpan& column, const CardTemplates& t,
                              int edgeStep) {
  const int lastTop = column.bottom - t.height() + 1;
  if (lastTop - column.top <= 1) return {{{column.top}}};
  std::vector<char> edge(lastTop - column.top + 4, 0);
  // Cards that leave parts of their top clear (a tab standing above the card) show no
  // edge across the column at their top, and their shoulders lie at heights that
  // differ from card to card: every row is then a possible top, nearest the even step
  // first, and reading the faces tells the split.
  const bool everyRow = t.leavesClearParts();
  for (int y = column.top; y <= lastTop + 2; ++y)
    edge[y - column.top] = everyRow || isEdgeRow(p, column.left, y, t, edgeStep);
  // The edges at most two rows from y, nearest first (a line in a card's art may lie
  // nearer than the top of the card on it). A border drawn over the face below makes
  // two or three edge rows in a row: the card's top is the first of them.
  auto edgesNear = [&](int y) {
    std::vector<int> near;
    for (int d : {0, -1, 1, -2, 2}) {
      int i = y + d - column.top;
      if (i <= 0 || i >= static_cast<int>(edge.size()) || !edge[i]) continue;
      if (everyRow && (d < -1 || d > 1)) continue;
      for (int up = 0; up < 2 && i > 1 && edge[i - 1] && !everyRow; ++up) --i;
      if (std::find(near.begin(), near.end(), column.top + i) == near.end()) near.push_back(column.top + i);
    }
    return near;
  };
  const int span = lastTop - column.top;
  const int minStep = std::max(4, t.height() / 16);
  std::vector<Split> splits;
  // The last card's top is where its whole face ends at the pile's bottom. Only when
  // no split has edges at every top is that edge taken as given: the game sometimes
  // draws it without contrast (the faces still have to read as cards), but a split
  // of fewer, longer strips is not to be tried where the edges fit.
  for (const bool lastEdgeGiven : {false, true}) {
    for (int n = span / minStep + 1; n >= 2; --n) {
      const double step = static_cast<double>(span) / (n - 1);
      // A covered card showing its whole height would leave felt below it.
      if (step >= t.height()) break;
      Split split{{column.top}};
      for (int k = 1; k < n; ++k) {
        split.push_back(edgesNear(column.top + static_cast<int>(std::lround(k * step))));
        if (split.back().empty() && lastEdgeGiven && k == n - 1) split.back().push_back(lastTop);
        if (split.back().empty()) break;
      }
      if (static_cast<int>(split.size()) == n && !split.back().empty()) splits.push_back(std::move(split));
    }
    if (!splits.empty()) break;
  }
  return splits;
}

// The cards a face is nearest to, best first, with their distances (differing
// colour samples of 10000).
struct Match {
  static constexpr int kKept = 4;
  std::array<int, kKept> card{-1, -1, -1, -1};
  std::array<int, kKept> distance{kNone, kNone, kNone, kNone};
  static constexpr int kNone = kNoDistance;

  void offer(int c, int d) {
    for (int i = 0; i < kKept; ++i)
      if (d < distance[i]) {
        for (int k = kKept - 1; k > i; --k) {
          card[k] = card[k - 1];
          distance[k] = distance[k - 1];
        }
        card[i] = c;
        distance[i] = d;
        return;
      }
  }
};

// Compares the face shown at (left, top), of which `visible` rows show, with every
// template on the sample grid.
Match matchFace(const platform::PixelView& p, int left, int top, int visible, const CardTemplates& t,
                std::vector<std::uint8_t>& buffer) {
  int rows = 0;
  while (rows < t.rows() && t.sampleY(rows) < visible - 1) ++rows;
  const std::size_t n = t.rowStride() * rows;
  buffer.resize(n);
  std::uint8_t* out = buffer.data();
  for (int j = 0; j < rows; ++j) {
    const int y = top + t.sampleY(j);
    for (int i = 0; i < t.columns(); ++i) {
      const platform::Colour c = p.pixel(left + t.sampleX(i), y);
      *out++ = static_cast<std::uint8_t>(platform::blueOf(c));
      *out++ = static_cast<std::uint8_t>(platform::greenOf(c));
      *out++ = static_cast<std::uint8_t>(platform::redOf(c));
    }
  }
  Match m;
  if (n == 0) return m;
  // A card is compared a few sample rows at a time, and left once it is sure to lie
  // behind the kKept nearest so far.
  const std::size_t chunk = t.rowStride() * 8;
  for (int card = 0; card < kCards; ++card) {
    const std::uint8_t* s = t.samples(card);
    const std::uint8_t* covered = t.coveredSamples(card);
    const long all = covered ? coveredSamples(covered, n) : static_cast<long>(n);
    long differing = 0;
    for (std::size_t at = 0; at < n; at += chunk) {
      const std::size_t k = std::min(chunk, n - at);
      differing += covered ? differingSamples(buffer.data() + at, s + at, covered + at, k)
                           : differingSamples(buffer.data() + at, s + at, k);
      if (perTenThousand(differing, all) > m.distance[Match::kKept - 1]) break;
    }
    m.offer(card, perTenThousand(differing, all));
  }
  return m;
}

// The same comparison pixel by pixel, for the few nearest cards: small marks such as
// an ace's suit pip fall between the samples. Only the best distance is exact: the
// reader asks of the others no more than whether they lie kMinMargin behind it, so
// each is counted only until it does.
Match closeLook(const platform::PixelView& p, int left, int top, int visible, const CardTemplates& t,
                const Match& near) {
  Match m;
  auto look = [&](int c) {
    const int stopAbove = m.distance[0] == Match::kNone ? kNoDistance : m.distance[0] + kMinMargin;
    m.offer(c, faceDistance(p, left, top, visible, t.face(c), t.inset(), stopAbove, t.covered(c)));
  };
  // Where a covered card shows only its tab, the sample grid holds too few of the
  // tab's pixels to bring the right card among the nearest: every card is looked at.
  if (t.leavesClearParts()) {
    for (int c = 0; c < kCards; ++c) look(c);
    return m;
  }
  for (int c : near.card)
    if (c >= 0) look(c);
  return m;
}

// The looks taken at the faces of one picture (matchFace, then closeLook), kept: the
// whole face at a pile's end is looked at to place the pile's left edge and again to
// read its card.
class FaceLooks {
 public:
  FaceLooks(const platform::PixelView& p, const CardTemplates& t) : p_(p), t_(t) {}

  const Match& at(int left, int top, int visible) {
    for (const Kept& k : kept_)
      if (k.left == left && k.top == top && k.visible == visible) return k.match;
    const Match near = matchFace(p_, left, top, visible, t_, buffer_);
    kept_.push_back({left, top, visible, closeLook(p_, left, top, visible, t_, near)});
    return kept_.back().match;
  }

 private:
  struct Kept {
    int left, top, visible;
    Match match;
  };
  const platform::PixelView& p_;
  const CardTemplates& t_;
  std::vector<std::uint8_t> buffer_;
  std::deque<Kept> kept_;  // references handed out stay valid
};

// Whether a card lies in the slot rather than an empty pile's outline, which tints the
// felt and so stays green along its margins; card faces, light or dark, are grey,
// white, black or coloured ink there.
bool showsFace(const platform::PixelView& p, const PileSpan& slot, const CardTemplates& t) {
  int green = 0, all = 0;
  auto sample = [&](int i, int j) {
    const platform::Colour c = p.pixel(slot.left + t.sampleX(i), slot.top + t.sampleY(j));
    green += platform::greenOf(c) >= std::max(platform::redOf(c), platform::blueOf(c)) + 10;
    ++all;
  };
  for (int j = 0; j < t.rows(); ++j) {
    sample(0, j);
    sample(t.columns() - 1, j);
  }
  for (int i = 0; i < t.columns(); ++i) sample(i, 0);
  return 10 * green < 6 * all;
}

// The pile's left edge as the whole face at `top` shows it: the piles are found to a
// pixel or so (a card placed between pixels, or the shadow under it, can move the
// edge the felt shows), but a face compared a pixel off can read as a wrong card.
int alignedLeft(FaceLooks& looks, const PileSpan& pile, int top, const CardTemplates& t) {
  // Cards whose edges are clear show less of themselves to the felt, the more so over
  // an empty pile's outline: their faces are looked for two pixels aside too.
  const int reach = t.leavesClearParts() ? 2 : 1;
  int best = pile.left, bestDistance = Match::kNone;
  for (int shift : {0, -1, 1, -2, 2}) {
    if (std::abs(shift) > reach) continue;
    const int left = pile.left + shift;
    const int d = looks.at(left, top, t.height()).distance[0];
    // A face that matches as found needs no look a pixel aside (most piles).
    if (shift == 0 && d <= kAlignedDistance) return left;
    if (d < bestDistance) {
      best = left;
      bestDistance = d;
    }
  }
  return best;
}

constexpr const char* kUnreadCard = "a card on the table could not be read";

// Column `column` of classic deal `dealNumber`, deepest card first, as card indices.
std::vector<int> dealtColumn(std::uint32_t dealNumber, int column) {
  const auto deal = gamescreen::microsoftDealCards(dealNumber);
  std::vector<int> cards;
  for (int k : deal[column]) cards.push_back(cardIndex(k % 4, k / 4 + 1));
  return cards;
}

class Reader {
 public:
  Reader(FaceLooks& looks, const CardTemplates& t, TableRead& out) : looks_(looks), t_(t), out_(out) {}

  // Reads one face into the pile; false (with the failure set) when it is unsure. A
  // covered face that matches a few cards closely, and none of them clearly best, is
  // left open (see settle). A face that is unsure where its top was found is looked
  // at a row higher and a row lower (its strip ending where it did): the game
  // sometimes leaves a card's top row painted over by the felt after cards flew
  // across it, so the pile seems to start a row low.
  bool read(int left, int top, int visible, gamescreen::Pile& pile) {
    Match first;
    const Sure s = sure(left, top, visible, first);
    if (s.card >= 0) {
      add(s.card, left, s.from, s.shown, pile);
      return true;
    }
    // A whole face must be told for itself.
    if (visible >= t_.height() || first.card[0] < 0 || first.distance[0] > kAlikeDistance) {
      out_.failure = kUnreadCard;
      return false;
    }
    std::vector<int> alike;
    for (int k = 0; k < Match::kKept; ++k)
      if (first.card[k] >= 0 && first.distance[k] - first.distance[0] < kMinMargin) alike.push_back(first.card[k]);
    open_.push_back({&pile, pile.size(), std::move(alike)});
    add(-1, left, top, visible, pile);
    return true;
  }

  // How closely the face at (left, top) matches the card it is read as for certain;
  // Match::kNone when it is unsure.
  int sureDistance(int left, int top, int visible) {
    Match first;
    return sure(left, top, visible, first).distance;
  }

  // The faces left open so far, and forgetting those after the first n (a column's
  // split that did not read).
  std::size_t openFaces() const { return open_.size(); }
  void forgetOpenFacesAfter(std::size_t n) { open_.resize(std::min(n, open_.size())); }

  // Names the faces left open by the cards read for certain; false (with the failure
  // set) when one of them stays open.
  // With the number of the deal on the table, a covered ace left open is named by
  // the deal (see coveredAceAsDealt).
  bool settle(const gamescreen::mainType& board, std::optional<std::uint32_t> dealNumber) {
    if (open_.empty()) return true;
    std::vector<std::vector<int>> alike;
    for (const OpenFace& f : open_) {
      const int dealt = dealNumber ? coveredAceAsDealt(board, f, *dealNumber) : -1;
      alike.push_back(dealt >= 0 ? std::vector<int>{dealt} : f.alike);
    }
    const auto chosen = settleByElimination(alike, cardsShown(board));
    if (!chosen) {
      out_.failure = kUnreadCard;
      return false;
    }
    for (std::size_t i = 0; i < open_.size(); ++i) nameCard((*open_[i].pile)[open_[i].index], (*chosen)[i]);
    return true;
  }

 private:
  struct OpenFace {
    gamescreen::Pile* pile;
    std::size_t index;
    std::vector<int> alike;  // the cards it may be
  };
  // An ace with a card on it has lain where it was dealt since the deal: no card may
  // be put on an ace, and an ace moves only as the last card of a run. The cards of
  // its column down to the one on it are therefore those dealt there. Returns the
  // card dealt at the open face's place when that card is an ace the face may be,
  // the face is covered, and every card of its column down to the one on it that was
  // read for certain is the dealt one (which also shows that the deal is the one on
  // the table); -1 otherwise.
  static int coveredAceAsDealt(const gamescreen::mainType& board, const OpenFace& face, std::uint32_t dealNumber) {
    int column = -1;
    for (int i = 0; i < 8; ++i)
      if (face.pile == &board.columns[i]) column = i;
    const std::size_t index = face.index;
    if (column < 0 || index + 1 >= face.pile->size()) return -1;
    const std::vector<int> dealt = dealtColumn(dealNumber, column);
    if (index + 1 >= dealt.size()) return -1;
    const int card = dealt[index];
    if (rankOf(card) != 'A' || std::find(face.alike.begin(), face.alike.end(), card) == face.alike.end()) return -1;
    for (std::size_t k = 0; k <= index + 1; ++k) {
      const int read = cardNumber((*face.pile)[k]);
      if (read >= 0 && read != dealt[k]) return -1;
    }
    return card;
  }

  // A face read for certain: the card, its distance, and the rows it was read at.
  struct Sure {
    int card = -1;
    int distance = Match::kNone;
    int from = 0, shown = 0;
  };

  // The face at (left, top), `visible` rows of it, read for certain: at top itself, or
  // a row higher or lower (see read). The look at top itself is left in `first`.
  // Cards that leave parts of their rectangle clear show only a tab on a covered card,
  // whose digit a row off reads as another: there the closest of the three looks wins.
  Sure sure(int left, int top, int visible, Match& first) {
    if (isSqueezedStrip(visible, t_.height())) return closestSure(left, top, visible, first);
    Sure best;
    for (int shift : {0, -1, 1}) {
      const int from = top + shift;
      const int shown = visible >= t_.height() ? visible : visible - shift;
      const Match& m = looks_.at(left, from, shown);
      if (shift == 0) first = m;
      const int maxDistance = isLongStrip(shown, t_.height()) ? kMaxLongStripDistance : kMaxDistance;
      if (m.card[0] >= 0 && m.distance[0] <= maxDistance && m.distance[1] - m.distance[0] >= kMinMargin &&
          m.distance[0] < best.distance) {
        best = {m.card[0], m.distance[0], from, shown};
        if (!t_.leavesClearParts()) break;
      }
    }
    return best;
  }

  // The same for a strip of a squeezed column. The game places such cards between
  // pixels, and the faint top of the card on this one is found a row or two low: the
  // strip is also looked at a row or two shorter, where the rows of the next card's
  // top border are left out. Of all these looks the closest decides, and it is the
  // one `first` keeps, for a face left open.
  Sure closestSure(int left, int top, int visible, Match& first) {
    constexpr int kShortestStrip = 8;
    bool looked = false;
    int from = top, shown = visible;
    for (int shift : {0, -1, 1})
      for (int trim : {0, 1, 2}) {
        const int rows = visible - shift - trim;
        if (rows < kShortestStrip) continue;
        const Match& m = looks_.at(left, top + shift, rows);
        if (!looked || (m.card[0] >= 0 && m.distance[0] < first.distance[0])) {
          first = m;
          from = top + shift;
          shown = rows;
          looked = true;
        }
      }
    if (first.card[0] < 0 || first.distance[0] > kMaxDistance || first.distance[1] - first.distance[0] < kMinMargin)
      return {};
    return {first.card[0], first.distance[0], from, shown};
  }

  // Adds the card (-1: one left open, named by settle) with its aiming point: the
  // middle of what shows of it, or, for a card that leaves parts of its rectangle
  // clear, the pixel it covers nearest that middle (a press on a clear part reaches
  // the card under it).
  void add(int card, int left, int top, int visible, gamescreen::Pile& pile) {
    gamescreen::card c;
    if (card >= 0) nameCard(c, card);
    const int shown = std::min(visible, t_.height());
    int x = t_.width() / 2, y = shown / 2;
    if (card >= 0 && t_.covered(card)) nearestCovered(*t_.covered(card), shown, x, y);
    c.x = left + x;
    c.y = top + y;
    pile.push_back(c);
  }

  // Moves (x, y) to the pixel of the face's first `rows` rows nearest it that the card
  // covers with the inset all around, so that a press a pixel or two off still lands
  // on the card; unchanged where none is.
  void nearestCovered(const FaceMask& covered, int rows, int& x, int& y) const {
    const int inset = t_.inset();
    auto coveredAround = [&](int px, int py) {
      for (int dy : {-inset, 0, inset})
        for (int dx : {-inset, 0, inset})
          if (!covered.covers(px + dx, py + dy)) return false;
      return true;
    };
    long best = -1;
    int bestX = x, bestY = y;
    for (int py = inset; py < rows - inset; ++py)
      for (int px = inset; px < covered.width - inset; ++px) {
        if (!coveredAround(px, py)) continue;
        const long d = static_cast<long>(px - x) * (px - x) + static_cast<long>(py - y) * (py - y);
        if (best < 0 || d < best) {
          best = d;
          bestX = px;
          bestY = py;
        }
      }
    x = bestX;
    y = bestY;
  }

  FaceLooks& looks_;
  const CardTemplates& t_;
  TableRead& out_;
  std::vector<OpenFace> open_;
};

// The tops of a split's cards: where a card's top may lie at more than one row, the
// row where its face matches best, shown down to the nearest row of the next card's
// top. Empty when the tops cannot rise from card to card.
std::vector<int> chooseTops(Reader& reader, const PileSpan& column, const Split& split, int h) {
  std::vector<int> tops;
  for (std::size_t k = 0; k < split.size(); ++k) {
    int chosen = -1, best = Match::kNone;
    for (int top : split[k]) {
      if (!tops.empty() && top <= tops.back()) continue;
      if (chosen < 0) chosen = top;
      if (split[k].size() == 1) break;
      const int visible = k + 1 < split.size() ? split[k + 1].front() - top : h;
      const int d = visible > 0 ? reader.sureDistance(column.left, top, visible) : Match::kNone;
      if (d < best) {
        best = d;
        chosen = top;
      }
    }
    if (chosen < 0) return {};
    tops.push_back(chosen);
  }
  return tops;
}

// How a column read: not at all, or at a split whose covered cards each show at most
// two fifths of themselves, or at one where a covered card shows more (a long strip:
// the top of a card under it may have been missed).
enum class ColumnRead { None, Read, ReadWithLongStrip };

// Whether a split's cards lie as the game spaces them: a third of a card apart, within
// a little over a quarter and two fifths. It puts them closer only to squeeze a long
// column into the window; further apart, a card is missing from the split.
bool atGameSpacing(const Split& split, int h) {
  if (split.size() < 2) return true;
  const int span = split.back().front() - split.front().front();
  const int gaps = static_cast<int>(split.size() - 1);
  return 100 * span >= 27 * h * gaps && 5 * span <= 2 * h * gaps;
}

// The worst distance of a split's faces where every one of them reads for certain,
// Match::kNone otherwise.
int worstSureDistance(Reader& reader, const PileSpan& column, const std::vector<int>& tops, int h) {
  int worst = 0;
  for (std::size_t k = 0; k < tops.size() && worst != Match::kNone; ++k) {
    const int visible = k + 1 < tops.size() ? tops[k + 1] - tops[k] : h;
    worst = std::max(worst, reader.sureDistance(column.left, tops[k], visible));
  }
  return worst;
}

// For decks whose cards show no edge across the column (see cardSplits), every even
// step is a split, and a strip read a few rows off can still match some card well
// enough where only its tab is compared: of the splits at the game's own spacing (or,
// where none of them reads, of the others) the one whose faces all match closest is
// the column's, the one with more cards on a tie. Longer strips match more closely
// as a rule (the tab of the card on one covers little of it), hence the spacing first.
ColumnRead readClosestSplit(Reader& reader, const PileSpan& column, const std::vector<Split>& splits, int h,
                            gamescreen::Pile& pile) {
  std::vector<int> best;
  int bestDistance = Match::kNone;
  for (const bool spaced : {true, false}) {
    for (const Split& split : splits) {
      if (atGameSpacing(split, h) != spaced) continue;
      const std::vector<int> tops = chooseTops(reader, column, split, h);
      if (tops.empty()) continue;
      const int d = worstSureDistance(reader, column, tops, h);
      if (d < bestDistance) {
        bestDistance = d;
        best = tops;
      }
    }
    if (!best.empty()) break;
  }
  if (best.empty()) return ColumnRead::None;
  pile.clear();
  bool longStrip = false;
  for (std::size_t k = 0; k < best.size(); ++k) {
    const int visible = k + 1 < best.size() ? best[k + 1] - best[k] : h;
    longStrip = longStrip || isLongStrip(visible, h);
    if (!reader.read(column.left, best[k], visible, pile)) return ColumnRead::None;
  }
  return longStrip ? ColumnRead::ReadWithLongStrip : ColumnRead::Read;
}

// Reads the column at the first split whose every face reads, those at the game's own
// spacing first and then the others, most cards first: a strip of a plain face
// (Nicu's) a step too short or too long can match a wrong card as closely as the
// right one. With `closestSplit` (decks whose cards leave parts clear) the column
// is read at the split whose faces match closest instead.
ColumnRead readColumn(Reader& reader, const PileSpan& column, const std::vector<Split>& splits, int h,
                      gamescreen::Pile& pile, bool closestSplit) {
  if (closestSplit) return readClosestSplit(reader, column, splits, h, pile);
  for (const bool spaced : {true, false}) {
    for (const Split& split : splits) {
      if (atGameSpacing(split, h) != spaced) continue;
      const std::vector<int> tops = chooseTops(reader, column, split, h);
      if (tops.empty()) continue;
      pile.clear();
      const std::size_t open = reader.openFaces();
      bool read = true, longStrip = false;
      for (std::size_t k = 0; k < tops.size() && read; ++k) {
        const int visible = k + 1 < tops.size() ? tops[k + 1] - tops[k] : h;
        longStrip = longStrip || isLongStrip(visible, h);
        read = reader.read(column.left, tops[k], visible, pile);
      }
      if (read) return longStrip ? ColumnRead::ReadWithLongStrip : ColumnRead::Read;
      reader.forgetOpenFacesAfter(open);
    }
  }
  return ColumnRead::None;
}

// Reads a column at the edges of the usual contrast or, where no split reads there or
// one reads only with a long strip, at faint edges (the white faces of Nicu's decks,
// whose tops show as a light grey line that is fainter still over some cards). A
// long strip is kept only when no split of more cards reads at the faint edges.
bool readColumnAtEdges(Reader& reader, const platform::PixelView& picture, const PileSpan& column,
                       const CardTemplates& templates, gamescreen::Pile& pile, std::string& failure) {
  const int h = templates.height();
  const std::size_t open = reader.openFaces();
  const std::vector<Split> usual = cardSplits(picture, column, templates, kEdgeStep);
  // Every split of such decks is among the usual ones: there is no fainter edge to try.
  const bool closestSplit = templates.leavesClearParts();
  const ColumnRead first = usual.empty() ? ColumnRead::None : readColumn(reader, column, usual, h, pile, closestSplit);
  if (closestSplit) {
    if (first == ColumnRead::None) failure = "the cards of a column could not be told apart";
    return first != ColumnRead::None;
  }
  if (first == ColumnRead::Read) return true;

  std::vector<Split> faint = cardSplits(picture, column, templates, kFaintEdgeStep);
  if (first == ColumnRead::ReadWithLongStrip) {
    const std::size_t cards = pile.size();
    std::erase_if(faint, [cards](const Split& s) { return s.size() <= cards; });
    reader.forgetOpenFacesAfter(open);
  }
  if (!faint.empty() && readColumn(reader, column, faint, h, pile, false) != ColumnRead::None) return true;
  if (first == ColumnRead::ReadWithLongStrip) return readColumn(reader, column, usual, h, pile, false) != ColumnRead::None;
  if (usual.empty() && faint.empty()) failure = "the cards of a column could not be told apart";
  return false;
}

// Reads every pile into out.board; false (with the failure set) at the first face
// or column it is unsure of.
bool readPiles(const platform::PixelView& picture, const CardTemplates& templates,
               std::optional<std::uint32_t> dealNumber, TableRead& out) {
  const TableLayout& layout = *out.layout;
  FaceLooks looks(picture, templates);
  Reader reader(looks, templates, out);
  const int h = templates.height();
  for (int i = 0; i < 8; ++i) {
    const PileSpan& slot = i < 4 ? layout.freeCells[i] : layout.foundations[i - 4];
    auto& pile = i < 4 ? out.board.freeCells[i] : out.board.foundations[i - 4];
    if (!showsFace(picture, slot, templates)) continue;
    if (!reader.read(alignedLeft(looks, slot, slot.top, templates), slot.top, h, pile)) return false;
  }
  for (int i = 0; i < 8; ++i) {
    PileSpan column = layout.columns[i];
    if (!showsFace(picture, {column.left, column.bottom - h + 1, column.bottom}, templates)) continue;
    column.left = alignedLeft(looks, column, column.bottom - h + 1, templates);
    if (!readColumnAtEdges(reader, picture, column, templates, out.board.columns[i], out.failure)) return false;
  }
  out.failure.clear();
  return reader.settle(out.board, dealNumber);
}

}  // namespace

bool pileShowsCard(const platform::PixelView& picture, const PileSpan& pile, const CardTemplates& templates) {
  return !templates.empty() && showsFace(picture, pile, templates);
}

bool templatesFit(const TableLayout& layout, const CardTemplates& templates) {
  return !templates.empty() && templates.tableWidth() == layout.cardWidth;
}

TableRead readTable(const platform::PixelView& picture, const CardTemplates& templates,
                    std::optional<std::uint32_t> dealNumber) {
  TableRead out;
  out.layout = findTableLayout(picture, &out.failure);
  if (!out.layout) return out;
  if (!templatesFit(*out.layout, templates)) {
    out.failure = "the deck is not learnt at the table's card size";
    return out;
  }
  if (dealNumber && (*dealNumber < gamescreen::kFirstMicrosoftDeal || *dealNumber > gamescreen::kLastMicrosoftDeal))
    dealNumber.reset();
  if (readPiles(picture, templates, dealNumber, out)) out.failure = findInconsistency(out.board);
  out.ok = out.failure.empty();
  if (!out.ok) out.board.clear();
  return out;
}

}  // namespace kpat
