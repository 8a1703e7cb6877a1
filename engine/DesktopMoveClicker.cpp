/*
 * Forwards each MoveClicker call to the input and screen helpers, adding the stored desktop and
 * window and, for clicks and drags, the left button.
 */
#include "engine/DesktopMoveClicker.h"

#include "input/Drag.h"
#include "input/Mouse.h"
#include "screen/Geometry.h"

namespace engine {

bool DesktopMoveClicker::pointInWindow(int x, int y) { return screen::pointInWindow(desktop_, window_, x, y); }

bool DesktopMoveClicker::clickInRect(int left, int top, int right, int bottom, bool doubleClick,
                                     const ClickTiming& timing) {
  // Both helpers share one signature, so a single call below serves either kind of click.
  const auto click = doubleClick ? input::doubleClickInRect : input::clickInRect;
  return click(desktop_, window_, left, top, right, bottom, input::kLeftButton, true, timing.delayBeforeRestore,
               timing.delayAfterMove, timing.holdBase);
}

bool DesktopMoveClicker::dragInWindow(int fromX, int fromY, int toX, int toY) {
  return input::dragInWindow(desktop_, window_, fromX, fromY, toX, toY, input::kLeftButton);
}

void DesktopMoveClicker::waitPumping(int milliseconds) {
  // The wait must not be negative: the cast would turn -1 into 4294967295.
  input::waitPumping(desktop_, static_cast<std::uint32_t>(milliseconds));
}

}  // namespace engine
