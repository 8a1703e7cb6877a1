/*
 * Keeps an image as rows of three bytes per pixel in blue, green, red order, each row padded to a
 * multiple of four bytes. Drawing and copying clip to the view, and pixel reads outside it give 0.
 * Cropping sizes the output view and then blits into it at an offset.
 */
#include "platform/PixelView.h"

#include <algorithm>
#include <cstring>

namespace platform {

void PixelView::reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (width_ == 0 || height_ == 0) {
    width_ = height_ = 0;
  }
  // Rounds the row up to whole 32-bit words: 5 pixels are 120 bits, (120 + 31) / 32 = 4 words, so
  // 16 bytes for 15 used.
  stride_ = ((static_cast<std::size_t>(width_) * 24 + 31) / 32) * 4;
  data_.assign(stride_ * static_cast<std::size_t>(height_), 0);
}

Colour PixelView::pixel(int x, int y) const {
  if (!contains(x, y)) return 0;
  const std::uint8_t* p = row(y) + 3 * static_cast<std::size_t>(x);
  return makeColour(p[2], p[1], p[0]);
}

void PixelView::setPixel(int x, int y, Colour c) {
  if (!contains(x, y)) return;
  std::uint8_t* p = row(y) + 3 * static_cast<std::size_t>(x);
  p[0] = static_cast<std::uint8_t>(blueOf(c));
  p[1] = static_cast<std::uint8_t>(greenOf(c));
  p[2] = static_cast<std::uint8_t>(redOf(c));
}

void PixelView::fill(Colour c) { fillRect(0, 0, width_, height_, c); }

// right and bottom are exclusive here, unlike in crop, where they are inclusive.
void PixelView::fillRect(int left, int top, int right, int bottom, Colour c) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  const auto b = static_cast<std::uint8_t>(blueOf(c));
  const auto g = static_cast<std::uint8_t>(greenOf(c));
  const auto r = static_cast<std::uint8_t>(redOf(c));
  for (int y = top; y < bottom; ++y) {
    std::uint8_t* p = row(y) + 3 * static_cast<std::size_t>(left);
    for (int x = left; x < right; ++x, p += 3) {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
}

PixelView PixelView::crop(int left, int top, int right, int bottom) const {
  PixelView out;
  cropInto(left, top, right, bottom, out);
  return out;
}

void PixelView::cropInto(int left, int top, int right, int bottom, PixelView& out) const {
  // Resetting out would wipe the pixels to be copied, so the crop is made in a separate view
  // first.
  if (&out == this) {
    out = crop(left, top, right, bottom);
    return;
  }
  // Sizes in 64 bits first: a hostile rectangle must not overflow into a small view.
  const long long w = static_cast<long long>(right) - left + 1;
  const long long h = static_cast<long long>(bottom) - top + 1;
  if (right < left || bottom < top || w > (1 << 15) || h > (1 << 15)) {
    out.reset(0, 0);
    return;
  }
  out.reset(static_cast<int>(w), static_cast<int>(h));
  // With left = -2, source column 0 lands in column 2, and columns 0 and 1 keep the zeros from
  // reset.
  out.blit(*this, -left, -top);
}

void PixelView::blit(const PixelView& src, int x, int y) {
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  const int x1 = static_cast<int>(std::min(static_cast<long long>(x) + src.width(), static_cast<long long>(width_)));
  const int y1 = static_cast<int>(std::min(static_cast<long long>(y) + src.height(), static_cast<long long>(height_)));
  // A negative width would turn into a huge size_t for memcpy; an empty height needs no test, as
  // the loop does not run.
  if (x1 <= x0) return;
  const std::size_t bytes = 3 * static_cast<std::size_t>(x1 - x0);
  for (int dy = y0; dy < y1; ++dy) {
    std::memcpy(row(dy) + 3 * static_cast<std::size_t>(x0),
                src.row(dy - y) + 3 * static_cast<std::size_t>(x0 - x), bytes);
  }
}

bool PixelView::operator==(const PixelView& other) const {
  if (width_ != other.width_ || height_ != other.height_) return false;
  for (int y = 0; y < height_; ++y) {
    // Compares pixels only, leaving out the padding bytes at the row's end.
    if (std::memcmp(row(y), other.row(y), 3 * static_cast<std::size_t>(width_)) != 0) return false;
  }
  return true;
}

}  // namespace platform
