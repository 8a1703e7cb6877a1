#pragma once
// An in-process desktop for tests and the demo: a screen of chosen size, top-level
// windows with children, Z order, a foreground window, a cursor with buttons, the
// swap-buttons setting and a clock that the test drives (or real time). The screen
// pixels are the windows composed in Z order; injected mouse events go to the
// window under the cursor, with double clicks detected as a window system does,
// and keys go to the foreground window.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/virtual/WindowContent.h"

namespace platform {

class VirtualDesktop : public Desktop {
 public:
  // Frame widths between a window's outer rectangle and its client area.
  struct Frame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };

  struct WindowParams {
    std::string className;
    std::string title;
    // Outer rectangle: screen coordinates for a top-level window, coordinates
    // relative to the parent's outer top-left corner for a child.
    WindowRect rect;
    bool visible = true;
    bool minimized = false;
    // Stays above every window that is not topmost (tool tips, task bars).
    bool topmost = false;
    // For a top-level window: the window that owns it (parentOf answers it).
    WindowId owner = kNoWindow;
    // The process that made the window (windowProcessId answers it); 0: unknown.
    std::uint32_t processId = 0;
    Frame frame;
    Colour frameColour = makeColour(200, 200, 200);
    // Client colour when there is no content.
    Colour background = makeColour(255, 255, 255);
    std::shared_ptr<WindowContent> content;
  };

  // One input event as it left the program, for tests that check what was sent.
  struct InputEvent {
    enum class Kind { Move, Button, Key } kind = Kind::Move;
    ScreenPoint at;  // cursor position after the event
    MouseButton button = MouseButton::Left;
    Key key = Key::Control;
    bool down = false;
    int normalisedX = 0;  // the raw move arguments
    int normalisedY = 0;
    std::uint32_t time = 0;
  };

  // A browser frame window with its page-area child.
  struct Browser {
    WindowId frame = kNoWindow;
    WindowId page = kNoWindow;
  };

  // Browser window layout: a border around everything and a toolbar above the page.
  static constexpr int kBrowserBorder = 1;
  static constexpr int kBrowserToolbarHeight = 86;
  // Double clicks: second press within this time and distance of the first.
  static constexpr std::uint32_t kDoubleClickMs = 500;
  static constexpr int kDoubleClickDistance = 2;

  explicit VirtualDesktop(int screenWidth = 1920, int screenHeight = 1080);
  ~VirtualDesktop() override;

  // --- building the desktop ---
  // Creates a top-level window on top of its Z layer.
  WindowId createWindow(const WindowParams& params);
  // Creates a child of `parent`, above the parent's other children.
  WindowId createChild(WindowId parent, const WindowParams& params);
  // Removes the window, its children and (for a top-level window) nothing else.
  void destroyWindow(WindowId w);
  void setVisible(WindowId w, bool visible);
  void setMinimized(WindowId w, bool minimized);
  void setTitle(WindowId w, const std::string& title);
  // Moves and sizes the outer rectangle (top-level: screen coordinates).
  void moveWindow(WindowId w, const WindowRect& rect);
  void raiseWindow(WindowId w);
  void lowerWindow(WindowId w);
  // The client rectangle in screen coordinates (outer minus frame).
  WindowRect clientRect(WindowId w);

  // A browser of class "Chrome_WidgetWin_1" whose page area is a child of class
  // "Chrome_RenderWidgetHostHWND" showing `page`. The page is drawn scaled by
  // `zoom` until the browser receives Ctrl+0; resizing re-lays the page area.
  Browser createBrowser(const WindowRect& outer, const std::string& title,
                        std::shared_ptr<WindowContent> page, double zoom = 1.0);
  double pageZoom(WindowId browserFrame) const;

  // Decoys that the window finder must pass over.
  WindowId addTooltipDecoy(int x, int y);  // small topmost "tooltips_class32"
  WindowId addTaskbarDecoy();              // topmost "Shell_TrayWnd" along the bottom
  WindowId addSmallWindowDecoy(int x, int y);  // titled 300 x 200 normal window

  // --- the user's side ---
  void setButtonsSwapped(bool swapped);
  // The user moves the cursor or holds a physical button (no events delivered).
  void setCursor(ScreenPoint p);
  void setButtonHeld(MouseButton button, bool down);

  // --- clock ---
  // Manual clock (the default): tickCount() is the value set here and sleepMs()
  // advances it. Real clock: a monotonic clock and real sleeps.
  void useRealClock(bool real);
  void setTickCount(std::uint32_t t);
  void advance(std::uint32_t ms);
  // Called on every processEvents(), for tests that simulate the program's loop.
  void setProcessEventsHook(std::function<void()> hook);

  // Called with each injected input event once the desktop has delivered it, for
  // tests that change the desktop in the middle of a gesture (a window that closes
  // during a drag). Empty: none.
  void setInputHook(std::function<void(const InputEvent&)> hook);

  // Every input event injected since the start (or the last clear).
  const std::vector<InputEvent>& inputLog() const;
  void clearInputLog();
  // The whole screen as composed now.
  PixelView composeScreen();

  // --- Desktop ---
  std::vector<WindowId> topLevelWindows() override;
  bool windowExists(WindowId w) override;
  bool isVisible(WindowId w) override;
  bool isMinimized(WindowId w) override;
  std::string windowClass(WindowId w) override;
  std::string windowTitle(WindowId w) override;
  std::uint32_t windowProcessId(WindowId w) override;
  bool windowRect(WindowId w, WindowRect& out) override;
  WindowId windowAt(ScreenPoint p) override;
  WindowId topLevelWindowAt(ScreenPoint p) override;
  // The program's own windows are on the real display, not on this one.
  bool hostsProgramWindows() const override { return false; }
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
  void processEvents() override;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace platform
