/*
 * Turns points of a window's image into mouse input on the screen. Single and double clicks share
 * clickAt, which draws a point, maps it through the window's position, moves, presses and can put
 * the cursor back. The pump callback and the random source are program-wide state, so a
 * replacement affects later calls from every caller.
 */
#include "input/Mouse.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/AbsoluteCoords.h"
#include "screen/WindowFinder.h"

namespace input {

namespace {

// The function-local static is built on first use, so a setter may run even during static
// initialisation; the returned reference is what setPumpCallback assigns through.
std::function<void()>& pumpCallback() {
  static std::function<void()> pump;
  return pump;
}

std::function<int()>& randomSource() {
  static std::function<int()> random;
  return random;
}

unsigned nextRandom() {
  const auto& source = randomSource();
  return static_cast<unsigned>(source ? source() : std::rand());
}

// Offset into a span of `span` pixels; an empty span stays at its start.
int randomOffset(int span) {
  // With left 20, right 30 and a random 37 the offset is 7, giving x = 27; 29 is the largest
  // possible. An empty span draws no random number.
  return span > 0 ? static_cast<int>(nextRandom() % static_cast<unsigned>(span)) : 0;
}

void pressAndRelease(platform::Desktop& desktop, platform::MouseButton button, int holdBase) {
  desktop.sendMouseButton(button, true);
  // A holdBase of 50 and a random 13 hold for 55 ms. The clamp comes before the unsigned cast
  // because a negative sum would otherwise become an enormous sleep.
  desktop.sleepMs(static_cast<std::uint32_t>(std::max(0, holdBase + static_cast<int>(nextRandom() % 8))));
  desktop.sendMouseButton(button, false);
}

bool clickAt(platform::Desktop& desktop, platform::WindowId w, int left, int top, int right,
             int bottom, int button, bool restoreCursor, int delayBeforeRestore,
             int delayAfterMove, int holdBase, bool doubleClick) {
  const platform::MouseButton physical = physicalButton(desktop, button);
  // Random numbers are drawn for x, then y, then each hold time; a scripted random source depends
  // on this order.
  const int x = left + randomOffset(right - left);
  const int y = top + randomOffset(bottom - top);
  // The window's rectangle is read once: it is both the existence test and the
  // base of the screen point, so a window that vanishes now gets no input at all.
  platform::ScreenPoint target;
  if (!desktop.windowExists(w) || !screen::windowToScreen(desktop, w, x, y, target)) return false;
  platform::ScreenPoint saved;
  if (restoreCursor) saved = desktop.cursorPosition();
  sendAbsoluteMove(desktop, target.x, target.y);
  desktop.sleepMs(static_cast<std::uint32_t>(std::max(0, delayAfterMove)));
  pressAndRelease(desktop, physical, holdBase);
  if (doubleClick) {
    desktop.sleepMs(10);
    pressAndRelease(desktop, physical, holdBase);
  }
  if (restoreCursor) {
    desktop.sleepMs(static_cast<std::uint32_t>(std::max(0, delayBeforeRestore)));
    sendAbsoluteMove(desktop, saved.x, saved.y);
  }
  return true;
}

}  // namespace

bool clickInRect(platform::Desktop& desktop, platform::WindowId w, int left, int top, int right,
                 int bottom, int button, bool restoreCursor, int delayBeforeRestore,
                 int delayAfterMove, int holdBase) {
  return clickAt(desktop, w, left, top, right, bottom, button, restoreCursor, delayBeforeRestore,
                 delayAfterMove, holdBase, false);
}

bool doubleClickInRect(platform::Desktop& desktop, platform::WindowId w, int left, int top,
                       int right, int bottom, int button, bool restoreCursor,
                       int delayBeforeRestore, int delayAfterMove, int holdBase) {
  return clickAt(desktop, w, left, top, right, bottom, button, restoreCursor, delayBeforeRestore,
                 delayAfterMove, holdBase, true);
}

void sendAbsoluteMove(platform::Desktop& desktop, int x, int y) {
  const platform::ScreenSize size = desktop.screenSize();
  desktop.sendAbsoluteMouseMove(platform::pixelToNormalised(x, size.width),
                                platform::pixelToNormalised(y, size.height));
}

void waitPumping(platform::Desktop& desktop, std::uint32_t ms) {
  const std::uint32_t start = desktop.tickCount();
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps: from 0xFFFFFFF0
  // to 0x10 is 32 ms.
  while (static_cast<std::uint32_t>(desktop.tickCount() - start) < ms) {
    // Calling an empty std::function throws, hence the test first.
    if (pumpCallback()) pumpCallback()();
    desktop.processEvents();
    desktop.sleepMs(1);
  }
}

platform::MouseButton physicalButton(platform::Desktop& desktop, int code) {
  // 1 - code exchanges 0 and 1, so with swapped buttons kLeftButton yields the physical right
  // button.
  if (desktop.buttonsSwapped()) code = 1 - code;
  return code == kRightButton ? platform::MouseButton::Right : platform::MouseButton::Left;
}

bool isMouseButtonDown(platform::Desktop& desktop) {
  return desktop.isButtonDown(physicalButton(desktop, kLeftButton));
}

void setPumpCallback(std::function<void()> pump) { pumpCallback() = std::move(pump); }

void setRandomSource(std::function<int()> random) { randomSource() = std::move(random); }

}  // namespace input
