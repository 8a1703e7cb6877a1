#include "input/Drag.h"

#include <algorithm>
#include <cstdint>

#include "input/Keys.h"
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

// The window's rectangle when a gesture may start at (x, y) of its image: the window
// is there, the point lies in it and the user holds no button (a button the user
// holds would turn our input into something else, and ours would end the user's own
// gesture).
bool gestureMayStart(platform::Desktop& desktop, platform::WindowId w, int x, int y, platform::WindowRect& rect) {
  return w != platform::kNoWindow && desktop.windowExists(w) && desktop.windowRect(w, rect) && inImage(rect, x, y) &&
         !anyButtonDown(desktop);
}

// Presses `physical` at the from point, moves `steps` times along the line to the to
// point (none for a click) and releases; see dragInWindow for the guarantees.
bool pressMoveRelease(platform::Desktop& desktop, platform::WindowId w, int fromX, int fromY, int toX, int toY,
                      platform::MouseButton physical, int steps, const DragTiming& timing) {
  platform::WindowRect rect;
  if (!gestureMayStart(desktop, w, fromX, fromY, rect) || !inImage(rect, toX, toY)) return false;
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

bool sendKeyChordWithPointerAt(platform::Desktop& desktop, platform::WindowId w, int x, int y,
                               const std::vector<platform::Key>& keys, const DragTiming& timing) {
  platform::WindowRect rect;
  if (keys.empty() || !gestureMayStart(desktop, w, x, y, rect) || desktop.foregroundWindow() != w) return false;
  const platform::ScreenPoint saved = desktop.cursorPosition();
  sendAbsoluteMove(desktop, rect.left + x, rect.top + y);
  pause(desktop, timing.delayAfterMove);
  bool sent = false;
  platform::ScreenPoint at;
  if (screenPoint(desktop, w, x, y, at)) {
    if (at.x != rect.left + x || at.y != rect.top + y) sendAbsoluteMove(desktop, at.x, at.y);
    sent = sendKeyChordToWindow(desktop, w, keys);
  }
  pause(desktop, timing.delayBeforeRestore);
  sendAbsoluteMove(desktop, saved.x, saved.y);
  return sent;
}

}  // namespace input
