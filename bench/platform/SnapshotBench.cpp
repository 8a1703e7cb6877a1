// Snapshot speed through the X11 desktop (or the Win32 one, in the Windows build run
// under wine; see SnapshotDesktop.h): one capture of an 860 x 640 window's
// outer rectangle (861 x 641 pixels taken), as every game-area location pass
// takes, next to a plain memcpy of as many bytes as the snapshot holds, which
// is the floor any capture into memory has. The parts of a snapshot are measured
// too: the same rectangle copied without asking where the window is (the X
// server's copy and the conversion), and the conversion of the server's four-byte
// pixels into the view alone. Needs a display.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/PixelView.h"
#include "platform/BgrxRows.h"
#include "bench/platform/SnapshotDesktop.h"
#include "screen/Capture.h"

namespace {

constexpr int kOuterW = 860;
constexpr int kOuterH = 640;

void BM_SnapshotGameWindow(benchmark::State& state) {
  benchdesktop::Desktop desk;
  std::string why;
  if (!benchdesktop::opened(desk, &why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  platform::PixelView picture(kOuterW, kOuterH);
  for (int y = 0; y < kOuterH; ++y)
    for (int x = 0; x < kOuterW; ++x) picture.setPixel(x, y, platform::makeColour(x & 0xFF, y & 0xFF, 90));
  benchdesktop::TestWindow window("MivexBench", "Snapshot bench", 40, 30, picture);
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
  const bool rectangleOnly = state.range(0) == 1;
  for (auto _ : state) {
    const bool copied = rectangleOnly ? desk.captureScreen(r.left, r.top, r.right, r.bottom, snapshot)
                                      : screen::snapshotGameWindow(desk, window.id(), snapshot);
    if (!copied) state.SkipWithError("capture failed");
    benchmark::DoNotOptimize(snapshot);
  }
  state.SetLabel(rectangleOnly ? "rectangle known" : "window");
  state.counters["width"] = snapshot.width();
  state.counters["height"] = snapshot.height();
}

// The server's four-byte pixels of an 861 x 641 snapshot turned into the view.
void BM_ConvertSnapshotRows(benchmark::State& state) {
  constexpr int kWidth = kOuterW + 1;
  constexpr int kHeight = kOuterH + 1;
  const std::size_t stride = 4 * static_cast<std::size_t>(kWidth);
  std::vector<std::uint8_t> server(stride * kHeight);
  for (std::size_t i = 0; i < server.size(); ++i) server[i] = static_cast<std::uint8_t>(i * 7);
  platform::PixelView view(kWidth, kHeight);
  for (auto _ : state) {
    platform::copyBgrxRows(server.data(), stride, kWidth, kHeight, view, 0, 0);
    benchmark::DoNotOptimize(view);
    benchmark::ClobberMemory();
  }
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
BENCHMARK(BM_ConvertSnapshotRows)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
// 0: the whole snapshot of the window; 1: its rectangle alone, already known.
BENCHMARK(BM_SnapshotGameWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
