// Speed of reading a KPatience FreeCell table from one frame, at the game's default
// window size and at 1280 x 1000, and of learning its deck at a new card size. The
// frames are captured from the real game (scripts/kpat-frame) when the benchmark starts.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/Png.h"
#include "tables/decks/DeckFiles.h"
#include "tables/decks/LearnDeck.h"
#include "tables/kpat/TableReader.h"

namespace {

struct Table {
  platform::PixelView picture;
  kpat::CardTemplates templates;
  bool ready = false;
};

decks::SvgDeck& oxygenAir() {
  static decks::SvgDeck deck;
  if (!deck.loaded()) deck.load(decks::deckSvgPath("/usr/share/carddecks", decks::kDefaultDeck));
  return deck;
}

// Deal 1 in the default deck at `size` (empty: the game's default), read once to learn the deck.
Table& table(const std::string& size) {
  static std::map<std::string, Table> tables;
  Table& t = tables[size];
  if (t.ready) return t;
  const std::string png = "/tmp/mivex-bench-kpat-" + (size.empty() ? std::string("default") : size) + ".png";
  const std::string command = std::string(MIVEX_SOURCE_DIR) + "/scripts/kpat-frame --deal 1" +
                              (size.empty() ? "" : " --size " + size) + " " + png;
  if (std::system(command.c_str()) != 0 || !platform::readPngFile(png, t.picture)) return t;
  std::remove(png.c_str());
  const kpat::TableRead first = kpat::readTable(t.picture, t.templates);
  if (!first.layout || !decks::learnDeck(oxygenAir(), t.picture, *first.layout, t.templates)) return t;
  t.ready = kpat::readTable(t.picture, t.templates).ok;
  return t;
}

void BM_ReadTable(benchmark::State& state, const std::string& size) {
  Table& t = table(size);
  if (!t.ready) {
    state.SkipWithError("no KPatience frame could be captured and read");
    return;
  }
  for (auto _ : state) {
    kpat::TableRead read = kpat::readTable(t.picture, t.templates);
    benchmark::DoNotOptimize(read);
  }
  state.counters["width"] = t.picture.width();
  state.counters["cardWidth"] = t.templates.width();
}
BENCHMARK_CAPTURE(BM_ReadTable, default_896x717, std::string())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadTable, large_1280x1000, std::string("1280x1000"))->Unit(benchmark::kMillisecond);

// The part of a read that finds the piles.
void BM_FindLayout(benchmark::State& state, const std::string& size) {
  Table& t = table(size);
  if (!t.ready) {
    state.SkipWithError("no KPatience frame could be captured and read");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(kpat::findTableLayout(t.picture));
}
BENCHMARK_CAPTURE(BM_FindLayout, default_896x717, std::string())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindLayout, large_1280x1000, std::string("1280x1000"))->Unit(benchmark::kMillisecond);

// Learning the default deck at a card width it was not learnt at before (the deck
// file itself stays parsed, as it does while the game runs).
void BM_LearnDeckAtNewSize(benchmark::State& state) {
  decks::SvgDeck& deck = oxygenAir();
  if (!deck.loaded()) {
    state.SkipWithError("the default deck is not installed");
    return;
  }
  kpat::CardTemplates templates;
  int width = static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(decks::learnDeck(deck, width, templates));
    width = width == state.range(0) ? width + 1 : width - 1;
  }
}
BENCHMARK(BM_LearnDeckAtNewSize)->Arg(89)->Arg(128)->Unit(benchmark::kMillisecond);

// Learning the default deck at the card size a frame shows: the faces at the deck's
// proportions, then the height fitted to the whole faces at the foot of the columns.
void BM_LearnDeckFittedToTable(benchmark::State& state, const std::string& size) {
  Table& t = table(size);
  const std::optional<kpat::TableLayout> layout = kpat::findTableLayout(t.picture);
  if (!t.ready || !layout) {
    state.SkipWithError("no KPatience frame could be captured and read");
    return;
  }
  kpat::CardTemplates templates;
  for (auto _ : state) benchmark::DoNotOptimize(decks::learnDeck(oxygenAir(), t.picture, *layout, templates));
  state.counters["cardHeight"] = templates.height();
}
BENCHMARK_CAPTURE(BM_LearnDeckFittedToTable, default_896x717, std::string())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LearnDeckFittedToTable, large_1280x1000, std::string("1280x1000"))->Unit(benchmark::kMillisecond);

// Parsing the deck file, which happens once when the game's deck changes.
void BM_LoadDeckFile(benchmark::State& state) {
  const std::string path = decks::deckSvgPath("/usr/share/carddecks", decks::kDefaultDeck);
  for (auto _ : state) {
    decks::SvgDeck deck;
    benchmark::DoNotOptimize(deck.load(path));
  }
}
BENCHMARK(BM_LoadDeckFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
