#pragma once
// Screen-reading pictures (24-bit pixel views) as Qt images.

#include <QImage>

namespace platform {
class PixelView;
}

namespace ui {

// A copy of the view as an RGB image; a null image for an empty view.
QImage imageOf(const platform::PixelView& view);

}  // namespace ui
