/*
 * Turns shapes and paints, both plain functions of a continuous point, into pixels. The factories
 * return closures that hold copies of their arguments, so shapes can be nested and kept after the
 * call. Canvas::fill samples a shape to get a coverage and hands it to blend, as blendMask does
 * with ready-made coverage. Colours stay fractional through repeated blending and are rounded only
 * in toView. Pixel access is bounds-checked, so drawing may run over the edges.
 */
#include "tools/simart/Canvas.h"

#include <algorithm>
#include <cmath>

namespace simart {

Rgb rgb(int r, int g, int b) { return {double(r), double(g), double(b)}; }

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Paint solid(Rgb c) {
  return [c](double, double) { return c; };
}

Paint verticalGradient(double top, double bottom, Rgb a, Rgb b) {
  return [=](double, double y) {
    // The divisor is at least 1, so a gradient of no height does not divide by zero. Points above
    // or below the span take the end colours.
    const double t = std::clamp((y - top) / std::max(1.0, bottom - top), 0.0, 1.0);
    return mix(a, b, t);
  };
}

Shape roundedRect(double left, double top, double right, double bottom, double radius) {
  return [=](double x, double y) {
    if (x < left || x >= right || y < top || y >= bottom) return false;
    // Clamping finds the nearest point of the rectangle shrunk by the radius; along straight edges
    // that distance stays within the radius. With left and top 0 and radius 5, point (1, 1) is
    // measured from (5, 5): 32 > 25, so it is outside. The radius must not exceed half of either
    // side, or the clamp bounds cross.
    const double cx = std::clamp(x, left + radius, right - radius);
    const double cy = std::clamp(y, top + radius, bottom - radius);
    const double dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
  };
}

Shape ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
}

Shape ring(double cx, double cy, double inner, double outer) {
  return [=](double x, double y) {
    const double d = std::hypot(x - cx, y - cy);
    return d >= inner && d <= outer;
  };
}

Shape polygon(std::vector<std::pair<double, double>> pts) {
  return [pts](double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto [xi, yi] = pts[i];
      const auto [xj, yj] = pts[j];
      // Even-odd rule: each edge crossed by a ray to the right flips the state. The first test
      // rejects horizontal edges, which keeps yj - yi from being zero in the division.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  };
}

Shape segment(double x1, double y1, double x2, double y2, double width) {
  return [=](double x, double y) {
    const double vx = x2 - x1, vy = y2 - y1;
    const double len2 = vx * vx + vy * vy;
    // The position of the nearest point along the segment, clamped below to give round ends. A
    // segment of no length becomes a dot.
    double t = len2 > 0 ? ((x - x1) * vx + (y - y1) * vy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = x - (x1 + t * vx), dy = y - (y1 + t * vy);
    return dx * dx + dy * dy <= width * width / 4;
  };
}

Shape unite(std::vector<Shape> shapes) {
  return [shapes](double x, double y) {
    for (const auto& s : shapes)
      if (s(x, y)) return true;
    return false;
  };
}

Shape subtract(Shape a, Shape b) {
  return [a, b](double x, double y) { return a(x, y) && !b(x, y); };
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, fill) {}

Rgb Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[std::size_t(y) * width_ + x];
}

void Canvas::set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[std::size_t(y) * width_ + x] = c;
}

void Canvas::blend(int x, int y, Rgb c, double a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0) return;
  Rgb& p = pixels_[std::size_t(y) * width_ + x];
  p = mix(p, c, std::min(a, 1.0));
}

void Canvas::fill(const Shape& shape, const Paint& paint, int left, int top, int right, int bottom,
                  double opacity) {
  // Coverage is counted on 16 points per pixel, but the paint is asked once, at the pixel centre.
  // Eight hits at opacity 0.5 blend with weight 0.25. The box also clips, so it must enclose the
  // whole shape.
  constexpr int kSamples = 4;
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
      if (hits) blend(x, y, paint(x + 0.5, y + 0.5), opacity * hits / (kSamples * kSamples));
    }
  }
}

void Canvas::blendMask(const std::vector<unsigned char>& mask, int maskWidth, int maskHeight, int x,
                       int y, const Paint& paint, double opacity) {
  for (int j = 0; j < maskHeight; ++j)
    for (int i = 0; i < maskWidth; ++i) {
      const unsigned char a = mask[std::size_t(j) * maskWidth + i];
      if (a) blend(x + i, y + j, paint(x + i + 0.5, y + j + 0.5), opacity * a / 255.0);
    }
}

void Canvas::paste(const Canvas& src, int x, int y) {
  // Copies without blending, black pixels included; whatever falls outside the target is dropped
  // by set.
  for (int j = 0; j < src.height_; ++j)
    for (int i = 0; i < src.width_; ++i) set(x + i, y + j, src.at(i, j));
}

Canvas Canvas::cut(int left, int top, int width, int height) const {
  Canvas out(width, height);
  // Parts of the box beyond this canvas come out black, as at returns there.
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) out.set(i, j, at(left + i, top + j));
  return out;
}

platform::PixelView Canvas::toView() const {
  platform::PixelView view(width_, height_);
  auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Rgb& p = pixels_[std::size_t(y) * width_ + x];
      view.setPixel(x, y, platform::makeColour(byte(p.r), byte(p.g), byte(p.b)));
    }
  return view;
}

}  // namespace simart
