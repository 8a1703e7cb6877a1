// Speed of locating and reading the stand-in table, and the reader's accuracy over
// many rendered tables (reported as counters of a single run).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "gamescreen/GameScreen.h"
#include "gamescreen/ReaderState.h"
#include "platform/virtual/VirtualDesktop.h"
#include "sim/game/Truth.h"
#include "sim/render/Renderer.h"
#include "tools/readframe/FrameReader.h"
#include "tools/readframe/RandomTable.h"

namespace {

using gamescreen::GameScreen;

class Picture : public platform::WindowContent {
 public:
  explicit Picture(platform::PixelView p) : picture(std::move(p)) {}
  void paint(platform::PixelView& client) override { client.blit(picture, 0, 0); }
  platform::PixelView picture;
};

// A desktop showing one rendered page in a window, with a reader on it.
struct Stage {
  explicit Stage(const sim::Scene& scene) {
    platform::PixelView page;
    sim::drawPage(scene, page);
    platform::VirtualDesktop::WindowSpec spec;
    spec.className = "FreeCellTable";
    spec.title = "FreeCell Table";
    spec.rect = {0, 0, page.width(), page.height()};
    spec.content = std::make_shared<Picture>(std::move(page));
    desktop.setForegroundWindow(desktop.createWindow(spec));
  }
  platform::VirtualDesktop desktop{1920, 1080};
};

sim::Scene fullTable() {
  // 52 cards in the columns: a fresh deal.
  return readframe::randomTable(7, {0, 0, 0, true});
}

sim::Scene emptyTable() {
  sim::Scene s;
  s.screen = sim::Screen::Table;
  return s;
}

void BM_LocateGame_Located(benchmark::State& state) {
  Stage stage(fullTable());
  GameScreen reader(stage.desktop);
  if (!reader.LocateGame()) state.SkipWithError("table not located");
  for (auto _ : state) benchmark::DoNotOptimize(reader.LocateGame());
  state.SetLabel("cycle " + std::to_string(reader.searchCycle()));
}
BENCHMARK(BM_LocateGame_Located)->Unit(benchmark::kMicrosecond);

void BM_LocateGame_First(benchmark::State& state) {
  Stage stage(fullTable());
  for (auto _ : state) {
    GameScreen reader(stage.desktop);
    if (!reader.LocateGame()) state.SkipWithError("table not located");
  }
}
BENCHMARK(BM_LocateGame_First)->Unit(benchmark::kMicrosecond);

// What a table read does after locating: the two table buttons, the cards, the
// column repair and the board picture, all from the snapshot already taken.
void readTableFromSnapshot(benchmark::State& state, const sim::Scene& scene) {
  Stage stage(scene);
  GameScreen reader(stage.desktop);
  if (!reader.LocateGame() || reader.screenState() != gamescreen::kStateTable)
    state.SkipWithError("table not located");
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.CheckElement(13));
    benchmark::DoNotOptimize(reader.CheckElement(8));
    reader.ReadBoard();
    reader.RepairColumns();
    reader.CaptureBoardPicture();
  }
  state.counters["cards"] = gamescreen::screenBoard.countKnownCards();
}

void BM_ReadScreen_FullTable(benchmark::State& state) { readTableFromSnapshot(state, fullTable()); }
BENCHMARK(BM_ReadScreen_FullTable)->Unit(benchmark::kMicrosecond);

void BM_ReadScreen_NoCards(benchmark::State& state) { readTableFromSnapshot(state, emptyTable()); }
BENCHMARK(BM_ReadScreen_NoCards)->Unit(benchmark::kMicrosecond);

void BM_ReadRank(benchmark::State& state) {
  Stage stage(fullTable());
  GameScreen reader(stage.desktop);
  if (!reader.LocateGame()) state.SkipWithError("table not located");
  const gamescreen::Point o = reader.GetOrigin();
  // Column 0, slot 0: the top card of the first column.
  const gamescreen::Rect box{o.x + 32, o.y + 7, o.x + 54, o.y + 23};
  char rank = '.';
  for (auto _ : state) {
    rank = reader.ReadRank(box, platform::makeColour(46, 46, 51));
    if (rank == '.') rank = reader.ReadRank(box, platform::makeColour(162, 0, 5));
    benchmark::DoNotOptimize(rank);
  }
  state.SetLabel(std::string("read ") + rank);
}
BENCHMARK(BM_ReadRank)->Unit(benchmark::kMicrosecond);

// Cards of the truth text against the reader's text, place by place.
struct Tally {
  long right = 0;
  long unknown = 0;
  long wrong = 0;
};

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::string w;
  for (char c : text) {
    if (c == ' ' || c == '\n') {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w.push_back(c);
    }
  }
  if (!w.empty()) out.push_back(w);
  return out;
}

void tallyCards(const std::string& truth, const std::string& read, Tally& t) {
  // Both texts list the same places in the same order, line by line; a column the
  // reader lists shorter or longer shows up as unknown or wrong cards.
  auto splitLines = [](const std::string& s) {
    std::vector<std::string> out;
    std::string line;
    for (char c : s) {
      if (c == '\n') {
        out.push_back(line);
        line.clear();
      } else {
        line.push_back(c);
      }
    }
    return out;
  };
  const auto truthLines = splitLines(truth);
  const auto readLines = splitLines(read);
  for (std::size_t l = 3; l < truthLines.size(); ++l) {
    const auto tw = words(truthLines[l]);
    const auto rw = l < readLines.size() ? words(readLines[l]) : std::vector<std::string>{};
    const std::size_t n = std::max(tw.size(), rw.size());
    for (std::size_t i = 1; i < n; ++i) {
      const std::string a = i < tw.size() ? tw[i] : "..";
      const std::string b = i < rw.size() ? rw[i] : "..";
      if (a == "..") {
        if (b != "..") ++t.wrong;  // a card where there is none
        continue;
      }
      if (a == b) {
        ++t.right;
      } else if (b.find('.') != std::string::npos) {
        ++t.unknown;
      } else {
        ++t.wrong;
      }
    }
  }
}

void BM_Accuracy(benchmark::State& state) {
  const int tables = static_cast<int>(state.range(0));
  const int maxNoise = static_cast<int>(state.range(1));
  Tally t;
  for (auto _ : state) {
    for (int i = 0; i < tables; ++i) {
      const sim::Scene scene =
          readframe::randomTable(100000 + static_cast<std::uint32_t>(i), {maxNoise, 0.2, 0.2, i % 10 == 0});
      platform::PixelView page;
      sim::drawPage(scene, page);
      tallyCards(sim::truthText(scene), readframe::formatReading(readframe::readFrame(page)), t);
    }
  }
  state.counters["tables"] = tables;
  state.counters["max_noise"] = maxNoise;
  state.counters["cards_right"] = static_cast<double>(t.right);
  state.counters["cards_unknown"] = static_cast<double>(t.unknown);
  state.counters["cards_wrong"] = static_cast<double>(t.wrong);
}
BENCHMARK(BM_Accuracy)
    ->Args({1000, 0})
    ->Args({1000, 10})
    ->Args({1000, 45})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
