// ReadScreen and ReadBoard on arbitrary snapshots of the game window: a page of the
// stand-in table with any cards (duplicates, impossible piles, covered corners,
// noise, the pop-up) drawn from the input, any screen of the game, and rectangles of
// any colour painted over it, read as the program reads the screen.
// Input: screen, scene switches, cards, then painted rectangles.

#include <string>

#include "fuzz/FuzzInput.h"
#include "sim/render/Renderer.h"
#include "sim/render/Scene.h"
#include "tools/readframe/FrameReader.h"

namespace {

constexpr sim::Screen kScreens[] = {sim::Screen::Table, sim::Screen::Table,   sim::Screen::Table,
                                    sim::Screen::Welcome, sim::Screen::Ready, sim::Screen::Won,
                                    sim::Screen::Score, sim::Screen::Interstitial,
                                    sim::Screen::Lobby};
constexpr char kSuits[] = {'S', 'H', 'C', 'D'};

sim::SceneCard cardFrom(std::uint8_t b) {
  return {b % 14, kSuits[(b / 14) % 4], (b & 0x80) == 0 || b % 3 != 0};
}

sim::Scene sceneFrom(fuzz::FuzzInput& in) {
  sim::Scene scene;
  scene.screen = kScreens[in.byte() % std::size(kScreens)];
  const std::uint8_t switches = in.byte();
  scene.popupShown = switches & 1;
  scene.bonusShown = switches & 2;
  scene.backToGame = switches & 4;
  scene.homeIconShown = (switches & 8) == 0;
  scene.noise = (switches & 16) ? in.inRange(0, 60) : 0;
  scene.noiseSeed = in.dword();
  // Free cells and foundations hold face-up cards only.
  for (auto& c : scene.freeCells) c = {cardFrom(in.byte()).rank, kSuits[in.byte() % 4], true};
  for (auto& c : scene.foundations) c = {cardFrom(in.byte()).rank, kSuits[in.byte() % 4], true};
  for (int col = 0; col < sim::kColumns; ++col) {
    const int length = in.inRange(0, sim::kSlots);
    for (int i = 0; i < length; ++i) {
      sim::SceneCard c = cardFrom(in.byte());
      if (c.rank == 0) c.rank = 1;
      scene.columns[col].push_back(c);
      scene.suitCovered[col][i] = in.byte() < 40;
    }
  }
  return scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const sim::Scene scene = sceneFrom(in);
  platform::PixelView page;
  sim::drawPage(scene, page);
  // Painted rectangles: anywhere, of any size and colour, partly off the page.
  const int rectangles = in.inRange(0, 6);
  for (int i = 0; i < rectangles; ++i) {
    const int left = in.inRange(-50, page.width());
    const int top = in.inRange(-50, page.height());
    page.fillRect(left, top, left + in.inRange(0, 300), top + in.inRange(0, 300),
                  platform::makeColour(in.byte(), in.byte(), in.byte()));
  }
  // A cut picture: the window smaller than the page.
  if (in.byte() < 32) page = page.crop(0, 0, in.inRange(0, page.width() - 1), in.inRange(0, page.height() - 1));
  if (page.empty()) return 0;

  const readframe::FrameReading reading = readframe::readFrame(page);
  fuzz::check(reading.report.size() == 20, "the screen report has 20 places");
  for (char c : reading.report) fuzz::check(c == 'X' || c == '.', "the report holds only X and .");
  const std::string text = readframe::formatReading(reading);
  fuzz::check(text.rfind("state ", 0) == 0, "the reading is printed");
  return 0;
}
