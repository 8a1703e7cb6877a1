#pragma once
// A floating-point RGB drawing surface for the art generator: antialiased shapes
// by 4 x 4 supersampling, and conversion to the 24-bit pixel view.

#include <functional>
#include <vector>

#include "platform/PixelView.h"

namespace simart {

struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb rgb(int r, int g, int b);
Rgb mix(Rgb a, Rgb b, double t);  // a at t = 0, b at t = 1

// Inside test of a shape in continuous page coordinates (pixel (x, y) covers
// [x, x + 1) x [y, y + 1)).
using Shape = std::function<bool(double x, double y)>;
// Colour of a paint at a continuous point.
using Paint = std::function<Rgb(double x, double y)>;

Paint solid(Rgb c);
Paint verticalGradient(double top, double bottom, Rgb a, Rgb b);

Shape roundedRect(double left, double top, double right, double bottom, double radius);
Shape ellipse(double cx, double cy, double rx, double ry);
Shape ring(double cx, double cy, double inner, double outer);
Shape polygon(std::vector<std::pair<double, double>> points);
Shape segment(double x1, double y1, double x2, double y2, double width);
Shape unite(std::vector<Shape> shapes);
Shape subtract(Shape a, Shape b);

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {});
  int width() const { return width_; }
  int height() const { return height_; }

  Rgb at(int x, int y) const;
  void set(int x, int y, Rgb c);
  // Blends c over pixel (x, y) with coverage a (0 to 1).
  void blend(int x, int y, Rgb c, double a);

  // Paints the shape within the pixel box [left, right) x [top, bottom).
  void fill(const Shape& shape, const Paint& paint, int left, int top, int right, int bottom,
            double opacity = 1.0);
  // Blends a coverage mask (values 0 to 255) at (x, y) with paint.
  void blendMask(const std::vector<unsigned char>& mask, int maskWidth, int maskHeight, int x, int y,
                 const Paint& paint, double opacity = 1.0);
  void paste(const Canvas& src, int x, int y);
  Canvas cut(int left, int top, int width, int height) const;

  platform::PixelView toView() const;

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace simart
