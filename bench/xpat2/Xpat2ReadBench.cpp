// Speed of reading an xpat2 FreeCell table from one frame, at the game's default
// window size and at 900 x 720, and of learning the card faces from the deal of the
// known seed. The frames are captured from the real game (scripts/xpat2-frame) when
// the benchmark starts.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/Png.h"
#include "tables/xpat2/FaceStrips.h"
#include "tables/xpat2/KnownDeal.h"
#include "tables/xpat2/TableLayout.h"
#include "tables/xpat2/TableReader.h"

namespace {

// A frame of the real game dealing `seed` at `size` (empty: the game's default);
// empty when it could not be captured.
platform::PixelView frame(int seed, const std::string& size) {
  platform::PixelView picture;
  const std::string png = "/tmp/mivex-bench-xpat2-" + std::to_string(seed) + "-" +
                          (size.empty() ? std::string("default") : size) + ".png";
  const std::string command = std::string(MIVEX_SOURCE_DIR) + "/scripts/xpat2-frame --seed " + std::to_string(seed) +
                              (size.empty() ? "" : " --size " + size) + " " + png;
  if (std::system(command.c_str()) != 0 || !platform::readPngFile(png, picture)) picture.reset(0, 0);
  std::remove(png.c_str());
  return picture;
}

const platform::PixelView& knownDealFrame() {
  static const platform::PixelView picture = frame(xpat2::kKnownSeed, "");
  return picture;
}

const xpat2::FaceStrips& learntFaces() {
  static const xpat2::FaceStrips faces = [] {
    xpat2::FaceStrips learnt;
    std::string why;
    const auto layout = xpat2::findTableLayout(knownDealFrame());
    if (layout) learnt.learn(knownDealFrame(), *layout, xpat2::knownDeal(), why);
    return learnt;
  }();
  return faces;
}

void BM_ReadTable(benchmark::State& state, const std::string& size) {
  static std::map<std::string, platform::PixelView> frames;
  if (!frames.count(size)) frames[size] = frame(7, size);
  const platform::PixelView& picture = frames[size];
  const xpat2::FaceStrips& faces = learntFaces();
  if (faces.empty() || !xpat2::readTable(picture, faces).ok) {
    state.SkipWithError("no xpat2 frame could be captured and read");
    return;
  }
  for (auto _ : state) {
    kpat::TableRead read = xpat2::readTable(picture, faces);
    benchmark::DoNotOptimize(read);
  }
  state.counters["width"] = picture.width();
}
BENCHMARK_CAPTURE(BM_ReadTable, default_size, std::string())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadTable, at_900x720, std::string("900x720"))->Unit(benchmark::kMillisecond);

// Learning the faces from the known deal, which happens once a session.
void BM_LearnFaces(benchmark::State& state) {
  const platform::PixelView& picture = knownDealFrame();
  const auto layout = xpat2::findTableLayout(picture);
  if (!layout) {
    state.SkipWithError("no xpat2 frame of the known seed could be captured");
    return;
  }
  for (auto _ : state) {
    xpat2::FaceStrips faces;
    std::string why;
    benchmark::DoNotOptimize(faces.learn(picture, *layout, xpat2::knownDeal(), why));
  }
}
BENCHMARK(BM_LearnFaces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
