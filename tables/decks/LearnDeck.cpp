#include "tables/decks/LearnDeck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tables/kpat/FaceDistance.h"
#include "tables/kpat/TableReader.h"

namespace decks {

namespace {

// The game draws a deck's cards up to two rows off the height its proportions give
// (the sizes tried below), and up to a pixel narrower than the felt shows (it counts
// a card's partly covered edge pixels as card).
constexpr int kHeightReach = 2;
// Whole faces looked at for the height, and the cards each may be.
constexpr int kFacesLooked = 3;
constexpr int kCandidates = 2;

// How far the picture's face whose bottom row is `bottom` lies from `face`, the pile's
// left edge taken within a pixel (the felt may show a card's edge a pixel off).
int distanceAtBottom(const platform::PixelView& picture, int left, int bottom, const platform::PixelView& face,
                     int inset, const kpat::FaceMask* covered) {
  int best = kpat::kNoDistance;
  for (int x : {left, left - 1, left + 1})
    best = std::min(best, kpat::faceDistance(picture, x, bottom - face.height() + 1, face.height(), face, inset,
                                             kpat::kNoDistance, covered));
  return best;
}

// The deck's faces at a size, with what each card covers, into `templates`.
bool setFaces(const SvgDeck& deck, int width, int height, SvgDeck::Framing framing, int tableWidth,
              kpat::CardTemplates& templates) {
  std::array<kpat::FaceMask, kpat::kCards> covered;
  const auto faces = deck.renderFaces(width, height, framing, &covered);
  return templates.set(faces, tableWidth, &covered);
}

// A whole face at the foot of a column and the cards it looks most like.
struct WholeFace {
  int left = 0, bottom = 0;
  int nearest = kpat::kNoDistance;
  std::array<int, kCandidates> cards{};
};

// The whole faces at the foot of the columns that match a learnt card best, with the
// cards they look most like: faces learnt a row or two off the table's height still
// bring the right card among the nearest.
std::vector<WholeFace> wholeFaces(const platform::PixelView& picture, const kpat::TableLayout& layout,
                                  const kpat::CardTemplates& t, int minHeight) {
  std::vector<WholeFace> found;
  for (const kpat::PileSpan& column : layout.columns) {
    // An empty column's outline is smaller than a card.
    if (column.bottom - column.top + 1 < minHeight) continue;
    std::array<int, kpat::kCards> distance{};
    for (int c = 0; c < kpat::kCards; ++c)
      distance[c] = distanceAtBottom(picture, column.left, column.bottom, t.face(c), t.inset(), t.covered(c));
    std::array<int, kpat::kCards> order{};
    for (int c = 0; c < kpat::kCards; ++c) order[c] = c;
    std::partial_sort(order.begin(), order.begin() + kCandidates, order.end(),
                      [&](int a, int b) { return distance[a] < distance[b]; });
    WholeFace w{column.left, column.bottom, distance[order[0]], {}};
    std::copy_n(order.begin(), kCandidates, w.cards.begin());
    found.push_back(w);
  }
  std::sort(found.begin(), found.end(), [](const WholeFace& a, const WholeFace& b) { return a.nearest < b.nearest; });
  if (found.size() > kFacesLooked) found.resize(kFacesLooked);
  return found;
}

int proportionalHeight(const SvgDeck& deck, int width, SvgDeck::Framing framing = SvgDeck::Framing::VisiblePart) {
  return static_cast<int>(std::lround(width * deck.aspect(framing)));
}

}  // namespace

bool learnDeck(const SvgDeck& deck, int width, kpat::CardTemplates& templates) {
  if (!deck.loaded() || width <= 0) return false;
  return setFaces(deck, width, proportionalHeight(deck, width), SvgDeck::Framing::VisiblePart, width, templates);
}

bool learnDeck(const SvgDeck& deck, const platform::PixelView& picture, const kpat::TableLayout& layout,
               kpat::CardTemplates& templates) {
  const int width = layout.cardWidth;
  if (!learnDeck(deck, width, templates)) return false;
  const std::vector<WholeFace> looked =
      wholeFaces(picture, layout, templates, proportionalHeight(deck, width - 1) - kHeightReach);
  if (looked.empty()) return true;
  // Each size near the deck's own, with the faces framed either way, is scored by how
  // closely the looked-at faces match their likeliest cards drawn so; the deck's own
  // size and framing win a tie.
  const int h0 = templates.height();
  using Framing = SvgDeck::Framing;
  struct Size {
    long score;
    int width, height;
    Framing framing;
  };
  std::vector<Size> sizes;
  auto tryAt = [&](int w, int h, Framing framing) {
    long score = 0;
    for (const WholeFace& face : looked) {
      int nearest = kpat::kNoDistance;
      for (int c : face.cards) {
        kpat::FaceMask covered;
        const platform::PixelView drawn = deck.renderFace(c, w, h, framing, &covered);
        // Faces compared whole where the deck's cards leave nothing clear, as the
        // templates are.
        nearest = std::min(nearest, distanceAtBottom(picture, face.left, face.bottom, drawn, templates.inset(),
                                                     templates.covered(c) ? &covered : nullptr));
      }
      score += nearest;
    }
    sizes.push_back({score, w, h, framing});
  };
  // A face that matches exactly cannot be beaten, and a tie goes to the earlier size.
  // Cards that leave the edges of their rectangle clear may also be drawn a pixel or
  // two wider than the felt shows them.
  std::vector<int> widths{width, width - 1};
  if (templates.leavesClearParts()) widths.insert(widths.end(), {width + 1, width + 2});
  for (const Framing framing : {Framing::VisiblePart, Framing::WholeElement, Framing::CutFromWholeElement}) {
    if (framing != Framing::VisiblePart && deck.framingsAlike()) break;
    for (int w : widths)
      for (int d : {0, -1, 1, -2, 2})
        if (sizes.empty() || sizes.back().score > 0) tryAt(w, proportionalHeight(deck, w, framing) + d, framing);
  }
  const Size best =
      *std::min_element(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) { return a.score < b.score; });
  if (best.width == width && best.height == h0 && best.framing == Framing::VisiblePart) return true;
  // The size the whole faces match best is kept where the whole table reads at it; the
  // faces of some decks match best a row or two off the size their covered cards read
  // at, and there the deck's own proportions, which do read, are kept.
  kpat::CardTemplates fitted;
  if (!setFaces(deck, best.width, best.height, best.framing, width, fitted)) return true;
  if (kpat::readTable(picture, fitted).ok || !kpat::readTable(picture, templates).ok) templates = std::move(fitted);
  return true;
}

}  // namespace decks
