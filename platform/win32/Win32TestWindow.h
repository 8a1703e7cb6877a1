#pragma once
// A plain Win32 application window for the tests under wine: its client area shows
// a given picture, it carries a class and title of the test's choosing, and it
// records where left-button presses and which key presses reach it. It belongs to
// the thread that made it: that thread pumps its messages (pump, waitForEvents).

#include <memory>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/PixelView.h"

namespace platform {

class Win32TestWindow {
 public:
  struct Press {
    int x = 0;  // client coordinates
    int y = 0;
  };

  // Registers the class (once per class name) and shows a window whose client
  // area at screen point (x, y) shows `picture`, then waits (up to five seconds)
  // until its picture is painted.
  Win32TestWindow(const std::string& className, const std::string& title, int x, int y, const PixelView& picture);
  ~Win32TestWindow();
  Win32TestWindow(const Win32TestWindow&) = delete;
  Win32TestWindow& operator=(const Win32TestWindow&) = delete;

  bool isOpen() const;
  WindowId id() const;
  // The screen point of the client area's top-left pixel.
  ScreenPoint clientOrigin() const;
  // Dispatches this thread's messages for `ms` milliseconds.
  void pump(int ms);
  // Pumps until `count` presses (of the mouse button or of keys) were recorded or `ms` passed.
  bool waitForPresses(std::size_t count, int ms);
  const std::vector<Press>& presses() const;
  // Virtual-key codes of the key presses, in order.
  const std::vector<int>& keys() const;
  void minimise();
  // Adds a child window (a plain static control) at client point (x, y).
  WindowId addChild(int x, int y, int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
