#pragma once
// A top-level Win32 window that shows a platform::WindowContent (the stand-in card
// table, for one) and hands it the mouse and the keys, as the virtual desktop does
// with its windows; or a browser-like window, whose content shows in a child window
// below a toolbar strip. It belongs to the thread that made it, which runs its
// messages (run, pump).

#include <functional>
#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/virtual/WindowContent.h"

namespace platform {

class Win32ContentWindow {
 public:
  struct Look {
    std::string className;
    std::string title;
    int clientWidth = 0;
    int clientHeight = 0;
    // The screen point of the client area's top-left pixel when the window opens.
    int x = 40;
    int y = 40;
    bool resizable = false;  // else the client area keeps its size
    // Not empty: a resizable browser-like window. className and title are then the
    // top-level window's; the content shows in a child of this class that fills
    // the client area below a strip of toolbarHeight pixels, and clientWidth x
    // clientHeight is that child's size when the window opens.
    std::string pageClassName;
    int toolbarHeight = 0;
  };

  // Registers the class (once per class name) and shows the window; `content` must
  // outlive it.
  Win32ContentWindow(const Look& look, WindowContent& content);
  ~Win32ContentWindow();
  Win32ContentWindow(const Win32ContentWindow&) = delete;
  Win32ContentWindow& operator=(const Win32ContentWindow&) = delete;

  bool isOpen() const;
  // The top-level window.
  WindowId id() const;
  // The screen point of the content's top-left pixel.
  ScreenPoint clientOrigin() const;

  // Runs the window's messages until it is closed or `done` (asked every `tickMs`,
  // when the content is also painted again) answers true.
  void run(const std::function<bool()>& done, int tickMs);
  // Runs the window's messages for `ms` milliseconds, painting the content again
  // first.
  void pump(int ms);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
