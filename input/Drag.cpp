#include "input/Drag.h"

#include <algorithm>
#include <cstdint>

#include "screen/WindowFinder.h"

namespace input {

namespace {

void pause(platform::Desktop& desktop, int ms) { desktop.sleepMs(static_cast<std::uint32_t>(std::max(0, ms))); }

bool inImage(const platform::WindowRect& r, int x, int y) {
  return x >= 0 && x < r.width() && y >= 0 && y < r.height();
}

// Where (x, y) of the window image is on the screen now; false when the window is gone.
bool screenPoint(platform::Desktop& desktop, platform::WindowId w, int x, int y, platform::ScreenPoint& out) {
  return desktop.windowExists(w) && screen::windowToScreen(desktop, w, x, y, out);
}

// The point `step` of `steps` along the line from a to b (rounded to the nearest pixel).
int along(int a, int b, int step, int steps) {
  const long long d = static_cast<long long>(b - a) * step;
  const long long q = (2 * d + (d >= 0 ? steps : -steps)) / (2LL * steps);
  return a + static_cast<int>(q);
}

bool anyButtonDown(platform::Desktop& desktop) {
  return desktop.isButtonDown(platform::MouseButton::Left) || desktop.isButtonDown(platform::MouseButton::Right) ||
         desktop.isButtonDown(platform::MouseButton::Middle);
}

// Presses `physical` at the from point, moves `steps` times along the line to the to
// point (none for a click) and releases; see dragInWindow for the guarantees.
bool pressMoveRelease(platform::Desktop& desktop, platform::WindowId w, int fromX, int fromY, int toX, int toY,
                      platform::MouseButton physical, int steps, const DragTiming& timing) {
  platform::WindowRect rect;
  if (w == platform::kNoWindow || !desktop.windowExists(w) || !desktop.windowRect(w, rect)) return false;
  if (!inImage(rect, fromX, fromY) || !inImage(rect, toX, toY)) return false;
  // A button the user holds would turn the press into something else, and ours
  // would end the user's own gesture.
  if (anyButtonDown(desktop)) return false;
  const platform::ScreenPoint saved = desktop.cursorPosition();
  sendAbsoluteMove(desktop, rect.left + fromX, rect.top + fromY);
  pause(desktop, timing.delayAfterMove);

  bool complete = false;
  platform::ScreenPoint at;
  // The window may have gone while the cursor settled: then nothing is pressed.
  if (screenPoint(desktop, w, fromX, fromY, at)) {
    if (at.x != rect.left + fromX || at.y != rect.top + fromY) sendAbsoluteMove(desktop, at.x, at.y);
    desktop.sendMouseButton(physical, true);
    pause(desktop, timing.stepPauseMs);
    complete = true;
    for (int step = 1; step <= steps; ++step) {
      if (!screenPoint(desktop, w, along(fromX, toX, step, steps), along(fromY, toY, step, steps), at)) {
        complete = false;  // the window went away: no more motion, but the release below
        break;
      }
      sendAbsoluteMove(desktop, at.x, at.y);
      pause(desktop, timing.stepPauseMs);
    }
    desktop.sendMouseButton(physical, false);
  }
  pause(desktop, timing.delayBeforeRestore);
  sendAbsoluteMove(desktop, saved.x, saved.y);
  return complete;
}

}  // namespace

bool dragInWindow(platform::Desktop& desktop, platform::WindowId w, int fromX, int fromY, int toX, int toY,
                  int button, const DragTiming& timing) {
  return pressMoveRelease(desktop, w, fromX, fromY, toX, toY, physicalButton(desktop, button),
                          std::max(1, timing.steps), timing);
}

bool middleClickInWindow(platform::Desktop& desktop, platform::WindowId w, int x, int y, const DragTiming& timing) {
  return pressMoveRelease(desktop, w, x, y, x, y, platform::MouseButton::Middle, 0, timing);
}

}  // namespace input
