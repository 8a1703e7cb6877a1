#pragma once
// A plain X11 application window for display tests: it shows a given picture,
// carries a chosen class and title, and records the mouse and key events it
// receives. It talks to the server over its own connection, like another program.

#include <memory>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/PixelView.h"

namespace platform {

class X11TestWindow {
 public:
  struct Event {
    enum class Kind { ButtonDown, ButtonUp, KeyDown, KeyUp, Motion } kind = Kind::ButtonDown;
    int button = 0;   // X button number
    int x = 0;        // client coordinates
    int y = 0;
    std::string key;  // key symbol name, e.g. "Control_L", "0"
  };

  struct Options {
    // _NET_WM_WINDOW_TYPE suffix such as "DOCK" or "TOOLTIP"; empty: no type.
    std::string windowType;
    // Placed by the program itself, outside the window manager's care.
    bool overrideRedirect = false;
    // Records pointer motion over the window (and while a button pressed in it is
    // held) as Motion events; off, so that clicks and keys alone are counted.
    bool recordMotion = false;
  };

  // Creates and maps a window at (x, y) whose client area shows `picture`, and
  // waits (up to five seconds) until it is on screen.
  X11TestWindow(const std::string& className, const std::string& title, int x, int y,
                const PixelView& picture, const Options& options);
  X11TestWindow(const std::string& className, const std::string& title, int x, int y,
                const PixelView& picture)
      : X11TestWindow(className, title, x, y, picture, Options{}) {}
  ~X11TestWindow();
  X11TestWindow(const X11TestWindow&) = delete;
  X11TestWindow& operator=(const X11TestWindow&) = delete;

  bool isOpen() const;
  WindowId id() const;
  // Frame widths the window manager announced: left, right, top, bottom.
  std::vector<long> frameExtents();
  // Handles events (repaints, input) for `ms` milliseconds.
  void pump(int ms);
  // Pumps until `count` events were recorded or `ms` passed.
  bool waitForEvents(std::size_t count, int ms);
  const std::vector<Event>& events() const;
  // Button presses among the events recorded so far.
  int buttonPresses() const;
  void iconify();
  void destroy();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
