// Speed of reading an AisleRiot FreeCell table from one frame, at the game's default
// window size (800 x 600) and at 1280 x 1000, and of drawing the theme's faces at a
// new card size. The frames are captured from the real game (scripts/aisleriot-frame,
// one deal at both sizes) when the benchmark starts.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/Png.h"
#include "tables/aisleriot/TableReader.h"
#include "tables/aisleriot/Theme.h"
#include "tables/decks/SvgDeck.h"

namespace {

const decks::SvgDeck& theme() {
  static decks::SvgDeck deck;
  if (!deck.loaded()) {
    const std::string file = aisleriot::findThemeFile(nullptr, aisleriot::kDefaultTheme);
    if (!file.empty()) deck.load(file, nullptr, decks::SvgDeck::Names::SuitFirst);
  }
  return deck;
}

struct Table {
  platform::PixelView picture;
  kpat::CardTemplates faces;
  bool ready = false;
};

// One deal at both sizes, read once each to draw the faces at its card size.
std::map<std::string, Table>& tables() {
  static std::map<std::string, Table> all = [] {
    std::map<std::string, Table> t;
    const std::string small = "/tmp/mivex-bench-aisleriot-800x600.png";
    const std::string large = "/tmp/mivex-bench-aisleriot-1280x1000.png";
    const std::string command = std::string(MIVEX_SOURCE_DIR) + "/scripts/aisleriot-frame --size 800x600 --save " +
                                small + " --size 1280x1000 --save " + large;
    if (std::system(command.c_str()) != 0) return t;
    for (const auto& [name, png] : {std::pair{std::string("800x600"), small}, {std::string("1280x1000"), large}}) {
      Table& table = t[name];
      if (!platform::readPngFile(png, table.picture)) continue;
      std::remove(png.c_str());
      const aisleriot::TableRead first = aisleriot::readTable(table.picture, table.faces);
      if (!first.layout || !theme().loaded()) continue;
      table.faces.set(theme().renderFaces(first.layout->cardWidth, first.cardHeight));
      table.ready = aisleriot::readTable(table.picture, table.faces).ok;
    }
    return t;
  }();
  return all;
}

void BM_ReadTable(benchmark::State& state, const std::string& size) {
  Table& t = tables()[size];
  if (!t.ready) {
    state.SkipWithError("no AisleRiot frame could be captured and read");
    return;
  }
  for (auto _ : state) {
    aisleriot::TableRead read = aisleriot::readTable(t.picture, t.faces);
    benchmark::DoNotOptimize(read);
  }
  state.counters["cardWidth"] = t.faces.width();
}
BENCHMARK_CAPTURE(BM_ReadTable, default_800x600, std::string("800x600"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadTable, large_1280x1000, std::string("1280x1000"))->Unit(benchmark::kMillisecond);

// Drawing the theme's 52 faces at a card size (the theme file stays parsed).
void BM_DrawFacesAtNewSize(benchmark::State& state) {
  if (!theme().loaded()) {
    state.SkipWithError("the game's card theme is not installed");
    return;
  }
  const int width = static_cast<int>(state.range(0));
  const int height = width * 236 / 152;
  for (auto _ : state) benchmark::DoNotOptimize(theme().renderFaces(width, height));
}
BENCHMARK(BM_DrawFacesAtNewSize)->Arg(86)->Arg(152)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
