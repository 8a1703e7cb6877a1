// Template search speed: the tolerant search of a 19 x 19 template (tolerance 45,
// 10 % allowance) in a 430 x 320 quarter of an 860 x 640 game-window snapshot,
// found at the far end of the scan and not found, against OpenCV's matchTemplate
// (squared differences) on the same pictures.

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <random>

#include "platform/PixelView.h"
#include "platform/virtual/VirtualDesktop.h"
#include "res/Resources.h"
#include "screen/Capture.h"
#include "screen/ImageSearch.h"

namespace {

using platform::PixelView;

constexpr int kWindowW = 860;
constexpr int kWindowH = 640;
constexpr int kRegionLeft = 430;
constexpr int kRegionTop = 320;
constexpr int kRegionRight = 859;   // inclusive: 430 x 320 pixels
constexpr int kRegionBottom = 639;
constexpr int kAnchorTemplate = 157;

// Table felt: green with a little pixel noise, as a captured page looks.
PixelView feltSnapshot() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> noise(-8, 8);
  PixelView v(kWindowW, kWindowH);
  for (int y = 0; y < kWindowH; ++y)
    for (int x = 0; x < kWindowW; ++x)
      v.setPixel(x, y, platform::makeColour(20 + noise(rng), 110 + noise(rng), 45 + noise(rng)));
  return v;
}

// A brown-and-gold corner piece of 19 x 19 pixels.
PixelView generatedTemplate() {
  PixelView t(19, 19);
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < 19; ++x) {
      const bool knob = (x - 13) * (x - 13) + (y - 13) * (y - 13) < 16;
      t.setPixel(x, y, knob ? platform::makeColour(212, 175, 55)
                            : platform::makeColour(96 + 3 * x, 60 + 2 * y, 30 + x + y));
    }
  return t;
}

// The anchor template when the resources hold it, else the generated piece.
PixelView searchedTemplate() {
  PixelView t;
  if (screen::loadTemplateBitmap(kAnchorTemplate, t) && t.width() == 19 && t.height() == 19) return t;
  return generatedTemplate();
}

struct Scene {
  PixelView snapshot;
  PixelView templ;
};

Scene scene(bool present) {
  Scene s{feltSnapshot(), searchedTemplate()};
  if (present) s.snapshot.blit(s.templ, kRegionRight + 1 - 19, kRegionBottom + 1 - 19);
  return s;
}

cv::Mat asMat(const PixelView& v) {
  cv::Mat m(v.height(), v.width(), CV_8UC3);
  for (int y = 0; y < v.height(); ++y) std::copy(v.row(y), v.row(y) + 3 * v.width(), m.ptr<std::uint8_t>(y));
  return m;
}

// The program's own search: cut the quarter out of the snapshot and scan it.
void BM_FindTemplateTolerant(benchmark::State& state) {
  const Scene s = scene(state.range(0) != 0);
  screen::gameWindowSnapshot = s.snapshot;
  platform::VirtualDesktop desk(1920, 1080);
  const platform::WindowId game = 0x5000;  // any window but the desktop: the snapshot path
  const bool fromResources = resources::findResource(kAnchorTemplate) != nullptr;
  screen::colourTolerance = 45;
  bool found = false;
  screen::Point at;
  for (auto _ : state) {
    found = fromResources
                ? screen::findTemplateTolerant(desk, game, kAnchorTemplate, at, kRegionLeft, kRegionTop,
                                               kRegionRight, kRegionBottom, 10)
                : screen::searchRegionTolerant(desk, game, s.templ, at, kRegionLeft, kRegionTop,
                                               kRegionRight, kRegionBottom, 10);
    benchmark::DoNotOptimize(at);
  }
  screen::colourTolerance = 0;
  state.counters["found"] = found ? 1 : 0;
  state.counters["x"] = at.x;
  state.counters["y"] = at.y;
  state.SetLabel(fromResources ? "template 157" : "generated 19x19 template");
}

// OpenCV on the same pictures: squared differences over every position, then the
// best one. On one thread, like the program's own search, so the times compare.
void BM_OpenCvMatchTemplate(benchmark::State& state) {
  cv::setNumThreads(1);
  const Scene s = scene(state.range(0) != 0);
  const cv::Mat snapshot = asMat(s.snapshot);
  const cv::Mat templ = asMat(s.templ);
  const cv::Rect quarter(kRegionLeft, kRegionTop, kRegionRight - kRegionLeft + 1, kRegionBottom - kRegionTop + 1);
  cv::Mat result;
  for (auto _ : state) {
    const cv::Mat region = snapshot(quarter).clone();  // the program cuts a copy as well
    cv::matchTemplate(region, templ, result, cv::TM_SQDIFF);
    double best = 0;
    cv::Point where;
    cv::minMaxLoc(result, &best, nullptr, &where, nullptr);
    benchmark::DoNotOptimize(where);
  }
}

}  // namespace

// Argument: 1 = the template lies at the far end of the scan, 0 = it is absent.
BENCHMARK(BM_FindTemplateTolerant)->ArgName("present")->Arg(1)->Arg(0)
    ->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenCvMatchTemplate)->ArgName("present")->Arg(1)->Arg(0)
    ->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
