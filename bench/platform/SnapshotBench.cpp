// Snapshot speed through the X11 desktop: one capture of an 860 x 640 window's
// outer rectangle (861 x 641 pixels taken), as every game-area location pass
// takes, next to a plain memcpy of as many bytes as the snapshot holds, which
// is the floor any capture into memory has. Needs a display.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/PixelView.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11TestWindow.h"
#include "screen/Capture.h"

namespace {

constexpr int kOuterW = 860;
constexpr int kOuterH = 640;

void BM_SnapshotGameWindow(benchmark::State& state) {
  platform::X11Desktop desk;
  if (!desk.isOpen()) {
    state.SkipWithError(desk.openError().c_str());
    return;
  }
  platform::PixelView picture(kOuterW, kOuterH);
  for (int y = 0; y < kOuterH; ++y)
    for (int x = 0; x < kOuterW; ++x) picture.setPixel(x, y, platform::makeColour(x & 0xFF, y & 0xFF, 90));
  platform::X11TestWindow window("MivexBench", "Snapshot bench", 40, 30, picture);
  if (!window.isOpen()) {
    state.SkipWithError("the bench window did not appear");
    return;
  }
  // Bring the outer rectangle, frame included, to 860 x 640.
  desk.resizeWindow(window.id(), kOuterW, kOuterH);
  platform::WindowRect r;
  for (int i = 0; i < 100; ++i) {
    window.pump(10);
    if (desk.windowRect(window.id(), r) && r.width() == kOuterW && r.height() == kOuterH) break;
  }
  if (r.width() != kOuterW || r.height() != kOuterH) {
    state.SkipWithError("the bench window could not be sized");
    return;
  }
  platform::PixelView snapshot;
  for (auto _ : state) {
    if (!screen::snapshotGameWindow(desk, window.id(), snapshot)) state.SkipWithError("capture failed");
    benchmark::DoNotOptimize(snapshot);
  }
  state.counters["width"] = snapshot.width();
  state.counters["height"] = snapshot.height();
}

// The bytes of an 861 x 641 snapshot copied once between two buffers.
void BM_MemcpySnapshotBytes(benchmark::State& state) {
  const platform::PixelView sized(kOuterW + 1, kOuterH + 1);
  const std::size_t bytes = sized.stride() * static_cast<std::size_t>(sized.height());
  std::vector<char> from(bytes, 1);
  std::vector<char> to(bytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_MemcpySnapshotBytes)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_SnapshotGameWindow)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
