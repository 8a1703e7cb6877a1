#pragma once
// The Desktop on a real X11 display: Xlib for windows and properties (EWMH when a
// window manager provides it, the plain window tree otherwise), XTest for input,
// XShm (or XGetImage) for capture. Window ids are the application's top-level
// client windows, not the window manager's frames. X errors caused by windows
// that vanish during a query are ignored.

#include <memory>
#include <string>

#include "platform/Desktop.h"

namespace platform {

class X11Desktop : public Desktop {
 public:
  // Opens the display named (nullptr: $DISPLAY). Check isOpen() before use; a
  // desktop that could not open answers empty results and sends nothing.
  explicit X11Desktop(const char* displayName = nullptr);
  ~X11Desktop() override;
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  bool isOpen() const;
  // Why opening failed ("" when open).
  const std::string& openError() const;

  std::vector<WindowId> topLevelWindows() override;
  bool windowExists(WindowId w) override;
  bool isVisible(WindowId w) override;
  bool isMinimized(WindowId w) override;
  std::string windowClass(WindowId w) override;
  std::string windowTitle(WindowId w) override;
  std::uint32_t windowProcessId(WindowId w) override;
  std::vector<WindowFacts> windowFacts(const std::vector<WindowId>& windows) override;
  std::vector<ListedWindow> topLevelWindowFacts() override;
  bool windowRect(WindowId w, WindowRect& out) override;
  WindowId windowAt(ScreenPoint p) override;
  WindowId topLevelWindowAt(ScreenPoint p) override;
  WindowId parentOf(WindowId w) override;
  std::vector<WindowId> descendants(WindowId w) override;
  WindowId desktopWindow() override;
  WindowId foregroundWindow() override;
  bool setForegroundWindow(WindowId w) override;
  bool resizeWindow(WindowId w, int outerWidth, int outerHeight) override;
  ScreenSize screenSize() override;
  bool captureScreen(int left, int top, int right, int bottom, PixelView& out) override;
  void sendAbsoluteMouseMove(int normalisedX, int normalisedY) override;
  void sendMouseButton(MouseButton button, bool down) override;
  ScreenPoint cursorPosition() override;
  bool buttonsSwapped() override;
  bool isButtonDown(MouseButton button) override;
  void sendKey(Key key, bool down) override;
  std::uint32_t tickCount() override;
  void sleepMs(std::uint32_t ms) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
