// Template search speed in a 430 x 320 quarter of an 860 x 640 game-window
// snapshot, found at the far end of the scan and not found: the tolerant search
// of the table anchor (19 x 19, tolerance 45, 10 % allowance) and the exact search
// of the score anchor (19 x 19, tolerance 35), each against OpenCV's
// matchTemplate (squared differences) on the same pictures.

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <random>
#include <string>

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

// The searches measured, as the game-area location runs them.
struct Search {
  int templateId;
  int tolerance;
  int percentage;  // 0: the exact search
};
constexpr Search kSearches[] = {{157, 45, 10}, {209, 35, 0}};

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
PixelView searchedTemplate(int templateId) {
  PixelView t;
  if (screen::loadTemplateBitmap(templateId, t) && t.width() == 19 && t.height() == 19) return t;
  return generatedTemplate();
}

struct Scene {
  PixelView snapshot;
  PixelView templ;
};

Scene scene(const Search& search, bool present) {
  Scene s{feltSnapshot(), searchedTemplate(search.templateId)};
  if (present) s.snapshot.blit(s.templ, kRegionRight + 1 - 19, kRegionBottom + 1 - 19);
  return s;
}

cv::Mat asMat(const PixelView& v) {
  cv::Mat m(v.height(), v.width(), CV_8UC3);
  for (int y = 0; y < v.height(); ++y) std::copy(v.row(y), v.row(y) + 3 * v.width(), m.ptr<std::uint8_t>(y));
  return m;
}

// The program's own search: cut the quarter out of the snapshot and scan it.
void BM_FindTemplate(benchmark::State& state) {
  const Search& search = kSearches[state.range(0)];
  const Scene s = scene(search, state.range(1) != 0);
  screen::gameWindowSnapshot = s.snapshot;
  platform::VirtualDesktop desk(1920, 1080);
  const platform::WindowId game = 0x5000;  // any window but the desktop: the snapshot path
  const bool fromResources = resources::findResource(search.templateId) != nullptr;
  screen::colourTolerance = search.tolerance;
  bool found = false;
  screen::Point at;
  for (auto _ : state) {
    if (!fromResources)
      found = screen::searchRegionTolerant(desk, game, s.templ, at, kRegionLeft, kRegionTop, kRegionRight,
                                           kRegionBottom, search.percentage);
    else if (search.percentage == 0)
      found = screen::findTemplate(desk, game, search.templateId, at, kRegionLeft, kRegionTop, kRegionRight,
                                   kRegionBottom);
    else
      found = screen::findTemplateTolerant(desk, game, search.templateId, at, kRegionLeft, kRegionTop,
                                           kRegionRight, kRegionBottom, search.percentage);
    benchmark::DoNotOptimize(at);
  }
  screen::colourTolerance = 0;
  state.counters["found"] = found ? 1 : 0;
  state.counters["x"] = at.x;
  state.counters["y"] = at.y;
  state.SetLabel((fromResources ? "template " + std::to_string(search.templateId) : std::string("generated")) +
                 (search.percentage == 0 ? ", exact" : ", tolerant"));
}

// OpenCV on the same pictures: squared differences over every position, then the
// best one. On one thread, like the program's own search, so the times compare.
void BM_OpenCvMatchTemplate(benchmark::State& state) {
  cv::setNumThreads(1);
  const Scene s = scene(kSearches[state.range(0)], state.range(1) != 0);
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

// Arguments: the search (0 = tolerant, 1 = exact) and whether the template lies at
// the far end of the scan (1) or is absent (0).
BENCHMARK(BM_FindTemplate)->ArgNames({"exact", "present"})->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenCvMatchTemplate)->ArgNames({"exact", "present"})->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
