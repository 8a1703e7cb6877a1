#include "sim/game/Truth.h"

#include "sim/game/Cards.h"
#include "sim/render/ArtLayout.h"

namespace sim {

namespace {

bool overlaps(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// A card as read through its rank and suit boxes: a box that something lies over
// reads as unknown.
std::string cardTruth(const SceneCard& c, bool rankHidden, bool suitHidden) {
  if (c.rank == 0) return "..";
  if (!c.faceUp) return rankHidden ? ".." : "##";
  return {rankHidden ? '.' : rankLetter(c.rank), suitHidden ? '.' : c.suit};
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
  t += "freecells";
  for (int k = 0; k < kCells; ++k)
    t += " " + cardTruth(scene.freeCells[k], hidden(freeCellRankBox(k)), hidden(freeCellSuitBox(k)));
  t += "\nfoundations";
  for (int k = 0; k < kCells; ++k)
    t += " " + cardTruth(scene.foundations[k], hidden(foundationRankBox(k)), hidden(foundationSuitBox(k)));
  t += "\n";
  for (int c = 0; c < kColumns; ++c) {
    t += "column" + std::to_string(c + 1);
    const auto& col = scene.columns[c];
    for (int i = 0; i < static_cast<int>(col.size()) && i < kSlots; ++i)
      t += " " + cardTruth(col[i], hidden(columnRankBox(c, i)),
                           scene.suitCovered[c][i] || hidden(columnSuitBox(c, i)));
    t += "\n";
  }
  return t;
}

}  // namespace sim
