/*
 * Shows a page at a zoom by letting it draw at the area's size divided by the zoom and stretching
 * the picture to the area. Painting and resizing both record the area and tell the page its size
 * if that changed; mouse points are divided by the zoom on their way to the page.
 */
#include "platform/virtual/PageZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

ScreenSize zoomedContentSize(int width, int height, double zoom) {
  return ScreenSize{static_cast<int>(std::lround(width / zoom)), static_cast<int>(std::lround(height / zoom))};
}

ScreenPoint zoomedContentPoint(int x, int y, double zoom) {
  // Floor keeps points left of or above the area negative: at zoom 2, x = -1 gives -1, where a
  // plain cast would give 0.
  return ScreenPoint{static_cast<int>(std::floor(x / zoom)), static_cast<int>(std::floor(y / zoom))};
}

PixelView scaledNearest(const PixelView& src, int width, int height) {
  PixelView out(width, height);
  if (src.empty()) return out;
  for (int y = 0; y < height; ++y) {
    // Multiplied in 64 bits so that large sizes do not overflow. Stretching 3 rows to 6 takes
    // source rows 0, 0, 1, 1, 2, 2.
    const int sy = std::min(src.height() - 1, static_cast<int>(static_cast<long long>(y) * src.height() / height));
    const std::uint8_t* in = src.row(sy);
    std::uint8_t* o = out.row(y);
    for (int x = 0; x < width; ++x) {
      const int sx = std::min(src.width() - 1, static_cast<int>(static_cast<long long>(x) * src.width() / width));
      o[3 * x] = in[3 * sx];
      o[3 * x + 1] = in[3 * sx + 1];
      o[3 * x + 2] = in[3 * sx + 2];
    }
  }
  return out;
}

ZoomedContent::ZoomedContent(WindowContent& page, double zoom)
    : page_(page), zoom_(zoom > 0 ? zoom : kNaturalZoom) {}

void ZoomedContent::syncPageSize() {
  const ScreenSize size = zoomedContentSize(area_.width, area_.height, zoom_);
  if (size == told_) return;
  told_ = size;
  page_.resized(size.width, size.height);
}

void ZoomedContent::paint(PixelView& area) {
  area_ = ScreenSize{area.width(), area.height()};
  syncPageSize();
  PixelView view(told_.width, told_.height);
  page_.paint(view);
  area = view.width() == area.width() && view.height() == area.height() ? view
                                                                        : scaledNearest(view, area.width(), area.height());
}

void ZoomedContent::mouseMove(int x, int y) {
  const ScreenPoint p = toPage(x, y);
  page_.mouseMove(p.x, p.y);
}

void ZoomedContent::mouseButton(MouseButton button, bool down, int x, int y) {
  const ScreenPoint p = toPage(x, y);
  page_.mouseButton(button, down, p.x, p.y);
}

void ZoomedContent::mouseDoubleClick(MouseButton button, int x, int y) {
  const ScreenPoint p = toPage(x, y);
  page_.mouseDoubleClick(button, p.x, p.y);
}

void ZoomedContent::key(Key key, bool down) {
  if (key == Key::Control) controlDown_ = down;
  // With Ctrl held, the release of 0 is swallowed as well as the press; the Ctrl key itself still
  // reaches the page.
  if (key == Key::Digit0 && controlDown_) {
    if (down) {
      zoom_ = kNaturalZoom;
      syncPageSize();
    }
    return;
  }
  page_.key(key, down);
}

void ZoomedContent::resized(int width, int height) {
  area_ = ScreenSize{width, height};
  syncPageSize();
}

}  // namespace platform
