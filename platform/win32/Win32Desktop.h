#pragma once
// The Desktop on Windows: EnumWindows and the window calls for windows and their
// facts, BitBlt from the screen for capture, SendInput for mouse and keys. Window
// ids are HWND values. Screen coordinates are those of Windows: the primary
// monitor's top-left corner is (0, 0); other monitors may lie at negative ones.

#include <memory>

#include "platform/Desktop.h"

namespace platform {

class Win32Desktop : public Desktop {
 public:
  Win32Desktop();
  ~Win32Desktop() override;
  Win32Desktop(const Win32Desktop&) = delete;
  Win32Desktop& operator=(const Win32Desktop&) = delete;

  // Every top-level window EnumWindows gives, hidden ones too (their facts say so).
  std::vector<WindowId> topLevelWindows() override;
  bool windowExists(WindowId w) override;
  bool isVisible(WindowId w) override;
  bool isMinimized(WindowId w) override;
  std::string windowClass(WindowId w) override;
  std::string windowTitle(WindowId w) override;
  std::uint32_t windowProcessId(WindowId w) override;
  bool windowRect(WindowId w, WindowRect& out) override;
  // The deepest visible child under the point, static controls included.
  WindowId windowAt(ScreenPoint p) override;
  WindowId topLevelWindowAt(ScreenPoint p) override;
  WindowId parentOf(WindowId w) override;
  std::vector<WindowId> descendants(WindowId w) override;
  WindowId desktopWindow() override;
  WindowId foregroundWindow() override;
  // Restores a minimised window, then makes it the foreground window and raises
  // it (SetForegroundWindow alone leaves a window behind the others under wine).
  bool setForegroundWindow(WindowId w) override;
  bool resizeWindow(WindowId w, int outerWidth, int outerHeight) override;
  // The primary monitor's size.
  ScreenSize screenSize() override;
  // Parts outside the virtual screen (all monitors) are black.
  bool captureScreen(int left, int top, int right, int bottom, PixelView& out) override;
  void sendAbsoluteMouseMove(int normalisedX, int normalisedY) override;
  void sendMouseButton(MouseButton button, bool down) override;
  ScreenPoint cursorPosition() override;
  bool buttonsSwapped() override;
  bool isButtonDown(MouseButton button) override;
  void sendKey(Key key, bool down) override;
  std::uint32_t tickCount() override;
  void sleepMs(std::uint32_t ms) override;
  // Dispatches the messages waiting for the calling thread's windows.
  void processEvents() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
