#pragma once
// What a window of the virtual desktop shows and how it reacts to input. A hosted
// program (for example the stand-in card table) implements this; the desktop owns
// the window frame, Z order, cursor and clock, and calls in here.

#include "platform/Desktop.h"
#include "platform/PixelView.h"

namespace platform {

class WindowContent {
 public:
  virtual ~WindowContent() = default;

  // Draws the client area. `client` is a black view of the current client size;
  // called whenever the desktop composes the screen.
  virtual void paint(PixelView& client) = 0;

  // The cursor moved to client point (x, y) over this window (or while this
  // window holds the mouse because a button went down in it).
  virtual void mouseMove(int x, int y) { (void)x; (void)y; }
  // A button went down or up at client point (x, y). When a press completes a
  // double click (same button, same window, within the double-click time and
  // distance of the previous press), mouseDoubleClick replaces that press's
  // mouseButton(down); its release still arrives as mouseButton(up).
  virtual void mouseButton(MouseButton button, bool down, int x, int y) {
    (void)button; (void)down; (void)x; (void)y;
  }
  virtual void mouseDoubleClick(MouseButton button, int x, int y) { (void)button; (void)x; (void)y; }
  // A key went down or up while this window was the foreground window.
  virtual void key(Key key, bool down) { (void)key; (void)down; }
  // The client area got a new size; the next paint uses it.
  virtual void resized(int width, int height) { (void)width; (void)height; }
};

}  // namespace platform
