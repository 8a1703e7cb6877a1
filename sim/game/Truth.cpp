#include "sim/game/Truth.h"

#include <algorithm>
#include <vector>

#include "sim/game/Cards.h"
#include "sim/render/ArtLayout.h"

namespace sim {

namespace {

bool overlaps(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Size of the card-back pattern a reader recognises a back by.
constexpr int kBackPatternWidth = 15;
constexpr int kBackPatternHeight = 10;

// Whether a whole back pattern still fits in the part of `box` outside `cover`.
bool backPatternVisible(const Rect& box, const Rect& cover) {
  if (!overlaps(box, cover)) return true;
  auto clampTo = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
  const int w = box.width(), h = box.height();
  const int leftCols = clampTo(cover.left - box.left, w), rightCols = clampTo(box.right - cover.right, w);
  const int topRows = clampTo(cover.top - box.top, h), bottomRows = clampTo(box.bottom - cover.bottom, h);
  return (std::max(leftCols, rightCols) >= kBackPatternWidth && h >= kBackPatternHeight) ||
         (std::max(topRows, bottomRows) >= kBackPatternHeight && w >= kBackPatternWidth);
}

// A card as read through its rank and suit boxes. A face whose rank box something
// lies over reads as an empty slot (a card's suit is only looked for once its rank
// is known); a covered suit box reads as an unknown suit; a back reads as a back
// while enough of its pattern shows.
std::string cardTruth(const SceneCard& c, bool rankHidden, bool suitHidden, bool backVisible) {
  if (c.rank == 0) return "..";
  if (!c.faceUp) return backVisible ? "##" : "..";
  if (rankHidden) return "..";
  return {rankLetter(c.rank), suitHidden ? '.' : c.suit};
}

}  // namespace

std::string sceneReport(const Scene& scene) {
  std::string r(20, '.');
  switch (scene.screen) {
    case Screen::Welcome: r[6] = 'X'; break;
    case Screen::Ready: r[12] = 'X'; break;
    case Screen::Table:
      r[13] = 'X';
      if (scene.popupShown) r[8] = 'X';
      break;
    case Screen::Won: r[12] = 'X'; break;
    case Screen::Score:
      r[12] = 'X';
      if (scene.bonusShown) r[2] = 'X';
      break;
    case Screen::Interstitial:
      r[1] = 'X';
      r[5] = 'X';
      break;
    case Screen::Lobby: break;
  }
  return r;
}

Point sceneOrigin(const Scene& scene) {
  if (scene.screen == Screen::Interstitial || scene.screen == Screen::Lobby) return kHomeIconCentre;
  return anchorCentre(scene.screen);
}

std::string truthText(const Scene& scene) {
  const Point origin = sceneOrigin(scene);
  std::string t = "state " + std::to_string(static_cast<int>(scene.screen)) + "\n";
  t += "origin " + std::to_string(origin.x) + "," + std::to_string(origin.y) + "\n";
  t += "report " + sceneReport(scene) + "\n";
  if (scene.screen != Screen::Table) return t;
  // The pop-up hides whatever lies under it.
  auto hidden = [&scene](const Rect& box) { return scene.popupShown && overlaps(box, art::kPopupRect); };
  auto backShows = [&scene](const Rect& box) {
    // Backs are looked for in the rank box shortened by its bottom row.
    const Rect shortened = makeRect(box.left, box.top, box.right, box.bottom - 1);
    return !scene.popupShown || backPatternVisible(shortened, art::kPopupRect);
  };
  t += "freecells";
  for (int k = 0; k < kCells; ++k)
    t += " " + cardTruth(scene.freeCells[k], hidden(freeCellRankBox(k)), hidden(freeCellSuitBox(k)), true);
  t += "\nfoundations";
  for (int k = 0; k < kCells; ++k)
    t += " " + cardTruth(scene.foundations[k], hidden(foundationRankBox(k)), hidden(foundationSuitBox(k)), true);
  t += "\n";
  for (int c = 0; c < kColumns; ++c) {
    t += "column" + std::to_string(c + 1);
    const auto& col = scene.columns[c];
    const int count = std::min(static_cast<int>(col.size()), kSlots);
    std::vector<std::string> slots;
    for (int i = 0; i < count; ++i) {
      const Rect rankBox = columnRankBox(c, i);
      slots.push_back(cardTruth(col[i], hidden(rankBox), scene.suitCovered[c][i] || hidden(columnSuitBox(c, i)),
                                backShows(rankBox)));
    }
    // A back whose own slot lies under the pop-up still shows lower down, in the
    // first slot below whose box falls on the back's visible part.
    if (count > 0 && !col[count - 1].faceUp && slots.back() == "..") {
      const Rect card = columnCardRect(c, count - 1);
      for (int j = count; j < kSlots && columnRankBox(c, j).bottom - 1 <= card.bottom; ++j) {
        slots.push_back("..");
        if (backShows(columnRankBox(c, j))) {
          slots.back() = "##";
          break;
        }
      }
    }
    while (!slots.empty() && slots.back() == "..") slots.pop_back();
    for (const auto& slot : slots) t += " " + slot;
    t += "\n";
  }
  return t;
}

}  // namespace sim
