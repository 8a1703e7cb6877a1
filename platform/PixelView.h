#pragma once
// The 24-bit pixel view that all screen reading works on: three bytes a pixel in
// the order blue, green, red, rows padded to a multiple of 4 bytes, stored top-down.
// A freshly created view is black; reads outside the view give black.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// 0x00BBGGRR: red in the low byte, green in the next, blue in the third.
using Colour = std::uint32_t;

constexpr Colour makeColour(int red, int green, int blue) {
  return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

class PixelView {
 public:
  PixelView() = default;
  PixelView(int width, int height) { reset(width, height); }

  // Resizes to width x height (negative sizes count as 0) and fills with black.
  void reset(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  // Bytes per stored row: ((width * 24 + 31) / 32) * 4.
  std::size_t stride() const { return stride_; }

  // Row y (0 = top image row) as BGR bytes; y must be inside the view.
  std::uint8_t* row(int y) { return data_.data() + static_cast<std::size_t>(y) * stride_; }
  const std::uint8_t* row(int y) const { return data_.data() + static_cast<std::size_t>(y) * stride_; }

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Colour of pixel (x, y); black outside the view.
  Colour pixel(int x, int y) const;
  // Sets pixel (x, y); ignored outside the view.
  void setPixel(int x, int y, Colour c);
  void fill(Colour c);
  // Fills the rectangle [left, right) x [top, bottom), clipped to the view.
  void fillRect(int left, int top, int right, int bottom, Colour c);

  // Copy of the inclusive rectangle (left, top, right, bottom); parts outside this
  // view are black. An inverted rectangle gives an empty view.
  PixelView crop(int left, int top, int right, int bottom) const;
  // The same into `out`, whose storage is reused when it is large enough.
  void cropInto(int left, int top, int right, int bottom, PixelView& out) const;
  // Copies all of src into this view with src's top-left at (x, y), clipped.
  void blit(const PixelView& src, int x, int y);

  bool operator==(const PixelView& other) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint8_t> data_;
};

}  // namespace platform
