#include "sim/game/Truth.h"

#include "sim/game/Cards.h"

namespace sim {

namespace {

std::string cardTruth(const SceneCard& c, bool suitCovered) {
  if (c.rank == 0) return "..";
  if (!c.faceUp) return "##";
  return {rankLetter(c.rank), suitCovered ? '.' : c.suit};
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
  t += "freecells";
  for (const auto& c : scene.freeCells) t += " " + cardTruth(c, false);
  t += "\nfoundations";
  for (const auto& c : scene.foundations) t += " " + cardTruth(c, false);
  t += "\n";
  for (int c = 0; c < kColumns; ++c) {
    t += "column" + std::to_string(c + 1);
    const auto& col = scene.columns[c];
    for (std::size_t i = 0; i < col.size() && i < static_cast<std::size_t>(kSlots); ++i)
      t += " " + cardTruth(col[i], scene.suitCovered[c][i]);
    t += "\n";
  }
  return t;
}

}  // namespace sim
