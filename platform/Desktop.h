#pragma once
// The narrow interface through which the program touches the window system:
// windows and their geometry, screen capture, synthesised mouse and key input,
// and time. The X11 backend (platform/x11) drives a real display; the virtual
// desktop (platform/virtual) is an in-process desktop for tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/PixelView.h"

namespace platform {

// Opaque window identifier; 0 is "no window".
using WindowId = std::uint64_t;
constexpr WindowId kNoWindow = 0;

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
  bool operator==(const ScreenSize&) const = default;
};

// A window's outer rectangle in screen pixels, frame included; right and bottom
// are exclusive (width = right - left).
struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const WindowRect&) const = default;
};

// What the window finder reads of a top-level window, asked at once.
struct WindowFacts {
  bool exists = false;
  bool visible = false;
  bool minimized = false;
  std::string windowClass;
  std::string title;
  // The process on this machine that made the window; 0 when unknown.
  std::uint32_t processId = 0;
};

// A top-level window with its facts.
struct ListedWindow {
  WindowId id = kNoWindow;
  WindowFacts facts;
};

enum class MouseButton { Left, Right, Middle };
// Keys the program presses: Ctrl+0 resets a browser's page zoom; the games take
// Ctrl+N (new game), Return and Escape (answers of their questions), F2, F5 (new
// deal, restart), D (deal) and Ctrl+Z (undo).
enum class Key { Control, Digit0, Shift, Alt, N, D, Z, Return, Escape, F2, F5 };

class Desktop {
 public:
  virtual ~Desktop() = default;

  // --- windows ---
  // Every top-level window, top of the Z order first.
  virtual std::vector<WindowId> topLevelWindows() = 0;
  virtual bool windowExists(WindowId w) = 0;
  virtual bool isVisible(WindowId w) = 0;
  virtual bool isMinimized(WindowId w) = 0;
  // Window class name ("" when unknown or the window is gone).
  virtual std::string windowClass(WindowId w) = 0;
  virtual std::string windowTitle(WindowId w) = 0;
  // The id of the process on this machine that made the window; 0 when the window
  // does not say, is gone, or was made by a program on another machine.
  virtual std::uint32_t windowProcessId(WindowId w) = 0;
  // The answers of windowExists, isVisible, isMinimized, windowClass, windowTitle
  // and windowProcessId for each window, in order. A backend may ask for all of them
  // together (the X11 desktop in one round trip); by default they are asked one
  // by one.
  virtual std::vector<WindowFacts> windowFacts(const std::vector<WindowId>& windows);
  // topLevelWindows() with the windowFacts() of each, in the same order. A backend
  // may send the questions about the windows together with those that make the
  // list (the X11 desktop needs two round trips in all); by default the two calls
  // are made one after the other.
  virtual std::vector<ListedWindow> topLevelWindowFacts();
  // Outer rectangle, frame included. False when the window is gone.
  virtual bool windowRect(WindowId w, WindowRect& out) = 0;
  // The deepest window that shows the screen point (a child when one is there).
  virtual WindowId windowAt(ScreenPoint p) = 0;
  // The top-level window that shows the screen point, of whichever program, as
  // the user sees it (pop-up menus and tool tips included); the desktop window
  // when none does.
  virtual WindowId topLevelWindowAt(ScreenPoint p) = 0;
  // Parent window, or for a top-level window its owner; kNoWindow when none.
  virtual WindowId parentOf(WindowId w) = 0;
  // Children, grandchildren and so on, parents before their children.
  virtual std::vector<WindowId> descendants(WindowId w) = 0;
  // The window that stands for the whole screen.
  virtual WindowId desktopWindow() = 0;
  virtual WindowId foregroundWindow() = 0;
  virtual bool setForegroundWindow(WindowId w) = 0;
  // True when this program's own windows (the toolkit's) are windows of this
  // desktop, named by their native ids; false for a desktop simulated beside them.
  virtual bool hostsProgramWindows() const { return true; }
  // Gives the window a new outer size, keeping its top-left corner.
  virtual bool resizeWindow(WindowId w, int outerWidth, int outerHeight) = 0;

  // --- screen ---
  virtual ScreenSize screenSize() = 0;
  // Copies the screen pixels of the inclusive rectangle (left..right, top..bottom)
  // into `out`, which gets (right - left + 1) x (bottom - top + 1) pixels; parts
  // outside the screen are black. False when the copy failed (out is still sized).
  virtual bool captureScreen(int left, int top, int right, int bottom, PixelView& out) = 0;

  // --- input ---
  // Moves the cursor to a normalised absolute position: 0..65535 spans the primary
  // screen, 0 the first pixel and 65535 the last, in each direction.
  virtual void sendAbsoluteMouseMove(int normalisedX, int normalisedY) = 0;
  // Presses or releases a physical button where the cursor is.
  virtual void sendMouseButton(MouseButton button, bool down) = 0;
  virtual ScreenPoint cursorPosition() = 0;
  // True when the user has swapped the primary and secondary buttons.
  virtual bool buttonsSwapped() = 0;
  // True while the given physical button is held down.
  virtual bool isButtonDown(MouseButton button) = 0;
  virtual void sendKey(Key key, bool down) = 0;

  // --- time ---
  // Monotonic milliseconds; wraps around at 2^32.
  virtual std::uint32_t tickCount() = 0;
  virtual void sleepMs(std::uint32_t ms) = 0;
  // Handles pending window-system events of this program (used while waiting).
  virtual void processEvents() {}
};

}  // namespace platform
