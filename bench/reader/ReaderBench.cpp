// Speed of locating and reading the stand-in table, and the reader's accuracy over
// many rendered tables (reported as counters of a single run).

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "gamescreen/GameScreen.h"
#include "gamescreen/ReaderState.h"
#include "platform/virtual/VirtualDesktop.h"
#include "sim/game/Cards.h"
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
    platform::VirtualDesktop::WindowParams params;
    params.className = "FreeCellTable";
    params.title = "FreeCell Table";
    params.rect = {0, 0, page.width(), page.height()};
    params.content = std::make_shared<Picture>(std::move(page));
    desktop.setForegroundWindow(desktop.createWindow(params));
  }
  // The screen just holds the page window, so a snapshot composes no more than it.
  platform::VirtualDesktop desktop{sim::kPageWidth + 1, sim::kPageHeight + 1};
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

// The truth text's tokens per place: free cells, foundations, then columns by slot.
// A '.' in a token marks a letter the page does not show (the pop-up covers it).
std::vector<std::vector<std::string>> truthTokens(const sim::Scene& scene) {
  std::vector<std::vector<std::string>> out;
  std::istringstream lines(sim::truthText(scene));
  std::string line;
  for (int n = 0; std::getline(lines, line); ++n) {
    if (n < 3) continue;
    std::istringstream words(line);
    std::string w;
    words >> w;  // the line's name
    std::vector<std::string> tokens;
    while (words >> w) tokens.push_back(w);
    out.push_back(tokens);
  }
  return out;
}

// Every place of the table, the reader's slot against the card lying there. A suit
// filled in by elimination where the page hides it is a guess, not a reading: such
// cards are counted apart when the guess was wrong.
struct Tally {
  long right = 0;
  long unknown = 0;
  long wrong = 0;
  long wrongGuess = 0;

  void place(const sim::SceneCard* there, const gamescreen::card& read, bool backBody,
             const std::string& shown) {
    const std::string got = readframe::slotText(read);
    if (there == nullptr || there->rank == 0) {
      // Nothing lies here; the lower part of a card back above may show.
      if (got != ".." && !(backBody && got == "##")) ++wrong;
      return;
    }
    const std::string expected =
        there->faceUp ? std::string{sim::rankLetter(there->rank), there->suit} : std::string("##");
    const bool suitHidden = shown.size() == 2 && shown[1] == '.';
    if (got == expected) {
      ++right;
    } else if (got.find('.') != std::string::npos) {
      ++unknown;
    } else if (suitHidden && got[0] == expected[0]) {
      ++wrongGuess;
    } else {
      ++wrong;
    }
  }

  void table(const sim::Scene& scene, const gamescreen::mainType& board) {
    const auto shown = truthTokens(scene);
    auto shownAt = [&](std::size_t line, std::size_t i) {
      return line < shown.size() && i < shown[line].size() ? shown[line][i] : std::string("..");
    };
    for (int k = 0; k < sim::kCells; ++k) {
      place(&scene.freeCells[k], board.freeCells[k].front(), false, shownAt(0, k));
      place(&scene.foundations[k], board.foundations[k].front(), false, shownAt(1, k));
    }
    for (int c = 0; c < sim::kColumns; ++c) {
      const auto& column = scene.columns[c];
      const bool lastFaceDown = !column.empty() && !column.back().faceUp;
      for (int i = 0; i < sim::kSlots; ++i) {
        const bool inColumn = i < static_cast<int>(column.size());
        place(inColumn ? &column[i] : nullptr, board.columns[c][i], lastFaceDown, shownAt(2 + c, i));
      }
    }
  }
};

void BM_Accuracy(benchmark::State& state) {
  const int tables = static_cast<int>(state.range(0));
  const int maxNoise = static_cast<int>(state.range(1));
  Tally t;
  int lost = 0;  // tables not located
  for (auto _ : state) {
    for (int i = 0; i < tables; ++i) {
      const sim::Scene scene =
          readframe::randomTable(100000 + static_cast<std::uint32_t>(i), {maxNoise, 0.2, 0.2, i % 10 == 0});
      platform::PixelView page;
      sim::drawPage(scene, page);
      const readframe::FrameReading reading = readframe::readFrame(page);
      if (reading.state != gamescreen::kStateTable) {
        ++lost;
        continue;
      }
      t.table(scene, reading.board);
    }
  }
  state.counters["tables"] = tables;
  state.counters["max_noise"] = maxNoise;
  state.counters["cards_right"] = static_cast<double>(t.right);
  state.counters["cards_unknown"] = static_cast<double>(t.unknown);
  state.counters["cards_wrong"] = static_cast<double>(t.wrong);
  state.counters["hidden_suits_guessed_wrong"] = static_cast<double>(t.wrongGuess);
  state.counters["tables_not_located"] = lost;
}
BENCHMARK(BM_Accuracy)
    ->Args({1000, 0})
    ->Args({1000, 10})
    ->Args({1000, 45})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
