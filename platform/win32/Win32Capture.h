#pragma once
// Copies screen pixels with BitBlt from the screen's device context into a 32-bit
// top-down DIB section, kept between grabs of the same size (the watch loop takes
// the same snapshot again and again). PrintWindow is of no use here: it draws
// nothing for another program's window. Internal to platform/win32.

#include <memory>

#include "platform/PixelView.h"

namespace platform::win32 {

class ScreenGrabber {
 public:
  ScreenGrabber();
  ~ScreenGrabber();
  ScreenGrabber(const ScreenGrabber&) = delete;
  ScreenGrabber& operator=(const ScreenGrabber&) = delete;

  // Copies the width x height screen area at (x, y) (virtual-screen coordinates)
  // into `out` with its top-left at (outX, outY). False when the system refused.
  bool grab(int x, int y, int width, int height, PixelView& out, int outX, int outY);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::win32
