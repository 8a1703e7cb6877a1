// Speed of reading a KPatience FreeCell table from one frame, at the game's default
// window size and at 1280 x 1000, and of learning its deck at a new card size; also
// with Future, whose covered cards show only a tab that is compared with every card.
// The frames are captured from the real game (scripts/kpat-frame) when the benchmark
// starts.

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

// A deck installed with the game, parsed once.
decks::SvgDeck& installedDeck(const std::string& name) {
  static std::map<std::string, decks::SvgDeck> loaded;
  decks::SvgDeck& deck = loaded[name];
  if (!deck.loaded()) deck.load(decks::deckSvgPath("/usr/share/carddecks", name));
  return deck;
}

decks::SvgDeck& oxygenAir() { return installedDeck(decks::kDefaultDeck); }

// A frame's deck and window size (empty: the game's default).
struct Shown {
  std::string deck = decks::kDefaultDeck;
  std::string size;
};

// Deal 1 as `shown`, read once to learn the deck.
Table& table(const Shown& shown) {
  static std::map<std::string, Table> tables;
  const std::string key = shown.deck + "-" + (shown.size.empty() ? std::string("default") : shown.size);
  Table& t = tables[key];
  if (t.ready) return t;
  const std::string png = "/tmp/mivex-bench-kpat-" + key + ".png";
  const std::string command = std::string(MIVEX_SOURCE_DIR) + "/scripts/kpat-frame --deal 1 --deck " + shown.deck +
                              (shown.size.empty() ? "" : " --size " + shown.size) + " " + png;
  if (std::system(command.c_str()) != 0 || !platform::readPngFile(png, t.picture)) return t;
  std::remove(png.c_str());
  const kpat::TableRead first = kpat::readTable(t.picture, t.templates);
  if (!first.layout || !decks::learnDeck(installedDeck(shown.deck), t.picture, *first.layout, t.templates)) return t;
  t.ready = kpat::readTable(t.picture, t.templates).ok;
  return t;
}

const Shown kDefault{};
const Shown kLarge{decks::kDefaultDeck, "1280x1000"};
const Shown kFuture{"svg-future", ""};
const Shown kFutureLarge{"svg-future", "1280x1000"};

void BM_ReadTable(benchmark::State& state, const Shown& shown) {
  Table& t = table(shown);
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
BENCHMARK_CAPTURE(BM_ReadTable, default_896x717, kDefault)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadTable, large_1280x1000, kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadTable, future_896x717, kFuture)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadTable, future_1280x1000, kFutureLarge)->Unit(benchmark::kMillisecond);

// The part of a read that finds the piles.
void BM_FindLayout(benchmark::State& state, const Shown& shown) {
  Table& t = table(shown);
  if (!t.ready) {
    state.SkipWithError("no KPatience frame could be captured and read");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(kpat::findTableLayout(t.picture));
}
BENCHMARK_CAPTURE(BM_FindLayout, default_896x717, kDefault)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindLayout, large_1280x1000, kLarge)->Unit(benchmark::kMillisecond);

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
void BM_LearnDeckFittedToTable(benchmark::State& state, const Shown& shown) {
  Table& t = table(shown);
  const std::optional<kpat::TableLayout> layout = kpat::findTableLayout(t.picture);
  if (!t.ready || !layout) {
    state.SkipWithError("no KPatience frame could be captured and read");
    return;
  }
  kpat::CardTemplates templates;
  for (auto _ : state)
    benchmark::DoNotOptimize(decks::learnDeck(installedDeck(shown.deck), t.picture, *layout, templates));
  state.counters["cardHeight"] = templates.height();
}
BENCHMARK_CAPTURE(BM_LearnDeckFittedToTable, default_896x717, kDefault)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LearnDeckFittedToTable, large_1280x1000, kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LearnDeckFittedToTable, future_896x717, kFuture)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LearnDeckFittedToTable, future_1280x1000, kFutureLarge)->Unit(benchmark::kMillisecond);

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
