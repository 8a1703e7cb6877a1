#pragma once
// Watches the assistant's dialog on a real X display until its display shows a table
// picture with a red marker that comes and goes, as a person sees Show Hint with
// "Always hint" on. The dialog's own pixels are captured (ImageMagick's import) and
// compared with the skin picture it is drawn from.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/PixelView.h"
#include "platform/Png.h"
#include "tests/support/DesktopPrograms.h"

namespace hinttest {

// The display's place in the skin, and the table picture's place in the display.
constexpr int kDisplayX = 8, kDisplayY = 11;
constexpr int kTableX = 1, kTableY = 6, kTableWidth = 210, kTableHeight = 160;
// Marker pixels that come and go: most of one 23 x 23 diamond at least, two at most.
constexpr int kMarkerPixelsAtLeast = 200;
constexpr int kMarkerPixelsAtMost = 2 * 23 * 23;

inline bool farApart(platform::Colour a, platform::Colour b) {
  return std::abs(platform::redOf(a) - platform::redOf(b)) > 24 ||
         std::abs(platform::greenOf(a) - platform::greenOf(b)) > 24 ||
         std::abs(platform::blueOf(a) - platform::blueOf(b)) > 24;
}
inline bool isMarkerRed(platform::Colour c) {
  const int r = platform::redOf(c), g = platform::greenOf(c), b = platform::blueOf(c);
  return r > g + 60 && r > b + 60;
}

// Columns of plain wood left of the skin: the dialog is widened evenly on both sides
// so that the title bar shows its whole caption.
inline int skinLeft(const platform::PixelView& capture, const platform::PixelView& skin) {
  return (capture.width() - skin.width()) / 2;
}

// Rows of the dialog above its skin (a menu bar): the offset at which the skin's
// first rows match the capture exactly.
inline std::optional<int> skinTop(const platform::PixelView& capture, const platform::PixelView& skin) {
  const int left = skinLeft(capture, skin);
  for (int dy = 0; dy + 12 <= capture.height() && dy <= 100; ++dy) {
    bool same = true;
    for (int y = 0; y < 12 && same; ++y)
      for (int x = 0; x < skin.width() && same; ++x) same = capture.pixel(left + x, dy + y) == skin.pixel(x, y);
    if (same) return dy;
  }
  return std::nullopt;
}

struct TableArea {
  int changed = 0;    // pixels unlike the skin's felt under them
  int markerRed = 0;  // marker reds (and the red suits of the cards)
};

// Counts the table picture's area of the display in a capture whose skin starts at
// row `top`, against the skin itself.
inline TableArea countTableArea(const platform::PixelView& image, int top, const platform::PixelView& skin) {
  TableArea a;
  const int left = skinLeft(image, skin);
  for (int y = kDisplayY + kTableY; y < kDisplayY + kTableY + kTableHeight; ++y)
    for (int x = kDisplayX + kTableX; x < kDisplayX + kTableX + kTableWidth; ++x) {
      const platform::Colour c = image.pixel(left + x, top + y);
      a.changed += farApart(c, skin.pixel(x, y));
      a.markerRed += isMarkerRed(c);
    }
  return a;
}

// A point of the table picture, in pixels from its top-left corner.
struct TablePoint {
  int x = 0;
  int y = 0;
};

// What watching the dialog saw.
struct MarkerWatch {
  bool skinFound = false;
  bool tableShown = false;
  bool blinked = false;
  // Marker reds of each capture once the table showed, and the captures themselves.
  std::vector<int> redCounts;
  std::vector<platform::PixelView> captures;
  platform::PixelView skin;
  int top = 0;  // of the skin in the captures
  // The most marker red that came and went between two captures.
  int redSpread() const {
    if (redCounts.empty()) return 0;
    const auto [lowest, highest] = std::minmax_element(redCounts.begin(), redCounts.end());
    return *highest - *lowest;
  }
};

// Captures `dialog` into files in `scratch` every 150 ms until its display has shown
// the table picture with a marker shown, hidden and shown again, or `seconds` pass.
// `skinFile`: the skin picture the dialog is drawn from.
inline MarkerWatch watchForBlinkingMarker(const std::string& dialog, const std::filesystem::path& scratch,
                                          const std::string& skinFile, int seconds) {
  MarkerWatch watch;
  platform::PixelView& skin = watch.skin;
  if (!platform::readPngFile(skinFile, skin)) return watch;
  const std::filesystem::path file = scratch / "dialog.png";
  std::optional<int> top;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!watch.blinked && std::chrono::steady_clock::now() < deadline) {
    std::filesystem::remove(file);
    testsupport::commandOutput("import -window " + dialog + " '" + file.string() + "' 2>/dev/null");
    platform::PixelView image;
    if (platform::readPngFile(file.string(), image)) {
      if (!top) top = skinTop(image, skin);
      if (top) {
        const TableArea now = countTableArea(image, *top, skin);
        // The skin alone leaves nothing changed; the table's cards, frame and felt
        // (close to the skin's own) change a good part of the area.
        watch.tableShown = watch.tableShown || now.changed > kTableWidth * kTableHeight / 6;
        if (watch.tableShown) {
          watch.redCounts.push_back(now.markerRed);
          watch.captures.push_back(std::move(image));
        }
      }
    }
    // Shown, hidden and shown again: the red pixels that come and go are the markers.
    const std::vector<int>& reds = watch.redCounts;
    if (reds.size() >= 3) {
      const int lowest = *std::min_element(reds.begin(), reds.end());
      const auto on = [&](int n) { return n - lowest >= kMarkerPixelsAtLeast; };
      int changes = 0;
      for (std::size_t i = 1; i < reds.size(); ++i) changes += on(reds[i]) != on(reds[i - 1]);
      watch.blinked = changes >= 2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  watch.skinFound = top.has_value();
  watch.top = top.value_or(0);
  return watch;
}

// The table picture's pixel (x, y) in a capture of the watch.
inline platform::Colour tablePixel(const MarkerWatch& watch, const platform::PixelView& capture, int x, int y) {
  return capture.pixel(skinLeft(capture, watch.skin) + kDisplayX + kTableX + x, watch.top + kDisplayY + kTableY + y);
}

// The last capture of a watch that blinked with the markers shown (most red) and
// hidden (least red); null when there is none.
inline const platform::PixelView* captureWithMarkers(const MarkerWatch& watch, bool shown) {
  if (watch.captures.empty()) return nullptr;
  const auto [lowest, highest] = std::minmax_element(watch.redCounts.begin(), watch.redCounts.end());
  const int wanted = shown ? *highest : *lowest;
  for (std::size_t i = watch.captures.size(); i-- > 0;)
    if (watch.redCounts[i] == wanted) return &watch.captures[i];
  return nullptr;
}

// The centres of the markers on the table picture: groups of pixels that are marker
// red with the markers shown and not with them hidden (a group of fewer than 40
// pixels is a stray change, not a marker).
inline std::vector<TablePoint> markerCentres(const MarkerWatch& watch) {
  const platform::PixelView* on = captureWithMarkers(watch, true);
  const platform::PixelView* off = captureWithMarkers(watch, false);
  std::vector<TablePoint> centres;
  if (on == nullptr || off == nullptr) return centres;
  std::vector<char> marker(kTableWidth * kTableHeight, 0);
  for (int y = 0; y < kTableHeight; ++y)
    for (int x = 0; x < kTableWidth; ++x)
      marker[y * kTableWidth + x] =
          isMarkerRed(tablePixel(watch, *on, x, y)) && !isMarkerRed(tablePixel(watch, *off, x, y));
  for (int start = 0; start < kTableWidth * kTableHeight; ++start) {
    if (!marker[start]) continue;
    long sumX = 0, sumY = 0, count = 0;
    std::vector<int> todo{start};
    marker[start] = 0;
    while (!todo.empty()) {
      const int i = todo.back();
      todo.pop_back();
      const int x = i % kTableWidth, y = i / kTableWidth;
      sumX += x;
      sumY += y;
      ++count;
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= kTableWidth || ny >= kTableHeight || !marker[ny * kTableWidth + nx]) continue;
        marker[ny * kTableWidth + nx] = 0;
        todo.push_back(ny * kTableWidth + nx);
      }
    }
    if (count >= 40) centres.push_back({static_cast<int>(sumX / count), static_cast<int>(sumY / count)});
  }
  return centres;
}

// Pixels of the table picture within `radius` of `at` that differ between the
// captures of two watches with their markers hidden.
inline int changedAround(const MarkerWatch& before, const MarkerWatch& after, TablePoint at, int radius) {
  const platform::PixelView* a = captureWithMarkers(before, false);
  const platform::PixelView* b = captureWithMarkers(after, false);
  if (a == nullptr || b == nullptr) return 0;
  int changed = 0;
  for (int y = std::max(0, at.y - radius); y <= std::min(kTableHeight - 1, at.y + radius); ++y)
    for (int x = std::max(0, at.x - radius); x <= std::min(kTableWidth - 1, at.x + radius); ++x)
      changed += farApart(tablePixel(before, *a, x, y), tablePixel(after, *b, x, y));
  return changed;
}

}  // namespace hinttest
