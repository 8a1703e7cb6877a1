#pragma once
// Draws a Scene into a pixel view from the committed art. No font is needed at run
// time: all text and glyphs were rendered once into the art files.

#include "platform/PixelView.h"
#include "sim/render/Scene.h"

namespace sim {

// Draws the 848 x 600 page; `page` is resized to that size. The same scene always
// gives the same bytes.
void drawPage(const Scene& scene, platform::PixelView& page);

// Draws the page scaled by `zoom` (nearest pixel; 1.0 gives drawPage exactly) into
// a view of round(848 * zoom) x round(600 * zoom).
void drawPageZoomed(const Scene& scene, double zoom, platform::PixelView& out);

}  // namespace sim
